// The 249 design parameters applet Grab2x2FrameMono8 resolves at start: per camera process ("{P}" = port),
// once for the board, per camera in the trigger process 2 ("{T}", camera "{n}"), the synchronized mode of
// port 1, and the trigger blocks the two cameras share.
#include "engine/area_design_paths.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {

namespace {

namespace paths = vexa::engine::paths;
using vexa::engine::DesignPathGroup;
using vexa::engine::PathScope;

constexpr int kPulseFormGenerators = 4;
constexpr int kTriggerOutputs = 4;

constexpr DesignPathGroup kGroups[] = {
    {PathScope::EachPort, paths::kCameraSimulator},
    {PathScope::EachPort, paths::kLookupTable},
    {PathScope::EachPort, paths::kShading},
    {PathScope::EachPort, paths::kBufferAndCamera},
    {PathScope::Once, paths::kBoard},
    {PathScope::EachPort, paths::kTriggerCameraControl},
    {PathScope::EachPort, paths::triggerOutputs(kTriggerOutputs)},
    {PathScope::EachPort, paths::pulseFormGenerators(kPulseFormGenerators)},
    {PathScope::EachPort, paths::kTriggerCamera},
    {PathScope::EachPort, paths::inputStatistics(true)},
    {PathScope::EachPortButFirst, paths::kTriggerSlave},
    {PathScope::Once, paths::kTriggerShared},
};

}  // namespace

std::span<const DesignPathGroup> designPaths() {
    return kGroups;
}

}  // namespace Grab2x2FrameMono8
