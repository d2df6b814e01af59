// Catalogue data of Grab4x1FrameMono8: enumeration tables, the group tree and the 106 parameter records of
// every port, in creation order.
#include "engine/applet_lists.h"

#include "catalogue_data.h"
#include "handlers/signal_tables.h"
#include "handlers/simulator_tables.h"
#include "handlers/value_tables.h"

namespace applet {
namespace {

namespace vt = vexa::tables;

// ---- Enumeration tables, entries in stored order ---------------------------------------------------------

// The tables of the read-only enumerations live here; the others are the setters' own value tables.
constexpr EnumField kYesNo[] = {{"Yes", 1, "FG_YES"}, {"No", 0, "FG_NO"}};
constexpr EnumField kLookupTableImplementations[] = {{"Full LUT", 0, "LUT_IMPLEMENTATION_FULL_LUT"},
                                                     {"KneeLUT", 1, "LUT_IMPLEMENTATION_KNEELUT"}};

constexpr EnumTable cxp_pixel_format_mono8{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable CXPTriggerPacketMode{"CXPTriggerPacketMode", vt::CXPTriggerPacketMode};
constexpr EnumTable TriggerInSource{"TriggerInSource", vt::TriggerInSource};
constexpr EnumTable TriggerPolarity{"TriggerPolarity", vt::TriggerPolarity};
constexpr EnumTable BusyFlag{"BusyFlag", vt::BusyFlag};
constexpr EnumTable Apply{"Apply", vt::Apply};
constexpr EnumTable OnOff{"OnOff", vt::OnOff};
constexpr EnumTable TriggerOutSelection_Gen2{"TriggerOutSelection_Gen2", vt::TriggerOutSelection_Gen2};
constexpr EnumTable YesNo{"YesNo", kYesNo};
constexpr EnumTable TriggerOutStatsSources_Gen2{"TriggerOutStatsSources_Gen2",
                                                vt::TriggerOutStatsSources_Gen2};
constexpr EnumTable AreaTriggerModes{"AreaTriggerModes", vt::AreaTriggerModes};
constexpr EnumTable AreaTriggerModesPlusSync{"AreaTriggerModesPlusSync", vt::AreaTriggerModesPlusSync};
constexpr EnumTable TriggerStates{"TriggerStates", vt::TriggerStates};
constexpr EnumTable LookupTableImplementations{"LookupTableImplementations", kLookupTableImplementations};
constexpr EnumTable AcqLutTypes{"AcqLutTypes", vt::AcqLutTypes};
constexpr EnumTable FormatGray8Only{"FormatGray8Only", vt::FormatGray8Only};
constexpr EnumTable AlignmentModesBoth{"AlignmentModesBoth", vt::AlignmentModesBoth};
constexpr EnumTable CameraSimulatorSource{"CameraSimulatorSource", vt::CameraSimulatorSource};
constexpr EnumTable CameraSimulatorPattern{"CameraSimulatorPattern", vt::CameraSimulatorPattern};
constexpr EnumTable CameraSimulatorMode{"CameraSimulatorMode", vt::CameraSimulatorMode};
constexpr EnumTable CameraSimulatorTriggerMode{"CameraSimulatorTriggerMode", vt::CameraSimulatorTriggerMode};

constexpr const EnumTable* kEnumTables[] = {&cxp_pixel_format_mono8,
                                            &CXPTriggerPacketMode,
                                            &TriggerInSource,
                                            &TriggerPolarity,
                                            &BusyFlag,
                                            &Apply,
                                            &OnOff,
                                            &TriggerOutSelection_Gen2,
                                            &YesNo,
                                            &TriggerOutStatsSources_Gen2,
                                            &AreaTriggerModes,
                                            &AreaTriggerModesPlusSync,
                                            &TriggerStates,
                                            &LookupTableImplementations,
                                            &AcqLutTypes,
                                            &FormatGray8Only,
                                            &AlignmentModesBoth,
                                            &CameraSimulatorSource,
                                            &CameraSimulatorPattern,
                                            &CameraSimulatorMode,
                                            &CameraSimulatorTriggerMode};

// ---- Group tree of each port ----------------------------------------------------------------------------

enum Group : int {
    kCoaXPress,
    kRoi,
    kTrigger,
    kTriggerInput,
    kExternal,
    kSoftwareTrigger,
    kTriggerInputStatistics,
    kSequencer,
    kQueue,
    kPulseFormGenerator0,
    kPulseFormGenerator1,
    kCameraOutSignalMapping,
    kDigitalOutput,
    kDigitalOutputStatistics,
    kOverflow,
    kImageSelector,
    kLookupTable,
    kAppletProperties,
    kProcessing,
    kOutputFormat,
    kCameraSimulator,
    kMiscellaneous,
};

constexpr CatalogueGroup kGroups[] = {
    {"CoaXPress"},
    {"ROI"},
    {"Trigger"},
    {"Trigger Input", kTrigger},
    {"External", kTriggerInput},
    {"Software Trigger", kTriggerInput},
    {"Statistics", kTriggerInput},
    {"Sequencer", kTrigger},
    {"Queue", kTrigger},
    {"Pulse Form Generator 0", kTrigger},
    {"Pulse Form Generator 1", kTrigger},
    {"Camera Out Signal Mapping", kTrigger},
    {"Digital Output", kTrigger},
    {"Statistics", kDigitalOutput},
    {"Overflow"},
    {"Image Selector"},
    {"Lookup Table"},
    {"Applet Properties", kLookupTable},
    {"Processing"},
    {"Output Format"},
    {"Camera Simulator"},
    {"Miscellaneous"},
};

// ---- Parameter records in creation order ----------------------------------------------------------------

constexpr double kAny = kAnyDoubleStep;

constexpr CatalogueParam kParams[] = {
    // CoaXPress
    enumParam("FG_PIXELFORMAT", "Pixel Format", 200368, kCoaXPress, 7, 1, cxp_pixel_format_mono8),
    enumParam("FG_CXP_TRIGGER_PACKET_MODE", "CXP Trigger Packet Mode", 200369, kCoaXPress, 7, 1,
              CXPTriggerPacketMode),
    // ROI
    uintParam("FG_WIDTH", "Width", 100, kRoi, 16, 16384, 16, 3, 2, "pixel"),
    uintParam("FG_HEIGHT", "Height", 200, kRoi, 1, 65535, 1, 3, 2, "pixel"),
    uintParam("FG_XOFFSET", "XOffset", 300, kRoi, 0, 16368, 16, 3, 2, "pixel"),
    uintParam("FG_YOFFSET", "YOffset", 400, kRoi, 0, 16777216, 1, 3, 2, "pixel"),
    // Trigger / Trigger Input / External
    doubleParam("FG_TRIGGERIN_DEBOUNCE", "Input Debounce", 300204, kExternal, 0.048, 1.512, 0.024, 7, 1,
                kMicroseconds),
    uintParam("FG_DIGIO_INPUT", "Digital Input", 14010, kExternal, 0, 255, 1, 1, 1),
    uintParam("FG_TRIGGERCAMERA_INPUT_MONITOR", "Camera Trigger Input", 200339, kExternal, 0, 1, 1, 1, 1),
    uintParam("FG_TRIGGERCAMERA_GPI_MONITOR", "Camera GPI Input", 200340, kExternal, 0, 255, 1, 1, 1),
    enumParam("FG_TRIGGERIN_SRC", "Source", 8110, kExternal, 7, 1, TriggerInSource),
    enumParam("FG_TRIGGERIN_POLARITY", "Polarity", 8116, kExternal, 7, 1, TriggerPolarity),
    uintParam("FG_TRIGGERIN_DOWNSCALE", "Input Downscale", 300205, kExternal, 1, 2147483647, 1, 7, 2),
    uintParam("FG_TRIGGERIN_DOWNSCALE_PHASE", "Downscale Phase", 300206, kExternal, 0, 4294967294, 1, 7, 2),
    enumParam("FG_TRIGGERIN_BYPASS_SRC", "Bypass Source", 300243, kExternal, 7, 1, TriggerInSource),
    // Trigger / Trigger Input / Software Trigger
    uintParam("FG_SENDSOFTWARETRIGGER", "Send Pulses", 8800, kSoftwareTrigger, 1, 1, 1, 7, 2, "pulses"),
    enumParam("FG_SOFTWARETRIGGER_IS_BUSY", "Software Trigger Busy", 110075, kSoftwareTrigger, 1, 1,
              BusyFlag),
    uintParam("FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", "Software Trigger Queue Filllevel", 8802,
              kSoftwareTrigger, 0, 2040, 1, 1, 2, "pulses"),
    // Trigger / Trigger Input / Statistics
    uintParam("FG_TRIGGERIN_STATS_PULSECOUNT", "Input Pulses", 300207, kTriggerInputStatistics, 0, 65535, 1,
              1, 1, "pulses"),
    enumParam("FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "Clear Pulse Count", 300208, kTriggerInputStatistics, 7,
              1, Apply),
    doubleParam("FG_TRIGGERIN_STATS_FREQUENCY", "Current Frequency", 300209, kTriggerInputStatistics, 0.0,
                62500000.0, kAny, 1, 1, "Hz"),
    // Trigger / Sequencer
    uintParam("FG_TRIGGER_MULTIPLY_PULSES", "Upscale Trigger Pulses", 300213, kSequencer, 1, 65535, 1, 7, 1),
    // Trigger / Queue
    enumParam("FG_TRIGGERQUEUE_MODE", "Queue Mode", 300214, kQueue, 7, 1, OnOff),
    uintParam("FG_TRIGGERQUEUE_FILLLEVEL", "Filllevel", 300215, kQueue, 0, 2040, 1, 1, 1, "pulses"),
    // Trigger / Pulse Form Generator 0
    uintParam("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "Downscale", 300216, kPulseFormGenerator0, 1, 7, 1, 7, 2),
    uintParam("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", "Phase", 300217, kPulseFormGenerator0, 0, 6, 1, 7,
              2),
    doubleParam("FG_TRIGGER_PULSEFORMGEN0_DELAY", "Delay", 300218, kPulseFormGenerator0, 0.0, 34000000.0,
                0.016, 7, 1, kMicroseconds),
    doubleParam("FG_TRIGGER_PULSEFORMGEN0_WIDTH", "Signal Width", 300219, kPulseFormGenerator0, 1.0,
                68000000.0, 0.016, 7, 1, kMicroseconds),
    // Trigger / Pulse Form Generator 1
    uintParam("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "Downscale", 300220, kPulseFormGenerator1, 1, 7, 1, 7, 2),
    uintParam("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", "Phase", 300221, kPulseFormGenerator1, 0, 6, 1, 7,
              2),
    doubleParam("FG_TRIGGER_PULSEFORMGEN1_DELAY", "Delay", 300222, kPulseFormGenerator1, 0.0, 34000000.0,
                0.016, 7, 1, kMicroseconds),
    doubleParam("FG_TRIGGER_PULSEFORMGEN1_WIDTH", "Signal Width", 300223, kPulseFormGenerator1, 1.0,
                68000000.0, 0.016, 7, 1, kMicroseconds),
    // Trigger / Camera Out Signal Mapping
    enumParam("FG_TRIGGERCAMERA_OUT_SELECT", "Camera Trigger Out Mapping", 200338, kCameraOutSignalMapping, 7,
              1, TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO0", "Camera GPO0 Mapping", 200330, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO1", "Camera GPO1 Mapping", 200331, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO2", "Camera GPO2 Mapping", 200332, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO3", "Camera GPO3 Mapping", 200333, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO4", "Camera GPO4 Mapping", 200334, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO5", "Camera GPO5 Mapping", 200335, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO6", "Camera GPO6 Mapping", 200336, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGERCAMERA_GPO7", "Camera GPO7 Mapping", 200337, kCameraOutSignalMapping, 7, 1,
              TriggerOutSelection_Gen2),
    // Trigger / Digital Output / Statistics
    enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", "Trigger Exceeded Period Limits", 300202,
              kDigitalOutputStatistics, 1, 1, YesNo),
    enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "Clear Exceeded Period Limits Register", 300203,
              kDigitalOutputStatistics, 7, 1, Apply),
    enumParam("FG_TRIGGEROUT_STATS_SOURCE", "Source", 300236, kDigitalOutputStatistics, 7, 1,
              TriggerOutStatsSources_Gen2),
    uintParam("FG_TRIGGEROUT_STATS_PULSECOUNT", "Pulse Count", 300237, kDigitalOutputStatistics, 0, 65535, 1,
              1, 1, "pulses"),
    enumParam("FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "Clear pulse counter", 300238, kDigitalOutputStatistics,
              7, 1, Apply),
    enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE", "Missing Camera Frame Response", 300248,
              kDigitalOutputStatistics, 1, 1, YesNo),
    enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", "Clear Frame Response Register", 300249,
              kDigitalOutputStatistics, 7, 1, Apply),
    // Trigger / Digital Output
    enumParam("FG_TRIGGEROUT_SELECT0", "Output 0", 300232, kDigitalOutput, 7, 1, TriggerOutSelection_Gen2),
    enumParam("FG_TRIGGEROUT_SELECT1", "Output 1", 300233, kDigitalOutput, 7, 1, TriggerOutSelection_Gen2),
    // Trigger
    enumParam("FG_AREATRIGGERMODE", "Area Trigger Mode", 300200, kTrigger, 7, 1, AreaTriggerModesPlusSync,
              &AreaTriggerModes),
    enumParam("FG_TRIGGERSTATE", "Trigger State", 300201, kTrigger, 7, 1, TriggerStates),
    doubleParam("FG_TRIGGER_FRAMESPERSECOND", "Frames/Sec", 90, kTrigger, 0.0291038304567337, 12500000.0,
                kAny, 7, 2, "Hz"),
    // Overflow
    uintParam("FG_FILLLEVEL", "Buffer fill level", 110086, kOverflow, 0, 100, 1, 1, 1, "%"),
    uintParam("FG_OVERFLOW", "Buffer overflow", 110087, kOverflow, 0, 1, 1, 1, 1),
    // Image Selector
    uintParam("FG_IMG_SELECT_PERIOD", "Image select period", 25110, kImageSelector, 1, 256, 1, 7, 1, "image"),
    uintParam("FG_IMG_SELECT", "Image select", 25111, kImageSelector, 0, 255, 1, 7, 1, "image"),
    // Lookup Table / Applet Properties
    enumParam("FG_LUT_IMPLEMENTATION_TYPE", "LUT Implementation Type", 300006, kAppletProperties, 1, 1,
              LookupTableImplementations),
    uintParam("FG_LUT_IN_BITS", "LUT In Bits", 300007, kAppletProperties, 0, 0, 0, 1, 1, "bit"),
    uintParam("FG_LUT_OUT_BITS", "LUT Out Bits", 300008, kAppletProperties, 0, 0, 0, 1, 1, "bit"),
    // Lookup Table
    enumParam("FG_LUT_TYPE", "Type", 110017, kLookupTable, 7, 1, AcqLutTypes),
    uintFieldParam("FG_LUT_VALUE", "LUT Values", 300001, kLookupTable, 256, 0, 255, 1, 7, 1),
    stringParam("FG_LUT_CUSTOM_FILE", "Load File", 300000, kLookupTable, 7, 1, "*.lut"),
    stringParam("FG_LUT_SAVE_FILE", "Save File", 110021, kLookupTable, 7, 1, "*.lut"),
    // Processing
    doubleParam("FG_PROCESSING_OFFSET", "Offset", 300004, kProcessing, -1.0, 1.0, kAny, 7, 1),
    doubleParam("FG_PROCESSING_GAIN", "Gain", 300002, kProcessing, 0.0, 256.0, kAny, 7, 1),
    doubleParam("FG_PROCESSING_GAMMA", "Gamma", 300003, kProcessing, -1000.0, 1000.0, kAny, 7, 1),
    enumParam("FG_PROCESSING_INVERT", "Invert", 300005, kProcessing, 7, 1, OnOff),
    // Output Format
    enumParam("FG_FORMAT", "Output Format", 700, kOutputFormat, 3, 1, FormatGray8Only),
    enumParam("FG_BITALIGNMENT", "Alignment", 4010, kOutputFormat, 7, 1, AlignmentModesBoth),
    uintParam("FG_PIXELDEPTH", "Pixel Depth", 4000, kOutputFormat, 0, 128, 1, 1, 1, "bit"),
    // Camera Simulator
    enumParam("FG_CAMERASIMULATOR_ENABLE", "Image Source", 30099, kCameraSimulator, 7, 1,
              CameraSimulatorSource),
    uintParam("FG_CAMERASIMULATOR_WIDTH", "Width", 30102, kCameraSimulator, 1, 65536, 1, 7, 2, "pixel"),
    uintParam("FG_CAMERASIMULATOR_LINE_GAP", "Line Gap", 30105, kCameraSimulator, 0, 65536, 1, 7, 2, "pixel"),
    uintParam("FG_CAMERASIMULATOR_HEIGHT", "Height", 200322, kCameraSimulator, 1, 65536, 1, 7, 2, "pixel"),
    uintParam("FG_CAMERASIMULATOR_FRAME_GAP", "Frame Gap", 200325, kCameraSimulator, 0, 65536, 1, 7, 2,
              "pixel"),
    enumParam("FG_CAMERASIMULATOR_PATTERN", "Pattern", 200326, kCameraSimulator, 7, 1,
              CameraSimulatorPattern),
    uintParam("FG_CAMERASIMULATOR_PATTERN_OFFSET", "Pattern Offset", 200356, kCameraSimulator, 0, 255, 1, 7,
              2, "pixel value"),
    enumParam("FG_CAMERASIMULATOR_ROLL", "Roll", 200327, kCameraSimulator, 7, 1, OnOff),
    enumParam("FG_CAMERASIMULATOR_SELECT_MODE", "Speed Mode", 200328, kCameraSimulator, 7, 1,
              CameraSimulatorMode),
    doubleParam("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Pixel Frequency", 30106, kCameraSimulator, 0.0, 4000.0,
                kAny, 7, 2, "MHz"),
    doubleParam("FG_CAMERASIMULATOR_LINERATE", "Line Rate", 200329, kCameraSimulator, 0.1, 10000000.0, kAny,
                7, 2, "Hz"),
    doubleParam("FG_CAMERASIMULATOR_FRAMERATE", "Framerate", 200352, kCameraSimulator, 0.1, 10000000.0, kAny,
                7, 2, "Hz"),
    enumParam("FG_CAMERASIMULATOR_TRIGGER_MODE", "Trigger Mode", 200355, kCameraSimulator, 7, 1,
              CameraSimulatorTriggerMode),
    uintParam("FG_CAMERASIMULATOR_ACTIVE", "Active Parts", 30101, kCameraSimulator, 1, 2000, 1, 1, 1,
              "pixel"),
    uintParam("FG_CAMERASIMULATOR_PASSIVE", "Passive Parts", 30100, kCameraSimulator, 1, 2000, 1, 1, 1,
              "pixel"),
    // Miscellaneous
    uintParam("FG_TIMEOUT", "Timeout", 600, kMiscellaneous, 2, 2147483646, 1, 7, 1, "seconds"),
    uintParam("FG_APPLET_VERSION", "Applet version", 24020, kMiscellaneous, 0, 0, 0, 1, 1),
    uintParam("FG_APPLET_REVISION", "Applet revision", 24030, kMiscellaneous, 0, 0, 0, 1, 1),
    stringParam("FG_APPLET_ID", "Applet Id", 24010, kMiscellaneous, 1, 1, ""),
    stringParam("FG_APPLET_BUILD_TIME", "Build Time", 24011, kMiscellaneous, 1, 1, ""),
    stringParam("FG_HAP_FILE", "HAP file", 24108, kMiscellaneous, 1, 1, "*.hap"),
    uintParam("FG_DMASTATUS", "DMA Status", 24092, kMiscellaneous, 0, 0, 0, 1, 1),
    uintParam("FG_CAMSTATUS", "Camera Status", 2000, kMiscellaneous, 0, 1, 1, 1, 1),
    uintParam("FG_CAMSTATUS_EXTENDED", "Camera Status Extended", 2050, kMiscellaneous, 0, 255, 1, 1, 1),
    doubleParam("FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "FGPA Temperature", 200341, kMiscellaneous, 0.0, 1000.0,
                0.0, 1, 1, "Celsius"),
    doubleParam("FG_SYSTEMMONITOR_FPGA_VCC_INT", "FGPA Vcc Int", 200342, kMiscellaneous, -1000.0, 1000.0, 0.0,
                1, 1, "V"),
    doubleParam("FG_SYSTEMMONITOR_FPGA_VCC_AUX", "FGPA Vcc Aux", 200343, kMiscellaneous, -1000.0, 1000.0, 0.0,
                1, 1, "V"),
    doubleParam("FG_SYSTEMMONITOR_BOARD_POWER", "Board Power", 200344, kMiscellaneous, -1000.0, 1000.0, 0.0,
                1, 1, "W"),
    doubleParam("FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", "CXP Chip Temperature", 200345, kMiscellaneous, 0.0,
                1000.0, 0.0, 1, 1, "Celsius"),
    doubleParam("FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", "RAM Chip Temperature", 200346, kMiscellaneous, 0.0,
                1000.0, 0.0, 1, 1, "Celsius"),
    doubleParam("FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE", "CXP Power Regulator Temperature", 200347,
                kMiscellaneous, 0.0, 1000.0, 0.0, 1, 1, "Celsius"),
    doubleParam("FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", "Power Regulator Temperature", 200348,
                kMiscellaneous, 0.0, 1000.0, 0.0, 1, 1, "Celsius"),
    uint64Param("FG_SYSTEMMONITOR_FPGA_DNA", "FPGA DNA", 200349, kMiscellaneous, 0, 144115188075855871ULL, 0,
                1, 1),
    doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Channel Current", 200350, kMiscellaneous, 4,
                     -100000.0, 100000.0, 0.0, 1, 1, "A"),
    doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Channel Voltage", 200351, kMiscellaneous, 4,
                     -100000.0, 100000.0, 0.0, 1, 1, "V"),
};

}  // namespace

std::span<const CatalogueGroup> catalogueGroups() {
    return kGroups;
}
std::span<const CatalogueParam> catalogueParams() {
    return kParams;
}
std::span<const EnumTable* const> catalogueEnumTables() {
    return kEnumTables;
}

}  // namespace applet
