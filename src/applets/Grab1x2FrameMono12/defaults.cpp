// Default values of applet Grab1x2FrameMono12: 67 settings applied in list order: those of the gray area
// applets with shading, with four pulse-form generators and 8 trigger outputs.
#include "engine/standard_defaults.h"
#include "tables.h"

namespace Grab1x2FrameMono12 {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    static const std::vector<vexa::engine::DefaultRow> all =
        vexa::engine::defaults::grayShadingAreaDefaults(8);
    return all;
}

}  // namespace Grab1x2FrameMono12
