// Applets Grab1x4ScanRgb24 and Grab1x4ScanMono8: one line-scan camera with four CoaXPress links, the line
// trigger and ExSync, shaft encoder, image trigger and flash in its process, the board's digital I/O in
// design process 1. Their numbers, lists and the table row that drives the shared engine follow from the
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
