// Values that a configuration file saves in place of a cache: read back from the design, or from the camera
// simulator's working values, converted to the parameter's own unit. A failed read is thrown as its code.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::engine::saved {

uint32_t simulatorWidth(HandlerContext& ctx, int port);
uint32_t simulatorLineGap(HandlerContext& ctx, int port);
uint32_t simulatorFrameGap(HandlerContext& ctx, int port);
double simulatorPixelFrequency(HandlerContext& ctx, int port);
double simulatorLineRate(HandlerContext& ctx, int port);
double simulatorFrameRate(HandlerContext& ctx, int port);
uint32_t simulatorActive(HandlerContext& ctx, int port);
uint32_t simulatorPassive(HandlerContext& ctx, int port);
double triggerFramesPerSecond(HandlerContext& ctx, int port);
double triggerInDebounce(HandlerContext& ctx, int port);
double pulseGen0Delay(HandlerContext& ctx, int port);
double pulseGen0Width(HandlerContext& ctx, int port);
double pulseGen1Delay(HandlerContext& ctx, int port);
double pulseGen1Width(HandlerContext& ctx, int port);
double pulseGen2Delay(HandlerContext& ctx, int port);
double pulseGen2Width(HandlerContext& ctx, int port);
double pulseGen3Delay(HandlerContext& ctx, int port);
double pulseGen3Width(HandlerContext& ctx, int port);

}  // namespace vexa::engine::saved
