// The area trigger's mode and state transitions, shared by the trigger tests of every applet layout: the
// table of transitions with the steps each one writes, the design writes of those steps for a layout (trigger
// process, pulse-form generators, trigger outputs, the outputs' off source), and the two checks run over the
// whole table: the writes in order with the records reopened, and a write failing part way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "area_trigger.h"
#include "fake_context.h"

namespace vexa::test::trigger {

// The trigger records of a port in the order the trigger re-opens them, for an applet with `generators`
// pulse-form generators and `outputs` trigger outputs (outputs 4 to 7 have the ids 300244 to 300247).
inline std::vector<int> triggerRecordIds(int generators, int outputs) {
    std::vector<int> ids = {300200, 300201, 90,     300203, 300204, 8110,
                            8116,   8800,   300205, 300206, 300213, 300214};
    for (int id = 300216; id < 300216 + 4 * generators; ++id) ids.push_back(id);
    for (int id : {200338, 200330, 200331, 200332, 200333, 200334, 200335, 200336, 200337}) ids.push_back(id);
    constexpr int kOutputIds[] = {300232, 300233, 300234, 300235, 300244, 300245, 300246, 300247};
    ids.insert(ids.end(), kOutputIds, kOutputIds + outputs);
    ids.push_back(300249);
    return ids;
}

struct Layout {
    int triggerProcess;
    int nrOfPorts;
    int pulseFormGenerators;
    int triggerOutputs;
    uint64_t offSource;  // the constant level the outputs select while off
};

// "Device1_Process<T>_Trigger_TriggerCam<port>_<tail>"
inline std::string triggerPath(const Layout& l, int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(l.triggerProcess) + "_Trigger_TriggerCam" +
           std::to_string(port) + "_" + tail;
}

// The design writes of one step on a port whose caches hold their start values (selections, 8 Hz, no
// pulse-form delays or widths in the design).
inline std::vector<std::string> stepWrites(const Layout& l, int port, const std::string& step) {
    std::vector<std::string> out;
    auto add = [&](const std::string& tail, uint64_t v) { out.push_back(w(triggerPath(l, port, tail), v)); };
    auto route = [&](const std::string& output, uint64_t select, uint64_t invert) {
        add(output + "_Select_Select", select);
        add(output + "_Polarity_Invert", invert);
    };
    if (step == "OUT0") {
        for (int i = 0; i < 8; ++i)
            add("CameraControl_Select" + std::to_string(i) + "_Select_Select", l.offSource);
        add("CameraControl_SelectTrigger_Select_Select", l.offSource);
        for (int i = 0; i < l.triggerOutputs; ++i)
            add("TriggerOutput_Select" + std::to_string(i) + "_Select_Select", l.offSource);
    } else if (step == "OUT1") {
        route("CameraControl_SelectTrigger", 0, 0);  // PULSEGEN0
        for (int i = 0; i < 8; ++i) route("CameraControl_Select" + std::to_string(i), l.offSource, 0);  // GND
        // NOT_PULSEGEN0, NOT_PULSEGEN1, then the constant level of the further outputs.
        for (int i = 0; i < l.triggerOutputs; ++i)
            route("TriggerOutput_Select" + std::to_string(i), i < 2 ? static_cast<uint64_t>(i) : l.offSource,
                  1);
    } else if (step == "GEN0") {
        add("Generators_ClearQueuePulse_Mode", 1);
    } else if (step == "CQ") {
        add("Generators_ClearQueuePulse_Mode", 1);
        add("Generators_ClearQueuePulse_Mode", 0);
    } else if (step == "HOLD") {
        add("Generators_ClearQueuePulse_Mode", 1);
        add("Generators_EnableQueue_Select", 0);
    } else if (step == "RATE") {
        add("Generators_Generator_MinimumPeriod_Number", 15624990);
    } else if (step == "MIN10") {
        // The rate outside the generator mode with the queue off: triggers pass unthrottled.
        add("Generators_Generator_MinimumPeriod_Number", 10);
    } else if (step == "GEN1" || step == "RQ") {
        add("Generators_ClearQueuePulse_Mode", 1);
        add("Generators_EnableQueue_Select", step == "RQ" ? 1 : 0);
        // RQ starts E and SW, where the queue is off at start: triggers pass unthrottled.
        add("Generators_Generator_MinimumPeriod_Number", step == "RQ" ? 10 : 15624990);
        add("PulseFormGenerators_Enable_Select", 1);
        add("Generators_ClearQueuePulse_Mode", 0);
    } else if (step == "CD") {
        add("Downscale_Clear_Mode", 2);
    } else if (step == "CLR") {
        add("Generators_ClearDownscale_Mode", 2);
    } else if (step == "CPD") {
        out.push_back(w("Device1_Process" + std::to_string(l.triggerProcess) +
                            "_Trigger_Monitoring_CheckForMissingFrame_Cam" + std::to_string(port) +
                            "_ResetMissing_Mode",
                        2));
        for (int g = 0; g < l.pulseFormGenerators; ++g)
            add("PulseFormGenerators_PulseFormGenerator" + std::to_string(g) + "_ClearDownscale_Mode", 2);
    } else if (step == "EXT0" || step == "EXT1") {
        add("TriggerMode_SelectExternal_Select", step == "EXT1");
    } else if (step == "SYNC0" || step == "SYNC1") {
        add("Synchronize_SlaveMode_Select", step == "SYNC1");
    } else if (step == "PFG0" || step == "PFG1") {
        add("PulseFormGenerators_Enable_Select", step == "PFG1");
    } else {
        ADD_FAILURE() << "unknown step " << step;
    }
    return out;
}

// The writes of a blank-separated list of steps.
inline std::vector<std::string> stepsWrites(const Layout& l, int port, const std::string& steps) {
    std::vector<std::string> out;
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        auto part = stepWrites(l, port, step);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

enum : uint32_t { G = ATM_GENERATOR, E = ATM_EXTERNAL, SW = ATM_SOFTWARE, SY = ATM_SYNCHRONIZED };
enum : uint32_t { ACT = TS_ACTIVE, ASYNC = TS_ASYNC_STOP, SYNC = TS_SYNC_STOP };

struct Transition {
    uint32_t oldMode, oldState, newMode, newState;
    const char* steps;
};

inline std::string name(const Transition& t) {
    auto m = [](uint32_t v) { return v == G ? "G" : v == E ? "E" : v == SW ? "SW" : "SY"; };
    auto s = [](uint32_t v) { return v == ACT ? "ACTIVE" : v == ASYNC ? "ASYNC_STOP" : "SYNC_STOP"; };
    return std::string(m(t.oldMode)) + "/" + s(t.oldState) + " -> " + m(t.newMode) + "/" + s(t.newState);
}

inline constexpr Transition kTransitions[] = {
    // State changes, mode kept. A stop from the active state writes its mode's stop only: the software
    // mode's queued triggers run out.
    {G, ACT, G, ASYNC, "OUT0 GEN0"},
    {G, ACT, G, SYNC, "GEN0"},
    {G, ASYNC, G, ACT, "CPD OUT1 GEN1"},
    {G, SYNC, G, ACT, "CPD GEN1"},
    {G, SYNC, G, ASYNC, "OUT0"},
    // The synchronous stop keeps the outputs enabled: the generator's start from it does not enable them.
    {G, ASYNC, G, SYNC, "OUT1"},
    {E, ACT, E, ASYNC, "OUT0 EXT0"},
    {E, ACT, E, SYNC, "EXT0"},
    {E, ASYNC, E, ACT, "CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ASYNC, "OUT0"},
    // The external and software modes' queue is cleared first: what the asynchronous stop left in it is
    // never sent.
    {E, ASYNC, E, SYNC, "CQ OUT1"},
    {SW, ACT, SW, ASYNC, "OUT0"},
    {SW, ACT, SW, SYNC, ""},
    {SW, ASYNC, SW, ACT, "CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ASYNC, "OUT0"},
    {SW, ASYNC, SW, SYNC, "CQ OUT1"},
    {SY, ACT, SY, ASYNC, "OUT0 PFG0"},
    {SY, ACT, SY, SYNC, "PFG0"},
    {SY, ASYNC, SY, ACT, "CPD OUT1 PFG1"},
    {SY, SYNC, SY, ACT, "OUT0 CPD OUT1 PFG1"},
    {SY, SYNC, SY, ASYNC, "OUT0"},
    {SY, ASYNC, SY, SYNC, "OUT1"},
    // Mode changes while active: the old mode's leave part, then the new mode's enter part. The synchronized
    // mode's holds the generator with its queue off first, and gives the minimum period the queue mode's
    // when the generator mode is left.
    {G, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {G, ACT, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {G, ACT, SY, ACT, "OUT0 HOLD MIN10 SYNC1 CPD OUT1 PFG1"},
    {E, ACT, G, ACT, "EXT0 OUT0 CPD OUT1 GEN1"},
    {E, ACT, SW, ACT, "EXT0 OUT0 CD RQ CLR CPD OUT1"},
    {E, ACT, SY, ACT, "EXT0 OUT0 HOLD SYNC1 CPD OUT1 PFG1"},
    {SW, ACT, G, ACT, "OUT0 CPD OUT1 GEN1"},
    {SW, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {SW, ACT, SY, ACT, "OUT0 HOLD SYNC1 CPD OUT1 PFG1"},
    {SY, ACT, G, ACT, "OUT0 SYNC0 CPD OUT1 GEN1"},
    {SY, ACT, E, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1 EXT1"},
    {SY, ACT, SW, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1"},
    // Mode changes while stopped start nothing and leave what the new mode's stop leaves: the external and
    // software modes the generator released with its queue on, the generator mode the generator held with
    // the rate's minimum period, the synchronized mode the generator held and the pulse-form generators off.
    // In the synchronous stop the synchronizer is switched with the outputs off.
    {G, ASYNC, E, ASYNC, "RQ"},
    {G, ASYNC, SW, ASYNC, "RQ"},
    {G, ASYNC, SY, ASYNC, "MIN10 SYNC1 PFG0"},
    {E, ASYNC, G, ASYNC, "HOLD RATE"},
    {E, ASYNC, SW, ASYNC, ""},
    {E, ASYNC, SY, ASYNC, "HOLD SYNC1 PFG0"},
    {SW, ASYNC, G, ASYNC, "HOLD RATE"},
    {SW, ASYNC, E, ASYNC, ""},
    {SW, ASYNC, SY, ASYNC, "HOLD SYNC1 PFG0"},
    {SY, ASYNC, G, ASYNC, "SYNC0 PFG1 RATE"},
    {SY, ASYNC, E, ASYNC, "SYNC0 RQ"},
    {SY, ASYNC, SW, ASYNC, "SYNC0 RQ"},
    {G, SYNC, E, SYNC, "RQ"},
    {G, SYNC, SW, SYNC, "RQ"},
    {G, SYNC, SY, SYNC, "OUT0 MIN10 SYNC1 PFG0 OUT1"},
    {E, SYNC, G, SYNC, "HOLD RATE"},
    {E, SYNC, SW, SYNC, ""},
    {E, SYNC, SY, SYNC, "OUT0 HOLD SYNC1 PFG0 OUT1"},
    {SW, SYNC, G, SYNC, "HOLD RATE"},
    {SW, SYNC, E, SYNC, ""},
    {SW, SYNC, SY, SYNC, "OUT0 HOLD SYNC1 PFG0 OUT1"},
    {SY, SYNC, G, SYNC, "SYNC0 PFG1 RATE OUT1"},
    {SY, SYNC, E, SYNC, "SYNC0 RQ OUT1"},
    {SY, SYNC, SW, SYNC, "SYNC0 RQ OUT1"},
    // The pair in force again: the access step only.
    {G, SYNC, G, SYNC, ""},
    {E, ACT, E, ACT, ""},
    {SW, ASYNC, SW, ASYNC, ""},
    {SY, ACT, SY, ACT, ""},
};

// Sets the pair through the setter that changes it (the mode setter when the mode changes).
inline void apply(HandlerContext& ctx, int port, const Transition& t, bool throwOnError) {
    if (t.oldMode != t.newMode)
        set_sdk_param_FG_AREATRIGGERMODE(ctx, port, t.newMode, throwOnError);
    else
        set_sdk_param_FG_TRIGGERSTATE(ctx, port, t.newState, throwOnError);
}

// The port's pair is the transition's old pair, its trigger records are read-only, the log is empty.
inline void prepare(FakeContext& ctx, int port, const Transition& t, const std::vector<int>& recordIds) {
    ctx.cache(port).FG_AREATRIGGERMODE = t.oldMode;
    ctx.cache(port).FG_TRIGGERSTATE = t.oldState;
    for (int id : recordIds) ctx.record(port, id)->accessFlags = 3;
    ctx.clearLog();
}

// Every transition on each of `ports` (the synchronized mode's only on `syncPorts`) writes its steps in order
// on the port's own DMA index, ends in the new pair and reopens the port's trigger records (the software
// trigger's stays closed in the external mode); the other ports' records stay open.
template <typename Context>
void checkEveryTransition(const Layout& l, const std::vector<int>& ports, const std::vector<int>& syncPorts,
                          const std::vector<int>& recordIds) {
    for (const Transition& t : kTransitions) {
        for (int port : (t.oldMode == SY || t.newMode == SY) ? syncPorts : ports) {
            SCOPED_TRACE(name(t) + " port " + std::to_string(port));
            Context ctx;
            prepare(ctx, port, t, recordIds);
            ASSERT_NO_THROW(apply(ctx, port, t, true));

            EXPECT_EQ(ctx.writeTrace(), stepsWrites(l, port, t.steps));
            for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, port) << a.path;
            EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.newMode);
            EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.newState);
            for (int id : recordIds)
                EXPECT_EQ(ctx.flags(port, id), id == 8800 && t.newMode == E ? 1 : 7) << "record " << id;
            for (int other = 0; other < l.nrOfPorts; ++other) {
                if (other != port) {
                    EXPECT_EQ(ctx.flags(other, 300200), 7) << "port " << other;
                }
            }
        }
    }
}

// A write failing at any point of any transition on `port` ends it there: the earlier writes stay, the host's
// code is thrown (nothing without throwing), the old pair is back and the records stay read-only. The
// synchronized mode's transitions are left out for a port without that mode.
template <typename Context>
void checkWriteFailingPartWay(const Layout& l, int port, const std::vector<int>& recordIds,
                              bool synchronizedMode = true) {
    constexpr int kHostError = -3333;
    for (const Transition& t : kTransitions) {
        if (!synchronizedMode && (t.oldMode == SY || t.newMode == SY))
            continue;
        const std::vector<std::string> all = stepsWrites(l, port, t.steps);
        for (size_t k = 1; k <= all.size(); ++k) {
            SCOPED_TRACE(name(t) + " failing write " + std::to_string(k));
            for (bool throwOnError : {true, false}) {
                Context ctx;
                prepare(ctx, port, t, recordIds);
                ctx.failNthWrite(static_cast<int>(k), kHostError);
                EXPECT_EQ(codeOf([&] { apply(ctx, port, t, throwOnError); }), throwOnError ? kHostError : 0);

                std::vector<std::string> expected(all.begin(), all.begin() + static_cast<long>(k));
                expected.back() += " !" + std::to_string(kHostError);
                EXPECT_EQ(ctx.writeTrace(), expected);
                EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.oldMode);
                EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.oldState);
                for (int id : recordIds) EXPECT_EQ(ctx.flags(port, id), 3) << "record " << id;
            }
        }
    }
}

}  // namespace vexa::test::trigger
