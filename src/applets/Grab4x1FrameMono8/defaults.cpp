// Default values of applet Grab4x1FrameMono8, applied to every port in list order: the shared image and
// simulator rows with the gray formats, the lookup table's type, then the trigger rows of two generators and
// two outputs.
#include "blocks/standard_defaults.h"
#include "engine/applet_lists.h"
#include "engine/handler_families.h"

namespace applet {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    using namespace vexa::engine::defaults;
    static const std::vector<vexa::engine::DefaultRow> all = joinDefaults(
        {imageAndSimulatorDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 257, "Mono8"),
                                   value("FG_FORMAT", set_sdk_param_FG_FORMAT, 3, "FG_GRAY")),
         lutTypeDefaults(), triggerDefaults(2, 2)});
    return all;
}

}  // namespace applet
