// Write and read dispatch lists of applet Grab1x2FrameMono12: 140 ids, the shared area rows with the gray
// shading rows, a lookup table of 4096 entries and trigger outputs 4 to 7.
#include <vector>

#include "engine/area_dispatch.h"
#include "handlers/onecam/onecam_names.h"
#include "tables.h"

namespace Grab1x2FrameMono12 {

using namespace vexa::engine;

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> own =
        dispatch::joinWrites({dispatch::grayShadingSetters(), dispatch::upperTriggerOutputSetters()});
    static const std::vector<WriteRow> rows =
        dispatch::areaWriteRows(own, vexa::handlers::onecam::parameterNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> own =
        dispatch::joinReads({dispatch::grayShadingReads(), dispatch::upperTriggerOutputReads()});
    static const std::vector<ReadRow> rows = dispatch::areaReadRows(own, "Grab1x2FrameMono12.hap");
    return rows;
}

}  // namespace Grab1x2FrameMono12
