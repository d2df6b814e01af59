// The 85 configuration keys of the port section of applet Grab1x2FrameMono12, in file order: the keys of the
// gray area applets with shading, with four pulse-form generators and 8 trigger outputs.
#include "engine/standard_config_keys.h"
#include "tables.h"

namespace Grab1x2FrameMono12 {

std::span<const vexa::engine::ConfigKey> configKeys() {
    static const std::vector<vexa::engine::ConfigKey> all = vexa::engine::keys::grayShadingAreaKeys(8);
    return all;
}

}  // namespace Grab1x2FrameMono12
