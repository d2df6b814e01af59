// Region of interest: width and x offset share the horizontal limit, height and y offset the vertical one.
// Each setter narrows the upper bound that the partner's record announces. In an applet with a shading
// coefficient buffer (ImageTraits::shadingWindow*) each setter also moves the buffer's window with the region
// and commands its update, after the frame buffer write and before the bound; then the offset setters run
// the applet's offset hook (ImageTraits::offsetHook), whose failure puts the offset back.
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

// Upper bound of the partner's record: the axis limit minus the cached value just set.
void update_dynamic_range_FG_XOFFSET(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_WIDTH(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_YOFFSET(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_HEIGHT(HandlerContext& ctx, int port) noexcept;
