// Default values of Grab1x4ScanRgb24 (51 settings) and Grab1x4ScanMono8 (48), applied in list order: the
// shared line-scan rows with the variant's pixel format and output format, and the RGB applet's white balance
// gains.
#include "engine/handler_families.h"
#include "engine/standard_defaults.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"
#include "variant.h"

namespace Grab1x4Scan {

namespace {

using namespace vexa::engine::defaults;
using vexa::engine::DefaultRow;
namespace colour = vexa::handlers::colour;

const DefaultRow kWhiteBalance[] = {
    value("FG_SCALINGFACTOR_RED", colour::set_sdk_param_FG_SCALINGFACTOR_RED, 1.0),
    value("FG_SCALINGFACTOR_BLUE", colour::set_sdk_param_FG_SCALINGFACTOR_BLUE, 1.0),
    value("FG_SCALINGFACTOR_GREEN", colour::set_sdk_param_FG_SCALINGFACTOR_GREEN, 1.0),
};

}  // namespace

std::span<const DefaultRow> defaultRows() {
    static const std::vector<DefaultRow> all =
        kColour ? lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 1025, "RGB8"),
                               value("FG_FORMAT", set_sdk_param_FG_FORMAT, 2, "FG_COL24"), kWhiteBalance)
                : lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 257, "Mono8"),
                               value("FG_FORMAT", set_sdk_param_FG_FORMAT, 3, "FG_GRAY"), {});
    return all;
}

}  // namespace Grab1x4Scan
