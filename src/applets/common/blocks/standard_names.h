// The parameter names of the area-scan applets' lists, in list order, in blocks that every such applet lists
// alike: an applet joins the blocks it has, with its own names between them, into its list. Each name carries
// its standard description.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include "blocks/area/area_trigger_shape.h"
#include "catalogue/catalogue_tables.h"
#include "standard_descriptions.h"
#include "table_blocks.h"

namespace vexa::catalogue::names {

// A name of the list with the standard description of its parameter.
constexpr CatalogueName listed(const char* name, int id) {
    return {name, id, standardDescription(name)};
}

// The blocks one after the other, as one constant array.
template <size_t... N>
constexpr std::array<CatalogueName, (N + ...)> joinNames(const CatalogueName (&... blocks)[N]) {
    std::array<CatalogueName, (N + ...)> all{};
    size_t i = 0;
    ((std::copy(std::begin(blocks), std::end(blocks), all.begin() + static_cast<std::ptrdiff_t>(i)), i += N),
     ...);
    return all;
}

// Identity, board status and the host's own ids (no record) (FG_PIXELFORMAT to FG_APC_STOP_TIMEOUT).
inline constexpr CatalogueName kIdentityAndBoard[] = {
    listed("FG_PIXELFORMAT", 200368),
    listed("FG_CXP_TRIGGER_PACKET_MODE", 200369),
    listed("FG_TIMEOUT", 600),
    listed("FG_APPLET_VERSION", 24020),
    listed("FG_APPLET_REVISION", 24030),
    listed("FG_APPLET_ID", 24010),
    listed("FG_APPLET_BUILD_TIME", 24011),
    listed("FG_HAP_FILE", 24108),
    listed("FG_DMASTATUS", 24092),
    listed("FG_CAMSTATUS", 2000),
    listed("FG_CAMSTATUS_EXTENDED", 2050),
    listed("FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341),
    listed("FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342),
    listed("FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343),
    listed("FG_SYSTEMMONITOR_BOARD_POWER", 200344),
    listed("FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", 200345),
    listed("FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", 200346),
    listed("FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE", 200347),
    listed("FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", 200348),
    listed("FG_SYSTEMMONITOR_FPGA_DNA", 200349),
    listed("FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350),
    listed("FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351),
    listed("FG_TRANSFER_LEN", 5210),
    listed("FG_NR_OF_PROCESSES", 3070),
    listed("FG_NR_OF_DMAS", 3050),
    listed("FG_NR_OF_CAMS", 3060),
    listed("FG_DMA_PORT", 3080),
    listed("FG_CAM_PORT", 3090),
    listed("FG_APC_STOP_TIMEOUT", 601),
};

// Region and buffer (FG_WIDTH to FG_OVERFLOW).
inline constexpr CatalogueName kRegionAndBuffer[] = {
    listed("FG_WIDTH", 100),   listed("FG_HEIGHT", 200),       listed("FG_XOFFSET", 300),
    listed("FG_YOFFSET", 400), listed("FG_FILLLEVEL", 110086), listed("FG_OVERFLOW", 110087),
};

// Output format and camera simulator (FG_FORMAT to FG_CAMERASIMULATOR_PASSIVE).
inline constexpr CatalogueName kFormatAndSimulator[] = {
    listed("FG_FORMAT", 700),
    listed("FG_BITALIGNMENT", 4010),
    listed("FG_PIXELDEPTH", 4000),
    listed("FG_CAMERASIMULATOR_ENABLE", 30099),
    listed("FG_CAMERASIMULATOR_WIDTH", 30102),
    listed("FG_CAMERASIMULATOR_LINE_GAP", 30105),
    listed("FG_CAMERASIMULATOR_HEIGHT", 200322),
    listed("FG_CAMERASIMULATOR_FRAME_GAP", 200325),
    listed("FG_CAMERASIMULATOR_PATTERN", 200326),
    listed("FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356),
    listed("FG_CAMERASIMULATOR_ROLL", 200327),
    listed("FG_CAMERASIMULATOR_SELECT_MODE", 200328),
    listed("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106),
    listed("FG_CAMERASIMULATOR_LINERATE", 200329),
    listed("FG_CAMERASIMULATOR_FRAMERATE", 200352),
    listed("FG_CAMERASIMULATOR_TRIGGER_MODE", 200355),
    listed("FG_CAMERASIMULATOR_ACTIVE", 30101),
    listed("FG_CAMERASIMULATOR_PASSIVE", 30100),
};

// Image selector.
inline constexpr CatalogueName kImageSelector[] = {
    listed("FG_IMG_SELECT_PERIOD", 25110),
    listed("FG_IMG_SELECT", 25111),
};

// The area-scan applets' head of the list: identity and board, region, format and simulator, image selector.
inline constexpr auto kImageAndSimulator =
    joinNames(kIdentityAndBoard, kRegionAndBuffer, kFormatAndSimulator, kImageSelector);

// The custom right shift of the output paths the design describes (after FG_PIXELDEPTH).
inline constexpr CatalogueName kCustomBitShift[] = {
    listed("FG_CUSTOM_BIT_SHIFT_RIGHT", 200396),
};

// Lookup table type and properties (FG_LUT_TYPE to FG_LUT_OUT_BITS); the applet's table names follow them.
inline constexpr CatalogueName kLutProperties[] = {
    listed("FG_LUT_TYPE", 110017),
    listed("FG_LUT_IMPLEMENTATION_TYPE", 300006),
    listed("FG_LUT_IN_BITS", 300007),
    listed("FG_LUT_OUT_BITS", 300008),
};

// The table of the gray applets, and the three tables of the colour applets.
inline constexpr CatalogueName kGrayLutValues[] = {
    listed("FG_LUT_VALUE", 300001),
};
inline constexpr CatalogueName kColourLutValues[] = {
    listed("FG_LUT_VALUE_RED", 300009),
    listed("FG_LUT_VALUE_GREEN", 300010),
    listed("FG_LUT_VALUE_BLUE", 300011),
};

// Lookup-table files and processing curve (FG_LUT_CUSTOM_FILE to FG_PROCESSING_INVERT).
inline constexpr CatalogueName kLutFilesAndProcessing[] = {
    listed("FG_LUT_CUSTOM_FILE", 300000),   listed("FG_LUT_SAVE_FILE", 110021),
    listed("FG_PROCESSING_OFFSET", 300004), listed("FG_PROCESSING_GAIN", 300002),
    listed("FG_PROCESSING_GAMMA", 300003),  listed("FG_PROCESSING_INVERT", 300005),
};

// The white balance gains of the Bayer applets.
inline constexpr CatalogueName kWhiteBalance[] = {
    listed("FG_SCALINGFACTOR_GREEN", 13030),
    listed("FG_SCALINGFACTOR_RED", 13000),
    listed("FG_SCALINGFACTOR_BLUE", 13010),
};

// The noise filter of the designs that have one.
inline constexpr CatalogueName kNoiseFilter[] = {
    listed("FG_NOISEFILTER", 110016),
};

// Shading correction and dead-pixel interpolation (FG_SHADING_ENABLE to FG_SHADING_APPLY_SETTINGS).
inline constexpr CatalogueName kShading[] = {
    listed("FG_SHADING_ENABLE", 300109),
    listed("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 300104),
    listed("FG_SHADING_BLACK_FILENAME", 300103),
    listed("FG_SHADING_GRAY_FILENAME", 300101),
    listed("FG_SHADING_GAIN_CORRECTION_MODE", 300106),
    listed("FG_SHADING_GAIN_NORMALIZATION_VALUE", 300108),
    listed("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 300105),
    listed("FG_SHADING_APPLY_SETTINGS", 300107),
};

// Trigger mode, state, rate, input, software trigger and input statistics (FG_AREATRIGGERMODE to
// FG_TRIGGERIN_STATS_FREQUENCY).
inline constexpr CatalogueName kTriggerInput[] = {
    listed("FG_AREATRIGGERMODE", 300200),
    listed("FG_TRIGGERSTATE", 300201),
    listed("FG_TRIGGER_FRAMESPERSECOND", 90),
    listed("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202),
    listed("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203),
    listed("FG_TRIGGERIN_DEBOUNCE", 300204),
    listed("FG_DIGIO_INPUT", 14010),
    listed("FG_TRIGGERCAMERA_INPUT_MONITOR", 200339),
    listed("FG_TRIGGERCAMERA_GPI_MONITOR", 200340),
    listed("FG_TRIGGERIN_SRC", 8110),
    listed("FG_TRIGGERIN_POLARITY", 8116),
    listed("FG_TRIGGERIN_DOWNSCALE", 300205),
    listed("FG_TRIGGERIN_DOWNSCALE_PHASE", 300206),
    listed("FG_TRIGGERIN_BYPASS_SRC", 300243),
    listed("FG_SENDSOFTWARETRIGGER", 8800),
    listed("FG_SOFTWARETRIGGER_IS_BUSY", 110075),
    listed("FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802),
    listed("FG_TRIGGERIN_STATS_PULSECOUNT", 300207),
    listed("FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208),
    listed("FG_TRIGGERIN_STATS_FREQUENCY", 300209),
};

// The input statistics' frequency extremes of the designs that have them.
inline constexpr CatalogueName kInputFrequencyExtremes[] = {
    listed("FG_TRIGGERIN_STATS_MINFREQUENCY", 300210),
    listed("FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211),
    listed("FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212),
};

// Multiplier and queue.
inline constexpr CatalogueName kQueue[] = {
    listed("FG_TRIGGER_MULTIPLY_PULSES", 300213),
    listed("FG_TRIGGERQUEUE_MODE", 300214),
    listed("FG_TRIGGERQUEUE_FILLLEVEL", 300215),
};

// Pulse-form generators 0 to 3, four names each.
inline constexpr CatalogueName kPulseFormGenerators[] = {
    listed("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216),
    listed("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217),
    listed("FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218),
    listed("FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219),
    listed("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220),
    listed("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221),
    listed("FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222),
    listed("FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223),
    listed("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", 300224),
    listed("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", 300225),
    listed("FG_TRIGGER_PULSEFORMGEN2_DELAY", 300226),
    listed("FG_TRIGGER_PULSEFORMGEN2_WIDTH", 300227),
    listed("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", 300228),
    listed("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", 300229),
    listed("FG_TRIGGER_PULSEFORMGEN3_DELAY", 300230),
    listed("FG_TRIGGER_PULSEFORMGEN3_WIDTH", 300231),
};

// Camera outputs.
inline constexpr CatalogueName kCameraOutputs[] = {
    listed("FG_TRIGGERCAMERA_OUT_SELECT", 200338), listed("FG_TRIGGERCAMERA_GPO0", 200330),
    listed("FG_TRIGGERCAMERA_GPO1", 200331),       listed("FG_TRIGGERCAMERA_GPO2", 200332),
    listed("FG_TRIGGERCAMERA_GPO3", 200333),       listed("FG_TRIGGERCAMERA_GPO4", 200334),
    listed("FG_TRIGGERCAMERA_GPO5", 200335),       listed("FG_TRIGGERCAMERA_GPO6", 200336),
    listed("FG_TRIGGERCAMERA_GPO7", 200337),
};

// Trigger outputs 0 to 7 (outputs 4 to 7 have ids of their own after the output statistics).
inline constexpr CatalogueName kTriggerOutputs[] = {
    listed("FG_TRIGGEROUT_SELECT0", 300232), listed("FG_TRIGGEROUT_SELECT1", 300233),
    listed("FG_TRIGGEROUT_SELECT2", 300234), listed("FG_TRIGGEROUT_SELECT3", 300235),
    listed("FG_TRIGGEROUT_SELECT4", 300244), listed("FG_TRIGGEROUT_SELECT5", 300245),
    listed("FG_TRIGGEROUT_SELECT6", 300246), listed("FG_TRIGGEROUT_SELECT7", 300247),
};

// Output statistics and the missing camera frame response.
inline constexpr CatalogueName kOutputStatistics[] = {
    listed("FG_TRIGGEROUT_STATS_SOURCE", 300236),
    listed("FG_TRIGGEROUT_STATS_PULSECOUNT", 300237),
    listed("FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238),
    listed("FG_MISSING_CAMERA_FRAME_RESPONSE", 300248),
    listed("FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249),
};

// ---- Line-scan applets ----------------------------------------------------------------------------------

// Line mirroring, between the buffer and the output format.
inline constexpr CatalogueName kMirroring[] = {
    listed("FG_REVERSE_X", 300110),
};

// The white balance gains of the RGB line-scan applets, in their list order.
inline constexpr CatalogueName kRgbWhiteBalance[] = {
    listed("FG_SCALINGFACTOR_RED", 13000),
    listed("FG_SCALINGFACTOR_BLUE", 13010),
    listed("FG_SCALINGFACTOR_GREEN", 13030),
};

// Line trigger and ExSync, shaft encoder, image trigger, flash, software trigger and digital I/O
// (FG_LINETRIGGERMODE to FG_DIGIO_INPUT).
inline constexpr CatalogueName kLineTrigger[] = {
    listed("FG_LINETRIGGERMODE", 8102),
    listed("FG_EXSYNCON", 8300),
    listed("FG_LINETRIGGERINSRC", 8112),
    listed("FG_LINETRIGGERINPOLARITY", 8115),
    listed("FG_LINETRIGGERDEBOUNCING", 110063),
    listed("FG_LINE_DOWNSCALE", 24040),
    listed("FG_LINE_DOWNSCALEINIT", 24050),
    listed("FG_SHAFTENCODERON", 9110),
    listed("FG_SHAFTENCODERMODE", 110065),
    listed("FG_SHAFTENCODERINSRC", 9100),
    listed("FG_SHAFTENCODERLEADING", 9120),
    listed("FG_SHAFTENCODER_COMPENSATION_ENABLE", 200370),
    listed("FG_SHAFTENCODER_COMPENSATION_COUNT", 200371),
    listed("FG_LINEPERIODE", 96),
    listed("FG_LINEEXPOSURE", 10030),
    listed("FG_EXSYNCPOLARITY", 8420),
    listed("FG_LINETRIGGERDELAY", 8900),
    listed("FG_IMGTRIGGERMODE", 8104),
    listed("FG_IMGTRIGGERON", 8106),
    listed("FG_FLASHON", 8600),
    listed("FG_IMGTRIGGER_ASYNC_HEIGHT", 110067),
    listed("FG_IMGTRIGGER_IS_BUSY", 110066),
    listed("FG_IMGTRIGGERINSRC", 8113),
    listed("FG_IMGTRIGGERINPOLARITY", 8116),
    listed("FG_IMGTRIGGERGATEDELAY", 8118),
    listed("FG_IMGTRIGGERDEBOUNCING", 110064),
    listed("FG_FLASH_POLARITY", 24060),
    listed("FG_STROBEPULSEDELAY", 8700),
    listed("FG_SENDSOFTWARETRIGGER", 8800),
    listed("FG_SETSOFTWARETRIGGER", 8801),
    listed("FG_DIGIO_OUTPUT", 14020),
    listed("FG_DIGIO_INPUT", 14010),
};

// The texts the line-scan applets give names that the area applets describe otherwise: the software trigger
// pulse and the digital input (every line-scan applet), the RGB white balance (the RGB ones).
inline constexpr OwnDescription kLineDescriptions[] = {
    {"FG_SENDSOFTWARETRIGGER",
     "Generates a software trigger pulse when applied (=1). Setting this parameter to 1 will generate a "
     "software trigger. This is only relevant if the TriggerMode is set to an external trigger mode and "
     "Image "
     "Trigger Source is set to SoftwareTrigger."},
    {"FG_DIGIO_INPUT",
     "Read the current state of all digital inputs. You can read the current state of these inputs using "
     "this "
     "parameter. LSB Bit 0 of the read value represents input 0, bit 1 represents input 1 and so on."},
};
inline constexpr OwnDescription kRgbWhiteBalanceDescriptions[] = {
    {"FG_SCALINGFACTOR_RED", "Red gain of the Rgb white balancing."},
    {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Rgb white balancing."},
    {"FG_SCALINGFACTOR_GREEN", "Green gain of the Rgb white balancing."},
};

// True when every name of the block has a standard description.
constexpr bool allDescribed(std::span<const CatalogueName> block) {
    for (const CatalogueName& n : block)
        if (n.description == nullptr)
            return false;
    return true;
}
static_assert(allDescribed(kImageAndSimulator) && allDescribed(kCustomBitShift) && allDescribed(kMirroring) &&
              allDescribed(kRgbWhiteBalance) && allDescribed(kLineTrigger) && allDescribed(kLutProperties) &&
              allDescribed(kGrayLutValues) && allDescribed(kColourLutValues) &&
              allDescribed(kLutFilesAndProcessing) && allDescribed(kWhiteBalance) &&
              allDescribed(kNoiseFilter) && allDescribed(kShading) && allDescribed(kTriggerInput) &&
              allDescribed(kInputFrequencyExtremes) && allDescribed(kQueue) &&
              allDescribed(kPulseFormGenerators) && allDescribed(kCameraOutputs) &&
              allDescribed(kTriggerOutputs) && allDescribed(kOutputStatistics));

// The blocks one after the other.
inline std::vector<CatalogueName> join(std::initializer_list<std::span<const CatalogueName>> blocks) {
    return joinBlocks(blocks);
}

// The lookup-table names with the table names `values` (kGrayLutValues or kColourLutValues).
inline std::vector<CatalogueName> lutAndProcessing(std::span<const CatalogueName> values) {
    return join({kLutProperties, values, kLutFilesAndProcessing});
}

// The trigger names from FG_AREATRIGGERMODE on, for `pulseFormGenerators` generators and `triggerOutputs`
// outputs (0 to 4 generators, 0 to 8 outputs; more throw std::out_of_range), with the input frequency
// extremes or without.
inline std::vector<CatalogueName> areaTrigger(int pulseFormGenerators, int triggerOutputs,
                                              bool frequencyExtremes) {
    if (pulseFormGenerators < 0 || pulseFormGenerators > 4 || triggerOutputs < 0 ||
        static_cast<size_t>(triggerOutputs) > std::size(kTriggerOutputs))
        throw std::out_of_range("more trigger blocks than the name list has");
    return join({kTriggerInput,
                 std::span<const CatalogueName>(kInputFrequencyExtremes).first(frequencyExtremes ? 3 : 0),
                 kQueue,
                 std::span<const CatalogueName>(kPulseFormGenerators)
                     .first(4 * static_cast<size_t>(pulseFormGenerators)),
                 kCameraOutputs,
                 std::span<const CatalogueName>(kTriggerOutputs).first(static_cast<size_t>(triggerOutputs)),
                 kOutputStatistics});
}

// The list of a gray area applet without shading: image and simulator, the gray lookup table and processing,
// then the trigger of the design's shape.
inline std::vector<CatalogueName> grayAreaNames(const vexa::engine::AreaTriggerShape& trigger) {
    return join(
        {kImageAndSimulator, lutAndProcessing(kGrayLutValues),
         areaTrigger(trigger.pulseFormGenerators, trigger.triggerOutputs, trigger.frequencyExtremes)});
}

// The list of a two-camera line-scan applet: identity and board, image selector, region, mirroring, format
// and simulator, the applet's white balance (`whiteBalance`, empty for a gray applet), the lookup-table names
// with the table names `lutValues`, then the line trigger.
inline std::vector<CatalogueName> lineNames(std::span<const CatalogueName> whiteBalance,
                                            std::span<const CatalogueName> lutValues) {
    return join({kIdentityAndBoard, kImageSelector, kRegionAndBuffer, kMirroring, kFormatAndSimulator,
                 whiteBalance, lutAndProcessing(lutValues), kLineTrigger});
}

}  // namespace vexa::catalogue::names
