// The configuration keys of each port section of applet Grab2x2FrameMono8, in file order: the keys of the
// gray area applets with shading, with four pulse-form generators and 4 trigger outputs.
#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const vexa::engine::ConfigKey> configKeys() {
    static const std::vector<vexa::engine::ConfigKey> all = vexa::engine::keys::grayShadingAreaKeys(4);
    return all;
}

}  // namespace applet
