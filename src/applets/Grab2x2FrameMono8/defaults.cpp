// Default values of applet Grab2x2FrameMono8: 63 settings applied to port 0, then to port 1, in list order:
// the shared image and simulator rows with the gray formats, the noise filter, the lookup table's type, the
// shading switch and its computation, then the trigger rows of four generators and four outputs.
#include "engine/handler_families.h"
#include "engine/standard_defaults.h"
#include "shading/shading_handlers.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {

namespace {

using namespace vexa::engine::defaults;
using namespace vexa::handlers;
using vexa::engine::DefaultRow;

const DefaultRow kNoiseFilter[] = {
    value("FG_NOISEFILTER", set_sdk_param_FG_NOISEFILTER, 0, "FG_OFF"),
};

const DefaultRow kShading[] = {
    value("FG_SHADING_ENABLE", set_sdk_param_FG_SHADING_ENABLE, 0, "FG_OFF"),
    value("FG_SHADING_APPLY_SETTINGS", set_sdk_param_FG_SHADING_APPLY_SETTINGS, 1, "FG_APPLY"),
};

}  // namespace

std::span<const DefaultRow> defaultRows() {
    static const std::vector<DefaultRow> all = joinDefaults(
        {imageAndSimulatorDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 257, "Mono8"),
                                   value("FG_FORMAT", set_sdk_param_FG_FORMAT, 3, "FG_GRAY")),
         kNoiseFilter, lutTypeDefaults(), kShading, triggerDefaults(4, 4)});
    return all;
}

}  // namespace Grab2x2FrameMono8
