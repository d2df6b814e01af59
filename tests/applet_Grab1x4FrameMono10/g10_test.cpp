// Applet Grab1x4FrameMono10 on the stand-in host: one port refusing start flag bit 0, lines packed in groups
// of 25 pixels behind the region-of-interest stage, the 10-bit lookup table and shading scale, the camera
// simulator at 16 pixels per clock, configuration files, default values, Info and the GenApi description.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "packed_region_load.h"
#include "vexa/applet_exports.h"

namespace {

constexpr char kApplet[] = "Grab1x4FrameMono10";
constexpr char kPrefix[] = "g10";

constexpr int kWidth = 100, kXOffset = 300, kPixelFrequency = 30106, kSimulatorMode = 200328;
constexpr int kGainMode = 300106, kNormalisation = 300108;

using vexa::test::designU32;
using vexa::test::hasLine;
using vexa::test::readFile;
using vexa::test::sectionLines;

class G10 : public vexa::test::OneAppletTest<kApplet, kPrefix> {};

// ---------------------------------------------------------------------------------------------------------

TEST_F(G10, FlagBitZeroRefusesTheStartBeforeAnythingIsOpened) {
    vexa::test::expectFlagBitZeroRefused(kApplet);
}

TEST_F(G10, InfoAnswersEveryCode) {
    vexa::test::expectOneCameraAreaInfo(
        kApplet,
        {.description =
             "Basic Design with support of FlowDMA technology, 10 bit image processing, shading correction, "
             "dead pixel interpolation and lookup table for one CoaXPress grayscale area scan camera with 4 "
             "ports (25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
         .tags =
             "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
         .friendlyName = "Grab1x4FrameMono10",
         .versionStringDetail = "3.0.2.4.20170809.085407",
         .dmaDataType = DMA_DATATYPE_GRAY8_16});
    const vexa::test::EnumNameCase names[] = {{"FG_GRAY10", 21},
                                              {"Mono10", 258},
                                              {"NOT_INPUT_BYPASS", 11},
                                              {"Mono8", FG_ERR_INVALID_PARAMETER},
                                              {"fg_gray10", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

// The 10-bit numbers: pixel depth and table bits, 1024 table entries and their file, the processing gain,
// the shading scale, the one camera format, the simulator's fastest pixel frequency.
TEST_F(G10, TenBitTableAndShadingScale) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int id : {4000, 300007, 300008}) EXPECT_EQ(g.getU32(id, 0), 10u) << id;
    char hap[64] = {};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_STREQ(hap, "Grab1x4FrameMono10.hap");
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 139);

    std::vector<uint32_t> table(1024);
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_UINT32_T;
    access.index = 0;
    access.count = 1024;
    access.p_uint32_t = table.data();
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    for (uint32_t i : {0u, 511u, 1023u}) EXPECT_EQ(table[i], i) << "the default curve is the identity";
    access.index = 1000;
    access.count = 25;
    EXPECT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
              FG_ERR_INVALID_PARAMETER);

    struct Element {
        uint32_t value, index;
        int result;
    } elements[] = {{1023, 1023, 0}, {1023, 1024, FG_ERR_VALUE_REJECTED}, {1024, 5, FG_ERR_VALUE_REJECTED}};
    for (const Element& e : elements) {
        FieldParameterInt_s field{};
        field.value = e.value;
        field.index = e.index;
        EXPECT_EQ(Fg_setParameterWithType(g.fg, 300001, &field, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT),
                  e.result)
            << e.value << " at " << e.index;
    }

    struct Case {
        int id;
        uint32_t value;
        int result;
    } cases[] = {{300105, 1023, 0},
                 {300105, 1024, FG_ERR_VALUE_REJECTED},
                 {200368, 257, FG_ERR_VALUE_REJECTED},
                 {200368, 259, FG_ERR_VALUE_REJECTED},
                 {200368, 258, 0},
                 {700, 21, 0}};
    for (const Case& c : cases) EXPECT_EQ(g.setU32(c.id, c.value, 0), c.result) << c.id << " " << c.value;
    EXPECT_EQ(g.getU32(200368, 0), 258u);
    EXPECT_EQ(designU32(proc("OutputFormat_FG_FORMAT_SelectSource")), 2u);
    EXPECT_EQ(g.setDouble(300002, 1024.0, 0), 0);
    EXPECT_EQ(g.setDouble(300002, 1024.5, 0), FG_ERR_VALUE_REJECTED);

    ASSERT_EQ(g.setU32(kGainMode, 2, 0), 0);
    EXPECT_DOUBLE_EQ(g.getDouble(kNormalisation, 0), 1023.0);
    EXPECT_EQ(g.record(0, kNormalisation)->accessFlags, 1);
    EXPECT_DOUBLE_EQ(g.record(0, kNormalisation)->u.dReg.to, 1023.0);
    EXPECT_DOUBLE_EQ(g.record(0, 300002)->u.dReg.to, 1024.0);
    EXPECT_DOUBLE_EQ(g.record(0, kPixelFrequency)->u.dReg.to, 1999.9999999999998);

    // The table file of the processing curve with gain 2: 1024 entries, full scale from entry 512 on.
    ASSERT_EQ(g.setDouble(300002, 2.0, 0), 0);
    const std::string lut = tempName("table");
    ASSERT_EQ(g.setText(110021, lut.c_str(), 0), 0);
    const std::string text = readFile(lut);
    for (const char* line : {"nrOfElements=1024;", "511,1022;", "512,1023;", "1023,1023;"})
        EXPECT_NE(text.find(std::string("\n") + line), std::string::npos) << line;
    EXPECT_EQ(text.find("\n1024,"), std::string::npos);
    std::remove(lut.c_str());
}

// The region of interest on packed lines: the frame buffer takes whole groups of 25 pixels, the region stage
// cuts the pixels before the x offset, the shading windows follow in units of 8; a refused offset leaves
// the design, the reads and a save at the value in force.
TEST_F(G10, PackedRegionReachesTheDesign) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, 16288u);
    EXPECT_EQ(g.record(0, kXOffset)->u.uiReg.to, 15264u);
    EXPECT_EQ(g.setU32(kWidth, 1000, 0), FG_ERR_STEP) << "widths keep the step of 16";
    ASSERT_EQ(g.setU32(kWidth, 1008, 0), 0);
    ASSERT_EQ(g.setU32(kXOffset, 48, 0), 0);
    struct Expect {
        const char* tail;
        uint32_t value;
    } expected[] = {{"ROI_X_Length", 1008},
                    {"ROI_X_Offset", 23},
                    {"Buffer_0_DRAM_A_0_XOffset", 25},
                    {"Buffer_0_DRAM_A_1_XOffset", 25},
                    {"Buffer_0_DRAM_A_0_XLength", 1050},
                    {"Buffer_0_DRAM_A_1_XLength", 1050},
                    {"Shading_ShadingBuffer_0_XOffset", 6},
                    {"Shading_ShadingBuffer_1_XOffset", 6},
                    {"Shading_ShadingBuffer_0_XLength", 126},
                    {"Shading_ShadingBuffer_1_XLength", 126}};
    for (const Expect& e : expected) EXPECT_EQ(designU32(proc(e.tail)), e.value) << e.tail;
    EXPECT_EQ(g.record(0, kXOffset)->u.uiReg.to, 15280u);
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, 16240u);

    GrabTest_ClearWrites();
    EXPECT_EQ(g.setU32(kXOffset, 8, 0), FG_ERR_STEP);
    EXPECT_EQ(g.setU32(kXOffset, 15296, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.setU32(kWidth, 16256, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_EQ(g.getU32(kXOffset, 0), 48u);
    EXPECT_EQ(g.getU32(kWidth, 0), 1008u);
    const std::vector<std::string> saved = savedSection(g, "region");
    EXPECT_TRUE(hasLine(saved, "FG_XOFFSET=48;"));
    EXPECT_TRUE(hasLine(saved, "FG_WIDTH=1008;"));
}

// A region write that fails during a load leaves the packed line of the width and x offset kept.
TEST_F(G10, ALoadedRegionWriteThatFailsLeavesThePackedLineOfTheKeptRegion) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectPackedRegionKeptAfterFailedLoadWrite(g, "g10", 16288);
}

// The simulator's pixel frequency at 16 pixels per 8 ns clock: active clocks out of 2000, the repeat divisor,
// and no value that leaves no active clock or a divisor of 0.
TEST_F(G10, SimulatorPixelFrequencyAtSixteenPixelsPerClock) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const vexa::test::PixelFrequencyCase cases[] = {{100.4, 0, 100, 20},
                                                    {2000.0, 0, 2000, 1},
                                                    {0.5, 0, 1, 2000},
                                                    {4000.0, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {2000.5, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {0.4, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {125.0, 0, 125, 16}};
    ASSERT_EQ(g.setU32(kSimulatorMode, 0, 0), 0);
    vexa::test::expectPixelFrequencies(g, cases, 2000);
    EXPECT_NEAR(g.getDouble(kPixelFrequency, 0), 125.0, 1e-9);
    ASSERT_EQ(g.setU32(kSimulatorMode, 2, 0), 0);
    EXPECT_DOUBLE_EQ(g.getDouble(kPixelFrequency, 0), 1999.9999999999998) << "frame-rate mode";
    ASSERT_EQ(g.setU32(kSimulatorMode, 0, 0), 0);
    EXPECT_NEAR(g.getDouble(kPixelFrequency, 0), 125.0, 1e-9);
    const std::vector<std::string> saved = savedSection(g, "simulator");
    for (const char* line : {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY=125;", "FG_CAMERASIMULATOR_ACTIVE=125;",
                             "FG_CAMERASIMULATOR_PASSIVE=1875;"})
        EXPECT_TRUE(hasLine(saved, line)) << line;
}

// The default values reach the design in list order: the region's writes of width, height, x and y offset,
// with the packed line of 1024 pixels; a save right after start holds the 85 keys.
TEST_F(G10, DefaultsAsOrderedWrites) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::set<std::string> region = {proc("ROI_X_Length"), proc("ROI_X_Offset"),
                                          proc("Buffer_0_DRAM_A_0_XLength"),
                                          proc("Buffer_0_DRAM_A_0_XOffset")};
    std::vector<std::string> writes;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (region.count(w->path) != 0)
            writes.push_back(std::string(w->path).substr(17) + "=" + w->text);
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"ROI_X_Length=1024", "Buffer_0_DRAM_A_0_XLength=1025",
                                                "Buffer_0_DRAM_A_0_XLength=1025", "ROI_X_Offset=0",
                                                "Buffer_0_DRAM_A_0_XOffset=0"}));
    struct U {
        int id;
        uint32_t value;
    } u32s[] = {{200368, 258}, {700, 3},    {4010, 1},   {kSimulatorMode, 2}, {110017, 3}, {300109, 0},
                {300107, 1},   {300200, 1}, {300201, 2}, {300232, 6},         {300233, 7}, {300234, 5},
                {300244, 5},   {300247, 5}, {200337, 4}, {300236, 0},         {300105, 0}, {kGainMode, 0}};
    for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;
    EXPECT_DOUBLE_EQ(g.getDouble(kNormalisation, 0), 1023.0);
    EXPECT_EQ(g.record(0, kNormalisation)->accessFlags, 1) << "gain normalisation starts read-only";

    const std::vector<std::string> saved = savedSection(g, "defaults");
    EXPECT_EQ(saved.size(), 85u);
    for (const char* line : {"FG_PIXELFORMAT=258;", "FG_SHADING_GAIN_NORMALIZATION_VALUE=1023;",
                             "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=40;", "FG_CAMERASIMULATOR_LINE_GAP=0;",
                             "FG_CAMERASIMULATOR_ACTIVE=0;", "FG_TRIGGERIN_DEBOUNCE=1.008;",
                             "FG_TRIGGER_PULSEFORMGEN0_WIDTH=4000;", "FG_TRIGGER_PULSEFORMGEN3_WIDTH=4;",
                             "FG_TRIGGEROUT_SELECT7=5;"})
        EXPECT_TRUE(hasLine(saved, line)) << line;
}

// Changed settings saved, loaded into a freshly started applet and saved again give the same 85 keys; the
// loaded region, dead-pixel switch and gain correction mode reach the design and the records.
TEST_F(G10, ConfigurationRoundTripOfAllKeys) {
    const vexa::test::U32Setting u32s[] = {
        {kWidth, 1008}, {kXOffset, 48}, {200, 700},   {400, 12},   {200369, 1},  {600, 5000},
        {700, 21},      {4010, 0},      {30099, 1},   {200326, 1}, {200356, 17}, {200327, 0},
        {200355, 8},    {25110, 4},     {25111, 2},   {110016, 1}, {300005, 1},  {300104, 1},
        {300105, 400},  {kGainMode, 3}, {300200, 2},  {300201, 0}, {8110, 5},    {8116, 1},
        {300205, 3},    {300206, 1},    {300243, 7},  {300213, 2}, {300214, 1},  {300228, 4},
        {300229, 2},    {200338, 3},    {200333, 9},  {300234, 2}, {300235, 9},  {300244, 0},
        {300245, 1},    {300246, 10},   {300247, 11}, {300236, 2}, {30102, 2000}};
    const vexa::test::DoubleSetting doubles[] = {
        {90, 20.0},    {300204, 0.048}, {300230, 16.0},          {300231, 400.0},
        {300226, 8.0}, {300002, 2.0},   {kNormalisation, 700.0}, {200352, 20.0}};
    vexa::test::expectOnePortRoundTrip(kApplet, u32s, doubles, 85, [](vexa::test::AppletSession& fresh) {
        EXPECT_EQ(designU32(proc("ROI_X_Offset")), 23u);
        EXPECT_EQ(designU32(proc("ROI_X_Length")), 1008u);
        EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_1_XLength")), 1050u);
        EXPECT_EQ(designU32(proc("NoiseFilter_EnableDeadPixelReplacement_Value")), 1u)
            << "a loaded dead-pixel switch reaches the design";
        EXPECT_DOUBLE_EQ(fresh.getDouble(kNormalisation, 0), 700.0);
        EXPECT_EQ(fresh.record(0, kNormalisation)->accessFlags, 7)
            << "a loaded custom gain correction opens the normalisation value";
        EXPECT_EQ(fresh.record(0, kWidth)->u.uiReg.to, 16240u);
        EXPECT_EQ(fresh.getU32(300247, 0), 11u);
        EXPECT_EQ(designU32(proc("CameraSimulator_Size_ImageWidth")), 125u)
            << "the loaded simulator width reaches the design, in clocks of 16 pixels";
        EXPECT_NEAR(fresh.getDouble(200352, 0), 20.0, 0.01)
            << "and the loaded frame rate, in whole clocks per line";
    });
}

// With direct register access switched on at start, the design's registers are parameters under their own
// top-level group, 64-bit ones as unsigned 64-bit records, read-only ones read-only.
TEST_F(G10, DirectRegisterRecords) {
    setenv("VEXA_ENABLE_DRA", "On", 1);
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    ASSERT_NE(Fg_getParameterInfo(g.fg, 0), nullptr);
    EXPECT_STREQ(Fg_getParameterInfo(g.fg, 0)->name, "Direct Register Access");
    const int status = Fg_getParameterIdByName(g.fg, "DRA_StatusRegister");
    const int stamp = Fg_getParameterIdByName(g.fg, "DRA_Timestamp");
    EXPECT_GT(status, 1000000);
    EXPECT_GT(stamp, 1000000);
    RegisterInfo* s32 = g.record(0, status);
    RegisterInfo* s64 = g.record(0, stamp);
    ASSERT_NE(s32, nullptr);
    ASSERT_NE(s64, nullptr);
    EXPECT_EQ(s32->format, REG_FORMAT_UINT);
    EXPECT_EQ(s32->u.uiReg.to, 4294967295u);
    EXPECT_EQ(s32->accessFlags, 1);
    EXPECT_STREQ(s32->name, "StatusRegister (32)");
    EXPECT_EQ(s64->format, REG_FORMAT_UINT64);
    EXPECT_EQ(s64->accessFlags, 7);
}

TEST_F(G10, GenApiDescriptionLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

}  // namespace
