// The area trigger's transitions: for every mode and state change, the ordered design writes the host
// receives, the access flags of the trigger records afterwards, and what a write failing part way leaves
// behind.
#include <sstream>

#include "area_trigger.h"
#include "h1_fixture.h"
#include "trigger_actions.h"

using namespace h1;

namespace {

// The design writes of one trigger action on a port with the start values of every cache (selections, rate 8
// Hz, no pulse-form delays or widths in the design).
std::vector<std::string> expand(int port, const std::string& step) {
    std::vector<std::string> out;
    auto add = [&](const std::string& tail, uint64_t v) { out.push_back(w(trig(port, tail), v)); };
    if (step == "OUT0") {
        for (int i = 0; i < 8; ++i) add("CameraControl_Select" + std::to_string(i) + "_Select_Select", 3);
        add("CameraControl_SelectTrigger_Select_Select", 3);
        add("TriggerOutput_Select0_Select_Select", 3);
        add("TriggerOutput_Select1_Select_Select", 3);
    } else if (step == "OUT1") {
        add("CameraControl_SelectTrigger_Select_Select", 0);  // PULSEGEN0
        add("CameraControl_SelectTrigger_Polarity_Invert", 0);
        for (int i = 0; i < 8; ++i) {  // GND
            add("CameraControl_Select" + std::to_string(i) + "_Select_Select", 3);
            add("CameraControl_Select" + std::to_string(i) + "_Polarity_Invert", 0);
        }
        add("TriggerOutput_Select0_Select_Select", 0);  // NOT_PULSEGEN0
        add("TriggerOutput_Select0_Polarity_Invert", 1);
        add("TriggerOutput_Select1_Select_Select", 1);  // NOT_PULSEGEN1
        add("TriggerOutput_Select1_Polarity_Invert", 1);
    } else if (step == "GEN0") {
        add("Generators_ClearQueuePulse_Mode", 1);
    } else if (step == "GEN1" || step == "RQ") {
        add("Generators_ClearQueuePulse_Mode", 1);
        add("Generators_EnableQueue_Select", step == "RQ" ? 1 : 0);
        add("Generators_Generator_MinimumPeriod_Number", 15624990);
        add("PulseFormGenerators_Enable_Select", 1);
        add("Generators_ClearQueuePulse_Mode", 0);
    } else if (step == "CD") {
        add("Downscale_Clear_Mode", 2);
    } else if (step == "CLR") {
        add("Generators_ClearDownscale_Mode", 2);
    } else if (step == "CPD") {
        out.push_back(w("Device1_Process4_Trigger_Monitoring_CheckForMissingFrame_Cam" +
                            std::to_string(port) + "_ResetMissing_Mode",
                        2));
        add("PulseFormGenerators_PulseFormGenerator0_ClearDownscale_Mode", 2);
        add("PulseFormGenerators_PulseFormGenerator1_ClearDownscale_Mode", 2);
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

std::vector<std::string> expandAll(int port, const std::string& steps) {
    std::vector<std::string> out;
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        auto part = expand(port, step);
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

std::string name(const Transition& t) {
    auto m = [](uint32_t v) { return v == G ? "G" : v == E ? "E" : v == SW ? "SW" : "SY"; };
    auto s = [](uint32_t v) { return v == ACT ? "ACTIVE" : v == ASYNC ? "ASYNC_STOP" : "SYNC_STOP"; };
    return std::string(m(t.oldMode)) + "/" + s(t.oldState) + " -> " + m(t.newMode) + "/" + s(t.newState);
}

const Transition kTransitions[] = {
    // State changes, mode kept.
    {G, ACT, G, ASYNC, "OUT0 GEN0"},
    {G, ACT, G, SYNC, "GEN0"},
    {G, ASYNC, G, ACT, "CPD OUT1 GEN1"},
    {G, SYNC, G, ACT, "CPD GEN1"},
    {G, SYNC, G, ASYNC, "OUT0"},
    {G, ASYNC, G, SYNC, "OUT1"},  // the synchronous stop holds the outputs enabled
    {E, ACT, E, ASYNC, "OUT0 EXT0"},
    {E, ACT, E, SYNC, "EXT0"},
    {E, ASYNC, E, ACT, "CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ASYNC, "OUT0"},
    {E, ASYNC, E, SYNC, "OUT1"},
    {SW, ACT, SW, ASYNC, "OUT0"},
    {SW, ACT, SW, SYNC, ""},
    {SW, ASYNC, SW, ACT, "CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ASYNC, "OUT0"},
    {SW, ASYNC, SW, SYNC, "OUT1"},
    {SY, ACT, SY, ASYNC, "OUT0 PFG0"},
    {SY, ACT, SY, SYNC, "PFG0"},
    {SY, ASYNC, SY, ACT, "CPD OUT1 PFG1"},
    {SY, SYNC, SY, ACT, "OUT0 CPD OUT1 PFG1"},
    {SY, SYNC, SY, ASYNC, "OUT0"},
    {SY, ASYNC, SY, SYNC, "OUT1"},
    // Mode changes while active: leave the old mode, enter the new one.
    {G, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {G, ACT, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {G, ACT, SY, ACT, "OUT0 SYNC1 CPD OUT1 PFG1"},
    {E, ACT, G, ACT, "EXT0 OUT0 CPD OUT1 GEN1"},
    {E, ACT, SW, ACT, "EXT0 OUT0 CD RQ CLR CPD OUT1"},
    {E, ACT, SY, ACT, "EXT0 OUT0 SYNC1 CPD OUT1 PFG1"},
    {SW, ACT, G, ACT, "OUT0 CPD OUT1 GEN1"},
    {SW, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {SW, ACT, SY, ACT, "OUT0 SYNC1 CPD OUT1 PFG1"},
    {SY, ACT, G, ACT, "OUT0 SYNC0 CPD OUT1 GEN1"},
    {SY, ACT, E, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1 EXT1"},
    {SY, ACT, SW, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1"},
    // Mode changes while stopped start nothing.
    {G, ASYNC, E, ASYNC, ""},
    {G, ASYNC, SW, ASYNC, ""},
    {G, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {E, ASYNC, G, ASYNC, "GEN0"},
    {E, ASYNC, SW, ASYNC, ""},
    {E, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {SW, ASYNC, G, ASYNC, "GEN0"},
    {SW, ASYNC, E, ASYNC, ""},
    {SW, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {SY, ASYNC, G, ASYNC, "SYNC0 GEN0"},
    {SY, ASYNC, E, ASYNC, "SYNC0"},
    {SY, ASYNC, SW, ASYNC, "SYNC0"},
    {G, SYNC, E, SYNC, ""},
    {G, SYNC, SW, SYNC, ""},
    {G, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    {E, SYNC, G, SYNC, "GEN0"},
    {E, SYNC, SW, SYNC, ""},
    {E, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    {SW, SYNC, G, SYNC, "GEN0"},
    {SW, SYNC, E, SYNC, ""},
    {SW, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    {SY, SYNC, G, SYNC, "SYNC0 GEN0 OUT1"},
    {SY, SYNC, E, SYNC, "SYNC0 OUT1"},
    {SY, SYNC, SW, SYNC, "SYNC0 OUT1"},
    // Setting the current value runs only the closing steps.
    {G, SYNC, G, SYNC, ""},
    {E, ACT, E, ACT, ""},
    {SW, ASYNC, SW, ASYNC, ""},
    {SY, ACT, SY, ACT, ""},
};

// Sets the pair through the setter that changes it (the mode setter when the mode changes).
void apply(Context& ctx, int port, const Transition& t, bool throwOnError) {
    if (t.oldMode != t.newMode)
        set_sdk_param_FG_AREATRIGGERMODE(ctx, port, t.newMode, throwOnError);
    else
        set_sdk_param_FG_TRIGGERSTATE(ctx, port, t.newState, throwOnError);
}

void prepare(Context& ctx, int port, const Transition& t) {
    ctx.cache(port).FG_AREATRIGGERMODE = t.oldMode;
    ctx.cache(port).FG_TRIGGERSTATE = t.oldState;
    for (int id : triggerRecordIds()) ctx.record(port, id)->accessFlags = 3;
    ctx.clearLog();
}

std::vector<int> portsOf(const Transition& t) {
    if (t.oldMode == SY || t.newMode == SY)
        return {1, 3};
    return {0, 1, 3};
}

}  // namespace

TEST(TriggerTransitions, WritesInOrderAndReopensRecords) {
    for (const Transition& t : kTransitions) {
        for (int port : portsOf(t)) {
            SCOPED_TRACE(name(t) + " port " + std::to_string(port));
            Context ctx;
            prepare(ctx, port, t);
            ASSERT_NO_THROW(apply(ctx, port, t, true));

            EXPECT_EQ(ctx.writeTrace(), expandAll(port, t.steps));
            for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, port) << a.path;
            EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.newMode);
            EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.newState);
            for (int id : triggerRecordIds()) {
                EXPECT_EQ(ctx.flags(port, id), id == 8800 && t.newMode == E ? 1 : 7) << "record " << id;
            }
            for (int other = 0; other < 4; ++other) {
                if (other != port) {
                    EXPECT_EQ(ctx.flags(other, 300200), 7);
                }
            }
        }
    }
}

TEST(TriggerTransitions, WriteFailingPartWayKeepsEarlierWritesAndRestoresTheCache) {
    constexpr int kHostError = -3333;
    for (const Transition& t : kTransitions) {
        const int port = 1;
        const std::vector<std::string> all = expandAll(port, t.steps);
        for (size_t k = 1; k <= all.size(); ++k) {
            SCOPED_TRACE(name(t) + " failing write " + std::to_string(k));
            for (bool throwOnError : {true, false}) {
                Context ctx;
                prepare(ctx, port, t);
                ctx.failNthWrite(static_cast<int>(k), kHostError);
                const int code = codeOf([&] { apply(ctx, port, t, throwOnError); });
                EXPECT_EQ(code, throwOnError ? kHostError : 0);

                std::vector<std::string> expected(all.begin(), all.begin() + static_cast<long>(k));
                expected.back() += " !" + std::to_string(kHostError);
                EXPECT_EQ(ctx.writeTrace(), expected);
                EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.oldMode);
                EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.oldState);
                for (int id : triggerRecordIds()) EXPECT_EQ(ctx.flags(port, id), 3) << "record " << id;
            }
        }
    }
}

TEST(TriggerTransitions, ModeTablesPerPort) {
    struct Case {
        int port;
        uint32_t mode;
        int code;
    };
    const Case cases[] = {
        {0, SY, FG_ERR_VALUE_REJECTED}, {1, SY, 0}, {3, SY, 0}, {0, 0, FG_ERR_VALUE_REJECTED},
        {2, 5, FG_ERR_VALUE_REJECTED},  {0, SW, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("port " + std::to_string(c.port) + " mode " + std::to_string(c.mode));
        Context ctx;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, c.port, c.mode, true); }), c.code);
        EXPECT_EQ(ctx.cache(c.port).FG_AREATRIGGERMODE, c.code ? G : c.mode);
        // A rejected value is silent without throwing and changes nothing.
        ctx.clearLog();
        EXPECT_NO_THROW(set_sdk_param_FG_AREATRIGGERMODE(ctx, c.port, 7, false));
        EXPECT_TRUE(ctx.log().empty());
    }
    Context ctx;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGERSTATE(ctx, 2, 3, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(2).FG_TRIGGERSTATE, SYNC);
}

// A stop from the asynchronous stop through the synchronous stop leaves the outputs enabled, so the generator
// mode's start from it drives the outputs from their selections again.
TEST(TriggerTransitions, SynchronousStopAfterAsynchronousStopStartsWithOutputsEnabled) {
    Context ctx;
    const int port = 2;
    ctx.cache(port).FG_TRIGGERSTATE = ACT;
    for (uint32_t state : {ASYNC, SYNC, ACT}) set_sdk_param_FG_TRIGGERSTATE(ctx, port, state, true);
    for (int i = 0; i < 8; ++i) {
        const std::string gpo = trig(port, "CameraControl_Select" + std::to_string(i) + "_Select_Select");
        EXPECT_EQ(ctx.stored(gpo), 3u);  // GND
    }
    EXPECT_EQ(ctx.stored(trig(port, "TriggerOutput_Select0_Select_Select")), 0u);  // NOT_PULSEGEN0: source 0
    EXPECT_EQ(ctx.stored(trig(port, "TriggerOutput_Select1_Select_Select")), 1u);  // NOT_PULSEGEN1: source 1
    EXPECT_EQ(ctx.stored(trig(port, "CameraControl_SelectTrigger_Select_Select")), 0u);
    EXPECT_EQ(ctx.stored(trig(port, "Generators_ClearQueuePulse_Mode")), 0u);
}

TEST(TriggerActions, OutputsOffOnAndGeneratorSteps) {
    Context ctx;
    triggerOutputsEnable(ctx, 2, false);
    EXPECT_EQ(ctx.writeTrace(), expand(2, "OUT0"));
    for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, 2);

    // While asynchronously stopped the two trigger outputs stay disabled.
    ctx.clearLog();
    ctx.cache(1).FG_TRIGGERSTATE = ASYNC;
    triggerOutputsEnable(ctx, 1, true);
    std::vector<std::string> nine = expand(1, "OUT1");
    nine.resize(18);
    EXPECT_EQ(ctx.writeTrace(), nine);

    ctx.clearLog();
    triggerGeneratorEnable(ctx, 0, false);
    EXPECT_EQ(ctx.writeTrace(), expand(0, "GEN0"));

    // A cached rate of 30 Hz reaches the rate setter as 30 Hz.
    ctx.clearLog();
    ctx.cache(3).FG_TRIGGER_FRAMESPERSECOND = 30.0;
    triggerResetQueue(ctx, 3);
    EXPECT_EQ(ctx.writes()[2].value, 4166657u);
    EXPECT_EQ(ctx.cache(3).FG_TRIGGER_FRAMESPERSECOND, 30.0);
}

TEST(TriggerActions, FailureInsideTheRateStepLeavesTheGeneratorHeld) {
    Context ctx;
    // A pulse of generator 0 as long as the period of 8 Hz: the rate setter refuses the cached rate.
    ctx.preset(trig(0, "PulseFormGenerators_PulseFormGenerator0_Width_Width"), 15625000);
    EXPECT_EQ(codeOf([&] { triggerGeneratorEnable(ctx, 0, true); }), FG_ERR_PULSE_TOO_LONG_1);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trig(0, "Generators_ClearQueuePulse_Mode"), 1),
                                                          w(trig(0, "Generators_EnableQueue_Select"), 0)}));
}

// In the other applets' layout (two ports on trigger process 2, four pulse-form generators and four trigger
// outputs, port 1 synchronized) the same procedure works on their registers and records.
TEST(TriggerTransitions, ParameterisedByTheApplet) {
    AppletTraits traits;
    traits.nrOfPorts = 2;
    traits.trigger.triggerProcess = 2;
    traits.trigger.syncPortMask = 0x2;
    traits.trigger.nrOfPulseFormGenerators = 4;
    traits.trigger.nrOfTriggerOutputs = 4;
    traits.trigger.outputOffSource = 5;
    vexa::test::FakeContext ctx(traits, 2);
    for (int id = 300216; id <= 300235; ++id) ctx.addRecord(1, id, 3);
    ctx.addRecord(1, 300249, 3);
    ctx.cache(1).FG_TRIGGERSTATE = ACT;
    set_sdk_param_FG_AREATRIGGERMODE(ctx, 1, SY, true);
    const auto trace = ctx.writeTrace();
    ASSERT_GE(trace.size(), 14u);
    EXPECT_EQ(trace[12], "Device1_Process2_Trigger_TriggerCam1_TriggerOutput_Select3_Select_Select=5");
    EXPECT_EQ(trace[13], "Device1_Process2_Trigger_TriggerCam1_Synchronize_SlaveMode_Select=1");
    EXPECT_EQ(trace[18],
              "Device1_Process2_Trigger_TriggerCam1_PulseFormGenerators_PulseFormGenerator3_"
              "ClearDownscale_Mode=2");
    for (int id = 300216; id <= 300235; ++id) EXPECT_EQ(ctx.flags(1, id), 7) << id;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 0, SY, true); }), FG_ERR_VALUE_REJECTED);
}

// Configuration loading applies a loaded pair against the pair in force, so both may change in one call: the
// transition passes through the stopped state.
TEST(TriggerTransitions, ModeAndStateChangedTogether) {
    const Transition cases[] = {
        {G, ASYNC, E, ACT, "CD RQ CLR CPD OUT1 EXT1"},  // change while stopped, then start E
        {G, SYNC, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
        {E, ACT, G, SYNC, "EXT0 GEN0"},  // stop E, then change while stopped
        {G, ACT, SY, ASYNC, "OUT0 GEN0 SYNC1 PFG0"},
        {SY, ACT, E, ASYNC, "OUT0 PFG0 SYNC0"},
        {SW, ASYNC, G, SYNC, "OUT1 GEN0"},
    };
    for (const Transition& t : cases) {
        SCOPED_TRACE(name(t));
        Context ctx;
        prepare(ctx, 1, t);
        ctx.cache(1).FG_AREATRIGGERMODE = t.newMode;
        ctx.cache(1).FG_TRIGGERSTATE = t.newState;
        switchTriggerModeAndState(ctx, 1, t.oldMode, t.oldState, t.newMode, t.newState);
        EXPECT_EQ(ctx.writeTrace(), expandAll(1, t.steps));
        EXPECT_EQ(ctx.flags(1, 8800), t.newMode == E ? 1 : 7);
    }
}
