// Applets Grab1x4FrameBayer10 and Grab1x2FrameBayer12: one Bayer area-scan camera on four CoaXPress links
// (8- or 10-bit pixels, lines packed in groups of 25 pixels behind a region-of-interest stage, a camera
// simulator of 20 pixels per clock) or on two links (8-, 10- or 12-bit pixels, 12 pixels per clock), with
// white balance, a lookup table per colour, output paths of 24, 30 and 48 bits, four pulse-form generators
// and eight trigger outputs, the trigger in design process 1. Their numbers for the handler families and the
// table row that drives the shared engine, from the row of kVariants (tables.h) this library is built with.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "blocks/start_routines.h"
#include "handlers/colour/bayer.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

AppletTraits makeTraits() {
    AppletTraits t = vexa::engine::onecam::bayerAreaTraits(kVariant.pixelFormat.entries, kVariant.depthSelect,
                                                           kVariant.lutBits);
    t.image.roiWidthLimit = kVariant.lineLimit;
    t.image.roiPackUnit = kVariant.roiPackUnit;
    t.simulator = kVariant.simulator;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    static const onecam::GrayAreaLists lists = onecam::bayerAreaLists();
    return onecam::bayerAreaTable(
        {.identity = {.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
         .initCache = bayerStartValues,
         .designPathOptions = onecam::kColourPaths | onecam::kOutputFormatPaths |
                              onecam::kFrameBufferXOffsetPaths | onecam::kBitAlignmentPath |
                              kVariant.pathOptions},
        lists);
}

}  // namespace applet
