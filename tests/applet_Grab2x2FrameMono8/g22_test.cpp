// Applet Grab2x2FrameMono8 on the stand-in host: what it does differently from the four-port reference
// applet. Two ports (DMA 2 is refused), the trigger of both cameras in design process 2, four pulse-form
// generators and four trigger outputs with the 12-entry selection, the 12-pixel simulator, configuration
// files, default values, Info and the GenApi description.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "vexa/applet_exports.h"

namespace {

// The applet name is used by the fixture and by Info, and the hap file name read on port 1 is this
// name plus ".hap".
constexpr char kApplet[] = "Grab2x2FrameMono8";
constexpr char kPrefix[] = "g22";

using vexa::test::designU32;
using vexa::test::lastWrite;
using vexa::test::readFile;
using vexa::test::sectionLines;

class G22 : public vexa::test::OneAppletTest<kApplet, kPrefix> {};

// ---------------------------------------------------------------------------------------------------------

TEST_F(G22, TwoPortsOnlyAndTheSameIdsOnBoth) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        int id;
        bool readable;
    } cases[] = {{100, true}, {24108, true}, {300200, true}, {300235, true}, {300231, true}, {13000, false}};
    for (const Case& c : cases) {
        char buffer[256] = "FG_WIDTH";
        for (int port : {0, 1})
            EXPECT_EQ(Fg_getParameterWithType(g.fg, c.id, buffer, port, FG_PARAM_TYPE_UINT32_T),
                      c.readable ? 0 : FG_ERR_INVALID_PARAMETER)
                << c.id << " port " << port;
        // DMA indices 2, -1 and 3 fall outside ports 0 and 1, so reads and writes are refused,
        // even for ids that read fine on a valid port.
        for (int dma : {2, -1, 3}) {
            EXPECT_EQ(Fg_getParameterWithType(g.fg, c.id, buffer, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER)
                << c.id << " dma " << dma;
            uint32_t one = 1;
            EXPECT_EQ(Fg_setParameterWithType(g.fg, c.id, &one, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER)
                << c.id << " dma " << dma;
        }
    }
    char hap[64] = {};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 1, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_STREQ(hap, "Grab2x2FrameMono8.hap");
    // 3050 reads 0 here, while the Bayer dispatch test sees a write to it refused with -12.
    EXPECT_EQ(g.getU32(3050, 1), 0u) << "host pass-through";
    EXPECT_EQ(g.setU32(2000, uint32_t{1}, 1), -12) << "read-only";
    // This grabber has 135 parameters, four more than Grab2x2FrameBayer8's 131.
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 135);
}

// Writes of the trigger parameters of either camera reach the camera's blocks in process 2.
TEST_F(G22, TriggerWritesReachTheCamerasBlocksInProcessTwo) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Expect {
        const char* path;  // "<n>" is the camera
        uint32_t value;
    };
    struct Case {
        int id;
        uint32_t value;
        // These are the writes each set must leave: a design path with the camera number in place
        // of "<n>", and the number written there.
        std::vector<Expect> writes;
    } cases[] = {
        {8110, 3, {{"Device1_Process2_Trigger_TriggerCam<n>_InputSelect_Select_Select", 3}}},
        {8116, 1, {{"Device1_Process2_Trigger_TriggerCam<n>_InputSelect_Polarity_Invert", 1}}},
        {300243, 6, {{"Device1_Process2_Trigger_TriggerCam<n>_InputSelect_BypassSelect_Select", 6}}},
        {300236, 3, {{"Device1_Process2_Trigger_TriggerCam<n>_OutputStatistics_Select_Select", 3}}},
        {300203, 1, {{"Device1_Process2_Trigger_Monitoring_ClearOverrideCam<n>_Mode", 2}}},
        {300238, 1, {{"Device1_Process2_Trigger_TriggerCam<n>_OutputStatistics_ClearPulses_Mode", 2}}},
        {300249, 1, {{"Device1_Process2_Trigger_Monitoring_ClearMissingFrame_Cam<n>_Mode", 2}}},
        // The 12-entry selection: generator k and its inversion share source k; Gnd and Vcc source 5, the
        // input bypass source 4.
        {300234,
         2,
         {{"Device1_Process2_Trigger_TriggerCam<n>_TriggerOutput_Select2_Select_Select", 2},
          {"Device1_Process2_Trigger_TriggerCam<n>_TriggerOutput_Select2_Polarity_Invert", 0}}},
        {300235,
         9,
         {{"Device1_Process2_Trigger_TriggerCam<n>_TriggerOutput_Select3_Select_Select", 3},
          {"Device1_Process2_Trigger_TriggerCam<n>_TriggerOutput_Select3_Polarity_Invert", 1}}},
        {200337,
         8,
         {{"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_Select7_Select_Select", 2},
          {"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_Select7_Polarity_Invert", 1}}},
        {200338,
         11,
         {{"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_SelectTrigger_Select_Select", 4},
          {"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_SelectTrigger_Polarity_Invert", 1}}},
        {200330,
         4,
         {{"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_Select0_Select_Select", 5},
          {"Device1_Process2_Trigger_TriggerCam<n>_CameraControl_Select0_Polarity_Invert", 0}}},
    };
    // The write log is cleared before each set, so lastWrite finds only that set's writes. Each
    // expected write must carry the port as its DMA index.
    for (int port : {0, 1}) {
        for (const Case& c : cases) {
            GrabTest_ClearWrites();
            ASSERT_EQ(g.setU32(c.id, c.value, port), 0) << c.id << " port " << port;
            for (const Expect& e : c.writes) {
                std::string path = e.path;
                // The three characters "<n>" are replaced by the port number.
                path.replace(path.find("<n>"), 3, std::to_string(port));
                const GrabTestWrite* w = lastWrite(path);
                ASSERT_NE(w, nullptr) << c.id << ": no write of " << path;
                EXPECT_EQ(w->number, e.value) << path;
                EXPECT_EQ(w->dma, static_cast<unsigned int>(port)) << path;
            }
            // The three clear ids are left out of the read-back; every other id must read back the
            // value that was set.
            if (c.id != 300203 && c.id != 300238 && c.id != 300249) {
                EXPECT_EQ(g.getU32(c.id, port), c.value) << c.id;
            }
        }
    }
    // The shared debounce register, written by either camera with its own DMA index.
    GrabTest_ClearWrites();
    // Set on port 1, a debounce of 1.0 writes 42 to the single shared register, with DMA index 1.
    ASSERT_EQ(g.setDouble(300204, 1.0, 1), 0);
    const GrabTestWrite* w = lastWrite("Device1_Process2_Trigger_TriggerInput_Debounce8_Prescale_Period");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->number, 42u);
    EXPECT_EQ(w->dma, 1u);
}

TEST_F(G22, SelectionsAndModesFollowTheirTables) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        int id;
        uint32_t value;
        int port0;
        int port1;
    } cases[] = {
        {300200, 3, FG_ERR_VALUE_REJECTED, 0},  // synchronized: port 1 only
        {300235, 12, FG_ERR_VALUE_REJECTED, FG_ERR_VALUE_REJECTED},
        {300234, 8, 0, 0},
        {200338, 3, 0, 0},
        {300236, 4, FG_ERR_VALUE_REJECTED, FG_ERR_VALUE_REJECTED},
        {200355, 1, FG_ERR_VALUE_REJECTED, FG_ERR_VALUE_REJECTED},
        {200355, 9, 0, 0},
        {200326, 0, FG_ERR_VALUE_REJECTED, FG_ERR_VALUE_REJECTED},
        {300212, 0, FG_ERR_VALUE_REJECTED, FG_ERR_VALUE_REJECTED},
    };
    for (const Case& c : cases) {
        // Each value is tried on port 0 and then on port 1. For 200355, 9 is accepted and 1 is
        // refused, and 0 is refused for both 200326 and 300212.
        const int r0 = g.setU32(c.id, c.value, 0);
        const int r1 = g.setU32(c.id, c.value, 1);
        EXPECT_EQ(r0, c.port0) << c.id << "=" << c.value;
        EXPECT_EQ(r1, c.port1) << c.id << "=" << c.value;
    }
    // Port 0's mode record has three entries, port 1's four (the synchronized mode last).
    RegisterInfo* m0 = g.record(0, 300200);
    RegisterInfo* m1 = g.record(1, 300200);
    ASSERT_NE(m0, nullptr);
    ASSERT_NE(m1, nullptr);
    // Port 0 has three entries and port 1 has four, the extra one being value 3, which matches the
    // refusal of the synchronized mode on port 0.
    EXPECT_EQ(m0->u.eReg.nrOfElements, 3);
    ASSERT_EQ(m1->u.eReg.nrOfElements, 4);
    EXPECT_EQ(m1->u.eReg.enumValues[3], 3);
}

// Pulse-form generators 2 and 3 exist on both cameras, with the same ranges and tick conversion as 0 and 1.
TEST_F(G22, FourPulseFormGeneratorsPerCamera) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        for (int gen = 0; gen < 4; ++gen) {
            // Each generator has four ids counted from 300216, with the delay at base + 2 and the
            // width at base + 3. For generator 3 the base is 300228 and the width is 300231.
            const int base = 300216 + 4 * gen;
            // This is the design prefix of generator gen of camera port in process 2.
            const std::string prefix = "Device1_Process2_Trigger_TriggerCam" + std::to_string(port) +
                                       "_PulseFormGenerators_PulseFormGenerator" + std::to_string(gen);
            ASSERT_EQ(g.setDouble(base + 2, 1.0, port), 0) << gen;  // delay 1 us = 125 ticks
            EXPECT_EQ(designU32(prefix + "_Delay_Delay"), 125u) << prefix;
            // The delay reads back exactly 1.0 µs from its 125 ticks.
            EXPECT_DOUBLE_EQ(g.getDouble(base + 2, port), 1.0);
            ASSERT_EQ(g.setDouble(base + 3, 2.0, port), 0) << gen;  // width 2 us = 250 ticks
            EXPECT_EQ(designU32(prefix + "_Width_Width"), 250u) << prefix;
            EXPECT_EQ(g.setDouble(base + 3, 0.5, port), FG_ERR_VALUE_REJECTED) << "below 1 us";
            // The base id takes 3 and refuses 8.
            ASSERT_EQ(g.setU32(base, uint32_t{3}, port), 0);
            EXPECT_EQ(g.getU32(base, port), 3u);
            EXPECT_EQ(g.setU32(base, uint32_t{8}, port), FG_ERR_VALUE_REJECTED);
        }
    }
}

// The input statistics give frequencies from periods in 8 ns ticks: the minimum from the longest period,
// the maximum from the shortest.
TEST_F(G22, InputFrequencyStatisticsOfEitherCamera) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        const char* register_;
        uint32_t ticks;
        int id;
        // Worked cases: 125000000 ticks × 8 ns = 1 s gives 1 Hz, 1 tick gives 125 MHz, and 12500
        // ticks = 100 µs give 10 kHz.
        double hz;
    } cases[] = {{"ReadMax_Status", 125000000, 300210, 1.0},
                 {"ReadMin_Status", 1, 300211, 125000000.0},
                 {"ReadPeriod_Status", 12500, 300209, 10000.0}};
    for (int port : {0, 1}) {
        const std::string block =
            "Device1_Process2_Trigger_TriggerCam" + std::to_string(port) + "_InputStatistics_";
        for (const Case& c : cases) {
            // The tick count is preset in the camera's status register before each read.
            ASSERT_EQ(GrabTest_PresetU32((block + c.register_).c_str(), c.ticks), 0);
            // The tolerance is relative, one part in 10^15 of the expected frequency.
            EXPECT_NEAR(g.getDouble(c.id, port), c.hz, c.hz * 1e-15) << c.register_ << " port " << port;
        }
        // A period of 0 ticks reads as an infinite frequency, not as an error.
        ASSERT_EQ(GrabTest_PresetU32((block + "ReadPeriod_Status").c_str(), 0), 0);
        EXPECT_TRUE(std::isinf(g.getDouble(300209, port)));
        // The clear flips the clear level.
        const uint32_t before = designU32(block + "ClearMinMax_Value");
        ASSERT_EQ(g.setU32(300212, uint32_t{1}, port), 0);
        EXPECT_NE(designU32(block + "ClearMinMax_Value"), before);
    }
}

TEST_F(G22, CameraSimulatorEmitsTwelvePixelsPerClock) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        RegisterInfo* pf = g.record(port, 30106);
        ASSERT_NE(pf, nullptr);
        EXPECT_DOUBLE_EQ(pf->u.dReg.to, 1500.0) << "bound after the start";
        EXPECT_DOUBLE_EQ(g.getDouble(30106, port), 1500.0) << "frame-rate mode answers the fastest rate";
        // Width and line gap are rounded up to whole clocks of 12 pixels.
        ASSERT_EQ(g.setU32(30102, uint32_t{100}, port), 0);
        // 100 pixels is not a whole number of clocks; it becomes 9 clocks × 12 = 108.
        EXPECT_EQ(g.getU32(30102, port), 108u);
        ASSERT_EQ(g.setU32(200328, uint32_t{0}, port), 0);  // pixel-frequency mode
        ASSERT_EQ(g.setDouble(30106, 750.0, port), 0);
        const std::string sim = "Device1_Process" + std::to_string(port) + "_CameraSimulator_PixelFrequency_";
        EXPECT_EQ(designU32(sim + "ActivePixel_Number"), 1000u);  // 750 MHz x 2000 x 8 ns / 12
        EXPECT_EQ(designU32(sim + "RepeatPat_Divisor"), 2u);
        EXPECT_DOUBLE_EQ(g.getDouble(30106, port), 750.0);
        // After the frequency change, both 30101 and 30100 read 1000.
        EXPECT_EQ(g.getU32(30101, port), 1000u);
        EXPECT_EQ(g.getU32(30100, port), 1000u);
        // 4000.5 is refused on either port.
        EXPECT_EQ(g.setDouble(30106, 4000.5, port), FG_ERR_VALUE_REJECTED);
    }
}

TEST_F(G22, DefaultsOnBothPortsAndNoneWithFlagBitZero) {
    {
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        // Default values of the uint32 ids, read back on both ports.
        struct U {
            int id;
            uint32_t value;
        } u32s[] = {{200368, 257}, {600, 1000000}, {700, 3},    {4010, 1},   {30099, 0},  {200326, 3},
                    {200327, 1},   {200328, 2},    {200355, 0}, {25110, 1},  {110016, 0}, {110017, 3},
                    {300109, 0},   {300107, 1},    {300200, 1}, {300201, 2}, {300205, 1}, {300213, 1},
                    {300214, 0},   {200338, 0},    {200330, 4}, {200337, 4}, {300232, 6}, {300233, 7},
                    {300234, 5},   {300235, 5},    {300236, 0}, {300228, 1}, {300229, 0}, {300104, 0},
                    {300106, 0},   {300105, 0}};
        // Default values of the double ids. 300219, 300223, 300227 and 300231 are the widths of
        // generators 0 to 3 (base + 3 from 300216), and 300226 is generator 2's delay.
        struct D {
            int id;
            double value;
        } doubles[] = {{90, 8.0},     {300219, 4000.0}, {300223, 4.0},  {300227, 4.0},
                       {300231, 4.0}, {300226, 0.0},    {300108, 255.0}};
        for (int port : {0, 1}) {
            for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, port), c.value) << c.id << " port " << port;
            for (const D& c : doubles)
                EXPECT_DOUBLE_EQ(g.getDouble(c.id, port), c.value) << c.id << " port " << port;
            // 300108 starts with access flag 1; the round-trip test later still sets it to 100 and
            // 0.
            RegisterInfo* norm = g.record(port, 300108);
            ASSERT_NE(norm, nullptr);
            EXPECT_EQ(norm->accessFlags, 1) << "gain normalisation starts read-only";
            // With defaults applied, each camera's input-statistics clear register holds 2.
            EXPECT_EQ(designU32("Device1_Process2_Trigger_TriggerCam" + std::to_string(port) +
                                "_InputStatistics_ClearPulses_Mode"),
                      2u);
        }
    }
    GrabTest_Reset();
    // Started with 1, 300232 still reads its start value 6, but no clear write reaches the design.
    Grabber raw(1);
    ASSERT_NE(raw.fg, nullptr) << raw.err;
    for (int port : {0, 1}) {
        EXPECT_EQ(raw.getU32(300232, port), 6u);
        EXPECT_EQ(lastWrite("Device1_Process2_Trigger_TriggerCam" + std::to_string(port) +
                            "_InputStatistics_ClearPulses_Mode"),
                  nullptr)
            << "no default applied";
    }
}

// A configuration saved from changed settings, loaded into a fresh grabber and saved again gives the same 81
// keys of each port with the same values.
TEST_F(G22, ConfigurationRoundTripOfAllKeysOnBothPorts) {
    const std::string first = tempName("first");
    const std::string second = tempName("second");
    {
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        struct U {
            int id;
            uint32_t port0;
            uint32_t port1;
        } u32s[] = {{200369, 1, 0},   {600, 5000, 7000}, {4010, 0, 1},    {30099, 1, 0},    {200326, 1, 2},
                    {200356, 17, 33}, {200327, 0, 1},    {200355, 8, 9},  {25110, 4, 5},    {25111, 2, 3},
                    {110016, 1, 0},   {300005, 1, 0},    {300104, 1, 0},  {300105, 40, 50}, {300106, 3, 1},
                    {300200, 2, 3},   {300201, 0, 1},    {8110, 5, 6},    {8116, 1, 0},     {300205, 3, 4},
                    {300206, 1, 2},   {300243, 7, 2},    {300213, 2, 3},  {300214, 1, 0},   {300228, 4, 5},
                    {300229, 2, 3},   {200338, 3, 2},    {200333, 9, 10}, {200337, 11, 1},  {300234, 2, 8},
                    {300235, 9, 3},   {300236, 2, 3}};
        struct D {
            int id;
            double port0;
            double port1;
        } doubles[] = {{90, 20.0, 30.0},       {300204, 0.048, 1.512}, {300230, 16.0, 32.0},
                       {300231, 400.0, 800.0}, {300226, 8.0, 24.0},    {300002, 2.0, 0.5},
                       {300108, 100.0, 0.0}};
        for (int port : {0, 1}) {
            for (const U& c : u32s)
                EXPECT_EQ(g.setU32(c.id, port == 0 ? c.port0 : c.port1, port), 0) << c.id << " port " << port;
            for (const D& c : doubles)
                EXPECT_EQ(g.setDouble(c.id, port == 0 ? c.port0 : c.port1, port), 0)
                    << c.id << " port " << port;
            EXPECT_EQ(g.setText(300103, port == 0 ? "" : "", port), 0);
        }
        ASSERT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);
    }
    // The host is reset before the fresh grabber starts, so its state comes only from the load.
    GrabTest_Reset();
    {
        Grabber fresh;
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        // The fresh grabber loads the file and saves again at once; the mode and the design are
        // checked afterwards.
        ASSERT_EQ(Fg_loadConfig(fresh.fg, first.c_str()), 0);
        ASSERT_EQ(Fg_saveConfig(fresh.fg, second.c_str()), 0);
        EXPECT_EQ(fresh.getU32(300200, 1), 3u) << "synchronized mode loaded on port 1";
        EXPECT_EQ(designU32("Device1_Process0_NoiseFilter_EnableDeadPixelReplacement_Value"), 1u)
            << "a loaded dead-pixel switch reaches the design";
    }
    const std::string a = readFile(first);
    const std::string b = readFile(second);
    for (const char* section : {"[Port A]", "[Port B]"}) {
        const std::vector<std::string> saved = sectionLines(a, section);
        // Each port has 81 keys, with the same lines in both saves.
        EXPECT_EQ(saved.size(), 81u) << section;
        EXPECT_EQ(saved, sectionLines(b, section)) << section;
    }
    // Port A's and port B's sections differ, since their settings were different.
    EXPECT_NE(sectionLines(a, "[Port A]"), sectionLines(a, "[Port B]"));
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST_F(G22, ConfigurationValuesOutsideTheirPortsTablesAreNotApplied) {
    const std::string name = tempName("mode");
    {
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        // Only port 1 accepts mode 3.
        ASSERT_EQ(g.setU32(300200, uint32_t{3}, 1), 0);
        ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    }
    // Port A gets port B's synchronized mode: the parser finds a key in a later section too, but the value
    // is checked against port 0's table; the mode, read only by its setter, is not applied and fails the
    // load.
    std::string text = readFile(name);
    // The search starts at "[Port A]", so only port A's key is edited. The length replaced assumes
    // its saved text is "FG_AREATRIGGERMODE=1", port 0's default mode.
    const size_t a = text.find("[Port A]");
    const size_t key = text.find("FG_AREATRIGGERMODE=", a);
    ASSERT_NE(key, std::string::npos);
    text.replace(key, std::string("FG_AREATRIGGERMODE=1").size(), "FG_AREATRIGGERMODE=3");
    std::ofstream(name) << text;
    GrabTest_Reset();
    Grabber fresh;
    ASSERT_NE(fresh.fg, nullptr) << fresh.err;
    // The load reports FG_ERR_CONFIG_LOAD. Port 0 keeps 1, but port 1 still gets its 3, so the
    // rest of the file is applied.
    EXPECT_EQ(Fg_loadConfig(fresh.fg, name.c_str()), FG_ERR_CONFIG_LOAD);
    EXPECT_EQ(fresh.getU32(300200, 0), 1u);
    EXPECT_EQ(fresh.getU32(300200, 1), 3u);
    std::remove(name.c_str());
}

TEST_F(G22, InfoAnswersEveryCode) {
    vexa::test::expectTwoCameraAreaInfo(
        kApplet,
        {.description =
             "BasicDesign with support of FlowDMA technology, 8 bit image processing, median noise filter, "
             "shading "
             "correction, dead pixel interpolation, and lookup table for two CoaXPress grayscale area scan "
             "cameras "
             "with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 "
             "Gbps).",
         .tags = "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2",
         .friendlyName = "Grab2x2FrameMono8",
         .versionStringDetail = "3.0.2.4.20170809.082620",
         .dmaDataType = DMA_DATATYPE_GRAY8});
    // Both identifiers come back without a size; each is 36 characters of lowercase hex digits and
    // hyphens.
    for (AppletInfos code : {GET_HAP_ID, GET_BITSTREAM_ID}) {
        const void* out = nullptr;
        ASSERT_EQ(GrabHost_Info(kApplet, nullptr, code, 0, 0, nullptr, &out), 0);
        ASSERT_NE(out, nullptr);
        const std::string uid = static_cast<const char*>(out);
        EXPECT_EQ(uid.size(), 36u);
        EXPECT_EQ(uid.find_first_not_of("0123456789abcdef-"), std::string::npos) << uid;
    }
    // The icon and the embedded hap each return a non-zero size and data; only the icon has its
    // PNG signature checked.
    for (AppletInfos code : {GET_PNG_ICON, GET_EMBEDDED_HAP}) {
        uint32_t size = 0;
        const void* data = nullptr;
        ASSERT_EQ(GrabHost_Info(kApplet, nullptr, code, 0, 0, &size, &data), 0);
        EXPECT_GT(size, 0u);
        ASSERT_NE(data, nullptr);
        if (code == GET_PNG_ICON) {
            EXPECT_EQ(std::memcmp(data, "\x89PNG", 4), 0);
        }
    }
    // These names resolve in this applet's tables; "On" and "Pulse Generator 0" are not names
    // here.
    const vexa::test::EnumNameCase names[] = {{"PULSEGEN2", 2},
                                              {"NOT_PULSEGEN3", 9},
                                              {"ATM_SYNCHRONIZED", 3},
                                              {"Mono8", 257},
                                              {"FG_MEAN_VALUE", 1},
                                              {"IS_NOT_BUSY", 0},
                                              {"RISING_EDGE_TRIGGERS_FRAME", 9},
                                              {"LUT_IMPLEMENTATION_KNEELUT", 1},
                                              {"On", FG_ERR_INVALID_PARAMETER},
                                              {"Pulse Generator 0", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
}

TEST_F(G22, DescriptionsOnBothPorts) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        const char* name;
        const char* text;  // null: -2070
    } cases[] = {
        {"FG_WIDTH", "Image width of the acquisition ROI."},
        {"FG_SHADING_GAIN_CORRECTION_MODE",
         "Select the mode to determine the automatic gain correction values. "},
        {"FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "Clear minimum and maximum frequency measurement."},
        {"FG_NR_OF_DMAS", ""},
        {"fg_width", nullptr},
        {"DRA_ControlRegister", nullptr}};
    // The name is copied into the buffer. On success it is replaced by the description, which may
    // be empty, and on failure it is left unchanged. The lookup is case-sensitive, since
    // "fg_width" fails.
    for (int port : {0, 1}) {
        for (const Case& c : cases) {
            char buffer[256];
            std::strcpy(buffer, c.name);
            const int r = Fg_getParameterWithType(g.fg, 24114, buffer, port, FG_PARAM_TYPE_CHAR_PTR);
            if (c.text == nullptr) {
                EXPECT_EQ(r, FG_ERR_INVALID_PARAMETER) << c.name;
                EXPECT_STREQ(buffer, c.name);
            } else {
                EXPECT_EQ(r, 0) << c.name;
                EXPECT_STREQ(buffer, c.text);
            }
        }
    }
}

TEST_F(G22, DirectRegisterOfSixtyFourBitsHasTheFullBound) {
    // The environment variable is set before the grabber starts, so the DRA registers are present;
    // their ids are above 1000000.
    setenv("VEXA_ENABLE_DRA", "1", 1);
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int id = Fg_getParameterIdByName(g.fg, "DRA_Timestamp");
    ASSERT_GT(id, 1000000);
    for (int port : {0, 1}) {
        // On each port, the record is an unsigned 64-bit register whose upper bound is UINT64_MAX,
        // and its name includes the width.
        RegisterInfo* r = g.record(port, id);
        ASSERT_NE(r, nullptr) << port;
        EXPECT_EQ(r->format, REG_FORMAT_UINT64);
        EXPECT_EQ(r->u.iReg64.to, UINT64_MAX);
        EXPECT_STREQ(r->name, "Timestamp (64)");
    }
}

TEST_F(G22, GenApiDescriptionOfBothPortsLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The GenApi description is checked for two ports.
    vexa::test::expectGenApiOfPorts(g.fg, 2);
}

}  // namespace
