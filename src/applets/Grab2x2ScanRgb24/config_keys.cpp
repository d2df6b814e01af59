// The 66 configuration keys of each port section of applet Grab2x2ScanRgb24, in file order: the shared
// line-scan keys with the RGB pixel format and the white balance gains (red, blue, green) after the camera
// simulator.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"

namespace applet {

std::span<const vexa::engine::ConfigKey> configKeys() {
    using namespace vexa::engine::keys;
    static const std::vector<vexa::engine::ConfigKey> all =
        lineKeys(set_sdk_param_FG_PIXELFORMAT, whiteBalanceKeys(vexa::handlers::colour::kRgbGainOrder));
    return all;
}

}  // namespace applet
