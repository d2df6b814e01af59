// Cached values and per-applet numbers of the image handler family (formats, region of interest, image
// selector, lookup table and processing curve).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "handler_context.h"
#include "lut_table.h"
#include "outputpath/output_path_family.h"
#include "value_tables.h"

// Most frame buffer banks and shading window buffers of any applet.
inline constexpr int kMaxFrameBufferBanks = 3;
inline constexpr int kMaxShadingWindowBuffers = 2;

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
    // The channels' tables (ImageTraits::lutChannels): gray, or red, green and blue; the first
    // ImageTraits::lutSize entries are in use.
    LutTable FG_LUT_VALUE;
    LutTable FG_LUT_VALUE_RED;
    LutTable FG_LUT_VALUE_GREEN;
    LutTable FG_LUT_VALUE_BLUE;
    std::string FG_LUT_CUSTOM_FILE;
    std::string FG_LUT_SAVE_FILE;
    double FG_PROCESSING_OFFSET = 0.0;
    double FG_PROCESSING_GAIN = 1.0;
    double FG_PROCESSING_GAMMA = 1.0;
    uint32_t FG_PROCESSING_INVERT = 0;
};

// One channel of a port's lookup table: its section and id in table files, its design table and its cache.
struct LutChannel {
    const char* section;
    uint32_t fileId;
    const char* contentPath;
    LutTable ImageCache::*entries;
};

inline constexpr LutChannel kGrayLut[] = {
    {"[gray]", 3, "Device1_Process{P}_LookupTable_LookupTable_LUTcontent", &ImageCache::FG_LUT_VALUE}};
inline constexpr LutChannel kColourLut[] = {
    {"[red]", 0, "Device1_Process{P}_LookupTable_R_LUTcontent", &ImageCache::FG_LUT_VALUE_RED},
    {"[green]", 1, "Device1_Process{P}_LookupTable_G_LUTcontent", &ImageCache::FG_LUT_VALUE_GREEN},
    {"[blue]", 2, "Device1_Process{P}_LookupTable_B_LUTcontent", &ImageCache::FG_LUT_VALUE_BLUE}};

struct ImageTraits {
    // Accepted camera pixel formats, output formats and bit alignments.
    std::span<const EnumField> pixelFormats = vexa::tables::cxp_pixel_format_mono8;
    std::span<const EnumField> outputFormats = vexa::tables::FormatGray8Only;
    std::span<const EnumField> bitAlignments = vexa::tables::AlignmentModesBoth;

    // Gray output path: designs with a pixel format selector and an output format selector take the
    // selector value of each accepted value (empty: the setter only caches), and designs with a bit
    // alignment register take the alignment as written.
    std::span<const vexa::tables::DesignSelect> pixelFormatSelect{};
    std::span<const vexa::tables::DesignSelect> outputFormatSelect{};
    bool bitAlignmentWritten = false;
    // Designs whose output paths are fixed: the paths the start step takeFixedOutputPaths puts in the port's
    // output-path table (vexa::handlers::outputpath), one per output format.
    std::span<const vexa::handlers::outputpath::FixedOutputPath> fixedOutputPaths{};

    // Banks of the frame buffer ("Buffer_0_DRAM_A_<b>", 1 to 3): every bank gets the region or line geometry,
    // and the fill level is the fullest bank's (frame_buffer.h).
    int frameBufferBanks = 1;

    // Region of interest: x offset + width <= roiWidthLimit, y offset + height <= roiHeightLimit.
    uint32_t roiWidthMin = 16;
    uint32_t roiWidthStep = 16;
    uint32_t roiXOffsetStep = 16;
    uint32_t roiWidthLimit = 16384;
    uint32_t roiHeightLimit = 65535;
    uint32_t roiHeightMin = 1;
    // Packed lines: the frame buffer takes line starts and lengths in whole groups of roiPackUnit pixels
    // (0: any start and length). The region of interest stage ("ROI_X_Offset", "ROI_X_Length") then cuts the
    // pixels between the group's start and the x offset and passes the width.
    uint32_t roiPackUnit = 0;

    // Window of the shading coefficient buffer that follows the region of interest (applets with shading):
    // shadingWindowColumns x shadingWindowLines coefficients, 0 for none. Its x length and x offset are set
    // in units of shadingWindowXUnit columns; its offsets stop where the smallest region still fits the
    // buffer, and its y length is cut at the buffer's last line.
    uint32_t shadingWindowColumns = 0;
    uint32_t shadingWindowLines = 0;
    uint32_t shadingWindowXUnit = 8;
    // The window's registers: 1 for the design's single coefficient buffer ("ShadingBuffer_XLength"), 2 for
    // separate offset and gain buffers ("ShadingBuffer_0_XLength", "ShadingBuffer_1_XLength"), written
    // buffer by buffer.
    int shadingWindowBuffers = 1;

    // Written after a new x or y offset inside the offset setter's scope (a failure there puts the offset
    // back), for instance the colour applets' Bayer phase; null for none.
    void (*offsetHook)(HandlerContext& ctx, int port) = nullptr;

    // Bits of an output pixel in the default output format (FG_PIXELDEPTH).
    uint32_t pixelDepth = 8;

    // Lookup table: lutSize entries of lutBits bits (256/8, 1024/10, 4096/12) in each channel.
    uint32_t lutSize = 256;
    uint32_t lutBits = 8;
    std::span<const LutChannel> lutChannels = kGrayLut;
    // Upper bound of FG_PROCESSING_GAIN (256, 1024 or 4096).
    double processingGainMax = 256.0;
};

// A region at least `widthMin` pixels wide, its width and x offset in steps of `widthStep`.
inline void useWidthSteps(ImageTraits& t, uint32_t widthMin, uint32_t widthStep) {
    t.roiWidthMin = widthMin;
    t.roiWidthStep = widthStep;
    t.roiXOffsetStep = widthStep;
}

// The gray path of the designs that select the camera's format and the output format (the 12-bit ones, and
// the 8- and 10-bit ones that start from them and change their formats and table): Mono8, Mono10 or Mono12
// cameras through the 12-bit selector, the output formats given through the output format selector and the
// bit alignment as written; 12-bit output pixels and a lookup table of 4096 entries of 12 bits with
// processing gains up to 4096.
inline void useGrayFormatSelectors(ImageTraits& t, std::span<const EnumField> outputFormats) {
    t.pixelFormats = vexa::tables::cxp_pixel_format_mono8_10_12;
    t.pixelFormatSelect = vexa::tables::PixelFormatSelector;
    t.outputFormats = outputFormats;
    t.outputFormatSelect = vexa::tables::OutputFormatSelector;
    t.bitAlignments = vexa::tables::AlignmentModesBoth;
    t.bitAlignmentWritten = true;
    t.pixelDepth = 12;
    t.lutSize = 4096;
    t.lutBits = 12;
    t.processingGainMax = 4096.0;
}
