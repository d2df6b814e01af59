// Design path templates of the area-scan designs, one block per design module. An applet lists the blocks it
// resolves, each with its scope, in its design-path groups (DesignPathGroup); where a design has fewer
// generators, outputs or statistics than the block, it takes the block's leading part: the entries are
// ordered so that every prefix a smaller design uses comes first.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>

namespace vexa::engine::paths {

// ---- Per camera process ("{P}") ------------------------------------------------------------------------

// The blocks one after the other, as one constant array.
template <size_t... N>
constexpr std::array<const char*, (N + ...)> joinPaths(const char* const (&... blocks)[N]) {
    std::array<const char*, (N + ...)> all{};
    size_t i = 0;
    ((std::copy(std::begin(blocks), std::end(blocks), all.begin() + static_cast<std::ptrdiff_t>(i)), i += N),
     ...);
    return all;
}

// The camera simulator: geometry and pixel clock sequence, source, lines and frames, pattern and clock,
// trigger valve (kCameraSimulator all of them; the line-scan designs resolve the blocks apart).
inline constexpr const char* kSimulatorGeometry[] = {
    "Device1_Process{P}_CameraSimulator_Size_ImageWidth",
    "Device1_Process{P}_CameraSimulator_LineGap_Number",
    "Device1_Process{P}_CameraSimulator_Size_ImageHeight",
    "Device1_Process{P}_CameraSimulator_FrameGap_Number",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_ActivePixel_Number",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth",
};
inline constexpr const char* kSimulatorSource[] = {
    "Device1_Process{P}_CameraSimulator_Enable_SelectSource",
};
inline constexpr const char* kSimulatorLines[] = {
    "Device1_Process{P}_CameraSimulator_EnableX_Enable_Value",
    "Device1_Process{P}_CameraSimulator_Y_Divisor",
};
inline constexpr const char* kSimulatorClock[] = {
    "Device1_Process{P}_CameraSimulator_Offset_Value",
    "Device1_Process{P}_CameraSimulator_Frame_Divisor",
    "Device1_Process{P}_CameraSimulator_ControlPixelClock_Mode",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_RepeatPat_Divisor",
};
inline constexpr const char* kSimulatorTriggerValve[] = {
    "Device1_Process{P}_CameraSimulator_TriggerValve_FreeRun_Select",
    "Device1_Process{P}_CameraSimulator_TriggerValve_TriggerValve_Mode",
};
inline constexpr auto kCameraSimulator =
    joinPaths(kSimulatorGeometry, kSimulatorSource, kSimulatorLines, kSimulatorClock, kSimulatorTriggerValve);

inline constexpr const char* kLookupTable[] = {
    "Device1_Process{P}_LookupTable_LookupTable_LUTcontent",
};

// The colour applets' tables of red, green and blue.
inline constexpr const char* kColourLookupTable[] = {
    "Device1_Process{P}_LookupTable_R_LUTcontent",
    "Device1_Process{P}_LookupTable_G_LUTcontent",
    "Device1_Process{P}_LookupTable_B_LUTcontent",
};

// Bayer stage: the phase of the white balance and of the demosaicing, and the white balance gains.
inline constexpr const char* kBayer[] = {
    "Device1_Process{P}_Bayer_White_BayerInit",        "Device1_Process{P}_Bayer_Bayer_BayerInit",
    "Device1_Process{P}_Bayer_White_GreenCoefficient", "Device1_Process{P}_Bayer_White_RedCoefficient",
    "Device1_Process{P}_Bayer_White_BlueCoefficient",
};

// Shading window and coefficient upload, shading switch, noise filter and dead-pixel replacement.
inline constexpr const char* kShading[] = {
    "Device1_Process{P}_Shading_ShadingBuffer_CoefficientFile 0",
    "Device1_Process{P}_Shading_ShadingBuffer_CoefficientFile 1",
    "Device1_Process{P}_Shading_ShadingBuffer_LoadCoefficients",
    "Device1_Process{P}_Shading_ShadingBuffer_XLength",
    "Device1_Process{P}_Shading_ShadingBuffer_UpdateROI",
    "Device1_Process{P}_Shading_ShadingBuffer_YLength",
    "Device1_Process{P}_Shading_ShadingBuffer_XOffset",
    "Device1_Process{P}_Shading_ShadingBuffer_YOffset",
    "Device1_Process{P}_Shading_EnableShading_SelectSource",
    "Device1_Process{P}_Shading_VirtualTrash_Enable_Value",
    "Device1_Process{P}_NoiseFilter_Select_Value",
    "Device1_Process{P}_NoiseFilter_EnableDeadPixelReplacement_Value",
};

// Image buffer, overflow, camera link status and image selector.
inline constexpr const char* kBufferAndCamera[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YOffset",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process{P}_Overflow_OverflowOccurred",
    "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode",
    "Device1_Process{P}_Camera_StatusTriggerICam_Status",
    "Device1_Process{P}_Camera_StatusGPICam_Status",
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor",
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PHASE_Number",
};

// ---- Once for the board ----------------------------------------------------------------------------------

inline constexpr const char* kBoard[] = {
    "Device1_Process0_AppletProperties_AppletUid",
    "Device1_Process0_AppletProperties_BuildTime",
    "Device1_Process0_BoardStatus_FpgaTemperature",
    "Device1_Process0_BoardStatus_FpgaVccInt",
    "Device1_Process0_BoardStatus_FpgaVccAux",
    "Device1_Process0_BoardStatus_BoardPower",
    "Device1_Process0_BoardStatus_CxpChipTemperature",
    "Device1_Process0_BoardStatus_RamChipTemperature",
    "Device1_Process0_BoardStatus_CxpPowerRegulatorTemperature",
    "Device1_Process0_BoardStatus_PowerRegulatorTemperature",
    "Device1_Process0_BoardStatus_FpgaDNA",
    "Device1_Process0_BoardStatus_ChannelCurrent",
    "Device1_Process0_BoardStatus_ChannelVoltage",
};

// Trigger queue status, input debounce and input levels, shared by the cameras.
inline constexpr const char* kTriggerShared[] = {
    "Device1_Process{T}_Trigger_Monitoring_ReadQueueStatus_Status",
    "Device1_Process{T}_Trigger_TriggerInput_Debounce8_Prescale_Period",
    "Device1_Process{T}_Trigger_TriggerInput_InputStatus_Status",
};

// ---- Per camera in the trigger process ("{T}", camera "{n}") ---------------------------------------------

// Camera control outputs 0 to 7 and the camera trigger.
inline constexpr const char* kTriggerCameraControl[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select0_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select0_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select1_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select1_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select2_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select2_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select3_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select3_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select4_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select4_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select5_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select5_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select6_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select6_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select7_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select7_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_SelectTrigger_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_SelectTrigger_Polarity_Invert",
};

// Trigger outputs 0 to 7, two entries each: a design with k outputs takes the first 2k.
inline constexpr const char* kTriggerOutputs[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select2_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select2_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select3_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select3_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select4_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select4_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select5_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select5_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select6_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select6_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select7_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select7_Polarity_Invert",
};
// (A count outside 0 to 8 takes what the block has.)
constexpr std::span<const char* const> triggerOutputs(int count) {
    const size_t entries = count < 0 ? 0 : static_cast<size_t>(2 * count);
    return std::span<const char* const>(kTriggerOutputs).first(std::min(entries, std::size(kTriggerOutputs)));
}

// The generator enable, then pulse-form generators 0 to 3, five entries each: a design with g generators
// takes the first 1 + 5g.
inline constexpr const char* kPulseFormGenerators[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_Enable_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Width_Width",
};
constexpr std::span<const char* const> pulseFormGenerators(int count) {
    return std::span<const char* const>(kPulseFormGenerators).first(static_cast<size_t>(1 + 5 * count));
}

// Trigger mode, generator and queue, input downscale, input selection and output statistics.
inline constexpr const char* kTriggerCamera[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SelectExternal_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SoftwareTrigger_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearQueuePulse_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_EnableQueue_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MinimumPeriod_Number",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MaximumReached_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_QueueValue_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueFullValue_Number",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueEnabled_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Clear_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_BypassSelect_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ReadPulses_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ClearPulses_Mode",
    "Device1_Process{T}_Trigger_Monitoring_CheckForMissingFrame_Cam{n}_ResetMissing_Mode",
    "Device1_Process{T}_Trigger_Monitoring_ClearOverrideCam{n}_Mode",
    "Device1_Process{T}_Trigger_Monitoring_ClearMissingFrame_Cam{n}_Mode",
};

// Input statistics: pulse count and last period; then the longest and shortest periods and their clear,
// which only designs with frequency statistics have (first three: without).
inline constexpr const char* kInputStatistics[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPulses_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ClearPulses_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPeriod_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadMax_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadMin_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ClearMinMax_Value",
};

constexpr std::span<const char* const> inputStatistics(bool withFrequencyExtremes) {
    return std::span<const char* const>(kInputStatistics).first(withFrequencyExtremes ? 6 : 3);
}

// The synchronized trigger mode of the ports that offer it.
inline constexpr const char* kTriggerSlave[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_Synchronize_SlaveMode_Select",
};

}  // namespace vexa::engine::paths
