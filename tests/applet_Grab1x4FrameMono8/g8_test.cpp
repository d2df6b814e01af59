// Applet Grab1x4FrameMono8 on the stand-in host: one port refusing start flag bit 0, the 8-bit camera and
// output formats, lookup table and shading scale, a region in steps of 32 pixels, the camera simulator at
// 20 pixels per clock, the shading object of port 0 only, configuration files, default values, Info and the
// GenApi description.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "vexa/applet_exports.h"

namespace {

constexpr char kApplet[] = "Grab1x4FrameMono8";
constexpr char kPrefix[] = "g8";

constexpr int kWidth = 100, kXOffset = 300, kPixelFrequency = 30106, kSimulatorMode = 200328;
constexpr int kGainMode = 300106, kNormalisation = 300108;

using vexa::test::designU32;
using vexa::test::readFile;
using vexa::test::sectionLines;

class G8 : public vexa::test::OneAppletTest<kApplet, kPrefix> {};

// The port section of a save made now, as a set of lines to look into.
std::string savedText(vexa::test::AppletSession& g, const char* stem) {
    std::string lines;
    for (const std::string& l : G8::savedSection(g, stem)) lines += l + "\n";
    return lines;
}

// ---------------------------------------------------------------------------------------------------------

TEST_F(G8, FlagBitZeroRefusesTheStartBeforeAnythingIsOpened) {
    vexa::test::expectFlagBitZeroRefused(kApplet);
}

TEST_F(G8, InfoAnswersEveryCode) {
    vexa::test::expectOneCameraAreaInfo(
        kApplet,
        {.description =
             "Basic Design with support of FlowDMA technology, 8 bit image processing, median noise filter, "
             "shading correction, dead pixel interpolation and lookup table for one CoaXPress grayscale area "
             "scan camera with 4 ports (25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
             "(6.250 Gbps).",
         .tags =
             "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
         .friendlyName = "Grab1x4FrameMono8",
         .versionStringDetail = "3.0.2.4.20170809.085549",
         .dmaDataType = DMA_DATATYPE_GRAY8});
    const vexa::test::EnumNameCase names[] = {{"Mono8", 257},
                                              {"FG_GRAY", 3},
                                              {"Mono10", FG_ERR_INVALID_PARAMETER},
                                              {"FG_GRAY10", FG_ERR_INVALID_PARAMETER},
                                              {"FG_GRAY16", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

// The 8-bit numbers: pixel depth and table bits, the one camera and output format (cached only), 256 table
// entries and their file, the processing gain, the shading scale.
TEST_F(G8, EightBitTableFormatsAndShadingScale) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int id : {4000, 300007, 300008}) EXPECT_EQ(g.getU32(id, 0), 8u) << id;
    char hap[64] = {};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_STREQ(hap, "Grab1x4FrameMono8.hap");

    std::vector<uint32_t> table(256);
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_UINT32_T;
    access.index = 200;
    access.count = 56;
    access.p_uint32_t = table.data();
    EXPECT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    access.count = 57;
    EXPECT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
              FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(g.setEntry(300001, 255, 255, 0), 0);
    EXPECT_EQ(g.setEntry(300001, 255, 256, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.setEntry(300001, 256, 3, 0), FG_ERR_VALUE_REJECTED);

    GrabTest_ClearWrites();
    struct Case {
        int id;
        uint32_t value;
        int result;
    } cases[] = {{300105, 255, 0}, {300105, 256, FG_ERR_VALUE_REJECTED}, {200368, 258, FG_ERR_VALUE_REJECTED},
                 {200368, 257, 0}, {700, 21, FG_ERR_VALUE_REJECTED},     {700, 3, 0},
                 {4010, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(g.setU32(c.id, c.value, 0), c.result) << c.id << " " << c.value;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
        EXPECT_EQ(std::string(GrabTest_Write(i)->path).find("OutputFormat"), std::string::npos);
    EXPECT_EQ(g.getU32(4010, 0), 0u);
    EXPECT_EQ(g.setDouble(300002, 256.0, 0), 0);
    EXPECT_EQ(g.setDouble(300002, 256.5, 0), FG_ERR_VALUE_REJECTED);

    ASSERT_EQ(g.setU32(kGainMode, 2, 0), 0);
    EXPECT_DOUBLE_EQ(g.getDouble(kNormalisation, 0), 255.0);
    EXPECT_EQ(g.record(0, kNormalisation)->accessFlags, 1);
    EXPECT_DOUBLE_EQ(g.record(0, kNormalisation)->u.dReg.to, 255.0);
    EXPECT_DOUBLE_EQ(g.record(0, kNormalisation)->u.dReg.steps, 0.015625);
    EXPECT_DOUBLE_EQ(g.record(0, 300002)->u.dReg.to, 256.0);

    // The inverted identity curve, saved as a file of 256 entries.
    ASSERT_EQ(g.setDouble(300002, 1.0, 0), 0);
    ASSERT_EQ(g.setU32(300005, 1, 0), 0);
    EXPECT_EQ(g.entry(300001, 0, 0), 255u);
    EXPECT_EQ(g.entry(300001, 255, 0), 0u);
    const std::string lut = tempName("table");
    ASSERT_EQ(g.setText(110021, lut.c_str(), 0), 0);
    const std::string text = readFile(lut);
    for (const char* line : {"nrOfElements=256;", "0,255;", "255,0;"})
        EXPECT_NE(text.find(std::string("\n") + line), std::string::npos) << line;
    EXPECT_EQ(text.find("\n256,"), std::string::npos);
    std::remove(lut.c_str());
}

// The region in steps of 32 pixels, at least 64 wide; the shading windows follow in units of 16 columns.
TEST_F(G8, RegionInStepsOfThirtyTwo) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.from, 64u);
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.steps, 32u);
    EXPECT_EQ(g.record(0, kXOffset)->u.uiReg.steps, 32u);
    GrabTest_ClearWrites();
    EXPECT_EQ(g.setU32(kWidth, 1008, 0), FG_ERR_STEP);
    EXPECT_EQ(g.setU32(kWidth, 32, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.setU32(kXOffset, 16, 0), FG_ERR_STEP);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    ASSERT_EQ(g.setU32(kWidth, 64, 0), 0);
    ASSERT_EQ(g.setU32(kXOffset, 16320, 0), 0);
    for (const char* tail : {"Buffer_0_DRAM_A_0_XOffset", "Buffer_0_DRAM_A_1_XOffset"})
        EXPECT_EQ(designU32(proc(tail)), 16320u) << tail;
    for (const char* tail : {"Shading_ShadingBuffer_0_XOffset", "Shading_ShadingBuffer_1_XOffset"})
        EXPECT_EQ(designU32(proc(tail)), 1020u) << tail;
    for (const char* tail : {"Shading_ShadingBuffer_0_XLength", "Shading_ShadingBuffer_1_XLength"})
        EXPECT_EQ(designU32(proc(tail)), 4u) << tail;
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, 64u);
}

// The simulator at 20 pixels per 8 ns clock: 2500 MHz at most, active clocks out of 2000, the width rounded
// to 20; outside pixel-frequency mode the getter gives 2500 and a save the pixel frequency that mode runs on
// the return (the start's 40 MHz).
TEST_F(G8, SimulatorAtTwentyPixelsPerClock) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_DOUBLE_EQ(g.record(0, kPixelFrequency)->u.dReg.to, 2500.0);
    EXPECT_DOUBLE_EQ(g.getDouble(kPixelFrequency, 0), 2500.0);
    EXPECT_NE(savedText(g, "framerate").find("FG_CAMERASIMULATOR_PIXEL_FREQUENCY=40;\n"), std::string::npos);

    ASSERT_EQ(g.setU32(kSimulatorMode, 0, 0), 0);
    const vexa::test::PixelFrequencyCase cases[] = {{2500.0, 0, 2000, 1},
                                                    {1000.0, 0, 800, 2},
                                                    {1.0, 0, 1, 2000},
                                                    {2500.5, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {3000.0, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {0.6, FG_ERR_VALUE_REJECTED, 1, 2000},
                                                    {1250.0, 0, 1000, 2}};
    vexa::test::expectPixelFrequencies(g, cases);
    EXPECT_DOUBLE_EQ(g.getDouble(kPixelFrequency, 0), 1250.0);
    ASSERT_EQ(g.setU32(30102, 1001, 0), 0);
    EXPECT_EQ(g.getU32(30102, 0), 1020u);
    const std::string saved = savedText(g, "pixelfrequency");
    for (const char* line : {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY=1250;", "FG_CAMERASIMULATOR_ACTIVE=1000;",
                             "FG_CAMERASIMULATOR_PASSIVE=1000;", "FG_CAMERASIMULATOR_WIDTH=1020;"})
        EXPECT_NE(saved.find(std::string(line) + "\n"), std::string::npos) << line;
}

// Shading objects exist for port 0 only.
TEST_F(G8, ShadingObjectOfPortZero) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_EQ(Fg_AllocShading(g.fg, 0, 1), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(g.fg), -1);
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
}

// Values outside the applet's one camera and output format load with the values in force kept.
TEST_F(G8, LoadedFormatsOutsideTheirTablesKeepTheValuesInForce) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::string name = tempName("formats");
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    std::string text = readFile(name);
    for (auto [from, to] : {std::pair<std::string, std::string>{"FG_PIXELFORMAT=257;", "FG_PIXELFORMAT=258;"},
                            {"FG_FORMAT=3;", "FG_FORMAT=21;"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(name) << text;
    EXPECT_EQ(Fg_loadConfig(g.fg, name.c_str()), 0);
    EXPECT_EQ(g.getU32(200368, 0), 257u);
    EXPECT_EQ(g.getU32(700, 0), 3u);
    std::remove(name.c_str());
}

// Changed settings saved, loaded into a freshly started applet and saved again give the same 85 keys.
// The defaults of a normal start: the 8-bit camera format, the normalisation at the top of the 8-bit scale
// and read-only, the simulator's start pixel frequency saved for the return to pixel-frequency mode.
TEST_F(G8, DefaultsOfANormalStart) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct U {
        int id;
        uint32_t value;
    } u32s[] = {{200368, 257}, {700, 3},    {4010, 1},   {kSimulatorMode, 2}, {110017, 3}, {300109, 0},
                {300107, 1},   {300200, 1}, {300201, 2}, {300232, 6},         {300233, 7}, {300234, 5},
                {300244, 5},   {300247, 5}, {200337, 4}, {300236, 0},         {300105, 0}, {kGainMode, 0}};
    for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;
    EXPECT_DOUBLE_EQ(g.getDouble(kNormalisation, 0), 255.0);
    EXPECT_EQ(g.record(0, kNormalisation)->accessFlags, 1) << "gain normalisation starts read-only";

    const std::string saved = savedText(g, "defaults");
    for (const char* line : {"FG_PIXELFORMAT=257;", "FG_SHADING_GAIN_NORMALIZATION_VALUE=255;",
                             "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=40;", "FG_TRIGGERIN_DEBOUNCE=1.008;",
                             "FG_TRIGGEROUT_SELECT7=5;"})
        EXPECT_NE(saved.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST_F(G8, ConfigurationRoundTripOfAllKeys) {
    const vexa::test::U32Setting u32s[] = {
        {kWidth, 992},  {kXOffset, 64}, {200, 700},   {400, 12},    {200369, 1},        {600, 5000},
        {4010, 0},      {30099, 1},     {200326, 1},  {200356, 17}, {200327, 0},        {200355, 8},
        {25110, 4},     {25111, 2},     {110016, 1},  {300005, 1},  {300104, 1},        {300105, 200},
        {kGainMode, 3}, {300200, 2},    {300201, 0},  {8110, 5},    {8116, 1},          {300205, 3},
        {300206, 1},    {300243, 7},    {300213, 2},  {300214, 1},  {200338, 3},        {200333, 9},
        {300234, 2},    {300244, 0},    {300247, 11}, {300236, 2},  {kSimulatorMode, 0}};
    const vexa::test::DoubleSetting doubles[] = {
        {90, 20.0},    {300204, 0.048},         {300226, 8.0},
        {300002, 2.0}, {kNormalisation, 200.0}, {kPixelFrequency, 1250.0}};
    vexa::test::expectOnePortRoundTrip(kApplet, u32s, doubles, 85, [](vexa::test::AppletSession& fresh) {
        EXPECT_EQ(designU32(proc("Shading_ShadingBuffer_0_XLength")), 62u);
        EXPECT_EQ(designU32(proc("CameraSimulator_PixelFrequency_ActivePixel_Number")), 1000u);
        EXPECT_DOUBLE_EQ(fresh.getDouble(kNormalisation, 0), 200.0);
        EXPECT_EQ(fresh.getU32(300247, 0), 11u);
    });
}

TEST_F(G8, GenApiDescriptionLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

}  // namespace
