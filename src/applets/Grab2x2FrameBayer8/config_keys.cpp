// The configuration keys of each port section of applet Grab2x2FrameBayer8, in file order: the shared
// image and simulator keys with the Bayer pixel format, the shared lookup-table and processing keys, the
// white balance gains, then the trigger keys of four pulse-form generators and four trigger outputs.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"
#include "handlers/colour/bayer.h"

namespace applet {

using namespace vexa::engine::keys;
using vexa::engine::ConfigKey;

std::span<const ConfigKey> configKeys() {
    static const std::vector<ConfigKey> all = joinKeys(
        {imageAndSimulatorKeys(vexa::handlers::colour::set_sdk_param_FG_PIXELFORMAT), lutAndProcessingKeys(),
         whiteBalanceKeys(vexa::handlers::colour::kBayerGainOrder), triggerKeys(4, 4)});
    return all;
}

}  // namespace applet
