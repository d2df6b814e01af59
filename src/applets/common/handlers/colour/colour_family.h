// Cached values and per-applet numbers of the colour handler family (white balance, Bayer phase and depth).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "handlers/value_tables.h"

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

// The design's selector of the camera's bit depth, written after the Bayer phase: the selector value of each
// depth code (bits 0 to 3 of the pixel format: 1 8 bits, 2 10 bits, 3 12 bits). No path: the design has none.
struct DepthSelect {
    const char* path = nullptr;
    std::span<const vexa::tables::DesignSelect> byDepth{};
};
inline constexpr vexa::tables::DesignSelect kDepth8or10[] = {{1, 0}, {2, 1}};
inline constexpr vexa::tables::DesignSelect kDepth8to12[] = {{1, 0}, {2, 1}, {3, 2}};
inline constexpr DepthSelect kTo10BitSelect = {"Device1_Process{P}_To10Bit_Enable10Bit_SelectSource",
                                               kDepth8or10};
inline constexpr DepthSelect k12BitSelect = {"Device1_Process{P}_12BitSelector_PixelFormat_SelectSource",
                                             kDepth8to12};

struct ColourTraits {
    WhiteBalancePaths whiteBalance = kBayerWhiteBalance;
    DepthSelect depthSelect;
};

}  // namespace vexa::handlers::colour
