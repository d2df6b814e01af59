// What a one-camera area applet is (one gray or Bayer area camera on port 0): its image path and the numbers
// and choices of its design, each stated once in the applet's declaration. The numbers for the handler
// families (onecam_traits.h), the catalogue (onecam_catalogue.h), the lists, the start values and the table
// row (onecam_applet.h) follow from it.
#pragma once

#include <cstdint>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_table.h"
#include "handlers/simulator_family.h"

namespace vexa::engine::onecam {

// Design paths that only some of the designs have.
enum GrayAreaPathOption : PathOptions {
    kPixelFormatSelectorPath = 1,  // "12BitSelector_PixelFormat_SelectSource" (camera pixel format select)
    kPackedRoiPaths = 2,           // "ROI_X_Length", "ROI_X_Offset" (lines packed in groups of pixels)
    kOutputFormatPaths = 4,        // "OutputFormat_FG_FORMAT_SelectSource"
    kShadingPaths = 8,             // the shading uploads, windows and switches and the noise filter
    kFrameBufferXOffsetPaths =
        16,                   // "Buffer_0_DRAM_A_<b>_XOffset" (a frame buffer that stores from an offset)
    kColumnRangePaths = 32,   // "Buffer_0_XROI_ROIRange_to", "_from" (a column range in the frame buffer)
    kDynamicShiftPath = 64,   // "OutputFormat_DynamicShift_Shift_Value" (output paths the design describes)
    kBitAlignmentPath = 128,  // "OutputFormat_FG_BITALIGNMENT_Value"
    // The colour designs: three lookup tables in place of the gray one, the Bayer phase, the discard
    // switches of the three output paths and the white balance.
    kColourPaths = 256,
    kTo10BitSwitchPath = 512,  // "To10Bit_Enable10Bit_SelectSource" (the Bayer 10-bit camera's depth)
};

// The image paths of the one-camera designs, each with its families, records and lists.
enum class ImagePath {
    // Gray, with offset and gain shading, dead-pixel interpolation and a noise filter.
    GrayShading,
    // Gray without shading, the output paths described by the design itself (8, 12 and 16 bits, the alignment
    // with a custom shift) and a frame buffer that cuts the region by its parallelism.
    GrayOutputPaths,
    // Bayer, with white balance, three colour tables and the fixed output paths of 24, 30 and 48 bits.
    Bayer,
};

// A simulator of `n` pixels per 8 ns clock.
constexpr SimulatorTraits pixelsPerClock(uint32_t n) {
    return {.pixelsPerClock = n, .maxPixelFrequency = n / 8e-9};
}

// One applet's design. A constant of the applet (the catalogue keeps pointers to its tables).
struct OneCameraArea {
    ImagePath path;
    EnumTable pixelFormat;  // the camera's formats; a port starts with the first, also its default
    EnumTable format = {};  // the output formats of a gray path (the Bayer path's are its colour paths)
    // Bits of the image processing: the output pixel depth, the lookup table's bits (2^bits entries, the
    // processing gain up to their count) and the pixel scale of the shading (up to 2^bits - 1, where the
    // gain normalisation value starts).
    uint32_t bits;
    uint32_t lineLimit = 16384;  // x offset + width
    uint32_t roiPackUnit = 0;    // pixels per group of a packed line (0: not packed); adds kPackedRoiPaths
    uint32_t widthMin = 32;      // narrowest region
    uint32_t widthStep = 16;     // step of the width and the x offset
    SimulatorTraits simulator;
    // The design's optional paths beyond those its image path and packed lines bring; the selectors and
    // registers they name are written (the pixel format's selector, or the Bayer depth's selector or switch;
    // on the shading path the output format's selector; the bit alignment).
    PathOptions designPaths = 0;
    // The shading path: 16-bit coefficients (offsets with the fraction bits the pixel scale leaves, gains
    // with 12) or 8-bit ones (eightBitShadingLayout), the shading window's x unit in columns and the step
    // of the gain normalisation value.
    int shadingCoefficientBits = 16;
    uint32_t shadingWindowXUnit = 8;
    double normalisationStep = 0.0;

    constexpr uint32_t lutEntries() const { return 1u << bits; }
    constexpr uint32_t scaleMax() const { return (1u << bits) - 1; }
};

// The optional design paths the applet resolves: its own, its image path's and those of packed lines.
constexpr PathOptions designPathOptions(const OneCameraArea& a) {
    const PathOptions own =
        a.designPaths | (a.roiPackUnit != 0 ? PathOptions{kPackedRoiPaths} : PathOptions{0});
    switch (a.path) {
        case ImagePath::GrayShading:
            return own | kShadingPaths;
        case ImagePath::GrayOutputPaths:
            return own | kDynamicShiftPath | kColumnRangePaths;
        case ImagePath::Bayer:
            return own | kColourPaths;
    }
    return own;
}

}  // namespace vexa::engine::onecam
