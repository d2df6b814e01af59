// Tables of the image paths of the one-camera area applets.
#include "onecam_tables.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <variant>

#include "blocks/area/area_design_paths.h"
#include "blocks/area/area_dispatch.h"
#include "blocks/area/area_traits.h"
#include "blocks/onecam/onecam_names.h"
#include "blocks/standard_config_keys.h"
#include "blocks/standard_defaults.h"
#include "blocks/start_routines.h"
#include "handlers/colour/bayer.h"
#include "handlers/handler_families.h"

namespace vexa::engine::onecam {

namespace {

// The camera pixel format's selector (12-bit designs).
constexpr const char* kPixelFormatSelector[] = {
    "Device1_Process0_12BitSelector_PixelFormat_SelectSource",
};
// The 10-bit switch of the Bayer 10-bit design, in the same place.
constexpr const char* kTo10BitSwitch[] = {
    "Device1_Process0_To10Bit_Enable10Bit_SelectSource",
};

// The dynamic bit shift of the designs whose output paths are described by the design itself.
constexpr const char* kDynamicShift[] = {
    "Device1_Process0_OutputFormat_DynamicShift_Shift_Value",
};

// The simulator's geometry, then the lookup table: one gray table, or the three colour tables and the
// Bayer phase of the colour designs.
constexpr const char* kSimulatorGeometry[] = {
    "Device1_Process0_CameraSimulator_Size_ImageWidth",
    "Device1_Process0_CameraSimulator_LineGap_Number",
    "Device1_Process0_CameraSimulator_Size_ImageHeight",
    "Device1_Process0_CameraSimulator_FrameGap_Number",
    "Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number",
    "Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth",
};
// The single gray lookup-table path. Unlike kColourLutAndPhase, its entry in kGroups passes 0
// before kColourPaths. The totals below count it for both gray designs and leave it out of
// kBayerCommonPaths.
constexpr const char* kGrayLut[] = {
    "Device1_Process0_LookupTable_LookupTable_LUTcontent",
};
// Five names: three colour tables and two Bayer phase inits. They are counted only in
// kBayerCommonPaths, so both Bayer designs have them and neither gray total does.
constexpr const char* kColourLutAndPhase[] = {
    "Device1_Process0_LookupTable_R_LUTcontent", "Device1_Process0_LookupTable_G_LUTcontent",
    "Device1_Process0_LookupTable_B_LUTcontent", "Device1_Process0_Bayer_White_BayerInit",
    "Device1_Process0_Bayer_Bayer_BayerInit",
};

// The two shading buffers' uploads.
constexpr const char* kShadingUploads[] = {
    "Device1_Process0_Shading_ShadingBuffer_0_CoefficientFile 0",
    "Device1_Process0_Shading_ShadingBuffer_0_CoefficientFile 1",
    "Device1_Process0_Shading_ShadingBuffer_0_LoadCoefficients",
    "Device1_Process0_Shading_ShadingBuffer_1_CoefficientFile 0",
    "Device1_Process0_Shading_ShadingBuffer_1_CoefficientFile 1",
    "Device1_Process0_Shading_ShadingBuffer_1_LoadCoefficients",
};

// The trigger's output selections and clears.
constexpr const char* kTriggerSelections[] = {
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

// The frame buffer banks, the shading windows and the column range, lengths then offsets, and the fill.
constexpr const char* kXLengths[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process0_Buffer_0_DRAM_A_1_XLength",
};
// Two names per shading buffer, its X length and its UpdateROI. They sit under kShadingPaths in
// kGroups, and only the 156 total of the shaded gray design counts these four.
constexpr const char* kWindowXLengths[] = {
    "Device1_Process0_Shading_ShadingBuffer_0_XLength",
    "Device1_Process0_Shading_ShadingBuffer_0_UpdateROI",
    "Device1_Process0_Shading_ShadingBuffer_1_XLength",
    "Device1_Process0_Shading_ShadingBuffer_1_UpdateROI",
};
// The column range's upper bound, grouped under kColumnRangePaths. Only the 135 total of the
// output-path design counts it, beside kColumnRangeFrom.
constexpr const char* kColumnRangeTo[] = {
    "Device1_Process0_Buffer_0_XROI_ROIRange_to",
};
// Like kXLengths, this group has no path option in kGroups, and all four totals below count its
// two names.
constexpr const char* kYLengths[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process0_Buffer_0_DRAM_A_1_YLength",
};
// The shading windows' Y lengths, one per buffer, under kShadingPaths and counted only in the 156
// total.
constexpr const char* kWindowYLengths[] = {
    "Device1_Process0_Shading_ShadingBuffer_0_YLength",
    "Device1_Process0_Shading_ShadingBuffer_1_YLength",
};
// Placed in kGroups after kRoiXOffset, so the column range's lower bound comes after all lengths
// and before the frame buffer X offsets.
constexpr const char* kColumnRangeFrom[] = {
    "Device1_Process0_Buffer_0_XROI_ROIRange_from",
};
// Grouped under kFrameBufferXOffsetPaths. The 156 total and kBayerCommonPaths count these two
// names, but the 135 total leaves them out, where that design has the column range instead.
constexpr const char* kXOffsets[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_XOffset",
    "Device1_Process0_Buffer_0_DRAM_A_1_XOffset",
};
// The shading windows' X offsets, one per buffer, counted only for the shaded gray design.
constexpr const char* kWindowXOffsets[] = {
    "Device1_Process0_Shading_ShadingBuffer_0_XOffset",
    "Device1_Process0_Shading_ShadingBuffer_1_XOffset",
};
// No option in kGroups, so every design keeps both Y offsets, as each total below counts them.
constexpr const char* kYOffsets[] = {
    "Device1_Process0_Buffer_0_DRAM_A_0_YOffset",
    "Device1_Process0_Buffer_0_DRAM_A_1_YOffset",
};
// The shading windows' Y offsets, the last of the shading window groups in kGroups, all under
// kShadingPaths.
constexpr const char* kWindowYOffsets[] = {
    "Device1_Process0_Shading_ShadingBuffer_0_YOffset",
    "Device1_Process0_Shading_ShadingBuffer_1_YOffset",
};
// The overflow flag, then one fill level per frame buffer bank. The group has no option and is
// counted in every total.
constexpr const char* kFill[] = {
    "Device1_Process0_Overflow_OverflowOccurred",
    "Device1_Process0_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process0_Buffer_0_DRAM_A_1_FillLevel",
};

// The output format's selector and bit alignment.
constexpr const char* kOutputFormat[] = {
    "Device1_Process0_OutputFormat_FG_FORMAT_SelectSource",
};
// The discard switches of the colour designs' three output paths (16, 8 and 10 bits per colour).
constexpr const char* kColourOutputDiscards[] = {
    "Device1_Process0_OutputFormat_VirtualTrash16Bit_EnableTrash_Value",
    "Device1_Process0_OutputFormat_VirtualTrash8Bit_EnableTrash_Value",
    "Device1_Process0_OutputFormat_VirtualTrash10Bit_EnableTrash_Value",
};
// Grouped under kBitAlignmentPath. The 156 total and both Bayer totals count it; the 135 total of
// the output-path design does not.
constexpr const char* kBitAlignment[] = {
    "Device1_Process0_OutputFormat_FG_BITALIGNMENT_Value",
};

// The rest of the simulator and the image selector.
constexpr const char* kSimulatorAndImageSelector[] = {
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
};

// The noise filter and shading switches.
constexpr const char* kShadingSwitches[] = {
    "Device1_Process0_NoiseFilter_Select_Value",
    "Device1_Process0_Shading_EnableShading_SelectSource",
    "Device1_Process0_Shading_VirtualTrash_Enable_Value",
    "Device1_Process0_NoiseFilter_EnableDeadPixelReplacement_Value",
};

// The white balance of the colour designs, where the others have their shading switches.
constexpr const char* kWhiteBalance[] = {
    "Device1_Process0_Bayer_White_GreenCoefficient",
    "Device1_Process0_Bayer_White_RedCoefficient",
    "Device1_Process0_Bayer_White_BlueCoefficient",
};

// The trigger's monitors, input, generators, polarities and output statistics.
constexpr const char* kTrigger[] = {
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

// The order of the entries is the order of grayAreaPaths and must match the host's path list.
// Every group here is PathScope::Once. The groups with no option after their names (simulator
// geometry, trigger selections, board, X and Y lengths, Y offsets, fill, simulator and image
// selector, trigger) are counted in all four totals below. The others appear in some totals only,
// and kOutputFormat appears in all of them.
constexpr DesignPathGroup kGroups[] = {
    {PathScope::Once, kDynamicShift, kDynamicShiftPath},
    {PathScope::Once, kPixelFormatSelector, kPixelFormatSelectorPath},
    {PathScope::Once, kTo10BitSwitch, kTo10BitSwitchPath},
    {PathScope::Once, kSimulatorGeometry},
    {PathScope::Once, kGrayLut, 0, kColourPaths},
    {PathScope::Once, kColourLutAndPhase, kColourPaths},
    {PathScope::Once, kShadingUploads, kShadingPaths},
    {PathScope::Once, kTriggerSelections},
    {PathScope::Once, paths::kBoard},
    {PathScope::Once, kRoiXLength, kPackedRoiPaths},
    {PathScope::Once, kXLengths},
    {PathScope::Once, kWindowXLengths, kShadingPaths},
    {PathScope::Once, kColumnRangeTo, kColumnRangePaths},
    {PathScope::Once, kYLengths},
    {PathScope::Once, kWindowYLengths, kShadingPaths},
    {PathScope::Once, kRoiXOffset, kPackedRoiPaths},
    {PathScope::Once, kColumnRangeFrom, kColumnRangePaths},
    {PathScope::Once, kXOffsets, kFrameBufferXOffsetPaths},
    {PathScope::Once, kWindowXOffsets, kShadingPaths},
    {PathScope::Once, kYOffsets},
    {PathScope::Once, kWindowYOffsets, kShadingPaths},
    {PathScope::Once, kFill},
    {PathScope::Once, kOutputFormat, kOutputFormatPaths},
    {PathScope::Once, kColourOutputDiscards, kColourPaths},
    {PathScope::Once, kBitAlignment, kBitAlignmentPath},
    {PathScope::Once, kSimulatorAndImageSelector},
    {PathScope::Once, kShadingSwitches, kShadingPaths},
    {PathScope::Once, kWhiteBalance, kColourPaths},
    {PathScope::Once, kTrigger},
};
// The shaded gray design of grayAreaLists. The listed tables other than paths::kBoard add up to
// 143 (for example 6 geometry, 29 selections, 62 trigger, 11 simulator names, and so on), so this
// check also pins paths::kBoard at 13 names.
static_assert(std::size(kPixelFormatSelector) + std::size(kSimulatorGeometry) + std::size(kGrayLut) +
                  std::size(kShadingUploads) + std::size(kTriggerSelections) + std::size(paths::kBoard) +
                  std::size(kXLengths) + std::size(kWindowXLengths) + std::size(kYLengths) +
                  std::size(kWindowYLengths) + std::size(kXOffsets) + std::size(kWindowXOffsets) +
                  std::size(kYOffsets) + std::size(kWindowYOffsets) + std::size(kFill) +
                  std::size(kOutputFormat) + std::size(kBitAlignment) +
                  std::size(kSimulatorAndImageSelector) + std::size(kShadingSwitches) + std::size(kTrigger) ==
              156);
// The output-path design: the dynamic shift instead of the pixel-format selector, the column range
// instead of the X offsets, and no shading, colour or bit alignment groups. The sum is
// 1+6+1+29+13+2+1+2+1+2+3+1+11+62 = 135.
static_assert(std::size(kDynamicShift) + std::size(kSimulatorGeometry) + std::size(kGrayLut) +
                  std::size(kTriggerSelections) + std::size(paths::kBoard) + std::size(kXLengths) +
                  std::size(kColumnRangeTo) + std::size(kYLengths) + std::size(kColumnRangeFrom) +
                  std::size(kYOffsets) + std::size(kFill) + std::size(kOutputFormat) +
                  std::size(kSimulatorAndImageSelector) + std::size(kTrigger) ==
              135);
// The Bayer designs: the 12-bit one, and the 10-bit one with its switch in place of the selector and the
// region stage of its packed lines.
constexpr size_t kBayerCommonPaths =
    std::size(kSimulatorGeometry) + std::size(kColourLutAndPhase) + std::size(kTriggerSelections) +
    std::size(paths::kBoard) + std::size(kXLengths) + std::size(kYLengths) + std::size(kXOffsets) +
    std::size(kYOffsets) + std::size(kFill) + std::size(kOutputFormat) + std::size(kColourOutputDiscards) +
    std::size(kBitAlignment) + std::size(kSimulatorAndImageSelector) + std::size(kWhiteBalance) +
    std::size(kTrigger);
// The 12-bit Bayer design adds the pixel-format selector to the 145 shared names: 145 + 1 = 146.
static_assert(std::size(kPixelFormatSelector) + kBayerCommonPaths == 146);
// The 10-bit Bayer design adds its switch and the region stage's length and offset: 145 + 1 + 1 +
// 1 = 148.
static_assert(std::size(kTo10BitSwitch) + std::size(kRoiXLength) + std::size(kRoiXOffset) +
                  kBayerCommonPaths ==
              148);

}  // namespace

// One list serves every design. grayAreaTable passes it to rowFromLists for each row, whichever
// lists it gets, and stores the applet's designPathOptions on the row beside it.
std::span<const DesignPathGroup> grayAreaPaths() {
    // The span views the static array, so it stays valid for the whole program.
    return kGroups;
}

namespace {

namespace op = vexa::handlers::outputpath;
namespace par = vexa::handlers::parallelism;
namespace colour = vexa::handlers::colour;

// An applet's setter in place of the shared one of its name.
struct OwnSetter {
    // The parameter id put into the write row that useOwnSetters appends for this entry.
    int id;
    // Compared by content with the names of configuration keys and default rows, so equal text
    // matches even if the pointers differ.
    const char* name;
    // The setter that replaces the shared one wherever the name matches.
    SetU32 set;
};
// The output-path and parallelism families' setters in place of the area ones.
constexpr OwnSetter kOutputPathSetters[] = {
    {200368, "FG_PIXELFORMAT", par::set_sdk_param_FG_PIXELFORMAT},
    {100, "FG_WIDTH", par::set_sdk_param_FG_WIDTH},
    {300, "FG_XOFFSET", par::set_sdk_param_FG_XOFFSET},
    {700, "FG_FORMAT", op::set_sdk_param_FG_FORMAT},
    {4010, "FG_BITALIGNMENT", op::set_sdk_param_FG_BITALIGNMENT},
};
// The Bayer pixel format with its phase and depth, and the format of the fixed colour output paths.
constexpr OwnSetter kBayerSetters[] = {
    {200368, "FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT},
    {700, "FG_FORMAT", colour::set_sdk_param_FG_FORMAT},
};

// A linear search over the few entries of `own`; the first entry with an equal name wins. With
// kBayerSetters, "FG_FORMAT" yields the colour setter, while "FG_WIDTH" has no entry and returns
// `shared` unchanged.
SetU32 ownSetter(std::span<const OwnSetter> own, const char* name, SetU32 shared) {
    // The names are compared by content; a pointer comparison of C strings would miss equal text
    // stored elsewhere.
    for (const OwnSetter& s : own)
        if (std::string_view(s.name) == name)
            return s.set;
    // A name with no entry in `own` keeps the shared setter, so only the listed names change
    // behaviour.
    return shared;
}

// The write rows of `own` (appended to `writes`), and the keys and defaults with their setters.
void useOwnSetters(std::span<const OwnSetter> own, std::vector<WriteRow>& writes,
                   std::vector<ConfigKey>& keys, std::vector<DefaultRow>& defaults) {
    // One row per entry, appended after the rows already in `writes`. In outputPathGrayLists this
    // gives seven rows: the custom shift, the LUT value and the five of kOutputPathSetters.
    for (const OwnSetter& s : own) writes.push_back({s.id, s.name, s.set});
    // Only keys that already have a U32 setter are touched; a key without one stays without one
    // even if its name matches an entry.
    for (ConfigKey& k : keys)
        if (k.setU32 != nullptr)
            k.setU32 = ownSetter(own, k.key, k.setU32);
    // A default whose setter variant holds another alternative is left alone; only SetU32 setters
    // are swapped by name.
    for (DefaultRow& d : defaults)
        if (auto* set = std::get_if<SetU32>(&d.setter))
            *set = ownSetter(own, d.name, *set);
}

// This name and the id below are shared by the write row, the read row, the key and the default of
// the custom shift, so all four refer to the same parameter.
constexpr const char* kCustomShift = "FG_CUSTOM_BIT_SHIFT_RIGHT";
// The id the custom shift's write and read rows and its key carry; the default row is matched by
// name only.
constexpr int kCustomShiftId = 200396;

}  // namespace

// The ordering matters here. The own rows are built first, then the shared image keys and defaults
// get the output-path and parallelism setters, and only then is the custom shift slotted in after
// the alignment. Inserting it earlier would let useOwnSetters scan it needlessly, although it has
// no entry there.
GrayAreaLists outputPathGrayLists(std::span<const CatalogueName> names, const ImageTraits& formats) {
    // The applet's own write rows, listed before the appended setter rows. The LUT value row
    // carries the same setter in both places of its LutWrite.
    std::vector<WriteRow> ownWrites = {
        {kCustomShiftId, kCustomShift, op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT},
        {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
    };
    // Reads need no swapped setters, so this vector stays as built. The custom shift and the LUT
    // value are the only own reads, joined below with the upper trigger outputs' reads.
    const std::vector<ReadRow> ownReads = {
        {kCustomShiftId, kCustomShift, op::get_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT},
        {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
    };

    // The shared image and simulator keys, built with the parallelism family's pixel-format
    // setter. useOwnSetters then replaces the setters of the other four listed names.
    std::vector<ConfigKey> image = keys::imageAndSimulatorKeys(par::set_sdk_param_FG_PIXELFORMAT);
    // The pixel and output format defaults take the first entry of the corresponding list in
    // `formats`, each with the family setter that will also be in the write rows.
    std::vector<DefaultRow> imageDefaults = defaults::imageAndSimulatorDefaults(
        defaults::firstOf("FG_PIXELFORMAT", par::set_sdk_param_FG_PIXELFORMAT, formats.pixelFormats),
        defaults::firstOf("FG_FORMAT", op::set_sdk_param_FG_FORMAT, formats.outputFormats));
    // Swaps the setters of FG_PIXELFORMAT, FG_WIDTH, FG_XOFFSET, FG_FORMAT and FG_BITALIGNMENT in
    // keys and defaults, and appends their five write rows.
    useOwnSetters(kOutputPathSetters, ownWrites, image, imageDefaults);

    // The alignment key is found by its id 4010, the same id kOutputPathSetters gives
    // FG_BITALIGNMENT.
    const auto alignmentKey =
        std::find_if(image.begin(), image.end(), [](const ConfigKey& k) { return k.parameterId == 4010; });
    // Inserting right after the alignment key puts FG_CUSTOM_BIT_SHIFT_RIGHT directly behind
    // FG_BITALIGNMENT in the port section's key order. The key is tied to the PortCache field of
    // the same name.
    image.insert(alignmentKey + 1,
                 keys::applied(kCustomShift, kCustomShiftId, &PortCache::FG_CUSTOM_BIT_SHIFT_RIGHT,
                               op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT));
    // Default rows are matched by name, since the search above used the key's id.
    const auto alignmentDefault =
        std::find_if(imageDefaults.begin(), imageDefaults.end(),
                     [](const DefaultRow& d) { return std::string_view(d.name) == "FG_BITALIGNMENT"; });
    // The custom shift's default is 0, placed right after the alignment default so defaults follow
    // the key order.
    imageDefaults.insert(alignmentDefault + 1,
                         defaults::value(kCustomShift, op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 0));

    // The write rows are joined with the upper trigger outputs' setters and then expanded by
    // areaWriteRows against the caller's `names`. The keys and defaults take the LUT and
    // processing entries and a trigger section built with the arguments 4 and 8.
    return {
        .writes = dispatch::areaWriteRows(
            dispatch::joinWrites({ownWrites, dispatch::upperTriggerOutputSetters()}), names),
        .reads = dispatch::areaReadRows(dispatch::joinReads({ownReads, dispatch::upperTriggerOutputReads()})),
        .keys = keys::joinKeys({image, keys::lutAndProcessingKeys(), keys::triggerKeys(4, 8)}),
        .defaults = defaults::joinDefaults(
            {imageDefaults, defaults::lutTypeDefaults(), defaults::triggerDefaults(4, 8)}),
    };
}

// Unlike outputPathGrayLists, this takes no name list: the write rows are always matched against
// bayerParameterNames.
GrayAreaLists bayerAreaLists(const ImageTraits& formats) {
    // Starts empty, so after useOwnSetters it holds only the two rows of kBayerSetters, for the
    // pixel format and the output format.
    std::vector<WriteRow> ownWrites;
    // Built with the colour family's pixel-format setter; useOwnSetters then also swaps FG_FORMAT
    // to the colour setter.
    std::vector<ConfigKey> image = keys::imageAndSimulatorKeys(colour::set_sdk_param_FG_PIXELFORMAT);
    // The defaults use the same colour setters as the keys, the formats being the first in each
    // list of `formats`.
    std::vector<DefaultRow> imageDefaults = defaults::imageAndSimulatorDefaults(
        defaults::firstOf("FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT, formats.pixelFormats),
        defaults::firstOf("FG_FORMAT", colour::set_sdk_param_FG_FORMAT, formats.outputFormats));
    // Also replaces the shared setter wherever a key or default is named FG_PIXELFORMAT or
    // FG_FORMAT.
    useOwnSetters(kBayerSetters, ownWrites, image, imageDefaults);
    // The Bayer pixel and output format rows come first, then the colour setters, then the upper
    // trigger outputs. Reads have no own rows, only the colour and trigger reads. The white
    // balance keys and defaults both use colour::kBayerGainOrder, so their coefficient order
    // matches.
    return {
        .writes = dispatch::areaWriteRows(dispatch::joinWrites({ownWrites, dispatch::colourSetters(),
                                                                dispatch::upperTriggerOutputSetters()}),
                                          vexa::engine::onecam::bayerParameterNames()),
        .reads = dispatch::areaReadRows(
            dispatch::joinReads({dispatch::colourReads(), dispatch::upperTriggerOutputReads()})),
        .keys = keys::joinKeys({image, keys::lutAndProcessingKeys(),
                                keys::whiteBalanceKeys(colour::kBayerGainOrder), keys::triggerKeys(4, 8)}),
        .defaults = defaults::joinDefaults({imageDefaults, defaults::lutTypeDefaults(),
                                            defaults::whiteBalanceDefaults(colour::kBayerGainOrder),
                                            defaults::triggerDefaults(4, 8)}),
    };
}

// The shaded gray lists take all rows from the shared shading and trigger tables, with no own
// setters to swap.
GrayAreaLists grayAreaLists(const ImageTraits& formats) {
    // The gray shading setters first, then the upper trigger outputs' setters, expanded below
    // against parameterNames.
    const std::vector<WriteRow> ownWrites =
        dispatch::joinWrites({dispatch::grayShadingSetters(), dispatch::upperTriggerOutputSetters()});
    // Reads follow the same two sources in the same order as the writes.
    const std::vector<ReadRow> ownReads =
        dispatch::joinReads({dispatch::grayShadingReads(), dispatch::upperTriggerOutputReads()});
    // `formats` only reaches the defaults; the keys come whole from grayShadingAreaKeys with the
    // argument 8.
    return {
        .writes = dispatch::areaWriteRows(ownWrites, vexa::engine::onecam::parameterNames()),
        .reads = dispatch::areaReadRows(ownReads),
        .keys = keys::grayShadingAreaKeys(8),
        .defaults = defaults::grayShadingAreaDefaults(8, formats),
    };
}

// The shaded row, built from grayAreaPaths and the given lists. unshadedTable builds this row
// first and then undoes its shading fields, so every other field set here also holds for the
// unshaded rows.
AppletTable grayAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists) {
    // rowFromLists gets the full path list, whichever design the applet has; the design's options
    // go on the row further down.
    AppletTable table = rowFromLists(
        applet.identity, {grayAreaPaths(), lists.writes, lists.reads, lists.keys, lists.defaults});
    // The shading start sequence; unshadedTable replaces it for the rows without shading.
    table.startSteps = kShadingAreaStart;
    // Hooks the shading step after a port's keys are loaded. unshadedTable resets the four
    // afterPortLoad fields for the unshaded rows.
    keys::shadingAfterLoad(table);
    // Reset to false by unshadedTable.
    table.hasShading = true;
    // Kept by unshadedTable, so all three row kinds refuse start flag bit 0.
    table.flagBit0 = FlagBit0::Refused;
    // The options travel with the row, next to the one shared path list.
    table.designPathOptions = applet.designPathOptions;
    return table;
}

namespace {

// The row of grayAreaTable without shading, its start the steps `start`.
AppletTable unshadedTable(const GrayAreaApplet& applet, const GrayAreaLists& lists,
                          std::span<const StartStep> start) {
    // Starting from the shaded row keeps its paths, lists, refused flag bit 0 and design path
    // options, and only the fields below are changed.
    AppletTable table = grayAreaTable(applet, lists);
    // Each caller passes its own start sequence in place of kShadingAreaStart.
    table.startSteps = start;
    // Drops the after-load hook that shadingAfterLoad installed. bayerAreaTable may install its
    // own afterwards.
    table.afterPortLoad = nullptr;
    // Cleared together with the hook above.
    table.afterPortLoadKept = nullptr;
    // No load group once the shading hook is gone.
    table.afterPortLoadGroup = LoadGroup::None;
    // An empty key rather than a null pointer.
    table.afterPortLoadKey = "";
    // The row no longer reports shading.
    table.hasShading = false;
    return table;
}

}  // namespace

// The output-path gray row differs from the unshaded base only in its start steps.
AppletTable outputPathGrayTable(const GrayAreaApplet& applet, const GrayAreaLists& lists) {
    // kOutputPathAreaStart replaces the shading start; no after-load step is put back.
    return unshadedTable(applet, lists, kOutputPathAreaStart);
}

// The after-load step must be installed after unshadedTable, since that call clears the after-load
// fields.
AppletTable bayerAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists) {
    // Starts with kFixedOutputPathAreaStart, and all shading fields are already cleared.
    AppletTable table = unshadedTable(applet, lists, kFixedOutputPathAreaStart);
    // After the port's keys: the phase of the stored base phase and the offsets the load kept.
    keys::bayerPhaseAfterLoad(table);
    // The row still refuses flag bit 0 and keeps the applet's design path options from
    // grayAreaTable.
    return table;
}

}  // namespace vexa::engine::onecam
