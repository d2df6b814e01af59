// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras with one CoaXPress link each, two pulse-form
// generators and two trigger outputs per camera, the trigger of all cameras in design process 4. Its
// identity, its numbers for the handler families and the table row that drives the shared engine.
#include "blocks/area/gray_area_tables.h"
#include "declaration.h"
#include "engine/applet_lists.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

// The families' default numbers are this design's (the trigger in process 4 with ports 1 to 3 able to follow
// port 0, the two-generator output selections, an 8-bit region from 16 x 1 pixels); its trigger's shape.
AppletTraits makeTraits() {
    AppletTraits t;
    t.trigger.nrOfPulseFormGenerators = kTrigger.pulseFormGenerators;
    t.trigger.nrOfTriggerOutputs = kTrigger.triggerOutputs;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    static const area::GrayAreaLists lists =
        area::grayAreaLists(catalogueTables().names, kTrigger, kTraits.image);
    return area::grayAreaTable({.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()},
                               lists);
}

}  // namespace applet
