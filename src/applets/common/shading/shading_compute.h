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

// A port's coefficient arrays: `height` rows of `width` coefficients each, of `coefficientBits` bits (bytes
// or native 16-bit words).
struct ShadingArrays {
    void* offset = nullptr;
    void* gain = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned gainPrecision = 6;    // gain fraction bits: 1.0 is 1 << gainPrecision
    unsigned coefficientBits = 8;  // 8 or 16, both arrays
    // Pixel scale S of the offsets, the dead-pixel threshold and the normalisation value (8, 10 or 12 bits;
    // at most coefficientBits): an offset is a black value on this scale with coefficientBits - S fraction
    // bits.
    unsigned scaleBits = 8;
};

struct ShadingResult {
    double target = 0.0;  // the gain target T (normalised gray-minus-black difference that maps to gain 1.0)
    // T x (2^S - 1), to be stored as FG_SHADING_GAIN_NORMALIZATION_VALUE (modes FG_MAX_VALUE, FG_MEAN_VALUE
    // and FG_CUSTOM_VALUE when a gray image was given).
    std::optional<double> normalizationValue;
};

// Fills the arrays from the images (either may be null; both null changes nothing). M is the largest
// coefficient (255 or 65535), S the scale bits and N = 2^S - 1 the scale's largest value.
//
// Everything that can refuse is checked before the arrays are touched, and a refusal leaves them as they
// were: -2076 for an image that is not usable, -6000 for a gain target whose T x N lies outside 0.0 to N,
// -2020 for missing arrays, -2070 for a coefficient size or scale the computation does not have. Then every
// offset is reset to 0 and every gain to 1.0, and:
//  - offsets over the black image's region (clipped to the arrays): the black sample rescaled from its own
//    depth to the coefficient's bits (shifted up exactly, or shifted down rounding half up), at most M - 1;
//  - with dead-pixel detection, a pixel inside both images is dead (offset M) when its offset, as rescaled
//    above before the limit M - 1 (on the scale S with coefficientBits - S fraction bits), exceeds the
//    threshold on that scale, or its gray sample on the scale S (from the gray image's own depth) is below
//    N - threshold, compared as signed numbers; a gray sample deeper than S is rounded half up to it, a
//    shallower one has its bits repeated below it (full scale stays full scale);
//  - gains over the gray image's region: d = gray / (2^gbits - 1) - black / (2^bbits - 1) (the black term
//    only inside the black image), q = T / d x 2^precision + 0.5 truncated, M where it does not fit
//    0 .. M; d == 0 gives 0 when T > 0 and M when T == 0.
// T: FG_MAX_RANGE 1.0; FG_MAX_VALUE the largest d over the whole gray image, at least 0; FG_MEAN_VALUE the
// mean d over the whole gray image; FG_CUSTOM_VALUE normalisation value / N; any other mode 0.
// Precision: with both images of one depth d is taken as the exact sample difference divided by 2^bits - 1
// (one rounding), the maximum and the mean from exact integer maxima and sums; q is computed in double.
ShadingResult computeShading(const ShadingImage* black, const ShadingImage* gray,
                             const ShadingSettings& settings, const ShadingArrays& arrays);

}  // namespace vexa::shading
