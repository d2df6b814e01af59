// Cached values and per-applet numbers of the image handler family (formats, region of interest, image
// selector, lookup table and processing curve).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "value_tables.h"

// Largest lookup table of any applet (12-bit input).
inline constexpr uint32_t kMaxLutSize = 4096;

struct ImageCache {
    uint32_t FG_PIXELFORMAT = 257;
    uint32_t FG_CXP_TRIGGER_PACKET_MODE = 0;
    uint32_t FG_TIMEOUT = 1000000;
    uint32_t FG_FORMAT = 3;
    uint32_t FG_BITALIGNMENT = 1;

    uint32_t FG_WIDTH = 1024;
    uint32_t FG_HEIGHT = 1024;
    uint32_t FG_XOFFSET = 0;
    uint32_t FG_YOFFSET = 0;

    uint32_t FG_IMG_SELECT_PERIOD = 1;
    uint32_t FG_IMG_SELECT = 0;

    uint32_t FG_LUT_TYPE = 3;
    std::array<uint32_t, kMaxLutSize> FG_LUT_VALUE{};  // the first ImageTraits::lutSize entries are in use
    std::string FG_LUT_CUSTOM_FILE;
    std::string FG_LUT_SAVE_FILE;
    double FG_PROCESSING_OFFSET = 0.0;
    double FG_PROCESSING_GAIN = 1.0;
    double FG_PROCESSING_GAMMA = 1.0;
    uint32_t FG_PROCESSING_INVERT = 0;
};

struct ImageTraits {
    // Accepted camera pixel formats, output formats and bit alignments.
    std::span<const EnumField> pixelFormats = vexa::tables::cxp_pixel_format_mono8;
    std::span<const EnumField> outputFormats = vexa::tables::FormatGray8Only;
    std::span<const EnumField> bitAlignments = vexa::tables::AlignmentModesBoth;

    // Region of interest: x offset + width <= roiWidthLimit, y offset + height <= roiHeightLimit.
    uint32_t roiWidthMin = 16;
    uint32_t roiWidthStep = 16;
    uint32_t roiXOffsetStep = 16;
    uint32_t roiWidthLimit = 16384;
    uint32_t roiHeightLimit = 65535;
    uint32_t roiHeightMin = 1;

    // Window of the shading coefficient buffer that follows the region of interest (applets with shading):
    // shadingWindowColumns x shadingWindowLines coefficients, 0 for none. Its x length and x offset are set
    // in units of shadingWindowXUnit columns; its offsets stop where the smallest region still fits the
    // buffer, and its y length is cut at the buffer's last line.
    uint32_t shadingWindowColumns = 0;
    uint32_t shadingWindowLines = 0;
    uint32_t shadingWindowXUnit = 8;

    // Lookup table: lutSize entries of lutBits bits (256/8, 1024/10, 4096/12).
    uint32_t lutSize = 256;
    uint32_t lutBits = 8;
};
