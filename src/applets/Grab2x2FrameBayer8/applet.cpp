// Applet Grab2x2FrameBayer8: its table row, built by the two-camera area blocks from its declaration.
#include "blocks/area/two_camera_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

vexa::engine::AppletTable applet::tableRow() {
    return vexa::engine::area::twoCameraAreaTable(kApplet, kDesign);
}
