// Region of interest: width and x offset share the horizontal limit, height and y offset the vertical one.
// Each setter narrows the upper bound that the partner's record announces. In an applet with a shading
// coefficient buffer (ImageTraits::shadingWindow*) each setter also moves the buffer's window with the region
// and commands its update, after the frame buffer write and before the bound; then the offset setters run
// the applet's offset hook (ImageTraits::offsetHook), whose failure puts the offset back. With packed lines
// (ImageTraits::roiPackUnit) the width is written to the region stage first and the frame buffer gets the
// packed line; a new x offset writes the packed line's length, the cut and the line's start.
#pragma once

#include <cstdint>

#include "handler_context.h"

void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

void get_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t* value);

// The code a width / x offset is refused with, against the partner's cached value and the applet's minimum
// and steps: -6000 below the minimum or beyond the axis limit, then -7080 off the step; 0 when accepted.
int refusal_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value);
int refusal_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value);

// A line of packed groups (ImageTraits::roiPackUnit): the frame buffer line starts at the group holding x
// offset `x` and takes the whole groups that hold `width` pixels from there; the region stage cuts `cut`
// pixels before the region.
struct PackedLine {
    uint32_t cut;     // x mod unit
    uint32_t start;   // x - cut
    uint64_t length;  // width + cut, rounded up to whole groups
};
PackedLine packedLine(uint32_t x, uint32_t width, uint32_t unit);

// Upper bound of the partner's record: the axis limit minus the cached value just set.
void update_dynamic_range_FG_XOFFSET(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_WIDTH(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_YOFFSET(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_HEIGHT(HandlerContext& ctx, int port) noexcept;
