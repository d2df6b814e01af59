// The numbers the two-camera area applets share.
#include "area_traits.h"

#include "handlers/signal_tables.h"

namespace vexa::engine {

AppletTraits twoCameraAreaTraits(const char* name) {
    AppletTraits t;
    t.name = name;
    t.nrOfPorts = 2;
    t.image.roiWidthMin = 32;
    t.image.roiHeightMin = 2;
    t.trigger.triggerProcess = 2;
    t.trigger.syncPortMask = 0x2;  // port 1 follows port 0
    t.trigger.nrOfPulseFormGenerators = 4;
    t.trigger.nrOfTriggerOutputs = 4;
    t.trigger.outputOffSource = 5;  // the constant level of TriggerOutSelection_Gen4
    t.signal.outSelection = vexa::tables::TriggerOutSelection_Gen4;
    t.signal.outRoutes = vexa::tables::TriggerOutSelection_Gen4_Routes;
    t.signal.outStatsSources = vexa::tables::TriggerOutStatsSources_Gen4;
    t.simulator.pixelsPerClock = 12;
    t.simulator.maxPixelFrequency = 1.5e9;  // 12 pixels per 8 ns
    return t;
}

}  // namespace vexa::engine
