// Setters that the engine serves itself: lookup-table files, the processing curve's inputs,
// the camera simulator's line and frame gaps and three clear commands. They follow the handler convention:
// a rejected value changes nothing; after the cache is stored, a failure puts the old value back; the code is
// thrown when throwOnError is set and dropped otherwise.
#pragma once

#include <cstdint>

#include "handler_context.h"
#include "vexa/fg_param_types.h"

void set_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, const char* value, bool throwOnError);
void set_sdk_param_FG_LUT_SAVE_FILE(HandlerContext& ctx, int port, const char* value, bool throwOnError);
void set_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port, uint32_t value,
                                               bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError);
void set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                           bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                        bool throwOnError);
void set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                          bool throwOnError);
