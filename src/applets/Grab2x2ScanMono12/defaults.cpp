// Default values of the gray 12-bit line-scan applets: 48 settings applied to port 0, then to port 1, in
// list order: the shared line-scan rows with Mono8 and the 8-bit gray output.
#include "blocks/standard_defaults.h"
#include "handlers/handler_families.h"
#include "tables.h"

namespace applet {

std::span<const vexa::engine::DefaultRow> defaultRows() {
    using namespace vexa::engine::defaults;
    static const std::vector<vexa::engine::DefaultRow> all =
        lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 257, "Mono8"),
                     value("FG_FORMAT", set_sdk_param_FG_FORMAT, 3, "FG_GRAY"), {});
    return all;
}

}  // namespace applet
