// Trigger input (debounce, sources, polarity, pulse counter clear) and trigger outputs (selection routes, the
// silent trigger outputs in the asynchronous stop, output statistics source).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "h2_fixture.h"
#include "trigger_input.h"
#include "trigger_outputs.h"

using namespace h2;

namespace {

// Checks the trigger handlers by calling each setter or getter on a fresh Context and comparing
// what it records: the register write trace, each access's dma index, reads, the log and the
// per-port cache. Debounce tests trace how a time in microseconds becomes whole filter units of
// 0.024 us and back. Output tests drive every selection handler from one table of function
// pointers, so each port, output and route value is checked the same way. A port's FG_TRIGGERSTATE
// decides whether the select register is written. Error paths are checked through the code that
// codeOf reports for a call.
const std::string kDebounce = "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period";

// One worked debounce value: the time passed to the setter, the unit count it must write, and the
// time the getter then returns (units times 0.024).
struct DebounceCase {
    double value;
    uint32_t units;
    double readBack;
};

class Debounce : public ::testing::TestWithParam<DebounceCase> {};

TEST_P(Debounce, WritesFilterUnitsAndReadsThemBack) {
    const DebounceCase& c = GetParam();
    Context ctx;
    set_sdk_param_FG_TRIGGERIN_DEBOUNCE(ctx, 0, c.value, true);
    ASSERT_EQ(ctx.writeTrace(), std::vector<std::string>{w(kDebounce, c.units)});
    double back = 0;
    get_sdk_param_FG_TRIGGERIN_DEBOUNCE(ctx, 0, &back);
    EXPECT_EQ(back, c.readBack);
}

// 1.0 gives 41.67 units, rounded to 42 and read back as 1.008; 0.06 sits on the 2.5 half step but
// its double lies just below it, so it gives 2; 1.5 is exact in binary and on the 62.5 half step,
// so it gives 63.
INSTANTIATE_TEST_SUITE_P(WorkedValues, Debounce,
                         ::testing::Values(DebounceCase{0.048, 2, 0.048}, DebounceCase{1.512, 63, 1.512},
                                           DebounceCase{1.0, 42, 1.008}, DebounceCase{0.06, 2, 0.048},
                                           DebounceCase{0.072, 3, 0.072}, DebounceCase{1.5, 63, 1.512},
                                           DebounceCase{0.5, 21, 0.504}));

// The decimal half steps 0.012 + 0.024 k us (k = 2 .. 62): a double just below its half step gives the lower
// unit, one on or above it the upper. Which doubles lie below is decided exactly, in integers.
TEST(DebounceHalfSteps, EachHalfStepRoundsByWhereItsDoubleLies) {
    // Counts the half steps whose nearest double lies below the decimal value.
    int lower = 0;
    for (int k = 2; k <= 62; ++k) {
        const int thousandths = 12 + 24 * k;
        // Builds the decimal text with three fraction digits, padding one zero, so that strtod
        // yields the same double a user's literal would.
        const std::string text = std::to_string(thousandths / 1000) + "." +
                                 std::string(thousandths % 1000 < 100 ? "0" : "") +
                                 std::to_string(thousandths % 1000);
        const double v = std::strtod(text.c_str(), nullptr);
        int exponent = 0;
        const double fraction = std::frexp(v, &exponent);  // v = fraction * 2^exponent
        // The fraction in [0.5, 1) scaled by 2^53 is an exact integer mantissa, so no rounding
        // enters the comparison.
        const auto mantissa = static_cast<unsigned __int128>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent;  // v = mantissa / 2^shift
        // v < thousandths/1000 is tested as mantissa*1000 < thousandths*2^shift; for 0.06 the
        // exponent is -4 and the shift is 57, which fits in 128 bits.
        const bool below = mantissa * 1000 < static_cast<unsigned __int128>(thousandths) << shift;
        lower += below;

        Context ctx;
        set_sdk_param_FG_TRIGGERIN_DEBOUNCE(ctx, 0, v, true);
        EXPECT_EQ(ctx.stored(kDebounce), static_cast<uint64_t>(below ? k : k + 1)) << text;
    }
    // Of the 61 half steps from k = 2 to 62, 30 have doubles below their decimal value.
    EXPECT_EQ(lower, 30);
}

// The setter on port 2 writes the board's one register through dma 2; a read on port 0 then
// returns the rounded register value 0.504, not port 0's cached 1.0. Port 2's cache keeps the
// unrounded 0.5.
TEST(DebounceRegister, OneRegisterForTheBoardOneCachePerPort) {
    Context ctx;
    set_sdk_param_FG_TRIGGERIN_DEBOUNCE(ctx, 2, 0.5, true);
    ASSERT_EQ(ctx.writes().size(), 1u);
    EXPECT_EQ(ctx.writes()[0].dma, 2);
    double port0 = 0;
    get_sdk_param_FG_TRIGGERIN_DEBOUNCE(ctx, 0, &port0);
    EXPECT_EQ(port0, 0.504);
    EXPECT_EQ(ctx.reads().back().dma, 0);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGERIN_DEBOUNCE, 1.0);
    EXPECT_EQ(ctx.cache(2).FG_TRIGGERIN_DEBOUNCE, 0.5);
}

TEST(TriggerInput, TableSettersWriteTheirValue) {
    Context ctx;
    set_sdk_param_FG_TRIGGERIN_POLARITY(ctx, 0, 1, true);
    set_sdk_param_FG_TRIGGERIN_SRC(ctx, 3, 7, true);
    set_sdk_param_FG_TRIGGERIN_BYPASS_SRC(ctx, 1, 5, true);
    // A clear request of 1 writes mode 2, and a repeated request is written again rather than
    // skipped.
    set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR(ctx, 2, 1, true);
    set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR(ctx, 2, 1, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(trig(0, "InputSelect_Polarity_Invert"), 1),
                                        w(trig(3, "InputSelect_Select_Select"), 7),
                                        w(trig(1, "InputSelect_BypassSelect_Select"), 5),
                                        w(trig(2, "InputStatistics_ClearPulses_Mode"), 2),
                                        w(trig(2, "InputStatistics_ClearPulses_Mode"), 2)}));
    // Each write goes through the dma of the port it was made for.
    const std::vector<int> dmas = {0, 3, 1, 2, 2};
    for (size_t i = 0; i < dmas.size(); ++i) EXPECT_EQ(ctx.writes()[i].dma, dmas[i]);
    uint32_t v = 0;
    get_sdk_param_FG_TRIGGERIN_SRC(ctx, 3, &v);
    EXPECT_EQ(v, 7u);
    get_sdk_param_FG_TRIGGERIN_BYPASS_SRC(ctx, 1, &v);
    EXPECT_EQ(v, 5u);
    get_sdk_param_FG_TRIGGERIN_POLARITY(ctx, 0, &v);
    EXPECT_EQ(v, 1u);
}

// --- Trigger outputs.

using OutputSetter = void (*)(HandlerContext&, int, uint32_t, bool);
using OutputGetter = void (*)(HandlerContext&, int, uint32_t*);
// One selection handler pair and the register path under the port's trigger module that its select
// and invert registers extend.
struct Output {
    const char* name;
    OutputSetter set;
    OutputGetter get;
    std::string registers;  // "<group>_<output>" below the port's trigger module
    bool triggerOutput;
};

// Built once, on first call, and shared by every test below.
const std::vector<Output>& outputs() {
    static const std::vector<Output> all = {
        {"OUT_SELECT", set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT, get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT,
         "CameraControl_SelectTrigger", false},
        {"GPO0", set_sdk_param_FG_TRIGGERCAMERA_GPO0, get_sdk_param_FG_TRIGGERCAMERA_GPO0,
         "CameraControl_Select0", false},
        {"GPO1", set_sdk_param_FG_TRIGGERCAMERA_GPO1, get_sdk_param_FG_TRIGGERCAMERA_GPO1,
         "CameraControl_Select1", false},
        {"GPO2", set_sdk_param_FG_TRIGGERCAMERA_GPO2, get_sdk_param_FG_TRIGGERCAMERA_GPO2,
         "CameraControl_Select2", false},
        {"GPO3", set_sdk_param_FG_TRIGGERCAMERA_GPO3, get_sdk_param_FG_TRIGGERCAMERA_GPO3,
         "CameraControl_Select3", false},
        {"GPO4", set_sdk_param_FG_TRIGGERCAMERA_GPO4, get_sdk_param_FG_TRIGGERCAMERA_GPO4,
         "CameraControl_Select4", false},
        {"GPO5", set_sdk_param_FG_TRIGGERCAMERA_GPO5, get_sdk_param_FG_TRIGGERCAMERA_GPO5,
         "CameraControl_Select5", false},
        {"GPO6", set_sdk_param_FG_TRIGGERCAMERA_GPO6, get_sdk_param_FG_TRIGGERCAMERA_GPO6,
         "CameraControl_Select6", false},
        {"GPO7", set_sdk_param_FG_TRIGGERCAMERA_GPO7, get_sdk_param_FG_TRIGGERCAMERA_GPO7,
         "CameraControl_Select7", false},
        {"SELECT0", set_sdk_param_FG_TRIGGEROUT_SELECT0, get_sdk_param_FG_TRIGGEROUT_SELECT0,
         "TriggerOutput_Select0", true},
        {"SELECT1", set_sdk_param_FG_TRIGGEROUT_SELECT1, get_sdk_param_FG_TRIGGEROUT_SELECT1,
         "TriggerOutput_Select1", true}};
    return all;
}

// Selection value -> select and invert register values.
struct Route {
    uint32_t value, select, invert;
};
// Values 5, 6, 7 and 11 set the invert bit. For example, 11 selects source 2 inverted, and 6
// selects source 0 inverted. Values missing from this table are rejected.
const Route kRoutes[] = {{0, 0, 0}, {1, 1, 0}, {4, 3, 0},  {5, 3, 1},
                         {6, 0, 1}, {7, 1, 1}, {10, 2, 0}, {11, 2, 1}};

TEST(TriggerOutputs, EveryValueOfEveryOutputWritesItsSelectThenItsInvert) {
    for (int port = 0; port < 4; ++port)
        for (const Output& o : outputs())
            for (const Route& r : kRoutes) {
                Context ctx;
                // Only the active state makes the setter write both registers.
                ctx.cache(port).FG_TRIGGERSTATE = 0;  // TS_ACTIVE
                o.set(ctx, port, r.value, true);
                const std::string base = trig(port, o.registers);
                EXPECT_EQ(ctx.writeTrace(),
                          (std::vector<std::string>{w(base + "_Select_Select", r.select),
                                                    w(base + "_Polarity_Invert", r.invert)}))
                    << o.name << " " << r.value << " port " << port;
                for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
                uint32_t back = 99;
                o.get(ctx, port, &back);
                EXPECT_EQ(back, r.value);
            }
}

TEST(TriggerOutputs, ValuesOutsideTheTableAreRejected) {
    for (const Output& o : outputs())
        for (uint32_t bad : {2u, 3u, 8u, 9u, 12u}) {
            Context ctx;
            uint32_t before = 0;
            o.get(ctx, 0, &before);
            // With the last argument true an unlisted value returns -6000. With it false the call
            // returns 0. Either way the cache and log stay unchanged.
            EXPECT_EQ(codeOf([&] { o.set(ctx, 0, bad, true); }), -6000) << o.name << " " << bad;
            EXPECT_EQ(codeOf([&] { o.set(ctx, 0, bad, false); }), 0);
            uint32_t after = 0;
            o.get(ctx, 0, &after);
            EXPECT_EQ(after, before);
            EXPECT_TRUE(ctx.log().empty());
        }
}

// In the asynchronous stop every output keeps the constant source the stop gave it and takes only the
// polarity of its selection; the source waits in the cache.
TEST(TriggerOutputs, OutputsKeepTheirSourceInTheAsynchronousStopOnly) {
    for (uint32_t state : {0u, 1u, 2u})
        for (const Output& o : outputs()) {
            Context ctx;
            ctx.cache(1).FG_TRIGGERSTATE = state;
            o.set(ctx, 1, 10, true);
            // State 1 is the asynchronous stop: only the invert register is written, yet the
            // getter still returns 10 from the cache.
            const bool silent = state == 1;
            EXPECT_EQ(ctx.writes().size(), silent ? 1u : 2u) << o.name << " state " << state;
            uint32_t back = 0;
            o.get(ctx, 1, &back);
            EXPECT_EQ(back, 10u);
        }
}

// In a fresh context every port reads SELECT0 = 6 (source 0 inverted), SELECT1 = 7 (source 1
// inverted), OUT_SELECT = 0 and GPO3 = 4.
TEST(TriggerOutputs, StartValues) {
    Context ctx;
    for (int port = 0; port < 4; ++port) {
        uint32_t v = 0;
        get_sdk_param_FG_TRIGGEROUT_SELECT0(ctx, port, &v);
        EXPECT_EQ(v, 6u);
        get_sdk_param_FG_TRIGGEROUT_SELECT1(ctx, port, &v);
        EXPECT_EQ(v, 7u);
        get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(ctx, port, &v);
        EXPECT_EQ(v, 0u);
        get_sdk_param_FG_TRIGGERCAMERA_GPO3(ctx, port, &v);
        EXPECT_EQ(v, 4u);
    }
}

// The select register is written before the invert register, so when the invert write fails with
// -44 the select already holds 2 (from value 11). The cache falls back to its old 0 and the error
// code is returned.
TEST(TriggerOutputs, AFailingInvertWriteKeepsTheNewSelectAndRestoresTheCache) {
    Context ctx;
    ctx.failWrite(trig(0, "CameraControl_SelectTrigger_Polarity_Invert"), -44);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(ctx, 0, 11, true); }), -44);
    EXPECT_EQ(ctx.stored(trig(0, "CameraControl_SelectTrigger_Select_Select")), 2u);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGERCAMERA_OUT_SELECT, 0u);
}

TEST(TriggerOutputs, RoutesAndRegistersFollowTheApplet) {
    // Four trigger outputs; a port without a third output rejects it.
    Context two;
    // The default traits have no third trigger output, so SELECT2 returns -2070 before any write.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGEROUT_SELECT2(two, 0, 4, true); }), -2070);
    Context four;
    // Four outputs and trigger process 2 change the register names: port 1 uses Process2 and
    // TriggerCam1.
    four.mutableTraits().trigger.nrOfTriggerOutputs = 4;
    four.mutableTraits().trigger.triggerProcess = 2;
    four.cache(1).FG_TRIGGERSTATE = 0;
    // Value 7 routes to select 1 with invert 1.
    set_sdk_param_FG_TRIGGEROUT_SELECT3(four, 1, 7, true);
    EXPECT_EQ(four.writeTrace(),
              (std::vector<std::string>{
                  w("Device1_Process2_Trigger_TriggerCam1_TriggerOutput_Select3_Select_Select", 1),
                  w("Device1_Process2_Trigger_TriggerCam1_TriggerOutput_Select3_Polarity_Invert", 1)}));
}

// Only sources 0 and 1 are accepted, and each is written unchanged through the port's dma. Source
// 2 returns -6000 and leaves the log empty.
TEST(OutputStatistics, TheSourceIsWrittenUnchanged) {
    for (uint32_t source : {0u, 1u}) {
        Context ctx;
        set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, 3, source, true);
        EXPECT_EQ(ctx.writeTrace(),
                  std::vector<std::string>{w(trig(3, "OutputStatistics_Select_Select"), source)});
        EXPECT_EQ(ctx.writes()[0].dma, 3);
        uint32_t back = 9;
        get_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, 3, &back);
        EXPECT_EQ(back, source);
    }
    Context ctx;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, 0, 2, true); }), -6000);
    EXPECT_TRUE(ctx.log().empty());
}

}  // namespace
