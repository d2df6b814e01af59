// Pixel format, output format, bit alignment, acquisition timeout and CoaXPress trigger packet mode.
#include "formats.h"

#include "handler_support.h"
#include "image_family.h"

using namespace vexa::handlers;
using vexa::tables::contains;

namespace {

// The host runtime's own acquisition timeout parameter.
constexpr int kHostTimeoutParameter = 600;

// Setter of a value table: with a selector (rows of design values) it also writes the value's selector
// value, else it only caches.
void setSelected(HandlerContext& ctx, int port, std::span<const EnumField> table,
                 std::span<const vexa::tables::DesignSelect> selector, const char* selectorPath,
                 uint32_t& cached, uint32_t value, bool throwOnError) {
    // The table check comes first, so an unlisted value is refused even when no selector applies.
    if (!contains(table, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // With an empty selector the value is only cached. Nothing is written, so this path cannot
    // fail.
    if (selector.empty()) {
        cached = value;
        return;
    }
    const vexa::tables::DesignSelect* row = vexa::tables::findSelect(selector, value);
    // A listed value that has no selector row is refused before the cache changes.
    if (row == nullptr)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // The row's selector value is written, not the value itself.
    applySetter(cached, value, throwOnError, [&] { writeDesign(ctx, port, selectorPath, row->select); });
}

}  // namespace

void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    // The pixel format drives the 12-bit selector when ImageTraits gives rows for it. Otherwise it
    // is only cached.
    setSelected(ctx, port, t.pixelFormats, t.pixelFormatSelect,
                "Device1_Process{P}_12BitSelector_PixelFormat_SelectSource",
                ctx.part<ImageCache>(port).FG_PIXELFORMAT, value, throwOnError);
}

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    // The output format maps through outputFormatSelect to the output-format selector, or is only
    // cached when that selector is empty.
    setSelected(ctx, port, t.outputFormats, t.outputFormatSelect,
                "Device1_Process{P}_OutputFormat_FG_FORMAT_SelectSource",
                ctx.part<ImageCache>(port).FG_FORMAT, value, throwOnError);
}

void set_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    uint32_t& cached = ctx.part<ImageCache>(port).FG_BITALIGNMENT;
    if (!contains(t.bitAlignments, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // When the applet does not write the alignment, it is still checked against bitAlignments and
    // then only cached.
    if (!t.bitAlignmentWritten) {
        cached = value;
        return;
    }
    applySetter(cached, value, throwOnError, [&] {
        // The alignment is written as given, with no selector mapping.
        writeDesign(ctx, port, "Device1_Process{P}_OutputFormat_FG_BITALIGNMENT_Value", value);
    });
}

void set_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    // The inclusive range is 2 to 2147483646. 0, 1 and 2147483647 are refused.
    if (value < 2 || value > 2147483646)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ImageCache>(port).FG_TIMEOUT, value, throwOnError,
                [&] { check(ctx.dsWrite(kHostTimeoutParameter, &value, port, FG_PARAM_TYPE_UINT32_T)); });
}

void set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (!contains(vexa::tables::CXPTriggerPacketMode, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ImageCache>(port).FG_CXP_TRIGGER_PACKET_MODE, value, throwOnError, [&] {
        // Only mode 1 writes register value 1. Every other listed mode writes 0.
        const uint32_t reg = value == 1 ? 1 : 0;  // FG_RISING_EDGE_ONLY : FG_STANDARD
        writeDesign(ctx, port, "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode", reg);
    });
}

// These getters answer the caches. A value that a selector-less setter only cached is reported
// even though the design never received it.
void get_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_PIXELFORMAT);
}
void get_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_FORMAT);
}
void get_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_BITALIGNMENT);
}
void get_sdk_param_FG_TIMEOUT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_TIMEOUT);
}
void get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_CXP_TRIGGER_PACKET_MODE);
}
