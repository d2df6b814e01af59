// The 156 design parameters applet Grab1x2FrameMono12 resolves at start, in the order the host sees them:
// the pixel-format selector, the camera simulator's geometry, the lookup table and the two shading buffers'
// uploads, the trigger's output selections and its clears, the board, the frame buffer banks and shading
// windows, the output format, the rest of the simulator, image selector, noise filter and shading switches,
// then the trigger's monitors, input, generators, polarities and output statistics.
#include <iterator>

#include "engine/area_design_paths.h"
#include "tables.h"

namespace Grab1x2FrameMono12 {

namespace {

namespace paths = vexa::engine::paths;
using vexa::engine::DesignPathGroup;
using vexa::engine::PathScope;

// The 43 names that come first, in this order: the 12-bit pixel-format selector, seven
// camera-simulator geometry names and the lookup table's content. Then, for shading buffer 0 and
// then buffer 1, come two coefficient-file names (ending in " 0" and " 1", space included, exactly
// as written) followed by that buffer's load. After those come eight CameraControl selects plus
// the trigger select, eight TriggerOutput selects, the trigger mode and pulse-form enable, the
// missing-frame reset, and the clears of the generators, queue and downscalers. The camera's
// TxTriggerPacketMode closes the list.
constexpr const char* kBeforeBoard[] = {
    "Device1_Process0_12BitSelector_PixelFormat_SelectSource",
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

// The board's identity and status (kBoard) lie between them.

constexpr const char* kAfterBoard[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process0_Buffer_0_DRAM_A_1_XLength",
    "Device1_Process0_Shading_ShadingBuffer_0_XLength",
    "Device1_Process0_Shading_ShadingBuffer_0_UpdateROI",
    "Device1_Process0_Shading_ShadingBuffer_1_XLength",
    "Device1_Process0_Shading_ShadingBuffer_1_UpdateROI",
    "Device1_Process0_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process0_Buffer_0_DRAM_A_1_YLength",
    "Device1_Process0_Shading_ShadingBuffer_0_YLength",
    "Device1_Process0_Shading_ShadingBuffer_1_YLength",
    "Device1_Process0_Buffer_0_DRAM_A_0_XOffset",
    "Device1_Process0_Buffer_0_DRAM_A_1_XOffset",
    "Device1_Process0_Shading_ShadingBuffer_0_XOffset",
    "Device1_Process0_Shading_ShadingBuffer_1_XOffset",
    "Device1_Process0_Buffer_0_DRAM_A_0_YOffset",
    "Device1_Process0_Buffer_0_DRAM_A_1_YOffset",
    "Device1_Process0_Shading_ShadingBuffer_0_YOffset",
    "Device1_Process0_Shading_ShadingBuffer_1_YOffset",
    "Device1_Process0_Overflow_OverflowOccurred",
    "Device1_Process0_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process0_Buffer_0_DRAM_A_1_FillLevel",
    "Device1_Process0_OutputFormat_FG_FORMAT_SelectSource",
    "Device1_Process0_OutputFormat_FG_BITALIGNMENT_Value",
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
// Pins the total: kBeforeBoard holds 43 names and kAfterBoard 100, so the sum reaches 156 only
// while paths::kBoard holds 13. Adding or dropping a line in either local array, an accidental
// duplicate, or a change in the shared board list stops the build here. Moving a name from one
// local array to the other, or reordering names within one, keeps the sum and passes, so the
// assert does not catch order mistakes.
static_assert(std::size(kBeforeBoard) + std::size(paths::kBoard) + std::size(kAfterBoard) == 156);

// Three groups in sequence: the 43 names above, the shared board names, then the 100 of
// kAfterBoard. kAfterBoard opens with the region geometry taken property by property (X lengths,
// then Y lengths, X offsets, Y offsets). Within each property, frame-buffer banks DRAM_A_0 and
// DRAM_A_1 come before shading buffers 0 and 1, and each shading buffer's UpdateROI follows
// directly after its XLength. Reordering these rows moves whole blocks without touching the
// static_assert. All three groups carry PathScope::Once.
constexpr DesignPathGroup kGroups[] = {
    {PathScope::Once, kBeforeBoard},
    {PathScope::Once, paths::kBoard},
    {PathScope::Once, kAfterBoard},
};

}  // namespace

// Hands out the groups as a span over the constexpr array. The array has static storage, so the
// span stays valid for the whole run, and each call allocates nothing and can be repeated freely.
std::span<const DesignPathGroup> designPaths() {
    // The array converts to a span of exactly three elements; a row added to kGroups shows up here
    // with no other change.
    return kGroups;
}

}  // namespace Grab1x2FrameMono12
