// Design path templates of the line-scan designs, one block per design module, in the order the applets
// resolve them; line_tables.h joins them with their scopes and the line geometry of the design's banks and
// mirror memories. The camera simulator's blocks are the area designs' (area_design_paths.h).
#pragma once

#include "blocks/area/area_design_paths.h"

namespace vexa::engine::paths {

// ---- Per camera process ("{P}") ------------------------------------------------------------------------

// The trigger's line window and the image height.
inline constexpr const char* kLineWindow[] = {
    "Device1_Process{P}_Trigger_Trigger_YOffset",
    "Device1_Process{P}_Trigger_Trigger_YLength",
    "Device1_Process{P}_ImageHeight_ImageHeight",
};

inline constexpr const char* kLinePacketMode[] = {
    "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode",
};

inline constexpr const char* kLineImageSelector[] = {
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor",
    "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PHASE_Number",
};

inline constexpr const char* kLineMirror[] = {
    "Device1_Process{P}_LineMirrorX_Enable_SelectSource",
};

// The RGB designs' white balance, in their order.
inline constexpr const char* kRgbWhiteBalance[] = {
    "Device1_Process{P}_WhiteBalance_White_RedCoefficient",
    "Device1_Process{P}_WhiteBalance_White_BlueCoefficient",
    "Device1_Process{P}_WhiteBalance_White_GreenCoefficient",
};

// Line trigger and ExSync, shaft encoder.
inline constexpr const char* kLineTrigger[] = {
    "Device1_Process{P}_Trigger_Trigger_LineTriggerMode",
    "Device1_Process{P}_Trigger_Trigger_ExsyncEnable",
    "Device1_Process{P}_Trigger_Trigger_LineTrgInSourceA",
    "Device1_Process{P}_Trigger_Trigger_LineTrgInPolarity",
    "Device1_Process{P}_Trigger_Trigger_LineTrgDebouncingTime",
    "Device1_Process{P}_Trigger_Trigger_LineTrgDownscaler",
    "Device1_Process{P}_Trigger_Trigger_LineTrgPhase",
    "Device1_Process{P}_Trigger_Trigger_EncoderABMode",
    "Device1_Process{P}_Trigger_Trigger_LineTrgInSourceB",
    "Device1_Process{P}_Trigger_Trigger_EncoderABLead",
    "Device1_Process{P}_Trigger_Trigger_EncoderCompensation",
    "Device1_Process{P}_Trigger_Trigger_EncoderCompensationCount",
    "Device1_Process{P}_Trigger_Trigger_ExsyncPeriod",
    "Device1_Process{P}_Trigger_Trigger_ExsyncExposure",
    "Device1_Process{P}_Trigger_Trigger_ExsyncPolarity",
    "Device1_Process{P}_Trigger_Trigger_Exsync2Delay",
};

// Image trigger mode and the multi-buffer height.
inline constexpr const char* kImageTriggerMode[] = {
    "Device1_Process{P}_Trigger_Trigger_ImgTriggerMode",
    "Device1_Process{P}_Trigger_Trigger_MaxGatedHeight",
};

// Image trigger input, flash and software trigger.
inline constexpr const char* kImageTrigger[] = {
    "Device1_Process{P}_Trigger_Trigger_ImgTriggerEnable",
    "Device1_Process{P}_Trigger_Trigger_FlashEnable",
    "Device1_Process{P}_Trigger_Trigger_ImgTrgIsBusy",
    "Device1_Process{P}_Trigger_Trigger_ImgTrgInSource",
    "Device1_Process{P}_Trigger_Trigger_ImgTrgInPolarity",
    "Device1_Process{P}_Trigger_Trigger_ImgTrgDelay",
    "Device1_Process{P}_Trigger_Trigger_ImgTrgDebouncingTime",
    "Device1_Process{P}_Trigger_Trigger_FlashPolarity",
    "Device1_Process{P}_Trigger_Trigger_FlashDelay",
    "Device1_Process{P}_Trigger_Trigger_SoftwareTrgPulse",
    "Device1_Process{P}_Trigger_Trigger_SoftwareTrgInput",
};

// ---- Once, in the trigger process ("{T}") ---------------------------------------------------------------

// The board's digital outputs 3 and 7 and its digital inputs.
inline constexpr const char* kBoardDigitalIo[] = {
    "Device1_Process{T}_Trigger_SetOut3_Mode",
    "Device1_Process{T}_Trigger_SetOut7_Mode",
    "Device1_Process{T}_Trigger_InputStatus_Status",
};

// The gray designs that select the camera's pixel format and the output format (useGrayFormatSelectors's
// numbers): the selector at the head of each port, the output format and alignment after the mirror switch.
inline constexpr const char* kLinePixelFormatSelector[] = {
    "Device1_Process{P}_12BitSelector_PixelFormat_SelectSource",
};
inline constexpr const char* kLineOutputFormat[] = {
    "Device1_Process{P}_OutputFormat_FG_FORMAT_SelectSource",
    "Device1_Process{P}_OutputFormat_FG_BITALIGNMENT_Value",
};

}  // namespace vexa::engine::paths
