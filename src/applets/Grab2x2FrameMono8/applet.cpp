// Applet Grab2x2FrameMono8: two gray 8-bit area-scan cameras with two CoaXPress links each, shading
// correction, dead-pixel interpolation and a noise filter; four pulse-form generators and four trigger
// outputs per camera, the trigger of both cameras in design process 2. Its numbers, lists and the table row
// that drives the shared engine follow from its declaration and design (declaration.h).
#include "blocks/area/two_camera_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

vexa::engine::AppletTable tableRow() {
    static const vexa::engine::area::TwoCameraAreaTables tables(kApplet, kDesign, catalogueTables());
    return tables.row;
}

}  // namespace applet
