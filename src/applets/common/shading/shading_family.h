// Cached values and per-applet numbers of the shading handler family (shading coefficients, dead pixels,
// noise filter). The coefficient arrays themselves are not part of the port cache: they belong to the
// applet's ShadingStore (shading_store.h).
#pragma once

#include <cstdint>
#include <string>

#include "vexa/register_info.h"

namespace vexa::tables {
inline constexpr EnumField ShadingGainCorrectionModes[] = {{"Maximum Value", 0, "FG_MAX_VALUE"},
                                                           {"Mean Value", 1, "FG_MEAN_VALUE"},
                                                           {"Maximum Range", 2, "FG_MAX_RANGE"},
                                                           {"Custom Value", 3, "FG_CUSTOM_VALUE"}};
}  // namespace vexa::tables

// Gain correction modes (values of FG_SHADING_GAIN_CORRECTION_MODE).
inline constexpr uint32_t FG_MAX_VALUE = 0;
inline constexpr uint32_t FG_MEAN_VALUE = 1;
inline constexpr uint32_t FG_MAX_RANGE = 2;
inline constexpr uint32_t FG_CUSTOM_VALUE = 3;

struct ShadingCache {
    uint32_t FG_SHADING_ENABLE = 0;
    uint32_t FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE = 0;
    std::string FG_SHADING_BLACK_FILENAME;
    std::string FG_SHADING_GRAY_FILENAME;
    uint32_t FG_SHADING_GAIN_CORRECTION_MODE = 0;
    double FG_SHADING_GAIN_NORMALIZATION_VALUE = 255.0;
    uint32_t FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = 0;
    uint32_t FG_SHADING_APPLY_SETTINGS = 1;
    uint32_t FG_NOISEFILTER = 0;
};

// Shape of a port's coefficient arrays and of the line-editing object handed to the host.
struct ShadingLayout {
    int width = 16384;         // coefficients per array row (pixels per line)
    int height = 8192;         // array rows (lines the design can correct)
    int maxLine = 16384;       // what Shad_GetMaxLine answers
    int channels = 1;          // values per pixel
    int offsetResolution = 8;  // bits per offset coefficient (8 or 16)
    int offsetPrecision = 0;   // fraction bits of an offset coefficient
    int gainResolution = 8;    // bits per gain coefficient (8 or 16)
    int gainPrecision = 6;     // fraction bits of a gain coefficient
    // Bits of the pixel scale of the automatic shading (8, 10 or 12): the dead-pixel threshold and the
    // gain normalisation value run from 0 to 2^scaleBits - 1, and offsets are black values on this scale
    // with offsetPrecision fraction bits (scaleBits + offsetPrecision == offsetResolution).
    int scaleBits = 8;
    // How the arrays reach the design. false: one shading buffer, the offsets in its "CoefficientFile 0" and
    // the gains in "CoefficientFile 1", each as one image of the coefficients. true: buffer 0 takes the
    // offsets and buffer 1 the gains, each array as two 8-bit images ("CoefficientFile 0" the even columns,
    // "CoefficientFile 1" the odd ones), an 8-bit coefficient as one pixel, a 16-bit one as two pixels, low
    // byte first.
    bool splitByColumnParity = false;

    // Largest dead-pixel threshold and normalisation value.
    constexpr uint32_t scaleMax() const { return (1u << scaleBits) - 1; }
};

struct ShadingTraits {
    ShadingLayout layout;
};
