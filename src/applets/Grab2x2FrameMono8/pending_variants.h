// Setters whose two-port variant (shading window of the image geometry, clear of the input frequency
// statistics) is not built yet. They refuse every value with -2130 (not implemented) under the handler
// convention: the code is thrown when throwOnError is set and dropped otherwise; nothing is cached or
// written.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace Grab2x2FrameMono8 {

// variant pending: FG_WIDTH, FG_HEIGHT, FG_XOFFSET, FG_YOFFSET with the shading window writes.
void set_sdk_param_FG_ROI_with_shading_window_pending(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);
// variant pending: FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR.
void set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_pending(HandlerContext& ctx, int port,
                                                                    uint32_t value, bool throwOnError);

}  // namespace Grab2x2FrameMono8
