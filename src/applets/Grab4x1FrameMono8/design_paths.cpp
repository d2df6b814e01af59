// The design parameters applet Grab4x1FrameMono8 resolves at start: per camera process ("{P}" = the port's
// camera process), once for the board, per camera in the trigger process 4 ("{T}", camera "{n}"), the
// synchronized mode of the ports after the first, and the trigger blocks the cameras share.
#include "blocks/area/area_design_paths.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

namespace paths = vexa::engine::paths;
using vexa::engine::DesignPathGroup;
using vexa::engine::PathScope;

constexpr int kPulseFormGenerators = 2;
constexpr int kTriggerOutputs = 2;

constexpr DesignPathGroup kGroups[] = {
    {PathScope::EachPort, paths::kBufferAndCamera},
    {PathScope::EachPort, paths::kCameraSimulator},
    {PathScope::EachPort, paths::kLookupTable},
    {PathScope::Once, paths::kBoard},
    {PathScope::EachPort, paths::kTriggerCamera},
    {PathScope::EachPort, paths::inputStatistics(false)},
    {PathScope::EachPort, paths::pulseFormGenerators(kPulseFormGenerators)},
    {PathScope::EachPort, paths::kTriggerCameraControl},
    {PathScope::EachPort, paths::triggerOutputs(kTriggerOutputs)},
    {PathScope::EachPortButFirst, paths::kTriggerSlave},
    {PathScope::Once, paths::kTriggerShared},
};

}  // namespace

std::span<const DesignPathGroup> designPaths() {
    return kGroups;
}

}  // namespace applet
