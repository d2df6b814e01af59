// The four-generator area numbers, on which the two-camera and the one-camera area applets build, and the
// two-camera applets' design paths.
#include "area_traits.h"

#include <iterator>

#include "area_design_paths.h"
#include "handlers/signal_tables.h"

namespace vexa::engine {

// Starts from a default AppletTraits and sets only the region minimum, the trigger counts, the
// four-generator signal tables and the simulator rate, so every other field keeps its default.
AppletTraits fourGeneratorAreaTraits() {
    AppletTraits t;
    t.image.roiWidthMin = 32;
    t.image.roiHeightMin = 2;
    t.trigger.nrOfPulseFormGenerators = 4;
    t.trigger.nrOfTriggerOutputs = 4;
    t.trigger.outputOffSource = 5;  // the constant level of TriggerOutSelection_Gen4
    t.signal.outSelection = vexa::tables::TriggerOutSelection_Gen4;
    t.signal.outRoutes = vexa::tables::TriggerOutSelection_Gen4_Routes;
    t.signal.outStatsSources = vexa::tables::TriggerOutStatsSources_Gen4;
    t.simulator.pixelsPerClock = 12;
    t.simulator.maxPixelFrequency = 1.5e9;  // 12 pixels per 8 ns
    return t;
}

// The groups come out in the order they are pushed: the simulator first, then each of
// `processBlocks` in the caller's order, then the fixed rest, so an empty `processBlocks` puts
// buffer and camera right after the simulator.
std::vector<DesignPathGroup> twoCameraAreaPaths(std::span<const std::span<const char* const>> processBlocks) {
    std::vector<DesignPathGroup> groups = {{PathScope::EachPort, paths::kCameraSimulator}};
    // Each applet block is scoped per port, like the simulator before it.
    for (std::span<const char* const> block : processBlocks) groups.push_back({PathScope::EachPort, block});
    const DesignPathGroup rest[] = {
        {PathScope::EachPort, paths::kBufferAndCamera},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPort, paths::kTriggerCameraControl},
        {PathScope::EachPort, paths::triggerOutputs(4)},
        {PathScope::EachPort, paths::pulseFormGenerators(4)},
        {PathScope::EachPort, paths::kTriggerCamera},
        {PathScope::EachPort, paths::inputStatistics(true)},
        {PathScope::EachPortButFirst, paths::kTriggerSlave},
        {PathScope::Once, paths::kTriggerShared},
    };
    groups.insert(groups.end(), std::begin(rest), std::end(rest));
    return groups;
}

}  // namespace vexa::engine
