// White balance: three gains per port, 0 to 4095/1024 inclusive, written unquantised as doubles to the
// applet's coefficients (ColourTraits::whiteBalance) and never read back; the getters answer the caches.
#pragma once

#include "handler_context.h"

namespace vexa::handlers::colour {

inline constexpr double kWhiteBalanceMax = 4095.0 / 1024.0;

void set_sdk_param_FG_SCALINGFACTOR_RED(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_SCALINGFACTOR_GREEN(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_SCALINGFACTOR_BLUE(HandlerContext& ctx, int port, double value, bool throwOnError);

void get_sdk_param_FG_SCALINGFACTOR_RED(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_SCALINGFACTOR_GREEN(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_SCALINGFACTOR_BLUE(HandlerContext& ctx, int port, double* value);

}  // namespace vexa::handlers::colour
