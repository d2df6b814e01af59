// Default values of applet Grab2x2ScanRgb24: 51 settings applied to port 0, then to port 1, in list order:
// the shared line-scan rows with the RGB pixel format, the 24-bit colour output and the white balance gains.
#include "engine/handler_families.h"
#include "engine/standard_defaults.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"

namespace Grab2x2ScanRgb24 {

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
        lineDefaults(value("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, 1025, "RGB8"),
                     value("FG_FORMAT", set_sdk_param_FG_FORMAT, 2, "FG_COL24"), kWhiteBalance);
    return all;
}

}  // namespace Grab2x2ScanRgb24
