// The shading computation against a plain pixel-by-pixel formulation of the same rules, on small images of
// random size and content in every depth pairing, mode and dead-pixel setting. Widths cross the lengths a
// vectorised loop works in, so leftover pixels at the end of a row are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "shading/shading.h"
#include "vexa/fg_errors.h"

namespace {

using namespace vexa::shading;

// 8-bit images are handed over as bytes and 16-bit ones as the 16-bit samples, so the computation
// reads each depth in its stored width.
struct Image {
    unsigned width = 0, height = 0, bits = 8;
    std::vector<uint16_t> samples;  // y * width + x
    // A narrowed copy of `samples` that only `view` uses, and only for 8 bits.
    std::vector<uint8_t> bytes;     // the samples as stored for 8 bits

    uint32_t at(unsigned x, unsigned y) const { return samples[static_cast<size_t>(y) * width + x]; }
    // Full scale is 2^bits - 1, which is 255 or 65535.
    double max() const { return std::ldexp(1.0, static_cast<int>(bits)) - 1.0; }
    ShadingImage view() const {
        return ShadingImage{bits == 8 ? static_cast<const void*>(bytes.data()) : samples.data(), width,
                            height, bits, 1};
    }
};

struct Outcome {
    // When set, the other fields of a computed outcome are not compared.
    std::optional<int> code;  // the refusal, if any
    std::vector<uint8_t> offsets, gains;
    double target = 0.0;
    // Only set by the modes that store a normalisation value: maximum value, mean value and custom
    // value.
    std::optional<double> normalizationValue;
};

// ---- the rules, one pixel at a time

uint32_t onEightBits(uint32_t sample, unsigned bits) {
    // Rounds half up: 383 gives 1.496 + 0.5, which truncates to 1, and 384 gives 2.
    return bits == 8 ? sample : static_cast<uint32_t>(std::trunc(sample / 256.0 + 0.5));
}

// A missing image counts as outside everywhere, and so does a pixel beyond a smaller image.
bool insideImage(const Image* image, unsigned x, unsigned y) {
    return image != nullptr && x < image->width && y < image->height;
}

// Gray minus black, normalised; the black term only inside the black image. One depth: the exact
// difference divided once.
double difference(const Image& gray, const Image* black, unsigned x, unsigned y) {
    // Black pixels outside the black image count as 0. With equal depths the integer difference is
    // divided once, so 16-bit 300 - 44 is 256/65535 exactly. Mixed depths divide each sample by
    // its own full scale first.
    const bool inside = insideImage(black, x, y);
    if (black == nullptr || black->bits == gray.bits) {
        const int64_t d = static_cast<int64_t>(gray.at(x, y)) - (inside ? black->at(x, y) : 0);
        return static_cast<double>(d) / gray.max();
    }
    return gray.at(x, y) / gray.max() - (inside ? black->at(x, y) / black->max() : 0.0);
}

double target(const Image& gray, const Image* black, const ShadingSettings& settings) {
    switch (settings.gainMode) {
        case FG_MAX_RANGE:
            return 1.0;
        case FG_MAX_VALUE: {
            // Starts at 0, so a gray image darker than its black everywhere gives target 0 rather
            // than a negative one.
            double best = 0.0;
            for (unsigned y = 0; y < gray.height; ++y)
                for (unsigned x = 0; x < gray.width; ++x)
                    best = std::max(best, difference(gray, black, x, y));
            return best;
        }
        // Both sums run over the gray image's area only, with black pixels outside that area left
        // out. The result is divided by the gray pixel count.
        case FG_MEAN_VALUE: {
            uint64_t sumGray = 0, sumBlack = 0;
            for (unsigned y = 0; y < gray.height; ++y)
                for (unsigned x = 0; x < gray.width; ++x) {
                    sumGray += gray.at(x, y);
                    if (insideImage(black, x, y))
                        sumBlack += black->at(x, y);
                }
            double sum = static_cast<double>(sumGray) / gray.max();
            if (black != nullptr)
                sum -= static_cast<double>(sumBlack) / black->max();
            return sum / (static_cast<double>(gray.height) * static_cast<double>(gray.width));
        }
        case FG_CUSTOM_VALUE:
            // The cached value is on a 0 to 255 scale.
            return settings.normalizationValue / 255.0;
        default:
            return 0.0;
    }
}

// Truncation toward zero turns any q in (-1, 0) into 0. For example, t 1, d 0.5, scale 64 gives
// 128.5, which is 128; q of 256 or more gives 255.
uint8_t gain(double t, double d, double scale) {
    if (d == 0.0)
        return t > 0.0 ? 0 : 255;
    const double q = t / d * scale + 0.5;
    return q > -1.0 && q < 256.0 ? static_cast<uint8_t>(static_cast<int>(q)) : 255;
}

Outcome reference(const Image* black, const Image* gray, const ShadingSettings& settings, unsigned width,
                  unsigned height, unsigned precision) {
    Outcome out;
    const size_t n = static_cast<size_t>(width) * height;
    out.offsets.assign(n, 0);
    // 1 << precision is gain 1.0; it stays there wherever the gray image does not reach.
    out.gains.assign(n, static_cast<uint8_t>(1u << precision));
    if (gray != nullptr) {
        out.target = target(*gray, black, settings);
        // The negated range test also refuses a NaN target. A refusal returns before any pixel is
        // written, and its arrays are never compared.
        if (settings.gainMode == FG_MAX_VALUE || settings.gainMode == FG_MEAN_VALUE ||
            settings.gainMode == FG_CUSTOM_VALUE) {
            const double value = out.target * 255.0;
            if (!(value >= 0.0 && value <= 255.0)) {
                out.code = FG_ERR_VALUE_REJECTED;
                return out;
            }
            out.normalizationValue = value;
        }
    }
    const double scale = std::ldexp(1.0, static_cast<int>(precision));
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (insideImage(black, x, y)) {
                const uint32_t v = onEightBits(black->at(x, y), black->bits);
                // Capped at 254, so that only a dead pixel carries 255.
                out.offsets[i] = static_cast<uint8_t>(std::min<uint32_t>(v, 254));
                if (settings.deadPixelDetection && insideImage(gray, x, y)) {
                    const int64_t g = onEightBits(gray->at(x, y), gray->bits);
                    // For thresholds above 255, 255 - t is negative, so only the black test can
                    // mark a pixel.
                    if (v > settings.threshold || g < 255 - static_cast<int64_t>(settings.threshold))
                        out.offsets[i] = 255;
                }
            }
            if (insideImage(gray, x, y))
                out.gains[i] = gain(out.target, difference(*gray, black, x, y), scale);
        }
    return out;
}

// ---- the computation under test

Outcome computed(const Image* black, const Image* gray, const ShadingSettings& settings, unsigned width,
                 unsigned height, unsigned precision) {
    // The arrays are filled with known bytes first, so that a refusal can be shown to leave them
    // untouched.
    Outcome out;
    const size_t n = static_cast<size_t>(width) * height;
    out.offsets.assign(n, 0xA5);  // an earlier result that a refusal keeps
    out.gains.assign(n, 0x5A);
    const ShadingArrays arrays{out.offsets.data(), out.gains.data(), width, height, precision};
    std::optional<ShadingImage> b, g;
    if (black != nullptr)
        b = black->view();
    if (gray != nullptr)
        g = gray->view();
    try {
        // A refusal arrives as a thrown int code.
        const ShadingResult r = computeShading(b ? &*b : nullptr, g ? &*g : nullptr, settings, arrays);
        out.target = r.target;
        out.normalizationValue = r.normalizationValue;
    } catch (int code) {
        out.code = code;
        EXPECT_EQ(out.offsets, std::vector<uint8_t>(n, 0xA5));
        EXPECT_EQ(out.gains, std::vector<uint8_t>(n, 0x5A));
    }
    return out;
}

// ---- random cases

// Samples of one of several kinds: the whole range, a narrow band (many equal and near-equal pairs between
// the two images), values right beside the 8-bit rounding edges of 16-bit samples, or the ends of the range.
Image randomImage(std::mt19937& gen, unsigned bits, unsigned maxWidth, unsigned maxHeight, uint32_t band) {
    Image image;
    image.bits = bits;
    // Sizes are drawn independently of the arrays', so an image may be narrower, wider, shorter or
    // taller than the arrays.
    image.width = std::uniform_int_distribution<unsigned>(1, maxWidth)(gen);
    image.height = std::uniform_int_distribution<unsigned>(1, maxHeight)(gen);
    const uint32_t top = (1u << bits) - 1;
    const int kind = std::uniform_int_distribution<int>(0, 3)(gen);
    const uint32_t ends[] = {0, 1, 2, top - 2, top - 1, top};
    image.samples.resize(static_cast<size_t>(image.width) * image.height);
    for (auto& s : image.samples) {
        uint32_t v = 0;
        if (kind == 0) {
            v = std::uniform_int_distribution<uint32_t>(0, top)(gen);
        } else if (kind == 1) {
            // For 8 bits the spread is 255/64, which is 3, so samples lie within 3 of `band`.
            const uint32_t spread = std::max<uint32_t>(1, top / 64);
            v = std::min(top, band + std::uniform_int_distribution<uint32_t>(0, spread)(gen));
        } else if (kind == 2) {
            const uint32_t step = bits == 8 ? 1 : 256;
            const uint32_t base = std::uniform_int_distribution<uint32_t>(0, 255)(gen) * step;
            // For 16 bits, 127, 128 or 129 past a multiple of 256 falls on either side of the half
            // that `onEightBits` rounds at. For 8 bits this kind gives plain multiples of 1.
            const int64_t beside =
                base + (bits == 8 ? 0 : 127 + std::uniform_int_distribution<int>(0, 2)(gen));
            v = static_cast<uint32_t>(std::clamp<int64_t>(beside, 0, top));
        } else {
            // Picks 0, 1, 2 or the top three values of the depth.
            v = ends[gen() % std::size(ends)];
        }
        s = static_cast<uint16_t>(v);
    }
    image.bytes.assign(image.samples.begin(), image.samples.end());
    return image;
}

void expectSame(const Outcome& want, const Outcome& got) {
    // ASSERT, so a mismatched refusal ends this comparison before the arrays, which a refusal
    // leaves meaningless, are checked.
    ASSERT_EQ(got.code, want.code);
    if (want.code)
        return;
    EXPECT_EQ(got.offsets, want.offsets);
    EXPECT_EQ(got.gains, want.gains);
    // The doubles are compared exactly: the computation must reach the same target bit for bit.
    EXPECT_EQ(got.target, want.target);
    EXPECT_EQ(got.normalizationValue, want.normalizationValue);
}

TEST(ShadingComputeReferenceTest, RandomImagesMatchThePixelRules) {
    // A fixed seed makes a failing round repeatable by its traced number.
    std::mt19937 gen(20261214);
    const uint32_t modes[] = {FG_MAX_VALUE, FG_MEAN_VALUE, FG_MAX_RANGE, FG_CUSTOM_VALUE, 9};
    // 256 and 300 push 255 - t below zero, which leaves only the black rule.
    const uint32_t thresholds[] = {0, 10, 128, 254, 255, 256, 300};
    // Gain 1.0 is 16, 64 or 128.
    const unsigned precisions[] = {4, 6, 7};
    for (int round = 0; round < 1500; ++round) {
        const unsigned blackBits = gen() % 2 ? 16 : 8, grayBits = gen() % 2 ? 16 : 8;
        const int present = static_cast<int>(gen() % 4);  // 0 both, 1 black only, 2 gray only, 3 none
        // Widths up to 90 cross the lengths a vectorised loop works in, and they differ from the
        // image sizes, so pixels outside either image occur.
        const unsigned width = std::uniform_int_distribution<unsigned>(1, 90)(gen);
        const unsigned height = std::uniform_int_distribution<unsigned>(1, 4)(gen);
        const uint32_t band = std::uniform_int_distribution<uint32_t>(0, (1u << grayBits) - 1)(gen);
        // For mixed depths the band is shifted down 8 bits. A 16-bit gray band then maps onto an
        // 8-bit black one, while an 8-bit gray band gives a black band of 0.
        const Image black = randomImage(gen, blackBits, 100, 5, blackBits == grayBits ? band : band >> 8);
        const Image gray = randomImage(gen, grayBits, 100, 5, band);

        ShadingSettings settings;
        settings.deadPixelDetection = gen() % 2;
        settings.threshold = thresholds[gen() % std::size(thresholds)];
        settings.gainMode = modes[gen() % std::size(modes)];
        // Only read in custom mode.
        settings.normalizationValue = std::uniform_real_distribution<double>(0.0, 255.0)(gen);
        const unsigned precision = precisions[gen() % std::size(precisions)];

        const Image* b = present == 0 || present == 1 ? &black : nullptr;
        const Image* g = present == 0 || present == 2 ? &gray : nullptr;
        SCOPED_TRACE("round " + std::to_string(round) + ": black " + (b ? std::to_string(blackBits) : "-") +
                     " gray " + (g ? std::to_string(grayBits) : "-") + " mode " +
                     std::to_string(settings.gainMode));
        // With neither image, the computation must return without a code and write nothing.
        if (b == nullptr && g == nullptr) {
            // Nothing to compute: the arrays keep what they held.
            const Outcome got = computed(b, g, settings, width, height, precision);
            EXPECT_FALSE(got.code);
            EXPECT_EQ(got.offsets, std::vector<uint8_t>(got.offsets.size(), 0xA5));
            EXPECT_EQ(got.gains, std::vector<uint8_t>(got.gains.size(), 0x5A));
            continue;
        }
        expectSame(reference(b, g, settings, width, height, precision),
                   computed(b, g, settings, width, height, precision));
        // After a fatal mismatch the remaining rounds are skipped, so the first failure is the one
        // reported.
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
