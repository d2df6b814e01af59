// Tables of the one-camera gray area applets with shading.
#include "onecam_tables.h"

#include <iterator>

#include "area_design_paths.h"
#include "area_dispatch.h"
#include "area_traits.h"
#include "handlers/onecam/onecam_names.h"
#include "standard_config_keys.h"
#include "standard_defaults.h"
#include "start_routines.h"

namespace vexa::engine::onecam {

namespace {

// The camera pixel format's selector (12-bit designs).
constexpr const char* kPixelFormatSelector[] = {
    "Device1_Process0_12BitSelector_PixelFormat_SelectSource",
};

// The simulator's geometry, the lookup table, the uploads, the trigger's output selections and clears.
constexpr const char* kBeforeBoard[] = {
    "Device1_Process0_CameraSimulator_Size_ImageWidth",
    "Device1_Process0_CameraSimulator_LineGap_Number",
    "Device1_Process0_CameraSimulator_Size_ImageHeight",
    "Device1_Process0_CameraSimulator_FrameGap_Number",
    "Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number",
    "Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth",
    "Device1_Process0_LookupTable_LookupTable_LUTcontent",
    "Device1_Process0_Shading_ShadingBuffer_0_CoefficientFile 0",
    "Device1_Process0_Shading_ShadingBuffer_0_CoefficientFile 1",
    "Device1_Process0_Shading_ShadingBuffer_0_LoadCoefficients",
    "Device1_Process0_Shading_ShadingBuffer_1_CoefficientFile 0",
    "Device1_Process0_Shading_ShadingBuffer_1_CoefficientFile 1",
    "Device1_Process0_Shading_ShadingBuffer_1_LoadCoefficients",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select0_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select1_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select2_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select3_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select4_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select5_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select6_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select7_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_SelectTrigger_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select0_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select1_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select2_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select3_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select4_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select5_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select6_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select7_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerMode_SelectExternal_Select",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_Enable_Select",
    "Device1_Process1_Trigger_Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_ClearDownscale_Mode",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_ClearDownscale_Mode",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_ClearDownscale_Mode",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_ClearDownscale_Mode",
    "Device1_Process1_Trigger_TriggerCam0_Generators_ClearQueuePulse_Mode",
    "Device1_Process1_Trigger_TriggerCam0_Generators_EnableQueue_Select",
    "Device1_Process1_Trigger_TriggerCam0_Downscale_Clear_Mode",
    "Device1_Process1_Trigger_TriggerCam0_Generators_ClearDownscale_Mode",
    "Device1_Process0_Camera_Camera_TxTriggerPacketMode",
};

// The board's identity and status (paths::kBoard) follow.

// The region stage of the designs with packed lines: its length, then its cut.
constexpr const char* kRoiXLength[] = {
    "Device1_Process0_ROI_X_Length",
};
// The cut, between the lengths and the offsets.
constexpr const char* kRoiXOffset[] = {
    "Device1_Process0_ROI_X_Offset",
};

// The x and y lengths of the frame buffer banks and shading windows.
constexpr const char* kLengths[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_XLength",       "Device1_Process0_Buffer_0_DRAM_A_1_XLength",
    "Device1_Process0_Shading_ShadingBuffer_0_XLength", "Device1_Process0_Shading_ShadingBuffer_0_UpdateROI",
    "Device1_Process0_Shading_ShadingBuffer_1_XLength", "Device1_Process0_Shading_ShadingBuffer_1_UpdateROI",
    "Device1_Process0_Buffer_0_DRAM_A_0_YLength",       "Device1_Process0_Buffer_0_DRAM_A_1_YLength",
    "Device1_Process0_Shading_ShadingBuffer_0_YLength", "Device1_Process0_Shading_ShadingBuffer_1_YLength",
};

// Their offsets, the overflow flag and the fill levels.
constexpr const char* kOffsetsAndFill[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_XOffset",       "Device1_Process0_Buffer_0_DRAM_A_1_XOffset",
    "Device1_Process0_Shading_ShadingBuffer_0_XOffset", "Device1_Process0_Shading_ShadingBuffer_1_XOffset",
    "Device1_Process0_Buffer_0_DRAM_A_0_YOffset",       "Device1_Process0_Buffer_0_DRAM_A_1_YOffset",
    "Device1_Process0_Shading_ShadingBuffer_0_YOffset", "Device1_Process0_Shading_ShadingBuffer_1_YOffset",
    "Device1_Process0_Overflow_OverflowOccurred",       "Device1_Process0_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process0_Buffer_0_DRAM_A_1_FillLevel",
};

// The output format's selector and bit alignment.
constexpr const char* kOutputFormat[] = {
    "Device1_Process0_OutputFormat_FG_FORMAT_SelectSource",
    "Device1_Process0_OutputFormat_FG_BITALIGNMENT_Value",
};

// The rest of the simulator, image selector, noise filter, shading switches and the trigger.
constexpr const char* kRest[] = {
    "Device1_Process0_CameraSimulator_Enable_SelectSource",
    "Device1_Process0_CameraSimulator_EnableX_Enable_Value",
    "Device1_Process0_CameraSimulator_Y_Divisor",
    "Device1_Process0_CameraSimulator_Offset_Value",
    "Device1_Process0_CameraSimulator_Frame_Divisor",
    "Device1_Process0_CameraSimulator_ControlPixelClock_Mode",
    "Device1_Process0_CameraSimulator_PixelFrequency_RepeatPat_Divisor",
    "Device1_Process0_CameraSimulator_TriggerValve_FreeRun_Select",
    "Device1_Process0_CameraSimulator_TriggerValve_TriggerValve_Mode",
    "Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor",
    "Device1_Process0_ImageSelector_FG_IMG_SELECT_PHASE_Number",
    "Device1_Process0_NoiseFilter_Select_Value",
    "Device1_Process0_Shading_EnableShading_SelectSource",
    "Device1_Process0_Shading_VirtualTrash_Enable_Value",
    "Device1_Process0_NoiseFilter_EnableDeadPixelReplacement_Value",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number",
    "Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status",
    "Device1_Process1_Trigger_Monitoring_ClearOverrideCam0_Mode",
    "Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period",
    "Device1_Process1_Trigger_TriggerInput_InputStatus_Status",
    "Device1_Process0_Camera_StatusTriggerICam_Status",
    "Device1_Process0_Camera_StatusGPICam_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputSelect_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_InputSelect_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_Downscale_Downscale_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_Downscale_Downscale_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_InputSelect_BypassSelect_Select",
    "Device1_Process1_Trigger_TriggerCam0_TriggerMode_SoftwareTrigger_Mode",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MaximumReached_Status",
    "Device1_Process1_Trigger_TriggerCam0_Generators_QueueValue_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadPulses_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ClearPulses_Mode",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadPeriod_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMax_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMin_Status",
    "Device1_Process1_Trigger_TriggerCam0_InputStatistics_ClearMinMax_Value",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Sequence_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Sequence_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueFullValue_Number",
    "Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueEnabled_Select",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Downscale_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Width_Width",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Downscale_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Width_Width",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_Downscale_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_Downscale_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_Delay_Delay",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_Width_Width",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Downscale_Downscale",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Downscale_SelectedPulse",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Delay_Delay",
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Width_Width",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_SelectTrigger_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select0_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select1_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select2_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select3_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select4_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select5_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select6_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_CameraControl_Select7_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select0_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select1_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select2_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select3_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select4_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select5_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select6_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_TriggerOutput_Select7_Polarity_Invert",
    "Device1_Process1_Trigger_TriggerCam0_OutputStatistics_Select_Select",
    "Device1_Process1_Trigger_TriggerCam0_OutputStatistics_ReadPulses_Status",
    "Device1_Process1_Trigger_TriggerCam0_OutputStatistics_ClearPulses_Mode",
    "Device1_Process1_Trigger_Monitoring_ClearMissingFrame_Cam0_Mode",
};

// The groups are resolved in the order written, and all have scope Once because these applets have
// one port. The 12-bit selector comes first, then the paths before the board, then the board's own
// list. The geometry is split so that the packed region's length comes before the buffer and
// shading lengths, and its cut falls between the lengths and the offsets. The pixel-format,
// packed-region and output-format groups carry a third entry, and the two region groups share
// kPackedRoiPaths. Moving a group moves all its paths relative to the others, so keep the order
// stated in each list's comment.
constexpr DesignPathGroup kGroups[] = {
    {PathScope::Once, kPixelFormatSelector, kPixelFormatSelectorPath},
    {PathScope::Once, kBeforeBoard},
    {PathScope::Once, paths::kBoard},
    {PathScope::Once, kRoiXLength, kPackedRoiPaths},
    {PathScope::Once, kLengths},
    {PathScope::Once, kRoiXOffset, kPackedRoiPaths},
    {PathScope::Once, kOffsetsAndFill},
    {PathScope::Once, kOutputFormat, kOutputFormatPaths},
    {PathScope::Once, kRest},
};
// Counts every group except the two region groups. The groups defined here hold 1 + 42 + 10 + 11 +
// 2 + 77 = 143 paths, so the total of 156 holds only while paths::kBoard has 13. Adding or
// dropping a path in any counted list breaks the build until this figure is changed with it. For
// example, a fifth pulse-form generator adding four paths to kRest would need 160.
static_assert(std::size(kPixelFormatSelector) + std::size(kBeforeBoard) + std::size(paths::kBoard) +
                  std::size(kLengths) + std::size(kOffsetsAndFill) + std::size(kOutputFormat) +
                  std::size(kRest) ==
              156);

}  // namespace

// Returns a view of the static array, so the span stays valid for the whole program and every
// caller gets the same groups.
std::span<const DesignPathGroup> grayAreaPaths() {
    return kGroups;
}

// Builds the four lists that a gray area applet's table is made from. Only this family's own
// writes and reads are gathered here: the gray shading setters and the upper trigger outputs.
// areaWriteRows and areaReadRows combine them with the area rows, naming the writes by the
// one-camera parameter names and tying the reads to hapFile. pixelFormat and pixelFormatEntry
// reach only the defaults. Each call builds new vectors and returns them by value, so nothing is
// shared between calls.
GrayAreaLists grayAreaLists(const char* hapFile, uint32_t pixelFormat, const char* pixelFormatEntry) {
    // The shading setters are joined before the trigger-output setters, and the reads below are
    // joined in the same order.
    const std::vector<WriteRow> ownWrites =
        dispatch::joinWrites({dispatch::grayShadingSetters(), dispatch::upperTriggerOutputSetters()});
    const std::vector<ReadRow> ownReads =
        dispatch::joinReads({dispatch::grayShadingReads(), dispatch::upperTriggerOutputReads()});
    // The designated initialisers must follow the declaration order of GrayAreaLists. The keys and
    // the defaults are given the same 8.
    return {
        .writes = dispatch::areaWriteRows(ownWrites, vexa::handlers::onecam::parameterNames()),
        .reads = dispatch::areaReadRows(ownReads, hapFile),
        .keys = keys::grayShadingAreaKeys(8),
        .defaults = defaults::grayShadingAreaDefaults(8, pixelFormat, pixelFormatEntry),
    };
}

// Starts from the two-camera area table and then overwrites the fields that differ. Each
// assignment below must stay after that call, or the base table's value would win. The applet's
// name, data types, traits, design image, icon and info are passed on together with the groups of
// grayAreaPaths and the four lists of `lists`. applet.catalogue is dereferenced, so it must not be
// null.
AppletTable grayAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists) {
    // The identity of the board's area applets, with one port, process and DMA.
    AppletTable table = twoCameraAreaTable(
        applet.name, applet.dmaDataTypes, applet.traits, applet.designImage, applet.icon, applet.info,
        grayAreaPaths(), lists.writes, lists.reads, lists.keys, lists.defaults, *applet.catalogue);
    // The base table's port, process and DMA counts are each replaced by one. This matches
    // kGroups, where every path has scope Once.
    table.nrOfPorts = 1;
    table.nrOfProcesses = 1;
    table.nrOfDmas = 1;
    // The cache initialiser comes from the applet, so each gray applet decides how its port cache
    // starts.
    table.initCache = applet.initCache;
    // The shading start steps replace the start steps that twoCameraAreaTable set.
    table.startSteps = kShadingAreaStart;
    // After a port's values are loaded, keys::applyShadingAfterLoad runs in the Shading load group
    // set on the next line. The hook and its group are set here as a pair.
    table.afterPortLoad = keys::applyShadingAfterLoad;
    table.afterPortLoadGroup = LoadGroup::Shading;
    // Marks the table as one with shading, in line with the shading setters and reads joined in
    // grayAreaLists and the shading paths listed in kGroups.
    table.hasShading = true;
    // Bit 0 of the flags is set to Refused for these applets, replacing whatever the base table
    // chose.
    table.flagBit0 = FlagBit0::Refused;
    // The applet's design-path options are assigned last and replace those of the base table.
    table.designPathOptions = applet.designPathOptions;
    return table;
}

}  // namespace vexa::engine::onecam
