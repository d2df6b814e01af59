// Applet Grab1x4FrameMono12 on the stand-in host: one port refusing start flag bit 0, the output paths that
// the design describes (format, discard switches, dynamic and custom bit shift), the region cut by the frame
// buffer's parallelism, the 12-bit table, configuration files, default values, Info and GenApi.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "vexa/applet_exports.h"

namespace {

constexpr char kApplet[] = "Grab1x4FrameMono12";
constexpr char kPrefix[] = "m12";

constexpr int kWidth = 100, kXOffset = 300, kFormat = 700, kAlignment = 4010, kCustomShift = 200396;

using vexa::test::designU32;
using vexa::test::hasLine;
using vexa::test::lastWrite;
using vexa::test::readFile;
using vexa::test::sectionLines;

class M12 : public vexa::test::OneAppletTest<kApplet, kPrefix> {};

std::string outputFormat(const std::string& tail) {
    return M12::proc("OutputFormat_" + tail);
}
std::string trash(int i) {
    return outputFormat("Convert" + std::to_string(i) + "_VirtualTrash_EnableTrash_Value");
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(M12, FlagBitZeroRefusesTheStartBeforeAnythingIsOpened) {
    vexa::test::expectFlagBitZeroRefused(kApplet);
}

TEST_F(M12, InfoAnswersEveryCode) {
    vexa::test::expectOneCameraAreaInfo(
        kApplet,
        {.description = "Basic Design with support of FlowDMA technology, 12 bit image processing and lookup "
                        "table for one "
                        "CoaXPress grayscale area scan camera with 4 ports (25 Gbps) and supported transfer "
                        "speed of CXP-1 "
                        "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
         .tags =
             "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
         .friendlyName = "Grab1x4FrameMono12",
         .versionStringDetail = "3.0.2.4.20170809.085459",
         .dmaDataType = DMA_DATATYPE_GRAY8_16});
    const vexa::test::EnumNameCase names[] = {{"FG_GRAY12", 22},
                                              {"FG_CUSTOM_BIT_SHIFT_MODE", 2},
                                              {"Mono12", 259},
                                              {"FG_COL24", FG_ERR_INVALID_PARAMETER},
                                              {"FG_GRAY10", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

// The design's three paths (8, 12 and 16 bits out of 16): the format selects its path, the others are
// discarded, the shift follows the alignment; a refused value writes nothing and leaves reads and saves.
TEST_F(M12, OutputPathsFromTheDesign) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 131);
    // After the defaults: gray 8 left aligned.
    EXPECT_EQ(designU32(outputFormat("DynamicShift_Shift_Value")), 8u);
    EXPECT_EQ(designU32(outputFormat("FG_FORMAT_SelectSource")), 0u);

    struct Step {
        int id;
        uint32_t value;
        int result;
        uint32_t shift, select;
        std::vector<uint32_t> trash;
    } steps[] = {
        {kFormat, 22, 0, 4, 1, {1, 0, 1}},
        {kCustomShift, 3, 0, 4, 1, {1, 0, 1}},
        {kAlignment, 2, 0, 7, 1, {1, 0, 1}},
        {kCustomShift, 12, FG_ERR_VALUE_REJECTED, 7, 1, {1, 0, 1}},
        {kFormat, 1, 0, 3, 2, {1, 1, 0}},
        {kAlignment, 0, 0, 4, 2, {1, 1, 0}},
        {kFormat, 21, FG_ERR_VALUE_REJECTED, 4, 2, {1, 1, 0}},
        {kAlignment, 3, FG_ERR_VALUE_REJECTED, 4, 2, {1, 1, 0}},
        {kCustomShift, 16, FG_ERR_VALUE_REJECTED, 4, 2, {1, 1, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + " := " + std::to_string(s.value));
        GrabTest_ClearWrites();
        EXPECT_EQ(g.setU32(s.id, s.value, 0), s.result);
        if (s.result != 0) {
            EXPECT_EQ(GrabTest_WriteCount(), 0u);
        }
        EXPECT_EQ(designU32(outputFormat("DynamicShift_Shift_Value")), s.shift);
        EXPECT_EQ(designU32(outputFormat("FG_FORMAT_SelectSource")), s.select);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(designU32(trash(i)), s.trash[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(g.getU32(kFormat, 0), 1u);
    EXPECT_EQ(g.getU32(kAlignment, 0), 0u);
    EXPECT_EQ(g.getU32(kCustomShift, 0), 3u);
    const std::vector<std::string> saved = savedSection(g, "paths");
    for (const char* line : {"FG_FORMAT=1;", "FG_BITALIGNMENT=0;", "FG_CUSTOM_BIT_SHIFT_RIGHT=3;"})
        EXPECT_TRUE(hasLine(saved, line)) << line;
}

// A description the applet cannot use still starts the applet: the simulator and the trigger start, and the
// output format refuses every value with nothing written.
TEST_F(M12, UnusableDescriptionStartsWithoutOutputPaths) {
    struct Case {
        const char* path;
        const char* text;
    } cases[] = {{"FG_FORMAT_NoOfInputs", "A"}, {"FG_FORMAT_MaxBits", "9"}, {"FG_FORMAT_Input0", "FG_GRAY9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GrabTest_Reset();
        GrabTest_PresetText(outputFormat(c.path).c_str(), c.text);  // for the handle the start makes
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        EXPECT_DOUBLE_EQ(g.record(0, 30106)->u.dReg.to, 1999.9999999999998);
        GrabTest_ClearWrites();
        for (uint32_t format : {3u, 22u, 1u}) EXPECT_EQ(g.setU32(kFormat, format, 0), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(GrabTest_WriteCount(), 0u);
        EXPECT_EQ(g.getU32(kFormat, 0), 3u);
    }
}

// Numbers of the design's texts, from the start's defaults on: blanks and a line end around them are padding;
// a sign makes no number (no output path, or a width and x offset refused).
TEST_F(M12, DesignNumbersWithPadding) {
    struct Case {
        const char* path;
        const char* text;
        int id;
        uint32_t value;
        int result;
    } cases[] = {
        {"OutputFormat_FG_FORMAT_NoOfInputs", "3 ", kFormat, 22, 0},
        {"OutputFormat_FG_FORMAT_NoOfInputs", "3\n", kFormat, 1, 0},
        {"OutputFormat_FG_FORMAT_MaxBits", " 16\r\n", kFormat, 22, 0},
        {"OutputFormat_FG_FORMAT_NoOfInputs", "+3", kFormat, 22, FG_ERR_VALUE_REJECTED},
        {"Buffer_0_DRAM_A_0_ParallelismAtBuffer", "16 ", kWidth, 1040, 0},
        {"Buffer_0_DRAM_A_0_ParallelismAtBuffer", "16\n", kXOffset, 16, 0},
        {"Buffer_0_DRAM_A_0_ParallelismAtBuffer", " +16", kWidth, 1040, FG_ERR_DLL_NOT_LOADED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " \"" + c.text + "\"");
        GrabTest_Reset();
        GrabTest_PresetText(proc(c.path).c_str(), c.text);
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        const std::string startWrite =
            c.id == kFormat ? outputFormat("FG_FORMAT_SelectSource") : proc("Buffer_0_DRAM_A_0_XLength");
        EXPECT_EQ(lastWrite(startWrite) != nullptr, c.result == 0) << "the defaults' writes";
        EXPECT_EQ(g.setU32(c.id, c.value, 0), c.result);
    }
}

// A description of two paths gives two, whatever the design names after them: the third path's format is
// refused and its switch is never written.
TEST_F(M12, OnlyTheCountedPaths) {
    GrabTest_PresetText(outputFormat("FG_FORMAT_NoOfInputs").c_str(), "2");
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_NE(lastWrite(trash(1)), nullptr);
    EXPECT_EQ(lastWrite(trash(2)), nullptr);
    GrabTest_ClearWrites();
    EXPECT_EQ(g.setU32(kFormat, 1, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_EQ(g.setU32(kFormat, 22, 0), 0);
    EXPECT_EQ(lastWrite(trash(2)), nullptr);
    EXPECT_EQ(designU32(outputFormat("FG_FORMAT_SelectSource")), 1u);
}

// A design that describes fewer paths than the start defaults name: the port takes the first format the
// design carries from the start on, runs it and reads it back; its save loads into a fresh instance and into
// one holding other values, both then running and saving what the saving one did, and loading it again
// changes nothing.
TEST_F(M12, FewerPathsLoadTheirOwnSave) {
    struct Case {
        const char* name;
        std::vector<const char*> inputs;
        uint32_t format, shift;
        std::vector<vexa::test::U32Setting> other;  // what the loading instance holds before
    } cases[] = {
        {"gray 12 only", {"FG_GRAY12"}, 22, 4, {{kCustomShift, 5}, {kAlignment, 2}}},
        {"gray 16 and gray 12",
         {"FG_GRAY16", "FG_GRAY12"},
         1,
         0,
         {{kFormat, 22}, {kCustomShift, 9}, {kAlignment, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrabTest_Reset();
        GrabTest_PresetText(outputFormat("FG_FORMAT_NoOfInputs").c_str(),
                            std::to_string(c.inputs.size()).c_str());
        for (size_t i = 0; i < c.inputs.size(); ++i)
            GrabTest_PresetText(outputFormat("FG_FORMAT_Input" + std::to_string(i)).c_str(), c.inputs[i]);
        const auto expectRunning = [&](Grabber& g) {
            EXPECT_EQ(g.getU32(kFormat, 0), c.format);
            EXPECT_EQ(g.getU32(kAlignment, 0), 1u);
            EXPECT_EQ(g.getU32(kCustomShift, 0), 0u);
            EXPECT_EQ(designU32(outputFormat("FG_FORMAT_SelectSource")), 0u);
            EXPECT_EQ(designU32(outputFormat("DynamicShift_Shift_Value")), c.shift);
            for (size_t i = 0; i < c.inputs.size(); ++i)
                EXPECT_EQ(designU32(trash(static_cast<int>(i))), i == 0 ? 0u : 1u) << i;
        };
        const std::string file = tempName("fewer");
        std::vector<std::string> saved;
        {
            Grabber g;
            ASSERT_NE(g.fg, nullptr) << g.err;
            expectRunning(g);
            ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);
            saved = sectionLines(readFile(file), "[Port A]");
            EXPECT_TRUE(hasLine(saved, "FG_FORMAT=" + std::to_string(c.format) + ";"));
        }
        {
            Grabber fresh;
            ASSERT_NE(fresh.fg, nullptr) << fresh.err;
            EXPECT_EQ(Fg_loadConfig(fresh.fg, file.c_str()), 0);
            expectRunning(fresh);
            EXPECT_EQ(savedSection(fresh, "fresh"), saved);
        }
        {
            Grabber held;
            ASSERT_NE(held.fg, nullptr) << held.err;
            for (const vexa::test::U32Setting& s : c.other)
                ASSERT_EQ(held.setU32(s.id, s.value, 0), 0) << s.id;
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round == 0 ? "loaded over other values" : "loaded again");
                EXPECT_EQ(Fg_loadConfig(held.fg, file.c_str()), 0);
                expectRunning(held);
                EXPECT_EQ(savedSection(held, "held"), saved);
            }
        }
        std::remove(file.c_str());
    }
}

// The region by the frame buffer's parallelism: the stored line reaches the region's right edge rounded up
// to the parallelism in both banks, the column range selects the region; a parallelism of 0 refuses.
TEST_F(M12, RegionByTheParallelism) {
    struct Case {
        const char* parallelism;
        uint32_t width, xOffset;
        int result;
        uint32_t length, from, to;
    } cases[] = {
        {"8", 1024, 16, 0, 1040, 1, 64},
        {"24", 1024, 0, 0, 1032, 0, 63},
        {"0", 512, 0, FG_ERR_DLL_NOT_LOADED, 1024, 0, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parallelism);
        GrabTest_Reset();
        GrabTest_PresetText(proc("Buffer_0_DRAM_A_0_ParallelismAtBuffer").c_str(), c.parallelism);
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        EXPECT_EQ(g.setU32(kXOffset, c.xOffset, 0) == 0 && g.setU32(kWidth, c.width, 0) == 0, c.result == 0);
        for (int bank = 0; bank < 2; ++bank)
            EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_" + std::to_string(bank) + "_XLength")),
                      c.result == 0 ? c.length : 1024u)
                << bank;
        if (c.result == 0) {
            EXPECT_EQ(designU32(proc("Buffer_0_XROI_ROIRange_from")), c.from);
            EXPECT_EQ(designU32(proc("Buffer_0_XROI_ROIRange_to")), c.to);
            EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, 16384u - c.xOffset);
        } else {
            EXPECT_EQ(g.getU32(kWidth, 0), 1024u);
            EXPECT_EQ(g.getU32(kXOffset, 0), 0u);
        }
    }
}

// The default values reach the design in list order; a save right after start holds the 78 keys.
TEST_F(M12, DefaultsAndTheSaveAfterStart) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    std::vector<std::string> writes;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        const std::string path = w->path;
        if (path.find("OutputFormat_") != std::string::npos || path.find("XLength") != std::string::npos)
            writes.push_back(path.substr(17) + "=" + w->text);
    }
    // The pixel format, width and x offset each write the line length; then the format, the alignment and
    // the custom shift each apply the gray 8 path.
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        for (int bank = 0; bank < 2; ++bank)
            expected.push_back("Buffer_0_DRAM_A_" + std::to_string(bank) + "_XLength=1024");
    for (int i = 0; i < 3; ++i) {
        for (int p = 0; p < 3; ++p)
            expected.push_back("OutputFormat_Convert" + std::to_string(p) +
                               "_VirtualTrash_EnableTrash_Value=" + (p == 0 ? "0" : "1"));
        expected.push_back("OutputFormat_DynamicShift_Shift_Value=8");
        expected.push_back("OutputFormat_FG_FORMAT_SelectSource=0");
    }
    EXPECT_EQ(writes, expected);
    struct U {
        int id;
        uint32_t value;
    } u32s[] = {{200368, 259}, {kFormat, 3}, {kAlignment, 1}, {kCustomShift, 0}, {4000, 12},
                {300007, 12},  {300008, 12}, {200328, 2},     {300200, 1},       {300201, 2},
                {300232, 6},   {300233, 7},  {300247, 5},     {200337, 4}};
    for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;

    const std::vector<std::string> saved = savedSection(g, "defaults");
    EXPECT_EQ(saved.size(), 78u);
    for (const char* line :
         {"FG_PIXELFORMAT=259;", "FG_CUSTOM_BIT_SHIFT_RIGHT=0;", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=40;",
          "FG_TRIGGER_PULSEFORMGEN0_WIDTH=4000;", "FG_TRIGGEROUT_SELECT7=5;"})
        EXPECT_TRUE(hasLine(saved, line)) << line;
}

// Changed settings saved, loaded into a freshly started applet and saved again give the same 78 keys; the
// loaded output path and region reach the design.
TEST_F(M12, ConfigurationRoundTripOfAllKeys) {
    const vexa::test::U32Setting u32s[] = {
        {kWidth, 1008}, {kXOffset, 48},  {200, 700},        {400, 12},   {200369, 1},  {600, 5000},
        {kFormat, 22},  {kAlignment, 2}, {kCustomShift, 2}, {30099, 1},  {200326, 1},  {200356, 17},
        {200327, 0},    {200355, 8},     {25110, 4},        {25111, 2},  {300005, 1},  {300200, 2},
        {300201, 0},    {8110, 5},       {8116, 1},         {300205, 3}, {300206, 1},  {300243, 7},
        {300213, 2},    {300214, 1},     {300228, 4},       {300229, 2}, {200338, 3},  {200333, 9},
        {300234, 2},    {300235, 9},     {300244, 0},       {300245, 1}, {300246, 10}, {300247, 11},
        {300236, 2}};
    const vexa::test::DoubleSetting doubles[] = {{90, 20.0},      {300204, 0.048}, {300230, 16.0},
                                                 {300231, 400.0}, {300226, 8.0},   {300002, 2.0}};
    vexa::test::expectOnePortRoundTrip(kApplet, u32s, doubles, 78, [](vexa::test::AppletSession& fresh) {
        EXPECT_EQ(designU32(outputFormat("DynamicShift_Shift_Value")), 6u);
        EXPECT_EQ(designU32(outputFormat("FG_FORMAT_SelectSource")), 1u);
        EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_1_XLength")), 1056u);
        EXPECT_EQ(designU32(proc("Buffer_0_XROI_ROIRange_from")), 3u);
        EXPECT_EQ(designU32(proc("Buffer_0_XROI_ROIRange_to")), 65u);
        EXPECT_EQ(fresh.record(0, kWidth)->u.uiReg.to, 16336u);
        EXPECT_EQ(fresh.getU32(300247, 0), 11u);
    });
}

// A run of index/value records reaches the design's table and the cache alike.
TEST_F(M12, RecordRunReachesTheDesignAndTheCache) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectRecordRunReachesTable(g, 300001, proc("LookupTable_LookupTable_LUTcontent"), 0);
}

TEST_F(M12, GenApiDescriptionLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

}  // namespace
