// The trigger mode and state machine of the two-camera applet with four pulse-form generators: for every
// transition the ordered design writes on trigger process 2, the 42 trigger records afterwards, and what a
// write failing part way leaves behind; the frame rate checked against all four generators.
#include <cmath>
#include <limits>

#include "area_trigger.h"
#include "g22_fixture.h"
#include "trigger_rate.h"
#include "trigger_transitions.h"

using namespace g22;

namespace {

using namespace vexa::test::trigger;

// Two ports on trigger process 2, four pulse-form generators and four trigger outputs; the outputs' off
// source is the constant level 5.
constexpr Layout kLayout{
    .triggerProcess = 2, .nrOfPorts = 2, .pulseFormGenerators = 4, .triggerOutputs = 4, .offSource = 5};

}  // namespace

// Port 0 has no synchronized mode.
TEST(FourGeneratorTrigger, EveryTransitionWritesItsStepsInOrderThenReopensTheRecords) {
    checkEveryTransition<Context>(kLayout, {0, 1}, {1}, triggerRecordIds());
}

TEST(FourGeneratorTrigger, AWriteFailingPartWayEndsTheTransitionAndRestoresTheCache) {
    checkWriteFailingPartWay<Context>(kLayout, 1, triggerRecordIds());
}

TEST(FourGeneratorTrigger, OnlyPortOneOffersTheSynchronizedMode) {
    Context ctx;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 0, SY, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_AREATRIGGERMODE, G);
    EXPECT_TRUE(ctx.log().empty());
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 1, SY, true); }), 0);
    EXPECT_EQ(ctx.cache(1).FG_AREATRIGGERMODE, SY);
}

// The generator's rate is checked against the longest delay or width per downscale of all four generators
// and becomes the minimum period in ticks less 9.
TEST(FourGeneratorTrigger, FrameRateAgainstAllFourGenerators) {
    struct Case {
        const char* name;
        double rate;
        int generator;   // generator whose width the design holds (-1: none)
        uint32_t ticks;  // its width in ticks
        uint32_t downscale;
        int code;
        uint64_t minimumPeriod;  // written on success
    };
    const Case cases[] = {
        {"8 Hz", 8.0, -1, 0, 1, 0, 15624990},
        {"slowest", 0.0291038304567337, -1, 0, 1, 0, 4294967287u},
        {"fastest", 12500000.0, -1, 0, 1, 0, 0},
        {"below the slowest", 0.029, -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        {"above the fastest", 12500000.5, -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        // Generator 3's width of 100000 us: 10 Hz has exactly that period and fails, 9.9 Hz passes.
        {"generator 3 as long as the period", 10.0, 3, 12500000, 1, FG_ERR_PULSE_TOO_LONG_1, 0},
        {"generator 3 shorter than the period", 9.9, 3, 12500000, 1, 0, 12626253},
        {"generator 2 halved by its downscale", 10.0, 2, 12500000, 2, 0, 12499990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context ctx;
        if (c.generator >= 0) {
            ctx.preset(pfg(1, c.generator, "Width_Width"), c.ticks);
            ctx.cache(1).*(c.generator == 2 ? &PortCache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE
                                            : &PortCache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE) = c.downscale;
        }
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 1, c.rate, true); }), c.code);
        if (c.code == 0) {
            EXPECT_EQ(ctx.cache(1).FG_TRIGGER_FRAMESPERSECOND, c.rate);
            EXPECT_EQ(ctx.writeTrace(),
                      std::vector<std::string>{
                          w(trig(1, "Generators_Generator_MinimumPeriod_Number"), c.minimumPeriod)});
            // Delay, then width, of generators 0 to 3.
            std::vector<std::string> reads;
            for (const auto& a : ctx.reads()) reads.push_back(a.path);
            std::vector<std::string> expected;
            for (int g = 0; g < 4; ++g) {
                expected.push_back(pfg(1, g, "Delay_Delay"));
                expected.push_back(pfg(1, g, "Width_Width"));
            }
            EXPECT_EQ(reads, expected);
        } else {
            EXPECT_EQ(ctx.cache(1).FG_TRIGGER_FRAMESPERSECOND, 8.0);
            EXPECT_TRUE(ctx.writes().empty());
        }
    }
}
