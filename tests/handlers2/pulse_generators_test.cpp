// Pulse-form generators: tick conversions, the fit of delay and width into the trigger period, and the
// coupling of downscale and phase through the records.
#include <cmath>
#include <vector>

#include "h2_fixture.h"
#include "pulse_generators.h"

using namespace h2;

namespace {

struct TickCase {
    int generator;
    bool width;    // width, else delay
    double value;  // microseconds
    uint32_t ticks;
    double readBack;
};

class PulseTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(PulseTicks, WritesTicksAndReadsBackTheDesignTime) {
    const TickCase& c = GetParam();
    Context ctx;
    const std::string path = pfg(0, c.generator, c.width ? "Width_Width" : "Delay_Delay");
    if (c.width)
        set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, 0, c.generator, c.value, true);
    else
        set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, 0, c.generator, c.value, true);
    ASSERT_EQ(ctx.writeTrace(), std::vector<std::string>{w(path, c.ticks)});
    EXPECT_EQ(ctx.writes()[0].dma, 0);
    EXPECT_EQ(ctx.writes()[0].type, FG_PARAM_TYPE_UINT32_T);
    double back = 0;
    if (c.width)
        get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, 0, c.generator, &back);
    else
        get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, 0, c.generator, &back);
    EXPECT_EQ(back, c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, PulseTicks,
    ::testing::Values(TickCase{0, false, 0.003, 0, 0.0},     //
                      TickCase{0, false, 0.007, 1, 0.008},   //
                      TickCase{1, false, 0.007, 1, 0.008},   // delays round on both
                      TickCase{0, true, 1.007, 126, 1.008},  // width of generator 0 rounds
                      TickCase{1, true, 1.007, 125, 1.0},    // generator 1 truncates
                      TickCase{0, true, 4000, 500000, 4000.0}, TickCase{1, true, 4000, 500000, 4000.0}));

// The start frame rate of 8 Hz gives a period of 125,000 us; the design holds the default widths.
struct PulseFit : ::testing::Test {
    Context ctx;
    void SetUp() override {
        ctx.preset(pfg(0, 0, "Width_Width"), 500000);  // 4000 us
        ctx.preset(pfg(0, 1, "Width_Width"), 500);     // 4 us
    }
    uint32_t phaseTo() { return ctx.rec(0, 300217).u.uiReg.to; }
};

TEST_F(PulseFit, DelaysAndDownscalesAgainstTheTriggerPeriod) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 124999, true);
    EXPECT_EQ(ctx.stored(pfg(0, 0, "Delay_Delay")), 15624875u);

    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 130000, true); }), -2079);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGER_PULSEFORMGEN0_DELAY, 124999);
    EXPECT_EQ(ctx.stored(pfg(0, 0, "Delay_Delay")), 15624875u);

    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(ctx, 0, 2, true);
    EXPECT_EQ(phaseTo(), 1u);
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 130000, true);
    EXPECT_EQ(ctx.stored(pfg(0, 0, "Delay_Delay")), 16250000u);

    ctx.clearLog();
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(ctx, 0, 1, true); }), -2078);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, 2u);
    EXPECT_EQ(phaseTo(), 1u);
    EXPECT_TRUE(ctx.writes().empty());
    // The check read the delay first, then the width.
    ASSERT_EQ(ctx.reads().size(), 2u);
    EXPECT_EQ(ctx.reads()[0].path, pfg(0, 0, "Delay_Delay"));
    EXPECT_EQ(ctx.reads()[1].path, pfg(0, 0, "Width_Width"));
}

TEST_F(PulseFit, ADelayIsComparedWithTheWidthTheDesignHolds) {
    // A width rejected by its fit check leaves the design's width; the delay check then uses that.
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 100000, true);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(ctx, 0, 126000, true); }), -2079);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGER_PULSEFORMGEN0_WIDTH, 4000.0);
    // Even a cache left holding a longer width (as configuration loading may leave it) is not consulted.
    ctx.cache(0).FG_TRIGGER_PULSEFORMGEN0_WIDTH = 126000;
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 120000, true);
    EXPECT_EQ(ctx.stored(pfg(0, 0, "Delay_Delay")), 15000000u);
}

TEST_F(PulseFit, AFailingReadRestoresTheCacheAndPassesTheCodeOn) {
    ctx.failRead(pfg(0, 0, "Width_Width"), -321);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 0, 5, true); }), -321);
    EXPECT_EQ(ctx.cache(0).FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.0);
    EXPECT_TRUE(ctx.writes().empty());
}

TEST(PulseDownscale, PhaseAndDownscaleBoundEachOther) {
    Context ctx;
    auto downscale = [&](uint32_t v) {
        return codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE(ctx, 2, v, true); });
    };
    auto phase = [&](uint32_t v) {
        return codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE(ctx, 2, v, true); });
    };
    EXPECT_EQ(phase(1), -6000);
    EXPECT_EQ(downscale(4), 0);
    EXPECT_EQ(ctx.rec(2, 300221).u.uiReg.to, 3u);
    EXPECT_EQ(phase(3), 0);
    EXPECT_EQ(ctx.stored(pfg(2, 1, "Downscale_SelectedPulse")), 4u);
    EXPECT_EQ(ctx.rec(2, 300220).u.uiReg.from, 4u);
    EXPECT_EQ(downscale(3), -6000);
    EXPECT_EQ(phase(0), 0);
    EXPECT_EQ(ctx.rec(2, 300220).u.uiReg.from, 1u);
    EXPECT_EQ(downscale(0), -6000);
    EXPECT_EQ(downscale(8), -6000);
    EXPECT_EQ(downscale(7), 0);
    EXPECT_EQ(ctx.stored(pfg(2, 1, "Downscale_Downscale")), 7u);
    EXPECT_EQ(ctx.rec(2, 300221).u.uiReg.to, 6u);
    for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, 2) << a.path;
    // Generator 0's records are not touched.
    EXPECT_EQ(ctx.rec(2, 300216).u.uiReg.from, 1u);
    EXPECT_EQ(ctx.rec(2, 300217).u.uiReg.to, 6u);
}

// A width whose tick count passes the 32-bit register is rejected before anything changes, even where the fit
// check would let it through (lowest trigger rate, downscale 2).
TEST(PulseWidthRegister, TickCountsBeyondThirtyTwoBitsAreRejected) {
    for (int g : {0, 1}) {
        Context ctx;
        ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND = 0.0291038304567337;
        set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, 0, g, 2, true);
        set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, 0, g, 34359738.36, true);
        // 34359738.36 us is 4294967295 ticks of 8 ns, a whole tick up to floating-point error.
        EXPECT_EQ(ctx.stored(pfg(0, g, "Width_Width")), 4294967295u);
        ctx.clearLog();
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, 0, g, 34359738.37, true); }),
                  -6000);
        EXPECT_EQ(ctx.cache(0).*(g == 0 ? &SignalCache::FG_TRIGGER_PULSEFORMGEN0_WIDTH
                                        : &SignalCache::FG_TRIGGER_PULSEFORMGEN1_WIDTH),
                  34359738.36);
        EXPECT_TRUE(ctx.log().empty());
    }
}

TEST(PulseGenerators, TheFamilyFollowsTheApplet) {
    // A two-generator applet has no generator 2: -2070, dropped without throwing.
    Context two;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(two, 0, 1.0, true); }), -2070);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(two, 0, 1.0, false); }), 0);
    uint32_t v = 0;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(two, 0, &v); }), -2070);

    // Four generators in trigger process 1: generator 3 truncates its width like generator 1.
    Context four;
    four.mutableTraits().trigger.nrOfPulseFormGenerators = 4;
    four.mutableTraits().trigger.triggerProcess = 1;
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(four, 0, 1.007, true);
    EXPECT_EQ(four.writeTrace(),
              std::vector<std::string>{w("Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_"
                                         "PulseFormGenerator3_Width_Width",
                                         125)});
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE(four, 0, 3, true);
    EXPECT_EQ(four.rec(0, 300229).u.uiReg.to, 2u);
}

TEST(PulseGenerators, GettersAnswerDownscaleAndPhaseFromTheCacheAndTimesFromTheDesign) {
    Context ctx;
    ctx.cache(1).FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE = 5;
    ctx.cache(1).FG_TRIGGER_PULSEFORMGEN0_DELAY = 77.0;
    ctx.preset(pfg(1, 0, "Delay_Delay"), 1000);
    uint32_t u = 0;
    double d = 0;
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(ctx, 1, &u);
    EXPECT_EQ(u, 5u);
    EXPECT_TRUE(ctx.log().empty());
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(ctx, 1, &d);
    EXPECT_EQ(d, 8.0);
    EXPECT_EQ(ctx.reads().at(0).dma, 1);
    ctx.failRead(pfg(1, 0, "Width_Width"), -5);
    d = 3;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(ctx, 1, &d); }), -5);
    EXPECT_EQ(d, 3);
}

}  // namespace
