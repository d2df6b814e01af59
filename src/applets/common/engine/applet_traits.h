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
    const char* name = "";
    int nrOfPorts = 0;
    ImageTraits image;
    TriggerTraits trigger;
    SignalTraits signal;
    SimulatorTraits simulator;
    LineTraits line;
    ShadingTraits shading;
    vexa::handlers::colour::ColourTraits colour;
};
