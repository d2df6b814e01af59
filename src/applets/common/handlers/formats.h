// Pixel format, output format, bit alignment, acquisition timeout and CoaXPress trigger packet mode.
#pragma once

#include <cstdint>

#include "handler_context.h"

// The value must be listed for the applet. It is cached, and also selector-written when the applet
// gives rows for it.
void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// The accepted range is 2 to 2147483646. The value goes to the host runtime's timeout parameter,
// not to the design.
void set_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// Any listed mode is accepted. Mode 1 writes register value 1, and every other mode writes 0.
void set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError);

// The getters report cached values. A null pointer is thrown as -2070.
void get_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t* value);
