// Pulse-form generators 2 and 3 of both ports: microseconds to 8 ns ticks, the pulse check against the
// trigger period (8 Hz: 125000 us), the coupling of downscale and phase, the downscaler clears.
#include "area_trigger.h"
#include "g22_fixture.h"
#include "pulse_generators.h"
#include "trigger_actions.h"

using namespace g22;

namespace {

using TimeSetter = void (*)(HandlerContext&, int, double, bool);
using CountSetter = void (*)(HandlerContext&, int, uint32_t, bool);

// One pulse-form generator's setters, the ids of its downscale and phase records and its cached
// width as a member pointer, so one test body covers generators 2 and 3; the ids follow the
// fixture's 300216 + 4 * g and 300217 + 4 * g, e.g. g = 3 gives 300228 and 300229.
struct Generator {
    int g;
    TimeSetter width, delay;
    CountSetter downscale, phase;
    int downscaleId, phaseId;
    double PortCache::*widthCache;
};
const Generator kGenerators[] = {
    {2, set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH, set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY,
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
     300224, 300225, &PortCache::FG_TRIGGER_PULSEFORMGEN2_WIDTH},
    {3, set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH, set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY,
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
     300228, 300229, &PortCache::FG_TRIGGER_PULSEFORMGEN3_WIDTH},
};

}  // namespace

TEST(PulseGenerators23, TimesBecomeTicks) {
    struct Row {
        bool width;
        double us;
        uint32_t downscale;
        int code;
        uint64_t ticks;
    };
    // Ticks are microseconds times 125 (8 ns each): 4.0 us gives 500, 1.0125 us gives 126.5625,
    // cut to 126 for a width and rounded to 127 for a delay. 1.0 us (125 ticks) is taken, 0.999 us
    // is not. At 8 Hz the period is 125000 us, so 124999 us (15624875 ticks) fits and 125000 us
    // only once downscale 2 doubles the period. 68000000 us is 8.5e9 ticks, beyond 32 bits.
    const Row rows[] = {
        {true, 4.0, 1, 0, 500},
        {true, 1.0125, 1, 0, 126},   // widths are truncated
        {false, 1.0125, 1, 0, 127},  // delays are rounded
        {true, 1.0, 1, 0, 125},
        {true, 0.999, 1, FG_ERR_VALUE_REJECTED, 0},
        {true, 124999.0, 1, 0, 15624875},
        {true, 125000.0, 1, FG_ERR_PULSE_TOO_LONG_1, 0},  // equal to the period
        {true, 125000.0, 2, 0, 15625000},
        {true, 68000000.0, 2, FG_ERR_VALUE_REJECTED, 0},  // in range, but 8.5e9 ticks do not fit 32 bits
        {true, 68000000.5, 1, FG_ERR_VALUE_REJECTED, 0},
        {false, 0.0, 1, 0, 0},
        {false, 125000.0, 1, FG_ERR_PULSE_TOO_LONG_1, 0},
        {false, 34000000.5, 1, FG_ERR_VALUE_REJECTED, 0},
        {false, -0.5, 1, FG_ERR_VALUE_REJECTED, 0},
    };
    for (const Generator& gen : kGenerators) {
        for (int port : {0, 1}) {
            for (const Row& r : rows) {
                SCOPED_TRACE("generator " + std::to_string(gen.g) + " port " + std::to_string(port) +
                             (r.width ? " width " : " delay ") + std::to_string(r.us));
                // A fresh context per row, so every row starts from the start values, among them a
                // cached width of 4.0 us.
                Context ctx;
                // The downscale goes in first because it stretches the period the pulse is checked
                // against; the log is cleared so only the time setter's write is compared.
                gen.downscale(ctx, port, r.downscale, true);
                ctx.clearLog();
                const TimeSetter set = r.width ? gen.width : gen.delay;
                EXPECT_EQ(codeOf([&] { set(ctx, port, r.us, true); }), r.code);
                const std::string reg = pfg(port, gen.g, r.width ? "Width_Width" : "Delay_Delay");
                if (r.code == 0) {
                    EXPECT_EQ(ctx.writeTrace(), std::vector<std::string>{w(reg, r.ticks)});
                    // The write carries the port as its DMA index although both ports' paths sit
                    // under Process2.
                    EXPECT_EQ(ctx.writes()[0].dma, port);
                } else {
                    EXPECT_TRUE(ctx.writes().empty());
                    // A refused time changes neither the design nor the cached width, which keeps
                    // 4.0 us in width and delay rows alike.
                    EXPECT_EQ(ctx.cache(port).*gen.widthCache, 4.0);
                }
            }
        }
    }
    // The getters report what the design holds.
    Context ctx;
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(ctx, 1, 1.0125, true);
    double width = 0;
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(ctx, 1, &width);
    // The getter reads the 126 ticks back from the design: 126 x 0.008 = 1.008 us, not the 1.0125
    // us that was asked for.
    EXPECT_EQ(width, 1.008);
}

// A width whose tick count needs more than 32 bits is refused before anything changes, even where the
// pulse would fit its period (downscale 7, about 0.03 Hz).
TEST(PulseGenerators23, WidthsBeyondThirtyTwoBitTicksAreRefused) {
    Context ctx;
    ctx.cache(0).FG_TRIGGER_FRAMESPERSECOND = 0.03;
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(ctx, 0, 7, true);
    ctx.clearLog();
    // 34359738.368 us x 125 is exactly 2^32 ticks, one more than 32 bits hold; nothing is read or
    // written and the cache keeps 4.0.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(ctx, 0, 34359738.368, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.log().empty());
    EXPECT_EQ(ctx.cache(0).FG_TRIGGER_PULSEFORMGEN2_WIDTH, 4.0);
    // 34359738.3625 us x 125 = 4294967295.3125, cut to 4294967295, the largest 32-bit tick count.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(ctx, 0, 34359738.3625, true); }), 0);
    EXPECT_EQ(ctx.stored(pfg(0, 2, "Width_Width")), 4294967295u);
}

TEST(PulseGenerators23, DownscaleAndPhaseBoundEachOther) {
    for (const Generator& gen : kGenerators) {
        SCOPED_TRACE(gen.g);
        Context ctx;
        auto downscale = [&](uint32_t v) { return codeOf([&] { gen.downscale(ctx, 1, v, true); }); };
        auto phase = [&](uint32_t v) { return codeOf([&] { gen.phase(ctx, 1, v, true); }); };
        // A phase has to stay below its downscale, and the downscale goes up to 7, so 8 is
        // refused.
        EXPECT_EQ(phase(1), FG_ERR_VALUE_REJECTED);  // downscale 1
        EXPECT_EQ(downscale(8), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(downscale(5), 0);
        // Downscale 5 lowers the phase record's upper bound to 4; phase 3 then raises the
        // downscale record's lower bound to 4.
        EXPECT_EQ(ctx.rec(1, gen.phaseId).u.uiReg.to, 4u);
        EXPECT_EQ(phase(3), 0);
        EXPECT_EQ(ctx.rec(1, gen.downscaleId).u.uiReg.from, 4u);
        // Both writes are in the trace since no clearLog ran in between; the phase 3 reaches
        // SelectedPulse as 4.
        EXPECT_EQ(ctx.writeTrace(),
                  (std::vector<std::string>{w(pfg(1, gen.g, "Downscale_Downscale"), 5),
                                            w(pfg(1, gen.g, "Downscale_SelectedPulse"), 4)}));
        EXPECT_EQ(downscale(7), 0);
        EXPECT_EQ(phase(6), 0);
        // With phase 6 the downscale's lower bound is 7, so downscale 2 fails until the phase is
        // back at 0.
        EXPECT_EQ(downscale(2), FG_ERR_VALUE_REJECTED);  // the phase must come down first
        EXPECT_EQ(phase(0), 0);
        EXPECT_EQ(downscale(2), 0);

        // A downscale that brings the width read back to the period is refused after the reads.
        ctx.preset(pfg(1, gen.g, "Width_Width"), 15625000);  // 125000 us
        ctx.clearLog();
        EXPECT_EQ(downscale(1), FG_ERR_PULSE_TOO_LONG_0);
        EXPECT_TRUE(ctx.writes().empty());
        uint32_t cached = 0;
        get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, 1, gen.g, &cached);
        // Neither the cache nor the register leaves 2.
        EXPECT_EQ(cached, 2u);
        EXPECT_EQ(ctx.stored(pfg(1, gen.g, "Downscale_Downscale")), 2u);
    }
}

// The clear of all four downscalers starts with the missing-frame monitor's reset; a failing write ends it.
TEST(PulseGenerators23, DownscalerClears) {
    Context ctx;
    // The missing-frame reset of camera 1 comes first, then ClearDownscale_Mode of generators 0 to
    // 3 in order, each written with 2.
    triggerClearPulseFormDownscales(ctx, 1);
    std::vector<std::string> expected = {
        w("Device1_Process2_Trigger_Monitoring_CheckForMissingFrame_Cam1_ResetMissing_Mode", 2)};
    for (int g = 0; g < 4; ++g) expected.push_back(w(pfg(1, g, "ClearDownscale_Mode"), 2));
    EXPECT_EQ(ctx.writeTrace(), expected);

    Context failing;
    failing.failWrite(pfg(0, 0, "ClearDownscale_Mode"), -21);
    // The failing clear of generator 0 ends the sequence: its -21 is thrown, it is the last trace
    // entry with the failure mark, and generators 1 to 3 are not written.
    EXPECT_EQ(codeOf([&] { triggerClearPulseFormDownscales(failing, 0); }), -21);
    EXPECT_EQ(failing.writeTrace(),
              (std::vector<std::string>{
                  w("Device1_Process2_Trigger_Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode", 2),
                  w(pfg(0, 0, "ClearDownscale_Mode"), 2) + " !-21"}));
}
