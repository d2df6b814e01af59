// Catalogue of Grab2x2FrameMono8: the 22 enumeration tables, the 27 groups and the 128 parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list.
#include <array>

#include "handlers/signal_tables.h"
#include "handlers/simulator_tables.h"
#include "handlers/value_tables.h"
#include "shading/shading_family.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {
namespace {

namespace vt = vexa::tables;

// ---- Enumeration tables, in the order Info enters their names --------------------------------------------

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kPacketMode{"CXPTriggerPacketMode", vt::CXPTriggerPacketMode};
constexpr EnumTable kFormat{"FormatGray8Only", vt::FormatGray8Only};
constexpr EnumTable kAlignment{"AlignmentModesBoth", vt::AlignmentModesBoth};
constexpr EnumTable kSimSource{"CameraSimulatorSource", vt::CameraSimulatorSource};
constexpr EnumTable kSimPattern{"CameraSimulatorPattern", vt::CameraSimulatorPattern};
constexpr EnumTable kOnOff{"OnOff", vt::OnOff};
constexpr EnumTable kSimMode{"CameraSimulatorMode", vt::CameraSimulatorMode};
constexpr EnumTable kSimTriggerMode{"CameraSimulatorTriggerMode", vt::CameraSimulatorTriggerMode};
constexpr EnumTable kLutTypes{"AcqLutTypes", vt::AcqLutTypes};
constexpr EnumTable kLutImplementations{"LookupTableImplementations", vt::LookupTableImplementations};
constexpr EnumTable kGainModes{"ShadingGainCorrectionModes", vt::ShadingGainCorrectionModes};
constexpr EnumTable kApply{"Apply", vt::Apply};
constexpr EnumTable kModes{"AreaTriggerModes", vt::AreaTriggerModes};
constexpr EnumTable kStates{"TriggerStates", vt::TriggerStates};
constexpr EnumTable kYesNo{"YesNo", vt::YesNo};
constexpr EnumTable kInSource{"TriggerInSource", vt::TriggerInSource};
constexpr EnumTable kPolarity{"TriggerPolarity", vt::TriggerPolarity};
constexpr EnumTable kBusy{"BusyFlag", vt::BusyFlag};
constexpr EnumTable kOutSelection{"TriggerOutSelection_Gen4", vt::TriggerOutSelection_Gen4};
constexpr EnumTable kOutStats{"TriggerOutStatsSources_Gen4", vt::TriggerOutStatsSources_Gen4};
constexpr EnumTable kModesPlusSync{"AreaTriggerModesPlusSync", vt::AreaTriggerModesPlusSync};

constexpr const EnumTable* kEnumTables[] = {
    &kPixelFormat, &kPacketMode,   &kFormat,         &kAlignment,    &kSimSource,          &kSimPattern,
    &kOnOff,       &kSimMode,      &kSimTriggerMode, &kLutTypes,     &kLutImplementations, &kGainModes,
    &kApply,       &kModes,        &kStates,         &kYesNo,        &kInSource,           &kPolarity,
    &kBusy,        &kOutSelection, &kOutStats,       &kModesPlusSync};

// ---- Group tree of each port ----------------------------------------------------------------------------

enum G : int {
    gCxp,
    gRoi,
    gTrigger,
    gInput,
    gInputExternal,
    gInputSoftware,
    gInputStatistics,
    gSequencer,
    gQueue,
    gPulseForm0,
    gPulseForm1,
    gPulseForm2,
    gPulseForm3,
    gCameraOut,
    gDigitalOut,
    gDigitalOutStatistics,
    gOverflow,
    gImageSelector,
    gShading,
    gAutoShading,
    gNoiseFilter,
    gLut,
    gLutProperties,
    gProcessing,
    gOutputFormat,
    gSimulator,
    gMisc,
};

constexpr CatalogueGroup kGroups[] = {
    {"CoaXPress"},
    {"ROI"},
    {"Trigger"},
    {"Trigger Input", gTrigger},
    {"External", gInput},
    {"Software Trigger", gInput},
    {"Statistics", gInput},
    {"Sequencer", gTrigger},
    {"Queue", gTrigger},
    {"Pulse Form Generator 0", gTrigger},
    {"Pulse Form Generator 1", gTrigger},
    {"Pulse Form Generator 2", gTrigger},
    {"Pulse Form Generator 3", gTrigger},
    {"Camera Out Signal Mapping", gTrigger},
    {"Digital Output", gTrigger},
    {"Statistics", gDigitalOut},
    {"Overflow"},
    {"Image Selector"},
    {"Shading Correction"},
    {"Auto Shading Correction", gShading},
    {"Noise Filter"},
    {"Lookup Table"},
    {"Applet Properties", gLut},
    {"Processing"},
    {"Output Format"},
    {"Camera Simulator"},
    {"Miscellaneous"},
};

// ---- Parameter records ----------------------------------------------------------------------------------

constexpr double kEps = kAnyDoubleStep;
constexpr int kRw = 7;  // read, write, change
constexpr int kRo = 1;
constexpr int kFixed = 1;
constexpr int kDynamic = 2;

// The four records of pulse-form generator g (ids 300216 + 4g to 300219 + 4g).
constexpr const char* kPulseFormNames[4][4] = {
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN0_DELAY", "FG_TRIGGER_PULSEFORMGEN0_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN1_DELAY", "FG_TRIGGER_PULSEFORMGEN1_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN2_DELAY", "FG_TRIGGER_PULSEFORMGEN2_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN3_DELAY", "FG_TRIGGER_PULSEFORMGEN3_WIDTH"},
};
constexpr std::array<CatalogueParam, 4> pulseForm(int g) {
    const char* const* n = kPulseFormNames[g];
    const int id = 300216 + 4 * g;
    return {uintParam(n[0], "Downscale", id, gPulseForm0 + g, 1, 7, 1, kRw, kDynamic),
            uintParam(n[1], "Phase", id + 1, gPulseForm0 + g, 0, 6, 1, kRw, kDynamic),
            doubleParam(n[2], "Delay", id + 2, gPulseForm0 + g, 0.0, 34000000.0, 0.016, kRw, kFixed,
                        kMicroseconds),
            doubleParam(n[3], "Signal Width", id + 3, gPulseForm0 + g, 1.0, 68000000.0, 0.016, kRw, kFixed,
                        kMicroseconds)};
}

// A selection of the output sources: camera trigger, camera GPOs, trigger outputs.
constexpr CatalogueParam source(const char* fgName, const char* displayName, int id, int group) {
    return enumParam(fgName, displayName, id, group, kRw, kFixed, kOutSelection);
}

constexpr std::array<CatalogueParam, 20> kImagePathHead = {
    enumParam("FG_PIXELFORMAT", "Pixel Format", 200368, gCxp, kRw, kFixed, kPixelFormat),
    enumParam("FG_CXP_TRIGGER_PACKET_MODE", "CXP Trigger Packet Mode", 200369, gCxp, kRw, kFixed,
              kPacketMode),
    uintParam("FG_WIDTH", "Width", 100, gRoi, 32, 16384, 16, 3, kDynamic, "pixel"),
    uintParam("FG_HEIGHT", "Height", 200, gRoi, 2, 65535, 1, 3, kDynamic, "pixel"),
    uintParam("FG_XOFFSET", "XOffset", 300, gRoi, 0, 16352, 16, 3, kDynamic, "pixel"),
    uintParam("FG_YOFFSET", "YOffset", 400, gRoi, 0, 16777216, 1, 3, kDynamic, "pixel"),
    // Trigger / Trigger Input
    doubleParam("FG_TRIGGERIN_DEBOUNCE", "Input Debounce", 300204, gInputExternal, 0.048, 1.512, 0.024, kRw,
                kFixed, kMicroseconds),
    uintParam("FG_DIGIO_INPUT", "Digital Input", 14010, gInputExternal, 0, 255, 1, kRo, kFixed),
    uintParam("FG_TRIGGERCAMERA_INPUT_MONITOR", "Camera Trigger Input", 200339, gInputExternal, 0, 1, 1, kRo,
              kFixed),
    uintParam("FG_TRIGGERCAMERA_GPI_MONITOR", "Camera GPI Input", 200340, gInputExternal, 0, 255, 1, kRo,
              kFixed),
    enumParam("FG_TRIGGERIN_SRC", "Source", 8110, gInputExternal, kRw, kFixed, kInSource),
    enumParam("FG_TRIGGERIN_POLARITY", "Polarity", 8116, gInputExternal, kRw, kFixed, kPolarity),
    uintParam("FG_TRIGGERIN_DOWNSCALE", "Input Downscale", 300205, gInputExternal, 1, 2147483647, 1, kRw,
              kDynamic),
    uintParam("FG_TRIGGERIN_DOWNSCALE_PHASE", "Downscale Phase", 300206, gInputExternal, 0, 4294967294, 1,
              kRw, kDynamic),
    enumParam("FG_TRIGGERIN_BYPASS_SRC", "Bypass Source", 300243, gInputExternal, kRw, kFixed, kInSource),
    uintParam("FG_SENDSOFTWARETRIGGER", "Send Pulses", 8800, gInputSoftware, 1, 1, 1, kRw, kDynamic,
              "pulses"),
    enumParam("FG_SOFTWARETRIGGER_IS_BUSY", "Software Trigger Busy", 110075, gInputSoftware, kRo, kFixed,
              kBusy),
    uintParam("FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", "Software Trigger Queue Filllevel", 8802, gInputSoftware,
              0, 2040, 1, kRo, kDynamic, "pulses"),
    uintParam("FG_TRIGGERIN_STATS_PULSECOUNT", "Input Pulses", 300207, gInputStatistics, 0, 65535, 1, kRo,
              kFixed, "pulses"),
    enumParam("FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "Clear Pulse Count", 300208, gInputStatistics, kRw,
              kFixed, kApply),
};

constexpr std::array<CatalogueParam, 7> kInputFrequencies = {
    doubleParam("FG_TRIGGERIN_STATS_FREQUENCY", "Current Frequency", 300209, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    doubleParam("FG_TRIGGERIN_STATS_MINFREQUENCY", "Minimum Frequency", 300210, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    doubleParam("FG_TRIGGERIN_STATS_MAXFREQUENCY", "Maximum Frequency", 300211, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    enumParam("FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "Clear MinMax Frequency", 300212, gInputStatistics,
              kRw, kFixed, kApply),
    uintParam("FG_TRIGGER_MULTIPLY_PULSES", "Upscale Trigger Pulses", 300213, gSequencer, 1, 65535, 1, kRw,
              kFixed),
    enumParam("FG_TRIGGERQUEUE_MODE", "Queue Mode", 300214, gQueue, kRw, kFixed, kOnOff),
    uintParam("FG_TRIGGERQUEUE_FILLLEVEL", "Filllevel", 300215, gQueue, 0, 2040, 1, kRo, kFixed, "pulses"),
};

constexpr std::array<CatalogueParam, 23> kOutputs = {
    source("FG_TRIGGERCAMERA_OUT_SELECT", "Camera Trigger Out Mapping", 200338, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO0", "Camera GPO0 Mapping", 200330, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO1", "Camera GPO1 Mapping", 200331, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO2", "Camera GPO2 Mapping", 200332, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO3", "Camera GPO3 Mapping", 200333, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO4", "Camera GPO4 Mapping", 200334, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO5", "Camera GPO5 Mapping", 200335, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO6", "Camera GPO6 Mapping", 200336, gCameraOut),
    source("FG_TRIGGERCAMERA_GPO7", "Camera GPO7 Mapping", 200337, gCameraOut),
    enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", "Trigger Exceeded Period Limits", 300202,
              gDigitalOutStatistics, kRo, kFixed, kYesNo),
    enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "Clear Exceeded Period Limits Register", 300203,
              gDigitalOutStatistics, kRw, kFixed, kApply),
    enumParam("FG_TRIGGEROUT_STATS_SOURCE", "Source", 300236, gDigitalOutStatistics, kRw, kFixed, kOutStats),
    uintParam("FG_TRIGGEROUT_STATS_PULSECOUNT", "Pulse Count", 300237, gDigitalOutStatistics, 0, 65535, 1,
              kRo, kFixed, "pulses"),
    enumParam("FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "Clear pulse counter", 300238, gDigitalOutStatistics,
              kRw, kFixed, kApply),
    enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE", "Missing Camera Frame Response", 300248,
              gDigitalOutStatistics, kRo, kFixed, kYesNo),
    enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", "Clear Frame Response Register", 300249,
              gDigitalOutStatistics, kRw, kFixed, kApply),
    source("FG_TRIGGEROUT_SELECT0", "Output 0", 300232, gDigitalOut),
    source("FG_TRIGGEROUT_SELECT1", "Output 1", 300233, gDigitalOut),
    source("FG_TRIGGEROUT_SELECT2", "Output 2", 300234, gDigitalOut),
    source("FG_TRIGGEROUT_SELECT3", "Output 3", 300235, gDigitalOut),
    // Trigger itself: port 0 has no synchronized mode.
    enumParam("FG_AREATRIGGERMODE", "Area Trigger Mode", 300200, gTrigger, kRw, kFixed, kModesPlusSync,
              &kModes),
    enumParam("FG_TRIGGERSTATE", "Trigger State", 300201, gTrigger, kRw, kFixed, kStates),
    doubleParam("FG_TRIGGER_FRAMESPERSECOND", "Frames/Sec", 90, gTrigger, 0.0291038304567337, 12500000.0,
                kEps, kRw, kDynamic, "Hz"),
};

constexpr std::array<CatalogueParam, 29> kImagePathTail = {
    uintParam("FG_FILLLEVEL", "Buffer fill level", 110086, gOverflow, 0, 100, 1, kRo, kFixed, "%"),
    uintParam("FG_OVERFLOW", "Buffer overflow", 110087, gOverflow, 0, 1, 1, kRo, kFixed),
    uintParam("FG_IMG_SELECT_PERIOD", "Image select period", 25110, gImageSelector, 1, 256, 1, kRw, kFixed,
              "image"),
    uintParam("FG_IMG_SELECT", "Image select", 25111, gImageSelector, 0, 255, 1, kRw, kFixed, "image"),
    // Shading Correction / Auto Shading Correction, then the group's own records
    stringParam("FG_SHADING_BLACK_FILENAME", "Black Image", 300103, gAutoShading, kRw, kFixed,
                "*.tif *.tiff"),
    stringParam("FG_SHADING_GRAY_FILENAME", "Gray Image", 300101, gAutoShading, kRw, kFixed, "*.tif *.tiff"),
    enumParam("FG_SHADING_GAIN_CORRECTION_MODE", "Gain Correction Mode ", 300106, gAutoShading, kRw, kFixed,
              kGainModes),
    doubleParam("FG_SHADING_GAIN_NORMALIZATION_VALUE", "Gain Normalization Value", 300108, gAutoShading, 0.0,
                255.0, 0.015625, kRw, kFixed),
    uintParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", "Dead Pixel Interpolation Threshold", 300105,
              gAutoShading, 0, 255, 1, kRw, kFixed),
    enumParam("FG_SHADING_APPLY_SETTINGS", "Apply Settings ", 300107, gAutoShading, 3, kFixed, kApply),
    enumParam("FG_SHADING_ENABLE", "Enable", 300109, gShading, kRw, kFixed, kOnOff),
    enumParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", "Dead Pixel Interpolation ", 300104, gShading,
              kRw, kFixed, kOnOff),
    enumParam("FG_NOISEFILTER", "Noise Filter", 110016, gNoiseFilter, kRw, kFixed, kOnOff),
    // Lookup Table / Applet Properties, then the group's own records
    enumParam("FG_LUT_IMPLEMENTATION_TYPE", "LUT Implementation Type", 300006, gLutProperties, kRo, kFixed,
              kLutImplementations),
    uintParam("FG_LUT_IN_BITS", "LUT In Bits", 300007, gLutProperties, 0, 0, 0, kRo, kFixed, "bit"),
    uintParam("FG_LUT_OUT_BITS", "LUT Out Bits", 300008, gLutProperties, 0, 0, 0, kRo, kFixed, "bit"),
    enumParam("FG_LUT_TYPE", "Type", 110017, gLut, kRw, kFixed, kLutTypes),
    uintFieldParam("FG_LUT_VALUE", "LUT Values", 300001, gLut, 256, 0, 255, 1, kRw, kFixed),
    stringParam("FG_LUT_CUSTOM_FILE", "Load File", 300000, gLut, kRw, kFixed, "*.lut"),
    stringParam("FG_LUT_SAVE_FILE", "Save File", 110021, gLut, kRw, kFixed, "*.lut"),
    doubleParam("FG_PROCESSING_OFFSET", "Offset", 300004, gProcessing, -1.0, 1.0, kEps, kRw, kFixed),
    doubleParam("FG_PROCESSING_GAIN", "Gain", 300002, gProcessing, 0.0, 256.0, kEps, kRw, kFixed),
    doubleParam("FG_PROCESSING_GAMMA", "Gamma", 300003, gProcessing, -1000.0, 1000.0, kEps, kRw, kFixed),
    enumParam("FG_PROCESSING_INVERT", "Invert", 300005, gProcessing, kRw, kFixed, kOnOff),
    enumParam("FG_FORMAT", "Output Format", 700, gOutputFormat, 3, kFixed, kFormat),
    enumParam("FG_BITALIGNMENT", "Alignment", 4010, gOutputFormat, kRw, kFixed, kAlignment),
    uintParam("FG_PIXELDEPTH", "Pixel Depth", 4000, gOutputFormat, 0, 128, 1, kRo, kFixed, "bit"),
    enumParam("FG_CAMERASIMULATOR_ENABLE", "Image Source", 30099, gSimulator, kRw, kFixed, kSimSource),
    uintParam("FG_CAMERASIMULATOR_WIDTH", "Width", 30102, gSimulator, 1, 65536, 1, kRw, kDynamic, "pixel"),
};

constexpr std::array<CatalogueParam, 14> kSimulatorTail = {
    uintParam("FG_CAMERASIMULATOR_LINE_GAP", "Line Gap", 30105, gSimulator, 0, 65536, 1, kRw, kDynamic,
              "pixel"),
    uintParam("FG_CAMERASIMULATOR_HEIGHT", "Height", 200322, gSimulator, 1, 65536, 1, kRw, kDynamic, "pixel"),
    uintParam("FG_CAMERASIMULATOR_FRAME_GAP", "Frame Gap", 200325, gSimulator, 0, 65536, 1, kRw, kDynamic,
              "pixel"),
    enumParam("FG_CAMERASIMULATOR_PATTERN", "Pattern", 200326, gSimulator, kRw, kFixed, kSimPattern),
    uintParam("FG_CAMERASIMULATOR_PATTERN_OFFSET", "Pattern Offset", 200356, gSimulator, 0, 255, 1, kRw,
              kDynamic, "pixel value"),
    enumParam("FG_CAMERASIMULATOR_ROLL", "Roll", 200327, gSimulator, kRw, kFixed, kOnOff),
    enumParam("FG_CAMERASIMULATOR_SELECT_MODE", "Speed Mode", 200328, gSimulator, kRw, kFixed, kSimMode),
    doubleParam("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Pixel Frequency", 30106, gSimulator, 0.0, 4000.0, kEps,
                kRw, kDynamic, "MHz"),
    doubleParam("FG_CAMERASIMULATOR_LINERATE", "Line Rate", 200329, gSimulator, 0.1, 10000000.0, kEps, kRw,
                kDynamic, "Hz"),
    doubleParam("FG_CAMERASIMULATOR_FRAMERATE", "Framerate", 200352, gSimulator, 0.1, 10000000.0, kEps, kRw,
                kDynamic, "Hz"),
    enumParam("FG_CAMERASIMULATOR_TRIGGER_MODE", "Trigger Mode", 200355, gSimulator, kRw, kFixed,
              kSimTriggerMode),
    uintParam("FG_CAMERASIMULATOR_ACTIVE", "Active Parts", 30101, gSimulator, 2, 2000, 1, kRo, kFixed,
              "pixel"),
    uintParam("FG_CAMERASIMULATOR_PASSIVE", "Passive Parts", 30100, gSimulator, 2, 2000, 1, kRo, kFixed,
              "pixel"),
    uintParam("FG_TIMEOUT", "Timeout", 600, gMisc, 2, 2147483646, 1, kRw, kFixed, "seconds"),
};

// Board identity and status (Miscellaneous, after the timeout).
constexpr const char* kCelsius = "Celsius";
constexpr CatalogueParam monitor(const char* fgName, const char* displayName, int id, double from,
                                 const char* unit) {
    return doubleParam(fgName, displayName, id, gMisc, from, 1000.0, 0.0, kRo, kFixed, unit);
}
constexpr std::array<CatalogueParam, 19> kBoard = {
    uintParam("FG_APPLET_VERSION", "Applet version", 24020, gMisc, 0, 0, 0, kRo, kFixed),
    uintParam("FG_APPLET_REVISION", "Applet revision", 24030, gMisc, 0, 0, 0, kRo, kFixed),
    stringParam("FG_APPLET_ID", "Applet Id", 24010, gMisc, kRo, kFixed, ""),
    stringParam("FG_APPLET_BUILD_TIME", "Build Time", 24011, gMisc, kRo, kFixed, ""),
    stringParam("FG_HAP_FILE", "HAP file", 24108, gMisc, kRo, kFixed, "*.hap"),
    uintParam("FG_DMASTATUS", "DMA Status", 24092, gMisc, 0, 0, 0, kRo, kFixed),
    uintParam("FG_CAMSTATUS", "Camera Status", 2000, gMisc, 0, 1, 1, kRo, kFixed),
    uintParam("FG_CAMSTATUS_EXTENDED", "Camera Status Extended", 2050, gMisc, 0, 255, 1, kRo, kFixed),
    monitor("FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "FGPA Temperature", 200341, 0.0, kCelsius),
    monitor("FG_SYSTEMMONITOR_FPGA_VCC_INT", "FGPA Vcc Int", 200342, -1000.0, "V"),
    monitor("FG_SYSTEMMONITOR_FPGA_VCC_AUX", "FGPA Vcc Aux", 200343, -1000.0, "V"),
    monitor("FG_SYSTEMMONITOR_BOARD_POWER", "Board Power", 200344, -1000.0, "W"),
    monitor("FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", "CXP Chip Temperature", 200345, 0.0, kCelsius),
    monitor("FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", "RAM Chip Temperature", 200346, 0.0, kCelsius),
    monitor("FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE", "CXP Power Regulator Temperature", 200347,
            0.0, kCelsius),
    monitor("FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", "Power Regulator Temperature", 200348, 0.0,
            kCelsius),
    uint64Param("FG_SYSTEMMONITOR_FPGA_DNA", "FPGA DNA", 200349, gMisc, 0, 144115188075855871ULL, 0, kRo,
                kFixed),
    doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Channel Current", 200350, gMisc, 4, -100000.0,
                     100000.0, 0.0, kRo, kFixed, "A"),
    doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Channel Voltage", 200351, gMisc, 4, -100000.0,
                     100000.0, 0.0, kRo, kFixed, "V"),
};

// Creation order: CoaXPress, ROI, the trigger subtree, then the image path and the board.
constexpr auto kParams =
    joinParams(kImagePathHead, kInputFrequencies, pulseForm(0), pulseForm(1), pulseForm(2), pulseForm(3),
               kOutputs, kImagePathTail, kSimulatorTail, kBoard);
static_assert(kParams.size() == 128);

// Port n is served by DMA n and design process n; its overflow event is published under a standard name.
constexpr DmaProcess kDmaProcesses[] = {{0, 0}, {1, 1}};
constexpr PortEventName kPortEvents[] = {
    {0, "Device1_Process0_Overflow_Overflow", "FG_OVERFLOW_CAM0"},
    {1, "Device1_Process1_Overflow_Overflow", "FG_OVERFLOW_CAM1"},
};

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables{
        .appletName = "Grab2x2FrameMono8",
        .nrOfPorts = 2,
        .groups = kGroups,
        .params = kParams,
        .names = catalogueNames(),
        .enumTables = kEnumTables,
        .dmaProcesses = kDmaProcesses,
        .portEvents = kPortEvents,
    };
    return tables;
}

}  // namespace Grab2x2FrameMono8
