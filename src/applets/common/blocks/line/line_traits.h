// The numbers and design paths of the two-camera line-scan applets (Grab2x2ScanRgb24 and the applets built
// like it): an applet takes these and adds its own (pixel and output formats, lookup tables, colour, its
// start values). Their table row is appletRow (applet_identity.h) with ScanKind::Line and the start steps
// kLineStart.
#pragma once

#include <span>
#include <vector>

#include "engine/applet_table.h"
#include "engine/applet_traits.h"
#include "line_design_paths.h"

namespace vexa::engine {

// The simulator at four pixels per 8 ns clock, a line
// of 8 to 16384 pixels in steps of 4 with one frame-buffer bank and two line-mirror memories of four pixels
// per word, images of at least 8 lines.
AppletTraits twoCameraLineTraits();

// The image path of the RGB line-scan designs: RGB8 only, the 24-bit colour output, a lookup table per colour
// and the white balance of the RGB designs.
void useRgbLinePath(AppletTraits& t);

// What a line-scan design has of its own among its design paths: the pixel-format selector at the head of
// each port (none in the RGB designs), its lookup tables, its frame buffer and line-mirror groups (width,
// height, x offset, overflow and fill levels; kOneBankLineBuffer in the RGB designs), its output format after
// the mirror switch (none in the RGB designs) and its white balance (none in the gray designs).
struct LineDesignPaths {
    std::span<const char* const> pixelFormatSelector;
    std::span<const char* const> lookupTables;
    std::span<const DesignPathGroup> buffer;
    std::span<const char* const> outputFormat;
    std::span<const char* const> whiteBalance;
};

// One frame-buffer bank and two line-mirror memories: the width port by port, height and x offset path by
// path, overflow and fill level port by port.
inline constexpr DesignPathGroup kOneBankLineBuffer[] = {
    {PathScope::EachPort, paths::kLineWidthOneBank},
    {PathScope::EachPathEachPort, paths::kLineHeightAndOffsetOneBank},
    {PathScope::EachPort, paths::kLineOverflowOneBank},
};

// The design paths of the two-camera line-scan designs, in the order they are resolved: per port the
// design's pixel-format selector, the simulator's geometry, the lookup tables and the line window; the packet
// mode; the board; the image selector; the design's buffer groups; mirroring, the design's output format and
// the rest of the simulator; the white balance; the line trigger, the image trigger and the board's digital
// I/O. `portHead` holds the per-port head the first group names.
struct LinePathList {
    std::vector<const char*> portHead;
    std::vector<DesignPathGroup> groups;
};
LinePathList twoCameraLinePaths(const LineDesignPaths& design);

}  // namespace vexa::engine
