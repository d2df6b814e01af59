// Applet Grab1x4FrameMono12: one gray 12-bit area-scan camera on four CoaXPress links whose design describes
// its output paths (8, 12 or 16 bits, with a dynamic bit shift and a custom right shift), a frame buffer that
// cuts the region by its parallelism, a camera simulator of 16 pixels per clock, four pulse-form generators
// and eight trigger outputs, the trigger in design process 1. Its identity, its Info answers, its numbers for
// the handler families and the table row that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "declaration.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

const AppletTraits kTraits = vexa::engine::onecam::outputPathTraits();

// The camera sends 12-bit pixels.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 259;
}

}  // namespace

AppletTable tableRow() {
    static const onecam::GrayAreaLists lists = onecam::outputPathGrayLists(parameterNames(), 259, "Mono12");
    return onecam::outputPathGrayTable(
        {.identity = {.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
         .initCache = initCache,
         .designPathOptions =
             onecam::kDynamicShiftPath | onecam::kOutputFormatPaths | onecam::kColumnRangePaths},
        lists);
}

}  // namespace applet
