// Region of interest cut out by a frame buffer that works on several pixels at once.
#include "parallelism_roi.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "handlers/handler_support.h"
#include "handlers/image_family.h"
#include "handlers/roi.h"

namespace vexa::handlers::parallelism {

namespace {

// One length register per frame buffer bank; writeLineLength writes the same length to the first
// `banks` of them.
constexpr const char* kParallelism = "Device1_Process{P}_Buffer_0_DRAM_A_0_ParallelismAtBuffer";
constexpr const char* kXLength[kMaxFrameBufferBanks] = {"Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
                                                        "Device1_Process{P}_Buffer_0_DRAM_A_1_XLength",
                                                        "Device1_Process{P}_Buffer_0_DRAM_A_2_XLength"};
static_assert(kMaxFrameBufferBanks == 3, "one XLength path per bank");
// The column range in blocks of kColumnBlock columns: only the offset setter writes "from", and
// both setters write "to".
constexpr const char* kRangeFrom = "Device1_Process{P}_Buffer_0_XROI_ROIRange_from";
constexpr const char* kRangeTo = "Device1_Process{P}_Buffer_0_XROI_ROIRange_to";

// Columns of one block of the column range; the longest parallelism text and its values.
constexpr uint32_t kColumnBlock = 16;
constexpr std::size_t kParallelismText = 31;
// Values from 1 to INT32_MAX, so a parallelism of 0 is refused and the division in writeLineLength
// never divides by zero.
constexpr DesignNumberForm kParallelismForm{1, INT32_MAX};

// The stored line length and the column range of a region ending at `end` (x + w, at most the line limit).
void writeLineLength(HandlerContext& ctx, int port, uint64_t end) {
    const uint64_t p = bufferParallelism(ctx, port);
    // Rounds the end up to a multiple of p in 64 bits: end 100 and p 8 give 107 / 8 = 13, times 8
    // = 104.
    const uint64_t length = (end + p - 1) / p * p;
    // Checked before any bank is written, so an oversize length leaves every XLength as it was.
    if (length > UINT32_MAX)
        throw int(FG_ERR_DLL_NOT_LOADED);
    // The clamp keeps bank 0 written even for a count of 0 and never indexes past the three paths.
    const int banks = std::clamp(ctx.part<ImageTraits>().frameBufferBanks, 1, kMaxFrameBufferBanks);
    for (int b = 0; b < banks; ++b) writeDesign(ctx, port, kXLength[b], static_cast<uint32_t>(length));
}

uint32_t lastBlock(uint64_t end) {
    // The last block the region touches: end 100 gives 115 / 16 - 1 = 6, the block of columns 96
    // to 111.
    return static_cast<uint32_t>((end + kColumnBlock - 1) / kColumnBlock - 1);
}

}  // namespace

uint32_t bufferParallelism(HandlerContext& ctx, int port) {
    const int id = ctx.dsIdByName(port, kParallelism);
    uint32_t p = 0;
    // An unknown name (id 0 or less) and a text outside the number form both throw; no default
    // parallelism is used.
    if (id <= 0 || !readDesignNumber(ctx, port, id, kParallelismText, kParallelismForm, p))
        throw int(FG_ERR_DLL_NOT_LOADED);
    return p;
}

void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (const int code = refusal_FG_WIDTH(ctx, port, value))
        return reject(code, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    if (applySetter(c.FG_WIDTH, value, throwOnError, [&] {
            // Summed in 64 bits so two 32-bit values cannot wrap; the offset is the cached one.
            const uint64_t end = uint64_t{value} + c.FG_XOFFSET;
            writeLineLength(ctx, port, end);
            writeDesign(ctx, port, kRangeTo, lastBlock(end));
        }))
        update_dynamic_range_FG_XOFFSET(ctx, port);
}

void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (const int code = refusal_FG_XOFFSET(ctx, port, value))
        return reject(code, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    if (applySetter(c.FG_XOFFSET, value, throwOnError, [&] {
            const uint64_t end = uint64_t{value} + c.FG_WIDTH;
            writeLineLength(ctx, port, end);
            // First block by truncation: x 40 gives block 2, columns from 32, so the range may
            // start before x.
            writeDesign(ctx, port, kRangeFrom, value / kColumnBlock);
            writeDesign(ctx, port, kRangeTo, lastBlock(end));
        }))
        update_dynamic_range_FG_WIDTH(ctx, port);
}

void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(ctx.part<ImageTraits>().pixelFormats, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_PIXELFORMAT, value, throwOnError,
                [&] { parallelism::set_sdk_param_FG_WIDTH(ctx, port, c.FG_WIDTH, true); });
}

}  // namespace vexa::handlers::parallelism
