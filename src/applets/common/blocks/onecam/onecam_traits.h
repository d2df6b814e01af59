// Numbers of the one-camera area applets (one gray or Bayer area camera on port 0): the trigger in design
// process 1 with four pulse-form generators and eight trigger outputs, a frame buffer of two banks, the gray
// output path's selectors, separate offset and gain shading buffers with 16-bit coefficients; the numbers of
// each image path; and an applet's numbers from its description (traitsOf).
#pragma once

#include <span>

#include "blocks/area/area_traits.h"
#include "blocks/onecam/onecam_description.h"
#include "engine/applet_traits.h"
#include "handlers/colour/bayer.h"
#include "handlers/value_tables.h"

namespace vexa::engine::onecam {

// The four-generator area numbers (fourGeneratorAreaTraits: selection table, simulator, region minimum) on
// one port, with the trigger in process 1 and eight trigger outputs, and the image path and shading of the
// one-camera designs.
inline AppletTraits areaTraits() {
    AppletTraits t = vexa::engine::fourGeneratorAreaTraits();
    t.trigger.nrOfTriggerOutputs = 8;

    useGrayFormatSelectors(t.image, vexa::tables::FormatGray10);
    t.image.frameBufferBanks = 2;
    t.image.shadingWindowColumns = 16384;
    t.image.shadingWindowLines = 8192;
    t.image.shadingWindowXUnit = 8;
    t.image.shadingWindowBuffers = 2;

    // 16384 x 8192 coefficients of 16 bits: offsets with 4 fraction bits on the 12-bit pixel scale, gains
    // with 12 fraction bits; each array reaches the design as two 8-bit images of its even and odd columns.
    t.shading.layout.offsetResolution = 16;
    t.shading.layout.offsetPrecision = 4;
    t.shading.layout.gainResolution = 16;
    t.shading.layout.gainPrecision = 12;
    t.shading.layout.scaleBits = 12;
    t.shading.layout.splitByColumnParity = true;
    return t;
}

// An image path of `bits` bits: the output pixel depth, and a lookup table of 2^bits entries of `bits` bits
// with processing gains up to its size.
inline void useProcessingBits(ImageTraits& image, uint32_t bits) {
    image.pixelDepth = bits;
    image.lutBits = bits;
    image.lutSize = 1u << bits;
    image.processingGainMax = static_cast<double>(image.lutSize);
}

// A gray design without shading whose output paths the design describes (the alignment with a custom shift,
// no selector the setters write) and whose frame buffer cuts the region by its parallelism.
inline AppletTraits outputPathTraits() {
    AppletTraits t = areaTraits();
    t.image.pixelFormatSelect = {};
    t.image.outputFormatSelect = {};
    t.image.bitAlignments = vexa::tables::AlignmentModesBothWithCustom;
    t.image.shadingWindowColumns = 0;
    t.image.shadingWindowLines = 0;
    return t;
}

// The gray 8-bit applet's shading: 16384 x 8192 coefficients of 8 bits on the 8-bit pixel scale (offsets in
// whole pixel values, 255 marking a dead pixel; gains with 6 fraction bits), each array reaching its own
// buffer as two 8192 x 8192 images of its even and odd columns.
inline ShadingLayout eightBitShadingLayout() {
    ShadingLayout l;
    l.splitByColumnParity = true;
    return l;
}

// The Bayer one-camera applets: the area numbers without shading, the camera's Bayer formats with the phase
// rewritten after every offset and the depth selector of the design, the fixed colour output paths
// (outputpath::takeFixedOutputPaths at start, colour::set_sdk_param_FG_FORMAT) and three colour tables of
// `lutBits` bits (processing gain up to the table's size); the bit alignment is written to the design, as on
// the gray path.
inline AppletTraits bayerAreaTraits(std::span<const EnumField> pixelFormats,
                                    vexa::handlers::colour::DepthSelect depthSelect, uint32_t lutBits) {
    AppletTraits t = areaTraits();
    t.image.pixelFormats = pixelFormats;
    t.image.pixelFormatSelect = {};
    t.colour.depthSelect = depthSelect;
    t.image.outputFormats = vexa::tables::FormatColor24_30_48;
    t.image.outputFormatSelect = {};
    t.image.fixedOutputPaths = vexa::handlers::outputpath::kBayerOutputPaths;
    t.image.offsetHook = vexa::handlers::colour::writeBayerPhase;
    t.image.shadingWindowColumns = 0;
    t.image.shadingWindowLines = 0;
    t.image.shadingWindowBuffers = 1;
    t.image.lutChannels = kColourLut;
    useProcessingBits(t.image, lutBits);
    return t;
}

// The Bayer depth's selector of a design with these optional paths: its 10-bit switch or its 12-bit
// selector.
inline vexa::handlers::colour::DepthSelect bayerDepthSelect(PathOptions paths) {
    if ((paths & kTo10BitSwitchPath) != 0)
        return vexa::handlers::colour::kTo10BitSelect;
    if ((paths & kPixelFormatSelectorPath) != 0)
        return vexa::handlers::colour::k12BitSelect;
    return {};
}

// The shading of an applet on the gray shading path: its coefficients on the pixel scale of its bits, the
// offsets' fraction bits what the scale leaves of their resolution.
inline ShadingLayout shadingLayout(const OneCameraArea& a) {
    ShadingLayout l = a.shadingCoefficientBits == 8 ? eightBitShadingLayout() : areaTraits().shading.layout;
    l.scaleBits = static_cast<int>(a.bits);
    l.offsetPrecision = l.offsetResolution - l.scaleBits;
    return l;
}

// The numbers of an applet from its description: its image path's numbers with its formats, bits, region,
// simulator and shading, and the selectors and registers its design's optional paths name.
inline AppletTraits traitsOf(const OneCameraArea& a) {
    const PathOptions paths = designPathOptions(a);
    AppletTraits t;
    switch (a.path) {
        case ImagePath::GrayShading:
            t = areaTraits();
            t.image.pixelFormatSelect = (paths & kPixelFormatSelectorPath) != 0
                                            ? std::span(vexa::tables::PixelFormatSelector)
                                            : std::span<const vexa::tables::DesignSelect>{};
            t.image.outputFormatSelect = (paths & kOutputFormatPaths) != 0
                                             ? std::span(vexa::tables::OutputFormatSelector)
                                             : std::span<const vexa::tables::DesignSelect>{};
            t.image.shadingWindowXUnit = a.shadingWindowXUnit;
            t.shading.layout = shadingLayout(a);
            break;
        case ImagePath::GrayOutputPaths:
            t = outputPathTraits();
            break;
        case ImagePath::Bayer:
            t = bayerAreaTraits(a.pixelFormat.entries, bayerDepthSelect(paths), a.bits);
            break;
    }
    t.image.pixelFormats = a.pixelFormat.entries;
    if (a.path != ImagePath::Bayer)
        t.image.outputFormats = a.format.entries;
    t.image.bitAlignmentWritten = (paths & kBitAlignmentPath) != 0;
    useProcessingBits(t.image, a.bits);
    useWidthSteps(t.image, a.widthMin, a.widthStep);
    t.image.roiWidthLimit = a.lineLimit;
    t.image.roiPackUnit = a.roiPackUnit;
    t.simulator = a.simulator;
    return t;
}

}  // namespace vexa::engine::onecam
