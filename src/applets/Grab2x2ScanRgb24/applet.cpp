// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras with two CoaXPress links each, white balance and
// a lookup table per colour; the line trigger and ExSync, shaft encoder, image trigger and flash of each
// camera in its own process, the board's digital I/O in design process 2. Its identity, its Info answers,
// its numbers for the handler families and the table row that drives the shared engine.
#include "blocks/line/line_tables.h"
#include "blocks/line/line_traits.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

// RGB8 only and the 24-bit colour output; one table per colour; the white balance of the RGB designs.
AppletTraits makeTraits() {
    AppletTraits t = lineTraits();
    useRgbLinePath(t);
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    static const line::LineLists lists = line::lineLists(kApplet, kTraits, catalogueTables().names);
    return line::lineTable({.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()}, lists);
}

}  // namespace applet
