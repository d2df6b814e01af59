// The eight-output trigger of the one-camera area applets on trigger process 1: every transition of the
// mode and state machine with its ordered writes and the 46 records reopened, a write failing at any point,
// trigger outputs 4 to 7 (their own ids, registers and caches), the seventeen writes that switch the outputs
// off, and the start routine.
#include "area_trigger.h"
#include "blocks/start_routines.h"
#include "onecam_fixture.h"
#include "trigger_actions.h"
#include "trigger_outputs.h"
#include "trigger_transitions.h"

using namespace onecam;

namespace {

using namespace vexa::test::trigger;

constexpr Layout kLayout{
    .triggerProcess = 1, .nrOfPorts = 1, .pulseFormGenerators = 4, .triggerOutputs = 8, .offSource = 5};

using Setter = void (*)(HandlerContext&, int, uint32_t, bool);
using Getter = void (*)(HandlerContext&, int, uint32_t*);

struct Output {
    int k;
    int id;
    Setter set;
    Getter get;
    uint32_t PortCache::*cached;
};
const Output kUpperOutputs[] = {
    {4, 300244, set_sdk_param_FG_TRIGGEROUT_SELECT4, get_sdk_param_FG_TRIGGEROUT_SELECT4,
     &PortCache::FG_TRIGGEROUT_SELECT4},
    {5, 300245, set_sdk_param_FG_TRIGGEROUT_SELECT5, get_sdk_param_FG_TRIGGEROUT_SELECT5,
     &PortCache::FG_TRIGGEROUT_SELECT5},
    {6, 300246, set_sdk_param_FG_TRIGGEROUT_SELECT6, get_sdk_param_FG_TRIGGEROUT_SELECT6,
     &PortCache::FG_TRIGGEROUT_SELECT6},
    {7, 300247, set_sdk_param_FG_TRIGGEROUT_SELECT7, get_sdk_param_FG_TRIGGEROUT_SELECT7,
     &PortCache::FG_TRIGGEROUT_SELECT7},
};

std::string selectOf(int k) {
    return trig("TriggerOutput_Select" + std::to_string(k) + "_Select_Select");
}
std::string invertOf(int k) {
    return trig("TriggerOutput_Select" + std::to_string(k) + "_Polarity_Invert");
}

}  // namespace

TEST(EightOutputTrigger, EveryTransitionWritesItsStepsInOrderThenReopensTheRecords) {
    checkEveryTransition<Context>(kLayout, {0}, {}, triggerRecordIds());
}

TEST(EightOutputTrigger, AWriteFailingPartWayEndsTheTransitionAndRestoresTheCache) {
    checkWriteFailingPartWay<Context>(kLayout, 0, triggerRecordIds(), false);
}

TEST(EightOutputTrigger, TheIdsBetweenTheOutputsAreNotTriggerRecords) {
    Context ctx;
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ACTIVE, true);
    for (int id = 300236; id <= 300243; ++id) EXPECT_EQ(ctx.flags(0, id), 3) << id;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 0, ATM_SYNCHRONIZED, true); }),
              FG_ERR_VALUE_REJECTED);
}

// Outputs 4 to 7 start at "Vcc", route every selection to their own register pair, and refuse 12.
TEST(EightOutputTrigger, OutputsFourToSevenRouteEverySelection) {
    struct Route {
        uint32_t value, select, invert;
    };
    constexpr Route kRoutes[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 5, 0},  {5, 5, 1},
                                 {6, 0, 1}, {7, 1, 1}, {8, 2, 1}, {9, 3, 1}, {10, 4, 0}, {11, 4, 1}};
    for (const Output& o : kUpperOutputs) {
        EXPECT_EQ(Context().cache(0).*o.cached, 5u) << o.k;
        for (const Route& r : kRoutes) {
            SCOPED_TRACE("output " + std::to_string(o.k) + " value " + std::to_string(r.value));
            Context ctx;
            ctx.cache(0).FG_TRIGGERSTATE = TS_ACTIVE;
            ASSERT_EQ(codeOf([&] { o.set(ctx, 0, r.value, true); }), 0);
            EXPECT_EQ(ctx.writeTrace(),
                      (std::vector<std::string>{w(selectOf(o.k), r.select), w(invertOf(o.k), r.invert)}));
            uint32_t back = 99;
            o.get(ctx, 0, &back);
            EXPECT_EQ(back, r.value);
        }
        Context ctx;
        EXPECT_EQ(codeOf([&] { o.set(ctx, 0, 12, true); }), FG_ERR_VALUE_REJECTED);
        EXPECT_NO_THROW(o.set(ctx, 0, 12, false));
        EXPECT_EQ(ctx.cache(0).*o.cached, 5u);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(codeOf([&] { o.get(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
    }
}

TEST(EightOutputTrigger, AFailedSecondWriteRestoresTheOutputsCache) {
    Context ctx;
    ctx.cache(0).FG_TRIGGERSTATE = TS_ACTIVE;
    ctx.failWrite(invertOf(6), -77);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGEROUT_SELECT6(ctx, 0, 9, true); }), -77);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGEROUT_SELECT6, 5u);
    EXPECT_EQ(ctx.stored(selectOf(6)), 3u);
}

// In the asynchronous stop a selection, camera lines included, writes only its polarity; the way back to
// active applies its source.
TEST(EightOutputTrigger, AnUpperOutputWaitsForTheOutputsToComeOnAgain) {
    Context ctx;
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ACTIVE, true);
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ASYNC_STOP, true);
    ctx.clearLog();
    set_sdk_param_FG_TRIGGEROUT_SELECT5(ctx, 0, 9, true);
    set_sdk_param_FG_TRIGGERCAMERA_GPO2(ctx, 0, 1, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{
                                    w(invertOf(5), 1), w(trig("CameraControl_Select2_Polarity_Invert"), 0)}));
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ACTIVE, true);
    EXPECT_EQ(ctx.stored(selectOf(5)), 3u);
    EXPECT_EQ(ctx.stored(invertOf(5)), 1u);
    EXPECT_EQ(ctx.stored(trig("CameraControl_Select2_Select_Select")), 1u);
}

// Outputs off: camera control 0 to 7, the camera trigger, trigger outputs 0 to 7, all to 5; the invert
// registers keep what they hold.
TEST(EightOutputTrigger, SwitchingTheOutputsOffWritesSeventeenSelects) {
    Context ctx;
    triggerOutputsEnable(ctx, 0, false);
    std::vector<std::string> expected;
    for (int k = 0; k < 8; ++k)
        expected.push_back(w(trig("CameraControl_Select" + std::to_string(k) + "_Select_Select"), 5));
    expected.push_back(w(trig("CameraControl_SelectTrigger_Select_Select"), 5));
    for (int k = 0; k < 8; ++k) expected.push_back(w(selectOf(k), 5));
    EXPECT_EQ(ctx.writeTrace(), expected);
}

// The start routine: simulator bound, normalisation value read-only, then outputs off, generator held, the
// cached outputs applied again and the pulse-form generators enabled.
TEST(EightOutputTrigger, StartRoutine) {
    Context ctx;
    ctx.record(0, 300108)->accessFlags = 7;
    for (vexa::engine::StartStep step : vexa::engine::kShadingAreaStart) step(ctx, 0);
    EXPECT_EQ(ctx.flags(0, 300108), 1);
    EXPECT_DOUBLE_EQ(ctx.record(0, 30106)->u.dReg.to, 1500.0);
    EXPECT_EQ(ctx.writeTrace(), stepsWrites(kLayout, 0, "OUT0 GEN0 OUT1 PFG1"));
}
