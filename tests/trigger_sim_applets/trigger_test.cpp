// The area trigger of the area applets of the build through their exports: the queue mode in the design when
// the trigger leaves the generator mode, pulse times checked and converted as the design holds them (and kept
// by a save and load), and the pulse delays' share of the trigger-rate limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hosted_applet.h"

namespace hosted {
namespace {

// ---- The queue mode is in the design when the trigger mode leaves the generator mode ----

struct QueueCase {
    const char* name;
    uint32_t queueMode;  // set while the trigger mode is the generator mode
    uint32_t state;      // trigger state during the mode change
    uint32_t mode;       // the mode left to
};

const QueueCase kQueueCases[] = {
    {"on, active, to software", 1, TS_ACTIVE, ATM_SOFTWARE},
    {"on, active, to external", 1, TS_ACTIVE, ATM_EXTERNAL},
    {"on, stopped, to software", 1, TS_SYNC_STOP, ATM_SOFTWARE},
    {"off, active, to external", 0, TS_ACTIVE, ATM_EXTERNAL},
    {"off, stopped, to software", 0, TS_SYNC_STOP, ATM_SOFTWARE},
};

using TriggerQueue = TriggerApplet;

TEST_P(TriggerQueue, CachedQueueModeIsAppliedBeforeAnyPulse) {
    for (const QueueCase& c : kQueueCases) {
        SCOPED_TRACE(c.name);
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        const std::string enabled = g.trigger(0, "Generators_Queue_QueueEnabled_Select");
        const std::string size = g.trigger(0, "Generators_Queue_QueueFullValue_Number");
        if (c.queueMode == 0) {
            // The design holds the queue switched on from the software mode; it is switched off in the
            // generator mode.
            ASSERT_EQ(g.setU32(kTriggerMode, ATM_SOFTWARE, 0), 0);
            ASSERT_EQ(g.setU32(kQueueMode, 1, 0), 0);
            ASSERT_EQ(g.setU32(kTriggerMode, ATM_GENERATOR, 0), 0);
            ASSERT_EQ(g.design(enabled), "1");
        }
        ASSERT_EQ(g.setU32(kQueueMode, c.queueMode, 0), 0);
        ASSERT_EQ(g.setU32(kTriggerState, c.state, 0), 0);
        // The design's queue holds the queue mode before the mode change's first write, so before any pulse.
        EXPECT_EQ(g.design(enabled), c.queueMode == 1 ? "1" : "0");
        EXPECT_EQ(g.design(size), c.queueMode == 1 ? "2040" : "1");

        ASSERT_EQ(g.setU32(kTriggerMode, c.mode, 0), 0);
        EXPECT_EQ(g.design(enabled), c.queueMode == 1 ? "1" : "0");
        EXPECT_EQ(g.design(size), c.queueMode == 1 ? "2040" : "1");

        if (c.queueMode == 1 && c.mode == ATM_SOFTWARE && c.state == TS_ACTIVE) {
            // A burst goes into the queue the design now has on.
            GrabTest_ClearWrites();
            EXPECT_EQ(g.setU32(kSendSoftwareTrigger, 100, 0), 0);
            EXPECT_EQ(writesOf(g.trigger(0, "TriggerMode_SoftwareTrigger_Mode")), 100u);
        }
    }
}

// ---- Pulse times are checked as the design will hold them ----

struct PulseFitCase {
    int generator;
    bool width;  // else the delay
    double microseconds;
    int code;
};

// At 8 Hz the trigger period is 125000 us. 124999.997 us rounds to 15625000 ticks (the whole period) where
// times round to the nearest tick, and is cut to 15624999 ticks where generator 1 truncates its width.
const PulseFitCase kPulseFitCases[] = {
    {0, true, 124999.997, -2079},
    {0, false, 124999.997, -2079},
    {1, false, 124999.997, -2079},
    {1, true, 124999.997, 0},
};

using PulseForm = TriggerApplet;

TEST_P(PulseForm, FitChecksUseTheRoundedTicks) {
    for (const PulseFitCase& c : kPulseFitCases) {
        SCOPED_TRACE(std::to_string(c.generator) + (c.width ? " width" : " delay"));
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        const std::string path = g.pulseForm(0, c.generator, c.width ? "Width_Width" : "Delay_Delay");
        const std::string before = g.design(path);
        EXPECT_EQ(
            g.setDouble(c.width ? pulseWidthId(c.generator) : pulseDelayId(c.generator), c.microseconds, 0),
            c.code);
        if (c.code != 0) {
            EXPECT_EQ(g.design(path), before);
        }
        // Whatever was accepted still lets the trigger start and its rate be set.
        EXPECT_EQ(g.setU32(kTriggerState, TS_ACTIVE, 0), 0);
        EXPECT_EQ(g.setDouble(kTriggerRate, 8.0, 0), 0);
    }
}

struct TickCase {
    int generator;
    bool width;
    double microseconds;
    uint32_t ticks;
};

// Generator 0 rounds its width to the nearest tick, the other generators truncate theirs; every delay rounds.
// Half ticks round up. A time that is a whole tick up to floating-point error is that tick.
const TickCase kTickCases[] = {
    {1, true, 1.2, 150},   {1, true, 2.4, 300},     {1, true, 4.8, 600},       {0, true, 1.2, 150},
    {0, true, 2.392, 299}, {1, true, 2.392, 299},   {0, false, 0.012, 2},      {1, false, 0.004, 1},
    {0, true, 1.004, 126}, {1, true, 1.004, 125},   {0, false, 0.003, 0},      {0, false, 0.007, 1},
    {0, true, 1.007, 126}, {1, true, 1.007, 125},   {1, true, 4000.0, 500000}, {2, true, 1.2, 150},
    {3, true, 4.8, 600},   {2, false, 1.0125, 127}, {3, true, 1.0125, 126},    {1, false, 12345.678, 1543210},
};

TEST_P(PulseForm, TicksOfATimeAndItsSaveAndLoad) {
    const std::string file = vexa::test::tempConfigName("trigsim", "ticks");
    for (const TickCase& c : kTickCases) {
        if (c.generator >= applet().pulseFormGenerators)
            continue;
        SCOPED_TRACE(std::to_string(c.generator) + (c.width ? " width " : " delay ") +
                     std::to_string(c.microseconds));
        const int id = c.width ? pulseWidthId(c.generator) : pulseDelayId(c.generator);
        const std::string expected = std::to_string(c.ticks);
        {
            Grabber g(applet());
            ASSERT_NE(g.fg, nullptr) << g.err;
            const std::string path = g.pulseForm(0, c.generator, c.width ? "Width_Width" : "Delay_Delay");
            ASSERT_EQ(g.setDouble(id, c.microseconds, 0), 0);
            EXPECT_EQ(g.design(path), expected);
            EXPECT_DOUBLE_EQ(g.getDouble(id, 0), c.ticks * 8.0 / 1000.0);
            // Saved and loaded again and again, the design keeps its ticks.
            for (int round = 0; round < 3; ++round) {
                ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);
                ASSERT_EQ(Fg_loadConfig(g.fg, file.c_str()), 0);
                EXPECT_EQ(g.design(path), expected) << "after load " << round + 1;
            }
        }
        Grabber fresh(applet());
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, file.c_str()), 0);
        EXPECT_EQ(fresh.design(fresh.pulseForm(0, c.generator, c.width ? "Width_Width" : "Delay_Delay")),
                  expected);
    }
    std::remove(file.c_str());
}

// ---- Each generator's delay counts per its own downscale in the trigger-rate limit ----

TEST_P(PulseForm, DelayPerDownscaleBoundsTheTriggerRate) {
    for (int gen = 0; gen < applet().pulseFormGenerators; ++gen) {
        const uint32_t downscale = 2 + gen;
        SCOPED_TRACE("generator " + std::to_string(gen));
        Grabber g(applet());
        ASSERT_NE(g.fg, nullptr) << g.err;
        // Generator 0's default width (4000 us) would bound the rate first.
        ASSERT_EQ(g.setDouble(pulseWidthId(0), 1.0, 0), 0);
        ASSERT_EQ(g.setDouble(pulseDelayId(gen), 1000.0, 0), 0);
        ASSERT_EQ(g.setU32(pulseDownscaleId(gen), downscale, 0), 0);
        // 1000 us per downscale d: the period must stay longer than 1000 / d us.
        const double limit = 1000.0 * downscale;
        EXPECT_EQ(g.setDouble(kTriggerRate, limit, 0), -2079);
        EXPECT_EQ(g.setDouble(kTriggerRate, limit - 1, 0), 0);
        EXPECT_EQ(g.getDouble(kTriggerRate, 0), limit - 1);
        EXPECT_EQ(g.setDouble(kTriggerRate, limit, 0), -2079);
        EXPECT_EQ(g.getDouble(kTriggerRate, 0), limit - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(AreaApplets, TriggerQueue, ::testing::ValuesIn(triggerApplets()), appletName);
INSTANTIATE_TEST_SUITE_P(AreaApplets, PulseForm, ::testing::ValuesIn(triggerApplets()), appletName);

}  // namespace
}  // namespace hosted
