// Trigger queue, its fill level, and software triggers.
#pragma once

#include <cstdint>

#include "handler_context.h"

inline constexpr uint32_t kTriggerQueueSize = 2040;

void set_sdk_param_FG_TRIGGERQUEUE_MODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void get_sdk_param_FG_TRIGGERQUEUE_MODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL(HandlerContext& ctx, int port, uint32_t* value);
// Sends `value` software triggers (1, or up to the queue size with the queue on), pausing 80 ns after each.
void set_sdk_param_FG_SENDSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY(HandlerContext& ctx, int port, uint32_t* value);

// Applies a queue mode to the design: with FG_ON the cached trigger rate again (its pulse check included),
// queue size 2040 and the queue enabled; with FG_OFF the minimum period 10, size 1 and the queue disabled.
// In the generator mode the minimum period stays the rate's and only the queue registers are written, so the
// queue registers always hold the cached queue mode. A failing step throws its code.
void applyTriggerQueueMode(HandlerContext& ctx, int port, uint32_t mode);

// Waits at least `nanoseconds` without giving up the processor (an operating-system sleep lasts tens of
// microseconds).
void preciseWait(int64_t nanoseconds) noexcept;
