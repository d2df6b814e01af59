// Design path templates of the two-camera line-scan designs, one block per design module, in the order the
// applets resolve them. An applet lists the blocks with their scopes in its design-path groups
// (line_traits.h builds the list of the RGB designs); a design with more banks or mirror memories lists its
// own block in their place. The camera simulator's blocks are the area designs' (area_design_paths.h).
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

// One frame-buffer bank and two line-mirror memories: the line width.
inline constexpr const char* kLineWidthOneBank[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem0_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem1_XLength",
    "Device1_Process{P}_LineMirrorX_AddrGen_LineWidthMinus1_Value",
};
// One bank: the height and the x offset.
inline constexpr const char* kLineHeightAndOffsetOneBank[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
};
// One bank: overflow and fill level.
inline constexpr const char* kLineOverflowOneBank[] = {
    "Device1_Process{P}_Overflow_OverflowOccurred",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel",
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

}  // namespace vexa::engine::paths
