// The configuration keys of the port section of Grab1x4ScanRgb24 (66) and Grab1x4ScanMono8 (63), in file
// order: the shared line-scan keys with the variant's pixel format, and the RGB applet's white balance gains
// after the camera simulator.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"
#include "variant.h"

namespace applet {

std::span<const vexa::engine::ConfigKey> configKeys() {
    using namespace vexa::engine::keys;
    static const std::vector<vexa::engine::ConfigKey> colour =
        kColour ? whiteBalanceKeys(vexa::handlers::colour::kRgbGainOrder)
                : std::vector<vexa::engine::ConfigKey>{};
    static const std::vector<vexa::engine::ConfigKey> all = lineKeys(set_sdk_param_FG_PIXELFORMAT, colour);
    return all;
}

}  // namespace applet
