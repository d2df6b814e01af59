// Default values of Grab1x4ScanRgb24 (51 settings) and Grab1x4ScanMono8 (48), applied in list order: the
// shared line-scan rows with the variant's pixel format and output format, and the RGB applet's white balance
// gains.
#include "blocks/standard_defaults.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"
#include "variant.h"

namespace applet {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    using namespace vexa::engine::defaults;
    static const std::vector<vexa::engine::DefaultRow> all =
        kColour ? lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 1025, "RGB8"),
                               value("FG_FORMAT", set_sdk_param_FG_FORMAT, 2, "FG_COL24"),
                               whiteBalanceDefaults(vexa::handlers::colour::kRgbGainOrder))
                : lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 257, "Mono8"),
                               value("FG_FORMAT", set_sdk_param_FG_FORMAT, 3, "FG_GRAY"), {});
    return all;
}

}  // namespace applet
