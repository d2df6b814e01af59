// Pixel format, output format, bit alignment, acquisition timeout and CoaXPress trigger packet mode.
#include "formats.h"

#include "applet_traits.h"
#include "handler_support.h"
#include "port_cache.h"

using namespace vexa::handlers;
using vexa::tables::contains;

namespace {

// The host runtime's own acquisition timeout parameter.
constexpr int kHostTimeoutParameter = 600;

// Cache-only setter of a value table.
void setCachedEnum(std::span<const EnumField> table, uint32_t& cached, uint32_t value, bool throwOnError) {
    if (!contains(table, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    cached = value;
}

}  // namespace

void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setCachedEnum(ctx.traits().image.pixelFormats, ctx.cache(port).FG_PIXELFORMAT, value, throwOnError);
}

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setCachedEnum(ctx.traits().image.outputFormats, ctx.cache(port).FG_FORMAT, value, throwOnError);
}

void set_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setCachedEnum(ctx.traits().image.bitAlignments, ctx.cache(port).FG_BITALIGNMENT, value, throwOnError);
}

void set_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value < 2 || value > 2147483646)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).FG_TIMEOUT, value, throwOnError,
                [&] { check(ctx.dsWrite(kHostTimeoutParameter, &value, port, FG_PARAM_TYPE_UINT32_T)); });
}

void set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (!contains(vexa::tables::CXPTriggerPacketMode, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).FG_CXP_TRIGGER_PACKET_MODE, value, throwOnError, [&] {
        const uint32_t reg = value == 1 ? 1 : 0;  // FG_RISING_EDGE_ONLY : FG_STANDARD
        writeDesign(ctx, port, "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode", reg);
    });
}

void get_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_PIXELFORMAT);
}
void get_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_FORMAT);
}
void get_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_BITALIGNMENT);
}
void get_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_TIMEOUT);
}
void get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_CXP_TRIGGER_PACKET_MODE);
}
