// The 76 configuration keys of each port section of applet Grab2x2FrameBayer8, in file order: the shared
// image and simulator keys with the Bayer pixel format, the shared lookup-table and processing keys, the
// white balance gains, then the trigger keys of four pulse-form generators and four trigger outputs.
#include <vector>

#include "engine/standard_config_keys.h"
#include "handlers/colour/bayer.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"

namespace Grab2x2FrameBayer8 {

namespace {

using namespace vexa::engine::keys;
using namespace vexa::handlers::colour;
using vexa::engine::ConfigKey;
using C = PortCache;

constexpr ConfigKey kWhiteBalance[] = {
    appliedDouble("FG_SCALINGFACTOR_GREEN", 13030, &C::FG_SCALINGFACTOR_GREEN, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_GREEN),
    appliedDouble("FG_SCALINGFACTOR_RED", 13000, &C::FG_SCALINGFACTOR_RED, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_RED),
    appliedDouble("FG_SCALINGFACTOR_BLUE", 13010, &C::FG_SCALINGFACTOR_BLUE, nullptr,
                  set_sdk_param_FG_SCALINGFACTOR_BLUE),
};

}  // namespace

std::span<const ConfigKey> configKeys() {
    static const std::vector<ConfigKey> all =
        joinKeys({imageAndSimulatorKeys(set_sdk_param_FG_PIXELFORMAT), lutAndProcessingKeys(), kWhiteBalance,
                  triggerKeys(4, 4)});
    return all;
}

}  // namespace Grab2x2FrameBayer8
