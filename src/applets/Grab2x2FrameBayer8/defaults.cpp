// Default values of applet Grab2x2FrameBayer8: settings applied to port 0, then to port 1, in list order:
// the shared image and simulator rows with the Bayer GR pixel format and the 24-bit colour output, the lookup
// table's type, the white balance gains, then the trigger rows of four generators and four outputs.
#include "blocks/standard_defaults.h"
#include "engine/applet_lists.h"
#include "handlers/colour/bayer.h"
#include "handlers/handler_families.h"

namespace applet {

using namespace vexa::engine::defaults;
using vexa::engine::DefaultRow;
namespace colour = vexa::handlers::colour;

std::span<const DefaultRow> defaultRows() {
    static const std::vector<DefaultRow> all = joinDefaults(
        {imageAndSimulatorDefaults(
             value("FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT, 785, "BayerGR8"),
             value("FG_FORMAT", set_sdk_param_FG_FORMAT, 2, "FG_COL24")),
         lutTypeDefaults(), whiteBalanceDefaults(colour::kBayerGainOrder), triggerDefaults(4, 4)});
    return all;
}

}  // namespace applet
