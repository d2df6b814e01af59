// Automatic shading computation.
#include "shading_compute.h"

#include <algorithm>
#include <climits>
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

constexpr uint32_t kCoefficientMax = 255;  // 8-bit coefficients
constexpr uint32_t kOffsetMax = 254;       // largest ordinary offset
constexpr uint8_t kDeadMark = 255;         // offset of a dead pixel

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
inline uint8_t gainByte(double target, double d, double scale) {
    if (d == 0.0)
        return target > 0.0 ? 0 : kCoefficientMax;
    const double q = target / d * scale + 0.5;
    if (q > -1.0 && q < static_cast<double>(kCoefficientMax) + 1.0)
        return static_cast<uint8_t>(static_cast<int>(q));
    return kCoefficientMax;
}

size_t at(unsigned y, unsigned width) {
    return static_cast<size_t>(y) * width;
}

// The black image takes part in the differences with the same scale as the gray one (or not at all): the
// difference is then an integer number of gray steps.
bool sameScale(const ShadingImage& gray, const ShadingImage* black) {
    return black == nullptr || black->bitsPerSample == gray.bitsPerSample;
}

// ---- gain target

template <typename G, typename B>
int32_t rowMaxDifference(const G* g, const B* b, unsigned n) {
    // Differences of two 8-bit images fit 16 bits, which keeps the loop wide.
    using Diff = std::conditional_t<sizeof(G) == 1 && sizeof(B) == 1, int16_t, int32_t>;
    Diff best = std::numeric_limits<Diff>::min();
    for (unsigned x = 0; x < n; ++x) {
        const Diff d = static_cast<Diff>(static_cast<Diff>(g[x]) - static_cast<Diff>(b[x]));
        best = d > best ? d : best;
    }
    return best;
}

template <typename G>
int32_t rowMax(const G* g, unsigned n) {
    int32_t best = INT32_MIN;
    for (unsigned x = 0; x < n; ++x) best = std::max(best, static_cast<int32_t>(g[x]));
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
uint64_t rowSum(const T* p, unsigned n) {
    // 32-bit partial sums of at most 65536 samples cannot overflow.
    uint64_t sum = 0;
    for (unsigned from = 0; from < n; from += 65536) {
        const unsigned to = std::min(n, from + 65536u);
        uint32_t part = 0;
        for (unsigned x = from; x < to; ++x) part += p[x];
        sum += part;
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

// Sets every coefficient outside the first `rows` x `cols` corner of an array to `value`.
void fillOutside(uint8_t* array, const ShadingArrays& arrays, unsigned rows, unsigned cols, uint8_t value) {
    for (unsigned y = 0; y < arrays.height; ++y) {
        const unsigned from = y < rows ? cols : 0;
        std::memset(array + at(y, arrays.width) + from, value, arrays.width - from);
    }
}

// A sample on the 8-bit scale: the sample itself for 8 bits, trunc(s / 256 + 0.5) = (s + 128) >> 8 for 16.
template <typename T>
inline uint32_t eightBit(T sample) {
    if constexpr (sizeof(T) == 1)
        return sample;
    else
        return (static_cast<uint32_t>(sample) + 128u) >> 8;
}

template <typename B>
void offsetRow(const B* b, uint8_t* out, unsigned n) {
    for (unsigned x = 0; x < n; ++x) {
        const uint32_t v = eightBit(b[x]);
        out[x] = static_cast<uint8_t>(v < kOffsetMax ? v : kOffsetMax);
    }
}

// Offsets with dead-pixel marks: dead when the black value exceeds the threshold or the gray value lies
// below 255 - threshold, both on the 8-bit scale.
template <typename B, typename G>
void offsetDeadRow(const B* b, const G* g, uint8_t* out, unsigned n, uint32_t threshold) {
    if constexpr (sizeof(B) == 1 && sizeof(G) == 1) {
        // All in bytes: a threshold of 255 or more marks nothing by the black value, nothing by the gray one.
        const uint8_t t = static_cast<uint8_t>(std::min<uint32_t>(threshold, 255));
        const uint8_t bound = static_cast<uint8_t>(255 - t);
        for (unsigned x = 0; x < n; ++x) {
            const uint8_t v = b[x];
            const uint8_t off = v < kOffsetMax ? v : static_cast<uint8_t>(kOffsetMax);
            out[x] = (v > t) | (g[x] < bound) ? kDeadMark : off;
        }
    } else {
        const uint32_t bound = threshold >= 255 ? 0 : 255 - threshold;
        for (unsigned x = 0; x < n; ++x) {
            const uint32_t v = eightBit(b[x]);
            const auto off = static_cast<uint8_t>(v < kOffsetMax ? v : kOffsetMax);
            out[x] = (v > threshold) | (eightBit(g[x]) < bound) ? kDeadMark : off;
        }
    }
}

void fillOffsets(const ShadingImage& black, const ShadingImage* gray, const ShadingSettings& settings,
                 const ShadingArrays& arrays) {
    const unsigned rows = std::min(black.height, arrays.height);
    const unsigned cols = std::min(black.width, arrays.width);
    fillOutside(arrays.offset, arrays, rows, cols, 0);
    const bool detect = settings.deadPixelDetection && gray != nullptr;

    withSamples(black, [&](auto* b) {
        for (unsigned y = 0; y < rows; ++y) {
            const auto* brow = b + at(y, black.width);
            uint8_t* out = arrays.offset + at(y, arrays.width);
            unsigned x = 0;
            if (detect && y < gray->height) {
                x = std::min(cols, gray->width);
                withSamples(*gray, [&](auto* g) {
                    offsetDeadRow(brow, g + at(y, gray->width), out, x, settings.threshold);
                });
            }
            offsetRow(brow + x, out + x, cols - x);
        }
    });
}

// Gain by the difference g - b in gray steps (g alone outside the black image), indexed from -max to max.
std::vector<uint8_t> gainsByDifference(const ShadingImage& gray, double target, double scale) {
    const int32_t max = static_cast<int32_t>(sampleMax(gray));
    std::vector<uint8_t> table(static_cast<size_t>(2 * max + 1));
    for (int32_t diff = -max; diff <= max; ++diff)
        table[static_cast<size_t>(diff + max)] = gainByte(target, static_cast<double>(diff) / max, scale);
    return table;
}

template <typename G, typename B>
void gainRow(const G* g, const B* b, uint8_t* out, unsigned n, const uint8_t* byDifference) {
    for (unsigned x = 0; x < n; ++x)
        out[x] = byDifference[static_cast<int32_t>(g[x]) - static_cast<int32_t>(b[x])];
}

template <typename G>
void gainRowAlone(const G* g, uint8_t* out, unsigned n, const uint8_t* byDifference) {
    for (unsigned x = 0; x < n; ++x) out[x] = byDifference[g[x]];
}

void fillGains(const ShadingImage& gray, const ShadingImage* black, double target,
               const ShadingArrays& arrays, const std::vector<uint8_t>& table) {
    const double scale = std::ldexp(1.0, static_cast<int>(arrays.gainPrecision));
    const unsigned rows = std::min(gray.height, arrays.height);
    const unsigned cols = std::min(gray.width, arrays.width);
    fillOutside(arrays.gain, arrays, rows, cols, static_cast<uint8_t>(1u << arrays.gainPrecision));
    const uint8_t* byDifference = table.data() + sampleMax(gray);  // index 0: difference 0
    const bool same = sameScale(gray, black);
    const double gmax = sampleMax(gray), bmax = black ? sampleMax(*black) : 1.0;

    withSamples(gray, [&](auto* g) {
        for (unsigned y = 0; y < rows; ++y) {
            const auto* grow = g + at(y, gray.width);
            uint8_t* out = arrays.gain + at(y, arrays.width);
            unsigned inside = 0;
            if (black != nullptr && y < black->height) {
                inside = std::min(cols, black->width);
                withSamples(*black, [&](auto* b) {
                    const auto* brow = b + at(y, black->width);
                    if (same) {
                        gainRow(grow, brow, out, inside, byDifference);
                    } else {
                        for (unsigned x = 0; x < inside; ++x)
                            out[x] = gainByte(target, grow[x] / gmax - brow[x] / bmax, scale);
                    }
                });
            }
            gainRowAlone(grow + inside, out + inside, cols - inside, byDifference);
        }
    });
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

    std::vector<uint8_t> table;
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
                result.target = settings.normalizationValue / 255.0;
                break;
            default:
                result.target = 0.0;
                break;
        }
        if (settings.gainMode == FG_MAX_VALUE || settings.gainMode == FG_MEAN_VALUE ||
            settings.gainMode == FG_CUSTOM_VALUE) {
            const double value = result.target * 255.0;
            if (!(value >= 0.0 && value <= 255.0))
                throw int(FG_ERR_VALUE_REJECTED);
            result.normalizationValue = value;
        }
        table =
            gainsByDifference(*gray, result.target, std::ldexp(1.0, static_cast<int>(arrays.gainPrecision)));
    }

    if (black != nullptr)
        fillOffsets(*black, gray, settings, arrays);
    else
        fillOutside(arrays.offset, arrays, 0, 0, 0);
    if (gray != nullptr)
        fillGains(*gray, black, result.target, arrays, table);
    else
        fillOutside(arrays.gain, arrays, 0, 0, static_cast<uint8_t>(1u << arrays.gainPrecision));
    return result;
}

}  // namespace vexa::shading
