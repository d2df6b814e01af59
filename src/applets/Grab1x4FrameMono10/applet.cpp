// Applet Grab1x4FrameMono10: one gray 10-bit area-scan camera on four CoaXPress links with shading correction
// of 16-bit coefficients on the 10-bit scale, dead-pixel interpolation and a noise filter; frame buffer lines
// packed in groups of 25 pixels behind a region-of-interest stage; a camera simulator of 16 pixels per clock;
// four pulse-form generators and eight trigger outputs, the trigger in design process 1. Its identity, its
// numbers for the handler families and the table row that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

AppletTraits makeTraits() {
    AppletTraits t = vexa::engine::onecam::areaTraits();
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_mono10;
    t.image.pixelFormatSelect = {};  // the design has one camera format: the setter only caches
    t.image.pixelDepth = 10;
    t.image.lutSize = 1024;
    t.image.lutBits = 10;
    t.image.processingGainMax = 1024.0;
    // Lines of 16288 pixels, packed in the frame buffer in groups of 25.
    t.image.roiWidthLimit = 16288;
    t.image.roiPackUnit = 25;
    t.simulator.pixelsPerClock = 16;
    t.simulator.maxPixelFrequency = 16 / 8e-9;
    // Offsets with 6 fraction bits on the 10-bit scale.
    t.shading.layout.offsetPrecision = 6;
    t.shading.layout.scaleBits = 10;
    return t;
}

const AppletTraits kTraits = makeTraits();

// The camera sends 10-bit pixels; the gain normalisation value starts at the top of the 10-bit scale.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 258;
    cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = 1023.0;
}

}  // namespace

AppletTable tableRow() {
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists(258, "Mono10");
    return onecam::grayAreaTable(
        {.identity = {.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
         .initCache = initCache,
         .designPathOptions =
             onecam::kPackedRoiPaths | onecam::kOutputFormatPaths | onecam::kShadingDesignPaths},
        lists);
}

}  // namespace applet
