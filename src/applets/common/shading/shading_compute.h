// Automatic shading: offset, dead-pixel and gain coefficients from a black and a gray reference image.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace vexa::shading {

// A reference image: samples row by row (y * width + x), bytes for 8 bits, native 16-bit words for 16 bits.
struct ShadingImage {
    const void* data = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned bitsPerSample = 0;
    unsigned samplesPerPixel = 0;
};

// An image read from a file; the sample buffer is released with the object.
struct LoadedShadingImage {
    struct Free {
        void operator()(void* p) const noexcept { std::free(p); }
    };
    std::unique_ptr<void, Free> samples;
    ShadingImage image;
};

// Reads a reference image (the whole name is used). -2076 when it cannot be read or is not one channel of 8
// or 16 bits per sample.
LoadedShadingImage loadShadingImage(const std::string& name);

// True when the image can be used: samples present, non-empty, one channel of 8 or 16 bits.
bool usableShadingImage(const ShadingImage& image) noexcept;

struct ShadingSettings {
    bool deadPixelDetection = false;    // FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE == FG_ON
    uint32_t threshold = 0;             // FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD
    uint32_t gainMode = 0;              // FG_SHADING_GAIN_CORRECTION_MODE
    double normalizationValue = 255.0;  // FG_SHADING_GAIN_NORMALIZATION_VALUE
};

// A port's 8-bit coefficient arrays: `height` rows of `width` bytes each.
struct ShadingArrays {
    uint8_t* offset = nullptr;
    uint8_t* gain = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned gainPrecision = 6;  // gain fraction bits: 1.0 is 1 << gainPrecision
};

struct ShadingResult {
    double target = 0.0;  // the gain target T (normalised gray-minus-black difference that maps to gain 1.0)
    // T x 255, to be stored as FG_SHADING_GAIN_NORMALIZATION_VALUE (modes FG_MAX_VALUE, FG_MEAN_VALUE and
    // FG_CUSTOM_VALUE when a gray image was given).
    std::optional<double> normalizationValue;
};

// Fills the arrays from the images (either may be null; both null changes nothing).
//
// Everything that can refuse is checked before the arrays are touched, and a refusal leaves them as they
// were: -2076 for an image that is not usable, -6000 for a gain target whose T x 255 lies outside 0.0 to
// 255.0, -2020 for missing arrays. Then every offset is reset to 0 and every gain to 1.0, and:
//  - offsets over the black image's region (clipped to the arrays): the black sample on an 8-bit scale (the
//    sample itself for 8 bits, trunc(s / 2^(bits - 8) + 0.5) for deeper samples), at most 254;
//  - with dead-pixel detection, a pixel inside both images is dead (offset 255) when its 8-bit black value
//    exceeds the threshold or its gray sample on the 8-bit scale of its own depth is below 255 - threshold;
//  - gains over the gray image's region: d = gray / (2^gbits - 1) - black / (2^bbits - 1) (the black term
//    only inside the black image), q = T / d x 2^precision + 0.5 truncated, 255 where it does not fit
//    0 .. 255; d == 0 gives 0 when T > 0 and 255 when T == 0.
// T: FG_MAX_RANGE 1.0; FG_MAX_VALUE the largest d over the whole gray image, at least 0; FG_MEAN_VALUE the
// mean d over the whole gray image; FG_CUSTOM_VALUE normalisation value / 255; any other mode 0.
// Precision: with both images of one depth d is taken as the exact sample difference divided by 2^bits - 1
// (one rounding), the maximum and the mean from exact integer maxima and sums; q is computed in double.
ShadingResult computeShading(const ShadingImage* black, const ShadingImage* gray,
                             const ShadingSettings& settings, const ShadingArrays& arrays);

}  // namespace vexa::shading
