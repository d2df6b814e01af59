// Trigger statistics of the two-camera applet: the output counter's source, the four clears, the monitoring
// word both ports share (three bits per port) and the input periods reported as frequencies.
#include <cmath>
#include <cstring>

#include "area_trigger.h"
#include "blocks/area/derived_reads.h"
#include "engine/setters.h"
#include "g22_fixture.h"
#include "handler_support.h"
#include "status.h"
#include "trigger_outputs.h"
#include "trigger_statistics.h"

using namespace g22;

namespace {

using Setter = void (*)(HandlerContext&, int, uint32_t, bool);

// One row per clear that pulses: its setter, the PortCache member the setter stores into, and how
// the register path is built for a port, so one loop can check all three clears alike.
struct Clear {
    const char* name;
    Setter set;
    uint32_t PortCache::*cached;
    std::string (*path)(int port);
};
const Clear kPulseClears[] = {
    {"output pulse count", set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR,
     &PortCache::FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR,
     [](int port) { return trig(port, "OutputStatistics_ClearPulses_Mode"); }},
    {"missing frame response", set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
     &PortCache::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
     [](int port) {
         // For port 1 this gives
         // "Device1_Process2_Trigger_Monitoring_ClearMissingFrame_Cam1_Mode"; the port number is
         // placed in the name here, not passed through trig().
         return "Device1_Process2_Trigger_Monitoring_ClearMissingFrame_Cam" + std::to_string(port) + "_Mode";
     }},
    {"exceeded period limits", set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR,
     &PortCache::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR,
     [](int port) {
         // Unlike the missing frame path there is no underscore before "Cam": port 0 gives
         // "..._ClearOverrideCam0_Mode".
         return "Device1_Process2_Trigger_Monitoring_ClearOverrideCam" + std::to_string(port) + "_Mode";
     }},
};

// The min/max clear register is both read and written by its setter, so the test presets it to
// choose the level that is written next.
std::string clearMinMax(int port) {
    return trig(port, "InputStatistics_ClearMinMax_Value");
}
// The path has no port in it: both ports read their flags from this one word, and each row of
// FlagsOfEachPortInTheSharedWord presets it.
constexpr const char* kQueueStatus = "Device1_Process2_Trigger_Monitoring_ReadQueueStatus_Status";

// The output starts at 99 so a reader that never writes it fails the check instead of passing by
// chance with 0 or 1.
uint32_t readU32(void (*read)(HandlerContext&, int, void*), Context& ctx, int port) {
    uint32_t v = 99;
    read(ctx, port, &v);
    return v;
}
// Starts at -1, which matches none of the expected frequencies, HUGE_VAL included.
double readDouble(void (*read)(HandlerContext&, int, void*), Context& ctx, int port) {
    double v = -1;
    read(ctx, port, &v);
    return v;
}

}  // namespace

TEST(TriggerStatistics, OutputCounterSourceIsOneOfTheFourGenerators) {
    for (int port : {0, 1}) {
        Context ctx;
        // The values come out of order so the trace proves each one is written as given, and the
        // last accepted value, 1, is what the cache must keep.
        for (uint32_t v : {3u, 0u, 2u, 1u}) set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, port, v, true);
        const std::string reg = trig(port, "OutputStatistics_Select_Select");
        EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(reg, 3), w(reg, 0), w(reg, 2), w(reg, 1)}));
        // Only four generators exist (0 to 3), so 4 is rejected and the cache stays at 1.
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, port, 4, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(ctx.cache(port).FG_TRIGGEROUT_STATS_SOURCE, 1u);
        // With throwOnError false the failing write raises nothing, and the cache still holds 1,
        // not 2, so a failed write does not commit the new value.
        ctx.failWrite(reg, -9);
        EXPECT_NO_THROW(set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(ctx, port, 2, false));
        EXPECT_EQ(ctx.cache(port).FG_TRIGGEROUT_STATS_SOURCE, 1u);
    }
}

TEST(TriggerStatistics, PulseClearsWriteTwoOnEveryApply) {
    for (const Clear& c : kPulseClears) {
        for (int port : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " port " + std::to_string(port));
            Context ctx;
            for (uint32_t v : {0u, 2u})
                EXPECT_EQ(codeOf([&] { c.set(ctx, port, v, true); }), FG_ERR_VALUE_REJECTED);
            // Rejecting 0 and 2 touches no register, not even a read.
            EXPECT_TRUE(ctx.log().empty());
            c.set(ctx, port, 1, true);
            // A repeated apply writes again; an unchanged value is not skipped.
            c.set(ctx, port, 1, true);
            EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(c.path(port), 2), w(c.path(port), 2)}));
            for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
            // The cache keeps the accepted 1 even though the design was given 2.
            EXPECT_EQ(ctx.cache(port).*c.cached, 1u);

            ctx.failWrite(c.path(port), -5);
            // The same failure is -5 with throwOnError and silent without, and in both cases the
            // cache is left at 1.
            EXPECT_EQ(codeOf([&] { c.set(ctx, port, 1, true); }), -5);
            EXPECT_NO_THROW(c.set(ctx, port, 1, false));
            EXPECT_EQ(ctx.cache(port).*c.cached, 1u);
        }
    }
}

// Each apply flips the clear level: 1 after 0, 0 after anything else.
TEST(TriggerStatistics, MinMaxClearFlipsItsLevel) {
    for (int port : {0, 1}) {
        SCOPED_TRACE(port);
        Context ctx;
        auto clear = [&](uint32_t v, bool t = true) {
            return codeOf([&] { set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR(ctx, port, v, t); });
        };
        EXPECT_EQ(clear(0), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(clear(2), FG_ERR_VALUE_REJECTED);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(clear(1), 0);
        EXPECT_EQ(clear(1), 0);
        // Any nonzero level counts as "anything else": with 7 stored, the third apply writes 0.
        // Traced: first apply writes 1, the second reads that 1 and writes 0, and the third reads
        // 7 and writes 0.
        ctx.preset(clearMinMax(port), 7);
        EXPECT_EQ(clear(1), 0);
        EXPECT_EQ(ctx.writeTrace(),
                  (std::vector<std::string>{w(clearMinMax(port), 1), w(clearMinMax(port), 0),
                                            w(clearMinMax(port), 0)}));
        // log() holds the reads as well as the writes, and every one of them uses the port's own
        // DMA index.
        for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, port);
        EXPECT_EQ(ctx.cache(port).FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, 1u);

        // A failed read writes nothing; either failure is reported only with throwOnError.
        ctx.clearLog();
        // The level is read before anything is written, so when the read fails writes() stays
        // empty.
        ctx.failRead(clearMinMax(port), -31);
        EXPECT_EQ(clear(1), -31);
        EXPECT_EQ(clear(1, false), 0);
        EXPECT_TRUE(ctx.writes().empty());
        ctx.clearFailures();
        // When the write fails the cache still holds 1.
        ctx.failWrite(clearMinMax(port), -32);
        EXPECT_EQ(clear(1), -32);
        EXPECT_EQ(ctx.cache(port).FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, 1u);
    }
}

// Port 0 owns bits 0 (exceeded period limits) and 2 (missing frame response), port 1 bits 3 and 5. The
// exceeded limits read 0 without a design read where the port's own generator makes the pulses.
TEST(TriggerMonitoring, FlagsOfEachPortInTheSharedWord) {
    // Each row sets the port's trigger mode in the cache and the shared word in the design, then
    // gives the two flags expected. For example, port 0 with 0x3A (bits 1, 3, 4, 5) sees neither
    // of its bits 0 and 2, so both flags are 0. Port 1 with 0x07 sees neither bit 3 nor bit 5.
    struct Row {
        int port;
        uint32_t mode;
        uint32_t word;
        uint32_t exceeded, missing;
    };
    const Row rows[] = {
        {0, ATM_EXTERNAL, 0x01, 1, 0},  {0, ATM_EXTERNAL, 0x3A, 0, 0},     {0, ATM_SOFTWARE, 0x04, 0, 1},
        {0, ATM_GENERATOR, 0x3F, 0, 1}, {1, ATM_EXTERNAL, 0x08, 1, 0},     {1, ATM_SOFTWARE, 0x07, 0, 0},
        {1, ATM_EXTERNAL, 0x20, 0, 1},  {1, ATM_SYNCHRONIZED, 0x3F, 0, 1}, {1, ATM_GENERATOR, 0x28, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("port " + std::to_string(r.port) + " mode " + std::to_string(r.mode) + " word " +
                     std::to_string(r.word));
        Context ctx;
        ctx.cache(r.port).FG_AREATRIGGERMODE = r.mode;
        ctx.preset(kQueueStatus, r.word);
        EXPECT_EQ(readU32(vexa::engine::readExceededPeriodLimits, ctx, r.port), r.exceeded);
        // For the generator and synchronized modes the exceeded flag is answered without any read;
        // in every other mode it costs exactly one read of the word.
        const size_t readsForExceeded = ctx.reads().size();
        EXPECT_EQ(readsForExceeded, r.mode == ATM_GENERATOR || r.mode == ATM_SYNCHRONIZED ? 0u : 1u);
        // The missing frame flag is read even in generator mode: row {1, ATM_GENERATOR, 0x28}
        // gives 1 from bit 5.
        EXPECT_EQ(readU32(vexa::engine::readMissingCameraFrameResponse, ctx, r.port), r.missing);
        for (const auto& a : ctx.reads()) EXPECT_EQ(a.dma, r.port);
    }
}

TEST(TriggerMonitoring, PeriodsReadAsFrequencies) {
    Context ctx;
    // Periods are in ticks. 125000 ticks for 1 ms gives 125000000 / 125000 = 1000 Hz.
    ctx.preset(trig(1, "InputStatistics_ReadPeriod_Status"), 125000);  // 1 ms
    ctx.preset(trig(1, "InputStatistics_ReadMin_Status"), 12500);      // shortest: 10 kHz
    ctx.preset(trig(1, "InputStatistics_ReadMax_Status"), 0);          // nothing measured yet
    EXPECT_DOUBLE_EQ(readDouble(vexa::engine::readTriggerInStatsFrequency, ctx, 1), 1000.0);
    EXPECT_DOUBLE_EQ(readDouble(vexa::engine::readTriggerInStatsMaxFrequency, ctx, 1), 10000.0);
    EXPECT_EQ(readDouble(vexa::engine::readTriggerInStatsMinFrequency, ctx, 1), HUGE_VAL);

    // A failed period read returns -70 and leaves the caller's double unchanged.
    ctx.failRead(trig(0, "InputStatistics_ReadPeriod_Status"), -70);
    double untouched = 5.0;
    EXPECT_EQ(codeOf([&] { vexa::engine::readTriggerInStatsFrequency(ctx, 0, &untouched); }), -70);
    EXPECT_EQ(untouched, 5.0);
}

// The raw readers of the monitoring word and the input levels: a null pointer is -2070 with throwOnError
// and nothing at all without.
TEST(TriggerMonitoring, RawReaders) {
    Context ctx;
    // The input levels are handed back as read, with no masking or translation.
    ctx.preset("Device1_Process2_Trigger_TriggerInput_InputStatus_Status", 0x5);
    uint32_t levels = 0;
    vexa::handlers::get_ds_param(ctx, 0, status_paths::TriggerInputStatus, &levels, FG_PARAM_TYPE_UINT32_T,
                                 true);
    EXPECT_EQ(levels, 0x5u);
    ctx.clearLog();
    // A null destination is rejected before any register is read, so the log stays empty whether
    // or not throwOnError is set.
    EXPECT_EQ(codeOf([&] {
                  vexa::handlers::get_ds_param(ctx, 1, status_paths::TriggerQueueStatus, nullptr,
                                               FG_PARAM_TYPE_UINT32_T, true);
              }),
              FG_ERR_INVALID_PARAMETER);
    EXPECT_NO_THROW(vexa::handlers::get_ds_param(ctx, 1, status_paths::TriggerQueueStatus, nullptr,
                                                 FG_PARAM_TYPE_UINT32_T, false));
    EXPECT_TRUE(ctx.log().empty());
}
