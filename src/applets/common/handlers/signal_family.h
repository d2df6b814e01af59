// Cached values and per-applet numbers of the signal handler family: trigger input, pulse-form generators and
// trigger outputs. (How many pulse-form generators and trigger outputs a port has is in TriggerTraits.)
#pragma once

#include <cstdint>
#include <span>

#include "signal_tables.h"

// The most pulse-form generators and trigger outputs ("Output <k>") of any applet's port.
inline constexpr int kMaxPulseFormGenerators = 4;
inline constexpr int kMaxTriggerOutputs = 8;

struct SignalCache {
    // Trigger input.
    double FG_TRIGGERIN_DEBOUNCE = 1.0;  // microseconds
    uint32_t FG_TRIGGERIN_SRC = 0;
    uint32_t FG_TRIGGERIN_POLARITY = 0;
    uint32_t FG_TRIGGERIN_BYPASS_SRC = 0;
    uint32_t FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR = 1;
    uint32_t FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR = 1;

    // Pulse-form generators: delay and width in microseconds as last requested.
    uint32_t FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE = 1;
    uint32_t FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE = 0;
    double FG_TRIGGER_PULSEFORMGEN0_DELAY = 0.0;
    double FG_TRIGGER_PULSEFORMGEN0_WIDTH = 4000.0;
    uint32_t FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE = 1;
    uint32_t FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE = 0;
    double FG_TRIGGER_PULSEFORMGEN1_DELAY = 0.0;
    double FG_TRIGGER_PULSEFORMGEN1_WIDTH = 4.0;
    uint32_t FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE = 1;
    uint32_t FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE = 0;
    double FG_TRIGGER_PULSEFORMGEN2_DELAY = 0.0;
    double FG_TRIGGER_PULSEFORMGEN2_WIDTH = 4.0;
    uint32_t FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE = 1;
    uint32_t FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE = 0;
    double FG_TRIGGER_PULSEFORMGEN3_DELAY = 0.0;
    double FG_TRIGGER_PULSEFORMGEN3_WIDTH = 4.0;

    // Output selections (values of the selection table) and the output statistics source.
    uint32_t FG_TRIGGERCAMERA_OUT_SELECT = 0;  // PULSEGEN0
    uint32_t FG_TRIGGERCAMERA_GPO0 = 4;        // GND
    uint32_t FG_TRIGGERCAMERA_GPO1 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO2 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO3 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO4 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO5 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO6 = 4;
    uint32_t FG_TRIGGERCAMERA_GPO7 = 4;
    uint32_t FG_TRIGGEROUT_SELECT0 = 6;  // NOT_PULSEGEN0
    uint32_t FG_TRIGGEROUT_SELECT1 = 7;  // NOT_PULSEGEN1
    uint32_t FG_TRIGGEROUT_SELECT2 = 5;  // VCC
    uint32_t FG_TRIGGEROUT_SELECT3 = 5;
    uint32_t FG_TRIGGEROUT_SELECT4 = 5;
    uint32_t FG_TRIGGEROUT_SELECT5 = 5;
    uint32_t FG_TRIGGEROUT_SELECT6 = 5;
    uint32_t FG_TRIGGEROUT_SELECT7 = 5;
    uint32_t FG_TRIGGEROUT_STATS_SOURCE = 0;
};

// What the family keeps once for the board.
struct SignalBoardCache {
    // The filter units the board's one debounce register holds, as last taken through any port (a port's
    // FG_TRIGGERIN_DEBOUNCE is what that port last set).
    uint32_t debounce_inForce = 42;
};

struct SignalTraits {
    // Selections every output accepts, and the select and invert register values of each.
    std::span<const EnumField> outSelection = vexa::tables::TriggerOutSelection_Gen2;
    std::span<const vexa::tables::OutputRoute> outRoutes = vexa::tables::TriggerOutSelection_Gen2_Routes;
    // Pulse generators the output pulse counter can count.
    std::span<const EnumField> outStatsSources = vexa::tables::TriggerOutStatsSources_Gen2;
};
