// The 63 configuration keys of every port section of applet Grab4x1FrameMono8, in file order: the shared
// image, simulator, lookup-table and processing keys, then the trigger keys of two pulse-form generators and
// two trigger outputs.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

constexpr int kPulseFormGenerators = 2;
constexpr int kTriggerOutputs = 2;

}  // namespace

std::span<const vexa::engine::ConfigKey> configKeys() {
    namespace keys = vexa::engine::keys;
    static const std::vector<vexa::engine::ConfigKey> all =
        keys::joinKeys({keys::imageAndSimulatorKeys(), keys::lutAndProcessingKeys(),
                        keys::triggerKeys(kPulseFormGenerators, kTriggerOutputs)});
    return all;
}

}  // namespace applet
