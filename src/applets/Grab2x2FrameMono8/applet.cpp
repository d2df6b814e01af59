// Applet Grab2x2FrameMono8: two gray 8-bit area-scan cameras with two CoaXPress links each, shading
// correction, dead-pixel interpolation and a noise filter; four pulse-form generators and four trigger
// outputs per camera, the trigger of both cameras in design process 2. Its identity, its
// numbers for the handler families and the table row that drives the shared engine.
#include "blocks/area/area_traits.h"
#include "blocks/standard_config_keys.h"
#include "blocks/start_routines.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

AppletTraits makeTraits() {
    AppletTraits t = twoCameraAreaTraits();
    t.image.shadingWindowColumns = 16384;  // the shading coefficient buffer follows the region
    t.image.shadingWindowLines = 8192;
    t.image.shadingWindowXUnit = 8;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    AppletTable t = rowFromListFiles({.applet = kApplet, .traits = &kTraits});
    t.startSteps = kShadingAreaStart;
    keys::shadingAfterLoad(t);
    t.hasShading = true;  // coefficient store of the default shading layout (16384 x 8192, 8-bit)
    return t;
}

}  // namespace applet
