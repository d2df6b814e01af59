// The default-value blocks of the area-scan applets, in the order they are applied.
#include "standard_defaults.h"

#include "handlers/colour/white_balance.h"
#include "handlers/handler_families.h"
#include "handlers/line/image_trigger.h"
#include "handlers/line/line_geometry.h"
#include "handlers/line/line_trigger.h"
#include "shading/shading_handlers.h"
#include "table_blocks.h"

namespace vexa::engine::defaults {

namespace {

// After the pixel format.
const DefaultRow kPacketModeAndTimeout[] = {
    value("FG_CXP_TRIGGER_PACKET_MODE", set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE, 0, "FG_STANDARD"),
    value("FG_TIMEOUT", set_sdk_param_FG_TIMEOUT, 1000000),
};

// The region of the area designs, before the output format.
const DefaultRow kRegion[] = {
    value("FG_WIDTH", set_sdk_param_FG_WIDTH, 1024),
    value("FG_HEIGHT", set_sdk_param_FG_HEIGHT, 1024),
    value("FG_XOFFSET", set_sdk_param_FG_XOFFSET, 0),
    value("FG_YOFFSET", set_sdk_param_FG_YOFFSET, 0),
};

// After the output format: the alignment and the camera simulator up to its speed mode.
const DefaultRow kAlignmentAndSimulator[] = {
    value("FG_BITALIGNMENT", set_sdk_param_FG_BITALIGNMENT, 1, "FG_LEFT_ALIGNED"),
    value("FG_CAMERASIMULATOR_ENABLE", set_sdk_param_FG_CAMERASIMULATOR_ENABLE, 0, "FG_CAMPORT"),
    value("FG_CAMERASIMULATOR_PATTERN", set_sdk_param_FG_CAMERASIMULATOR_PATTERN, 3, "FG_DIAGONAL"),
    value("FG_CAMERASIMULATOR_PATTERN_OFFSET", set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET, 0),
    value("FG_CAMERASIMULATOR_ROLL", set_sdk_param_FG_CAMERASIMULATOR_ROLL, 1, "FG_ON"),
};

// The simulator's speed mode: the frame rate in the area designs, the line rate in the line-scan ones.
const DefaultRow kFrameRateMode[] = {
    value("FG_CAMERASIMULATOR_SELECT_MODE", set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE, 2, "FG_FRAMERATE"),
};
// Same key as kFrameRateMode but with the other value. lineDefaults joins this block and
// imageAndSimulatorDefaults joins kFrameRateMode, so each design gets exactly one
// FG_CAMERASIMULATOR_SELECT_MODE row.
const DefaultRow kLineRateMode[] = {
    value("FG_CAMERASIMULATOR_SELECT_MODE", set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE, 1, "FG_LINERATE"),
};

// Kept apart from the speed-mode blocks so that both joins can place it right after whichever
// speed mode they chose. The simulator trigger mode then always follows the select mode.
const DefaultRow kSimulatorTriggerMode[] = {
    value("FG_CAMERASIMULATOR_TRIGGER_MODE", set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE, 0,
          "SIMULATION_FREE_RUN"),
};

// Its place differs between designs. The area join puts it last, after the simulator trigger mode,
// while the line join puts it right after the timeout and before the line region. Period 1 with
// select 0 makes every sequence one image long, and that image is grabbed.
const DefaultRow kImageSelector[] = {
    value("FG_IMG_SELECT_PERIOD", set_sdk_param_FG_IMG_SELECT_PERIOD, 1),
    value("FG_IMG_SELECT", set_sdk_param_FG_IMG_SELECT, 0),
};

namespace line = vexa::handlers::line;

// The line geometry and mirroring, before the output format.
const DefaultRow kLineRegion[] = {
    value("FG_WIDTH", line::set_sdk_param_FG_WIDTH, 1024),
    value("FG_HEIGHT", line::set_sdk_param_FG_HEIGHT, 1024),
    value("FG_XOFFSET", line::set_sdk_param_FG_XOFFSET, 0),
    value("FG_YOFFSET", line::set_sdk_param_FG_YOFFSET, 0),
    value("FG_REVERSE_X", line::set_sdk_param_FG_REVERSE_X, 0, "FG_FALSE"),
};

// Line trigger (its mode before the encoder switch, the period before the exposure), shaft encoder, image
// trigger, flash, software trigger level and both digital outputs set.
const DefaultRow kLineTrigger[] = {
    value("FG_LINETRIGGERMODE", line::set_sdk_param_FG_LINETRIGGERMODE, 1, "GRABBER_CONTROLLED"),
    value("FG_EXSYNCON", line::set_sdk_param_FG_EXSYNCON, 1, "FG_ON"),
    value("FG_LINETRIGGERINSRC", line::set_sdk_param_FG_LINETRIGGERINSRC, 1, "TRGINSRC_1"),
    value("FG_LINETRIGGERINPOLARITY", line::set_sdk_param_FG_LINETRIGGERINPOLARITY, 0, "HIGH_ON_ZERO_HIGH"),
    value("FG_LINETRIGGERDEBOUNCING", line::set_sdk_param_FG_LINETRIGGERDEBOUNCING, 0.112),
    value("FG_LINE_DOWNSCALE", line::set_sdk_param_FG_LINE_DOWNSCALE, 1),
    value("FG_LINE_DOWNSCALEINIT", line::set_sdk_param_FG_LINE_DOWNSCALEINIT, 1),
    value("FG_SHAFTENCODERON", line::set_sdk_param_FG_SHAFTENCODERON, 0, "FG_OFF"),
    value("FG_SHAFTENCODERMODE", line::set_sdk_param_FG_SHAFTENCODERMODE, 1, "FILTER_X1"),
    value("FG_SHAFTENCODERINSRC", line::set_sdk_param_FG_SHAFTENCODERINSRC, 2, "TRGINSRC_2"),
    value("FG_SHAFTENCODERLEADING", line::set_sdk_param_FG_SHAFTENCODERLEADING, 0, "SOURCE_A"),
    value("FG_SHAFTENCODER_COMPENSATION_ENABLE", line::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE, 1,
          "FG_ON"),
    value("FG_SHAFTENCODER_COMPENSATION_COUNT", line::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT, 0),
    value("FG_LINEPERIODE", line::set_sdk_param_FG_LINEPERIODE, 200.0),
    value("FG_LINEEXPOSURE", line::set_sdk_param_FG_LINEEXPOSURE, 19.0),
    value("FG_EXSYNCPOLARITY", line::set_sdk_param_FG_EXSYNCPOLARITY, 1, "FG_HIGH"),
    value("FG_LINETRIGGERDELAY", line::set_sdk_param_FG_LINETRIGGERDELAY, 0.0),
    value("FG_IMGTRIGGERMODE", line::set_sdk_param_FG_IMGTRIGGERMODE, 0, "FREE_RUN"),
    value("FG_IMGTRIGGERON", line::set_sdk_param_FG_IMGTRIGGERON, 1, "FG_ON"),
    value("FG_FLASHON", line::set_sdk_param_FG_FLASHON, 1, "FG_ON"),
    value("FG_IMGTRIGGER_ASYNC_HEIGHT", line::set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT, 1024),
    value("FG_IMGTRIGGERINSRC", line::set_sdk_param_FG_IMGTRIGGERINSRC, 0, "TRGINSRC_0"),
    value("FG_IMGTRIGGERINPOLARITY", line::set_sdk_param_FG_IMGTRIGGERINPOLARITY, 0, "HIGH_ON_ZERO_HIGH"),
    value("FG_IMGTRIGGERGATEDELAY", line::set_sdk_param_FG_IMGTRIGGERGATEDELAY, 0),
    value("FG_IMGTRIGGERDEBOUNCING", line::set_sdk_param_FG_IMGTRIGGERDEBOUNCING, 0.112),
    value("FG_FLASH_POLARITY", line::set_sdk_param_FG_FLASH_POLARITY, 1, "FG_HIGH"),
    value("FG_STROBEPULSEDELAY", line::set_sdk_param_FG_STROBEPULSEDELAY, 0),
    value("FG_SETSOFTWARETRIGGER", line::set_sdk_param_FG_SETSOFTWARETRIGGER, 0, "FG_LOW"),
    value("FG_DIGIO_OUTPUT", line::set_sdk_param_FG_DIGIO_OUTPUT, 3),
};

// Returned by lutTypeDefaults for the area designs and joined directly by lineDefaults. Only the
// LUT type is defaulted here; the processing values have no rows.
const DefaultRow kLutType[] = {
    value("FG_LUT_TYPE", set_sdk_param_FG_LUT_TYPE, 3, "LUT_TYPE_PROCESSING"),
};

// Always the first block of triggerDefaults, whatever the counts are. Rows are applied in array
// order, so the mode is set before the state and the state before the frame rate.
const DefaultRow kTriggerInput[] = {
    value("FG_AREATRIGGERMODE", set_sdk_param_FG_AREATRIGGERMODE, 1, "ATM_GENERATOR"),
    value("FG_TRIGGERSTATE", set_sdk_param_FG_TRIGGERSTATE, 2, "TS_SYNC_STOP"),
    value("FG_TRIGGER_FRAMESPERSECOND", set_sdk_param_FG_TRIGGER_FRAMESPERSECOND, 8.0),
    value("FG_TRIGGERIN_DEBOUNCE", set_sdk_param_FG_TRIGGERIN_DEBOUNCE, 1.0),
    value("FG_TRIGGERIN_SRC", set_sdk_param_FG_TRIGGERIN_SRC, 0, "TRGINSRC_0"),
    value("FG_TRIGGERIN_POLARITY", set_sdk_param_FG_TRIGGERIN_POLARITY, 0, "HIGH_ACTIVE"),
    value("FG_TRIGGERIN_DOWNSCALE", set_sdk_param_FG_TRIGGERIN_DOWNSCALE, 1),
    value("FG_TRIGGERIN_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE, 0),
    value("FG_TRIGGERIN_BYPASS_SRC", set_sdk_param_FG_TRIGGERIN_BYPASS_SRC, 0, "TRGINSRC_0"),
    value("FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, 1,
          "FG_APPLY"),
    value("FG_TRIGGER_MULTIPLY_PULSES", set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES, 1),
    value("FG_TRIGGERQUEUE_MODE", set_sdk_param_FG_TRIGGERQUEUE_MODE, 0, "FG_OFF"),
};

// Four rows for each pulse-form generator: generator 0 forms the camera's exposure (4000 us), the others
// start with the narrowest useful pulse.
const DefaultRow kPulseFormGenerators[] = {
    value("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE, 1),
    value("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
          0),
    value("FG_TRIGGER_PULSEFORMGEN0_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.0),
    value("FG_TRIGGER_PULSEFORMGEN0_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH, 4000.0),
    value("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, 1),
    value("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
          0),
    value("FG_TRIGGER_PULSEFORMGEN1_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.0),
    value("FG_TRIGGER_PULSEFORMGEN1_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH, 4.0),
    value("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE, 1),
    value("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
          0),
    value("FG_TRIGGER_PULSEFORMGEN2_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY, 0.0),
    value("FG_TRIGGER_PULSEFORMGEN2_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH, 4.0),
    value("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, 1),
    value("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
          0),
    value("FG_TRIGGER_PULSEFORMGEN3_DELAY", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY, 0.0),
    value("FG_TRIGGER_PULSEFORMGEN3_WIDTH", set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH, 4.0),
};
// The group size given to leadingGroups for kPulseFormGenerators, and it must match the four rows
// each generator has there. For example, 2 generators keep the first 8 rows (GEN0 and GEN1).
// Adding a row per generator means changing both the array and this count.
constexpr size_t kRowsPerPulseFormGenerator = 4;

// Never cut by the counts: triggerDefaults always joins all nine rows. The camera output follows
// pulse-form generator 0, and every GPO is tied to ground.
const DefaultRow kCameraOutputs[] = {
    value("FG_TRIGGERCAMERA_OUT_SELECT", set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT, 0, "PULSEGEN0"),
    value("FG_TRIGGERCAMERA_GPO0", set_sdk_param_FG_TRIGGERCAMERA_GPO0, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO1", set_sdk_param_FG_TRIGGERCAMERA_GPO1, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO2", set_sdk_param_FG_TRIGGERCAMERA_GPO2, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO3", set_sdk_param_FG_TRIGGERCAMERA_GPO3, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO4", set_sdk_param_FG_TRIGGERCAMERA_GPO4, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO5", set_sdk_param_FG_TRIGGERCAMERA_GPO5, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO6", set_sdk_param_FG_TRIGGERCAMERA_GPO6, 4, "GND"),
    value("FG_TRIGGERCAMERA_GPO7", set_sdk_param_FG_TRIGGERCAMERA_GPO7, 4, "GND"),
};

// Cut with a group size of 1, so triggerOutputs = 3 keeps SELECT0 to SELECT2. Outputs 0 and 1
// start as the inverted pulses of generators 0 and 1, and the rest start at VCC.
const DefaultRow kTriggerOutputs[] = {
    value("FG_TRIGGEROUT_SELECT0", set_sdk_param_FG_TRIGGEROUT_SELECT0, 6, "NOT_PULSEGEN0"),
    value("FG_TRIGGEROUT_SELECT1", set_sdk_param_FG_TRIGGEROUT_SELECT1, 7, "NOT_PULSEGEN1"),
    value("FG_TRIGGEROUT_SELECT2", set_sdk_param_FG_TRIGGEROUT_SELECT2, 5, "VCC"),
    value("FG_TRIGGEROUT_SELECT3", set_sdk_param_FG_TRIGGEROUT_SELECT3, 5, "VCC"),
    value("FG_TRIGGEROUT_SELECT4", set_sdk_param_FG_TRIGGEROUT_SELECT4, 5, "VCC"),
    value("FG_TRIGGEROUT_SELECT5", set_sdk_param_FG_TRIGGEROUT_SELECT5, 5, "VCC"),
    value("FG_TRIGGEROUT_SELECT6", set_sdk_param_FG_TRIGGEROUT_SELECT6, 5, "VCC"),
    value("FG_TRIGGEROUT_SELECT7", set_sdk_param_FG_TRIGGEROUT_SELECT7, 5, "VCC"),
};

// The last row of triggerDefaults, so the statistics source is set after every trigger output it
// may analyse.
const DefaultRow kOutputStatistics[] = {
    value("FG_TRIGGEROUT_STATS_SOURCE", set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE, 0, "PULSEGEN0"),
};

// Only grayShadingAreaDefaults joins this block, and its setter is the vexa::handlers one rather
// than an engine setter.
const DefaultRow kNoiseFilter[] = {
    value("FG_NOISEFILTER", vexa::handlers::set_sdk_param_FG_NOISEFILTER, 0, "FG_OFF"),
};

// The order matters here: shading is switched off first, then FG_SHADING_APPLY_SETTINGS is applied
// with that state in place.
const DefaultRow kShading[] = {
    value("FG_SHADING_ENABLE", vexa::handlers::set_sdk_param_FG_SHADING_ENABLE, 0, "FG_OFF"),
    value("FG_SHADING_APPLY_SETTINGS", vexa::handlers::set_sdk_param_FG_SHADING_APPLY_SETTINGS, 1,
          "FG_APPLY"),
};

namespace colour = vexa::handlers::colour;

// Indexed by colour::Gain.
const DefaultRow kWhiteBalance[] = {
    value("FG_SCALINGFACTOR_RED", colour::set_sdk_param_FG_SCALINGFACTOR_RED, 1.0),
    value("FG_SCALINGFACTOR_GREEN", colour::set_sdk_param_FG_SCALINGFACTOR_GREEN, 1.0),
    value("FG_SCALINGFACTOR_BLUE", colour::set_sdk_param_FG_SCALINGFACTOR_BLUE, 1.0),
};

}  // namespace

// Emits one row per gain, in the sequence `order` gives, so the applet's gain order becomes the
// row order. For example, an order of blue, green, red yields the BLUE, GREEN, RED rows. A gain
// listed twice yields two rows.
std::vector<DefaultRow> whiteBalanceDefaults(const colour::GainOrder& order) {
    std::vector<DefaultRow> rows;
    // The cast uses the Gain's integer value as an index, so the enumerators must stay 0, 1 and 2
    // in the red, green, blue order of kWhiteBalance.
    for (colour::Gain g : order) rows.push_back(kWhiteBalance[static_cast<int>(g)]);
    return rows;
}

// Fixes the pulse-form generators at four and passes only triggerOutputs on, so any count above 8
// throws from triggerDefaults. Both image.pixelFormats and image.outputFormats must be non-empty,
// because firstOf reads front() from each.
std::vector<DefaultRow> grayShadingAreaDefaults(int triggerOutputs, const ImageTraits& image) {
    // The block order is image and simulator, noise filter, LUT type, shading, then trigger.
    return joinDefaults({imageAndSimulatorDefaults(
                             firstOf("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, image.pixelFormats),
                             firstOf("FG_FORMAT", set_sdk_param_FG_FORMAT, image.outputFormats)),
                         kNoiseFilter, lutTypeDefaults(), kShading, triggerDefaults(4, triggerOutputs)});
}

// Each single row is wrapped as a one-element span over the caller's object. The result is a
// vector of DefaultRow values, so those references only need to live for the duration of this
// call.
std::vector<DefaultRow> imageAndSimulatorDefaults(const DefaultRow& pixelFormat, const DefaultRow& format) {
    // The block order is pixel format, packet mode and timeout, region, the output format,
    // alignment and simulator, frame-rate mode, simulator trigger mode, then image selector.
    return joinDefaults({std::span(&pixelFormat, 1), kPacketModeAndTimeout, kRegion, std::span(&format, 1),
                         kAlignmentAndSimulator, kFrameRateMode, kSimulatorTriggerMode, kImageSelector});
}

// An empty `colour` span adds no rows, which keeps a gray line applet's list free of white-balance
// rows.
std::vector<DefaultRow> lineDefaults(const DefaultRow& pixelFormat, const DefaultRow& format,
                                     std::span<const DefaultRow> colour) {
    // Unlike the area join, the image selector comes before the line region and the simulator runs
    // in line-rate mode. Colour, LUT type and the line trigger block are appended at the end.
    return joinDefaults({std::span(&pixelFormat, 1), kPacketModeAndTimeout, kImageSelector, kLineRegion,
                         std::span(&format, 1), kAlignmentAndSimulator, kLineRateMode, kSimulatorTriggerMode,
                         colour, kLutType, kLineTrigger});
}

// Returns a span over a namespace-scope array, so it stays valid for the life of the program.
std::span<const DefaultRow> lutTypeDefaults() {
    return kLutType;
}

std::vector<DefaultRow> triggerDefaults(int pulseFormGenerators, int triggerOutputs) {
    // Only the generator and trigger-output blocks are cut; the other three are always complete.
    // With (4, 2) the result is 12 + 16 + 9 + 2 + 1 = 40 rows; with (0, 0) it is 12 + 9 + 1 = 22
    // rows.
    return joinDefaults(
        {kTriggerInput,
         leadingGroups<DefaultRow>(kPulseFormGenerators, pulseFormGenerators, kRowsPerPulseFormGenerator),
         kCameraOutputs, leadingGroups<DefaultRow>(kTriggerOutputs, triggerOutputs, 1), kOutputStatistics});
}

// The blocks are concatenated in the order they are listed, and the rows are copied into the
// returned vector.
std::vector<DefaultRow> joinDefaults(std::initializer_list<std::span<const DefaultRow>> blocks) {
    return joinBlocks(blocks);
}

}  // namespace vexa::engine::defaults
