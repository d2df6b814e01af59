// The lists of the gray area applets without shading.
#include "gray_area_tables.h"

#include "blocks/area/area_design_paths.h"
#include "blocks/area/area_dispatch.h"
#include "blocks/standard_config_keys.h"
#include "blocks/standard_defaults.h"
#include "blocks/start_routines.h"
#include "handlers/handler_families.h"

namespace vexa::engine::area {

namespace {

// Per camera process the buffer, camera, simulator and lookup table; the board; per camera in the trigger
// process ("{T}", camera "{n}") its trigger, generators and outputs; the synchronized mode of the ports after
// the first; the trigger blocks the cameras share.
std::vector<DesignPathGroup> grayAreaPaths(const AreaTriggerShape& trigger) {
    return {
        {PathScope::EachPort, paths::kBufferAndCamera},
        {PathScope::EachPort, paths::kCameraSimulator},
        {PathScope::EachPort, paths::kLookupTable},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPort, paths::kTriggerCamera},
        {PathScope::EachPort, paths::inputStatistics(trigger.frequencyExtremes)},
        {PathScope::EachPort, paths::pulseFormGenerators(trigger.pulseFormGenerators)},
        {PathScope::EachPort, paths::kTriggerCameraControl},
        {PathScope::EachPort, paths::triggerOutputs(trigger.triggerOutputs)},
        {PathScope::EachPortButFirst, paths::kTriggerSlave},
        {PathScope::Once, paths::kTriggerShared},
    };
}

}  // namespace

GrayAreaLists grayAreaLists(std::span<const CatalogueName> names, const AreaTriggerShape& trigger,
                            const ImageTraits& image) {
    using defaults::firstOf;
    return {
        .designPaths = grayAreaPaths(trigger),
        .writes = dispatch::areaWriteRows(dispatch::graySetters(), names, trigger),
        .reads = dispatch::areaReadRows(dispatch::grayReads(), trigger),
        .keys = keys::joinKeys({keys::imageAndSimulatorKeys(), keys::lutAndProcessingKeys(),
                                keys::triggerKeys(trigger.pulseFormGenerators, trigger.triggerOutputs)}),
        .defaults = defaults::joinDefaults(
            {defaults::imageAndSimulatorDefaults(
                 firstOf("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, image.pixelFormats),
                 firstOf("FG_FORMAT", set_sdk_param_FG_FORMAT, image.outputFormats)),
             defaults::lutTypeDefaults(),
             defaults::triggerDefaults(trigger.pulseFormGenerators, trigger.triggerOutputs)}),
    };
}

AppletTable grayAreaTable(const AppletIdentity& identity, const GrayAreaLists& lists) {
    AppletTable t = rowFromLists(identity, lists.view());
    t.startSteps = kAreaStart;
    return t;
}

}  // namespace vexa::engine::area
