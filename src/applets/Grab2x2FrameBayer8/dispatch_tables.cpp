// Write and read dispatch lists of applet Grab2x2FrameBayer8: the same ids on both ports, the shared area
// rows with the Bayer pixel format, the three colour lookup tables and the white balance gains.
#include <vector>

#include "blocks/area/area_dispatch.h"
#include "engine/applet_lists.h"
#include "handlers/colour/bayer.h"
#include "handlers/handler_families.h"

namespace applet {

namespace {

using namespace vexa::engine;
namespace colour = vexa::handlers::colour;

const WriteRow kPixelFormat[] = {
    {200368, "FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::areaWriteRows(
        dispatch::joinWrites({kPixelFormat, dispatch::colourSetters()}), catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::areaReadRows(dispatch::colourReads());
    return rows;
}

}  // namespace applet
