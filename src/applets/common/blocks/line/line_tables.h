// The numbers, lists and table row of a line-scan applet of any port count (Grab2x2ScanRgb24,
// Grab2x2ScanMono12, Grab1x4ScanRgb24 and the applets built like them), from its declaration, its design
// (line_design.h) and its catalogue: the numbers of lineTraits; the RGB camera takes RGB8 and the 24-bit
// colour output by default, a table per colour and the white balance, the gray one Mono8 and the gray output
// by default with one table; the line geometry's design paths follow the design's frame-buffer banks and
// line-mirror memories, and a gray design with the 12-bit selectors resolves their paths. The row starts
// with kLineStart; a one-camera applet refuses start flag bit 0, as every one-camera applet does.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::line {

// Built once and kept by the applet: never copied or moved, the row points into it (the design paths' texts
// of the line geometry live in `texts`).
struct LineTables {
    LineTables(const AppletDeclaration& applet, const LineDesign& design, const CatalogueTables& catalogue);
    LineTables(const LineTables&) = delete;
    LineTables& operator=(const LineTables&) = delete;

    const AppletTraits traits;
    std::deque<std::string> texts;
    std::vector<const char*> portHead, width, heights, xOffsets, overflow;
    std::vector<DesignPathGroup> designPaths;
    std::vector<WriteRow> writes;
    std::vector<ReadRow> reads;
    std::vector<ConfigKey> configKeys;
    std::vector<DefaultRow> defaultRows;
    AppletTable row;
};

}  // namespace vexa::engine::line
