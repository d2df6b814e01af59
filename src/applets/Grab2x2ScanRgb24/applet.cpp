// Applet Grab2x2ScanRgb24: its table row, built by the line-scan blocks from its declaration.
#include "blocks/line/line_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

vexa::engine::AppletTable applet::tableRow() {
    return vexa::engine::line::lineTable(kApplet, kDesign);
}
