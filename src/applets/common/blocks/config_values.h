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
// Pulse-form generator `generator`'s delay and width in microseconds, from the design's tick counts.
double pulseGenDelay(HandlerContext& ctx, int port, int generator);
double pulseGenWidth(HandlerContext& ctx, int port, int generator);
// The same as saved values of one generator each.
template <int generator>
double pulseGenDelayOf(HandlerContext& ctx, int port) {
    return pulseGenDelay(ctx, port, generator);
}
template <int generator>
double pulseGenWidthOf(HandlerContext& ctx, int port) {
    return pulseGenWidth(ctx, port, generator);
}

}  // namespace vexa::engine::saved
