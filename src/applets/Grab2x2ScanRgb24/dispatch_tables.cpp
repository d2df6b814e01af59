// Write and read dispatch lists of applet Grab2x2ScanRgb24: the same 105 ids on both ports, the shared
// line-scan rows with the RGB pixel format, the three colour lookup tables and the white balance gains.
#include <vector>

#include "blocks/area/area_dispatch.h"
#include "blocks/line/line_dispatch.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"

namespace applet {

namespace {

using namespace vexa::engine;

const WriteRow kPixelFormat[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::lineWriteRows(
        dispatch::joinWrites({kPixelFormat, dispatch::colourSetters()}), catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::lineReadRows(dispatch::colourReads());
    return rows;
}

}  // namespace applet
