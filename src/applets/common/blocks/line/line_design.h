// What a line-scan applet of any port count (Grab2x2ScanRgb24, Grab2x2ScanMono12, Grab1x4ScanRgb24 and the
// applets built like them) states of its design beyond its declaration: its pixel and output formats, whether
// a gray design selects them through its 12-bit selectors, its line geometry and its simulator's speed. The
// declaration's camera colour picks the image path: RGB with the white balance and a lookup table per colour,
// or gray with one table. The numbers, lists and row follow (line_tables.h), and so does the catalogue
// (line_catalogue.h).
#pragma once

#include <cstdint>

#include "catalogue/catalogue_tables.h"
#include "handlers/simulator_family.h"

namespace vexa::engine::line {

struct LineDesign {
    const EnumTable* pixelFormat;  // the camera's pixel formats
    const EnumTable* format;       // the output formats
    // A gray design that selects the camera's format (Mono8, Mono10, Mono12) and the output format through
    // its 12-bit selectors ("12BitSelector_PixelFormat", "OutputFormat_FG_FORMAT" and the written bit
    // alignment), with 12-bit pixels and a lookup table of 4096 entries (useGrayFormatSelectors).
    bool grayFormatSelectors = false;
    // The line: from widthMin pixels in steps of widthStep (also the x offset's step) within 16384.
    uint32_t widthMin;
    uint32_t widthStep;
    // Frame-buffer banks (1 to 3) and line-mirror memories with the pixels each of their words holds.
    int frameBufferBanks;
    uint32_t mirrorMemories;
    uint32_t pixelsPerMirrorWord;
    // Pixels per 8 ns clock and the fastest pixel rate.
    SimulatorTraits simulator;
};

}  // namespace vexa::engine::line
