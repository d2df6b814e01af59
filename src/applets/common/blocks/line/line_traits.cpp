// The numbers of the line-scan applets.
#include "line_traits.h"

namespace vexa::engine::line {

AppletTraits lineTraits(const AppletDeclaration& applet, const LineDesign& design) {
    AppletTraits t;
    // Only designs flagged with the gray format selectors call useGrayFormatSelectors, and it
    // receives the output-format entries.
    if (design.grayFormatSelectors)
        useGrayFormatSelectors(t.image, design.format->entries);
    t.image.pixelFormats = design.pixelFormat->entries;
    t.image.outputFormats = design.format->entries;
    // Only an RGB camera gets the per-colour lookup tables and the white balance. A gray camera
    // keeps whatever AppletTraits holds by default for both.
    if (applet.colour == CameraColour::Rgb) {
        t.image.lutChannels = kColourLut;
        t.colour.whiteBalance = vexa::handlers::colour::kRgbWhiteBalance;
    }
    // The minimum region is 8 lines. The width limits come from the design's minimum and step.
    t.image.roiHeightMin = 8;
    useWidthSteps(t.image, design.widthMin, design.widthStep);
    t.image.frameBufferBanks = design.frameBufferBanks;
    t.line.mirrorMemories = design.mirrorMemories;
    t.line.pixelsPerMirrorWord = design.pixelsPerMirrorWord;
    t.simulator = design.simulator;
    return t;
}

}  // namespace vexa::engine::line
