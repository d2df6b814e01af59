// The area trigger's stops, start and order through the exports of the area applets of the build, on the
// last port of each (its own DMA index and paths): a synchronous stop writes only its mode's stop and leaves
// queued triggers to run out, one reached from the asynchronous stop clears the queue first; the start holds
// the generator with one write; two instances given the same mode, state, queue mode, rate and output
// selections in different orders hold the same design while no trigger is in flight; and a load whose trigger
// transition fails part-way leaves the design that a full transition to the pair it reads back gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "hosted_applet.h"
#include "vexa/fg_errors.h"

namespace trigger_stops {
namespace {

using vexa::test::AppletSession;
using vexa::test::writesFrom;

using hosted::kCameraTrigger;
using hosted::kGpo5;
using hosted::kQueueFillLevel;
using hosted::kQueueMode;
using hosted::kSendSoftwareTrigger;
using hosted::kTriggerMode;
using hosted::kTriggerOut0;
using hosted::kTriggerOut1;
using hosted::kTriggerRate;
using hosted::kTriggerState;
constexpr uint32_t kGenerator = 1, kExternal = 2, kSynchronized = 3, kSoftware = 4;
constexpr uint32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;

using hosted::Applet;

// "Device1_Process<T>_Trigger_TriggerCam<last port>_<tail>"
std::string triggerPath(const Applet& a, const std::string& tail) {
    return hosted::triggerPath(a, a.lastPort, tail);
}

// The design's values, one "path=value" line each, without the registers the log shows written only with the
// clear pulse 2 (whether a clear was pulsed says nothing about the state).
std::string heldDesign(const Fg_Struct* fg) {
    std::set<std::string> pulsed, held;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        (w->type == FG_PARAM_TYPE_UINT32_T && w->number == 2 ? pulsed : held).insert(w->path);
    }
    std::istringstream in(GrabTest_DesignValues(fg));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const std::string path = line.substr(0, line.find('='));
        if (pulsed.count(path) == 0 || held.count(path) != 0)
            out += line + "\n";
    }
    return out;
}

using TriggerStops = hosted::TriggerApplet;

// The port in `mode` with the queue on, active; in the software mode `sent` software triggers are sent. The
// design then counts `queued` triggers in the queue (when not 0).
void startWithQueuedTriggers(AppletSession& g, const Applet& a, uint32_t mode, uint32_t sent,
                             uint32_t queued) {
    ASSERT_EQ(g.setU32(kTriggerMode, mode, a.lastPort), 0);
    ASSERT_EQ(g.setU32(kQueueMode, 1, a.lastPort), 0);
    ASSERT_EQ(g.setU32(kTriggerState, kActive, a.lastPort), 0);
    if (mode == kSoftware) {
        ASSERT_EQ(g.setU32(kSendSoftwareTrigger, sent, a.lastPort), 0);
    }
    if (queued != 0) {
        ASSERT_EQ(GrabTest_PresetU32(triggerPath(a, "Generators_QueueValue_Status").c_str(), queued), 0);
    }
}

// ---- The synchronous stop writes its mode's stop only ----

struct StopCase {
    const char* name;
    uint32_t mode;
    std::vector<std::string> tails;  // the "tail=value" writes of the stop
};

TEST_P(TriggerStops, SynchronousStopWritesOnlyItsModesStop) {
    const Applet& a = applet();
    const StopCase cases[] = {
        // The queued triggers run out: nothing is written and the fill level still counts them.
        {"software", kSoftware, {}},
        {"external", kExternal, {"TriggerMode_SelectExternal_Select=0"}},
        {"generator", kGenerator, {"Generators_ClearQueuePulse_Mode=1"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppletSession g(a.name.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        ASSERT_NO_FATAL_FAILURE(startWithQueuedTriggers(g, a, c.mode, 3, c.mode == kSoftware ? 3 : 0));
        const size_t before = GrabTest_WriteCount();
        ASSERT_EQ(g.setU32(kTriggerState, kSyncStop, a.lastPort), 0);

        std::vector<std::string> expected;
        for (const std::string& tail : c.tails) expected.push_back(triggerPath(a, tail));
        EXPECT_EQ(writesFrom(before), expected);
        if (c.mode == kSoftware) {
            EXPECT_EQ(g.getU32(kQueueFillLevel, a.lastPort), 3u);
        }
    }
}

// ---- From the asynchronous stop to the synchronous stop ----

// A burst aborted by the asynchronous stop leaves triggers in the queue (three, as the design counts them);
// a change to the synchronous stop, by the state setter or by a load of a file saved in that stop, clears
// the queue before it drives the outputs again, so none of them reaches an output.
struct AbortedBurstCase {
    const char* name;
    uint32_t mode;      // of the burst
    uint32_t fileMode;  // the mode of the loaded file's synchronous stop; 0: the state setter instead
};

const AbortedBurstCase kAbortedBursts[] = {
    {"software, the state setter", kSoftware, 0},
    {"external, the state setter", kExternal, 0},
    {"software, a load", kSoftware, kSoftware},
    {"external, a load", kExternal, kExternal},
    {"software, a load that changes the mode to external", kSoftware, kExternal},
    {"external, a load that changes the mode to software", kExternal, kSoftware},
};

TEST_P(TriggerStops, SynchronousStopAfterAnAbortedBurstClearsTheQueueFirst) {
    const Applet& a = applet();
    const std::string file = vexa::test::tempConfigName("trigburst", a.name.c_str());
    for (const AbortedBurstCase& c : kAbortedBursts) {
        SCOPED_TRACE(c.name);
        GrabTest_Reset();
        AppletSession g(a.name.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        if (c.fileMode != 0) {
            AppletSession saver(a.name.c_str(), 0);
            ASSERT_NE(saver.fg, nullptr) << saver.err;
            ASSERT_EQ(saver.setU32(kTriggerMode, c.fileMode, a.lastPort), 0);
            ASSERT_EQ(saver.setU32(kQueueMode, 1, a.lastPort), 0);
            ASSERT_EQ(saver.getU32(kTriggerState, a.lastPort), kSyncStop);
            ASSERT_EQ(Fg_saveConfig(saver.fg, file.c_str()), 0);
        }
        ASSERT_NO_FATAL_FAILURE(startWithQueuedTriggers(g, a, c.mode, 5, 3));
        ASSERT_EQ(g.setU32(kTriggerState, kAsyncStop, a.lastPort), 0);
        ASSERT_EQ(g.getU32(kQueueFillLevel, a.lastPort), 0u);

        const size_t before = GrabTest_WriteCount();
        if (c.fileMode != 0) {
            ASSERT_EQ(Fg_loadConfig(g.fg, file.c_str()), 0);
        } else {
            ASSERT_EQ(g.setU32(kTriggerState, kSyncStop, a.lastPort), 0);
        }
        ASSERT_EQ(g.getU32(kTriggerState, a.lastPort), kSyncStop);

        // The clear is pulsed before the first output is driven by its selection again, and released, as the
        // synchronous stop leaves it.
        const std::string clear = triggerPath(a, "Generators_ClearQueuePulse_Mode");
        const size_t asserted = hosted::firstWrite(clear, "1", before);
        const size_t released = hosted::firstWrite(clear, "0", asserted);
        size_t driven = GrabTest_WriteCount();
        for (const char* output :
             {"CameraControl_SelectTrigger_Select_Select", "TriggerOutput_Select0_Select_Select"})
            driven = std::min(driven, hosted::firstWrite(triggerPath(a, output), nullptr, before));
        ASSERT_LT(driven, GrabTest_WriteCount()) << "the outputs are driven again";
        EXPECT_LT(asserted, driven);
        EXPECT_LT(released, GrabTest_WriteCount());
        EXPECT_EQ(hosted::Grabber::design(clear), "0");
        EXPECT_EQ(g.getU32(kQueueFillLevel, a.lastPort), 0u);
    }
    std::remove(file.c_str());
}

// ---- The start ----

// Per port: every output off, the generator held with one write, every output driven by its selection again,
// then the pulse-form generators enabled, as a stop of the generator mode leaves them.
TEST_P(TriggerStops, StartHoldsTheGeneratorWithOneWrite) {
    const Applet& a = applet();
    AppletSession g(a.name.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::string prefix = triggerPath(a, "");
    std::vector<std::string> port;  // the port's trigger writes, the start's first
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (std::string(w->path).rfind(prefix, 0) == 0)
            port.push_back(std::string(w->path).substr(prefix.size()) + "=" + w->text);
    }
    const size_t outputs =
        9 + static_cast<size_t>(a.triggerOutputs);  // camera lines, camera trigger, trigger outputs
    ASSERT_GE(port.size(), 3 * outputs + 2);
    const auto is = [](const std::string& write, const std::string& part) {
        return write.find(part) != std::string::npos;
    };
    const std::string off = "_Select_Select=" + std::to_string(a.offSource);
    for (size_t i = 0; i < outputs; ++i)
        EXPECT_TRUE(port[i].size() > off.size() && port[i].ends_with(off)) << port[i];
    EXPECT_EQ(port[outputs], "Generators_ClearQueuePulse_Mode=1");
    for (size_t i = 0; i < outputs; ++i) {
        EXPECT_TRUE(is(port[outputs + 1 + 2 * i], "_Select_Select=")) << port[outputs + 1 + 2 * i];
        EXPECT_TRUE(is(port[outputs + 2 + 2 * i], "_Polarity_Invert=")) << port[outputs + 2 + 2 * i];
    }
    EXPECT_EQ(port[3 * outputs + 1], "PulseFormGenerators_Enable_Select=1");
    // The generator's queue and the external input keep the 0 of a freshly loaded design.
    for (const std::string& write : port) {
        EXPECT_FALSE(is(write, "Generators_EnableQueue_Select=")) << write;
        EXPECT_FALSE(is(write, "TriggerMode_SelectExternal_Select=")) << write;
    }
}

// ---- The design depends on the values only, while no trigger is in flight ----

struct Setting {
    int id;
    bool rate;  // a double (the trigger rate), else an unsigned value
    double value;
};

// One value drawn for each setting the trigger's design depends on.
std::vector<Setting> drawSettings(std::mt19937& rng, const Applet& a) {
    const auto pick = [&rng](std::initializer_list<double> values) {
        std::vector<double> v(values);
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    };
    // Selections every applet's table has: pulse generators 0 and 1, Gnd, Vcc, their inversions, the bypass.
    const std::initializer_list<double> selections = {0, 1, 4, 5, 6, 7, 10, 11};
    std::vector<Setting> s = {
        {kTriggerMode, false,
         a.synchronizable ? pick({kGenerator, kExternal, kSoftware, kSynchronized})
                          : pick({kGenerator, kExternal, kSoftware})},
        {kTriggerState, false, pick({kActive, kAsyncStop, kSyncStop})},
        {kQueueMode, false, pick({0, 1})},
        // Shorter periods than the default pulse of 4000 us are refused.
        {kTriggerRate, true, pick({1.0, 8.0, 30.0, 200.0})},
        {kCameraTrigger, false, pick(selections)},
        {kGpo5, false, pick(selections)},
        {kTriggerOut0, false, pick(selections)},
        {kTriggerOut1, false, pick(selections)},
    };
    return s;
}

int apply(AppletSession& g, const Setting& s, int port) {
    return s.rate ? g.setDouble(s.id, s.value, port) : g.setU32(s.id, static_cast<uint32_t>(s.value), port);
}

// Each instance takes its own walk over other values of the same settings, then is given the final values
// in its own order; both then hold the same design, stopped or active with no trigger sent.
TEST_P(TriggerStops, DesignDependsOnTheValuesNotOnTheirOrder) {
    const Applet& a = applet();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GrabTest_Reset();
        std::mt19937 rng(seed);
        const std::vector<Setting> final = drawSettings(rng, a);
        AppletSession first(a.name.c_str(), 0), second(a.name.c_str(), 0);
        ASSERT_NE(first.fg, nullptr) << first.err;
        ASSERT_NE(second.fg, nullptr) << second.err;
        std::string walks;
        for (AppletSession* g : {&first, &second}) {
            for (int step = 0; step < 12; ++step) {
                const std::vector<Setting> other = drawSettings(rng, a);
                const Setting& s = other[std::uniform_int_distribution<size_t>(0, other.size() - 1)(rng)];
                walks += std::to_string(s.id) + "=" + std::to_string(s.value) + " ";
                ASSERT_EQ(apply(*g, s, a.lastPort), 0) << walks;
            }
            std::vector<Setting> order = final;
            std::shuffle(order.begin(), order.end(), rng);
            for (const Setting& s : order) {
                walks += std::to_string(s.id) + ":=" + std::to_string(s.value) + " ";
                ASSERT_EQ(apply(*g, s, a.lastPort), 0) << walks;
            }
            walks += "| ";
        }
        EXPECT_EQ(heldDesign(first.fg), heldDesign(second.fg)) << walks;
    }
}

// ---- A load whose trigger transition fails part-way ----

struct FailingLoadCase {
    const char* name;
    bool synchronized;                            // needs a port with the synchronized mode
    std::vector<std::pair<int, uint32_t>> saved;  // set before the save
    std::vector<std::pair<int, uint32_t>> held;   // set in the loading instance before the load
    const char* failingTail;                      // the write of the load's transition that fails once
};

const FailingLoadCase kFailingLoads[] = {
    {"the external start's last write",
     false,
     {{kTriggerMode, kExternal}, {kTriggerState, kActive}},
     {},
     "TriggerMode_SelectExternal_Select"},
    {"a mode change while active, after the outputs are off and the generator is held",
     false,
     {{kTriggerState, kActive}, {kTriggerMode, kExternal}},
     {{kTriggerState, kActive}},
     "Generators_EnableQueue_Select"},
    {"the slave mode of a change into the synchronized mode, after the outputs are off",
     true,
     {{kTriggerMode, kSynchronized}, {kTriggerState, kActive}},
     {},
     "Synchronize_SlaveMode_Select"},
};

TEST_P(TriggerStops, FailedLoadTransitionLeavesAFullTransitionToThePairReadBack) {
    const Applet& a = applet();
    const std::string file = vexa::test::tempConfigName("trigstops", a.name.c_str());
    for (const FailingLoadCase& c : kFailingLoads) {
        if (c.synchronized && !a.synchronizable)
            continue;
        SCOPED_TRACE(c.name);
        GrabTest_Reset();
        AppletSession saver(a.name.c_str(), 0), loader(a.name.c_str(), 0), fresh(a.name.c_str(), 0);
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        ASSERT_NE(loader.fg, nullptr) << loader.err;
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        for (const auto& [id, v] : c.saved) ASSERT_EQ(saver.setU32(id, v, a.lastPort), 0) << id;
        for (const auto& [id, v] : c.held) ASSERT_EQ(loader.setU32(id, v, a.lastPort), 0) << id;
        ASSERT_EQ(Fg_saveConfig(saver.fg, file.c_str()), 0);
        GrabTest_InjectFailure("Fg_setParameterWithType", triggerPath(a, c.failingTail).c_str(), 1, 0, -3333);
        // The file's pair was not applied: the load says so.
        EXPECT_EQ(Fg_loadConfig(loader.fg, file.c_str()), FG_ERR_CONFIG_LOAD);
        GrabTest_ClearFailures();
        std::remove(file.c_str());

        const uint32_t mode = loader.getU32(kTriggerMode, a.lastPort);
        const uint32_t state = loader.getU32(kTriggerState, a.lastPort);
        ASSERT_EQ(fresh.setU32(kTriggerMode, mode, a.lastPort), 0);
        ASSERT_EQ(fresh.setU32(kTriggerState, state, a.lastPort), 0);
        EXPECT_EQ(heldDesign(loader.fg), heldDesign(fresh.fg)) << "mode " << mode << " state " << state;

        // The pair read back is the pair in force: setting it again writes nothing.
        const size_t before = GrabTest_WriteCount();
        EXPECT_EQ(loader.setU32(kTriggerState, state, a.lastPort), 0);
        EXPECT_EQ(writesFrom(before), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(AreaApplets, TriggerStops, ::testing::ValuesIn(hosted::triggerApplets()),
                         hosted::appletName);

}  // namespace
}  // namespace trigger_stops
