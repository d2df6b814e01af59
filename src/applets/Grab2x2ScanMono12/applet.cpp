// Applets Grab2x2ScanMono12 and Grab2x1ScanMono12: the table row of the one this library is built with, built
// by the line-scan blocks from its declaration and design (declaration.h).
#include "blocks/line/line_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

vexa::engine::AppletTable applet::tableRow() {
    return vexa::engine::line::lineTable(kApplet, kDesign);
}
