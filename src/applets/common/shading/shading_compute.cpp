// Automatic shading computation.
#include "shading_compute.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "shading_family.h"
#include "vexa/fg_errors.h"
#include "vexaiolibrt.h"

namespace vexa::shading {

namespace {

// Largest coefficient of a coefficient type; the largest offset is one below it (the dead-pixel mark).
template <typename C>
constexpr C kCoefficientMax = std::numeric_limits<C>::max();
template <typename C>
constexpr C kOffsetMax = static_cast<C>(kCoefficientMax<C> - 1);

uint32_t sampleMax(const ShadingImage& image) {
    return (1u << image.bitsPerSample) - 1;
}

// Calls f with the image's samples as bytes or 16-bit words.
template <typename F>
decltype(auto) withSamples(const ShadingImage& image, F&& f) {
    if (image.bitsPerSample == 8)
        return f(static_cast<const uint8_t*>(image.data));
    return f(static_cast<const uint16_t*>(image.data));
}

// Gain coefficient of a pixel with difference d for the target T.
template <typename C>
inline C gainCoefficient(double target, double d, double scale) {
    constexpr C top = kCoefficientMax<C>;
    if (d == 0.0)
        return target > 0.0 ? 0 : top;
    const double q = target / d * scale + 0.5;
    if (q > -1.0 && q < static_cast<double>(top) + 1.0)
        return static_cast<C>(static_cast<int32_t>(q));
    return top;
}

size_t at(unsigned y, unsigned width) {
    return static_cast<size_t>(y) * width;
}

// Row loops run over blocks of a fixed number of pixels, then over the rest of the row. At the build's
// optimisation level the compiler turns a loop of fixed length into vector code and leaves one of unknown
// length scalar, so f(x, count) gets a compile-time count for every whole block and a plain one for the rest.
constexpr size_t kBlock = 64;

template <typename F>
inline void inBlocks(size_t n, F&& f) {
    size_t x = 0;
    for (; x + kBlock <= n; x += kBlock) f(x, std::integral_constant<size_t, kBlock>{});
    if (x < n)
        f(x, n - x);
}

// The black image takes part in the differences with the same scale as the gray one (or not at all): the
// difference is then an integer number of gray steps.
bool sameScale(const ShadingImage& gray, const ShadingImage* black) {
    return black == nullptr || black->bitsPerSample == gray.bitsPerSample;
}

// ---- gain target

template <typename G, typename B>
int32_t rowMaxDifference(const G* g, const B* b, size_t n) {
    // Differences of two 8-bit images fit 16 bits, which keeps the vectors wide.
    using Diff = std::conditional_t<sizeof(G) == 1 && sizeof(B) == 1, int16_t, int32_t>;
    Diff best = std::numeric_limits<Diff>::min();
    inBlocks(n, [&](size_t x, auto count) {
        Diff part = std::numeric_limits<Diff>::min();
        for (size_t i = 0; i < count; ++i) {
            const Diff d = static_cast<Diff>(static_cast<Diff>(g[x + i]) - static_cast<Diff>(b[x + i]));
            part = d > part ? d : part;
        }
        best = part > best ? part : best;
    });
    return best;
}

// The largest sample of a row (0 for an empty one; samples are never negative).
template <typename G>
int32_t rowMax(const G* g, size_t n) {
    G best = 0;
    inBlocks(n, [&](size_t x, auto count) {
        G part = 0;
        for (size_t i = 0; i < count; ++i) part = g[x + i] > part ? g[x + i] : part;
        best = part > best ? part : best;
    });
    return best;
}

double maxDifference(const ShadingImage& gray, const ShadingImage* black) {
    if (sameScale(gray, black)) {
        int64_t best = 0;  // the target is at least 0
        withSamples(gray, [&](auto* g) {
            for (unsigned y = 0; y < gray.height; ++y) {
                const auto* grow = g + at(y, gray.width);
                unsigned inside = 0;
                if (black != nullptr && y < black->height) {
                    inside = std::min(gray.width, black->width);
                    withSamples(*black, [&](auto* b) {
                        best =
                            std::max<int64_t>(best, rowMaxDifference(grow, b + at(y, black->width), inside));
                    });
                }
                if (inside < gray.width)
                    best = std::max<int64_t>(best, rowMax(grow + inside, gray.width - inside));
            }
        });
        return static_cast<double>(best) / static_cast<double>(sampleMax(gray));
    }
    // Mixed depths: differences of normalised samples.
    const double gmax = sampleMax(gray), bmax = sampleMax(*black);
    double best = 0.0;
    withSamples(gray, [&](auto* g) {
        withSamples(*black, [&](auto* b) {
            for (unsigned y = 0; y < gray.height; ++y) {
                const auto* grow = g + at(y, gray.width);
                unsigned x = 0;
                if (y < black->height) {
                    const auto* brow = b + at(y, black->width);
                    for (const unsigned inside = std::min(gray.width, black->width); x < inside; ++x)
                        best = std::max(best, grow[x] / gmax - brow[x] / bmax);
                }
                for (; x < gray.width; ++x) best = std::max(best, grow[x] / gmax);
            }
        });
    });
    return best;
}

template <typename T>
uint64_t rowSum(const T* p, size_t n) {
    // 32-bit partial sums of at most 65536 samples cannot overflow.
    uint64_t sum = 0;
    for (size_t from = 0; from < n; from += 65536) {
        const T* part = p + from;
        uint32_t partSum = 0;
        inBlocks(std::min<size_t>(n - from, 65536), [&](size_t x, auto count) {
            uint32_t blockSum = 0;
            for (size_t i = 0; i < count; ++i) blockSum += part[x + i];
            partSum += blockSum;
        });
        sum += partSum;
    }
    return sum;
}

double meanDifference(const ShadingImage& gray, const ShadingImage* black) {
    uint64_t sumGray = 0;
    withSamples(gray, [&](auto* g) {
        for (unsigned y = 0; y < gray.height; ++y) sumGray += rowSum(g + at(y, gray.width), gray.width);
    });
    uint64_t sumBlack = 0;
    if (black != nullptr) {
        const unsigned rows = std::min(gray.height, black->height);
        const unsigned cols = std::min(gray.width, black->width);
        withSamples(*black, [&](auto* b) {
            for (unsigned y = 0; y < rows; ++y) sumBlack += rowSum(b + at(y, black->width), cols);
        });
    }
    double sum = static_cast<double>(sumGray) / static_cast<double>(sampleMax(gray));
    if (black != nullptr)
        sum -= static_cast<double>(sumBlack) / static_cast<double>(sampleMax(*black));
    return sum / (static_cast<double>(gray.height) * static_cast<double>(gray.width));
}

// ---- coefficients

// A sample on the 8-bit scale: the sample itself for 8 bits, trunc(s / 256 + 0.5) for 16. The result (0 to
// 256) is taken as (s >> 8) + bit 7 of s, which stays within 16 bits and so keeps the vectors wide.
template <typename T>
inline int16_t eightBit(T sample) {
    if constexpr (sizeof(T) == 1)
        return sample;
    else
        return static_cast<int16_t>((sample >> 8) + ((sample >> 7) & 1));
}

// The black sample rescaled from its own depth to the coefficient's bits (exact upwards, rounded half up
// downwards): the offset on the scale S with the coefficient's fraction bits, before it is held below the
// dead-pixel mark.
template <typename B, typename C>
inline auto offsetValue(B sample) {
    if constexpr (sizeof(C) == 1)
        return eightBit(sample);
    else
        return sizeof(B) == 1 ? int32_t{sample} << 8 : int32_t{sample};
}

// An offset: the rescaled black sample, at most the largest offset.
template <typename B, typename C>
inline C offsetOf(B sample) {
    const auto v = offsetValue<B, C>(sample);
    return static_cast<C>(v < kOffsetMax<C> ? v : kOffsetMax<C>);
}

// A gray sample on the scale S. Downwards it is rounded half up: (s + half) >> down. Upwards its bits are
// repeated below it, (s << up) | (s >> (bits - up)), so that the largest sample of any depth is the scale's
// largest value (an 8-bit 255 is 4095 on the 12-bit scale, not 4080).
struct Rescale {
    int up = 0, back = 0, down = 0, half = 0;
    Rescale(unsigned bitsPerSample, unsigned scaleBits) {
        if (scaleBits >= bitsPerSample) {
            up = static_cast<int>(scaleBits - bitsPerSample);
            back = static_cast<int>(bitsPerSample) - up;  // up <= 4 < bits here
        } else {
            down = static_cast<int>(bitsPerSample - scaleBits);
            half = 1 << (down - 1);
        }
    }
    int32_t operator()(int32_t s) const { return (((s << up) | (up != 0 ? s >> back : 0)) + half) >> down; }
};

// The row loops that write coefficients stay functions of their own: only there does the compiler know that
// the coefficients never overlap the samples (__restrict), which it needs before it writes vectors.
template <typename B, typename C>
[[gnu::noinline]] void offsetRow(const B* __restrict b, C* __restrict out, size_t n) {
    inBlocks(n, [&](size_t x, auto count) {
        for (size_t i = 0; i < count; ++i) out[x + i] = offsetOf<B, C>(b[x + i]);
    });
}

// Offsets with dead-pixel marks: dead when the offset exceeds the threshold or the gray value lies below
// N - threshold (N = 2^S - 1). The offset is compared as the array holds it, on the scale S with the
// coefficient's fraction bits (an 8-bit 255 is 4080.0 on the 12-bit scale), against the threshold with the
// same fraction bits; the gray value is the gray sample on the scale S, its bits repeated.
template <typename B, typename G, typename C>
[[gnu::noinline]] void offsetDeadRow(const B* __restrict b, const G* __restrict g, C* __restrict out,
                                     size_t n, uint32_t threshold, unsigned scaleBits) {
    if constexpr (sizeof(B) == 1 && sizeof(G) == 1 && sizeof(C) == 1) {
        if (scaleBits == 8) {
            // All in bytes: a threshold of 255 or more marks nothing by the black value, nothing by the gray
            // one.
            const uint8_t t = static_cast<uint8_t>(std::min<uint32_t>(threshold, 255));
            const uint8_t bound = static_cast<uint8_t>(255 - t);
            inBlocks(n, [&](size_t x, auto count) {
                for (size_t i = 0; i < count; ++i) {
                    const uint8_t v = b[x + i];
                    const uint8_t off = v < kOffsetMax<C> ? v : kOffsetMax<C>;
                    out[x + i] = (v > t) | (g[x + i] < bound) ? kCoefficientMax<C> : off;
                }
            });
            return;
        }
    }
    // On the scale S (0 to N + 1 after rounding) a threshold above N + 1 marks no more than N + 1 does.
    const uint32_t top = (1u << scaleBits) - 1;
    const int fractionBits = static_cast<int>(8 * sizeof(C) - scaleBits);
    const auto offsetLimit = static_cast<int32_t>(std::min<uint32_t>(threshold, top + 1) << fractionBits);
    const auto bound = static_cast<int32_t>(threshold >= top ? 0 : top - threshold);
    const Rescale gray(8 * sizeof(G), scaleBits);
    inBlocks(n, [&](size_t x, auto count) {
        for (size_t i = 0; i < count; ++i) {
            const bool dead = (offsetValue<B, C>(b[x + i]) > offsetLimit) | (gray(g[x + i]) < bound);
            out[x + i] = dead ? kCoefficientMax<C> : offsetOf<B, C>(b[x + i]);
        }
    });
}

// Gain by the difference g - b in gray steps (g alone outside the black image), indexed from -max to max.
template <typename C>
std::vector<C> gainsByDifference(const ShadingImage& gray, double target, double scale) {
    const int32_t max = static_cast<int32_t>(sampleMax(gray));
    std::vector<C> table(static_cast<size_t>(2 * max + 1));
    for (int32_t diff = -max; diff <= max; ++diff)
        table[static_cast<size_t>(diff + max)] =
            gainCoefficient<C>(target, static_cast<double>(diff) / max, scale);
    return table;
}

template <typename G, typename B, typename C>
void gainRow(const G* g, const B* b, C* out, size_t n, const C* byDifference) {
    for (size_t x = 0; x < n; ++x)
        out[x] = byDifference[static_cast<int32_t>(g[x]) - static_cast<int32_t>(b[x])];
}

template <typename G, typename C>
void gainRowAlone(const G* g, C* out, size_t n, const C* byDifference) {
    for (size_t x = 0; x < n; ++x) out[x] = byDifference[g[x]];
}

// Both coefficient arrays, one line at a time: the offset line and the gain line of y are made while the
// image rows they read are still in the cache.
template <typename C>
class CoefficientLines {
  public:
    CoefficientLines(const ShadingImage* black, const ShadingImage* gray, const ShadingSettings& settings,
                     const ShadingArrays& arrays, double target, const std::vector<C>& table)
        : black_(black),
          gray_(gray),
          settings_(settings),
          arrays_(arrays),
          target_(target),
          scale_(std::ldexp(1.0, static_cast<int>(arrays.gainPrecision))),
          gainOne_(static_cast<C>(1u << arrays.gainPrecision)),
          byDifference_(gray != nullptr ? table.data() + sampleMax(*gray) : nullptr) {}

    void fill() const {
        C* offsets = static_cast<C*>(arrays_.offset);
        C* gains = static_cast<C*>(arrays_.gain);
        for (unsigned y = 0; y < arrays_.height; ++y) {
            offsetLine(y, offsets + at(y, arrays_.width));
            gainLine(y, gains + at(y, arrays_.width));
        }
    }

  private:
    // Offsets from the black row where it lies over the array (dead-pixel marks where the gray row does too),
    // 0 beyond.
    void offsetLine(unsigned y, C* out) const {
        unsigned cols = 0;
        if (black_ != nullptr && y < black_->height) {
            cols = std::min(black_->width, arrays_.width);
            withSamples(*black_, [&](auto* b) {
                const auto* brow = b + at(y, black_->width);
                unsigned x = 0;
                if (settings_.deadPixelDetection && gray_ != nullptr && y < gray_->height) {
                    x = std::min(cols, gray_->width);
                    withSamples(*gray_, [&](auto* g) {
                        offsetDeadRow(brow, g + at(y, gray_->width), out, x, settings_.threshold,
                                      arrays_.scaleBits);
                    });
                }
                offsetRow(brow + x, out + x, cols - x);
            });
        }
        std::fill(out + cols, out + arrays_.width, C{0});
    }

    // Gains from the gray row where it lies over the array (against the black row where that does too),
    // 1.0 beyond.
    void gainLine(unsigned y, C* out) const {
        unsigned cols = 0;
        if (gray_ != nullptr && y < gray_->height) {
            cols = std::min(gray_->width, arrays_.width);
            withSamples(*gray_, [&](auto* g) {
                const auto* grow = g + at(y, gray_->width);
                unsigned inside = 0;
                if (black_ != nullptr && y < black_->height) {
                    inside = std::min(cols, black_->width);
                    withSamples(*black_, [&](auto* b) {
                        const auto* brow = b + at(y, black_->width);
                        if (sameScale(*gray_, black_)) {
                            gainRow(grow, brow, out, inside, byDifference_);
                        } else {
                            const double gmax = sampleMax(*gray_), bmax = sampleMax(*black_);
                            for (unsigned x = 0; x < inside; ++x)
                                out[x] = gainCoefficient<C>(target_, grow[x] / gmax - brow[x] / bmax, scale_);
                        }
                    });
                }
                gainRowAlone(grow + inside, out + inside, cols - inside, byDifference_);
            });
        }
        std::fill(out + cols, out + arrays_.width, gainOne_);
    }

    const ShadingImage* black_;
    const ShadingImage* gray_;
    const ShadingSettings& settings_;
    const ShadingArrays& arrays_;
    double target_;
    double scale_;
    C gainOne_;
    const C* byDifference_;  // the gain table at difference 0
};

template <typename C>
void fillCoefficients(const ShadingImage* black, const ShadingImage* gray, const ShadingSettings& settings,
                      const ShadingArrays& arrays, double target) {
    std::vector<C> table;
    if (gray != nullptr)
        table = gainsByDifference<C>(*gray, target, std::ldexp(1.0, static_cast<int>(arrays.gainPrecision)));
    CoefficientLines<C>(black, gray, settings, arrays, target, table).fill();
}

}  // namespace

bool usableShadingImage(const ShadingImage& image) noexcept {
    return image.data != nullptr && image.width > 0 && image.height > 0 && image.samplesPerPixel == 1 &&
           (image.bitsPerSample == 8 || image.bitsPerSample == 16);
}

LoadedShadingImage loadShadingImage(const std::string& name) {
    void* data = nullptr;
    unsigned width = 0, height = 0, bits = 0, samples = 0;
    if (IoReadTiff(name.c_str(), &data, &width, &height, &bits, &samples) == 0)
        throw int(FG_ERR_FILE_NOT_USABLE);
    LoadedShadingImage loaded;
    loaded.samples.reset(data);
    loaded.image = ShadingImage{data, width, height, bits, samples};
    if (!usableShadingImage(loaded.image))
        throw int(FG_ERR_FILE_NOT_USABLE);
    return loaded;
}

ShadingResult computeShading(const ShadingImage* black, const ShadingImage* gray,
                             const ShadingSettings& settings, const ShadingArrays& arrays) {
    ShadingResult result;
    if (black == nullptr && gray == nullptr)
        return result;

    // Everything that can refuse, before the arrays are touched.
    if ((black != nullptr && !usableShadingImage(*black)) || (gray != nullptr && !usableShadingImage(*gray)))
        throw int(FG_ERR_FILE_NOT_USABLE);
    if (arrays.offset == nullptr || arrays.gain == nullptr)
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);
    if ((arrays.coefficientBits != 8 && arrays.coefficientBits != 16) || arrays.scaleBits < 8 ||
        arrays.scaleBits > arrays.coefficientBits || arrays.gainPrecision >= arrays.coefficientBits)
        throw int(FG_ERR_INVALID_PARAMETER);
    const double scaleMax = std::ldexp(1.0, static_cast<int>(arrays.scaleBits)) - 1.0;

    if (gray != nullptr) {
        switch (settings.gainMode) {
            case FG_MAX_RANGE:
                result.target = 1.0;
                break;
            case FG_MAX_VALUE:
                result.target = maxDifference(*gray, black);
                break;
            case FG_MEAN_VALUE:
                result.target = meanDifference(*gray, black);
                break;
            case FG_CUSTOM_VALUE:
                result.target = settings.normalizationValue / scaleMax;
                break;
            default:
                result.target = 0.0;
                break;
        }
        if (settings.gainMode == FG_MAX_VALUE || settings.gainMode == FG_MEAN_VALUE ||
            settings.gainMode == FG_CUSTOM_VALUE) {
            const double value = result.target * scaleMax;
            if (!(value >= 0.0 && value <= scaleMax))
                throw int(FG_ERR_VALUE_REJECTED);
            result.normalizationValue = value;
        }
    }

    if (arrays.coefficientBits == 8)
        fillCoefficients<uint8_t>(black, gray, settings, arrays, result.target);
    else
        fillCoefficients<uint16_t>(black, gray, settings, arrays, result.target);
    return result;
}

}  // namespace vexa::shading
