// Applet Grab1x4FrameMono8: one gray 8-bit area-scan camera on four CoaXPress links with shading correction
// of 8-bit coefficients, dead-pixel interpolation and a noise filter; a region of interest in steps of 32
// pixels; a camera simulator of 20 pixels per clock; four pulse-form generators and eight trigger outputs,
// the trigger in design process 1. Its identity, its numbers for the handler families and the table row
// that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;
namespace vt = vexa::tables;

AppletTraits makeTraits() {
    AppletTraits t = vexa::engine::onecam::areaTraits();
    // One camera format and one output format: their setters only cache; no alignment register.
    t.image.pixelFormats = vt::cxp_pixel_format_mono8;
    t.image.pixelFormatSelect = {};
    t.image.outputFormats = vt::FormatGray8Only;
    t.image.outputFormatSelect = {};
    t.image.bitAlignmentWritten = false;
    t.image.pixelDepth = 8;
    t.image.lutSize = 256;
    t.image.lutBits = 8;
    t.image.processingGainMax = 256.0;
    // Regions at least 64 pixels wide in steps of 32; the shading windows in units of 16 columns.
    t.image.roiWidthMin = 64;
    t.image.roiWidthStep = 32;
    t.image.roiXOffsetStep = 32;
    t.image.shadingWindowXUnit = 16;
    t.simulator = kTwentyPixelsPerClock;
    t.shading.layout = vexa::engine::onecam::eightBitShadingLayout();
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists(257, "Mono8");
    return onecam::grayAreaTable(
        {.identity = {.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
         .designPathOptions = onecam::kShadingPaths | onecam::kFrameBufferXOffsetPaths},
        lists);
}

}  // namespace applet
