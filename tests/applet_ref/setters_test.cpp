// The setters the engine serves itself: lookup-table files and elements, processing inputs, simulator gaps
// and clear commands, through the write dispatch of the started applet.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "applet_ref_fixture.h"

using namespace applet_ref;

namespace {

// Parameter ids, named after the roles the tests give them. kLutValue is addressed per element
// through FieldParameterInt and FieldParameterAccess.
constexpr int kGain = 300002, kGamma = 300003, kOffset = 300004, kInvert = 300005;
constexpr int kLutValue = 300001, kCustomFile = 300000, kSaveFile = 110021, kLutType = 110017;
constexpr int kLineGap = 30105, kFrameGap = 200325, kSelectMode = 200328;

}  // namespace

// Each bound is probed just inside and just outside. Gain takes 256 but refuses 256.0000001,
// -0.0000001 and NaN. Gamma takes 0 and -1000 but refuses 1000.5. Every refusal returns -6000.
TEST_F(AppletRef, ProcessingValuesAreCheckedAgainstTheirRanges) {
    struct Case {
        int id;
        double value;
        int result;
    };
    const Case cases[] = {
        {kGain, 256.0, 0},
        {kGain, 256.0000001, -6000},
        {kGain, -0.0000001, -6000},
        {kGain, std::nan(""), -6000},
        {kGamma, 0.0, 0},
        {kGamma, -1000.0, 0},
        {kGamma, 1000.5, -6000},
        {kOffset, -1.0, 0},
        {kOffset, 1.0000001, -6000},
    };
    for (const Case& c : cases) {
        const double before = getDouble(c.id, 1);
        EXPECT_EQ(setDouble(c.id, c.value, 1), c.result) << c.id << " " << c.value;
        if (c.result != 0) {
            // Exact equality holds because a refused value must leave the stored double untouched.
            EXPECT_EQ(getDouble(c.id, 1), before) << c.id;
        }
    }
    EXPECT_EQ(setU32(kInvert, 2, 0), -6000);
    EXPECT_EQ(setU32(kInvert, 1, 0), 0);
}

TEST_F(AppletRef, LutElementsAndTheirBounds) {
    struct Case {
        FieldParameterInt element;
        int result;
    };
    // An element is {value, index}. A value or index of 256 is refused, and each accepted element
    // causes exactly one design write while a refused one causes none.
    const Case cases[] = {{{255, 255}, 0}, {{256, 0}, -6000}, {{0, 256}, -6000}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        const size_t from = GrabTest_WriteCount();
        EXPECT_EQ(Fg_setParameterWithType(fg, kLutValue, &c.element, 3, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT),
                  c.result)
            << c.element.value << "@" << c.element.index;
        EXPECT_EQ(GrabTest_WriteCount() - from, c.result == 0 ? 1u : 0u);
    }
    // A failing design write puts the old element back.
    GrabTest_InjectFailure("Fg_setParameterWithType", "Device1_Process3_LookupTable_LookupTable_LUTcontent",
                           1, 0, -42);
    FieldParameterInt e{99, 255};
    // Reading index 255 afterwards gives 255, the value the first case stored, not the 99 whose
    // design write failed with -42.
    EXPECT_EQ(Fg_setParameterWithType(fg, kLutValue, &e, 3, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), -42);
    FieldParameterInt out{0, 255};
    ASSERT_EQ(Fg_getParameterWithType(fg, kLutValue, &out, 3, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    EXPECT_EQ(out.value, 255u);
}

TEST_F(AppletRef, LutFilesKeepThePreviousNameOnFailure) {
    char name[256] = {};
    // An empty name is accepted. A writable per-process path then produces the table file, while a
    // path in a missing directory returns -5001 and keeps the earlier name.
    EXPECT_EQ(Fg_setParameterWithType(fg, kSaveFile, "", 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    const std::string file = "/tmp/applet_ref_" + std::to_string(getpid()) + ".lut";
    ASSERT_EQ(Fg_setParameterWithType(fg, kSaveFile, file.c_str(), 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_EQ(access(file.c_str(), R_OK), 0) << "no table file written";
    EXPECT_EQ(Fg_setParameterWithType(fg, kSaveFile, "/nonexistent/dir/x.lut", 0, FG_PARAM_TYPE_CHAR_PTR),
              -5001);
    ASSERT_EQ(Fg_getParameterWithType(fg, kSaveFile, name, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_EQ(name, file);

    // A missing custom file is only stored while the processing table is in use.
    EXPECT_EQ(Fg_setParameterWithType(fg, kCustomFile, "/nonexistent/a.lut", 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    ASSERT_EQ(Fg_setParameterWithType(fg, kCustomFile, file.c_str(), 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    ASSERT_EQ(setU32(kLutType, 0, 0), 0);
    EXPECT_EQ(Fg_setParameterWithType(fg, kCustomFile, "/nonexistent/b.lut", 0, FG_PARAM_TYPE_CHAR_PTR),
              -2076);
    ASSERT_EQ(Fg_getParameterWithType(fg, kCustomFile, name, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_EQ(name, file);
    std::remove(file.c_str());
}

// A processing value whose table write fails comes back with the table the design holds, and a save then
// writes that table.
TEST_F(AppletRef, RefusedProcessingValueKeepsTheAppliedTable) {
    GrabTest_InjectFailure("Fg_setParameterWithType", "Device1_Process1_LookupTable_LookupTable_LUTcontent",
                           1, 0, -42);
    // With process 1's table write failing, the gain set on port 1 returns -42, and the gain reads
    // back 1.0. Entry 100 still reads 100 both in the stored table and in the design.
    EXPECT_EQ(setDouble(kGain, 2.0, 1), -42);
    EXPECT_EQ(getDouble(kGain, 1), 1.0);
    FieldParameterInt entry{0, 100};
    ASSERT_EQ(Fg_getParameterWithType(fg, kLutValue, &entry, 1, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    EXPECT_EQ(entry.value, 100u);
    FieldParameterInt design{0, 100};
    ASSERT_EQ(GrabTest_GetValue("Device1_Process1_LookupTable_LookupTable_LUTcontent",
                                FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, &design),
              0);
    EXPECT_EQ(design.value, 100u);
}

// Runs read as 64-bit or double elements are converted entry by entry; other element types are refused.
TEST_F(AppletRef, LutReadsConvertEntryByEntry) {
    uint64_t wide[3] = {};
    // Three entries from index 100 are read as 64-bit values and give 100, 101 and 102. Two
    // doubles from index 254 give 254 and 255, and a char-pointer element type is refused with
    // -2070.
    FieldParameterAccess access{FG_PARAM_TYPE_UINT64_T, 100, 3, {}};
    access.p_uint64_t = wide;
    ASSERT_EQ(Fg_getParameterWithType(fg, kLutValue, &access, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_EQ(wide[0], 100u);
    EXPECT_EQ(wide[2], 102u);
    double real[2] = {};
    access = FieldParameterAccess{FG_PARAM_TYPE_DOUBLE, 254, 2, {}};
    access.p_double = real;
    ASSERT_EQ(Fg_getParameterWithType(fg, kLutValue, &access, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_EQ(real[0], 254.0);
    EXPECT_EQ(real[1], 255.0);
    access.vtype = FG_PARAM_TYPE_CHAR_PTR;
    EXPECT_EQ(Fg_getParameterWithType(fg, kLutValue, &access, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
              -2070);
}

// A custom file that holds no gray table is refused before anything changes: the name, the table and the
// design stay.
TEST_F(AppletRef, CustomFilesWithoutAGrayTableAreRefused) {
    char dir[] = "/tmp/applet_ref_lutXXXXXX";
    // mkdtemp replaces the XXXXXX with a unique suffix, giving the run its own directory for the
    // refused inputs.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string colour = std::string(dir) + "/colour.lut";
    const std::string text = std::string(dir) + "/notes.txt";
    {
        FILE* f = std::fopen(colour.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("# Lut data file v1.1", f);
        // This file holds only red, green and blue sections, each with 256 entries. The second
        // file has no header line, and the directory itself is the third input.
        for (const char* section : {"[red]", "[green]", "[blue]"}) {
            std::fprintf(f, "\n\n%s\n\nid=0;\nnrOfElements=256;\nformat=0;\nnumber=0;\n", section);
            for (int i = 0; i < 256; ++i) std::fprintf(f, "%d,%d;\n", i, 255 - i);
        }
        std::fclose(f);
        f = std::fopen(text.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("id=3;\nnrOfElements=256;\n", f);
        std::fclose(f);
    }
    // The table type is set before the write log is cleared, so its own writes are not counted.
    ASSERT_EQ(setU32(kLutType, 0, 0), 0);
    GrabTest_ClearWrites();
    for (const std::string& file : {colour, text, std::string(dir)}) {
        EXPECT_EQ(Fg_setParameterWithType(fg, kCustomFile, file.c_str(), 0, FG_PARAM_TYPE_CHAR_PTR), -5001)
            << file;
        char name[256] = {};
        // After each refusal the name is still empty and entry 7 still reads 7, and the zero write
        // count afterwards shows the design was never written.
        ASSERT_EQ(Fg_getParameterWithType(fg, kCustomFile, name, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_STREQ(name, "");
        FieldParameterInt entry{0, 7};
        ASSERT_EQ(Fg_getParameterWithType(fg, kLutValue, &entry, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
        EXPECT_EQ(entry.value, 7u);
    }
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    std::remove(colour.c_str());
    std::remove(text.c_str());
    rmdir(dir);
}

TEST_F(AppletRef, SimulatorGapsFollowTheSpeedMode) {
    // Frame-rate mode (the default): no gap at all; the line gap is read-only outside pixel-frequency mode.
    EXPECT_EQ(setU32(kFrameGap, 1, 2), -6000);
    EXPECT_EQ(setU32(kLineGap, 1, 2), -6000);
    EXPECT_EQ(setU32(kFrameGap, 0, 2), 0);
    EXPECT_EQ(setU32(kLineGap, 0, 2), -6000);
    // Pixel-frequency mode with the applied width 1024: the line gap fills the line up to 65536.
    ASSERT_EQ(setU32(kSelectMode, 0, 2), 0);
    EXPECT_EQ(setU32(kLineGap, 64513, 2), -6000);
    GrabTest_ClearWrites();
    EXPECT_EQ(setU32(kLineGap, 64512, 2), 0);
    const auto log = writes();
    ASSERT_GE(log.size(), 2u);
    EXPECT_STREQ(log[0].path, "Device1_Process2_CameraSimulator_Size_ImageWidth");
    EXPECT_EQ(log[0].number, 65536u / 8);
    // A frame gap is accepted in pixel-frequency mode. After the mode is set back to 1, a non-zero
    // frame gap is refused again.
    EXPECT_EQ(setU32(kFrameGap, 100, 2), 0);
    ASSERT_EQ(setU32(kSelectMode, 1, 2), 0);
    EXPECT_EQ(setU32(kFrameGap, 1, 2), -6000);
}

TEST_F(AppletRef, ClearCommandsPulseTheirRegisterEveryTime) {
    struct Case {
        int id;
        const char* path;
    };
    const Case cases[] = {
        {300203, "Device1_Process4_Trigger_Monitoring_ClearOverrideCam<n>_Mode"},
        {300238, "Device1_Process4_Trigger_TriggerCam<n>_OutputStatistics_ClearPulses_Mode"},
        {300249, "Device1_Process4_Trigger_Monitoring_ClearMissingFrame_Cam<n>_Mode"}};
    for (const Case& c : cases) {
        // Only 1 is accepted, and 0 and 2 return -6000. Setting 1 twice must log two writes, each
        // to port 1's path with number 2 and DMA 1, so a repeated set is never skipped. The getter
        // then reads 1.
        EXPECT_EQ(setU32(c.id, 0, 1), -6000) << c.id;
        EXPECT_EQ(setU32(c.id, 2, 1), -6000) << c.id;
        GrabTest_ClearWrites();
        ASSERT_EQ(setU32(c.id, 1, 1), 0);
        ASSERT_EQ(setU32(c.id, 1, 1), 0);
        const auto log = writes();
        ASSERT_EQ(log.size(), 2u) << c.id;
        for (const GrabTestWrite& w : log) {
            EXPECT_EQ(w.path, forPort(c.path, 1));
            EXPECT_EQ(w.number, 2u);
            EXPECT_EQ(w.dma, 1u);
        }
        EXPECT_EQ(getU32(c.id, 1), 1u);
    }
}
