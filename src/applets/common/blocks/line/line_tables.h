// The lists and the table row of a line-scan applet of any port count (Grab2x2ScanRgb24, Grab2x2ScanMono12,
// Grab1x4ScanRgb24 and the applets built like them), built from its declaration and numbers: the RGB camera
// takes RGB8, the 24-bit colour output, a table per colour and the white balance, the gray one Mono8 by
// default with one table; the line geometry's design paths follow the frame-buffer banks and line-mirror
// memories of its numbers. An applet brings its declaration, numbers, catalogue, start values and the design
// paths only its design has.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::line {

// The design paths only some line-scan designs have: the pixel-format selector at the head of each port, the
// output format after the mirror switch.
struct OwnLinePaths {
    std::span<const char* const> pixelFormatSelector;
    std::span<const char* const> outputFormat;
};

// The lists of one applet; the design paths' texts of the line geometry live in `texts`.
struct LineLists {
    std::deque<std::string> texts;
    std::vector<const char*> portHead, width, heights, xOffsets, overflow;
    std::vector<DesignPathGroup> designPaths;
    std::vector<WriteRow> writes;
    std::vector<ReadRow> reads;
    std::vector<ConfigKey> keys;
    std::vector<DefaultRow> defaults;

    // Moved, never copied: the groups point into the texts and path lists, which a move leaves in place.
    LineLists() = default;
    LineLists(LineLists&&) = default;
    LineLists& operator=(LineLists&&) = default;
};

// The lists of an applet whose catalogue lists `names` (catalogue::names::lineNames).
LineLists lineLists(const AppletDeclaration& applet, const AppletTraits& traits,
                    std::span<const CatalogueName> names, const OwnLinePaths& own = {});

// The row (rowFromLists) with the lists (kept by the caller), the line-scan start (kLineStart) and the start
// values of an RGB or gray port (the simulator in line-rate mode; RGB8 and the 24-bit colour output).
AppletTable lineTable(const AppletIdentity& identity, const LineLists& lists);

}  // namespace vexa::engine::line
