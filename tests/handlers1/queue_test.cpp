// Trigger queue, software trigger and busy flag: error order, written registers and the per-port status bits.
#include <chrono>

#include "area_trigger.h"
#include "h1_fixture.h"
#include "trigger_queue.h"

using namespace h1;

namespace {

// Read as one word shared by all ports (it is preset without trig), and the fill-level test below
// treats bit 3*p+1 as port p's full flag.
const std::string kQueueStatus = "Device1_Process4_Trigger_Monitoring_ReadQueueStatus_Status";
// With the queue off, the busy check reads this flag and kQueueValue; in the software mode the
// port counts as busy when this reads 0 or the queued count is not 0.
const std::string kMaxReached = "Generators_Generator_MaximumReached_Status";
const std::string kQueueValue = "Generators_QueueValue_Status";
// Each software pulse writes 2 to this register, on the port's own dma.
const std::string kSoftwareTrigger = "TriggerMode_SoftwareTrigger_Mode";

}  // namespace

TEST(TriggerQueue, ModeWritesOutsideTheGeneratorModeAndSetsTheSendBound) {
    struct Case {
        uint32_t triggerMode, queueMode;
        std::vector<std::string> writes;
        uint32_t bound;
    };
    // The queue mode 1 cases give a queue-full value and send bound of 2040, the mode 0 cases give
    // 1. Outside the generator mode the minimum period is 15624990 (the default 8 Hz rate's value)
    // with the queue on and 10 with it off.
    const int p = 2;
    const Case cases[] = {
        {ATM_EXTERNAL,
         1,
         {w(trig(p, "Generators_Generator_MinimumPeriod_Number"), 15624990),
          w(trig(p, "Generators_Queue_QueueFullValue_Number"), 2040),
          w(trig(p, "Generators_Queue_QueueEnabled_Select"), 1)},
         2040},
        {ATM_SOFTWARE,
         0,
         {w(trig(p, "Generators_Generator_MinimumPeriod_Number"), 10),
          w(trig(p, "Generators_Queue_QueueFullValue_Number"), 1),
          w(trig(p, "Generators_Queue_QueueEnabled_Select"), 0)},
         1},
        // The generator mode keeps its rate's minimum period; the queue registers still take the queue mode.
        {ATM_GENERATOR,
         1,
         {w(trig(p, "Generators_Queue_QueueFullValue_Number"), 2040),
          w(trig(p, "Generators_Queue_QueueEnabled_Select"), 1)},
         2040},
        {ATM_GENERATOR,
         0,
         {w(trig(p, "Generators_Queue_QueueFullValue_Number"), 1),
          w(trig(p, "Generators_Queue_QueueEnabled_Select"), 0)},
         1},
    };
    for (const Case& c : cases) {
        Context ctx;
        ctx.cache(p).FG_AREATRIGGERMODE = c.triggerMode;
        // 1 - queueMode flips 0 and 1, so the cached mode always differs from the value being set.
        ctx.cache(p).FG_TRIGGERQUEUE_MODE = 1 - c.queueMode;
        set_sdk_param_FG_TRIGGERQUEUE_MODE(ctx, p, c.queueMode, true);
        EXPECT_EQ(ctx.writeTrace(), c.writes);
        EXPECT_EQ(ctx.cache(p).FG_TRIGGERQUEUE_MODE, c.queueMode);
        // The upper bound of record 8800 follows the queue: 2040 with the queue on, 1 with it off.
        EXPECT_EQ(ctx.record(p, 8800)->u.uiReg.to, c.bound);
    }
}

TEST(TriggerQueue, RateRefusalKeepsTheModeAndTheBound) {
    Context ctx;
    ctx.cache(0).FG_AREATRIGGERMODE = ATM_EXTERNAL;
    // 15625000 ticks of 8 ns is 125 ms. Turning the queue on in the external mode checks the
    // cached 8 Hz rate against this pulse and refuses it.
    ctx.preset(trig(0, "PulseFormGenerators_PulseFormGenerator0_Width_Width"),
               15625000);  // a whole 8 Hz period
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGERQUEUE_MODE(ctx, 0, 1, true); }), FG_ERR_PULSE_TOO_LONG_1);
    // On refusal the cached mode stays at its default 0, the bound stays 1 and nothing reaches the
    // host.
    EXPECT_EQ(ctx.cache(0).FG_TRIGGERQUEUE_MODE, 0u);
    EXPECT_EQ(ctx.record(0, 8800)->u.uiReg.to, 1u);
    EXPECT_TRUE(ctx.writes().empty());
    // Only 0 and 1 are valid queue modes.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGERQUEUE_MODE(ctx, 0, 2, true); }), FG_ERR_VALUE_REJECTED);
}

TEST(SoftwareTrigger, ErrorsComeInTheirOrder) {
    struct Case {
        const char* what;
        uint32_t triggerMode, state, queue, count;
        uint32_t maxReached, queued;
        int code;
        int pulses;
    };
    // The checks run in this order: value (0, more than 1 without the queue, more than 2040 with
    // it), then mode, then active state, then busy. The "external mode" and "stopped" cases would
    // also be busy, which shows the earlier check wins.
    const Case cases[] = {
        {"count 0", ATM_EXTERNAL, TS_SYNC_STOP, 0, 0, 1, 0, FG_ERR_VALUE_REJECTED, 0},
        {"two without queue", ATM_EXTERNAL, TS_SYNC_STOP, 0, 2, 1, 0, FG_ERR_VALUE_REJECTED, 0},
        {"above the queue", ATM_SOFTWARE, TS_ACTIVE, 1, 2041, 1, 0, FG_ERR_VALUE_REJECTED, 0},
        {"external mode", ATM_EXTERNAL, TS_SYNC_STOP, 0, 1, 0, 5, FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE, 0},
        {"external active", ATM_EXTERNAL, TS_ACTIVE, 0, 1, 1, 0, FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE, 0},
        {"stopped", ATM_SOFTWARE, TS_SYNC_STOP, 0, 1, 0, 5, FG_ERR_SOFTWARE_TRIGGER_NOT_ACTIVE, 0},
        {"busy generator", ATM_SOFTWARE, TS_ACTIVE, 0, 1, 0, 0, FG_ERR_SOFTWARE_TRIGGER_BUSY, 0},
        {"queued triggers", ATM_SOFTWARE, TS_ACTIVE, 0, 1, 1, 3, FG_ERR_SOFTWARE_TRIGGER_BUSY, 0},
        {"idle", ATM_SOFTWARE, TS_ACTIVE, 0, 1, 1, 0, 0, 1},
        {"busy with queue", ATM_SOFTWARE, TS_ACTIVE, 1, 3, 0, 7, 0, 3},
        {"full queue run", ATM_SOFTWARE, TS_ACTIVE, 1, 2040, 1, 0, 0, 2040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context ctx;
        const int p = 3;
        ctx.cache(p).FG_AREATRIGGERMODE = c.triggerMode;
        ctx.cache(p).FG_TRIGGERSTATE = c.state;
        ctx.cache(p).FG_TRIGGERQUEUE_MODE = c.queue;
        // Preset to 1 so the test can see the cache is kept on error and takes the count on
        // success.
        ctx.cache(p).FG_SENDSOFTWARETRIGGER = 1;
        ctx.preset(trig(p, kMaxReached), c.maxReached);
        ctx.preset(trig(p, kQueueValue), c.queued);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SENDSOFTWARETRIGGER(ctx, p, c.count, true); }), c.code);
        EXPECT_EQ(ctx.cache(p).FG_SENDSOFTWARETRIGGER, c.code ? 1u : c.count);
        const auto writes = ctx.writes();
        // Every requested pulse is one write. With the queue on there is no busy read, so "busy
        // with queue" sends all 3 pulses even though the busy conditions hold.
        ASSERT_EQ(writes.size(), static_cast<size_t>(c.pulses));
        for (const auto& a : writes) {
            EXPECT_EQ(a.path, trig(p, kSoftwareTrigger));
            EXPECT_EQ(a.value, 2u);
            EXPECT_EQ(a.dma, p);
        }
        // The busy test reads only with the queue off, after the mode and state tests.
        const bool busyTest = c.queue == 0 && c.code != FG_ERR_VALUE_REJECTED &&
                              c.code != FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE &&
                              c.code != FG_ERR_SOFTWARE_TRIGGER_NOT_ACTIVE;
        // The busy test makes two reads, the max-reached flag and the queued count, and only when
        // no earlier check has failed.
        EXPECT_EQ(ctx.reads().size(), busyTest ? 2u : 0u);
        // Without throwOnError the same call drops any error code.
        EXPECT_NO_THROW(set_sdk_param_FG_SENDSOFTWARETRIGGER(ctx, p, c.count, false));
    }
}

TEST(SoftwareTrigger, FailingWriteStopsTheRunAndPausesFollowEachPulse) {
    Context ctx;
    ctx.cache(0).FG_AREATRIGGERMODE = ATM_SOFTWARE;
    ctx.cache(0).FG_TRIGGERSTATE = TS_ACTIVE;
    ctx.cache(0).FG_TRIGGERQUEUE_MODE = 1;
    // The failure is placed so that three writes are logged before the run stops with -9. The
    // cache keeps its default 1 instead of 5.
    ctx.failWrite(trig(0, kSoftwareTrigger), -9, 3);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SENDSOFTWARETRIGGER(ctx, 0, 5, true); }), -9);
    EXPECT_EQ(ctx.writes().size(), 3u);
    EXPECT_EQ(ctx.cache(0).FG_SENDSOFTWARETRIGGER, 1u);

    const auto start = std::chrono::steady_clock::now();
    preciseWait(80);
    // Only a lower bound is checked, because preciseWait(80) may overrun but must let at least 80
    // ns pass.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::nanoseconds(80));
}

TEST(TriggerQueue, FillLevelAndBusyFlagPerPort) {
    struct Case {
        uint32_t triggerMode, state;
        uint32_t statusWord, queued, maxReached;
        uint32_t fillLevel;
        size_t fillReads;
    };
    for (int p = 0; p < 4; ++p) {
        // Port p's full bit is 3*p+1, for example 0x2 for port 0 and 0x400 for port 3.
        const uint32_t full = 1u << (3 * p + 1);
        // For p = 1, full is 0x10 and others is 0x7FEF.
        const uint32_t others = 0x7FFFu & ~full;  // every other port's and this port's other bits
        // The generator and synchronized modes and the asynchronous stop give 0 without any read.
        // The synchronous stop in the external mode reads only the status word and maps the full
        // bit to 2040. In the software mode the level is the queued count, or 1 when the queue is
        // empty but the max-reached flag is 0.
        const Case cases[] = {
            {ATM_GENERATOR, TS_ACTIVE, full, 9, 0, 0, 0},
            {ATM_SYNCHRONIZED, TS_ACTIVE, full, 9, 0, 0, 0},
            {ATM_EXTERNAL, TS_ASYNC_STOP, full, 9, 0, 0, 0},
            {ATM_EXTERNAL, TS_SYNC_STOP, full, 9, 0, 2040, 1},
            {ATM_SOFTWARE, TS_ACTIVE, others, 9, 0, 9, 2},
            {ATM_SOFTWARE, TS_ACTIVE, others, 0, 0, 1, 3},
            {ATM_EXTERNAL, TS_ACTIVE, others, 0, 1, 0, 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE("port " + std::to_string(p) + " mode " + std::to_string(c.triggerMode));
            Context ctx;
            ctx.cache(p).FG_AREATRIGGERMODE = c.triggerMode;
            ctx.cache(p).FG_TRIGGERSTATE = c.state;
            ctx.preset(kQueueStatus, c.statusWord);
            ctx.preset(trig(p, kQueueValue), c.queued);
            ctx.preset(trig(p, kMaxReached), c.maxReached);
            // 77 shows that the getter writes the result even when the result is 0.
            uint32_t level = 77;
            get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL(ctx, p, &level);
            EXPECT_EQ(level, c.fillLevel);
            EXPECT_EQ(ctx.reads().size(), c.fillReads);
            // The shared status word is also read on the port's own dma.
            for (const auto& a : ctx.reads()) EXPECT_EQ(a.dma, p);

            ctx.clearLog();
            uint32_t busy = 77;
            get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY(ctx, p, &busy);
            const bool software = c.triggerMode == ATM_SOFTWARE;
            // The busy flag needs the software mode, and then either max-reached 0 or a queued
            // count. Any other mode answers 0 without reading.
            EXPECT_EQ(busy, software && (c.maxReached == 0 || c.queued != 0) ? 1u : 0u);
            EXPECT_EQ(ctx.reads().size(), software ? 2u : 0u);
        }
    }
}

TEST(TriggerQueue, FailingReadLeavesTheResultUnwritten) {
    Context ctx;
    ctx.cache(1).FG_AREATRIGGERMODE = ATM_SOFTWARE;
    // The queue value read fails, and both getters read it in the software mode.
    ctx.failRead(trig(1, kQueueValue), -4);
    uint32_t v = 55;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL(ctx, 1, &v); }), -4);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY(ctx, 1, &v); }), -4);
    // Neither getter writes the result when a read fails.
    EXPECT_EQ(v, 55u);
}
