// Image selector: period (divisor) and phase of the images passed on; phase < period always holds.
#pragma once

#include <cstdint>

#include "handler_context.h"

void set_sdk_param_FG_IMG_SELECT_PERIOD(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMG_SELECT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void get_sdk_param_FG_IMG_SELECT_PERIOD(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_IMG_SELECT(HandlerContext& ctx, int port, uint32_t* value);
