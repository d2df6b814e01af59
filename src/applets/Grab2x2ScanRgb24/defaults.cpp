// Default values of applet Grab2x2ScanRgb24: 51 settings applied to port 0, then to port 1, in list order:
// the shared line-scan rows with the RGB pixel format, the 24-bit colour output and the white balance gains.
#include "blocks/standard_defaults.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"

namespace applet {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    using namespace vexa::engine::defaults;
    static const std::vector<vexa::engine::DefaultRow> all =
        lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 1025, "RGB8"),
                     value("FG_FORMAT", set_sdk_param_FG_FORMAT, 2, "FG_COL24"),
                     whiteBalanceDefaults(vexa::handlers::colour::kRgbGainOrder));
    return all;
}

}  // namespace applet
