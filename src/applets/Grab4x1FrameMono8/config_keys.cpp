// The 63 configuration keys of every port section of applet Grab4x1FrameMono8, in file order.
#include "engine/config_values.h"
#include "engine/handler_families.h"
#include "engine/setters.h"
#include "handlers/formats.h"
#include "handlers/image_select.h"
#include "handlers/roi.h"
#include "handlers/simulator.h"
#include "tables.h"

namespace Grab4x1FrameMono8 {

namespace {

using namespace vexa::engine;
namespace saved = vexa::engine::saved;
using C = PortCache;

// Int key saved from and loaded into its cache, applied by its setter in the second pass.
constexpr ConfigKey intKey(const char* key, int id, uint32_t C::*member, SetU32 setter) {
    return ConfigKey{key,     id,      KeyKind::Int, member, nullptr, nullptr,
                     nullptr, nullptr, true,         setter, nullptr};
}
constexpr ConfigKey doubleKey(const char* key, int id, double C::*member, SaveDerivedDouble save,
                              SetDouble setter) {
    return ConfigKey{key,  id,   KeyKind::Double, nullptr, member, nullptr, nullptr,
                     save, true, nullptr,         setter};
}

const ConfigKey kKeys[] = {
    intKey("FG_PIXELFORMAT", 200368, &C::FG_PIXELFORMAT, set_sdk_param_FG_PIXELFORMAT),
    intKey("FG_CXP_TRIGGER_PACKET_MODE", 200369, &C::FG_CXP_TRIGGER_PACKET_MODE,
           set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE),
    intKey("FG_TIMEOUT", 600, &C::FG_TIMEOUT, set_sdk_param_FG_TIMEOUT),
    intKey("FG_WIDTH", 100, &C::FG_WIDTH, set_sdk_param_FG_WIDTH),
    intKey("FG_HEIGHT", 200, &C::FG_HEIGHT, set_sdk_param_FG_HEIGHT),
    intKey("FG_XOFFSET", 300, &C::FG_XOFFSET, set_sdk_param_FG_XOFFSET),
    intKey("FG_YOFFSET", 400, &C::FG_YOFFSET, set_sdk_param_FG_YOFFSET),
    intKey("FG_FORMAT", 700, &C::FG_FORMAT, set_sdk_param_FG_FORMAT),
    intKey("FG_BITALIGNMENT", 4010, &C::FG_BITALIGNMENT, set_sdk_param_FG_BITALIGNMENT),
    intKey("FG_CAMERASIMULATOR_ENABLE", 30099, &C::FG_CAMERASIMULATOR_ENABLE,
           set_sdk_param_FG_CAMERASIMULATOR_ENABLE),
    {"FG_CAMERASIMULATOR_WIDTH", 30102, KeyKind::Int, &C::FG_CAMERASIMULATOR_WIDTH, nullptr, nullptr,
     saved::simulatorWidth},
    {"FG_CAMERASIMULATOR_LINE_GAP", 30105, KeyKind::Int, &C::FG_CAMERASIMULATOR_LINE_GAP, nullptr, nullptr,
     saved::simulatorLineGap},
    {"FG_CAMERASIMULATOR_HEIGHT", 200322, KeyKind::Int, &C::FG_CAMERASIMULATOR_HEIGHT},
    {"FG_CAMERASIMULATOR_FRAME_GAP", 200325, KeyKind::Int, &C::FG_CAMERASIMULATOR_FRAME_GAP, nullptr, nullptr,
     saved::simulatorFrameGap},
    intKey("FG_CAMERASIMULATOR_PATTERN", 200326, &C::FG_CAMERASIMULATOR_PATTERN,
           set_sdk_param_FG_CAMERASIMULATOR_PATTERN),
    intKey("FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356, &C::FG_CAMERASIMULATOR_PATTERN_OFFSET,
           set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET),
    intKey("FG_CAMERASIMULATOR_ROLL", 200327, &C::FG_CAMERASIMULATOR_ROLL,
           set_sdk_param_FG_CAMERASIMULATOR_ROLL),
    intKey("FG_CAMERASIMULATOR_SELECT_MODE", 200328, &C::FG_CAMERASIMULATOR_SELECT_MODE,
           applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE),
    doubleKey("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106, &C::FG_CAMERASIMULATOR_PIXEL_FREQUENCY,
              saved::simulatorPixelFrequency, nullptr),
    doubleKey("FG_CAMERASIMULATOR_LINERATE", 200329, &C::FG_CAMERASIMULATOR_LINERATE,
              saved::simulatorLineRate, nullptr),
    doubleKey("FG_CAMERASIMULATOR_FRAMERATE", 200352, &C::FG_CAMERASIMULATOR_FRAMERATE,
              saved::simulatorFrameRate, nullptr),
    intKey("FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, &C::FG_CAMERASIMULATOR_TRIGGER_MODE,
           set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE),
    {"FG_CAMERASIMULATOR_ACTIVE", 30101, KeyKind::Int, nullptr, nullptr, nullptr, saved::simulatorActive,
     nullptr, false},
    {"FG_CAMERASIMULATOR_PASSIVE", 30100, KeyKind::Int, nullptr, nullptr, nullptr, saved::simulatorPassive,
     nullptr, false},
    intKey("FG_IMG_SELECT_PERIOD", 25110, &C::FG_IMG_SELECT_PERIOD, set_sdk_param_FG_IMG_SELECT_PERIOD),
    intKey("FG_IMG_SELECT", 25111, &C::FG_IMG_SELECT, set_sdk_param_FG_IMG_SELECT),
    intKey("FG_LUT_TYPE", 110017, &C::FG_LUT_TYPE, set_sdk_param_FG_LUT_TYPE),
    {"FG_LUT_CUSTOM_FILE", 300000, KeyKind::Text, nullptr, nullptr, &C::FG_LUT_CUSTOM_FILE},
    doubleKey("FG_PROCESSING_OFFSET", 300004, &C::FG_PROCESSING_OFFSET, nullptr, nullptr),
    doubleKey("FG_PROCESSING_GAIN", 300002, &C::FG_PROCESSING_GAIN, nullptr, nullptr),
    doubleKey("FG_PROCESSING_GAMMA", 300003, &C::FG_PROCESSING_GAMMA, nullptr, nullptr),
    {"FG_PROCESSING_INVERT", 300005, KeyKind::Int, &C::FG_PROCESSING_INVERT},
    {"FG_AREATRIGGERMODE", 300200, KeyKind::Int, &C::FG_AREATRIGGERMODE, nullptr, nullptr, nullptr, nullptr,
     false, set_sdk_param_FG_AREATRIGGERMODE},
    {"FG_TRIGGERSTATE", 300201, KeyKind::Int, &C::FG_TRIGGERSTATE, nullptr, nullptr, nullptr, nullptr, false,
     set_sdk_param_FG_TRIGGERSTATE},
    doubleKey("FG_TRIGGER_FRAMESPERSECOND", 90, &C::FG_TRIGGER_FRAMESPERSECOND, saved::triggerFramesPerSecond,
              set_sdk_param_FG_TRIGGER_FRAMESPERSECOND),
    doubleKey("FG_TRIGGERIN_DEBOUNCE", 300204, &C::FG_TRIGGERIN_DEBOUNCE, saved::triggerInDebounce,
              set_sdk_param_FG_TRIGGERIN_DEBOUNCE),
    intKey("FG_TRIGGERIN_SRC", 8110, &C::FG_TRIGGERIN_SRC, set_sdk_param_FG_TRIGGERIN_SRC),
    intKey("FG_TRIGGERIN_POLARITY", 8116, &C::FG_TRIGGERIN_POLARITY, set_sdk_param_FG_TRIGGERIN_POLARITY),
    intKey("FG_TRIGGERIN_DOWNSCALE", 300205, &C::FG_TRIGGERIN_DOWNSCALE,
           set_sdk_param_FG_TRIGGERIN_DOWNSCALE),
    intKey("FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, &C::FG_TRIGGERIN_DOWNSCALE_PHASE,
           set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE),
    intKey("FG_TRIGGERIN_BYPASS_SRC", 300243, &C::FG_TRIGGERIN_BYPASS_SRC,
           set_sdk_param_FG_TRIGGERIN_BYPASS_SRC),
    intKey("FG_TRIGGER_MULTIPLY_PULSES", 300213, &C::FG_TRIGGER_MULTIPLY_PULSES,
           set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES),
    intKey("FG_TRIGGERQUEUE_MODE", 300214, &C::FG_TRIGGERQUEUE_MODE, set_sdk_param_FG_TRIGGERQUEUE_MODE),
    intKey("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216, &C::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE,
           set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE),
    intKey("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217, &C::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
           set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE),
    doubleKey("FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218, &C::FG_TRIGGER_PULSEFORMGEN0_DELAY,
              saved::pulseGen0Delay, set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY),
    doubleKey("FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219, &C::FG_TRIGGER_PULSEFORMGEN0_WIDTH,
              saved::pulseGen0Width, set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH),
    intKey("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220, &C::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE,
           set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE),
    intKey("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221, &C::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
           set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE),
    doubleKey("FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222, &C::FG_TRIGGER_PULSEFORMGEN1_DELAY,
              saved::pulseGen1Delay, set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY),
    doubleKey("FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223, &C::FG_TRIGGER_PULSEFORMGEN1_WIDTH,
              saved::pulseGen1Width, set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH),
    intKey("FG_TRIGGERCAMERA_OUT_SELECT", 200338, &C::FG_TRIGGERCAMERA_OUT_SELECT,
           set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT),
    intKey("FG_TRIGGERCAMERA_GPO0", 200330, &C::FG_TRIGGERCAMERA_GPO0, set_sdk_param_FG_TRIGGERCAMERA_GPO0),
    intKey("FG_TRIGGERCAMERA_GPO1", 200331, &C::FG_TRIGGERCAMERA_GPO1, set_sdk_param_FG_TRIGGERCAMERA_GPO1),
    intKey("FG_TRIGGERCAMERA_GPO2", 200332, &C::FG_TRIGGERCAMERA_GPO2, set_sdk_param_FG_TRIGGERCAMERA_GPO2),
    intKey("FG_TRIGGERCAMERA_GPO3", 200333, &C::FG_TRIGGERCAMERA_GPO3, set_sdk_param_FG_TRIGGERCAMERA_GPO3),
    intKey("FG_TRIGGERCAMERA_GPO4", 200334, &C::FG_TRIGGERCAMERA_GPO4, set_sdk_param_FG_TRIGGERCAMERA_GPO4),
    intKey("FG_TRIGGERCAMERA_GPO5", 200335, &C::FG_TRIGGERCAMERA_GPO5, set_sdk_param_FG_TRIGGERCAMERA_GPO5),
    intKey("FG_TRIGGERCAMERA_GPO6", 200336, &C::FG_TRIGGERCAMERA_GPO6, set_sdk_param_FG_TRIGGERCAMERA_GPO6),
    intKey("FG_TRIGGERCAMERA_GPO7", 200337, &C::FG_TRIGGERCAMERA_GPO7, set_sdk_param_FG_TRIGGERCAMERA_GPO7),
    intKey("FG_TRIGGEROUT_SELECT0", 300232, &C::FG_TRIGGEROUT_SELECT0, set_sdk_param_FG_TRIGGEROUT_SELECT0),
    intKey("FG_TRIGGEROUT_SELECT1", 300233, &C::FG_TRIGGEROUT_SELECT1, set_sdk_param_FG_TRIGGEROUT_SELECT1),
    intKey("FG_TRIGGEROUT_STATS_SOURCE", 300236, &C::FG_TRIGGEROUT_STATS_SOURCE,
           set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE),
};

}  // namespace

std::span<const ConfigKey> configKeys() {
    return kKeys;
}

}  // namespace Grab4x1FrameMono8
