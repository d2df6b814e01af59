// Cached values and per-applet numbers of the area trigger handler family (mode and state machine, trigger
// actions, generator rate, pulse multiplier, queue, software trigger, input downscale).
#pragma once

#include <cstdint>

struct TriggerCache {
    uint32_t FG_AREATRIGGERMODE = 1;  // ATM_GENERATOR
    uint32_t FG_TRIGGERSTATE = 2;     // TS_SYNC_STOP
    double FG_TRIGGER_FRAMESPERSECOND = 8.0;
    uint32_t FG_TRIGGER_MULTIPLY_PULSES = 1;
    uint32_t FG_TRIGGERQUEUE_MODE = 0;
    uint32_t FG_SENDSOFTWARETRIGGER = 1;
    uint32_t FG_TRIGGERIN_DOWNSCALE = 1;
    uint32_t FG_TRIGGERIN_DOWNSCALE_PHASE = 0;
};

struct TriggerTraits {
    // Both follow from the port count, which the engine sets them from (rowFromLists): the design process of the
    // trigger module ("{T}" in design paths), the one after the camera processes, and the ports that offer
    // the synchronized mode (bit n for port n), every port but port 0.
    int triggerProcess = 4;
    uint32_t syncPortMask = 0xE;
    // Pulse-form generators and trigger outputs per port.
    int nrOfPulseFormGenerators = 2;
    int nrOfTriggerOutputs = 2;
    // Source value that holds an output at its constant level while the outputs are disabled.
    uint32_t outputOffSource = 3;
};
