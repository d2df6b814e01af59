// Bayer pattern and phase of a colour port. The design's white-balance and Bayer stages are told the colour
// order of the region's first pixel: the base phase of the pixel format (GB 0, BG 1, RG 2, GR 3) corrected by
// the parity of the region's offsets, phase = base ^ (x & 1) ^ ((y & 1) << 1). The phase goes to
// "Bayer_White_BayerInit" and, only after that write succeeded, to "Bayer_Bayer_BayerInit".
#pragma once

#include <cstdint>
#include <optional>

#include "handler_context.h"
#include "handlers/image_family.h"

namespace vexa::handlers::colour {

// Base phase of a Bayer pixel format, from its order field (bits 4 to 7: 1 GR, 2 RG, 3 GB, 4 BG); none for a
// format that is no Bayer order.
std::optional<uint32_t> bayerBasePhase(uint32_t pixelFormat);
// The phase of the region's first pixel.
constexpr uint32_t bayerPhase(uint32_t base, uint32_t xOffset, uint32_t yOffset) {
    return base ^ (xOffset & 1u) ^ ((yOffset & 1u) << 1);
}

// Writes the phase of the stored base phase and the cached offsets; a host failure is thrown. The region's
// offset hook (ImageTraits::offsetHook) and the step after a configuration load of the colour applets.
void writeBayerPhase(HandlerContext& ctx, int port);

// Accepts the applet's Bayer formats (ImageTraits::pixelFormats), stores the format and its base phase,
// writes the phase and then the depth selector's value of the format's depth (ColourTraits::depthSelect);
// a failed write puts both back. A depth the selector has no value for is refused before anything is written.
void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

// Output format of a design with one colour output path per format (the port's output-path table, filled
// from ImageTraits::fixedOutputPaths at start): a value of ImageTraits::outputFormats that a path carries
// writes the path's index to the output-format selector, then every driven discard switch (0 for that path,
// 1 for the others); anything else is refused with nothing written. A host failure puts the format back.
void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

}  // namespace vexa::handlers::colour
