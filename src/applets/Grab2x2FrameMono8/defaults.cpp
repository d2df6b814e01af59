// Default values of applet Grab2x2FrameMono8: settings applied to port 0, then to port 1, in list order:
// those of the gray area applets with shading, with four pulse-form generators and 4 trigger outputs.
#include "blocks/standard_defaults.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    static const std::vector<vexa::engine::DefaultRow> all =
        vexa::engine::defaults::grayShadingAreaDefaults(4);
    return all;
}

}  // namespace applet
