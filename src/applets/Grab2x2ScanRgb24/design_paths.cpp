// The 146 design parameters applet Grab2x2ScanRgb24 resolves at start: per camera process ("{P}" = port) the
// simulator, the colour lookup tables, the line window, buffer, mirroring, white balance and the line and
// image triggers; once the board status and, in process 2, the board's digital I/O.
#include "blocks/area/area_design_paths.h"
#include "blocks/line/line_design_paths.h"
#include "blocks/line/line_traits.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const vexa::engine::DesignPathGroup> designPaths() {
    namespace paths = vexa::engine::paths;
    static const vexa::engine::LinePathList list =
        vexa::engine::twoCameraLinePaths({.pixelFormatSelector = {},
                                          .lookupTables = paths::kColourLookupTable,
                                          .buffer = vexa::engine::kOneBankLineBuffer,
                                          .outputFormat = {},
                                          .whiteBalance = paths::kRgbWhiteBalance});
    return list.groups;
}

}  // namespace applet
