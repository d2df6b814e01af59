// Trigger queue and software trigger.
#include "trigger_queue.h"

#include <chrono>

#include "area_trigger.h"
#include "handler_support.h"
#include "status.h"
#include "trigger_family.h"
#include "trigger_rate.h"
#include "value_tables.h"

using namespace vexa::handlers;

namespace {

// Parameter id of FG_SENDSOFTWARETRIGGER. Queue mode changes pass it to setRecordUIntTo with the
// new largest trigger count.
constexpr int kIdSendSoftwareTrigger = 8800;
constexpr uint32_t FG_ON = 1;
constexpr const char* kMaximumReached =
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MaximumReached_Status";
constexpr const char* kQueueValue = "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_QueueValue_Status";

// Busy: the generator still works on its trigger, or triggers wait in the queue.
bool generatorBusy(HandlerContext& ctx, int port) {
    const uint32_t maximumReached = readDesign(ctx, port, kMaximumReached);
    const uint32_t queued = readDesign(ctx, port, kQueueValue);
    // Both registers are read on every call. A generator whose maximum-reached status reads 0
    // counts as busy, even when nothing is queued.
    return maximumReached == 0 || queued != 0;
}

}  // namespace

// Spins on steady_clock until the deadline passes. On x86 each round issues the pause instruction;
// elsewhere the loop spins bare. A zero or negative duration returns after one clock read.
void preciseWait(int64_t nanoseconds) noexcept {
    const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(nanoseconds);
    while (std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

void applyTriggerQueueMode(HandlerContext& ctx, int port, uint32_t mode) {
    uint32_t size = 1, enabled = 0;
    // The generator mode's minimum period is its rate, whatever the queue mode.
    const bool generator = ctx.part<TriggerCache>(port).FG_AREATRIGGERMODE == ATM_GENERATOR;
    // With the queue on and outside generator mode, the rate setter runs again with the cached
    // rate. This repeats its pulse-length check and minimum-period write. Passing throwOnError
    // true makes a failure throw out of this function.
    if (mode == FG_ON) {
        if (!generator)
            set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(
                ctx, port, ctx.part<TriggerCache>(port).FG_TRIGGER_FRAMESPERSECOND, true);
        size = kTriggerQueueSize;
        enabled = 1;
    } else if (!generator) {
        // The same value that trigger_rate.cpp names kUnthrottledPeriod. The two must stay equal,
        // or the register would depend on which setter ran last.
        writeDesign(ctx, port,
                    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MinimumPeriod_Number", 10);
    }
    // The queue size and enable registers are written in every mode and trigger mode: 2040 and 1
    // with the queue on, 1 and 0 with it off.
    writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueFullValue_Number",
                size);
    writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueEnabled_Select",
                enabled);
}

void set_sdk_param_FG_TRIGGERQUEUE_MODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    TriggerCache& c = ctx.part<TriggerCache>(port);
    const bool applied = applySetter(c.FG_TRIGGERQUEUE_MODE, value, throwOnError,
                                     [&] { applyTriggerQueueMode(ctx, port, value); });
    // The software trigger's largest count is updated only when the mode was applied. This keeps
    // the record in step with rangeMax in set_sdk_param_FG_SENDSOFTWARETRIGGER: 2040 with FG_ON,
    // otherwise 1.
    if (applied)
        setRecordUIntTo(ctx, port, kIdSendSoftwareTrigger,
                        c.FG_TRIGGERQUEUE_MODE == FG_ON ? kTriggerQueueSize : 1);
}

void get_sdk_param_FG_TRIGGERQUEUE_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_TRIGGERQUEUE_MODE);
}

void get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    const TriggerCache& c = ctx.part<TriggerCache>(port);
    // In the generator or synchronized mode, or while asynchronously stopped, the fill level is
    // reported as 0 without reading the design.
    if (c.FG_AREATRIGGERMODE == ATM_GENERATOR || c.FG_AREATRIGGERMODE == ATM_SYNCHRONIZED ||
        c.FG_TRIGGERSTATE == TS_ASYNC_STOP) {
        *value = 0;
        return;
    }
    // When the port's bit of the queue status register is set, the queue is taken as full and its
    // size is reported.
    if (readDesign(ctx, port, status_paths::TriggerQueueStatus) & triggerStatusBit(port, 1)) {
        *value = kTriggerQueueSize;
        return;
    }
    // A nonzero queue count is reported as it stands. When nothing is queued, a generator still
    // working on a trigger counts as one.
    if (const uint32_t queued = readDesign(ctx, port, kQueueValue); queued != 0) {
        *value = queued;
        return;
    }
    *value = readDesign(ctx, port, kMaximumReached) == 0 ? 1 : 0;
}

void set_sdk_param_FG_SENDSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    TriggerCache& c = ctx.part<TriggerCache>(port);
    // The upper bound follows the cached queue mode. Example: queue off allows only 1, queue on
    // allows 1 to 2040, and 0 is always rejected.
    const uint32_t rangeMax = c.FG_TRIGGERQUEUE_MODE == FG_ON ? kTriggerQueueSize : 1;
    if (value == 0 || value > rangeMax)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(c.FG_SENDSOFTWARETRIGGER, value, throwOnError, [&] {
        // The mode, state and busy checks run inside the callback, so they fail through
        // applySetter with their own error codes, after the range check has passed.
        if (c.FG_AREATRIGGERMODE != ATM_SOFTWARE)
            throw int(FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE);
        if (c.FG_TRIGGERSTATE != TS_ACTIVE)
            throw int(FG_ERR_SOFTWARE_TRIGGER_NOT_ACTIVE);
        if (c.FG_TRIGGERQUEUE_MODE != FG_ON && generatorBusy(ctx, port))
            throw int(FG_ERR_SOFTWARE_TRIGGER_BUSY);
        // The register id is resolved once, so the loop only writes.
        const int id =
            designId(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SoftwareTrigger_Mode");
        const uint32_t pulse = 2;
        // One write per requested trigger, each followed by an 80 ns spin. Sending 2040 triggers
        // therefore takes at least about 163 µs.
        for (uint32_t i = 0; i < value; ++i) {
            check(ctx.dsWrite(id, &pulse, port, FG_PARAM_TYPE_UINT32_T));
            preciseWait(80);
        }
    });
}

void get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    // Outside the software trigger mode it reports 0 without reading the generator registers.
    if (ctx.part<TriggerCache>(port).FG_AREATRIGGERMODE != ATM_SOFTWARE) {
        *value = 0;
        return;
    }
    *value = generatorBusy(ctx, port) ? 1 : 0;
}
