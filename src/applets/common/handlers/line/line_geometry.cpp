// Line geometry.
#include "line_geometry.h"

#include <iterator>

#include "direct_setters.h"
#include "handlers/frame_buffer.h"
#include "handlers/handler_support.h"
#include "handlers/image_family.h"
#include "handlers/roi.h"
#include "image_trigger.h"
#include "line_family.h"
#include "line_tables.h"

namespace vexa::handlers::line {

namespace {

// Inclusive height range; the multi-buffer height has its own range in the image trigger.
constexpr uint32_t kMinHeight = 8;
constexpr uint32_t kMaxHeight = 65535;

// One path per possible mirror memory; mirrorMemories refuses counts above these eight.
constexpr const char* kMirrorXLength[] = {"Device1_Process{P}_LineMirrorX_Memory_Mem0_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem1_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem2_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem3_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem4_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem5_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem6_XLength",
                                          "Device1_Process{P}_LineMirrorX_Memory_Mem7_XLength"};
// Takes the last word index of a line, one less than the per-memory word count.
constexpr const char* kLineWidthMinus1 = "Device1_Process{P}_LineMirrorX_AddrGen_LineWidthMinus1_Value";

constexpr ValueParam kReverseX{&LineCache::FG_REVERSE_X, vexa::tables::FalseTrue, 0, 0,
                               "Device1_Process{P}_LineMirrorX_Enable_SelectSource"};

// The applet's mirror memories; numbers beyond the design's paths name no design parameter (-2070).
uint32_t mirrorMemories(HandlerContext& ctx) {
    // Also refuses a zero pixelsPerMirrorWord, which the width setter divides by.
    const uint32_t n = ctx.part<LineTraits>().mirrorMemories;
    if (n > std::size(kMirrorXLength) || ctx.part<LineTraits>().pixelsPerMirrorWord == 0)
        throw int(FG_ERR_INVALID_PARAMETER);
    return n;
}

}  // namespace

// Refusals come from refusal_FG_WIDTH before the cache changes; only after a successful set is the
// x offset's dynamic range recomputed, as the width bounds it.
void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (const int code = refusal_FG_WIDTH(ctx, port, value))
        return reject(code, throwOnError);
    if (applySetter(ctx.part<ImageCache>(port).FG_WIDTH, value, throwOnError, [&] {
            const uint32_t nMirrors = mirrorMemories(ctx);
            // Width 1024 with 4 pixels per word gives 256 words in each memory and LineWidthMinus1
            // 255; any remainder pixels are dropped by the integer division.
            const uint32_t words = value / ctx.part<LineTraits>().pixelsPerMirrorWord;
            // Every frame-buffer bank gets the width before the mirror memories and the address
            // generator.
            writeFrameBufferBanks(ctx, port, BankRegister::XLength, value);
            for (uint32_t k = 0; k < nMirrors; ++k) writeDesign(ctx, port, kMirrorXLength[k], words);
            writeDesign(ctx, port, kLineWidthMinus1, words - 1);
        }))
        update_dynamic_range_FG_XOFFSET(ctx, port);
}

// After a successful set the width's dynamic range is recomputed, since the offset limits the
// width.
void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (const int code = refusal_FG_XOFFSET(ctx, port, value))
        return reject(code, throwOnError);
    if (applySetter(ctx.part<ImageCache>(port).FG_XOFFSET, value, throwOnError,
                    [&] { writeFrameBufferBanks(ctx, port, BankRegister::XOffset, value); }))
        update_dynamic_range_FG_WIDTH(ctx, port);
}

// Banks get the new height first, then the trigger window is rewritten with the cached y offset
// and current mode; in mode 8 the line count stays the multi-buffer height.
void set_sdk_param_FG_HEIGHT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value < kMinHeight || value > kMaxHeight)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_HEIGHT, value, throwOnError, [&] {
        writeFrameBufferBanks(ctx, port, BankRegister::YLength, value);
        setTriggerHeightAndOffset(ctx, port, c.FG_YOFFSET, value,
                                  ctx.part<LineCache>(port).FG_IMGTRIGGERMODE);
    });
}

// Mirroring on or off through the FalseTrue table, written to the mirror's source select.
void set_sdk_param_FG_REVERSE_X(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kReverseX, value, throwOnError);
}

}  // namespace vexa::handlers::line
