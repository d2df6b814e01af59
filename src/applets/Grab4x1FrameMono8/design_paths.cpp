// The design parameters applet Grab4x1FrameMono8 resolves at start, in declaration order. "{P}" is the port's
// camera process, "{T}" the trigger process (4), "{n}" the port.
#include "tables.h"

namespace Grab4x1FrameMono8 {

namespace {

constexpr const char* kCameraProcess[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YOffset",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process{P}_Overflow_OverflowOccurred",
    "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode",
    "Device1_Process{P}_Camera_StatusTriggerICam_Status",
    "Device1_Process{P}_Camera_StatusGPICam_Status",
    "Device1_Process{P}_CameraSimulator_Size_ImageWidth",
    "Device1_Process{P}_CameraSimulator_LineGap_Number",
    "Device1_Process{P}_CameraSimulator_Size_ImageHeight",
    "Device1_Process{P}_CameraSimulator_FrameGap_Number",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_ActivePixel_Number",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth",
    "Device1_Process{P}_CameraSimulator_PixelFrequency_RepeatPat_Divisor",
    "Device1_Process{P}_CameraSimulator_ControlPixelClock_Mode",
    "Device1_Process{P}_CameraSimulator_Enable_SelectSource",
    "Device1_Process{P}_CameraSimulator_EnableX_Enable_Value",
    "Device1_Process{P}_CameraSimulator_Y_Divisor",
    "Device1_Process{P}_CameraSimulator_Offset_Value",
    "Device1_Process{P}_CameraSimulator_Frame_Divisor",
    "Device1_Process{P}_CameraSimulator_TriggerValve_FreeRun_Select",
    "Device1_Process{P}_CameraSimulator_TriggerValve_TriggerValve_Mode",
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor",
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PHASE_Number",
    "Device1_Process{P}_LookupTable_LookupTable_LUTcontent",
};

constexpr const char* kBoard[] = {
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

constexpr const char* kTriggerCamera[] = {
    "Device1_Process{T}_Trigger_Monitoring_CheckForMissingFrame_Cam{n}_ResetMissing_Mode",
    "Device1_Process{T}_Trigger_Monitoring_ClearMissingFrame_Cam{n}_Mode",
    "Device1_Process{T}_Trigger_Monitoring_ClearOverrideCam{n}_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_BypassSelect_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ClearPulses_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPulses_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPeriod_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Clear_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearQueuePulse_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_EnableQueue_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MaximumReached_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MinimumPeriod_Number",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_QueueValue_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueEnabled_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Queue_QueueFullValue_Number",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_Enable_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_"
    "SelectedPulse",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Width_Width",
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
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SelectExternal_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SoftwareTrigger_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ClearPulses_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ReadPulses_Status",
    "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_Select_Select",
};

constexpr const char* kTriggerSlave[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_Synchronize_SlaveMode_Select",
};

constexpr const char* kTriggerShared[] = {
    "Device1_Process{T}_Trigger_Monitoring_ReadQueueStatus_Status",
    "Device1_Process{T}_Trigger_TriggerInput_Debounce8_Prescale_Period",
    "Device1_Process{T}_Trigger_TriggerInput_InputStatus_Status",
};

constexpr vexa::engine::DesignPathGroup kGroups[] = {
    {vexa::engine::PathScope::EachPort, kCameraProcess},
    {vexa::engine::PathScope::Once, kBoard},
    {vexa::engine::PathScope::EachPort, kTriggerCamera},
    {vexa::engine::PathScope::EachPortButFirst, kTriggerSlave},
    {vexa::engine::PathScope::Once, kTriggerShared},
};

}  // namespace

std::span<const vexa::engine::DesignPathGroup> designPaths() {
    return kGroups;
}

}  // namespace Grab4x1FrameMono8
