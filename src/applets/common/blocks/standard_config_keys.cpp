// The configuration key blocks of the area-scan applets, in file order.
#include "standard_config_keys.h"

#include <cmath>
#include <iterator>

#include "blocks/config_values.h"
#include "engine/setters.h"
#include "handlers/colour/bayer.h"
#include "handlers/colour/white_balance.h"
#include "handlers/formats.h"
#include "handlers/handler_families.h"
#include "handlers/image_select.h"
#include "handlers/line/image_trigger.h"
#include "handlers/line/line_geometry.h"
#include "handlers/line/line_trigger.h"
#include "handlers/roi.h"
#include "handlers/simulator.h"
#include "shading/shading_handlers.h"
#include "table_blocks.h"

namespace vexa::engine::keys {

namespace {

using C = PortCache;

// The ranges of the simulator's timing values that a loaded file may hold, for the geometry the port's caches
// hold when the speed-mode setter applies a loaded file (its width and height): the pixel frequencies the
// setter takes (at least one active cycle); a line rate from 0.1 Hz up (one above what the width allows is
// taken as that bound, as a switch into line-rate mode takes it); a frame rate from 0.1 Hz up to the pixel
// frequency over the frame, computed as the setter computes it, so that a rate saved at the bound meets it
// exactly.
constexpr double kSimulatorMinRate = 0.1;

DoubleBounds simulatorPixelFrequencyBounds(HandlerContext& ctx, int) {
    return {cameraSimulatorLowestPixelFrequency(ctx), cameraSimulatorHighestPixelFrequency(ctx)};
}
DoubleBounds simulatorLineRateBounds(HandlerContext&, int) {
    return {kSimulatorMinRate, HUGE_VAL};
}
DoubleBounds simulatorFrameRateBounds(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.cache(port);
    const double line = double(uint64_t{s.FG_CAMERASIMULATOR_WIDTH} + ctx.traits().simulator.pixelsPerClock);
    return {kSimulatorMinRate, s.max_pixelFrequency / (line * double(s.FG_CAMERASIMULATOR_HEIGHT))};
}

// The key with the range its setter enforces at the moment.
constexpr ConfigKey withBounds(ConfigKey key, SetterBounds bounds) {
    key.bounds = bounds;
    return key;
}

// A simulator rate, written with the digits it needs: the 12-digit value the rate's saver chose where one
// runs the same clock cycles and offers the same bounds, else the cached rate exactly.
constexpr ConfigKey withExactDigits(ConfigKey key) {
    key.exactDigits = true;
    return key;
}

// Pixel format, trigger packet mode and timeout.
constexpr ConfigKey kFormatHead[] = {
    applied("FG_PIXELFORMAT", 200368, &C::FG_PIXELFORMAT, set_sdk_param_FG_PIXELFORMAT),
    applied("FG_CXP_TRIGGER_PACKET_MODE", 200369, &C::FG_CXP_TRIGGER_PACKET_MODE,
            set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE),
    applied("FG_TIMEOUT", 600, &C::FG_TIMEOUT, set_sdk_param_FG_TIMEOUT),
};

// The region of the area designs. Each value goes to both frame buffer banks, and width and x offset together
// give the line (with packed lines its length depends on both): one that fails part-way is written again as
// kept.
constexpr ConfigKey kAreaRegion[] = {
    rewrittenWhenRefused(applied("FG_WIDTH", 100, &C::FG_WIDTH, set_sdk_param_FG_WIDTH)),
    rewrittenWhenRefused(applied("FG_HEIGHT", 200, &C::FG_HEIGHT, set_sdk_param_FG_HEIGHT)),
    rewrittenWhenRefused(applied("FG_XOFFSET", 300, &C::FG_XOFFSET, set_sdk_param_FG_XOFFSET)),
    rewrittenWhenRefused(applied("FG_YOFFSET", 400, &C::FG_YOFFSET, set_sdk_param_FG_YOFFSET)),
};

// Output format and the camera simulator. An output format that fails part-way (its path's selector written,
// a discard switch not) is written again as kept.
constexpr ConfigKey kOutputAndSimulator[] = {
    rewrittenWhenRefused(applied("FG_FORMAT", 700, &C::FG_FORMAT, set_sdk_param_FG_FORMAT)),
    applied("FG_BITALIGNMENT", 4010, &C::FG_BITALIGNMENT, set_sdk_param_FG_BITALIGNMENT),
    applied("FG_CAMERASIMULATOR_ENABLE", 30099, &C::FG_CAMERASIMULATOR_ENABLE,
            set_sdk_param_FG_CAMERASIMULATOR_ENABLE),
    inGroup(cachedInt("FG_CAMERASIMULATOR_WIDTH", 30102, &C::FG_CAMERASIMULATOR_WIDTH, saved::simulatorWidth),
            LoadGroup::Simulator),
    inGroup(cachedInt("FG_CAMERASIMULATOR_LINE_GAP", 30105, &C::FG_CAMERASIMULATOR_LINE_GAP,
                      saved::simulatorLineGap),
            LoadGroup::Simulator),
    inGroup(cachedInt("FG_CAMERASIMULATOR_HEIGHT", 200322, &C::FG_CAMERASIMULATOR_HEIGHT),
            LoadGroup::Simulator),
    inGroup(cachedInt("FG_CAMERASIMULATOR_FRAME_GAP", 200325, &C::FG_CAMERASIMULATOR_FRAME_GAP,
                      saved::simulatorFrameGap),
            LoadGroup::Simulator),
    applied("FG_CAMERASIMULATOR_PATTERN", 200326, &C::FG_CAMERASIMULATOR_PATTERN,
            set_sdk_param_FG_CAMERASIMULATOR_PATTERN),
    applied("FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356, &C::FG_CAMERASIMULATOR_PATTERN_OFFSET,
            set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET),
    applied("FG_CAMERASIMULATOR_ROLL", 200327, &C::FG_CAMERASIMULATOR_ROLL,
            set_sdk_param_FG_CAMERASIMULATOR_ROLL),
    // A switch that stopped half-way is driven back to the kept mode.
    restoredAs<restoreKept_FG_CAMERASIMULATOR_SELECT_MODE>(
        inGroup(applied("FG_CAMERASIMULATOR_SELECT_MODE", 200328, &C::FG_CAMERASIMULATOR_SELECT_MODE,
                        applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE),
                LoadGroup::Simulator)),
    withBounds(inGroup(cachedDouble("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106,
                                    &C::FG_CAMERASIMULATOR_PIXEL_FREQUENCY, saved::simulatorPixelFrequency),
                       LoadGroup::Simulator),
               simulatorPixelFrequencyBounds),
    withExactDigits(
        withBounds(inGroup(cachedDouble("FG_CAMERASIMULATOR_LINERATE", 200329,
                                        &C::FG_CAMERASIMULATOR_LINERATE, saved::simulatorLineRate),
                           LoadGroup::Simulator),
                   simulatorLineRateBounds)),
    withExactDigits(
        withBounds(inGroup(cachedDouble("FG_CAMERASIMULATOR_FRAMERATE", 200352,
                                        &C::FG_CAMERASIMULATOR_FRAMERATE, saved::simulatorFrameRate),
                           LoadGroup::Simulator),
                   simulatorFrameRateBounds)),
    applied("FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, &C::FG_CAMERASIMULATOR_TRIGGER_MODE,
            set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE),
    // Saved as the design runs the speed mode: not applied when the mode is not.
    inGroup(writtenOnly("FG_CAMERASIMULATOR_ACTIVE", 30101, saved::simulatorActive), LoadGroup::Simulator),
    inGroup(writtenOnly("FG_CAMERASIMULATOR_PASSIVE", 30100, saved::simulatorPassive), LoadGroup::Simulator),
};

constexpr ConfigKey kImageSelector[] = {
    applied("FG_IMG_SELECT_PERIOD", 25110, &C::FG_IMG_SELECT_PERIOD, set_sdk_param_FG_IMG_SELECT_PERIOD),
    applied("FG_IMG_SELECT", 25111, &C::FG_IMG_SELECT, set_sdk_param_FG_IMG_SELECT),
};

// The type applies the tables the type, file and processing keys describe, channel by channel (the user-file
// type without a file keeps the tables). A type refused (a missing or invalid file) or failing part-way (a
// colour table written, the next refused) gets the port's tables back as they were before the load, in the
// caches and in the design.
void putBackLoadedLutTables(PortCache& c, const PortCache& kept) {
    putBackLutTables(c, kept);
}

constexpr ConfigKey kLutAndProcessing[] = {
    restoredWhenRefused<writeCachedLutTables>(
        inGroup(applied("FG_LUT_TYPE", 110017, &C::FG_LUT_TYPE, set_sdk_param_FG_LUT_TYPE),
                LoadGroup::LookupTable),
        putBackLoadedLutTables),
    inGroup(cachedText("FG_LUT_CUSTOM_FILE", 300000, &C::FG_LUT_CUSTOM_FILE), LoadGroup::LookupTable),
    inGroup(cachedDouble("FG_PROCESSING_OFFSET", 300004, &C::FG_PROCESSING_OFFSET), LoadGroup::LookupTable),
    inGroup(cachedDouble("FG_PROCESSING_GAIN", 300002, &C::FG_PROCESSING_GAIN), LoadGroup::LookupTable),
    inGroup(cachedDouble("FG_PROCESSING_GAMMA", 300003, &C::FG_PROCESSING_GAMMA), LoadGroup::LookupTable),
    inGroup(cachedInt("FG_PROCESSING_INVERT", 300005, &C::FG_PROCESSING_INVERT), LoadGroup::LookupTable),
};

constexpr ConfigKey kTriggerInput[] = {
    // A transition that stopped half-way is driven to the kept pair through every register it describes.
    restoredAs<restoreTriggerModeAndState>(retried(
        switched("FG_AREATRIGGERMODE", 300200, &C::FG_AREATRIGGERMODE, set_sdk_param_FG_AREATRIGGERMODE),
        kRetryModeAndState)),
    restoredAs<restoreTriggerModeAndState>(
        retried(switched("FG_TRIGGERSTATE", 300201, &C::FG_TRIGGERSTATE, set_sdk_param_FG_TRIGGERSTATE),
                kRetryModeAndState)),
    retried(appliedDouble("FG_TRIGGER_FRAMESPERSECOND", 90, &C::FG_TRIGGER_FRAMESPERSECOND,
                          saved::triggerFramesPerSecond, set_sdk_param_FG_TRIGGER_FRAMESPERSECOND),
            kRetryRate),
    // One register for every port: a failed write leaves the value in force, not this port's kept value.
    restoredAs<restoreKept_FG_TRIGGERIN_DEBOUNCE>(
        appliedDouble("FG_TRIGGERIN_DEBOUNCE", 300204, &C::FG_TRIGGERIN_DEBOUNCE, saved::triggerInDebounce,
                      set_sdk_param_FG_TRIGGERIN_DEBOUNCE)),
    applied("FG_TRIGGERIN_SRC", 8110, &C::FG_TRIGGERIN_SRC, set_sdk_param_FG_TRIGGERIN_SRC),
    applied("FG_TRIGGERIN_POLARITY", 8116, &C::FG_TRIGGERIN_POLARITY, set_sdk_param_FG_TRIGGERIN_POLARITY),
    phaseFirstWhenLowered(applied("FG_TRIGGERIN_DOWNSCALE", 300205, &C::FG_TRIGGERIN_DOWNSCALE,
                                  set_sdk_param_FG_TRIGGERIN_DOWNSCALE)),
    applied("FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, &C::FG_TRIGGERIN_DOWNSCALE_PHASE,
            set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE),
    applied("FG_TRIGGERIN_BYPASS_SRC", 300243, &C::FG_TRIGGERIN_BYPASS_SRC,
            set_sdk_param_FG_TRIGGERIN_BYPASS_SRC),
    applied("FG_TRIGGER_MULTIPLY_PULSES", 300213, &C::FG_TRIGGER_MULTIPLY_PULSES,
            set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES),
    applied("FG_TRIGGERQUEUE_MODE", 300214, &C::FG_TRIGGERQUEUE_MODE, set_sdk_param_FG_TRIGGERQUEUE_MODE),
};

// Four keys for each pulse-form generator.
constexpr ConfigKey kPulseFormGenerators[] = {
    retried(phaseFirstWhenLowered(applied("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216,
                                          &C::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE,
                                          set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE)),
            kRetryPulseForm),
    retried(applied("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217,
                    &C::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
                    set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218, &C::FG_TRIGGER_PULSEFORMGEN0_DELAY,
                          saved::pulseGenDelayOf<0>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219, &C::FG_TRIGGER_PULSEFORMGEN0_WIDTH,
                          saved::pulseGenWidthOf<0>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH),
            kRetryPulseForm),
    retried(phaseFirstWhenLowered(applied("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220,
                                          &C::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE,
                                          set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE)),
            kRetryPulseForm),
    retried(applied("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221,
                    &C::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
                    set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222, &C::FG_TRIGGER_PULSEFORMGEN1_DELAY,
                          saved::pulseGenDelayOf<1>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223, &C::FG_TRIGGER_PULSEFORMGEN1_WIDTH,
                          saved::pulseGenWidthOf<1>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH),
            kRetryPulseForm),
    retried(phaseFirstWhenLowered(applied("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", 300224,
                                          &C::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE,
                                          set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE)),
            kRetryPulseForm),
    retried(applied("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", 300225,
                    &C::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
                    set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN2_DELAY", 300226, &C::FG_TRIGGER_PULSEFORMGEN2_DELAY,
                          saved::pulseGenDelayOf<2>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN2_WIDTH", 300227, &C::FG_TRIGGER_PULSEFORMGEN2_WIDTH,
                          saved::pulseGenWidthOf<2>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH),
            kRetryPulseForm),
    retried(phaseFirstWhenLowered(applied("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", 300228,
                                          &C::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE,
                                          set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE)),
            kRetryPulseForm),
    retried(applied("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", 300229,
                    &C::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
                    set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN3_DELAY", 300230, &C::FG_TRIGGER_PULSEFORMGEN3_DELAY,
                          saved::pulseGenDelayOf<3>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY),
            kRetryPulseForm),
    retried(appliedDouble("FG_TRIGGER_PULSEFORMGEN3_WIDTH", 300231, &C::FG_TRIGGER_PULSEFORMGEN3_WIDTH,
                          saved::pulseGenWidthOf<3>, set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH),
            kRetryPulseForm),
};
constexpr size_t kKeysPerPulseFormGenerator = 4;

constexpr ConfigKey kCameraOutputs[] = {
    applied("FG_TRIGGERCAMERA_OUT_SELECT", 200338, &C::FG_TRIGGERCAMERA_OUT_SELECT,
            set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT),
    applied("FG_TRIGGERCAMERA_GPO0", 200330, &C::FG_TRIGGERCAMERA_GPO0, set_sdk_param_FG_TRIGGERCAMERA_GPO0),
    applied("FG_TRIGGERCAMERA_GPO1", 200331, &C::FG_TRIGGERCAMERA_GPO1, set_sdk_param_FG_TRIGGERCAMERA_GPO1),
    applied("FG_TRIGGERCAMERA_GPO2", 200332, &C::FG_TRIGGERCAMERA_GPO2, set_sdk_param_FG_TRIGGERCAMERA_GPO2),
    applied("FG_TRIGGERCAMERA_GPO3", 200333, &C::FG_TRIGGERCAMERA_GPO3, set_sdk_param_FG_TRIGGERCAMERA_GPO3),
    applied("FG_TRIGGERCAMERA_GPO4", 200334, &C::FG_TRIGGERCAMERA_GPO4, set_sdk_param_FG_TRIGGERCAMERA_GPO4),
    applied("FG_TRIGGERCAMERA_GPO5", 200335, &C::FG_TRIGGERCAMERA_GPO5, set_sdk_param_FG_TRIGGERCAMERA_GPO5),
    applied("FG_TRIGGERCAMERA_GPO6", 200336, &C::FG_TRIGGERCAMERA_GPO6, set_sdk_param_FG_TRIGGERCAMERA_GPO6),
    applied("FG_TRIGGERCAMERA_GPO7", 200337, &C::FG_TRIGGERCAMERA_GPO7, set_sdk_param_FG_TRIGGERCAMERA_GPO7),
};

constexpr ConfigKey kTriggerOutputs[] = {
    applied("FG_TRIGGEROUT_SELECT0", 300232, &C::FG_TRIGGEROUT_SELECT0, set_sdk_param_FG_TRIGGEROUT_SELECT0),
    applied("FG_TRIGGEROUT_SELECT1", 300233, &C::FG_TRIGGEROUT_SELECT1, set_sdk_param_FG_TRIGGEROUT_SELECT1),
    applied("FG_TRIGGEROUT_SELECT2", 300234, &C::FG_TRIGGEROUT_SELECT2, set_sdk_param_FG_TRIGGEROUT_SELECT2),
    applied("FG_TRIGGEROUT_SELECT3", 300235, &C::FG_TRIGGEROUT_SELECT3, set_sdk_param_FG_TRIGGEROUT_SELECT3),
    applied("FG_TRIGGEROUT_SELECT4", 300244, &C::FG_TRIGGEROUT_SELECT4, set_sdk_param_FG_TRIGGEROUT_SELECT4),
    applied("FG_TRIGGEROUT_SELECT5", 300245, &C::FG_TRIGGEROUT_SELECT5, set_sdk_param_FG_TRIGGEROUT_SELECT5),
    applied("FG_TRIGGEROUT_SELECT6", 300246, &C::FG_TRIGGEROUT_SELECT6, set_sdk_param_FG_TRIGGEROUT_SELECT6),
    applied("FG_TRIGGEROUT_SELECT7", 300247, &C::FG_TRIGGEROUT_SELECT7, set_sdk_param_FG_TRIGGEROUT_SELECT7),
};

constexpr ConfigKey kOutputStatistics[] = {
    applied("FG_TRIGGEROUT_STATS_SOURCE", 300236, &C::FG_TRIGGEROUT_STATS_SOURCE,
            set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE),
};

constexpr ConfigKey kNoiseFilter[] = {
    applied("FG_NOISEFILTER", 110016, &C::FG_NOISEFILTER, vexa::handlers::set_sdk_param_FG_NOISEFILTER),
};

// The reference images, gain mode, normalisation and threshold are applied by the enable setter and the
// apply step after the port's keys.
constexpr ConfigKey kShading[] = {
    inGroup(applied("FG_SHADING_ENABLE", 300109, &C::FG_SHADING_ENABLE,
                    vexa::handlers::set_sdk_param_FG_SHADING_ENABLE),
            LoadGroup::Shading),
    // Applied through its setter, so that a loaded "on" reaches the design.
    applied("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 300104,
            &C::FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE,
            vexa::handlers::set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE),
    inGroup(cachedText("FG_SHADING_BLACK_FILENAME", 300103, &C::FG_SHADING_BLACK_FILENAME),
            LoadGroup::Shading),
    inGroup(cachedText("FG_SHADING_GRAY_FILENAME", 300101, &C::FG_SHADING_GRAY_FILENAME), LoadGroup::Shading),
    withAfterLoad(
        inGroup(cachedInt("FG_SHADING_GAIN_CORRECTION_MODE", 300106, &C::FG_SHADING_GAIN_CORRECTION_MODE),
                LoadGroup::Shading),
        vexa::handlers::update_access_FG_SHADING_GAIN_NORMALIZATION_VALUE),
    inGroup(
        cachedDouble("FG_SHADING_GAIN_NORMALIZATION_VALUE", 300108, &C::FG_SHADING_GAIN_NORMALIZATION_VALUE),
        LoadGroup::Shading),
    inGroup(cachedInt("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 300105,
                      &C::FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD),
            LoadGroup::Shading),
};

// ---- Line-scan applets ----------------------------------------------------------------------------------

namespace line = vexa::handlers::line;

// A value saved as a getter of the line-scan families answers it (read from the design).
template <GetU32 getter>
uint32_t savedByGetter(HandlerContext& ctx, int port) {
    uint32_t v = 0;
    getter(ctx, port, &v);
    return v;
}

// The exposure a load applies: any that a grabber-timed mode switched on after it keeps.
DoubleBounds lineExposureBounds(HandlerContext&, int) {
    return {line::kLineExposureMin, line::kLineExposureMax};
}

// The line geometry and mirroring. Width, height and x offset go to the frame buffer banks and the
// line-mirror memories: one that fails part-way is written again as kept.
constexpr ConfigKey kLineRegion[] = {
    rewrittenWhenRefused(applied("FG_WIDTH", 100, &C::FG_WIDTH, line::set_sdk_param_FG_WIDTH)),
    rewrittenWhenRefused(applied("FG_HEIGHT", 200, &C::FG_HEIGHT, line::set_sdk_param_FG_HEIGHT)),
    rewrittenWhenRefused(applied("FG_XOFFSET", 300, &C::FG_XOFFSET, line::set_sdk_param_FG_XOFFSET)),
    applied("FG_YOFFSET", 400, &C::FG_YOFFSET, line::set_sdk_param_FG_YOFFSET),
    applied("FG_REVERSE_X", 300110, &C::FG_REVERSE_X, line::set_sdk_param_FG_REVERSE_X),
};

// Line trigger and ExSync (the exposure applied as a mode switched after it leaves it), shaft
// encoder (the compensation count saved as the design counts it), image trigger, flash, software trigger
// level and the board's digital output; the digital input is saved as the design reads it, never loaded. The
// image trigger mode and the multi-buffer height write the trigger's line window (its offset, its line count
// and the image height) one register after the other: one that fails part-way is written again as kept.
constexpr ConfigKey kLineTrigger[] = {
    applied("FG_LINETRIGGERMODE", 8102, &C::FG_LINETRIGGERMODE, line::set_sdk_param_FG_LINETRIGGERMODE),
    applied("FG_EXSYNCON", 8300, &C::FG_EXSYNCON, line::set_sdk_param_FG_EXSYNCON),
    applied("FG_LINETRIGGERINSRC", 8112, &C::FG_LINETRIGGERINSRC, line::set_sdk_param_FG_LINETRIGGERINSRC),
    applied("FG_LINETRIGGERINPOLARITY", 8115, &C::FG_LINETRIGGERINPOLARITY,
            line::set_sdk_param_FG_LINETRIGGERINPOLARITY),
    appliedDouble("FG_LINETRIGGERDEBOUNCING", 110063, &C::FG_LINETRIGGERDEBOUNCING, nullptr,
                  line::set_sdk_param_FG_LINETRIGGERDEBOUNCING),
    applied("FG_LINE_DOWNSCALE", 24040, &C::FG_LINE_DOWNSCALE, line::set_sdk_param_FG_LINE_DOWNSCALE),
    applied("FG_LINE_DOWNSCALEINIT", 24050, &C::FG_LINE_DOWNSCALEINIT,
            line::set_sdk_param_FG_LINE_DOWNSCALEINIT),
    applied("FG_SHAFTENCODERON", 9110, &C::FG_SHAFTENCODERON, line::set_sdk_param_FG_SHAFTENCODERON),
    applied("FG_SHAFTENCODERMODE", 110065, &C::FG_SHAFTENCODERMODE, line::set_sdk_param_FG_SHAFTENCODERMODE),
    applied("FG_SHAFTENCODERINSRC", 9100, &C::FG_SHAFTENCODERINSRC, line::set_sdk_param_FG_SHAFTENCODERINSRC),
    applied("FG_SHAFTENCODERLEADING", 9120, &C::FG_SHAFTENCODERLEADING,
            line::set_sdk_param_FG_SHAFTENCODERLEADING),
    applied("FG_SHAFTENCODER_COMPENSATION_ENABLE", 200370, &C::FG_SHAFTENCODER_COMPENSATION_ENABLE,
            line::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE),
    {.key = "FG_SHAFTENCODER_COMPENSATION_COUNT",
     .parameterId = 200371,
     .kind = KeyKind::Int,
     .u32 = &C::FG_SHAFTENCODER_COMPENSATION_COUNT,
     .saveInt = savedByGetter<line::get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT>,
     .setU32 = line::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT},
    appliedDouble("FG_LINEPERIODE", 96, &C::FG_LINEPERIODE, nullptr, line::set_sdk_param_FG_LINEPERIODE),
    withBounds(appliedDouble("FG_LINEEXPOSURE", 10030, &C::FG_LINEEXPOSURE, nullptr,
                             line::applyLoaded_FG_LINEEXPOSURE),
               lineExposureBounds),
    applied("FG_EXSYNCPOLARITY", 8420, &C::FG_EXSYNCPOLARITY, line::set_sdk_param_FG_EXSYNCPOLARITY),
    appliedDouble("FG_LINETRIGGERDELAY", 8900, &C::FG_LINETRIGGERDELAY, nullptr,
                  line::set_sdk_param_FG_LINETRIGGERDELAY),
    rewrittenWhenRefused(
        applied("FG_IMGTRIGGERMODE", 8104, &C::FG_IMGTRIGGERMODE, line::set_sdk_param_FG_IMGTRIGGERMODE)),
    applied("FG_IMGTRIGGERON", 8106, &C::FG_IMGTRIGGERON, line::set_sdk_param_FG_IMGTRIGGERON),
    applied("FG_FLASHON", 8600, &C::FG_FLASHON, line::set_sdk_param_FG_FLASHON),
    rewrittenWhenRefused(applied("FG_IMGTRIGGER_ASYNC_HEIGHT", 110067, &C::FG_IMGTRIGGER_ASYNC_HEIGHT,
                                 line::set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT)),
    applied("FG_IMGTRIGGERINSRC", 8113, &C::FG_IMGTRIGGERINSRC, line::set_sdk_param_FG_IMGTRIGGERINSRC),
    applied("FG_IMGTRIGGERINPOLARITY", 8116, &C::FG_IMGTRIGGERINPOLARITY,
            line::set_sdk_param_FG_IMGTRIGGERINPOLARITY),
    applied("FG_IMGTRIGGERGATEDELAY", 8118, &C::FG_IMGTRIGGERGATEDELAY,
            line::set_sdk_param_FG_IMGTRIGGERGATEDELAY),
    appliedDouble("FG_IMGTRIGGERDEBOUNCING", 110064, &C::FG_IMGTRIGGERDEBOUNCING, nullptr,
                  line::set_sdk_param_FG_IMGTRIGGERDEBOUNCING),
    applied("FG_FLASH_POLARITY", 24060, &C::FG_FLASH_POLARITY, line::set_sdk_param_FG_FLASH_POLARITY),
    applied("FG_STROBEPULSEDELAY", 8700, &C::FG_STROBEPULSEDELAY, line::set_sdk_param_FG_STROBEPULSEDELAY),
    applied("FG_SETSOFTWARETRIGGER", 8801, &C::FG_SETSOFTWARETRIGGER,
            line::set_sdk_param_FG_SETSOFTWARETRIGGER),
    applied("FG_DIGIO_OUTPUT", 14020, &C::FG_DIGIO_OUTPUT, line::set_sdk_param_FG_DIGIO_OUTPUT),
    writtenOnly("FG_DIGIO_INPUT", 14010, savedByGetter<line::get_sdk_param_FG_DIGIO_INPUT>),
};

namespace colour = vexa::handlers::colour;

// Indexed by colour::Gain.
constexpr ConfigKey kWhiteBalance[] = {
    appliedDouble("FG_SCALINGFACTOR_RED", 13000, &C::FG_SCALINGFACTOR_RED, nullptr,
                  colour::set_sdk_param_FG_SCALINGFACTOR_RED),
    appliedDouble("FG_SCALINGFACTOR_GREEN", 13030, &C::FG_SCALINGFACTOR_GREEN, nullptr,
                  colour::set_sdk_param_FG_SCALINGFACTOR_GREEN),
    appliedDouble("FG_SCALINGFACTOR_BLUE", 13010, &C::FG_SCALINGFACTOR_BLUE, nullptr,
                  colour::set_sdk_param_FG_SCALINGFACTOR_BLUE),
};

}  // namespace

std::vector<ConfigKey> whiteBalanceKeys(const colour::GainOrder& order) {
    std::vector<ConfigKey> keys;
    for (colour::Gain g : order) keys.push_back(kWhiteBalance[static_cast<int>(g)]);
    return keys;
}

std::vector<ConfigKey> lineKeys(SetU32 pixelFormatSetter, std::span<const ConfigKey> colourKeys) {
    std::vector<ConfigKey> all = joinKeys({kFormatHead, kImageSelector, kLineRegion, kOutputAndSimulator,
                                           colourKeys, kLutAndProcessing, kLineTrigger});
    all.front().setU32 = pixelFormatSetter;  // FG_PIXELFORMAT leads the list
    return all;
}

std::vector<ConfigKey> grayShadingAreaKeys(int triggerOutputs) {
    return joinKeys(
        {imageAndSimulatorKeys(), kNoiseFilter, kLutAndProcessing, kShading, triggerKeys(4, triggerOutputs)});
}

// The setter stores FG_APPLY and puts the old value back when the computation fails; its code tells the load
// to return the shading keys.
void applyShadingAfterLoad(HandlerContext& ctx, int port) {
    vexa::handlers::set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, port, 1, true);
}

void shadingAfterLoad(AppletTable& table) {
    table.afterPortLoad = applyShadingAfterLoad;
    table.afterPortLoadKept = vexa::handlers::applyKeptShadingSettings;
    table.afterPortLoadGroup = LoadGroup::Shading;
    table.afterPortLoadKey = "FG_SHADING_APPLY_SETTINGS";
}

void bayerPhaseAfterLoad(AppletTable& table) {
    table.afterPortLoad = colour::writeBayerPhase;
    table.afterPortLoadKept = nullptr;
    table.afterPortLoadGroup = LoadGroup::None;
    table.afterPortLoadKey = "FG_PIXELFORMAT";
}

std::vector<ConfigKey> imageAndSimulatorKeys() {
    return joinKeys({kFormatHead, kAreaRegion, kOutputAndSimulator, kImageSelector});
}

std::vector<ConfigKey> imageAndSimulatorKeys(SetU32 pixelFormatSetter) {
    std::vector<ConfigKey> all = imageAndSimulatorKeys();
    all.front().setU32 = pixelFormatSetter;  // FG_PIXELFORMAT leads the block
    return all;
}

std::span<const ConfigKey> lutAndProcessingKeys() {
    return kLutAndProcessing;
}

std::vector<ConfigKey> triggerKeys(int pulseFormGenerators, int triggerOutputs) {
    return joinKeys(
        {kTriggerInput,
         leadingGroups<ConfigKey>(kPulseFormGenerators, pulseFormGenerators, kKeysPerPulseFormGenerator),
         kCameraOutputs, leadingGroups<ConfigKey>(kTriggerOutputs, triggerOutputs, 1), kOutputStatistics});
}

std::vector<ConfigKey> joinKeys(std::initializer_list<std::span<const ConfigKey>> blocks) {
    return joinBlocks(blocks);
}

}  // namespace vexa::engine::keys
