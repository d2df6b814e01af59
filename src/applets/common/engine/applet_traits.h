// The numbers in which the applets differ, one row per applet, grouped by handler family.
#pragma once

#include "handlers/colour/colour_family.h"
#include "handlers/image_family.h"
#include "handlers/line/line_family.h"
#include "handlers/signal_family.h"
#include "handlers/simulator_family.h"
#include "handlers/trigger_family.h"
#include "shading/shading_family.h"

struct AppletTraits {
    int nrOfPorts = 0;  // set by the engine from the applet's declaration (rowFromLists)
    ImageTraits image;
    TriggerTraits trigger;
    SignalTraits signal;
    SimulatorTraits simulator;
    LineTraits line;
    ShadingTraits shading;
    vexa::handlers::colour::ColourTraits colour;
};

// The numbers the port count decides, set by the engine from the applet's declaration (rowFromLists): the port
// count itself, the trigger module in the design process after the camera processes, and every port but
// port 0 offering the synchronized mode.
inline void setPortNumbers(AppletTraits& t, int ports) {
    t.nrOfPorts = ports;
    t.trigger.triggerProcess = ports;
    t.trigger.syncPortMask =
        ports >= 2 && ports <= 32 ? static_cast<uint32_t>((uint64_t{1} << ports) - 2) : 0;
}
