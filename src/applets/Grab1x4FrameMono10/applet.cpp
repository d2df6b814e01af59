// Applet Grab1x4FrameMono10: its table row, built by the one-camera area blocks from its declaration.
#include "blocks/onecam/onecam_applet.h"
#include "declaration.h"
#include "engine/applet_lists.h"

vexa::engine::AppletTable applet::tableRow() {
    return onecam::areaTable<kDesign>(kApplet);
}
