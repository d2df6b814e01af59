// The 63 configuration keys of each port section of the gray 12-bit line-scan applets, in file order: the
// shared line-scan keys with the gray pixel formats.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "handlers/handler_families.h"
#include "tables.h"

namespace applet {

std::span<const vexa::engine::ConfigKey> configKeys() {
    static const std::vector<vexa::engine::ConfigKey> all =
        vexa::engine::keys::lineKeys(set_sdk_param_FG_PIXELFORMAT, {});
    return all;
}

}  // namespace applet
