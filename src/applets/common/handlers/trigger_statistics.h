// Trigger input statistics of a port: the clear of the shortest and longest period measured.
//
// The design measures the input's periods in 8 ns ticks (current, shortest, longest) and counts input pulses
// and the pulses of the generator the output counter counts (FG_TRIGGEROUT_STATS_SOURCE, trigger_outputs.h).
// The shortest and longest period restart when "InputStatistics_ClearMinMax_Value" changes its level.
#pragma once

#include <cstdint>

#include "handler_context.h"

// Accepts only FG_APPLY (1): reads the clear level and writes back its inverse (1 after 0, 0 after any other
// level). A failed read or write restores the cache; nothing is written after a failed read.
void set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError);
