// Applets Grab1x4FrameBayer10 and Grab1x2FrameBayer12: the table row of the one this library is built with,
// built by the one-camera area blocks from its declaration.
#include "blocks/onecam/onecam_applet.h"
#include "declaration.h"
#include "engine/applet_lists.h"

vexa::engine::AppletTable applet::tableRow() {
    return onecam::areaTable<kDesign>(kApplet);
}
