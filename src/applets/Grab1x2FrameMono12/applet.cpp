// Applet Grab1x2FrameMono12: one gray 12-bit area-scan camera on two CoaXPress links with shading correction
// of 16-bit coefficients, dead-pixel interpolation and a noise filter; four pulse-form generators and eight
// trigger outputs, the trigger in design process 1. Its identity, its numbers for the handler families and
// the table row that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

const AppletTraits kTraits = vexa::engine::onecam::areaTraits();

// The gain normalisation value starts at the largest value of the 12-bit scale.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = 4095.0;
}

}  // namespace

AppletTable tableRow() {
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists(257, "Mono8");
    return onecam::grayAreaTable(
        {.identity = {.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
         .initCache = initCache,
         .designPathOptions =
             onecam::kPixelFormatSelectorPath | onecam::kOutputFormatPaths | onecam::kShadingDesignPaths},
        lists);
}

}  // namespace applet
