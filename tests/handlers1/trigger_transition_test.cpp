// The area trigger's transitions: for every mode and state change, the ordered design writes the host
// receives, the access flags of the trigger records afterwards, and what a write failing part way leaves
// behind.
#include "area_trigger.h"
#include "h1_fixture.h"
#include "trigger_actions.h"
#include "trigger_transitions.h"

using namespace h1;

namespace {

using namespace vexa::test::trigger;

// Four ports on trigger process 4, two pulse-form generators and two trigger outputs switched off to GND (3).
constexpr Layout kLayout{
    .triggerProcess = 4, .nrOfPorts = 4, .pulseFormGenerators = 2, .triggerOutputs = 2, .offSource = 3};

std::vector<std::string> expand(int port, const std::string& step) {
    return stepWrites(kLayout, port, step);
}
std::vector<std::string> expandAll(int port, const std::string& steps) {
    return stepsWrites(kLayout, port, steps);
}
void prepare(Context& ctx, int port, const Transition& t) {
    vexa::test::trigger::prepare(ctx, port, t, triggerRecordIds());
}

}  // namespace

TEST(TriggerTransitions, WritesInOrderAndReopensRecords) {
    checkEveryTransition<Context>(kLayout, {0, 1, 3}, {1, 3}, triggerRecordIds());
}

TEST(TriggerTransitions, WriteFailingPartWayKeepsEarlierWritesAndRestoresTheCache) {
    checkWriteFailingPartWay<Context>(kLayout, 1, triggerRecordIds());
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

    // While asynchronously stopped every output keeps its constant source and takes its selection's polarity.
    ctx.clearLog();
    ctx.cache(1).FG_TRIGGERSTATE = ASYNC;
    triggerOutputsEnable(ctx, 1, true);
    std::vector<std::string> polarities;
    for (const std::string& write : expand(1, "OUT1"))
        if (write.find("_Polarity_Invert=") != std::string::npos)
            polarities.push_back(write);
    EXPECT_EQ(ctx.writeTrace(), polarities);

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
    ASSERT_GE(trace.size(), 25u);
    // The outputs off, the generator held with its queue off and the minimum period of the queue mode off,
    // then the slave mode and the clears of the four pulse-form generators.
    EXPECT_EQ(trace[12], "Device1_Process2_Trigger_TriggerCam1_TriggerOutput_Select3_Select_Select=5");
    EXPECT_EQ(trace[13], "Device1_Process2_Trigger_TriggerCam1_Generators_ClearQueuePulse_Mode=1");
    EXPECT_EQ(trace[14], "Device1_Process2_Trigger_TriggerCam1_Generators_EnableQueue_Select=0");
    EXPECT_EQ(trace[15], "Device1_Process2_Trigger_TriggerCam1_Generators_Generator_MinimumPeriod_Number=10");
    EXPECT_EQ(trace[16], "Device1_Process2_Trigger_TriggerCam1_Synchronize_SlaveMode_Select=1");
    EXPECT_EQ(trace[21],
              "Device1_Process2_Trigger_TriggerCam1_PulseFormGenerators_PulseFormGenerator3_"
              "ClearDownscale_Mode=2");
    for (int id = 300216; id <= 300235; ++id) EXPECT_EQ(ctx.flags(1, id), 7) << id;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 0, SY, true); }), FG_ERR_VALUE_REJECTED);
}

// Configuration loading applies a loaded pair against the pair in force, so both may change in one call: the
// transition passes through the stopped state.
TEST(TriggerTransitions, ModeAndStateChangedTogether) {
    const Transition cases[] = {
        {G, ASYNC, E, ACT, "RQ CD RQ CLR CPD OUT1 EXT1"},  // change while stopped, then start E
        {G, SYNC, SW, ACT, "RQ OUT0 CD RQ CLR CPD OUT1"},
        {E, ACT, G, SYNC, "EXT0 HOLD RATE"},  // stop E, then change while stopped
        {G, ACT, SY, ASYNC, "OUT0 GEN0 MIN10 SYNC1 PFG0"},
        {SY, ACT, E, ASYNC, "OUT0 PFG0 SYNC0 RQ"},
        {SW, ASYNC, G, SYNC, "CQ OUT1 HOLD RATE"},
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
