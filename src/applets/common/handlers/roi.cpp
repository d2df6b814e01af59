// Region of interest.
#include "roi.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "frame_buffer.h"
#include "handler_support.h"
#include "image_family.h"

using namespace vexa::handlers;

namespace {

// Record ids of the four region parameters, passed to setRecordUIntTo when a partner's upper bound
// changes.
constexpr int kIdWidth = 100;
constexpr int kIdHeight = 200;
constexpr int kIdXOffset = 300;
constexpr int kIdYOffset = 400;

// Room left on an axis beside the partner's cached value. The partner always fits the limit after a checked
// set; a larger one (never produced by the setters) leaves no room instead of wrapping around.
int64_t room(uint32_t limit, uint32_t partner) {
    // Widened to 64 bits, so limit 4096 with partner 4100 gives -4; an unsigned value compared
    // against it is always above it and is refused.
    return int64_t{limit} - int64_t{partner};
}

uint32_t bound(uint32_t limit, uint32_t partner) {
    const int64_t r = room(limit, partner);
    // A negative room becomes an upper bound of 0 for the record, for example limit 2048 with a
    // partner of 2048 or more.
    return r < 0 ? 0 : static_cast<uint32_t>(r);
}

// Shading window that follows the region (ImageTraits::shadingWindow*). After each change of the region the
// window's registers are written, then its update command, buffer by buffer.
struct WindowRegisters {
    const char* xLength;
    const char* xOffset;
    const char* yLength;
    const char* yOffset;
    // Written with 1 right after each value write to the same window.
    const char* update;
};
// Register set of an applet with one window (shadingWindowBuffers of 0 or 1).
constexpr WindowRegisters kSingleWindow = {
    "Device1_Process{P}_Shading_ShadingBuffer_XLength", "Device1_Process{P}_Shading_ShadingBuffer_XOffset",
    "Device1_Process{P}_Shading_ShadingBuffer_YLength", "Device1_Process{P}_Shading_ShadingBuffer_YOffset",
    "Device1_Process{P}_Shading_ShadingBuffer_UpdateROI"};
// Numbered register sets for split windows; windows() takes only as many leading entries as the
// applet has buffers.
constexpr WindowRegisters kSplitWindows[kMaxShadingWindowBuffers] = {
    {"Device1_Process{P}_Shading_ShadingBuffer_0_XLength",
     "Device1_Process{P}_Shading_ShadingBuffer_0_XOffset",
     "Device1_Process{P}_Shading_ShadingBuffer_0_YLength",
     "Device1_Process{P}_Shading_ShadingBuffer_0_YOffset",
     "Device1_Process{P}_Shading_ShadingBuffer_0_UpdateROI"},
    {"Device1_Process{P}_Shading_ShadingBuffer_1_XLength",
     "Device1_Process{P}_Shading_ShadingBuffer_1_XOffset",
     "Device1_Process{P}_Shading_ShadingBuffer_1_YLength",
     "Device1_Process{P}_Shading_ShadingBuffer_1_YOffset",
     "Device1_Process{P}_Shading_ShadingBuffer_1_UpdateROI"},
};

std::span<const WindowRegisters> windows(const ImageTraits& t) {
    if (t.shadingWindowBuffers <= 1)
        return {&kSingleWindow, 1};
    // A buffer count above kMaxShadingWindowBuffers is cut down to it, so the span never reaches
    // past the table.
    return std::span<const WindowRegisters>(kSplitWindows)
        .first(static_cast<size_t>(std::min(t.shadingWindowBuffers, kMaxShadingWindowBuffers)));
}

// Every window gets the value in `reg`, then its update command.
void writeWindows(HandlerContext& ctx, int port, const char* WindowRegisters::*reg, uint32_t value) {
    // reg is a pointer to member, so one loop serves x length, x offset and y length; each window
    // gets its update command right after its own value.
    for (const WindowRegisters& w : windows(ctx.part<ImageTraits>())) {
        writeDesign(ctx, port, w.*reg, value);
        writeDesign(ctx, port, w.update, 1);
    }
}

// The region stage of the designs with packed lines.
constexpr const char* kRoiXLength = "Device1_Process{P}_ROI_X_Length";
// Receives the cut of a packed line (the pixels dropped before the region), not the x offset
// itself; kRoiXLength receives the unpacked width.
constexpr const char* kRoiXOffset = "Device1_Process{P}_ROI_X_Offset";

bool hasShadingWindow(const ImageTraits& t) {
    // The x unit divides in windowXOffset and windowXLength, so a zero unit, like zero columns or
    // zero lines, means there is no window and the window writes are skipped.
    return t.shadingWindowColumns != 0 && t.shadingWindowLines != 0 && t.shadingWindowXUnit != 0;
}

// Last column and line at which the window may start: the smallest region still fits the buffer.
uint32_t windowXOffset(const ImageTraits& t, uint32_t x) {
    // Example: 4096 columns, minimum width 32, unit 4 and x 4090 give last 4064, so the offset
    // register gets 1016. Columns not above the minimum give 0.
    const uint32_t last = t.shadingWindowColumns > t.roiWidthMin ? t.shadingWindowColumns - t.roiWidthMin : 0;
    return std::min(x, last) / t.shadingWindowXUnit;
}
// Columns of the window: the region's width, cut at the buffer's last column.
uint32_t windowXLength(const ImageTraits& t, uint32_t width, uint32_t x) {
    // Example: 4096 columns, x 4000, width 256 and unit 4 give room 96 and a length register of
    // 24; an x at or past the last column gives 0.
    const uint32_t room = t.shadingWindowColumns > x ? t.shadingWindowColumns - x : 0;
    return std::min(width, room) / t.shadingWindowXUnit;
}
uint32_t windowYOffset(const ImageTraits& t, uint32_t y) {
    const uint32_t last = t.shadingWindowLines > t.roiHeightMin ? t.shadingWindowLines - t.roiHeightMin : 0;
    // Never above shadingWindowLines, which keeps the subtraction in windowYLength from wrapping.
    return std::min(y, last);
}
// Lines of the window: the region's height, cut at the buffer's last line.
uint32_t windowYLength(const ImageTraits& t, uint32_t height, uint32_t y) {
    // Measured from the clamped offset: 1024 lines, minimum 16, y 1020 and height 64 give offset
    // 1008 and length 16.
    return std::min(height, t.shadingWindowLines - windowYOffset(t, y));
}

// Frame buffer line length for the width and x offset: the width itself, or the packed line's length.
uint32_t bufferLength(const ImageTraits& t, uint32_t width, uint32_t x) {
    // Without packing, the frame buffer line is exactly the region's width and x goes to its own
    // register.
    if (t.roiPackUnit == 0)
        return width;
    // Within 32 bits for every region the setters accept (x + width within the axis limit).
    return static_cast<uint32_t>(std::min<uint64_t>(packedLine(x, width, t.roiPackUnit).length, UINT32_MAX));
}

}  // namespace

// Example: x 13, width 100, unit 8 give cut 5, start 8, and 105 rounded up to 112. Unit 0 gives
// cut 0, start x, length width.
PackedLine packedLine(uint32_t x, uint32_t width, uint32_t unit) {
    const uint32_t cut = unit == 0 ? 0 : x % unit;
    // Summed in 64 bits, so a width near UINT32_MAX plus the cut cannot wrap.
    uint64_t length = uint64_t{width} + cut;
    if (unit != 0 && length % unit != 0)
        length += unit - length % unit;
    return {cut, x - cut, length};
}

int refusal_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    // Range is checked before step, so a value that is both out of range and off the step gets
    // -6000. With limit 4096 and a cached x offset of 1000, widths from the minimum up to 3096
    // pass.
    if (value < t.roiWidthMin || value > room(t.roiWidthLimit, ctx.part<ImageCache>(port).FG_XOFFSET))
        return FG_ERR_VALUE_REJECTED;
    return value % t.roiWidthStep != 0 ? FG_ERR_STEP : 0;
}

int refusal_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    // The x offset has no minimum; with limit 4096 and a cached width of 1024 it may reach 3072.
    if (value > room(t.roiWidthLimit, ctx.part<ImageCache>(port).FG_WIDTH))
        return FG_ERR_VALUE_REJECTED;
    return value % t.roiXOffsetStep != 0 ? FG_ERR_STEP : 0;
}

void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    ImageCache& c = ctx.part<ImageCache>(port);
    // A refusal returns before either the cache or the design is touched.
    if (const int code = refusal_FG_WIDTH(ctx, port, value))
        return reject(code, throwOnError);
    // The partner's bound is refreshed only when applySetter reports success.
    if (applySetter(c.FG_WIDTH, value, throwOnError, [&] {
            // The region stage crops with the unpacked width, while the frame buffer below gets
            // the packed length.
            if (t.roiPackUnit != 0)
                writeDesign(ctx, port, kRoiXLength, value);
            // Uses the cached x offset, because the packed length depends on it: x 13, width 100
            // and unit 8 give 112.
            writeFrameBufferBanks(ctx, port, BankRegister::XLength, bufferLength(t, value, c.FG_XOFFSET));
            if (hasShadingWindow(t))
                writeWindows(ctx, port, &WindowRegisters::xLength, windowXLength(t, value, c.FG_XOFFSET));
        }))
        update_dynamic_range_FG_XOFFSET(ctx, port);
}

void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    ImageCache& c = ctx.part<ImageCache>(port);
    if (const int code = refusal_FG_XOFFSET(ctx, port, value))
        return reject(code, throwOnError);
    if (applySetter(c.FG_XOFFSET, value, throwOnError, [&] {
            // Without packing only the offset register changes; the line length stays the width.
            if (t.roiPackUnit == 0) {
                writeFrameBufferBanks(ctx, port, BankRegister::XOffset, value);
            } else {
                // The cut changes the packed length, so a new offset rewrites the frame buffer
                // length too: width 100, unit 8 and x 13 write length 112, cut 5 and start 8.
                const PackedLine line = packedLine(value, c.FG_WIDTH, t.roiPackUnit);
                writeFrameBufferBanks(ctx, port, BankRegister::XLength, bufferLength(t, c.FG_WIDTH, value));
                writeDesign(ctx, port, kRoiXOffset, line.cut);
                writeFrameBufferBanks(ctx, port, BankRegister::XOffset, line.start);
            }
            if (hasShadingWindow(t))
                writeWindows(ctx, port, &WindowRegisters::xOffset, windowXOffset(t, value));
            // Runs last, after every region and window write of this setter.
            if (t.offsetHook)
                t.offsetHook(ctx, port);
        }))
        update_dynamic_range_FG_WIDTH(ctx, port);
}

void set_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    ImageCache& c = ctx.part<ImageCache>(port);
    // Zero is refused even when roiHeightMin is 0.
    if (value == 0 || value < t.roiHeightMin || value > room(t.roiHeightLimit, c.FG_YOFFSET))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    if (applySetter(c.FG_HEIGHT, value, throwOnError, [&] {
            // Heights are never packed, so the frame buffer gets the value itself.
            writeFrameBufferBanks(ctx, port, BankRegister::YLength, value);
            if (hasShadingWindow(t))
                writeWindows(ctx, port, &WindowRegisters::yLength, windowYLength(t, value, c.FG_YOFFSET));
        }))
        update_dynamic_range_FG_YOFFSET(ctx, port);
}

void set_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageTraits& t = ctx.part<ImageTraits>();
    ImageCache& c = ctx.part<ImageCache>(port);
    // Unlike the x offset, the y offset has no step check.
    if (value > room(t.roiHeightLimit, c.FG_HEIGHT))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    if (applySetter(c.FG_YOFFSET, value, throwOnError, [&] {
            writeFrameBufferBanks(ctx, port, BankRegister::YOffset, value);
            if (hasShadingWindow(t)) {
                // The window's length always follows its new start (the lengths of all windows first), so
                // that it never stays shorter than the region after the region moved up.
                const std::span<const WindowRegisters> all = windows(t);
                for (const WindowRegisters& w : all)
                    writeDesign(ctx, port, w.yLength, windowYLength(t, c.FG_HEIGHT, value));
                for (const WindowRegisters& w : all) {
                    writeDesign(ctx, port, w.yOffset, windowYOffset(t, value));
                    writeDesign(ctx, port, w.update, 1);
                }
            }
            if (t.offsetHook)
                t.offsetHook(ctx, port);
        }))
        update_dynamic_range_FG_HEIGHT(ctx, port);
}

void update_dynamic_range_FG_XOFFSET(HandlerContext& ctx, int port) noexcept {
    // Example: limit 4096 with a cached width of 1024 sets the x offset record's upper bound to
    // 3072.
    setRecordUIntTo(ctx, port, kIdXOffset,
                    bound(ctx.part<ImageTraits>().roiWidthLimit, ctx.part<ImageCache>(port).FG_WIDTH));
}
void update_dynamic_range_FG_WIDTH(HandlerContext& ctx, int port) noexcept {
    setRecordUIntTo(ctx, port, kIdWidth,
                    bound(ctx.part<ImageTraits>().roiWidthLimit, ctx.part<ImageCache>(port).FG_XOFFSET));
}
void update_dynamic_range_FG_YOFFSET(HandlerContext& ctx, int port) noexcept {
    setRecordUIntTo(ctx, port, kIdYOffset,
                    bound(ctx.part<ImageTraits>().roiHeightLimit, ctx.part<ImageCache>(port).FG_HEIGHT));
}
void update_dynamic_range_FG_HEIGHT(HandlerContext& ctx, int port) noexcept {
    setRecordUIntTo(ctx, port, kIdHeight,
                    bound(ctx.part<ImageTraits>().roiHeightLimit, ctx.part<ImageCache>(port).FG_YOFFSET));
}

void get_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t* value) {
    // Reports the cache, not the design; a refused set returns before the cache changes, so the
    // previous value stays.
    getCached(value, ctx.part<ImageCache>(port).FG_WIDTH);
}
void get_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_HEIGHT);
}
void get_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_XOFFSET);
}
void get_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_YOFFSET);
}
