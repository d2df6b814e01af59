// Applet Grab2x2ScanRgb24 on the stand-in host: two RGB line-scan cameras with white balance, a lookup table
// per colour and the line trigger. Start with and without defaults, Info, the dispatch of both ports, the
// descriptions it gives unlike the area applets, configuration files loaded into a fresh applet, saving when
// a design read fails, and the defaults as design writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "config_round_trip.h"
#include "vexa/applet_exports.h"

namespace {

// kApplet and kPrefix are the template arguments of OneAppletTest. kApplet is also the applet name
// handed to the Info and enum-name checks, and it is the expected friendly name.
constexpr char kApplet[] = "Grab2x2ScanRgb24";
constexpr char kPrefix[] = "scanrgb";

using namespace vexa::test;
// A short local name for processPath, which builds a port's design path from a relative name. The
// tests compare its result with literal "Device1_Process0_" paths and "Device1_Process1_" paths.
const auto process = processPath;

// The shared one-applet fixture, with its Grabber extended by a helper for the text-description
// query that several tests need.
class ScanRgb24 : public OneAppletTest<kApplet, kPrefix> {
  public:
    // The inherited constructors are used three ways: Grabber g opens with defaults, Grabber g(1)
    // is the case the tests expect to apply nothing, and Grabber area(1, name) opens another
    // applet.
    struct Grabber : OneAppletTest::Grabber {
        using OneAppletTest::Grabber::Grabber;

        // The description query (id 24114) of `name` on `port`: its result and the buffer afterwards.
        std::pair<int, std::string> description(const char* name, int port) {
            // The buffer is both input and output. The name goes in, and a successful query
            // overwrites it with the text. A refused query leaves the name in place, which the
            // lowercase case below relies on. The name must be shorter than 2048 bytes for strcpy.
            char buffer[2048] = {};
            std::strcpy(buffer, name);
            const int result = Fg_getParameterWithType(fg, 24114, buffer, port, FG_PARAM_TYPE_CHAR_PTR);
            // The std::string is built up to the first NUL, so a query that writes an empty text
            // yields an empty string.
            return {result, buffer};
        }
    };
};

// Parameter ids used by more than one test. Ids needed only once appear inline where they are
// used.
constexpr int kRedGain = 13000;
constexpr int kBlueGain = 13010;
constexpr int kGreenGain = 13030;
constexpr int kRedTable = 300009;
constexpr int kBlueTable = 300011;
constexpr int kLinePeriod = 96;
constexpr int kLineExposure = 10030;
constexpr int kLineTriggerMode = 8102;
constexpr int kImageTriggerSource = 8113;
constexpr int kDigitalOutput = 14020;
constexpr int kSendSoftwareTrigger = 8800;
constexpr int kPixelFrequency = 30106;

// ---------------------------------------------------------------------------------------------------------

TEST_F(ScanRgb24, DefaultsGiveIdentityTablesUnitGainsAndTheLineTrigger) {
    // Opened with defaults, so the tables, gains and trigger values below are the ones the default
    // list applied.
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The two ports keep separate caches and design paths, so every expectation is checked on each
    // port.
    for (int port : {0, 1}) {
        EXPECT_EQ(g.getU32(200368, port), 1025u);
        EXPECT_EQ(g.getU32(700, port), 2u);
        EXPECT_EQ(g.getU32(200328, port), 1u) << "line-rate mode";
        // The default line period of 200 also bounds the exposure in the line-rate mode. Port 1's
        // exposure record reads 200 in the bound test further down.
        EXPECT_DOUBLE_EQ(g.getDouble(kLinePeriod, port), 200.0);
        EXPECT_DOUBLE_EQ(g.getDouble(kLineExposure, port), 19.0);
        EXPECT_DOUBLE_EQ(g.getDouble(110063, port), 0.112);
        EXPECT_DOUBLE_EQ(g.getDouble(110064, port), 0.112);
        EXPECT_EQ(g.getU32(kDigitalOutput, port), 3u);
        for (int id : {kRedGain, kBlueGain, kGreenGain}) EXPECT_DOUBLE_EQ(g.getDouble(id, port), 1.0) << id;
        // The gains are checked in the design as well as in the cache, which shows the defaults
        // reached the hardware path and did not only set a cached value.
        for (const char* colour : {"Red", "Blue", "Green"})
            EXPECT_DOUBLE_EQ(designDouble(process(port, "WhiteBalance_White_") + colour + "Coefficient"),
                             1.0);
        for (const char* table :
             {"LookupTable_R_LUTcontent", "LookupTable_G_LUTcontent", "LookupTable_B_LUTcontent"})
            expectIdentityTable(process(port, table));
        // An identity table maps each index to itself, so entry 200 of the blue table reads 200.
        EXPECT_EQ(g.entry(kBlueTable, 200, port), 200u);
        EXPECT_DOUBLE_EQ(designDouble(process(port, "Trigger_Trigger_ExsyncExposure")), 19.0);
        // record returns the port's RegisterInfo for the id; its dReg range is what the host
        // announces for the value.
        RegisterInfo* frequency = g.record(port, kPixelFrequency);
        ASSERT_NE(frequency, nullptr);
        // The upper bound lies just below 500 rather than at it, so it is checked inside a narrow
        // window instead of with equality.
        EXPECT_LT(frequency->u.dReg.to, 500.0);
        EXPECT_GT(frequency->u.dReg.to, 499.999);
        EXPECT_EQ(frequency->u.dReg.from, 0.0);
        // 4 / 8e-9 gives 5e8 per second, and dividing by 1e6 gives 500, which is the value read
        // while the pixel-frequency mode is off.
        EXPECT_DOUBLE_EQ(g.getDouble(kPixelFrequency, port), 4 / 8e-9 / 1e6)
            << "outside pixel-frequency mode";
    }
    // The Process2 outputs belong to the board rather than to a port, so they are checked once,
    // outside the port loop.
    EXPECT_EQ(designU32("Device1_Process2_Trigger_SetOut3_Mode"), 1u);
    EXPECT_EQ(designU32("Device1_Process2_Trigger_SetOut7_Mode"), 1u);
}

TEST_F(ScanRgb24, WithoutDefaultsTheStartValuesHoldAndNothingIsApplied) {
    // Without defaults, the cached start values must still read as they do after defaults, while
    // the tables and design paths stay untouched.
    Grabber g(1);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        EXPECT_EQ(g.getU32(200368, port), 1025u);
        EXPECT_EQ(g.getU32(700, port), 2u);
        EXPECT_EQ(g.getU32(200328, port), 1u);
        EXPECT_EQ(g.getU32(kLineTriggerMode, port), 1u);
        EXPECT_DOUBLE_EQ(g.getDouble(kLineExposure, port), 19.0);
        EXPECT_EQ(g.getU32(kImageTriggerSource, port), 0u);
        EXPECT_EQ(g.getU32(kDigitalOutput, port), 3u);
        // Without the default list, the tables hold zeros: entry 255 reads 0 here, where it reads
        // 255 in the identity table.
        EXPECT_EQ(g.entry(kRedTable, 255, port), 0u) << "tables start empty";
        // lastWrite returning nullptr means no write to that path was logged while the applet
        // opened.
        EXPECT_EQ(lastWrite(process(port, "LookupTable_G_LUTcontent")), nullptr);
        EXPECT_EQ(lastWrite(process(port, "Trigger_Trigger_ExsyncPeriod")), nullptr);
        RegisterInfo* frequency = g.record(port, kPixelFrequency);
        ASSERT_NE(frequency, nullptr);
        EXPECT_LT(frequency->u.dReg.to, 500.0);
    }
}

TEST_F(ScanRgb24, InfoAnswersEveryCode) {
    // The applet's own texts and data type are checked through the shared two-camera Info
    // expectations.
    vexa::test::expectTwoCameraInfo(
        kApplet,
        {.description =
             "Basic Design with support of FlowDMA technology, 8 bit image processing (per color "
             "component) and lookup table for two CoaXPress RGB line scan cameras with 2 ports and "
             "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
         .tags = "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2",
         .friendlyName = kApplet,
         .versionStringDetail = "3.0.2.4.20170809.082825",
         .dmaDataType = DMA_DATATYPE_RGB24},
        true, true);
    // Each case pairs an info code and a second argument with the expected answer. -1 is refused
    // with FG_ERR_INVALID_PARAMETER, while 1 answers 1.
    const vexa::test::InfoCase dmas[] = {{GET_INFO_DMA_DATATYPE, -1, FG_ERR_INVALID_PARAMETER, nullptr},
                                         {GET_INFO_PROCESS_CHANNEL_DMA, 1, 1, nullptr}};
    vexa::test::expectInfo(kApplet, dmas);
    // Name lookup is case sensitive: "TRGINSOFTWARE" answers -1, but its lowercase form is
    // refused. Different names may share a value (two names give 6). "Mono8" and "ATM_GENERATOR"
    // are unknown to this applet.
    const vexa::test::EnumNameCase names[] = {{"RGB8", 1025},
                                              {"TRGINSOFTWARE", -1},
                                              {"trginsoftware", FG_ERR_INVALID_PARAMETER},
                                              {"GRABBER_CONTROLLED_GATED", 6},
                                              {"ASYNC_GATED_MULTIFRAME", 6},
                                              {"ASYNC_TRIGGER_MULTIFRAME", 8},
                                              {"HIGH_ON_ZERO_LOW", 1},
                                              {"FG_LOW", 0},
                                              {"FILTER_X4", 3},
                                              {"FG_TRUE", 1},
                                              {"FG_COL24", 2},
                                              {"Mono8", FG_ERR_INVALID_PARAMETER},
                                              {"ATM_GENERATOR", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

// The 37 ids a write refuses: -12 on both ports, and the design is not touched.
TEST_F(ScanRgb24, ReadOnlyIdsRefuseWritesWithoutDesignAccess) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The applet exposes 104 parameters. The two-applet test reads 113 and 135 for the others.
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 104);
    // Kept sorted. The static_assert keeps the count in step with the 37 named in the comment
    // above.
    constexpr int kReadOnly[] = {601,    2000,   2050,   3050,   3060,   3070,   3080,   3090,
                                 4000,   5210,   14010,  24010,  24011,  24020,  24030,  24092,
                                 24108,  24114,  30100,  30101,  110066, 110086, 110087, 200341,
                                 200342, 200343, 200344, 200345, 200346, 200347, 200348, 200349,
                                 200350, 200351, 300006, 300007, 300008};
    static_assert(std::size(kReadOnly) == 37);
    // The log is cleared so the count checked below covers only the refused writes.
    GrabTest_ClearWrites();
    for (int port : {0, 1})
        for (int id : kReadOnly) EXPECT_EQ(g.setU32(id, 1, port), -12) << id << " port " << port;
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    // Ids of the area applets and unknown DMA indexes.
    for (int id : {300001, 300200, 110016, 0}) EXPECT_EQ(g.setU32(id, 1, 0), FG_ERR_INVALID_PARAMETER) << id;
    // The ports are 0 and 1, so DMA 2 and -1 are refused for both get and set, whatever the id.
    for (int dma : {2, -1}) {
        for (int id : {kLinePeriod, 100, kRedGain}) {
            double value = 1.0;
            EXPECT_EQ(Fg_setParameterWithType(g.fg, id, &value, dma, FG_PARAM_TYPE_DOUBLE),
                      FG_ERR_INVALID_PARAMETER);
            EXPECT_EQ(Fg_getParameterWithType(g.fg, id, &value, dma, FG_PARAM_TYPE_DOUBLE),
                      FG_ERR_INVALID_PARAMETER);
        }
    }
    for (int port : {0, 1}) {
        EXPECT_EQ(g.getU32(4000, port), 8u) << "pixel depth";
        EXPECT_EQ(g.getU32(300007, port), 8u) << "LUT in bits";
        // 64 bytes holds "Grab2x2ScanRgb24.hap", which is 20 characters plus the terminating NUL.
        char hap[64] = {};
        ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, port, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_STREQ(hap, "Grab2x2ScanRgb24.hap");
    }
}

// The software trigger pulses once per write of 1; anything else is refused before the design is touched.
TEST_F(ScanRgb24, SoftwareTriggerPulsesItsPortsDesign) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        GrabTest_ClearWrites();
        // A value of 0 is rejected before any design access, so the write log stays empty.
        EXPECT_EQ(g.setU32(kSendSoftwareTrigger, 0, port), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(GrabTest_WriteCount(), 0u);
        ASSERT_EQ(g.setU32(kSendSoftwareTrigger, 1, port), 0);
        // Exactly one design write per accepted trigger: the port's pulse path, with the value 1.
        ASSERT_EQ(GrabTest_WriteCount(), 1u);
        EXPECT_EQ(std::string(GrabTest_Write(0)->path), process(port, "Trigger_Trigger_SoftwareTrgPulse"));
        EXPECT_EQ(GrabTest_Write(0)->number, 1u);
        // Reading the trigger back gives the last accepted value from the cache.
        EXPECT_EQ(g.getU32(kSendSoftwareTrigger, port), 1u);
    }
}

// The software trigger, the digital input and the white balance are described unlike in the area applets;
// the other texts are the standard ones, the same on both ports.
TEST_F(ScanRgb24, DescriptionsOfTheLineScanApplet) {
    // Texts this applet words differently from the area applets. Each one must match here and
    // differ from the area applet's text for the same name.
    struct Case {
        const char* name;
        const char* text;
    } own[] = {
        {"FG_SENDSOFTWARETRIGGER",
         "Generates a software trigger pulse when applied (=1). Setting this parameter to 1 will generate a "
         "software trigger. This is only relevant if the TriggerMode is set to an external trigger mode and "
         "Image Trigger Source is set to SoftwareTrigger."},
        {"FG_DIGIO_INPUT",
         "Read the current state of all digital inputs. You can read the current state of these inputs using "
         "this parameter. LSB Bit 0 of the read value represents input 0, bit 1 represents input 1 and so "
         "on."},
        {"FG_SCALINGFACTOR_RED", "Red gain of the Rgb white balancing."},
        {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Rgb white balancing."},
        {"FG_SCALINGFACTOR_GREEN", "Green gain of the Rgb white balancing."},
    };
    // Filled in the same order as own[], so index i pairs each area text with own[i]. The block
    // ends the area Grabber's lifetime before the line-scan applet is opened.
    std::vector<std::string> areaTexts;
    {
        Grabber area(1, "Grab2x2FrameBayer8");
        ASSERT_NE(area.fg, nullptr) << area.err;
        for (const Case& c : own) {
            const auto [result, text] = area.description(c.name, 0);
            EXPECT_EQ(result, 0) << c.name;
            areaTexts.push_back(text);
        }
    }
    Grabber g(1);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        for (size_t i = 0; i < std::size(own); ++i) {
            const auto [result, text] = g.description(own[i].name, port);
            EXPECT_EQ(result, 0) << own[i].name;
            EXPECT_EQ(text, own[i].text) << own[i].name;
            // A text equal to the area applet's would mean the line-scan applet gave the standard
            // description.
            EXPECT_NE(text, areaTexts[i]) << own[i].name;
        }
        EXPECT_EQ(g.description("FG_REVERSE_X", port).second, "Set mirroring for ROI in x-direction.");
        // rfind with position 0 tests whether the text starts with this sentence. Only the opening
        // is fixed here.
        EXPECT_EQ(g.description("FG_DIGIO_OUTPUT", port)
                      .second.rfind("Set the output values on output number 3 "
                                    "and 7.",
                                    0),
                  0u);
        // FG_TRANSFER_LEN succeeds with an empty text, unlike a refused name.
        EXPECT_EQ(g.description("FG_TRANSFER_LEN", port), std::make_pair(0, std::string()));
        // Lowercase names are refused, and the buffer still holds the name, because nothing was
        // written to it.
        EXPECT_EQ(g.description("fg_lineperiode", port),
                  std::make_pair(int(FG_ERR_INVALID_PARAMETER), std::string("fg_lineperiode")));
    }
    // Descriptions do not depend on the port.
    EXPECT_EQ(g.description("FG_LINEPERIODE", 1), g.description("FG_LINEPERIODE", 0));
}

// Every key changed on both ports, saved, loaded into a fresh applet and saved again: the same 66 keys per
// port, the loaded values in the caches and the design. The exposure of 1048.5 us lies above the record's
// static bound (1048.0) but within what the setter accepts in an external mode; the software image trigger
// source is saved as -1.
TEST_F(ScanRgb24, ConfigurationRoundTripOfAllKeysOnBothPorts) {
    using vexa::test::PortDouble;
    // Each entry gives an id with its value on port 0 and on port 1. 3.9990234375 is 4 minus
    // 2^-10, which a double holds exactly.
    std::vector<PortDouble> doubles = {
        {kRedGain, {0.5, 2.0}},
        {kBlueGain, {1.75, 0.25}},
        {kGreenGain, {3.0, 3.9990234375}},
    };
    // The gains come first, followed by the line-scan doubles shared with the other line-scan
    // tests.
    doubles.insert(doubles.end(), std::begin(vexa::test::kLineScanDoubles),
                   std::end(vexa::test::kLineScanDoubles));
    // The first callback changes the session whose values are saved. The second receives the fresh
    // session after loading. a and b are the two saved texts.
    const auto [a, b] = vexa::test::configurationRoundTrip(
        kApplet, vexa::test::kLineScanU32, doubles,
        [](vexa::test::AppletSession& g) {
            // The digital output belongs to the board: a write on port 0 reads back on port 1.
            ASSERT_EQ(g.setU32(kDigitalOutput, 2, 0), 0);
            EXPECT_EQ(g.getU32(kDigitalOutput, 1), 2u) << "the outputs are the board's";
        },
        [](vexa::test::AppletSession& fresh) {
            for (int port : {0, 1}) {
                EXPECT_EQ(fresh.getU32(kDigitalOutput, port), 2u);
                // Port 0: gain 2, inverted; port 1: the identity.
                EXPECT_EQ(fresh.entry(kRedTable, 64, port), port == 0 ? 255u - 128u : 64u)
                    << "the loaded curve";
            }
            // 1048.5 lies above the static bound of 1048.0, but it was accepted because the
            // external mode's bound is 1048.568.
            EXPECT_DOUBLE_EQ(designDouble(process(0, "Trigger_Trigger_ExsyncExposure")), 1048.5);
            EXPECT_DOUBLE_EQ(designDouble(process(1, "WhiteBalance_White_GreenCoefficient")), 3.9990234375);
            // The design holds 4 for the software source, while the saved file holds -1.
            EXPECT_EQ(designU32(process(0, "Trigger_Trigger_ImgTrgInSource")), 4u)
                << "the software trigger's code";
            EXPECT_EQ(designU32(process(0, "Trigger_Trigger_EncoderCompensationCount")), 77u);
            // After the digital output was loaded as 2, output 7's mode reads 1 and output 3's
            // reads 0.
            EXPECT_EQ(designU32("Device1_Process2_Trigger_SetOut7_Mode"), 1u);
            EXPECT_EQ(designU32("Device1_Process2_Trigger_SetOut3_Mode"), 0u);
            RegisterInfo* exposure = fresh.record(0, kLineExposure);
            ASSERT_NE(exposure, nullptr);
            EXPECT_DOUBLE_EQ(exposure->u.dReg.to, 1048.568) << "the external mode's bound";
        });
    // Both saves write 66 lines per port section in a fixed order. Index 27 is the red gain, and
    // index 65, the last, is the digital input.
    for (const char* section : {"[Port A]", "[Port B]"}) {
        const std::vector<std::string> saved = sectionLines(a, section);
        ASSERT_EQ(saved.size(), 66u) << section;
        EXPECT_EQ(saved, sectionLines(b, section)) << section;
        EXPECT_EQ(saved[27].rfind("FG_SCALINGFACTOR_RED=", 0), 0u) << saved[27];
        EXPECT_EQ(saved[65].rfind("FG_DIGIO_INPUT=", 0), 0u) << saved[65];
    }
    const std::vector<std::string> portA = sectionLines(a, "[Port A]");
    // Saved lines have the form NAME=value;, so exact lines are searched for.
    EXPECT_NE(std::find(portA.begin(), portA.end(), "FG_IMGTRIGGERINSRC=-1;"), portA.end());
    EXPECT_NE(std::find(portA.begin(), portA.end(), "FG_LINEEXPOSURE=1048.5;"), portA.end());
}

// A key saved from a design read: without a cache (the digital input) a failed read fails the save with
// -5001 and keeps the old file; with one (the compensation count) the key is written from its cache.
TEST_F(ScanRgb24, SaveWhenADesignReadFails) {
    // A fresh temporary file name. It is removed at the end of the test.
    const std::string name = vexa::test::tempConfigName("scanrgb24", "readfail");
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Port 1's compensation count is set to 77, the value it is later saved with from the cache.
    ASSERT_EQ(g.setU32(200371, 77, 1), 0);
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    const std::string before = readFile(name);
    // Outside the pixel-frequency mode the simulator's frequency is the one that mode runs on the return (the
    // start's 40 MHz) and no part is read.
    const std::vector<std::string> portA = sectionLines(before, "[Port A]");
    // These lines are checked in the first save, made before any failure is injected.
    for (const char* line : {"FG_CAMERASIMULATOR_LINE_GAP=0;", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=40;",
                             "FG_CAMERASIMULATOR_ACTIVE=0;", "FG_CAMERASIMULATOR_PASSIVE=0;"})
        EXPECT_NE(std::find(portA.begin(), portA.end(), line), portA.end()) << line;

    // The change makes the next save differ from the first one, so an unchanged file afterwards
    // shows that nothing was written.
    ASSERT_EQ(g.setU32(600, 1234, 0), 0);
    // The design read of the board's input status is made to fail with -1. That key has no cache
    // to fall back on.
    GrabTest_InjectFailure("Fg_getParameterWithType", "Device1_Process2_Trigger_InputStatus_Status", 1, 1,
                           -1);
    // The failed read fails the whole save, and the old file stays as it was.
    EXPECT_EQ(Fg_saveConfig(g.fg, name.c_str()), FG_ERR_FILE_WRITE);
    EXPECT_EQ(readFile(name), before);
    // Cleared so that only the next injected failure is active.
    GrabTest_ClearFailures();

    // Port 1's compensation-count read is made to fail. This key has a cache, so the save still
    // succeeds.
    GrabTest_InjectFailure("Fg_getParameterWithType",
                           "Device1_Process1_Trigger_Trigger_EncoderCompensationCount", 1, 1, -1);
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    GrabTest_ClearFailures();
    const std::vector<std::string> portB = sectionLines(readFile(name), "[Port B]");
    ASSERT_EQ(portB.size(), 66u);
    // Index 48 of Port B holds the cached 77.
    EXPECT_EQ(portB[48], "FG_SHAFTENCODER_COMPENSATION_COUNT=77;");
    std::remove(name.c_str());
}

// The exposure's bound follows the line trigger mode and period: a refused exposure leaves the cache, the
// design and a saved file as they were, and the record announces what the setter accepts.
TEST_F(ScanRgb24, ExposureBoundFollowsModeAndPeriod) {
    const std::string name = vexa::test::tempConfigName("scanrgb24", "exposure");
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // In the line-rate mode, the exposure bound follows the period: setting 100 sets the bound to
    // 100.
    ASSERT_EQ(g.setDouble(kLinePeriod, 100.0, 0), 0);
    RegisterInfo* exposure = g.record(0, kLineExposure);
    ASSERT_NE(exposure, nullptr);
    EXPECT_DOUBLE_EQ(exposure->u.dReg.to, 100.0);
    GrabTest_ClearWrites();
    // 150 exceeds the bound of 100. It is rejected with no design write, the cache keeps 19, and a
    // save writes 19.
    EXPECT_EQ(g.setDouble(kLineExposure, 150.0, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_DOUBLE_EQ(g.getDouble(kLineExposure, 0), 19.0);
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    const std::vector<std::string> portA = sectionLines(readFile(name), "[Port A]");
    EXPECT_NE(std::find(portA.begin(), portA.end(), "FG_LINEEXPOSURE=19;"), portA.end());

    // Mode 2 lifts the bound to 1048.568 whatever the period. The same record pointer shows the
    // new bound, so the record is updated in place.
    ASSERT_EQ(g.setU32(kLineTriggerMode, 2, 0), 0);
    EXPECT_DOUBLE_EQ(exposure->u.dReg.to, 1048.568);
    ASSERT_EQ(g.setDouble(kLineExposure, 150.0, 0), 0);
    EXPECT_DOUBLE_EQ(designDouble(process(0, "Trigger_Trigger_ExsyncExposure")), 150.0);
    // 1048.569 is just above the bound and is rejected.
    EXPECT_EQ(g.setDouble(kLineExposure, 1048.569, 0), FG_ERR_VALUE_REJECTED);
    RegisterInfo* other = g.record(1, kLineExposure);
    ASSERT_NE(other, nullptr);
    // Port 1's period is still 200, and so is its bound.
    EXPECT_DOUBLE_EQ(other->u.dReg.to, 200.0) << "port 1 keeps its own bound";
    std::remove(name.c_str());
}

// The host meets the top-level groups in reverse creation order; the line trigger's and the image trigger
// input's children keep theirs.
TEST_F(ScanRgb24, GroupTreeOfAPort) {
    Grabber g(1);
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Collects the names of a group's direct elements, in the order the group stores them.
    auto names = [](RegisterInfo* group) {
        std::vector<std::string> out;
        for (int i = 0; i < group->u.gReg.nrOfElements; ++i) out.push_back(group->u.gReg.elements[i]->name);
        return out;
    };
    for (int port : {0, 1}) {
        std::vector<std::string> top;
        RegisterInfo* lineTrigger = nullptr;
        RegisterInfo* imageTrigger = nullptr;
        // Fg_getParameterInfo returns the top-level groups of the port as a list linked through
        // next.
        for (RegisterInfo* r = Fg_getParameterInfo(g.fg, port); r != nullptr; r = r->next) {
            top.push_back(r->name);
            if (top.back() == "Line Trigger / ExSync")
                lineTrigger = r;
            if (top.back() == "Image Trigger / Flash")
                imageTrigger = r;
        }
        const std::vector<std::string> expected = {"Miscellaneous",
                                                   "Camera Simulator",
                                                   "Output Format",
                                                   "Processing",
                                                   "Lookup Table",
                                                   "White Balance",
                                                   "Image Selector",
                                                   "Overflow",
                                                   "Digital I/O",
                                                   "Image Trigger / Flash",
                                                   "Line Trigger / ExSync",
                                                   "Mirroring",
                                                   "ROI",
                                                   "CoaXPress"};
        EXPECT_EQ(top, expected) << port;
        ASSERT_NE(lineTrigger, nullptr);
        EXPECT_EQ(names(lineTrigger),
                  (std::vector<std::string>{"Line Trigger Input", "Shaft Encoder A/B Filter", "ExSync Output",
                                            "Line Trigger Mode", "ExSync Enable"}));
        ASSERT_NE(imageTrigger, nullptr);
        ASSERT_GT(imageTrigger->u.gReg.nrOfElements, 0);
        // The image trigger group's first element is itself a group, and its children are compared
        // here.
        EXPECT_EQ(names(imageTrigger->u.gReg.elements[0]),
                  (std::vector<std::string>{"Flash", "Software Trigger", "Source", "Polarity", "Gate Delay",
                                            "Debouncing Time", "Flash Delay->Image Trigger"}));
    }
}

// Port 0's defaults as design writes, in the order of the default list (the simulator's and the line
// window's writes left aside), all before port 1's.
TEST_F(ScanRgb24, DefaultsReachTheDesignInListOrder) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::vector<std::string> expected = {
        "Device1_Process0_Buffer_0_DRAM_A_0_XLength",
        "Device1_Process0_LineMirrorX_Memory_Mem0_XLength",
        "Device1_Process0_LineMirrorX_Memory_Mem1_XLength",
        "Device1_Process0_LineMirrorX_AddrGen_LineWidthMinus1_Value",
        "Device1_Process0_Buffer_0_DRAM_A_0_YLength",
        "Device1_Process0_Buffer_0_DRAM_A_0_XOffset",
        "Device1_Process0_LineMirrorX_Enable_SelectSource",
        "Device1_Process0_WhiteBalance_White_RedCoefficient",
        "Device1_Process0_WhiteBalance_White_BlueCoefficient",
        "Device1_Process0_WhiteBalance_White_GreenCoefficient",
        "Device1_Process0_LookupTable_R_LUTcontent",
        "Device1_Process0_LookupTable_G_LUTcontent",
        "Device1_Process0_LookupTable_B_LUTcontent",
        "Device1_Process0_Trigger_Trigger_LineTriggerMode",
        "Device1_Process0_Trigger_Trigger_ExsyncEnable",
        "Device1_Process0_Trigger_Trigger_LineTrgInSourceA",
        "Device1_Process0_Trigger_Trigger_LineTrgInPolarity",
        "Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime",
        "Device1_Process0_Trigger_Trigger_LineTrgDownscaler",
        "Device1_Process0_Trigger_Trigger_LineTrgPhase",
        "Device1_Process0_Trigger_Trigger_ExsyncPeriod",
        "Device1_Process0_Trigger_Trigger_ExsyncExposure",
        "Device1_Process0_Trigger_Trigger_ExsyncPolarity",
        "Device1_Process0_Trigger_Trigger_Exsync2Delay",
        "Device1_Process0_Trigger_Trigger_ImgTriggerMode",
        "Device1_Process0_Trigger_Trigger_ImgTriggerEnable",
        "Device1_Process0_Trigger_Trigger_FlashEnable",
        "Device1_Process0_Trigger_Trigger_ImgTrgInSource",
        "Device1_Process0_Trigger_Trigger_ImgTrgInPolarity",
        "Device1_Process0_Trigger_Trigger_ImgTrgDelay",
        "Device1_Process0_Trigger_Trigger_ImgTrgDebouncingTime",
        "Device1_Process0_Trigger_Trigger_FlashPolarity",
        "Device1_Process0_Trigger_Trigger_FlashDelay",
        "Device1_Process0_Trigger_Trigger_SoftwareTrgInput",
        "Device1_Process2_Trigger_SetOut3_Mode",
        "Device1_Process2_Trigger_SetOut7_Mode",
    };
    std::vector<std::string> order;
    size_t firstOfPort1 = 0;
    size_t lastOfPort0 = 0;
    // No writes were cleared in this test, so the log still holds every write made while the
    // applet opened with defaults.
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        const std::string path = w->path;
        // Only port-0 writes to listed paths count. Consecutive writes to one path are counted
        // once, so a path written again later would appear twice and fail the compare.
        if (w->dma == 0 && std::find(expected.begin(), expected.end(), path) != expected.end()) {
            if (order.empty() || order.back() != path)
                order.push_back(path);
            lastOfPort0 = i;
        }
        // A value of 0 stands for "not found yet". The first port-1 write to its buffer's XLength
        // marks where port 1's defaults begin.
        if (w->dma == 1 && firstOfPort1 == 0 &&
            path.rfind("Device1_Process1_Buffer_0_DRAM_A_0_XLength", 0) == 0)
            firstOfPort1 = i;
    }
    EXPECT_EQ(order, expected);
    // If no port-1 write were found, firstOfPort1 would stay 0 and this check would fail.
    EXPECT_GT(firstOfPort1, lastOfPort0);
}

TEST_F(ScanRgb24, GenApiDescriptionOfBothPortsLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The GenApi description must load for each of the applet's two ports.
    vexa::test::expectGenApiOfPorts(g.fg, 2);
}

}  // namespace
