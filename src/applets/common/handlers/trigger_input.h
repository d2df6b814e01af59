// Trigger input of a port: source, polarity, bypass source, input pulse counter clear, and the board's input
// debounce time (one register for every port: each port caches what it last set, the board what is in force).
#pragma once

#include <cstdint>

#include "handler_context.h"

void set_sdk_param_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_TRIGGERIN_SRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERIN_POLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERIN_BYPASS_SRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                       bool throwOnError);
// A configuration load whose debounce write failed: the register goes back to the debounce in force.
void restoreKept_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port);

// Reads the debounce register (the value last written through any port).
void get_sdk_param_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_TRIGGERIN_SRC(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERIN_POLARITY(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERIN_BYPASS_SRC(HandlerContext& ctx, int port, uint32_t* value);
