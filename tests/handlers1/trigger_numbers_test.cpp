// The trigger generator's numbers: minimum periods of the documented rates, the pulse fit check, the rate
// getter, the pulse multiplier's write order and the input downscale pair.
#include <cmath>
#include <limits>

#include "downscale.h"
#include "h1_fixture.h"
#include "numeric.h"
#include "trigger_rate.h"

using namespace h1;

namespace {
// The only register a rate change writes.
const std::string kMinimumPeriod = "Generators_Generator_MinimumPeriod_Number";
}

TEST(TriggerRate, MinimumPeriodOfTheDocumentedRates) {
    struct Case {
        double rate;
        uint32_t minimumPeriod;
    };
    // Plain double arithmetic gives one tick more for 10 Hz, 1 MHz and 12.5 MHz.
    const Case cases[] = {{0.0291038304567337, 4294967287u},
                          {1.0, 124999990},
                          {8.0, 15624990},
                          {10.0, 12499990},
                          {30.0, 4166657},
                          {1000.0, 124990},
                          {1e6, 115},
                          {1.25e7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Context ctx;
        set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 1, c.rate, true);
        EXPECT_EQ(ctx.writeTrace(), std::vector<std::string>{w(trig(1, kMinimumPeriod), c.minimumPeriod)});
        EXPECT_EQ(ctx.writes().at(0).dma, 1);
        double back = 0;
        get_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 1, &back);
        // The getter gives back the exact rate set, not one recomputed from the tick count.
        EXPECT_EQ(back, c.rate);
    }
}

TEST(TriggerRate, GetterReturnsTheAcceptedRateExactly) {
    Context ctx;
    // Rates such as 29.97 or 3333333.3 match no whole tick count, yet the cached value comes back
    // bit for bit.
    for (double rate : {0.0291038304567337, 0.1, 1.0, 7.3, 8.0, 29.97, 30.0, 59.94, 249.9, 999.0, 12345.678,
                        1e6, 3333333.3, 1.25e7}) {
        ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND = rate;
        double back = 0;
        get_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 0, &back);
        EXPECT_EQ(back, rate);
    }
}

TEST(TriggerRate, RangeAndNotANumberChangeNothing) {
    // Just below the lowest accepted rate, negative, just above 12.5 MHz, NaN and infinity are all
    // refused.
    for (double rate : {0.029103830456733, -1.0, 12500000.000000002, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(rate);
        Context ctx;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 0, rate, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_NO_THROW(set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 0, rate, false));
        EXPECT_TRUE(ctx.log().empty());
        // 8.0 is the default cached rate.
        EXPECT_EQ(ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND, 8.0);
    }
}

TEST(TriggerRate, PulsesMustEndWithinThePeriod) {
    struct Case {
        uint32_t width1Ticks;  // generator 1's width in the design
        uint32_t downscale1;
        uint32_t width0Ticks;
        double rate;
        int code;
    };
    // Ticks are 8 ns, so 125000 ticks is 1000 us. The pulse must end strictly before the period
    // does: 1000 us at 1000 Hz is refused and passes at 999 Hz (1001 us). With downscale 2 on
    // generator 1, the same pulse passes at 1000 Hz.
    const Case cases[] = {
        {125000, 1, 0, 1000.0, FG_ERR_PULSE_TOO_LONG_1},  // 1000 us pulse, 1000 us period
        {125000, 1, 0, 999.0, 0},
        {125000, 2, 0, 1000.0, 0},
        {500, 1, 500000, 250.0, FG_ERR_PULSE_TOO_LONG_1},  // the default widths: 4000 us and 4 us
        {500, 1, 500000, 249.9, 0},
        {500, 1, 0, 1.25e7, FG_ERR_PULSE_TOO_LONG_1},  // 4 us against 0.08 us
        {10, 1, 0, 1.25e7, FG_ERR_PULSE_TOO_LONG_1},   // 0.08 us: not shorter
        {9, 1, 0, 1.25e7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " width " + std::to_string(c.width1Ticks));
        Context ctx;
        ctx.preset(trig(2, "PulseFormGenerators_PulseFormGenerator1_Width_Width"), c.width1Ticks);
        ctx.preset(trig(2, "PulseFormGenerators_PulseFormGenerator0_Width_Width"), c.width0Ticks);
        ctx.cache(2).FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE = c.downscale1;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 2, c.rate, true); }), c.code);
        EXPECT_EQ(ctx.cache(2).FG_TRIGGER_FRAMESPERSECOND, c.code ? 8.0 : c.rate);
        // A refused rate writes nothing. An accepted rate writes only the minimum period.
        EXPECT_EQ(ctx.writes().size(), c.code ? 0u : 1u);
        // Delay and width of generator 0, then of generator 1.
        std::vector<std::string> read;
        for (const auto& a : ctx.reads()) read.push_back(a.path);
        const std::vector<std::string> order = {
            trig(2, "PulseFormGenerators_PulseFormGenerator0_Delay_Delay"),
            trig(2, "PulseFormGenerators_PulseFormGenerator0_Width_Width"),
            trig(2, "PulseFormGenerators_PulseFormGenerator1_Delay_Delay"),
            trig(2, "PulseFormGenerators_PulseFormGenerator1_Width_Width")};
        // All four pulse timing values are read in this order even when the check fails.
        EXPECT_EQ(read, order);
    }
}

TEST(TriggerRate, HostFailuresRestoreTheRate) {
    for (bool failRead : {true, false}) {
        Context ctx;
        // The read of generator 1's delay comes before the write, and the minimum period write is
        // the only write, so these cover a failure on either side of caching.
        if (failRead)
            ctx.failRead(trig(0, "PulseFormGenerators_PulseFormGenerator1_Delay_Delay"), -77);
        else
            ctx.failWrite(trig(0, kMinimumPeriod), -77);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 0, 30.0, true); }), -77);
        EXPECT_EQ(ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND, 8.0);
        EXPECT_NO_THROW(set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 0, 30.0, false));
        EXPECT_EQ(ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND, 8.0);
    }
}

TEST(TriggerMultiplier, SelectedPulseNeverExceedsTheDownscale) {
    struct Case {
        uint32_t from, to;
        bool downscaleFirst;
    };
    for (const Case& c : {Case{1, 4, true}, Case{4, 2, false}, Case{4, 4, false}, Case{1, 65535, true}}) {
        Context ctx;
        ctx.cache(3).FG_TRIGGER_MULTIPLY_PULSES = c.from;
        set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(ctx, 3, c.to, true);
        const std::string downscale = w(trig(3, "Generators_Sequence_Downscale"), c.to);
        const std::string selected = w(trig(3, "Generators_Sequence_SelectedPulse"), c.to);
        const std::string clear = w(trig(3, "Generators_ClearDownscale_Mode"), 2);
        // The order keeps the selected pulse at or below the downscale after each write. Raising
        // writes the downscale first, lowering or keeping writes the selected pulse first. The
        // clear with 2 always comes last.
        const std::vector<std::string> expected = c.downscaleFirst
                                                      ? std::vector<std::string>{downscale, selected, clear}
                                                      : std::vector<std::string>{selected, downscale, clear};
        EXPECT_EQ(ctx.writeTrace(), expected);
        uint32_t v = 0;
        get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(ctx, 3, &v);
        EXPECT_EQ(v, c.to);
    }
}

TEST(TriggerInputDownscale, PairStaysConsistentAndMovesTheRecordBounds) {
    Context ctx;
    auto ds = [&](uint32_t v) {
        return codeOf([&] { set_sdk_param_FG_TRIGGERIN_DOWNSCALE(ctx, 1, v, true); });
    };
    auto ph = [&](uint32_t v) {
        return codeOf([&] { set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE(ctx, 1, v, true); });
    };
    EXPECT_EQ(ph(0), 0);  // phase 0 with downscale 1 writes selected pulse 1
    EXPECT_EQ(ctx.writeTrace().back(), w(trig(1, "Downscale_Downscale_SelectedPulse"), 1));
    // The phase must be below the downscale, which is 1 here.
    EXPECT_EQ(ph(1), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ds(4), 0);
    // Downscale 4 moves the upper bound of record 300206 to 4 - 1 = 3.
    EXPECT_EQ(ctx.record(1, 300206)->u.uiReg.to, 3u);
    EXPECT_EQ(ph(4), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ph(3), 0);
    // The selected pulse written is phase + 1, so phase 3 writes 4.
    EXPECT_EQ(ctx.writeTrace().back(), w(trig(1, "Downscale_Downscale_SelectedPulse"), 4));
    // The lower bound of record 300205 becomes phase + 1 = 4, which is why downscale 3 is then
    // refused.
    EXPECT_EQ(ctx.record(1, 300205)->u.uiReg.from, 4u);
    EXPECT_EQ(ds(3), FG_ERR_VALUE_REJECTED);
    // 2147483647 (2^31 - 1) is the largest accepted downscale.
    EXPECT_EQ(ds(2147483647), 0);
    EXPECT_EQ(ds(2147483648u), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ds(4294967295u), FG_ERR_VALUE_REJECTED);

    // A failing write keeps both caches and both bounds.
    ctx.failWrite(trig(1, "Downscale_Downscale_Downscale"), -5);
    EXPECT_EQ(ds(10), -5);
    EXPECT_EQ(ctx.cache(1).FG_TRIGGERIN_DOWNSCALE, 2147483647u);
    // 2147483646 is the last accepted downscale less one. Neither the failed 10 nor its bound 9
    // took effect.
    EXPECT_EQ(ctx.record(1, 300206)->u.uiReg.to, 2147483646u);
    ctx.failWrite(trig(1, "Downscale_Downscale_SelectedPulse"), -5);
    EXPECT_EQ(ph(5), -5);
    EXPECT_EQ(ctx.cache(1).FG_TRIGGERIN_DOWNSCALE_PHASE, 3u);
    EXPECT_EQ(ctx.record(1, 300205)->u.uiReg.from, 4u);
}

TEST(Numeric, CheckedConversions) {
    using namespace vexa::handlers;
    // Conversion drops the fraction: 4294967295.9 gives 4294967295 and -0.5 gives 0. Only values
    // whose whole part leaves uint32 range, or NaN, are refused.
    EXPECT_EQ(toUInt32(4294967295.9L), 4294967295u);
    EXPECT_EQ(toUInt32(-0.5L), 0u);
    EXPECT_EQ(codeOf([] { toUInt32(4294967296.0L); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([] { toUInt32(-1.0L); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([] { toUInt32(std::numeric_limits<long double>::quiet_NaN()); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([] { toInt64(std::numeric_limits<long double>::infinity()); }), FG_ERR_VALUE_REJECTED);
    // 2.5 rounds up to 3.
    EXPECT_EQ(roundToUInt32(2.5L), 3u);
}
