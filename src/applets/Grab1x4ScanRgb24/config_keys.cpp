// The configuration keys of the port section of Grab1x4ScanRgb24 (66) and Grab1x4ScanMono8 (63), in file
// order: the shared line-scan keys with the variant's pixel format, and the RGB applet's white balance gains
// after the camera simulator.
#include <vector>

#include "engine/handler_families.h"
#include "engine/standard_config_keys.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"
#include "variant.h"

namespace Grab1x4Scan {

namespace {

using namespace vexa::engine::keys;
using namespace vexa::handlers::colour;
using vexa::engine::ConfigKey;
using C = PortCache;

constexpr ConfigKey kWhiteBalance[] = {
    appliedDouble("FG_SCALINGFACTOR_RED", 13000, &C::FG_SCALINGFACTOR_RED, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_RED),
    appliedDouble("FG_SCALINGFACTOR_BLUE", 13010, &C::FG_SCALINGFACTOR_BLUE, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_BLUE),
    appliedDouble("FG_SCALINGFACTOR_GREEN", 13030, &C::FG_SCALINGFACTOR_GREEN, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_GREEN),
};

}  // namespace

std::span<const ConfigKey> configKeys() {
    static const std::vector<ConfigKey> all =
        lineKeys(set_sdk_param_FG_PIXELFORMAT,
                 kColour ? std::span<const ConfigKey>(kWhiteBalance) : std::span<const ConfigKey>{});
    return all;
}

}  // namespace Grab1x4Scan
