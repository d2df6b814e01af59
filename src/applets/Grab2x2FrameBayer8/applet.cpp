// Applet Grab2x2FrameBayer8: two Bayer 8-bit area-scan cameras with two CoaXPress links each, white balance
// and a lookup table per colour; four pulse-form generators and four trigger outputs per camera, the trigger
// of both cameras in design process 2. Its identity, its numbers for the handler families
// and the table row that drives the shared engine.
#include "blocks/area/area_traits.h"
#include "blocks/standard_config_keys.h"
#include "blocks/start_routines.h"
#include "declaration.h"
#include "engine/applet_lists.h"
#include "handlers/colour/bayer.h"

namespace applet {

namespace {

using namespace vexa::engine;

// The Bayer formats and the 24-bit colour output; the offsets carry the Bayer phase; one table per colour.
AppletTraits makeTraits() {
    AppletTraits t = twoCameraAreaTraits();
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_bayer8;
    t.image.outputFormats = vexa::tables::FormatColor24Only;
    t.image.offsetHook = vexa::handlers::colour::writeBayerPhase;
    t.image.lutChannels = kColourLut;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    AppletTable t = rowFromListFiles({.applet = kApplet, .traits = &kTraits});
    t.initCache = bayerStartValues;
    t.startSteps = kAreaStart;
    // After a port's keys: the phase of the stored base phase and the offsets the load kept.
    keys::bayerPhaseAfterLoad(t);
    return t;
}

}  // namespace applet
