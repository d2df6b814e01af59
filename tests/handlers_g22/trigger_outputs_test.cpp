// The thirteen output signals of a port of the four-generator trigger: every selection value of every
// output becomes its source index and polarity on trigger process 2; trigger outputs wait while the trigger
// is stopped asynchronously; switching the outputs on stops at the first selection that fails.
#include "trigger_outputs.h"
#include "area_trigger.h"
#include "g22_fixture.h"
#include "trigger_actions.h"

using namespace g22;

namespace {

using Setter = void (*)(HandlerContext&, int, uint32_t, bool);
using Getter = void (*)(HandlerContext&, int, uint32_t*);

// One row per output signal: its setter and getter, the register stem its select and polarity
// paths are built from, and the PortCache member that holds the selection.
struct Output {
    const char* name;
    Setter set;
    Getter get;
    std::string registerName;  // "<name>_Select_Select" and "<name>_Polarity_Invert" under TriggerCam<n>
    uint32_t PortCache::*cached;
    bool waitsInAsyncStop;
};

// Built once, on the first call. It holds thirteen rows in this order: camera trigger, GPO0 to
// GPO7, then trigger outputs 0 to 3. SwitchingOnStopsAtTheFirstSelectionThatFails expects the
// outputs to be switched on in this same order.
const std::vector<Output>& outputs() {
    static const std::vector<Output> all = {
        {"FG_TRIGGERCAMERA_OUT_SELECT", set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT,
         get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT, "CameraControl_SelectTrigger",
         &PortCache::FG_TRIGGERCAMERA_OUT_SELECT, false},
        {"FG_TRIGGERCAMERA_GPO0", set_sdk_param_FG_TRIGGERCAMERA_GPO0, get_sdk_param_FG_TRIGGERCAMERA_GPO0,
         "CameraControl_Select0", &PortCache::FG_TRIGGERCAMERA_GPO0, false},
        {"FG_TRIGGERCAMERA_GPO1", set_sdk_param_FG_TRIGGERCAMERA_GPO1, get_sdk_param_FG_TRIGGERCAMERA_GPO1,
         "CameraControl_Select1", &PortCache::FG_TRIGGERCAMERA_GPO1, false},
        {"FG_TRIGGERCAMERA_GPO2", set_sdk_param_FG_TRIGGERCAMERA_GPO2, get_sdk_param_FG_TRIGGERCAMERA_GPO2,
         "CameraControl_Select2", &PortCache::FG_TRIGGERCAMERA_GPO2, false},
        {"FG_TRIGGERCAMERA_GPO3", set_sdk_param_FG_TRIGGERCAMERA_GPO3, get_sdk_param_FG_TRIGGERCAMERA_GPO3,
         "CameraControl_Select3", &PortCache::FG_TRIGGERCAMERA_GPO3, false},
        {"FG_TRIGGERCAMERA_GPO4", set_sdk_param_FG_TRIGGERCAMERA_GPO4, get_sdk_param_FG_TRIGGERCAMERA_GPO4,
         "CameraControl_Select4", &PortCache::FG_TRIGGERCAMERA_GPO4, false},
        {"FG_TRIGGERCAMERA_GPO5", set_sdk_param_FG_TRIGGERCAMERA_GPO5, get_sdk_param_FG_TRIGGERCAMERA_GPO5,
         "CameraControl_Select5", &PortCache::FG_TRIGGERCAMERA_GPO5, false},
        {"FG_TRIGGERCAMERA_GPO6", set_sdk_param_FG_TRIGGERCAMERA_GPO6, get_sdk_param_FG_TRIGGERCAMERA_GPO6,
         "CameraControl_Select6", &PortCache::FG_TRIGGERCAMERA_GPO6, false},
        {"FG_TRIGGERCAMERA_GPO7", set_sdk_param_FG_TRIGGERCAMERA_GPO7, get_sdk_param_FG_TRIGGERCAMERA_GPO7,
         "CameraControl_Select7", &PortCache::FG_TRIGGERCAMERA_GPO7, false},
        {"FG_TRIGGEROUT_SELECT0", set_sdk_param_FG_TRIGGEROUT_SELECT0, get_sdk_param_FG_TRIGGEROUT_SELECT0,
         "TriggerOutput_Select0", &PortCache::FG_TRIGGEROUT_SELECT0, true},
        {"FG_TRIGGEROUT_SELECT1", set_sdk_param_FG_TRIGGEROUT_SELECT1, get_sdk_param_FG_TRIGGEROUT_SELECT1,
         "TriggerOutput_Select1", &PortCache::FG_TRIGGEROUT_SELECT1, true},
        {"FG_TRIGGEROUT_SELECT2", set_sdk_param_FG_TRIGGEROUT_SELECT2, get_sdk_param_FG_TRIGGEROUT_SELECT2,
         "TriggerOutput_Select2", &PortCache::FG_TRIGGEROUT_SELECT2, true},
        {"FG_TRIGGEROUT_SELECT3", set_sdk_param_FG_TRIGGEROUT_SELECT3, get_sdk_param_FG_TRIGGEROUT_SELECT3,
         "TriggerOutput_Select3", &PortCache::FG_TRIGGEROUT_SELECT3, true},
    };
    return all;
}

// Selection value -> source index (0-3 generators, 4 input bypass, 5 constant low) and polarity.
struct Map {
    // Example: value 8 maps to generator 2 inverted. Values 4 and 5 both use the constant low
    // source 5, differing only in polarity, and 10 and 11 use the input bypass 4.
    uint32_t value, source, invert;
};
constexpr Map kMap[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 5, 0},  {5, 5, 1},
                        {6, 0, 1}, {7, 1, 1}, {8, 2, 1}, {9, 3, 1}, {10, 4, 0}, {11, 4, 1}};

std::string sel(int port, const Output& o) {
    return trig(port, o.registerName + "_Select_Select");
}
std::string inv(int port, const Output& o) {
    return trig(port, o.registerName + "_Polarity_Invert");
}

}  // namespace

// 2 ports × 13 outputs × 12 values, each run in a fresh context. The source is written before the
// polarity, and the getter returns the selection value, not the source index.
TEST(FourGeneratorOutputs, EverySelectionOfEveryOutputWritesItsSourceThenItsPolarity) {
    for (int port : {0, 1}) {
        for (const Output& o : outputs()) {
            for (const Map& m : kMap) {
                SCOPED_TRACE(std::string(o.name) + " port " + std::to_string(port) + " value " +
                             std::to_string(m.value));
                Context ctx;
                // Setting the state to active lets both writes go to the design at once; in
                // TS_ASYNC_STOP the source would be held back.
                ctx.cache(port).FG_TRIGGERSTATE = TS_ACTIVE;
                ASSERT_EQ(codeOf([&] { o.set(ctx, port, m.value, true); }), 0);
                EXPECT_EQ(ctx.writeTrace(),
                          (std::vector<std::string>{w(sel(port, o), m.source), w(inv(port, o), m.invert)}));
                for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
                uint32_t back = 99;
                o.get(ctx, port, &back);
                EXPECT_EQ(back, m.value);
            }
        }
    }
}

// 12 is the first value past the table, and 0xFFFFFFFF is dropped silently without throwOnError.
// Neither changes the cache or touches a register.
TEST(FourGeneratorOutputs, ValuesOutsideTheTableChangeNothing) {
    Context ctx;
    for (const Output& o : outputs()) {
        SCOPED_TRACE(o.name);
        const uint32_t before = ctx.cache(1).*o.cached;
        EXPECT_EQ(codeOf([&] { o.set(ctx, 1, 12, true); }), FG_ERR_VALUE_REJECTED);
        EXPECT_NO_THROW(o.set(ctx, 1, 0xFFFFFFFFu, false));
        EXPECT_EQ(ctx.cache(1).*o.cached, before);
    }
    EXPECT_TRUE(ctx.log().empty());
    // A getter given a null pointer reports an invalid parameter and does not store anything.
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_TRIGGEROUT_SELECT2(ctx, 0, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_TRIGGEROUT_SELECT3(ctx, 0, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
}

// In the asynchronous stop every output, camera lines included, takes only its selection's polarity and keeps
// the source in the cache until the machine switches the outputs on again.
TEST(FourGeneratorOutputs, OutputsWaitForTheOutputsToComeOnAgain) {
    Context ctx;
    ctx.cache(0).FG_TRIGGERSTATE = TS_ACTIVE;
    // The stop is entered from the active state. clearLog() then removes its own writes, so only
    // the output writes are checked.
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ASYNC_STOP, true);
    ctx.clearLog();
    // Value 8 means source 2, inverted: only the polarity 1 goes out now, while the getter already
    // returns 8 from the cache.
    set_sdk_param_FG_TRIGGEROUT_SELECT2(ctx, 0, 8, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(trig(0, "TriggerOutput_Select2_Polarity_Invert"), 1)}));
    uint32_t back = 0;
    get_sdk_param_FG_TRIGGEROUT_SELECT2(ctx, 0, &back);
    EXPECT_EQ(back, 8u);
    ctx.clearLog();
    set_sdk_param_FG_TRIGGERCAMERA_GPO3(ctx, 0, 1, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(trig(0, "CameraControl_Select3_Polarity_Invert"), 0)}));

    ctx.clearLog();
    set_sdk_param_FG_TRIGGERSTATE(ctx, 0, TS_ACTIVE, true);
    EXPECT_EQ(ctx.stored(trig(0, "TriggerOutput_Select2_Select_Select")), 2u);
    EXPECT_EQ(ctx.stored(trig(0, "TriggerOutput_Select2_Polarity_Invert")), 1u);
    EXPECT_EQ(ctx.stored(trig(0, "CameraControl_Select3_Select_Select")), 1u);
    EXPECT_EQ(ctx.stored(trig(0, "CameraControl_Select3_Polarity_Invert")), 0u);
}

TEST(FourGeneratorOutputs, SwitchingOnStopsAtTheFirstSelectionThatFails) {
    // A selection outside the table that reached the cache unchecked (configuration loading).
    Context ctx;
    // Set directly in the cache, bypassing the setter's range check.
    ctx.cache(1).FG_TRIGGERCAMERA_GPO5 = 12;
    EXPECT_EQ(codeOf([&] { triggerOutputsEnable(ctx, 1, true); }), FG_ERR_VALUE_REJECTED);
    const auto trace = ctx.writeTrace();
    // Six outputs ahead of GPO5 each write select and polarity, giving 12 writes. GPO5 then fails
    // with nothing written for it, and its cache keeps 12.
    ASSERT_EQ(trace.size(), 12u);  // camera trigger and GPO0 to GPO4, select and polarity each
    EXPECT_EQ(trace.back(), w(trig(1, "CameraControl_Select4_Polarity_Invert"), 0));
    EXPECT_EQ(ctx.cache(1).FG_TRIGGERCAMERA_GPO5, 12u);

    // A failing polarity write: the new source stays in the design, the cache goes back.
    Context other;
    other.failWrite(trig(0, "TriggerOutput_Select1_Polarity_Invert"), -44);
    other.cache(0).FG_TRIGGERSTATE = TS_ACTIVE;
    // Value 9 maps to source 3, inverted. The source write succeeds before the polarity write
    // fails with -44, so the design holds 3 while the cache goes back to 7, the value a fresh
    // context starts with.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGEROUT_SELECT1(other, 0, 9, true); }), -44);
    EXPECT_EQ(other.stored(trig(0, "TriggerOutput_Select1_Select_Select")), 3u);
    EXPECT_EQ(other.cache(0).FG_TRIGGEROUT_SELECT1, 7u);
    // Without throwOnError the same failure is silent and still leaves 7.
    EXPECT_NO_THROW(set_sdk_param_FG_TRIGGEROUT_SELECT1(other, 0, 9, false));
    EXPECT_EQ(other.cache(0).FG_TRIGGEROUT_SELECT1, 7u);
}
