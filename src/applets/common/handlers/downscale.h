// Trigger input downscale: every k-th input pulse passes, the one chosen by the phase (counted from 0).
#pragma once

#include <cstdint>

#include "handler_context.h"

void set_sdk_param_FG_TRIGGERIN_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError);
void get_sdk_param_FG_TRIGGERIN_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value);
