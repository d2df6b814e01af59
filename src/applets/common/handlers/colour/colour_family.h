// Cached values and per-applet numbers of the colour handler family (white balance, Bayer phase).
#pragma once

#include <array>
#include <cstdint>

namespace vexa::handlers::colour {

struct ColourCache {
    double FG_SCALINGFACTOR_RED = 1.0;
    double FG_SCALINGFACTOR_GREEN = 1.0;
    double FG_SCALINGFACTOR_BLUE = 1.0;
    // Base Bayer phase of the pixel format (0 to 3), before the region's offsets correct it.
    uint32_t previousBayer = 2;
};

// The design's white-balance coefficients of a port, one path template per colour.
struct WhiteBalancePaths {
    const char* red;
    const char* green;
    const char* blue;
};
inline constexpr WhiteBalancePaths kBayerWhiteBalance = {"Device1_Process{P}_Bayer_White_RedCoefficient",
                                                         "Device1_Process{P}_Bayer_White_GreenCoefficient",
                                                         "Device1_Process{P}_Bayer_White_BlueCoefficient"};
inline constexpr WhiteBalancePaths kRgbWhiteBalance = {
    "Device1_Process{P}_WhiteBalance_White_RedCoefficient",
    "Device1_Process{P}_WhiteBalance_White_GreenCoefficient",
    "Device1_Process{P}_WhiteBalance_White_BlueCoefficient"};

// The white balance gains, and the orders in which the applets list them (names, records, keys, defaults).
enum class Gain : int { Red, Green, Blue };
using GainOrder = std::array<Gain, 3>;
inline constexpr GainOrder kBayerGainOrder = {Gain::Green, Gain::Red, Gain::Blue};
inline constexpr GainOrder kRgbGainOrder = {Gain::Red, Gain::Blue, Gain::Green};

struct ColourTraits {
    WhiteBalancePaths whiteBalance = kBayerWhiteBalance;
};

}  // namespace vexa::handlers::colour
