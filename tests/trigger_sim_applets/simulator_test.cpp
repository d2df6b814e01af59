// The camera simulator of the area applets of the build through their exports: no geometry of a rate mode
// closes a switch of the speed mode, the frame rate in force is carried into frame-rate mode, width and
// height in frame-rate mode are bounded by the rate the height setter re-applies, the line gap only in
// pixel-frequency mode, and the rate records announce what their setters accept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "hosted_applet.h"

namespace hosted {
namespace {

constexpr uint32_t kPixelFrequencyMode = 0, kLineRateMode = 1, kFrameRateMode = 2;
constexpr int kModeRecords[] = {kSimPixelFrequency, kSimLineRate, kSimFrameRate, kSimLineGap, kSimFrameGap};

using Setup = std::function<void(Grabber&)>;

// Clock cycles per line that a frame rate gives for `height` lines of 8 ns cycles.
uint64_t cyclesPerLine(double frameRate, uint32_t height) {
    return static_cast<uint64_t>(std::floor(1 / (frameRate * 8e-9) / height + 0.5));
}

using SimulatorSpeedMode = SimulatorApplet;

// ---- No geometry of a rate mode closes a switch ----

// In a rate mode the cached gap of pixel-frequency mode does not run, but every switch applies it again: the
// geometry that would leave it no room is refused before anything changes, and the switch stays open.
struct ClosingCase {
    const char* name;
    Setup setup;     // leaves the port in `mode`
    int id;          // the geometry that would close the switch
    uint32_t value;  // (the rate alone would allow it)
    uint32_t mode;
};

std::vector<ClosingCase> closingCases(const Applet& a) {
    const uint32_t p = a.pixelsPerClock;
    return {
        {"cached line gap beside a full line",
         [p](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
             ASSERT_EQ(g.setU32(kSimLineGap, p, 0), 0);
             ASSERT_EQ(g.setU32(kSimWidth, (65536 - p) / p * p, 0), 0);
             ASSERT_EQ(g.setU32(kSimSelectMode, kLineRateMode, 0), 0);
         },
         kSimWidth, 65536 / p * p, kLineRateMode},
        {"cached frame gap beside a full frame",
         [](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
             ASSERT_EQ(g.setU32(kSimFrameGap, 1, 0), 0);
             ASSERT_EQ(g.setU32(kSimHeight, 65535, 0), 0);
             ASSERT_EQ(g.setU32(kSimSelectMode, kFrameRateMode, 0), 0);
         },
         kSimHeight, 65536, kFrameRateMode},
    };
}

TEST_P(SimulatorSpeedMode, NoRateModeGeometryClosesASwitch) {
    for (const ClosingCase& c : closingCases(applet())) {
        SCOPED_TRACE(c.name);
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        c.setup(g);
        if (HasFatalFailure())
            return;
        const uint32_t kept = g.getU32(c.id, 0);
        std::vector<int> flags;
        for (int id : kModeRecords) flags.push_back(g.record(0, id)->accessFlags);
        GrabTest_ClearWrites();

        EXPECT_EQ(g.setU32(c.id, c.value, 0), -6000);
        EXPECT_LT(g.record(0, c.id)->u.uiReg.to, c.value);
        EXPECT_EQ(g.getU32(c.id, 0), kept);
        for (size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(g.record(0, kModeRecords[i])->accessFlags, flags[i]) << kModeRecords[i];
        EXPECT_EQ(GrabTest_WriteCount(), 0u);
        EXPECT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
        EXPECT_EQ(g.getU32(kSimSelectMode, 0), kPixelFrequencyMode);
    }
}

// ---- The frame rate in force at the switch is carried into frame-rate mode ----

struct CarriedCase {
    const char* name;
    Setup setup;
};

std::vector<CarriedCase> carriedCases(const Applet& a) {
    const double fastest = a.fastestPixelFrequency;
    return {
        {"frame rate 25, mode selected again",
         [](Grabber& g) { ASSERT_EQ(g.setDouble(kSimFrameRate, 25.0, 0), 0); }},
        {"line rate below 102.4 lines per second",
         [](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kLineRateMode, 0), 0);
             ASSERT_EQ(g.setDouble(kSimLineRate, 50.0, 0), 0);
         }},
        {"fastest pixel frequency",
         [fastest](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
             ASSERT_EQ(g.setDouble(kSimPixelFrequency, fastest, 0), 0);
         }},
        {"pixel frequency, then a lower height",
         [](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
             ASSERT_EQ(g.setDouble(kSimPixelFrequency, 40.0, 0), 0);
             ASSERT_EQ(g.setU32(kSimHeight, 512, 0), 0);
         }},
        {"line rate, then a lower height",
         [](Grabber& g) {
             ASSERT_EQ(g.setU32(kSimSelectMode, kLineRateMode, 0), 0);
             ASSERT_EQ(g.setDouble(kSimLineRate, 20000.0, 0), 0);
             ASSERT_EQ(g.setU32(kSimHeight, 256, 0), 0);
         }},
    };
}

TEST_P(SimulatorSpeedMode, FrameRateInForceIsCarriedIntoFrameRateMode) {
    const Applet& a = applet();
    for (const CarriedCase& c : carriedCases(a)) {
        SCOPED_TRACE(c.name);
        Grabber g(a);
        ASSERT_NE(g.fg, nullptr) << g.err;
        c.setup(g);
        if (HasFatalFailure())
            return;
        // The rate in force, within what the frame-rate setter accepts for the geometry without gaps.
        const uint32_t width = g.getU32(kSimWidth, 0);
        const uint32_t height = g.getU32(kSimHeight, 0);
        const double fastest = a.fastestPixelFrequency * 1e6 / (double(width + a.pixelsPerClock) * height);
        const double rate = std::fmin(std::fmax(g.getDouble(kSimFrameRate, 0), 0.1), fastest);

        EXPECT_EQ(g.setU32(kSimSelectMode, kFrameRateMode, 0), 0);
        EXPECT_EQ(g.getU32(kSimSelectMode, 0), kFrameRateMode);
        EXPECT_EQ(g.design(g.simulator(0, "ControlPixelClock_Mode")), "1");
        EXPECT_EQ(g.design(g.simulator(0, "PixelFrequency_SequenceLength_ImageWidth")),
                  std::to_string(cyclesPerLine(rate, height)));
        EXPECT_NEAR(g.getDouble(kSimFrameRate, 0), rate, rate * 1e-3);
    }
}

// ---- In frame-rate mode width and height fit the rate the height setter re-applies ----

struct GeometryFitCase {
    const char* name;
    uint32_t height;  // set first (0: kept)
    double rate;      // frame rate then set (0: the frame-rate record's bound)
};

const GeometryFitCase kGeometryFitCases[] = {
    {"900 frames per second", 0, 900.0},
    {"25 frames per second", 0, 25.0},
    {"the fastest rate for 1000 lines", 1000, 0.0},
};

TEST_P(SimulatorSpeedMode, FrameRateModeGeometryFitsTheReappliedRate) {
    for (const GeometryFitCase& c : kGeometryFitCases) {
        SCOPED_TRACE(c.name);
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        if (c.height != 0) {
            ASSERT_EQ(g.setU32(kSimHeight, c.height, 0), 0);
        }
        const double rate = c.rate != 0 ? c.rate : g.record(0, kSimFrameRate)->u.dReg.to;
        ASSERT_EQ(g.setDouble(kSimFrameRate, rate, 0), 0);
        const uint32_t height = g.getU32(kSimHeight, 0);
        const std::string lines = g.simulator(0, "Size_ImageHeight");
        const std::string cycles = g.simulator(0, "PixelFrequency_SequenceLength_ImageWidth");

        // The height record's bound is the largest height the setter takes; one more is refused before
        // anything is written.
        const uint32_t maxHeight = g.record(0, kSimHeight)->u.uiReg.to;
        EXPECT_GE(maxHeight, height);
        const std::string linesBefore = g.design(lines), cyclesBefore = g.design(cycles);
        GrabTest_ClearWrites();
        if (maxHeight < 65536) {
            EXPECT_EQ(g.setU32(kSimHeight, maxHeight + 1, 0), -6000);
            EXPECT_EQ(GrabTest_WriteCount(), 0u);
            EXPECT_EQ(g.design(lines), linesBefore);
            EXPECT_EQ(g.design(cycles), cyclesBefore);
        }
        EXPECT_EQ(g.setU32(kSimHeight, maxHeight, 0), 0);
        EXPECT_EQ(g.design(lines), std::to_string(maxHeight));
        EXPECT_EQ(g.design(cycles), std::to_string(cyclesPerLine(rate, maxHeight)));
        EXPECT_EQ(g.setU32(kSimHeight, height, 0), 0);

        // Likewise the width, which the height setter's re-applied rate must still fit.
        const uint32_t maxWidth = g.record(0, kSimWidth)->u.uiReg.to;
        if (maxWidth < 65536) {
            EXPECT_EQ(g.setU32(kSimWidth, maxWidth + 1, 0), -6000);
        }
        EXPECT_EQ(g.setU32(kSimWidth, maxWidth, 0), 0);
        EXPECT_EQ(g.getU32(kSimWidth, 0), maxWidth);
        EXPECT_EQ(g.setU32(kSimHeight, height, 0), 0);
        EXPECT_EQ(g.design(cycles), std::to_string(cyclesPerLine(rate, height)));
    }
}

// ---- The line gap is in force only in pixel-frequency mode ----

struct GapCase {
    uint32_t mode;
    uint32_t gap;
    int code;
};

TEST_P(SimulatorSpeedMode, LineGapOnlyInPixelFrequencyMode) {
    const uint32_t p = applet().pixelsPerClock;
    const GapCase cases[] = {{kPixelFrequencyMode, p, 0},
                             {kLineRateMode, p, -6000},
                             {kLineRateMode, 0, -6000},
                             {kFrameRateMode, p, -6000}};
    for (const GapCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " gap " + std::to_string(c.gap));
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        ASSERT_EQ(g.setU32(kSimSelectMode, c.mode, 0), 0);
        EXPECT_EQ(g.record(0, kSimLineGap)->accessFlags, c.code == 0 ? 7 : 1);
        GrabTest_ClearWrites();
        EXPECT_EQ(g.setU32(kSimLineGap, c.gap, 0), c.code);
        EXPECT_EQ(g.getU32(kSimLineGap, 0), c.code == 0 ? c.gap : 0u);
        if (c.code != 0) {
            EXPECT_EQ(GrabTest_WriteCount(), 0u);
            // Back in pixel-frequency mode no refused gap turns up.
            ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
            EXPECT_EQ(g.getU32(kSimLineGap, 0), 0u);
        }
    }
}

// ---- The rate records announce the bounds their setters enforce ----

struct BoundCase {
    const char* name;
    int flags;  // start flags (1: without the default values)
    Setup action;
};

const BoundCase kBoundCases[] = {
    {"start", 0, [](Grabber&) {}},
    {"start without the default values", 1, [](Grabber&) {}},
    {"width", 0, [](Grabber& g) { ASSERT_EQ(g.setU32(kSimWidth, 2000, 0), 0); }},
    {"height", 0, [](Grabber& g) { ASSERT_EQ(g.setU32(kSimHeight, 300, 0), 0); }},
    {"frame rate", 0, [](Grabber& g) { ASSERT_EQ(g.setDouble(kSimFrameRate, 20.0, 0), 0); }},
    {"pixel frequency and width", 0,
     [](Grabber& g) {
         ASSERT_EQ(g.setU32(kSimSelectMode, kPixelFrequencyMode, 0), 0);
         ASSERT_EQ(g.setDouble(kSimPixelFrequency, 100.0, 0), 0);
         ASSERT_EQ(g.setU32(kSimWidth, 4000, 0), 0);
     }},
    {"line rate", 0,
     [](Grabber& g) {
         ASSERT_EQ(g.setU32(kSimSelectMode, kLineRateMode, 0), 0);
         ASSERT_EQ(g.setDouble(kSimLineRate, 5000.0, 0), 0);
     }},
};

TEST_P(SimulatorSpeedMode, RateRecordsAnnounceWhatTheirSettersAccept) {
    for (const BoundCase& c : kBoundCases) {
        // An applet that refuses flag bit 0 has no start without the default values.
        if ((c.flags & 1) != 0 && !applet().startsWithFlagBitZero)
            continue;
        SCOPED_TRACE(c.name);
        Grabber g(applet(), c.flags);
        ASSERT_NE(g.fg, nullptr) << g.err;
        c.action(g);
        if (HasFatalFailure())
            return;
        for (int id : {kSimFrameRate, kSimLineRate}) {
            const double bound = g.record(0, id)->u.dReg.to;
            EXPECT_EQ(g.setDouble(id, std::nextafter(bound, std::numeric_limits<double>::infinity()), 0),
                      -6000)
                << id;
            // Outside frame-rate mode the frame rate is refused whatever its value.
            const bool refused = id == kSimFrameRate && g.getU32(kSimSelectMode, 0) != kFrameRateMode;
            EXPECT_EQ(g.setDouble(id, bound, 0), refused ? -6000 : 0) << id << " at " << bound;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AreaApplets, SimulatorSpeedMode, ::testing::ValuesIn(simulatorApplets()),
                         appletName);

}  // namespace
}  // namespace hosted
