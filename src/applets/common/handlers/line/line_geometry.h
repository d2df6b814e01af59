// Line geometry of a line-scan camera port (design process "{P}"): the line width and x offset, which size
// every frame-buffer bank and the line-mirror memories, the image height in lines, and line mirroring.
//
// Width and x offset share the 16384-pixel line (ImageTraits::roiWidthLimit) and keep each other's record
// bound, as in the area region; the width has its minimum and both their step (ImageTraits::roiWidthMin,
// roiWidthStep, roiXOffsetStep). The banks are ImageTraits::frameBufferBanks (the fill level reads the same
// banks), the mirror memories and the pixels per mirror word LineTraits numbers. The height (8 to 65535
// lines) goes to every bank and then to the trigger's line window; it does not depend on the y offset (the y
// offset only moves the window, image_trigger.h).
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::handlers::line {

void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_REVERSE_X(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

}  // namespace vexa::handlers::line
