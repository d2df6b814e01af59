// Applets Grab2x2ScanMono12 and Grab2x1ScanMono12: two gray 12-bit line-scan cameras (two CoaXPress links
// each, or one) with a 12-bit lookup table, the output in 8, 10, 12 or 16 bits and the line trigger and
// ExSync, shaft encoder, image trigger and flash of each camera in its own process, the board's digital I/O
// in design process 2. Their numbers, lists and the table row that drives the shared engine follow from the
// declaration and design of the row of kVariants (declaration.h) this library is built with.
#include "blocks/line/line_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

vexa::engine::AppletTable tableRow() {
    static const vexa::engine::line::LineTables tables(kApplet, kDesign, catalogueTables());
    return tables.row;
}

}  // namespace applet
