// Applet Grab2x2FrameBayer8: two Bayer 8-bit area-scan cameras with two CoaXPress links each, white balance
// and a lookup table per colour; four pulse-form generators and four trigger outputs per camera, the trigger
// of both cameras in design process 2. Its numbers, lists and the table row that drives the shared engine
// follow from its declaration and design (declaration.h).
#include "blocks/area/two_camera_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

vexa::engine::AppletTable tableRow() {
    static const vexa::engine::area::TwoCameraAreaTables tables(kApplet, kDesign, catalogueTables());
    return tables.row;
}

}  // namespace applet
