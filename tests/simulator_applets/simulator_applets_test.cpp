// The camera simulator of every product applet through its exports (port 0): a gap cached in
// pixel-frequency mode leaves room in the rate modes so that every switch of the speed mode stays open, a
// failed geometry write leaves getters and saves describing what the design runs, a timing value set outside
// its speed mode is kept for that mode (the frame rate refused) without touching the running design, a save
// made outside pixel-frequency mode keeps the user's pixel frequency for the return to it, the slowest frame
// rate loads back, a load leaves no register of the loading instance's history, a save carries the values
// kept for the other speed modes so that the loading instance offers and answers what the saving one does,
// a speed-mode switch that fails during a load ends in the kept mode, and a frame rate that no 12-digit value
// carries loads as the saver's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_test.h"
#include "product_applets.h"
#include "text_files.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::designU32;

enum : int {
    kSimWidth = 30102,
    kSimLineGap = 30105,
    kSimPixelFrequency = 30106,
    kSimHeight = 200322,
    kSimFrameGap = 200325,
    kSimSelectMode = 200328,
    kSimLineRate = 200329,
    kSimFrameRate = 200352,
};
constexpr uint32_t kPixelFrequencyMode = 0, kLineRateMode = 1, kFrameRateMode = 2;
constexpr int kInjected = -77;

std::string sim(const std::string& tail) {
    return "Device1_Process0_CameraSimulator_" + tail;
}

// Every register of port 0's simulator, by path, as the design of the only live applet holds it.
using Registers = std::map<std::string, std::string>;
Registers simulatorRegisters() {
    static const char* const kTails[] = {"Size_ImageWidth",
                                         "LineGap_Number",
                                         "Size_ImageHeight",
                                         "FrameGap_Number",
                                         "PixelFrequency_ActivePixel_Number",
                                         "PixelFrequency_RepeatPat_Divisor",
                                         "PixelFrequency_SequenceLength_ImageWidth",
                                         "ControlPixelClock_Mode",
                                         "Enable_SelectSource",
                                         "EnableX_Enable_Value",
                                         "Y_Divisor",
                                         "Offset_Value",
                                         "Frame_Divisor",
                                         "TriggerValve_FreeRun_Select",
                                         "TriggerValve_TriggerValve_Mode"};
    Registers r;
    for (const char* tail : kTails) {
        const char* text = GrabTest_ValueText(sim(tail).c_str());
        r[tail] = text != nullptr ? text : "(none)";
    }
    return r;
}

struct Grabber : AppletSession {
    explicit Grabber(const std::string& applet) : AppletSession(applet.c_str(), 0) {}
    // Pixels per clock of the simulator, from its fastest pixel frequency (the record's bound after the
    // start) and the 8 ns clock.
    uint32_t pixelsPerClock() {
        return static_cast<uint32_t>(std::lround(record(0, kSimPixelFrequency)->u.dReg.to * 1e6 * 8e-9));
    }
    int mode(uint32_t m) { return setU32(kSimSelectMode, m, 0); }
};

class SimulatorOfEveryApplet : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        GrabTest_Reset();
        file_ = vexa::test::tempConfigName("simulator", GetParam().c_str());
    }
    void TearDown() override {
        GrabTest_Reset();
        std::remove(file_.c_str());
    }

    // The simulator registers of a freshly started applet (on a fresh host store) after loading the file.
    Registers loadedIntoAFreshApplet() {
        GrabTest_Reset();
        Grabber fresh(GetParam());
        EXPECT_NE(fresh.fg, nullptr) << fresh.err;
        if (fresh.fg == nullptr)
            return {};
        EXPECT_EQ(Fg_loadConfig(fresh.fg, file_.c_str()), 0);
        return simulatorRegisters();
    }

    std::string file_;
};

// ---- A gap cached in pixel-frequency mode leaves room in the rate modes ----

struct CachedGapCase {
    const char* name;
    int gapId;
    uint32_t gapClocks;  // the gap in clock cycles (line gap) ...
    uint32_t gapLines;   // ... or in lines (frame gap)
    uint32_t rateMode;   // the mode that runs without the gap
    int geometryId;      // the value it bounds there
    uint32_t closing;    // a value the rate alone would allow there, 0: the largest one
    // A rate slow enough that only the cached gap bounds the geometry.
    std::function<void(Grabber&)> slowRate;
};

const CachedGapCase kCachedGapCases[] = {
    {"frame gap in frame-rate mode", kSimFrameGap, 0, 60000, kFrameRateMode, kSimHeight, 10000,
     [](Grabber&) {}},
    {"line gap in line-rate mode", kSimLineGap, 250, 0, kLineRateMode, kSimWidth, 0,
     [](Grabber& g) { ASSERT_EQ(g.setDouble(kSimLineRate, 1.0, 0), 0); }},
    {"line gap in frame-rate mode", kSimLineGap, 250, 0, kFrameRateMode, kSimWidth, 0,
     [](Grabber& g) {
         ASSERT_EQ(g.setU32(kSimHeight, 1, 0), 0);
         ASSERT_EQ(g.setDouble(kSimFrameRate, 0.1, 0), 0);
     }},
};

TEST_P(SimulatorOfEveryApplet, CachedGapLeavesEverySpeedModeOpen) {
    for (const CachedGapCase& c : kCachedGapCases) {
        SCOPED_TRACE(c.name);
        Grabber g(GetParam());
        ASSERT_NE(g.fg, nullptr) << g.err;
        const uint32_t p = g.pixelsPerClock();
        const uint32_t gap = c.gapClocks * p + c.gapLines;
        ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
        ASSERT_EQ(g.setU32(c.gapId, gap, 0), 0);
        ASSERT_EQ(g.mode(c.rateMode), 0);
        EXPECT_EQ(g.getU32(c.gapId, 0), 0u) << "the rate modes run without the gap";
        c.slowRate(g);
        if (HasFatalFailure())
            return;

        // The bound leaves the gap its room: a value the rate alone would allow is refused, the bound taken.
        const uint32_t bound = g.record(0, c.geometryId)->u.uiReg.to;
        EXPECT_LE(uint64_t{bound} + gap, 65536u);
        const uint32_t closing = c.closing != 0 ? c.closing : 65536 / p * p;
        EXPECT_EQ(g.setU32(c.geometryId, closing, 0), -6000);
        ASSERT_EQ(g.setU32(c.geometryId, bound, 0), 0);

        // Every switch is taken from there, and pixel-frequency mode runs the cached gap again.
        for (uint32_t other : {kPixelFrequencyMode, kLineRateMode, kFrameRateMode}) {
            if (other == c.rateMode)
                continue;
            EXPECT_EQ(g.mode(other), 0) << "to mode " << other;
            EXPECT_EQ(g.mode(c.rateMode), 0) << "back from mode " << other;
        }
        ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
        EXPECT_EQ(g.getU32(c.gapId, 0), gap);
        EXPECT_EQ(g.getU32(c.geometryId, 0), bound);
    }
}

// ---- After a failed geometry write, getters and saves describe what the design runs ----

struct FailedWriteCase {
    const char* name;
    int id;
    uint32_t clocks;  // a width or line gap in clock cycles ...
    uint32_t lines;   // ... or a height or frame gap in lines
    const char* failing;
};

const FailedWriteCase kFailedWriteCases[] = {
    {"frame gap, whole frame refused", kSimFrameGap, 0, 100, "Size_ImageHeight"},
    {"frame gap, image lines refused", kSimFrameGap, 0, 100, "FrameGap_Number"},
    {"height, image lines refused", kSimHeight, 0, 2000, "FrameGap_Number"},
    {"line gap, whole line refused", kSimLineGap, 10, 0, "Size_ImageWidth"},
    {"line gap, image part refused", kSimLineGap, 10, 0, "LineGap_Number"},
    {"width, image part refused", kSimWidth, 500, 0, "LineGap_Number"},
};

TEST_P(SimulatorOfEveryApplet, FailedGeometryWriteLeavesGettersAndSaveOnTheDesign) {
    for (const FailedWriteCase& c : kFailedWriteCases) {
        SCOPED_TRACE(c.name);
        Registers saving;
        {
            Grabber g(GetParam());
            ASSERT_NE(g.fg, nullptr) << g.err;
            const uint32_t p = g.pixelsPerClock();
            ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
            GrabTest_InjectFailure("Fg_setParameterWithType", sim(c.failing).c_str(), 1, 0, kInjected);
            EXPECT_EQ(g.setU32(c.id, c.clocks * p + c.lines, 0), kInjected);
            GrabTest_ClearFailures();

            const uint32_t width = g.getU32(kSimWidth, 0), lineGap = g.getU32(kSimLineGap, 0);
            const uint32_t height = g.getU32(kSimHeight, 0), frameGap = g.getU32(kSimFrameGap, 0);
            EXPECT_EQ(designU32(sim("Size_ImageWidth")) * p, width + lineGap);
            EXPECT_EQ(designU32(sim("LineGap_Number")) * p, width);
            EXPECT_EQ(designU32(sim("Size_ImageHeight")), height + frameGap);
            EXPECT_EQ(designU32(sim("FrameGap_Number")), height);
            ASSERT_EQ(Fg_saveConfig(g.fg, file_.c_str()), 0);
            saving = simulatorRegisters();
        }
        EXPECT_EQ(loadedIntoAFreshApplet(), saving);
    }
}

// ---- A timing value set outside its speed mode is kept for that mode ----

struct OutsideModeCase {
    const char* name;
    uint32_t mode;  // the mode in force
    int id;
    double value;
    uint32_t itsMode;
    int result;  // 0: kept for its mode; the frame rate is refused (its switch runs the frame rate in force)
};

const OutsideModeCase kOutsideModeCases[] = {
    {"pixel frequency in line-rate mode", kLineRateMode, kSimPixelFrequency, 120.0, kPixelFrequencyMode, 0},
    {"pixel frequency in frame-rate mode", kFrameRateMode, kSimPixelFrequency, 120.0, kPixelFrequencyMode, 0},
    {"line rate in pixel-frequency mode", kPixelFrequencyMode, kSimLineRate, 5000.0, kLineRateMode, 0},
    {"line rate in frame-rate mode", kFrameRateMode, kSimLineRate, 5000.0, kLineRateMode, 0},
    {"frame rate in pixel-frequency mode", kPixelFrequencyMode, kSimFrameRate, 20.0, kFrameRateMode, -6000},
    {"frame rate in line-rate mode", kLineRateMode, kSimFrameRate, 20.0, kFrameRateMode, -6000},
};

TEST_P(SimulatorOfEveryApplet, TimingOutsideItsModeLeavesTheRunningDesign) {
    for (const OutsideModeCase& c : kOutsideModeCases) {
        SCOPED_TRACE(c.name);
        Registers running;
        {
            Grabber g(GetParam());
            ASSERT_NE(g.fg, nullptr) << g.err;
            ASSERT_EQ(g.mode(c.mode), 0);
            running = simulatorRegisters();
            const double inForce = g.getDouble(c.id, 0);
            EXPECT_EQ(g.setDouble(c.id, c.value, 0), c.result);
            EXPECT_EQ(simulatorRegisters(), running);
            ASSERT_EQ(Fg_saveConfig(g.fg, file_.c_str()), 0);
            // Its mode runs what was kept for it; the frame-rate switch runs the frame rate in force.
            ASSERT_EQ(g.mode(c.itsMode), 0);
            const double runs = c.result == 0 ? c.value : inForce;
            EXPECT_NEAR(g.getDouble(c.id, 0), runs, runs * 1e-3);
        }
        EXPECT_EQ(loadedIntoAFreshApplet(), running) << "a saved file describes the running design";
    }
}

// ---- A frame rate at the setter's lowest value loads back ----

// 0.1 frames per second over 3 lines: the clock cycles per line are rounded up, so the rate read back from
// them lies just below 0.1; the file holds the rate the mode runs, and a fresh applet loads it.
TEST_P(SimulatorOfEveryApplet, SlowestFrameRateLoadsBack) {
    Registers saving;
    {
        Grabber g(GetParam());
        ASSERT_NE(g.fg, nullptr) << g.err;
        ASSERT_EQ(g.mode(kFrameRateMode), 0);
        ASSERT_EQ(g.setDouble(kSimFrameRate, 0.1, 0), 0);
        ASSERT_EQ(g.setU32(kSimHeight, 3, 0), 0);
        EXPECT_LT(g.getDouble(kSimFrameRate, 0), 0.1);
        ASSERT_EQ(Fg_saveConfig(g.fg, file_.c_str()), 0);
        saving = simulatorRegisters();
    }
    EXPECT_EQ(loadedIntoAFreshApplet(), saving);
}

// ---- A save outside pixel-frequency mode keeps the user's pixel frequency ----

TEST_P(SimulatorOfEveryApplet, SaveOutsidePixelFrequencyModeKeepsThePixelFrequency) {
    for (uint32_t mode : {kLineRateMode, kFrameRateMode}) {
        SCOPED_TRACE(mode);
        double running = 0.0;
        {
            Grabber g(GetParam());
            ASSERT_NE(g.fg, nullptr) << g.err;
            ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
            ASSERT_EQ(g.setDouble(kSimPixelFrequency, 250.0, 0), 0);
            running = g.getDouble(kSimPixelFrequency, 0);
            ASSERT_EQ(g.mode(mode), 0);
            ASSERT_EQ(Fg_saveConfig(g.fg, file_.c_str()), 0);
            ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
            EXPECT_EQ(g.getDouble(kSimPixelFrequency, 0), running);
        }
        GrabTest_Reset();
        Grabber fresh(GetParam());
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, file_.c_str()), 0);
        EXPECT_EQ(fresh.getU32(kSimSelectMode, 0), mode);
        ASSERT_EQ(fresh.mode(kPixelFrequencyMode), 0);
        EXPECT_EQ(fresh.getDouble(kSimPixelFrequency, 0), running);
    }
}

// ---- A load leaves none of the loading instance's history in the simulator ----

TEST_P(SimulatorOfEveryApplet, LoadLeavesNoHistoryInTheSimulator) {
    for (uint32_t mode : {kLineRateMode, kFrameRateMode}) {
        SCOPED_TRACE(mode);
        {
            Grabber plain(GetParam());
            ASSERT_NE(plain.fg, nullptr) << plain.err;
            ASSERT_EQ(plain.mode(mode), 0);
            ASSERT_EQ(Fg_saveConfig(plain.fg, file_.c_str()), 0);
        }
        Registers walked;
        {
            GrabTest_Reset();
            Grabber g(GetParam());
            ASSERT_NE(g.fg, nullptr) << g.err;
            ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
            ASSERT_EQ(g.setDouble(kSimPixelFrequency, 120.0, 0), 0);
            ASSERT_EQ(Fg_loadConfig(g.fg, file_.c_str()), 0);
            walked = simulatorRegisters();
        }
        EXPECT_EQ(walked, loadedIntoAFreshApplet());
    }
}

// ---- A gap whose image part failed is cached as the gap in force ----

struct FailedGapCase {
    const char* name;
    int gapId;
    uint32_t clocks;  // the gap in clock cycles (line gap) ...
    uint32_t lines;   // ... or in lines (frame gap)
    int geometryId;   // the value the gap in force bounds
    const char* failing;
};

const FailedGapCase kFailedGapCases[] = {
    {"line gap", kSimLineGap, 2500, 0, kSimWidth, "LineGap_Number"},
    {"frame gap", kSimFrameGap, 0, 30000, kSimHeight, "FrameGap_Number"},
};

// A large gap set to 0, the write of the image part failing: the whole line or frame runs without the gap,
// the host reads 0, and the geometry takes the room. No switch of the speed mode may bring the old gap back.
TEST_P(SimulatorOfEveryApplet, GapWhoseImagePartFailedIsKeptAsInForce) {
    for (const FailedGapCase& c : kFailedGapCases) {
        SCOPED_TRACE(c.name);
        Grabber g(GetParam());
        ASSERT_NE(g.fg, nullptr) << g.err;
        const uint32_t p = g.pixelsPerClock();
        ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
        ASSERT_EQ(g.setU32(c.gapId, c.clocks * p + c.lines, 0), 0);
        GrabTest_InjectFailure("Fg_setParameterWithType", sim(c.failing).c_str(), 1, 0, kInjected);
        EXPECT_EQ(g.setU32(c.gapId, 0, 0), kInjected);
        GrabTest_ClearFailures();
        EXPECT_EQ(g.getU32(c.gapId, 0), 0u);
        const uint32_t whole = c.geometryId == kSimWidth ? 65536 / p * p : 65536u;
        EXPECT_GE(g.record(0, c.geometryId)->u.uiReg.to, whole) << "the record shows the room";
        ASSERT_EQ(g.setU32(c.geometryId, whole, 0), 0);
        for (uint32_t mode : {kLineRateMode, kFrameRateMode, kPixelFrequencyMode})
            EXPECT_EQ(g.mode(mode), 0) << "to mode " << mode;
        EXPECT_EQ(g.getU32(c.gapId, 0), 0u);
    }
}

// ---- A save carries the values kept for the other speed modes ----

// What port 0's simulator offers a host: the access flags and upper bounds of its records, what its getters
// answer and what its design registers hold.
std::string offered(Grabber& g) {
    std::ostringstream out;
    for (int id : {kSimWidth, kSimLineGap, kSimHeight, kSimFrameGap, kSimSelectMode}) {
        const RegisterInfo* r = g.record(0, id);
        out << id << ": flags " << r->accessFlags << ", to " << r->u.uiReg.to << ", value " << g.getU32(id, 0)
            << "\n";
    }
    out.precision(17);
    for (int id : {kSimPixelFrequency, kSimLineRate, kSimFrameRate}) {
        const RegisterInfo* r = g.record(0, id);
        out << id << ": flags " << r->accessFlags << ", to " << r->u.dReg.to << ", value "
            << g.getDouble(id, 0) << "\n";
    }
    std::istringstream design(GrabTest_DesignValues(g.fg));
    for (std::string line; std::getline(design, line);)
        if (line.find(sim("")) == 0)
            out << line << "\n";
    return out.str();
}

// The values of every speed mode set on a grabber, then `mode` entered.
struct SpeedModeValues {
    uint32_t width, height;
    double pixelFrequency, lineRate, frameRate;
    uint32_t lineGapClocks, frameGap;

    void setOn(Grabber& g, uint32_t mode) const {
        ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
        ASSERT_EQ(g.setU32(kSimWidth, width, 0), 0);
        ASSERT_EQ(g.setU32(kSimHeight, height, 0), 0);
        ASSERT_EQ(g.setU32(kSimLineGap, lineGapClocks * g.pixelsPerClock(), 0), 0);
        ASSERT_EQ(g.setU32(kSimFrameGap, frameGap, 0), 0);
        ASSERT_EQ(g.setDouble(kSimPixelFrequency, pixelFrequency, 0), 0);
        ASSERT_EQ(g.mode(kLineRateMode), 0);
        ASSERT_EQ(g.setDouble(kSimLineRate, lineRate, 0), 0);
        ASSERT_EQ(g.mode(kFrameRateMode), 0);
        ASSERT_EQ(g.setDouble(kSimFrameRate, frameRate, 0), 0);
        ASSERT_EQ(g.mode(mode), 0);
    }
};

// The values: a line rate of 5000 set in line-rate mode, gaps set in pixel-frequency mode, small or
// leaving little room for the geometry; the loading instance held other values.
const SpeedModeValues kSaverValues[] = {
    {1024, 1024, 40.0, 5000.0, 10.0, 50, 100},
    {1024, 1024, 40.0, 5000.0, 10.0, 30000 / 12, 30000},
};
const SpeedModeValues kOtherValues{2000, 500, 120.0, 1000.0, 20.0, 0, 0};

// Calls a host makes after the load, each answered alike by the saver and the loading instances.
struct FurtherStep {
    const char* name;
    std::function<int(Grabber&)> call;
};
const FurtherStep kFurtherSteps[] = {
    {"width 40000", [](Grabber& g) { return g.setU32(kSimWidth, 40000, 0); }},
    {"height 40000", [](Grabber& g) { return g.setU32(kSimHeight, 40000, 0); }},
    {"to line-rate mode", [](Grabber& g) { return g.mode(kLineRateMode); }},
    {"width 1000", [](Grabber& g) { return g.setU32(kSimWidth, 1000, 0); }},
    {"to pixel-frequency mode", [](Grabber& g) { return g.mode(kPixelFrequencyMode); }},
    {"to frame-rate mode", [](Grabber& g) { return g.mode(kFrameRateMode); }},
    {"to line-rate mode again", [](Grabber& g) { return g.mode(kLineRateMode); }},
};

TEST_P(SimulatorOfEveryApplet, SaveCarriesTheValuesOfTheOtherSpeedModes) {
    for (const SpeedModeValues& values : kSaverValues) {
        for (uint32_t savedIn : {kPixelFrequencyMode, kLineRateMode, kFrameRateMode}) {
            SCOPED_TRACE(testing::Message() << "gap " << values.frameGap << ", saved in mode " << savedIn);
            GrabTest_Reset();
            Grabber saver(GetParam()), other(GetParam()), fresh(GetParam());
            ASSERT_NE(saver.fg, nullptr) << saver.err;
            values.setOn(saver, savedIn);
            kOtherValues.setOn(other, kPixelFrequencyMode);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
            ASSERT_EQ(Fg_loadConfig(other.fg, file_.c_str()), 0);
            ASSERT_EQ(Fg_loadConfig(fresh.fg, file_.c_str()), 0);
            const std::string saved = offered(saver);
            EXPECT_EQ(offered(other), saved);
            EXPECT_EQ(offered(fresh), saved);
            for (const FurtherStep& step : kFurtherSteps) {
                SCOPED_TRACE(step.name);
                const int result = step.call(saver);
                EXPECT_EQ(step.call(other), result);
                EXPECT_EQ(step.call(fresh), result);
                const std::string now = offered(saver);
                EXPECT_EQ(offered(other), now);
                EXPECT_EQ(offered(fresh), now);
            }
            // The line rate of line-rate mode is the saver's own.
            EXPECT_NEAR(other.getDouble(kSimLineRate, 0), values.lineRate, values.lineRate * 1e-6);
        }
    }
}

// A rate the file's digits cannot hold exactly, at its record's bound or one that rounds to a few clock
// cycles per line, loads as near it as a file allows: the geometry's bounds that follow from the rate in
// force are the saver's.
struct UnevenRateCase {
    const char* name;
    uint32_t mode;
    uint32_t height;
    double rate;  // 0: the record's bound
};
const UnevenRateCase kUnevenRateCases[] = {
    {"line rate at its bound", kLineRateMode, 1024, 0.0},
    {"frame rate at its bound", kFrameRateMode, 1024, 0.0},
    {"frame rate of a few cycles per line", kFrameRateMode, 1, 136800.123456789},
};

TEST_P(SimulatorOfEveryApplet, UnevenRateLoadsWithTheSameGeometryBounds) {
    for (const UnevenRateCase& c : kUnevenRateCases) {
        SCOPED_TRACE(c.name);
        const int rateId = c.mode == kLineRateMode ? kSimLineRate : kSimFrameRate;
        GrabTest_Reset();
        Grabber saver(GetParam()), fresh(GetParam());
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        ASSERT_EQ(saver.mode(c.mode), 0);
        ASSERT_EQ(saver.setU32(kSimWidth, 1000, 0), 0);
        ASSERT_EQ(saver.setU32(kSimHeight, c.height, 0), 0);
        const double rate = c.rate != 0.0 ? c.rate : saver.record(0, rateId)->u.dReg.to;
        ASSERT_EQ(saver.setDouble(rateId, rate, 0), 0);
        ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
        ASSERT_EQ(Fg_loadConfig(fresh.fg, file_.c_str()), 0);
        EXPECT_EQ(offered(fresh), offered(saver));
    }
}

// A file of the documented form, saved in frame-rate mode: gaps 0, and the line rate that mode reads back,
// which lies above what the width allows. It loads as the rate a switch into line-rate mode takes, the bound,
// whatever the loading instance held; the gaps are 0 after the load.
TEST_P(SimulatorOfEveryApplet, DocumentedFormLoadsTheLineRateBound) {
    {
        Grabber saver(GetParam());
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        kSaverValues[0].setOn(saver, kFrameRateMode);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
        char lineRate[32];
        std::snprintf(lineRate, sizeof lineRate, "%.12g", saver.getDouble(kSimLineRate, 0));
        std::string text = vexa::test::readFile(file_);
        for (const char* gap : {"FG_CAMERASIMULATOR_LINE_GAP", "FG_CAMERASIMULATOR_FRAME_GAP"})
            text = vexa::test::withKey(text, gap, "0");
        vexa::test::writeFile(file_, vexa::test::withKey(text, "FG_CAMERASIMULATOR_LINERATE", lineRate));
    }
    GrabTest_Reset();
    Grabber other(GetParam()), fresh(GetParam());
    ASSERT_NE(other.fg, nullptr) << other.err;
    kOtherValues.setOn(other, kLineRateMode);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Fg_loadConfig(other.fg, file_.c_str()), 0);
    ASSERT_EQ(Fg_loadConfig(fresh.fg, file_.c_str()), 0);
    EXPECT_EQ(offered(other), offered(fresh));
    const double bound = other.record(0, kSimLineRate)->u.dReg.to;
    for (Grabber* g : {&other, &fresh}) {
        ASSERT_EQ(g->mode(kLineRateMode), 0);
        EXPECT_NEAR(g->getDouble(kSimLineRate, 0), bound, bound * 1e-3);
        ASSERT_EQ(g->mode(kPixelFrequencyMode), 0);
        EXPECT_EQ(g->getU32(kSimLineGap, 0), 0u);
        EXPECT_EQ(g->getU32(kSimFrameGap, 0), 0u);
    }
    EXPECT_EQ(offered(other), offered(fresh));
}

// A pixel frequency below one active cycle in a file is not applied and keeps the value before the load, in
// the mode that runs it and in the others alike.
TEST_P(SimulatorOfEveryApplet, FilePixelFrequencyBelowOneActiveCycleKeepsThePreLoadValue) {
    for (uint32_t savedIn : {kPixelFrequencyMode, kFrameRateMode}) {
        SCOPED_TRACE(savedIn);
        {
            Grabber saver(GetParam());
            ASSERT_NE(saver.fg, nullptr) << saver.err;
            ASSERT_EQ(saver.mode(savedIn), 0);
            ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
            vexa::test::writeFile(file_, vexa::test::withKey(vexa::test::readFile(file_),
                                                             "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "0.1"));
        }
        GrabTest_Reset();
        Grabber g(GetParam()), kept(GetParam());
        ASSERT_NE(g.fg, nullptr) << g.err;
        for (Grabber* each : {&g, &kept}) {
            ASSERT_EQ(each->mode(kPixelFrequencyMode), 0);
            ASSERT_EQ(each->setDouble(kSimPixelFrequency, 120.0, 0), 0);
        }
        EXPECT_EQ(Fg_loadConfig(g.fg, file_.c_str()), 0);
        EXPECT_EQ(g.mode(kPixelFrequencyMode), 0);
        EXPECT_EQ(g.getDouble(kSimPixelFrequency, 0), kept.getDouble(kSimPixelFrequency, 0));
    }
}

// ---- A speed-mode switch that fails part-way during a load is driven back to the kept mode ----

struct FailedSwitchCase {
    uint32_t kept, loaded;
    const char* failing;  // the write of the loaded switch that fails once
};

const FailedSwitchCase kFailedSwitchCases[] = {
    {kPixelFrequencyMode, kLineRateMode, "PixelFrequency_SequenceLength_ImageWidth"},
    {kPixelFrequencyMode, kFrameRateMode, "Size_ImageHeight"},
    {kLineRateMode, kPixelFrequencyMode, "PixelFrequency_RepeatPat_Divisor"},
    {kLineRateMode, kFrameRateMode, "PixelFrequency_RepeatPat_Divisor"},
    {kFrameRateMode, kPixelFrequencyMode, "ControlPixelClock_Mode"},
    {kFrameRateMode, kLineRateMode, "LineGap_Number"},
};

TEST_P(SimulatorOfEveryApplet, FailedSwitchDuringLoadEndsInTheKeptMode) {
    for (const FailedSwitchCase& c : kFailedSwitchCases) {
        SCOPED_TRACE(testing::Message()
                     << "kept mode " << c.kept << ", loaded " << c.loaded << ", failing " << c.failing);
        GrabTest_Reset();
        {
            Grabber saver(GetParam());
            ASSERT_NE(saver.fg, nullptr) << saver.err;
            kOtherValues.setOn(saver, c.loaded);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
        }
        Grabber g(GetParam()), kept(GetParam());
        ASSERT_NE(g.fg, nullptr) << g.err;
        kSaverValues[0].setOn(g, c.kept);
        kSaverValues[0].setOn(kept, c.kept);
        if (HasFatalFailure())
            return;
        GrabTest_InjectFailure("Fg_setParameterWithType", sim(c.failing).c_str(), 1, 0, kInjected);
        EXPECT_EQ(Fg_loadConfig(g.fg, file_.c_str()), -5000);
        GrabTest_ClearFailures();
        EXPECT_EQ(offered(g), offered(kept));
    }
}

// ---- After a load the saver and the loading instance go on alike ----

// The first frame-rate bound of a width (in whole clock cycles) or height above the one in force whose 12
// digits round upwards, with that width or height entered; 0 when none up to three times it does.
double frameRateBoundRoundingUp(Grabber& g, int geometryId, uint32_t step) {
    const uint32_t from = g.getU32(geometryId, 0);
    for (uint32_t v = from + step; v <= 3 * from; v += step) {
        EXPECT_EQ(g.setU32(geometryId, v, 0), 0);
        const double bound = g.record(0, kSimFrameRate)->u.dReg.to;
        char text[32];
        std::snprintf(text, sizeof text, "%.12g", bound);
        if (std::strtod(text, nullptr) > bound)
            return bound;
    }
    return 0.0;
}

// A state set on the saver, which then saves; the same further calls made on both instances after the load.
struct GoingOnCase {
    const char* name;
    std::function<void(Grabber&)> set;
    std::function<void(Grabber&)> further;
};
const GoingOnCase kGoingOnCases[] = {
    {"line gap off whole clock cycles, then a rate mode",
     [](Grabber& g) {
         ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
         ASSERT_EQ(g.setU32(kSimLineGap, 10 * g.pixelsPerClock() + 1, 0), 0);
     },
     [](Grabber& g) { ASSERT_EQ(g.mode(kLineRateMode), 0); }},
    {"line rate kept at a narrow width's bound, width widened; narrowed again, then line-rate mode",
     [](Grabber& g) {
         ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
         ASSERT_EQ(g.setU32(kSimWidth, 10 * g.pixelsPerClock(), 0), 0);
         ASSERT_EQ(g.setDouble(kSimLineRate, g.record(0, kSimLineRate)->u.dReg.to, 0), 0);
         const uint32_t p = g.pixelsPerClock();
         ASSERT_EQ(g.setU32(kSimWidth, g.record(0, kSimWidth)->u.uiReg.to / p * p, 0), 0);
     },
     [](Grabber& g) {
         ASSERT_EQ(g.setU32(kSimWidth, 10 * g.pixelsPerClock(), 0), 0);
         ASSERT_EQ(g.mode(kLineRateMode), 0);
     }},
    {"line rate running a rounded-up line, width widened to what the line allows; narrowed again",
     [](Grabber& g) {
         ASSERT_EQ(g.mode(kLineRateMode), 0);
         ASSERT_EQ(g.setU32(kSimWidth, 10 * g.pixelsPerClock(), 0), 0);
         ASSERT_EQ(g.setDouble(kSimLineRate, 1 / (199.7 * 8e-9), 0), 0);
         ASSERT_EQ(g.setU32(kSimWidth, g.record(0, kSimWidth)->u.uiReg.to, 0), 0);
     },
     [](Grabber& g) {
         ASSERT_EQ(g.setU32(kSimWidth, 10 * g.pixelsPerClock(), 0), 0);
         ASSERT_EQ(g.mode(kPixelFrequencyMode), 0);
         ASSERT_EQ(g.mode(kLineRateMode), 0);
     }},
    {"frame rate at the bound of a wider width whose digits round up, width narrowed",
     [](Grabber& g) {
         ASSERT_EQ(g.mode(kFrameRateMode), 0);
         ASSERT_EQ(g.setU32(kSimWidth, 100 * g.pixelsPerClock(), 0), 0);
         const double rate = frameRateBoundRoundingUp(g, kSimWidth, g.pixelsPerClock());
         ASSERT_NE(rate, 0.0);
         ASSERT_EQ(g.setDouble(kSimFrameRate, rate, 0), 0);
         ASSERT_EQ(g.setU32(kSimWidth, 100 * g.pixelsPerClock(), 0), 0);
     },
     [](Grabber& g) { ASSERT_EQ(g.setU32(kSimHeight, 10, 0), 0); }},
    {"frame rate at the bound of a larger height whose digits round up, height lowered",
     [](Grabber& g) {
         ASSERT_EQ(g.mode(kFrameRateMode), 0);
         ASSERT_EQ(g.setU32(kSimHeight, 1000, 0), 0);
         const double rate = frameRateBoundRoundingUp(g, kSimHeight, 1);
         ASSERT_NE(rate, 0.0);
         ASSERT_EQ(g.setDouble(kSimFrameRate, rate, 0), 0);
         ASSERT_EQ(g.setU32(kSimHeight, 1000, 0), 0);
     },
     [](Grabber& g) { ASSERT_EQ(g.setU32(kSimWidth, 16 * g.pixelsPerClock(), 0), 0); }},
};

TEST_P(SimulatorOfEveryApplet, LoadingInstanceGoesOnAsTheSaver) {
    const std::string again = file_ + ".again";
    for (const GoingOnCase& c : kGoingOnCases) {
        SCOPED_TRACE(c.name);
        GrabTest_Reset();
        Grabber saver(GetParam()), loader(GetParam());
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        c.set(saver);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
        ASSERT_EQ(Fg_loadConfig(loader.fg, file_.c_str()), 0);
        EXPECT_EQ(offered(loader), offered(saver));
        c.further(saver);
        c.further(loader);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(offered(loader), offered(saver));
        ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
        ASSERT_EQ(Fg_saveConfig(loader.fg, again.c_str()), 0);
        EXPECT_EQ(vexa::test::readFile(again), vexa::test::readFile(file_));
    }
    std::remove(again.c_str());
}

// ---- A rate no 12-digit value carries loads as the saver's own ----

// The clock cycles of a line that port 0's simulator runs, as the design of `g` holds them.
uint32_t lineCycles(Grabber& g) {
    const std::string path = sim("PixelFrequency_SequenceLength_ImageWidth") + "=";
    std::istringstream design(GrabTest_DesignValues(g.fg));
    for (std::string line; std::getline(design, line);)
        if (line.compare(0, path.size(), path) == 0)
            return static_cast<uint32_t>(std::stoul(line.substr(path.size())));
    ADD_FAILURE() << "no " << path;
    return 0;
}

// Two active cycles of the sequence for each pixel a clock cycle carries (2 MHz each, 40 MHz at 20), lines of
// three clock cycles' pixels (60 at 20) and 200 lines, then frame-rate mode: the frame rate in force runs
// 187.5 clock cycles a line and offers a height bound of 9375 at the edge of the rate, and its 12-digit
// neighbours either run the other whole cycle or offer another height bound. The loading instances, fresh or
// holding other values, hold the saver's rate: the same rate read back, height bound and, after a height
// change, clock cycles, and they save the same file.
TEST_P(SimulatorOfEveryApplet, HalfCycleFrameRateLoadsAsTheSaversRate) {
    GrabTest_Reset();
    Grabber saver(GetParam()), other(GetParam()), fresh(GetParam());
    ASSERT_NE(saver.fg, nullptr) << saver.err;
    const uint32_t p = saver.pixelsPerClock();
    ASSERT_EQ(saver.mode(kPixelFrequencyMode), 0);
    ASSERT_EQ(saver.setDouble(kSimPixelFrequency, 2.0 * p, 0), 0);
    ASSERT_EQ(saver.setU32(kSimWidth, 3 * p, 0), 0);
    ASSERT_EQ(saver.setU32(kSimHeight, 200, 0), 0);
    ASSERT_EQ(saver.getDouble(kSimPixelFrequency, 0), 2.0 * p);
    ASSERT_EQ(saver.mode(kFrameRateMode), 0);
    kOtherValues.setOn(other, kFrameRateMode);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Fg_saveConfig(saver.fg, file_.c_str()), 0);
    const std::string saved = vexa::test::readFile(file_);
    const std::string again = file_ + ".again";
    for (Grabber* loader : {&other, &fresh}) {
        SCOPED_TRACE(loader == &other ? "holding other values" : "fresh");
        ASSERT_EQ(Fg_loadConfig(loader->fg, file_.c_str()), 0);
        EXPECT_EQ(loader->getDouble(kSimFrameRate, 0), saver.getDouble(kSimFrameRate, 0));
        EXPECT_EQ(loader->record(0, kSimHeight)->u.uiReg.to, saver.record(0, kSimHeight)->u.uiReg.to);
        EXPECT_EQ(offered(*loader), offered(saver));
        ASSERT_EQ(Fg_saveConfig(loader->fg, again.c_str()), 0);
        EXPECT_EQ(vexa::test::readFile(again), saved);
    }
    std::remove(again.c_str());
    for (Grabber* g : {&saver, &other, &fresh}) ASSERT_EQ(g->setU32(kSimHeight, 100, 0), 0);
    EXPECT_EQ(lineCycles(other), lineCycles(saver));
    EXPECT_EQ(lineCycles(fresh), lineCycles(saver));
    EXPECT_EQ(offered(other), offered(saver));
    EXPECT_EQ(offered(fresh), offered(saver));
}

std::string appletName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(ProductApplets, SimulatorOfEveryApplet,
                         ::testing::ValuesIn(vexa::test::productApplets()), appletName);

}  // namespace
