// The dispatch rows the two-camera area applets share.
#include "area_dispatch.h"

#include <algorithm>

#include "blocks/area/derived_reads.h"
#include "blocks/standard_reads.h"
#include "blocks/table_blocks.h"
#include "engine/setters.h"
#include "handlers/colour/white_balance.h"
#include "handlers/handler_families.h"
#include "shading/shading_handlers.h"

namespace vexa::engine::dispatch {

namespace {

using C = PortCache;

// The region of the area designs.
const WriteRow kRegionSetters[] = {
    {100, "FG_WIDTH", set_sdk_param_FG_WIDTH},
    {200, "FG_HEIGHT", set_sdk_param_FG_HEIGHT},
    {300, "FG_XOFFSET", set_sdk_param_FG_XOFFSET},
    {400, "FG_YOFFSET", set_sdk_param_FG_YOFFSET},
};

// Format, image selector, camera simulator, lookup table and processing: every applet's.
const WriteRow kImageSetters[] = {
    {600, "FG_TIMEOUT", set_sdk_param_FG_TIMEOUT},
    {700, "FG_FORMAT", set_sdk_param_FG_FORMAT},
    {4010, "FG_BITALIGNMENT", set_sdk_param_FG_BITALIGNMENT},
    {25110, "FG_IMG_SELECT_PERIOD", set_sdk_param_FG_IMG_SELECT_PERIOD},
    {25111, "FG_IMG_SELECT", set_sdk_param_FG_IMG_SELECT},
    {30099, "FG_CAMERASIMULATOR_ENABLE", set_sdk_param_FG_CAMERASIMULATOR_ENABLE},
    {30102, "FG_CAMERASIMULATOR_WIDTH", set_sdk_param_FG_CAMERASIMULATOR_WIDTH},
    {30105, "FG_CAMERASIMULATOR_LINE_GAP", set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP},
    {30106, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY},
    {110017, "FG_LUT_TYPE", set_sdk_param_FG_LUT_TYPE},
    {110021, "FG_LUT_SAVE_FILE", set_sdk_param_FG_LUT_SAVE_FILE},
    {200322, "FG_CAMERASIMULATOR_HEIGHT", set_sdk_param_FG_CAMERASIMULATOR_HEIGHT},
    {200325, "FG_CAMERASIMULATOR_FRAME_GAP", set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP},
    {200326, "FG_CAMERASIMULATOR_PATTERN", set_sdk_param_FG_CAMERASIMULATOR_PATTERN},
    {200327, "FG_CAMERASIMULATOR_ROLL", set_sdk_param_FG_CAMERASIMULATOR_ROLL},
    {200328, "FG_CAMERASIMULATOR_SELECT_MODE", set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE},
    {200329, "FG_CAMERASIMULATOR_LINERATE", set_sdk_param_FG_CAMERASIMULATOR_LINERATE},
    {200352, "FG_CAMERASIMULATOR_FRAMERATE", set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE},
    {200355, "FG_CAMERASIMULATOR_TRIGGER_MODE", set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE},
    {200356, "FG_CAMERASIMULATOR_PATTERN_OFFSET", set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET},
    {200369, "FG_CXP_TRIGGER_PACKET_MODE", set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE},
    {300000, "FG_LUT_CUSTOM_FILE", set_sdk_param_FG_LUT_CUSTOM_FILE},
    {300002, "FG_PROCESSING_GAIN", set_sdk_param_FG_PROCESSING_GAIN},
    {300003, "FG_PROCESSING_GAMMA", set_sdk_param_FG_PROCESSING_GAMMA},
    {300004, "FG_PROCESSING_OFFSET", set_sdk_param_FG_PROCESSING_OFFSET},
    {300005, "FG_PROCESSING_INVERT", set_sdk_param_FG_PROCESSING_INVERT},
};

// The area trigger.
const WriteRow kTriggerSetters[] = {
    {90, "FG_TRIGGER_FRAMESPERSECOND", set_sdk_param_FG_TRIGGER_FRAMESPERSECOND},
    {8110, "FG_TRIGGERIN_SRC", set_sdk_param_FG_TRIGGERIN_SRC},
    {8116, "FG_TRIGGERIN_POLARITY", set_sdk_param_FG_TRIGGERIN_POLARITY},
    {8800, "FG_SENDSOFTWARETRIGGER", set_sdk_param_FG_SENDSOFTWARETRIGGER},
    {200330, "FG_TRIGGERCAMERA_GPO0", set_sdk_param_FG_TRIGGERCAMERA_GPO0},
    {200331, "FG_TRIGGERCAMERA_GPO1", set_sdk_param_FG_TRIGGERCAMERA_GPO1},
    {200332, "FG_TRIGGERCAMERA_GPO2", set_sdk_param_FG_TRIGGERCAMERA_GPO2},
    {200333, "FG_TRIGGERCAMERA_GPO3", set_sdk_param_FG_TRIGGERCAMERA_GPO3},
    {200334, "FG_TRIGGERCAMERA_GPO4", set_sdk_param_FG_TRIGGERCAMERA_GPO4},
    {200335, "FG_TRIGGERCAMERA_GPO5", set_sdk_param_FG_TRIGGERCAMERA_GPO5},
    {200336, "FG_TRIGGERCAMERA_GPO6", set_sdk_param_FG_TRIGGERCAMERA_GPO6},
    {200337, "FG_TRIGGERCAMERA_GPO7", set_sdk_param_FG_TRIGGERCAMERA_GPO7},
    {200338, "FG_TRIGGERCAMERA_OUT_SELECT", set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT},
    {300200, "FG_AREATRIGGERMODE", set_sdk_param_FG_AREATRIGGERMODE},
    {300201, "FG_TRIGGERSTATE", set_sdk_param_FG_TRIGGERSTATE},
    {300203, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR",
     set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR},
    {300204, "FG_TRIGGERIN_DEBOUNCE", set_sdk_param_FG_TRIGGERIN_DEBOUNCE},
    {300205, "FG_TRIGGERIN_DOWNSCALE", set_sdk_param_FG_TRIGGERIN_DOWNSCALE},
    {300206, "FG_TRIGGERIN_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE},
    {300208, "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR},
    {300212, "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR",
     set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR},
    {300213, "FG_TRIGGER_MULTIPLY_PULSES", set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES},
    {300214, "FG_TRIGGERQUEUE_MODE", set_sdk_param_FG_TRIGGERQUEUE_MODE},
    {300216, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE},
    {300217, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE},
    {300218, "FG_TRIGGER_PULSEFORMGEN0_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY},
    {300219, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH},
    {300220, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE},
    {300221, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE},
    {300222, "FG_TRIGGER_PULSEFORMGEN1_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY},
    {300223, "FG_TRIGGER_PULSEFORMGEN1_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH},
    {300224, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE},
    {300225, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE",
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE},
    {300226, "FG_TRIGGER_PULSEFORMGEN2_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY},
    {300227, "FG_TRIGGER_PULSEFORMGEN2_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH},
    {300228, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE},
    {300229, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE",
     set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE},
    {300230, "FG_TRIGGER_PULSEFORMGEN3_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY},
    {300231, "FG_TRIGGER_PULSEFORMGEN3_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH},
    {300232, "FG_TRIGGEROUT_SELECT0", set_sdk_param_FG_TRIGGEROUT_SELECT0},
    {300233, "FG_TRIGGEROUT_SELECT1", set_sdk_param_FG_TRIGGEROUT_SELECT1},
    {300234, "FG_TRIGGEROUT_SELECT2", set_sdk_param_FG_TRIGGEROUT_SELECT2},
    {300235, "FG_TRIGGEROUT_SELECT3", set_sdk_param_FG_TRIGGEROUT_SELECT3},
    {300236, "FG_TRIGGEROUT_STATS_SOURCE", set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE},
    {300238, "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR},
    {300243, "FG_TRIGGERIN_BYPASS_SRC", set_sdk_param_FG_TRIGGERIN_BYPASS_SRC},
    {300249, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR},
};

// Refused with -12 by every applet: status, identity, board monitors, the host's own parameters, the
// description lookup and the lookup table's properties.
constexpr int kReadOnlyIds[] = {
    601,    2000,   2050,   3050,   3060,   3070,   3080,   3090,   4000,   5210,   14010,  24010,
    24011,  24020,  24030,  24092,  24108,  24114,  30100,  30101,  110086, 110087, 200341, 200342,
    200343, 200344, 200345, 200346, 200347, 200348, 200349, 200350, 200351, 300006, 300007, 300008,
};
// And by the area applets: the trigger's status and statistics.
constexpr int kAreaReadOnlyIds[] = {
    8802, 110075, 200339, 200340, 300202, 300207, 300209, 300210, 300211, 300215, 300237, 300248,
};

// Pairs a design path template with the unsigned 32-bit parameter type, so a read row can take its
// value from a design register instead of a getter. The `{T}`, `{P}` and `{n}` placeholders stay
// in the string exactly as written and are not filled in here. Used by the input status, camera
// monitor and pulse-count rows of kTriggerReads.
DesignRead designU32(const char* pathTemplate) {
    return {pathTemplate, FG_PARAM_TYPE_UINT32_T};
}

// Region, format, status, image selector, camera simulator, lookup table and processing: every applet's.
const ReadRow kImageReads[] = {
    {100, "FG_WIDTH", get_sdk_param_FG_WIDTH},
    {200, "FG_HEIGHT", get_sdk_param_FG_HEIGHT},
    {300, "FG_XOFFSET", get_sdk_param_FG_XOFFSET},
    {400, "FG_YOFFSET", get_sdk_param_FG_YOFFSET},
    {600, "FG_TIMEOUT", get_sdk_param_FG_TIMEOUT},
    {700, "FG_FORMAT", get_sdk_param_FG_FORMAT},
    {2000, "FG_CAMSTATUS", DerivedRead{readCamStatus}},
    {2050, "FG_CAMSTATUS_EXTENDED", get_sdk_param_FG_CAMSTATUS_EXTENDED},
    {4000, "FG_PIXELDEPTH", DerivedRead{readPixelDepth}},
    {4010, "FG_BITALIGNMENT", get_sdk_param_FG_BITALIGNMENT},
    {8800, "FG_SENDSOFTWARETRIGGER", CacheU32{&C::FG_SENDSOFTWARETRIGGER}},
    {25110, "FG_IMG_SELECT_PERIOD", get_sdk_param_FG_IMG_SELECT_PERIOD},
    {25111, "FG_IMG_SELECT", get_sdk_param_FG_IMG_SELECT},
    {30099, "FG_CAMERASIMULATOR_ENABLE", get_sdk_param_FG_CAMERASIMULATOR_ENABLE},
    {30100, "FG_CAMERASIMULATOR_PASSIVE", get_sdk_param_FG_CAMERASIMULATOR_PASSIVE},
    {30101, "FG_CAMERASIMULATOR_ACTIVE", get_sdk_param_FG_CAMERASIMULATOR_ACTIVE},
    {30102, "FG_CAMERASIMULATOR_WIDTH", get_sdk_param_FG_CAMERASIMULATOR_WIDTH},
    {30105, "FG_CAMERASIMULATOR_LINE_GAP", get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP},
    {30106, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY},
    {110017, "FG_LUT_TYPE", get_sdk_param_FG_LUT_TYPE},
    {110021, "FG_LUT_SAVE_FILE", CacheText{&C::FG_LUT_SAVE_FILE}},
    {110086, "FG_FILLLEVEL", get_sdk_param_FG_FILLLEVEL},
    {110087, "FG_OVERFLOW", get_sdk_param_FG_OVERFLOW},
    {200322, "FG_CAMERASIMULATOR_HEIGHT", get_sdk_param_FG_CAMERASIMULATOR_HEIGHT},
    {200325, "FG_CAMERASIMULATOR_FRAME_GAP", get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP},
    {200326, "FG_CAMERASIMULATOR_PATTERN", get_sdk_param_FG_CAMERASIMULATOR_PATTERN},
    {200327, "FG_CAMERASIMULATOR_ROLL", get_sdk_param_FG_CAMERASIMULATOR_ROLL},
    {200328, "FG_CAMERASIMULATOR_SELECT_MODE", get_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE},
    {200329, "FG_CAMERASIMULATOR_LINERATE", get_sdk_param_FG_CAMERASIMULATOR_LINERATE},
    {200352, "FG_CAMERASIMULATOR_FRAMERATE", get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE},
    {200355, "FG_CAMERASIMULATOR_TRIGGER_MODE", get_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE},
    {200356, "FG_CAMERASIMULATOR_PATTERN_OFFSET", get_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET},
    {200368, "FG_PIXELFORMAT", get_sdk_param_FG_PIXELFORMAT},
    {200369, "FG_CXP_TRIGGER_PACKET_MODE", get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE},
    {300000, "FG_LUT_CUSTOM_FILE", get_sdk_param_FG_LUT_CUSTOM_FILE},
    {300002, "FG_PROCESSING_GAIN", get_sdk_param_FG_PROCESSING_GAIN},
    {300003, "FG_PROCESSING_GAMMA", get_sdk_param_FG_PROCESSING_GAMMA},
    {300004, "FG_PROCESSING_OFFSET", get_sdk_param_FG_PROCESSING_OFFSET},
    {300005, "FG_PROCESSING_INVERT", get_sdk_param_FG_PROCESSING_INVERT},
    {300006, "FG_LUT_IMPLEMENTATION_TYPE", ConstU32{0}},
    {300007, "FG_LUT_IN_BITS", DerivedRead{readLutBits}},
    {300008, "FG_LUT_OUT_BITS", DerivedRead{readLutBits}},
};

// The area trigger, its statistics and the area designs' own monitors.
const ReadRow kTriggerReads[] = {
    {90, "FG_TRIGGER_FRAMESPERSECOND", get_sdk_param_FG_TRIGGER_FRAMESPERSECOND},
    {8110, "FG_TRIGGERIN_SRC", get_sdk_param_FG_TRIGGERIN_SRC},
    {8116, "FG_TRIGGERIN_POLARITY", get_sdk_param_FG_TRIGGERIN_POLARITY},
    {8802, "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", DerivedRead{readSoftwareTriggerQueueFillLevel}},
    {14010, "FG_DIGIO_INPUT", designU32("Device1_Process{T}_Trigger_TriggerInput_InputStatus_Status")},
    {110075, "FG_SOFTWARETRIGGER_IS_BUSY", get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY},
    {200330, "FG_TRIGGERCAMERA_GPO0", get_sdk_param_FG_TRIGGERCAMERA_GPO0},
    {200331, "FG_TRIGGERCAMERA_GPO1", get_sdk_param_FG_TRIGGERCAMERA_GPO1},
    {200332, "FG_TRIGGERCAMERA_GPO2", get_sdk_param_FG_TRIGGERCAMERA_GPO2},
    {200333, "FG_TRIGGERCAMERA_GPO3", get_sdk_param_FG_TRIGGERCAMERA_GPO3},
    {200334, "FG_TRIGGERCAMERA_GPO4", get_sdk_param_FG_TRIGGERCAMERA_GPO4},
    {200335, "FG_TRIGGERCAMERA_GPO5", get_sdk_param_FG_TRIGGERCAMERA_GPO5},
    {200336, "FG_TRIGGERCAMERA_GPO6", get_sdk_param_FG_TRIGGERCAMERA_GPO6},
    {200337, "FG_TRIGGERCAMERA_GPO7", get_sdk_param_FG_TRIGGERCAMERA_GPO7},
    {200338, "FG_TRIGGERCAMERA_OUT_SELECT", get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT},
    {200339, "FG_TRIGGERCAMERA_INPUT_MONITOR",
     designU32("Device1_Process{P}_Camera_StatusTriggerICam_Status")},
    {200340, "FG_TRIGGERCAMERA_GPI_MONITOR", designU32("Device1_Process{P}_Camera_StatusGPICam_Status")},
    {200342, "FG_SYSTEMMONITOR_FPGA_VCC_INT", get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT},
    {300200, "FG_AREATRIGGERMODE", get_sdk_param_FG_AREATRIGGERMODE},
    {300201, "FG_TRIGGERSTATE", get_sdk_param_FG_TRIGGERSTATE},
    {300202, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", DerivedRead{readExceededPeriodLimits}},
    {300203, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR",
     CacheU32{&C::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR}},
    {300204, "FG_TRIGGERIN_DEBOUNCE", get_sdk_param_FG_TRIGGERIN_DEBOUNCE},
    {300205, "FG_TRIGGERIN_DOWNSCALE", get_sdk_param_FG_TRIGGERIN_DOWNSCALE},
    {300206, "FG_TRIGGERIN_DOWNSCALE_PHASE", get_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE},
    {300207, "FG_TRIGGERIN_STATS_PULSECOUNT",
     designU32("Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPulses_Status")},
    {300208, "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", CacheU32{&C::FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR}},
    {300209, "FG_TRIGGERIN_STATS_FREQUENCY", DerivedRead{readTriggerInStatsFrequency}},
    {300210, "FG_TRIGGERIN_STATS_MINFREQUENCY", DerivedRead{readTriggerInStatsMinFrequency}},
    {300211, "FG_TRIGGERIN_STATS_MAXFREQUENCY", DerivedRead{readTriggerInStatsMaxFrequency}},
    {300212, "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR",
     CacheU32{&C::FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR}},
    {300213, "FG_TRIGGER_MULTIPLY_PULSES", get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES},
    {300214, "FG_TRIGGERQUEUE_MODE", get_sdk_param_FG_TRIGGERQUEUE_MODE},
    {300215, "FG_TRIGGERQUEUE_FILLLEVEL", get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL},
    {300216, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE},
    {300217, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
     get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE},
    {300218, "FG_TRIGGER_PULSEFORMGEN0_DELAY", get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY},
    {300219, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH},
    {300220, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE},
    {300221, "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
     get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE},
    {300222, "FG_TRIGGER_PULSEFORMGEN1_DELAY", get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY},
    {300223, "FG_TRIGGER_PULSEFORMGEN1_WIDTH", get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH},
    {300224, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE},
    {300225, "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE",
     get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE},
    {300226, "FG_TRIGGER_PULSEFORMGEN2_DELAY", get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY},
    {300227, "FG_TRIGGER_PULSEFORMGEN2_WIDTH", get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH},
    {300228, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE},
    {300229, "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE",
     get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE},
    {300230, "FG_TRIGGER_PULSEFORMGEN3_DELAY", get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY},
    {300231, "FG_TRIGGER_PULSEFORMGEN3_WIDTH", get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH},
    {300232, "FG_TRIGGEROUT_SELECT0", get_sdk_param_FG_TRIGGEROUT_SELECT0},
    {300233, "FG_TRIGGEROUT_SELECT1", get_sdk_param_FG_TRIGGEROUT_SELECT1},
    {300234, "FG_TRIGGEROUT_SELECT2", get_sdk_param_FG_TRIGGEROUT_SELECT2},
    {300235, "FG_TRIGGEROUT_SELECT3", get_sdk_param_FG_TRIGGEROUT_SELECT3},
    {300236, "FG_TRIGGEROUT_STATS_SOURCE", get_sdk_param_FG_TRIGGEROUT_STATS_SOURCE},
    {300237, "FG_TRIGGEROUT_STATS_PULSECOUNT",
     designU32("Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ReadPulses_Status")},
    {300238, "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", CacheU32{&C::FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR}},
    {300243, "FG_TRIGGERIN_BYPASS_SRC", get_sdk_param_FG_TRIGGERIN_BYPASS_SRC},
    {300248, "FG_MISSING_CAMERA_FRAME_RESPONSE", DerivedRead{readMissingCameraFrameResponse}},
    {300249, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", CacheU32{&C::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR}},
};

// Trigger outputs 4 to 7 of the designs with eight.
const WriteRow kUpperTriggerOutputSetters[] = {
    {300244, "FG_TRIGGEROUT_SELECT4", set_sdk_param_FG_TRIGGEROUT_SELECT4},
    {300245, "FG_TRIGGEROUT_SELECT5", set_sdk_param_FG_TRIGGEROUT_SELECT5},
    {300246, "FG_TRIGGEROUT_SELECT6", set_sdk_param_FG_TRIGGEROUT_SELECT6},
    {300247, "FG_TRIGGEROUT_SELECT7", set_sdk_param_FG_TRIGGEROUT_SELECT7},
};
// Read side of the four upper trigger outputs, with the same ids as kUpperTriggerOutputSetters.
// Neither table is joined into areaSetters or areaReads. An applet gets these rows only by calling
// upperTriggerOutputSetters and upperTriggerOutputReads, which hasTriggerId never filters because
// 300244 to 300247 lie outside all of its ranges.
const ReadRow kUpperTriggerOutputReads[] = {
    {300244, "FG_TRIGGEROUT_SELECT4", get_sdk_param_FG_TRIGGEROUT_SELECT4},
    {300245, "FG_TRIGGEROUT_SELECT5", get_sdk_param_FG_TRIGGEROUT_SELECT5},
    {300246, "FG_TRIGGEROUT_SELECT6", get_sdk_param_FG_TRIGGEROUT_SELECT6},
    {300247, "FG_TRIGGEROUT_SELECT7", get_sdk_param_FG_TRIGGEROUT_SELECT7},
};

// Noise filter, pixel format, lookup-table values and shading of the gray applets with shading.
using namespace vexa::handlers;

// FG_PIXELFORMAT can be written only through this table, while kImageReads gives every applet its
// read. The LUT value row passes the same setter in both slots of LutWrite.
const WriteRow kGraySetters[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
};

// Reads the gray lookup-table value through LutRead. Id 300001 is the same id that kGraySetters
// writes.
const ReadRow kGrayReads[] = {
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
};

// Kept as its own one-row table so that grayShadingSetters can put it in front of the gray rows.
// graySetters alone does not include it.
const WriteRow kNoiseFilterSetter[] = {
    {110016, "FG_NOISEFILTER", set_sdk_param_FG_NOISEFILTER},
};

// Shading file names, dead-pixel interpolation, gain correction and enable. The ids are 300101 and
// 300103 to 300109. grayShadingSetters joins these rows after the noise filter and gray rows.
const WriteRow kShadingSetters[] = {
    {300101, "FG_SHADING_GRAY_FILENAME", set_sdk_param_FG_SHADING_GRAY_FILENAME},
    {300103, "FG_SHADING_BLACK_FILENAME", set_sdk_param_FG_SHADING_BLACK_FILENAME},
    {300104, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE",
     set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE},
    {300105, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD",
     set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD},
    {300106, "FG_SHADING_GAIN_CORRECTION_MODE", set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE},
    {300107, "FG_SHADING_APPLY_SETTINGS", set_sdk_param_FG_SHADING_APPLY_SETTINGS},
    {300108, "FG_SHADING_GAIN_NORMALIZATION_VALUE", set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE},
    {300109, "FG_SHADING_ENABLE", set_sdk_param_FG_SHADING_ENABLE},
};

// Read counterpart of kNoiseFilterSetter, kept apart for the same reason so that grayShadingReads
// can place it first.
const ReadRow kNoiseFilterRead[] = {
    {110016, "FG_NOISEFILTER", get_sdk_param_FG_NOISEFILTER},
};

// Mirrors kShadingSetters id for id. The one difference is FG_SHADING_APPLY_SETTINGS, which is
// read from PortCache rather than through a getter. It follows the pattern of the clear,
// software-trigger and LUT save-file rows, whose reads also come from the cache.
const ReadRow kShadingReads[] = {
    {300101, "FG_SHADING_GRAY_FILENAME", get_sdk_param_FG_SHADING_GRAY_FILENAME},
    {300103, "FG_SHADING_BLACK_FILENAME", get_sdk_param_FG_SHADING_BLACK_FILENAME},
    {300104, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE",
     get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE},
    {300105, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD",
     get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD},
    {300106, "FG_SHADING_GAIN_CORRECTION_MODE", get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE},
    {300107, "FG_SHADING_APPLY_SETTINGS", CacheU32{&C::FG_SHADING_APPLY_SETTINGS}},
    {300108, "FG_SHADING_GAIN_NORMALIZATION_VALUE", get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE},
    {300109, "FG_SHADING_ENABLE", get_sdk_param_FG_SHADING_ENABLE},
};

namespace colour = vexa::handlers::colour;

// The per-channel LUT rows use LutWrite with the same setter in both slots, as the gray table
// does. The three scaling-factor setters come from the colour white-balance handlers rather than
// from the engine's setters. The rows are not in id order, since 13000 to 13030 follow 300009 to
// 300011.
const WriteRow kColourSetters[] = {
    {300009, "FG_LUT_VALUE_RED", LutWrite{set_sdk_param_FG_LUT_VALUE_RED, set_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN",
     LutWrite{set_sdk_param_FG_LUT_VALUE_GREEN, set_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutWrite{set_sdk_param_FG_LUT_VALUE_BLUE, set_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::set_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::set_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::set_sdk_param_FG_SCALINGFACTOR_GREEN},
};

// Reads the same six ids as kColourSetters, in the same order. The LUT channels go through LutRead
// and the scaling factors through the colour handlers' getters.
const ReadRow kColourReads[] = {
    {300009, "FG_LUT_VALUE_RED", LutRead{get_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN", LutRead{get_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutRead{get_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::get_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::get_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::get_sdk_param_FG_SCALINGFACTOR_GREEN},
};

}  // namespace

// Returns a span over a namespace-scope array. Because the array has static storage, the span
// stays valid for the whole program.
std::span<const WriteRow> colourSetters() {
    return kColourSetters;
}

// Returns a span over the static colour read table, which stays valid for the program's lifetime.
std::span<const ReadRow> colourReads() {
    return kColourReads;
}

// Returns a span over the static upper trigger-output setters. Callers must add these rows
// themselves, since areaSetters leaves them out.
std::span<const WriteRow> upperTriggerOutputSetters() {
    return kUpperTriggerOutputSetters;
}

// Returns a span over the static upper trigger-output reads. Callers must add these rows
// themselves, since areaReads leaves them out.
std::span<const ReadRow> upperTriggerOutputReads() {
    return kUpperTriggerOutputReads;
}

// Returns the pixel-format and LUT-value setters only, without the noise filter or shading rows.
std::span<const WriteRow> graySetters() {
    return kGraySetters;
}

// Returns only the gray LUT-value read row.
std::span<const ReadRow> grayReads() {
    return kGrayReads;
}

// Builds the joined table once, on the first call, in a function-local static, which C++
// initialises exactly once even under concurrent calls. Later calls return a span into that same
// vector. The row order is noise filter, then gray, then shading.
std::span<const WriteRow> grayShadingSetters() {
    // The static keeps the vector alive after return. A plain local would leave the returned span
    // dangling.
    static const std::vector<WriteRow> rows = joinWrites({kNoiseFilterSetter, kGraySetters, kShadingSetters});
    return rows;
}

// Same build-once pattern as grayShadingSetters: the noise filter, gray and shading reads are
// joined on the first call and then served as a span into the static vector.
std::span<const ReadRow> grayShadingReads() {
    // Must stay static, because the returned span points into this vector.
    static const std::vector<ReadRow> rows = joinReads({kNoiseFilterRead, kGrayReads, kShadingReads});
    return rows;
}

// Returns a span over the static image setters. The region rows are not included; they live in
// kRegionSetters, and areaSetters adds them.
std::span<const WriteRow> imageSetters() {
    return kImageSetters;
}

// Returns a span over the static image reads. These already include the region ids 100 to 400,
// because kImageReads holds the region reads itself.
std::span<const ReadRow> imageReads() {
    return kImageReads;
}

// Builds a fresh vector on every call, in the order region, image, trigger. Unlike
// grayShadingSetters it is not cached, so the caller owns the result, and areaWriteRows keeps it
// only for the duration of one expression.
std::vector<WriteRow> areaSetters() {
    return joinWrites({kRegionSetters, kImageSetters, kTriggerSetters});
}

// Makes one ReadOnly row for each id in kReadOnlyIds and then for each id in ownIds, in that
// order. Several of these ids, such as 2000, 4000, 30100 and 200342, also have read rows, so they
// can be read while writes go through ReadOnly. No duplicates are removed: an id present in both
// lists gives two rows.
std::vector<WriteRow> readOnlyRows(std::span<const CatalogueName> names, std::span<const int> ownIds) {
    // The result has exactly one row per input id, that is the size of kReadOnlyIds plus
    // ownIds.size().
    std::vector<WriteRow> rows;
    // The braced list builds two spans that are walked in turn. The shared ids come first, so they
    // always lead the result.
    for (std::span<const int> ids : {std::span<const int>(kReadOnlyIds), ownIds}) {
        for (int id : ids) {
            // Stays null when the id has no catalogue entry. In that case the row is emitted with
            // a null name rather than being skipped.
            const CatalogueName* listed = nullptr;
            // Linear scan with no break, so if names lists the same id twice the last match wins.
            // The cost is the number of ids times the number of names.
            for (const CatalogueName& n : names)
                if (n.id == id)
                    listed = &n;
            // The name pointer is copied from the catalogue entry, so the row's text is only valid
            // as long as the storage behind `names` is.
            rows.push_back({id, listed != nullptr ? listed->name : nullptr, ReadOnly{}});
        }
    }
    // The rows are returned unsorted, in the order in which the ids were visited.
    return rows;
}

// Builds a fresh vector on every call: image reads first, then trigger reads. The upper
// trigger-output, gray, shading and colour reads are not included.
std::vector<ReadRow> areaReads() {
    return joinReads({kImageReads, kTriggerReads});
}

// Thin typed wrapper, so that callers can pass a braced list of spans without naming joinBlocks'
// template argument.
std::vector<WriteRow> joinWrites(std::initializer_list<std::span<const WriteRow>> blocks) {
    return joinBlocks(blocks);
}

// Read-side twin of joinWrites, delegating to the same joinBlocks.
std::vector<ReadRow> joinReads(std::initializer_list<std::span<const ReadRow>> blocks) {
    return joinBlocks(blocks);
}

namespace {

// Whether a design of the trigger's shape has the shared trigger id: the input's frequency extremes, the
// pulse-form generators (four ids each) and the first four trigger outputs.
bool hasTriggerId(int id, const AreaTriggerShape& trigger) {
    // Ids 300210 to 300212 are the input's minimum and maximum frequency reads plus their clear
    // row. They exist only when the shape has frequencyExtremes, and all three are dropped
    // together.
    if (id >= 300210 && id <= 300212)
        return trigger.frequencyExtremes;
    // Each generator owns four consecutive ids. For example, 300221 gives (300221 - 300216) / 4 =
    // 1, so it is kept only when pulseFormGenerators is at least 2. With 0 generators all sixteen
    // ids are dropped.
    if (id >= 300216 && id <= 300231)
        return (id - 300216) / 4 < trigger.pulseFormGenerators;
    // Offsets 0 to 3 map to outputs 0 to 3. For example, 300234 has offset 2 and is kept when
    // triggerOutputs is at least 3.
    if (id >= 300232 && id <= 300235)
        return id - 300232 < trigger.triggerOutputs;
    // Every other id, including 300213 to 300215, 300236 and above, and all non-trigger ids, is
    // present for every shape.
    return true;
}

// The shared rows of the trigger's shape whose id no row of `own` has: an applet's own row replaces the
// shared one.
template <typename Row>
std::vector<Row> notIn(std::span<const Row> shared, std::span<const Row> own,
                       const AreaTriggerShape& trigger) {
    // Keeps the order of `shared`, so the surviving shared rows stay in table order.
    std::vector<Row> rows;
    // For each shared row, the shape check runs first and then a linear search of `own`. The cost
    // is therefore size(shared) times size(own). Duplicate ids inside `own` are not touched here.
    for (const Row& r : shared)
        if (hasTriggerId(r.id, trigger) &&
            std::none_of(own.begin(), own.end(), [&](const Row& o) { return o.id == r.id; }))
            rows.push_back(r);
    // The vector returned here is a temporary in areaWriteRows and areaReadRows. It only lives
    // until the end of that full expression, which is long enough for the join to copy it.
    return rows;
}

// Filters the area-only read-only ids by the trigger shape. For example, with frequencyExtremes
// false, 300210 and 300211 are dropped, while 8802 and 300248 are always kept.
std::vector<int> areaReadOnlyIds(const AreaTriggerShape& trigger) {
    std::vector<int> ids;
    // Keeps the order of kAreaReadOnlyIds, so the read-only rows come out in that array's order
    // after the shared list.
    for (int id : kAreaReadOnlyIds)
        if (hasTriggerId(id, trigger))
            ids.push_back(id);
    // The result is passed into readOnlyRows as a temporary span, which is valid only for that
    // call.
    return ids;
}

}  // namespace

// Builds one applet's write table in three parts. The applet's own rows come first, then the
// shared area setters that the shape has and `own` does not replace, then the ReadOnly rows for
// the common ids and for the shape's area status ids. `names` supplies the ReadOnly rows' names.
std::vector<WriteRow> areaWriteRows(std::span<const WriteRow> own, std::span<const CatalogueName> names,
                                    const AreaTriggerShape& trigger) {
    // The initializer list holds spans over two temporary vectors and over `own`. All of them must
    // outlive joinWrites, which holds because the temporaries last until the end of this return
    // statement. Storing the list or the spans beyond this statement would leave them dangling.
    return joinWrites(
        {own, notIn<WriteRow>(areaSetters(), own, trigger), readOnlyRows(names, areaReadOnlyIds(trigger))});
}

// The read side has no ReadOnly rows. It joins the applet's own reads with the shared area reads
// that the shape has and `own` does not replace, and then passes the result through
// withBoardAndIdentityReads.
std::vector<ReadRow> areaReadRows(std::span<const ReadRow> own, const AreaTriggerShape& trigger) {
    // Own rows precede the shared ones in the vector that is handed to withBoardAndIdentityReads.
    // notIn has already removed every shared row whose id `own` supplies.
    return withBoardAndIdentityReads(joinReads({own, notIn<ReadRow>(areaReads(), own, trigger)}));
}

}  // namespace vexa::engine::dispatch
