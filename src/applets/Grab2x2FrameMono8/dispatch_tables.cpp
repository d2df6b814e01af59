// Write and read dispatch lists of applet Grab2x2FrameMono8: the same ids on both ports, the shared area
// rows with the gray pixel format, the gray lookup table, the noise filter and the shading parameters.
#include <vector>

#include "blocks/area/area_dispatch.h"
#include "engine/applet_lists.h"

namespace applet {

using namespace vexa::engine;

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows =
        dispatch::areaWriteRows(dispatch::grayShadingSetters(), catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::areaReadRows(dispatch::grayShadingReads());
    return rows;
}

}  // namespace applet
