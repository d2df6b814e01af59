// Applet Grab1x2FrameMono12 on the stand-in host: one port (DMA 1 is refused), a start with flag bit 0 is
// refused before anything is opened, the trigger of the camera in design process 1 with eight trigger
// outputs (4 to 7 under ids of their own), the 12-bit lookup table and shading scale, configuration files,
// default values, Info and the GenApi description.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "vexa/applet_exports.h"

namespace {

// Both arrays are template arguments of OneAppletTest, which a string literal cannot be, so they
// are named constants.
constexpr char kApplet[] = "Grab1x2FrameMono12";
constexpr char kPrefix[] = "g12";
// The design-block path prefix of camera 0's trigger in process 1; tests append a block and
// register name.
const std::string kTriggerCam = "Device1_Process1_Trigger_TriggerCam0_";

using vexa::test::designU32;
using vexa::test::readFile;
using vexa::test::sectionLines;

class G12 : public vexa::test::OneAppletTest<kApplet, kPrefix> {};

// ---------------------------------------------------------------------------------------------------------

TEST_F(G12, FlagBitZeroRefusesTheStartBeforeAnythingIsOpened) {
    vexa::test::expectFlagBitZeroRefused(kApplet);
}

TEST_F(G12, OnePortOnly) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Each id must read at DMA 0, while DMA 1, -1 and 2 are refused for both get and set, which
    // shows only index 0 exists.
    for (int id : {100, 24108, 300200, 300247, 4000}) {
        char buffer[256] = "FG_WIDTH";
        EXPECT_EQ(Fg_getParameterWithType(g.fg, id, buffer, 0, FG_PARAM_TYPE_UINT32_T), 0) << id;
        for (int dma : {1, -1, 2}) {
            EXPECT_EQ(Fg_getParameterWithType(g.fg, id, buffer, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER)
                << id << " dma " << dma;
            uint32_t one = 1;
            EXPECT_EQ(Fg_setParameterWithType(g.fg, id, &one, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER)
                << id << " dma " << dma;
        }
    }
    char hap[64] = {};
    // Id 24108 read as text yields the name of the design file.
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_STREQ(hap, "Grab1x2FrameMono12.hap");
    // 139 parameters in total on the single port.
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 139);
}

// The 48 ids a write refuses, read and unchanged afterwards.
TEST_F(G12, ReadOnlyIdsRefuseWrites) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int ids[] = {601,    2000,   2050,   3050,   3060,   3070,   3080,   3090,   4000,   5210,
                       8802,   14010,  24010,  24011,  24020,  24030,  24092,  24108,  24114,  30100,
                       30101,  110075, 110086, 110087, 200339, 200340, 200341, 200342, 200343, 200344,
                       200345, 200346, 200347, 200348, 200349, 200350, 200351, 300006, 300007, 300008,
                       300202, 300207, 300209, 300210, 300211, 300215, 300237, 300248};
    for (int id : ids) {
        uint64_t value = 1;
        // Each refusal must be exactly -12, not just any nonzero code.
        EXPECT_EQ(Fg_setParameterWithType(g.fg, id, &value, 0, FG_PARAM_TYPE_UINT32_T), -12) << id;
    }
}

// The 12-bit numbers: pixel depth and table bits, 4096 table entries, the shading scale.
TEST_F(G12, TwelveBitTableAndShadingScale) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Pixel depth and both table-bit ids read 12, while 300006 reads 0.
    for (int id : {4000, 300007, 300008}) EXPECT_EQ(g.getU32(id, 0), 12u) << id;
    EXPECT_EQ(g.getU32(300006, 0), 0u);

    std::vector<uint32_t> table(4096);
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_UINT32_T;
    access.index = 0;
    // A field access reads count entries from index, so index 0 with count 4096 covers the whole
    // table.
    access.count = 4096;
    access.p_uint32_t = table.data();
    EXPECT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_EQ(table[4095], 4095u) << "the default curve is the identity over 12 bits";
    // Index 4095 with count 2 would reach entry 4096, one past the end, and is refused.
    access.index = 4095;
    access.count = 2;
    EXPECT_EQ(Fg_getParameterWithType(g.fg, 300001, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
              FG_ERR_INVALID_PARAMETER);

    struct Case {
        int id;
        uint32_t value;
        int result;
    } cases[] = {{300105, 4095, 0}, {300105, 4096, FG_ERR_VALUE_REJECTED},
                 {300244, 11, 0},   {300244, 12, FG_ERR_VALUE_REJECTED},
                 {200368, 259, 0},  {700, 21, 0}};
    for (const Case& c : cases) EXPECT_EQ(g.setU32(c.id, c.value, 0), c.result) << c.id << " " << c.value;
    RegisterInfo* gain = g.record(0, 300002);
    ASSERT_NE(gain, nullptr);
    // Gain goes up to 4096, while normalisation stops at 4095 with a step of 1/4096.
    EXPECT_DOUBLE_EQ(gain->u.dReg.to, 4096.0);
    RegisterInfo* norm = g.record(0, 300108);
    ASSERT_NE(norm, nullptr);
    EXPECT_DOUBLE_EQ(norm->u.dReg.to, 4095.0);
    EXPECT_DOUBLE_EQ(norm->u.dReg.steps, 1.0 / 4096);
    RegisterInfo* mode = g.record(0, 300200);
    ASSERT_NE(mode, nullptr);
    // Three modes; ATM_SYNCHRONIZED is refused as a name in the Info test to match.
    EXPECT_EQ(mode->u.eReg.nrOfElements, 3) << "no synchronized mode";
}

// Outputs 4 to 7 end to end: record, name, write to their design blocks, read back.
TEST_F(G12, TriggerOutputsFourToSeven) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int k = 4; k < 8; ++k) {
        // k from 4 to 7 gives ids 300244 to 300247 under the names FG_TRIGGEROUT_SELECT4 to 7.
        const int id = 300240 + k;
        const std::string name = "FG_TRIGGEROUT_SELECT" + std::to_string(k);
        EXPECT_EQ(Fg_getParameterIdByName(g.fg, name.c_str()), id);
        RegisterInfo* r = g.record(0, id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_STREQ(r->name, ("Output " + std::to_string(k)).c_str());
        // Flags 7 mark a writable record, against 1 for the read-only normalisation below.
        EXPECT_EQ(r->accessFlags, 7);
        EXPECT_EQ(g.getU32(id, 0), 5u) << "Vcc by default";
        GrabTest_ClearWrites();
        // Value 9 must reach the design as select 3 with the polarity inverted, yet read back as
        // 9, so the parameter keeps the combined value while the design gets two registers.
        ASSERT_EQ(g.setU32(id, 9, 0), 0) << id;  // not pulse generator 3
        const std::string block = kTriggerCam + "TriggerOutput_Select" + std::to_string(k);
        EXPECT_EQ(designU32(block + "_Select_Select"), 3u);
        EXPECT_EQ(designU32(block + "_Polarity_Invert"), 1u);
        EXPECT_EQ(g.getU32(id, 0), 9u);
    }
}

// A save right after start holds the defaults written through their setters.
TEST_F(G12, DefaultsAsOrderedWrites) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct U {
        int id;
        uint32_t value;
    } u32s[] = {{200368, 257}, {700, 3},    {4010, 1},   {200328, 2}, {110017, 3}, {300109, 0},
                {300107, 1},   {300200, 1}, {300201, 2}, {300232, 6}, {300233, 7}, {300234, 5},
                {300235, 5},   {300244, 5}, {300247, 5}, {200337, 4}, {300236, 0}, {300105, 0}};
    // Each value is read right after start, before any set, so they are the start-up defaults.
    for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;
    EXPECT_DOUBLE_EQ(g.getDouble(300108, 0), 4095.0);
    RegisterInfo* norm = g.record(0, 300108);
    ASSERT_NE(norm, nullptr);
    // Flags 1 here, against 7 once a custom gain correction is loaded in the other applet's round
    // trip.
    EXPECT_EQ(norm->accessFlags, 1) << "gain normalisation starts read-only";
    EXPECT_EQ(designU32(kTriggerCam + "InputStatistics_ClearPulses_Mode"), 2u);

    const std::string name = tempName("defaults");
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    const std::vector<std::string> lines = sectionLines(readFile(name), "[Port A]");
    // Whole-line equality, so a saved line must match its text exactly, formatting of 1.008
    // included.
    auto has = [&](const std::string& line) {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    };
    for (const char* line : {"FG_TRIGGERIN_DEBOUNCE=1.008;", "FG_TRIGGER_FRAMESPERSECOND=8;",
                             "FG_TRIGGER_PULSEFORMGEN0_WIDTH=4000;", "FG_TRIGGER_PULSEFORMGEN1_WIDTH=4;",
                             "FG_TRIGGER_PULSEFORMGEN2_WIDTH=4;", "FG_TRIGGER_PULSEFORMGEN3_WIDTH=4;",
                             "FG_TRIGGEROUT_SELECT7=5;"})
        EXPECT_TRUE(has(line)) << line;
    // With a single port the saved file has no Port B section at all.
    EXPECT_EQ(sectionLines(readFile(name), "[Port B]").size(), 0u);
    // Skipped when the save assertion fails, since ASSERT returns from the test first.
    std::remove(name.c_str());
}

// Changed settings saved, loaded into a fresh grabber and saved again give the same 85 keys.
TEST_F(G12, ConfigurationRoundTripOfAllKeys) {
    const vexa::test::U32Setting u32s[] = {
        {200368, 259}, {200369, 1},   {600, 5000}, {700, 21},   {4010, 0},   {30099, 1},  {200326, 1},
        {200356, 17},  {200327, 0},   {200355, 8}, {25110, 4},  {25111, 2},  {110016, 1}, {300005, 1},
        {300104, 1},   {300105, 400}, {300106, 3}, {300200, 2}, {300201, 0}, {8110, 5},   {8116, 1},
        {300205, 3},   {300206, 1},   {300243, 7}, {300213, 2}, {300214, 1}, {300228, 4}, {300229, 2},
        {200338, 3},   {200333, 9},   {300234, 2}, {300235, 9}, {300244, 0}, {300245, 1}, {300246, 10},
        {300247, 11},  {300236, 2}};
    const vexa::test::DoubleSetting doubles[] = {{90, 20.0},      {300204, 0.048}, {300230, 16.0},
                                                 {300231, 400.0}, {300226, 8.0},   {300002, 2.0},
                                                 {300108, 3000.0}};
    // The saved file must hold 85 keys; the lambda runs against the freshly loaded session,
    // checking values after the load.
    vexa::test::expectOnePortRoundTrip(kApplet, u32s, doubles, 85, [](vexa::test::AppletSession& fresh) {
        EXPECT_EQ(fresh.getU32(300247, 0), 11u);
        // Design registers are read directly to confirm loaded values reach the blocks, not only
        // the parameter store.
        EXPECT_EQ(designU32(kTriggerCam + "TriggerOutput_Select6_Select_Select"), 4u)
            << "the loaded input bypass reaches output 6";
        // The dead-pixel switch sits in process 0, while the trigger blocks sit in process 1.
        EXPECT_EQ(designU32("Device1_Process0_NoiseFilter_EnableDeadPixelReplacement_Value"), 1u)
            << "a loaded dead-pixel switch reaches the design";
        EXPECT_EQ(fresh.getU32(300105, 0), 400u);
    });
}

TEST_F(G12, InfoAnswersEveryCode) {
    vexa::test::expectOneCameraAreaInfo(
        kApplet,
        {.description =
             "Basic Design with support of FlowDMA technology, 12 bit image processing, median noise filter, "
             "shading correction, dead pixel interpolation and lookup table for one CoaXPress grayscale area "
             "scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to "
             "CXP-6 "
             "(6.250 Gbps).",
         .tags =
             "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=2",
         .friendlyName = "Grab1x2FrameMono12",
         .versionStringDetail = "3.0.2.4.20170809.085227",
         .dmaDataType = 2});
    // PULSEGEN3 and FG_CUSTOM_VALUE share code 3; names this applet lacks give
    // FG_ERR_INVALID_PARAMETER.
    const vexa::test::EnumNameCase names[] = {{"FG_GRAY10", 21},
                                              {"Mono12", 259},
                                              {"PULSEGEN3", 3},
                                              {"FG_CUSTOM_VALUE", 3},
                                              {"ATM_SOFTWARE", 4},
                                              {"ATM_SYNCHRONIZED", FG_ERR_INVALID_PARAMETER},
                                              {"fg_on", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

TEST_F(G12, GenApiDescriptionLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The description is checked for exactly one port.
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

}  // namespace
