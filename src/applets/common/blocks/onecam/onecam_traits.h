// Numbers of the one-camera area applets (one gray or Bayer area camera on port 0): the trigger in design
// process 1 with four pulse-form generators and eight trigger outputs, a frame buffer of two banks, the gray
// output path's selectors, separate offset and gain shading buffers with 16-bit coefficients. Each applet
// starts from these numbers and changes the few in which it differs (region steps, shading precision, lookup
// table, formats).
#pragma once

#include <span>

#include "blocks/area/area_traits.h"
#include "engine/applet_traits.h"
#include "handlers/colour/bayer.h"
#include "handlers/value_tables.h"

namespace vexa::engine::onecam {

// The four-generator area numbers (twoCameraAreaTraits: selection table, simulator, region minimum) on one
// port, with the trigger in process 1 and eight trigger outputs, and the image path and shading of the
// one-camera designs.
inline AppletTraits areaTraits() {
    AppletTraits t = vexa::engine::twoCameraAreaTraits();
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

// A gray 12-bit design without shading whose output paths the design describes (8, 12 and 16 bits, the
// alignment with a custom shift) and whose frame buffer cuts the region by its parallelism, with a camera
// simulator of 16 pixels per clock.
inline AppletTraits outputPathTraits() {
    AppletTraits t = areaTraits();
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_mono12;
    t.image.pixelFormatSelect = {};
    t.image.outputFormats = vexa::tables::FormatGray8_12_16;
    t.image.outputFormatSelect = {};
    t.image.bitAlignments = vexa::tables::AlignmentModesBothWithCustom;
    t.image.bitAlignmentWritten = false;
    t.image.shadingWindowColumns = 0;
    t.image.shadingWindowLines = 0;
    t.image.pixelDepth = 12;
    t.image.processingGainMax = 4096.0;
    t.simulator.pixelsPerClock = 16;
    t.simulator.maxPixelFrequency = 16 / 8e-9;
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
    t.image.lutBits = lutBits;
    t.image.lutSize = 1u << lutBits;
    t.image.processingGainMax = static_cast<double>(t.image.lutSize);
    t.image.pixelDepth = lutBits;
    return t;
}

}  // namespace vexa::engine::onecam
