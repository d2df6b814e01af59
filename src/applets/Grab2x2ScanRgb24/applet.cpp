// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras with two CoaXPress links each, white balance and
// a lookup table per colour; the line trigger and ExSync, shaft encoder, image trigger and flash of each
// camera in its own process, the board's digital I/O in design process 2. Its numbers, lists and the table
// row that drives the shared engine follow from its declaration and design (declaration.h).
#include "blocks/line/line_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

vexa::engine::AppletTable tableRow() {
    static const vexa::engine::line::LineTables tables(kApplet, kDesign, catalogueTables());
    return tables.row;
}

}  // namespace applet
