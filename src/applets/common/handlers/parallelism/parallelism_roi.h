// Region of interest cut out by a frame buffer that works on several pixels at once: the buffer stores every
// line from column 0 to the region's right edge, rounded up to its parallelism (the pixels it handles at
// once, which the design reports as the text "..._Buffer_0_DRAM_A_0_ParallelismAtBuffer", read at every
// use), and a column range in blocks of 16 pixels selects the region inside it.
//
// Width and x offset are refused as by the area family (refusal_FG_WIDTH, refusal_FG_XOFFSET) before
// anything changes; then the parallelism is read (-2031 when it cannot be read or is not a number of the
// design's texts (designNumber) from 1 up, the cache kept), the stored line length p * ceil((x + w) / p) goes
// to the XLength of every frame buffer bank, then the x offset setter writes the range's first block x / 16,
// and both write its last block ceil((x + w) / 16) - 1. The partner's bound follows as in the area family.
// Height and y offset are the area family's setters.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::handlers::parallelism {

// The frame buffer's parallelism; throws -2031 when the design cannot tell it or it is not 1 or more.
uint32_t bufferParallelism(HandlerContext& ctx, int port);

void set_sdk_param_FG_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_XOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// A pixel format of ImageTraits::pixelFormats; writes the geometry again through the width setter.
void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

}  // namespace vexa::handlers::parallelism
