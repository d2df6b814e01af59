// The numbers the line-scan applets share.
#include "line_traits.h"

namespace vexa::engine {

AppletTraits lineTraits() {
    AppletTraits t;
    t.image.roiWidthMin = 8;
    t.image.roiWidthStep = 4;
    t.image.roiXOffsetStep = 4;
    t.image.roiHeightMin = 8;
    t.simulator.pixelsPerClock = 4;
    t.simulator.maxPixelFrequency = 4 / 8e-9;  // 4 pixels per 8 ns, just below 5e8
    t.image.frameBufferBanks = 1;
    t.line.mirrorMemories = 2;
    t.line.pixelsPerMirrorWord = 4;
    return t;
}

void useRgbLinePath(AppletTraits& t) {
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_rgb8;
    t.image.outputFormats = vexa::tables::FormatColor24Only;
    t.image.lutChannels = kColourLut;
    t.colour.whiteBalance = vexa::handlers::colour::kRgbWhiteBalance;
}

}  // namespace vexa::engine
