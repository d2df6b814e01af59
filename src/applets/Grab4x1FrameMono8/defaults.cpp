// Default values of applet Grab4x1FrameMono8, applied to every port in list order.
#include "engine/handler_families.h"
#include "handlers/formats.h"
#include "handlers/image_select.h"
#include "handlers/roi.h"
#include "handlers/simulator.h"
#include "tables.h"

namespace Grab4x1FrameMono8 {

namespace {

using namespace vexa::engine;

const DefaultRow kDefaults[] = {
    {"FG_PIXELFORMAT", SetU32{set_sdk_param_FG_PIXELFORMAT}, 257, "Mono8"},
    {"FG_CXP_TRIGGER_PACKET_MODE", SetU32{set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE}, 0, "FG_STANDARD"},
    {"FG_TIMEOUT", SetU32{set_sdk_param_FG_TIMEOUT}, 1000000, nullptr},
    {"FG_WIDTH", SetU32{set_sdk_param_FG_WIDTH}, 1024, nullptr},
    {"FG_HEIGHT", SetU32{set_sdk_param_FG_HEIGHT}, 1024, nullptr},
    {"FG_XOFFSET", SetU32{set_sdk_param_FG_XOFFSET}, 0, nullptr},
    {"FG_YOFFSET", SetU32{set_sdk_param_FG_YOFFSET}, 0, nullptr},
    {"FG_FORMAT", SetU32{set_sdk_param_FG_FORMAT}, 3, "FG_GRAY"},
    {"FG_BITALIGNMENT", SetU32{set_sdk_param_FG_BITALIGNMENT}, 1, "FG_LEFT_ALIGNED"},
    {"FG_CAMERASIMULATOR_ENABLE", SetU32{set_sdk_param_FG_CAMERASIMULATOR_ENABLE}, 0, "FG_CAMPORT"},
    {"FG_CAMERASIMULATOR_PATTERN", SetU32{set_sdk_param_FG_CAMERASIMULATOR_PATTERN}, 3, "FG_DIAGONAL"},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", SetU32{set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET}, 0,
     nullptr},
    {"FG_CAMERASIMULATOR_ROLL", SetU32{set_sdk_param_FG_CAMERASIMULATOR_ROLL}, 1, "FG_ON"},
    {"FG_CAMERASIMULATOR_SELECT_MODE", SetU32{set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE}, 2,
     "FG_FRAMERATE"},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", SetU32{set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE}, 0,
     "SIMULATION_FREE_RUN"},
    {"FG_IMG_SELECT_PERIOD", SetU32{set_sdk_param_FG_IMG_SELECT_PERIOD}, 1, nullptr},
    {"FG_IMG_SELECT", SetU32{set_sdk_param_FG_IMG_SELECT}, 0, nullptr},
    {"FG_LUT_TYPE", SetU32{set_sdk_param_FG_LUT_TYPE}, 3, "LUT_TYPE_PROCESSING"},
    {"FG_AREATRIGGERMODE", SetU32{set_sdk_param_FG_AREATRIGGERMODE}, 1, "ATM_GENERATOR"},
    {"FG_TRIGGERSTATE", SetU32{set_sdk_param_FG_TRIGGERSTATE}, 2, "TS_SYNC_STOP"},
    {"FG_TRIGGER_FRAMESPERSECOND", SetDouble{set_sdk_param_FG_TRIGGER_FRAMESPERSECOND}, 8.0, nullptr},
    {"FG_TRIGGERIN_DEBOUNCE", SetDouble{set_sdk_param_FG_TRIGGERIN_DEBOUNCE}, 1.0, nullptr},
    {"FG_TRIGGERIN_SRC", SetU32{set_sdk_param_FG_TRIGGERIN_SRC}, 0, "TRGINSRC_0"},
    {"FG_TRIGGERIN_POLARITY", SetU32{set_sdk_param_FG_TRIGGERIN_POLARITY}, 0, "HIGH_ACTIVE"},
    {"FG_TRIGGERIN_DOWNSCALE", SetU32{set_sdk_param_FG_TRIGGERIN_DOWNSCALE}, 1, nullptr},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", SetU32{set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE}, 0, nullptr},
    {"FG_TRIGGERIN_BYPASS_SRC", SetU32{set_sdk_param_FG_TRIGGERIN_BYPASS_SRC}, 0, "TRGINSRC_0"},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", SetU32{set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR}, 1,
     "FG_APPLY"},
    {"FG_TRIGGER_MULTIPLY_PULSES", SetU32{set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES}, 1, nullptr},
    {"FG_TRIGGERQUEUE_MODE", SetU32{set_sdk_param_FG_TRIGGERQUEUE_MODE}, 0, "FG_OFF"},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", SetU32{set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE}, 1,
     nullptr},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
     SetU32{set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE}, 0, nullptr},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", SetDouble{set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY}, 0.0, nullptr},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", SetDouble{set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH}, 4000.0,
     nullptr},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", SetU32{set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE}, 1,
     nullptr},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
     SetU32{set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE}, 0, nullptr},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", SetDouble{set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY}, 0.0, nullptr},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", SetDouble{set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH}, 4.0, nullptr},
    {"FG_TRIGGERCAMERA_OUT_SELECT", SetU32{set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT}, 0, "PULSEGEN0"},
    {"FG_TRIGGERCAMERA_GPO0", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO0}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO1", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO1}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO2", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO2}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO3", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO3}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO4", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO4}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO5", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO5}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO6", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO6}, 4, "GND"},
    {"FG_TRIGGERCAMERA_GPO7", SetU32{set_sdk_param_FG_TRIGGERCAMERA_GPO7}, 4, "GND"},
    {"FG_TRIGGEROUT_SELECT0", SetU32{set_sdk_param_FG_TRIGGEROUT_SELECT0}, 6, "NOT_PULSEGEN0"},
    {"FG_TRIGGEROUT_SELECT1", SetU32{set_sdk_param_FG_TRIGGEROUT_SELECT1}, 7, "NOT_PULSEGEN1"},
    {"FG_TRIGGEROUT_STATS_SOURCE", SetU32{set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE}, 0, "PULSEGEN0"},
};

}  // namespace

std::span<const DefaultRow> defaultRows() {
    return kDefaults;
}

}  // namespace Grab4x1FrameMono8
