// Catalogue data of Grab4x1FrameMono8: the parameter list (names in list order with their ids and
// descriptions), the DMA processes and the overflow events of the four ports; and the joined tables.
#include "catalogue.h"
#include "catalogue_data.h"

namespace Grab4x1FrameMono8 {
namespace {

constexpr const char* kSelectOutput = "Select the output source.";
constexpr const char* kSelectOutputPins =
    "Select the output source. Note the differing pin allocation for each camera.";
constexpr const char* kSelectInputSource = "Select the trigger input source for external trigger mode.";
constexpr const char* kDownscalePhase = "Select the pulse index for each downscale series.";
constexpr const char* kPulseFormDownscale = "Downscale factor of the pulse form generator input.";
constexpr const char* kPulseFormDelay = "Delay between the input and the output.";
constexpr const char* kPulseFormWidth = "Signal Output Width.";

constexpr CatalogueName kNames[] = {
    {"FG_PIXELFORMAT", 200368, "Camera pixel format according to Pixel Format Naming Convention (PFNC)."},
    {"FG_CXP_TRIGGER_PACKET_MODE", 200369,
     "Allows to send trigger rising edges only. Used for extreme trigger rates. This parameter can violate "
     "the CXP "
     "standard."},
    {"FG_TIMEOUT", 600,
     "Internal framegrabber image timeout. This is independend of the runtime timeout value."},
    {"FG_APPLET_VERSION", 24020, "Returns the applet version."},
    {"FG_APPLET_REVISION", 24030, "Returns the applet revision."},
    {"FG_APPLET_ID", 24010, "Returns the applet id."},
    {"FG_APPLET_BUILD_TIME", 24011, "Returns the timestamp, the hardware applet file has been generated."},
    {"FG_HAP_FILE", 24108, "The name of the Hardware-Applet (HAP) file on which this BasicDesigns is based."},
    {"FG_DMASTATUS", 24092, "Returns the status of the DMA transmission."},
    {"FG_CAMSTATUS", 2000,
     "Returns the status of a connected CameraLink camera. For CoaXPress this is not of interest."},
    {"FG_CAMSTATUS_EXTENDED", 2050,
     "Returns the extended status of the camera. Bit = meaning: 0 = CameraPixelClk, 1 = CameraLval, 2 = "
     "CameraFval, 3 = Camera CC1 Signal, 4 = ExTrg / external trigger, 5 = BufferOverflow, 6 = "
     "BufferStatus-LSB, "
     "7 = BufferStatus-MSB"},
    {"FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341, "Returns the current FPGA die temperature."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342, "Returns the current FPGA internal Vcc."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343, "Returns the current FPGA auxiliary Vcc."},
    {"FG_SYSTEMMONITOR_BOARD_POWER", 200344, "Returns the current board power consumption."},
    {"FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", 200345, "Returns the current CXP chip temperature."},
    {"FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", 200346, "Returns the current RAM chip temperature."},
    {"FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE", 200347,
     "Returns the current CXP power regulator temperature."},
    {"FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", 200348,
     "Returns the current power regulator temperature."},
    {"FG_SYSTEMMONITOR_FPGA_DNA", 200349, "Returns the FPGA DNA."},
    {"FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350, "Returns the Channel Current."},
    {"FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351, "Returns the Channel Voltage."},
    // Names without a parameter record.
    {"FG_TRANSFER_LEN", 5210, ""},
    {"FG_NR_OF_PROCESSES", 3070, ""},
    {"FG_NR_OF_DMAS", 3050, ""},
    {"FG_NR_OF_CAMS", 3060, ""},
    {"FG_DMA_PORT", 3080, ""},
    {"FG_CAM_PORT", 3090, ""},
    {"FG_APC_STOP_TIMEOUT", 601, ""},
    {"FG_WIDTH", 100, "Image width of the acquisition ROI."},
    {"FG_HEIGHT", 200, "Image height of the acquisition ROI."},
    {"FG_XOFFSET", 300, "X-offset of the acquisition ROI."},
    {"FG_YOFFSET", 400, "Y-offset of the acquisition ROI."},
    {"FG_FILLLEVEL", 110086, "Fill level of the buffers."},
    {"FG_OVERFLOW", 110087, "Signals if the image buffer is in overflow state."},
    {"FG_FORMAT", 700, "Pixel format of the output image."},
    {"FG_BITALIGNMENT", 4010, "Defines if the output data are right aligned or left aligned."},
    {"FG_PIXELDEPTH", 4000, "Internal processing bit depth of the applet."},
    {"FG_CAMERASIMULATOR_ENABLE", 30099, "Use internal frame generator or Camera input."},
    {"FG_CAMERASIMULATOR_WIDTH", 30102,
     "Image width of camera simulator. Width is automatically rounded up to internal processing granularity. "
     "Reading the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_LINE_GAP", 30105,
     "Gap between lines of camera simulator. Value is automatically rounded up to internal processing "
     "granularity. Reading the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_HEIGHT", 200322, "Image height of camera simulator."},
    {"FG_CAMERASIMULATOR_FRAME_GAP", 200325, "Line Gap between frames of camera simulator."},
    {"FG_CAMERASIMULATOR_PATTERN", 200326, "Camera simulator pattern selector."},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356,
     "Adds the defined value as an offset to the generated patterns."},
    {"FG_CAMERASIMULATOR_ROLL", 200327, "Select rolling or static pattern."},
    {"FG_CAMERASIMULATOR_SELECT_MODE", 200328, "Select input parameter for speed control."},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106, "Defines the pixel frequency of the camera simulator."},
    {"FG_CAMERASIMULATOR_LINERATE", 200329, "Defines the line rate of the camera simulator."},
    {"FG_CAMERASIMULATOR_FRAMERATE", 200352, "Camera simulator framerate."},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, "Select the trigger module to trigger the camera simulator."},
    {"FG_CAMERASIMULATOR_ACTIVE", 30101, "Active parts for frequency generation."},
    {"FG_CAMERASIMULATOR_PASSIVE", 30100, "Passive part for frequency generation."},
    {"FG_IMG_SELECT_PERIOD", 25110,
     "Select the length of an image sequence. Only a single image of the sequence is grabbed."},
    {"FG_IMG_SELECT", 25111, "Defines which image in a sequence is grabbed."},
    {"FG_LUT_TYPE", 110017, "Enables the LUT to be load with custom values or use the applet's processor."},
    {"FG_LUT_IMPLEMENTATION_TYPE", 300006, "Type of LUT implementation."},
    {"FG_LUT_IN_BITS", 300007, "Pixel bit depth at LUT input."},
    {"FG_LUT_OUT_BITS", 300008, "Pixel bit depth at LUT output."},
    {"FG_LUT_VALUE", 300001, "Field with LUT Values."},
    {"FG_LUT_CUSTOM_FILE", 300000, "Filename with custom lookup table values."},
    {"FG_LUT_SAVE_FILE", 110021, "Save current LUT configuration."},
    {"FG_PROCESSING_OFFSET", 300004, "Offset correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAIN", 300002, "Gain correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAMMA", 300003, "Gamma correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_INVERT", 300005, "Invert output. Available when LUT functionality is enabled."},
    {"FG_AREATRIGGERMODE", 300200, "Trigger mode for the area trigger signal generation."},
    {"FG_TRIGGERSTATE", 300201, "State of the trigger system."},
    {"FG_TRIGGER_FRAMESPERSECOND", 90, "Base frequency (=frame rate) of the trigger output."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202,
     "The trigger input signal frequency exceeds the allowed output frequency."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203, "Clear the exceeded period limits register."},
    {"FG_TRIGGERIN_DEBOUNCE", 300204, "Set the debounce time for trigger input signals."},
    {"FG_DIGIO_INPUT", 14010, "Current input signal levels of all inputs (Bitmask)."},
    {"FG_TRIGGERCAMERA_INPUT_MONITOR", 200339,
     "Current input signal levels of the trigger sent by the camera."},
    {"FG_TRIGGERCAMERA_GPI_MONITOR", 200340,
     "Current input signal levels of the camera's general purpose inputs (Bitmask)."},
    {"FG_TRIGGERIN_SRC", 8110, kSelectInputSource},
    {"FG_TRIGGERIN_POLARITY", 8116, "Polarity of the trigger input signal."},
    {"FG_TRIGGERIN_DOWNSCALE", 300205, "Downscale of the trigger input signals."},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, kDownscalePhase},
    {"FG_TRIGGERIN_BYPASS_SRC", 300243, kSelectInputSource},
    {"FG_SENDSOFTWARETRIGGER", 8800, "Add pulses to trigger queue."},
    {"FG_SOFTWARETRIGGER_IS_BUSY", 110075,
     "Check if the trigger system is still processing software trigger pulses."},
    {"FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802, "Number of pulses in queue which have to be processed."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT", 300207, "Pulse count of input."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208, "Clear the input signal pulse counter."},
    {"FG_TRIGGERIN_STATS_FREQUENCY", 300209, "Current Frequency of the input pulses."},
    {"FG_TRIGGER_MULTIPLY_PULSES", 300213,
     "Upscale i.e. duplicate each external or software generated trigger pulse with a period specified by "
     "FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_MODE", 300214,
     "Enable or disable the trigger queue and output frequency limitation specified by "
     "FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_FILLLEVEL", 300215, "Filllevel of trigger queue."},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216, kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217, kDownscalePhase},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218, kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219, kPulseFormWidth},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220, kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221, kDownscalePhase},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222, kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223, kPulseFormWidth},
    {"FG_TRIGGERCAMERA_OUT_SELECT", 200338, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO0", 200330, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO1", 200331, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO2", 200332, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO3", 200333, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO4", 200334, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO5", 200335, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO6", 200336, kSelectOutput},
    {"FG_TRIGGERCAMERA_GPO7", 200337, kSelectOutput},
    {"FG_TRIGGEROUT_SELECT0", 300232, kSelectOutputPins},
    {"FG_TRIGGEROUT_SELECT1", 300233, kSelectOutputPins},
    {"FG_TRIGGEROUT_STATS_SOURCE", 300236, "Select the pulse form generator which has to be analyzed."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT", 300237, "Pulse count."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238, "Clear pulse counter."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE", 300248, "Frame grabber received no frame for trigger pulse."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249, "Clear Missing Camera Frame Response Register."},
};

constexpr DmaProcess kDmaProcesses[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};

constexpr PortEventName kPortEvents[] = {
    {0, "Device1_Process0_Overflow_Overflow", "FG_OVERFLOW_CAM0"},
    {1, "Device1_Process1_Overflow_Overflow", "FG_OVERFLOW_CAM1"},
    {2, "Device1_Process2_Overflow_Overflow", "FG_OVERFLOW_CAM2"},
    {3, "Device1_Process3_Overflow_Overflow", "FG_OVERFLOW_CAM3"},
};

}  // namespace

std::span<const CatalogueName> catalogueNames() {
    return kNames;
}

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables{
        .appletName = "Grab4x1FrameMono8",
        .nrOfPorts = 4,
        .groups = catalogueGroups(),
        .params = catalogueParams(),
        .names = kNames,
        .enumTables = catalogueEnumTables(),
        .dmaProcesses = kDmaProcesses,
        .portEvents = kPortEvents,
    };
    return tables;
}

}  // namespace Grab4x1FrameMono8
