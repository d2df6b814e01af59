// The 154 design parameters the gray 12-bit line-scan applets resolve at start, in the order the host sees
// them: the line-scan designs' list with the pixel-format selector at the head of each port, the gray lookup
// table, the two frame-buffer banks with four line-mirror memories, and the output format after the mirror
// switch.
#include "blocks/area/area_design_paths.h"
#include "blocks/line/line_design_paths.h"
#include "blocks/line/line_traits.h"
#include "tables.h"

namespace applet {

namespace {

namespace paths = vexa::engine::paths;
using vexa::engine::DesignPathGroup;
using vexa::engine::PathScope;

constexpr const char* kPixelFormatSelector[] = {"Device1_Process{P}_12BitSelector_PixelFormat_SelectSource"};

// Two banks: the width with the four mirror memories, the heights, the x offsets, the overflow and the fill
// levels, each block port by port.
constexpr const char* kWidth[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_1_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem0_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem1_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem2_XLength",
    "Device1_Process{P}_LineMirrorX_Memory_Mem3_XLength",
    "Device1_Process{P}_LineMirrorX_AddrGen_LineWidthMinus1_Value",
};
constexpr const char* kHeight[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength",
    "Device1_Process{P}_Buffer_0_DRAM_A_1_YLength",
};
constexpr const char* kXOffset[] = {
    "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
    "Device1_Process{P}_Buffer_0_DRAM_A_1_XOffset",
};
constexpr const char* kFillLevel[] = {
    "Device1_Process{P}_Overflow_OverflowOccurred",
    "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel",
    "Device1_Process{P}_Buffer_0_DRAM_A_1_FillLevel",
};
constexpr DesignPathGroup kTwoBanks[] = {
    {PathScope::EachPort, kWidth},
    {PathScope::EachPort, kHeight},
    {PathScope::EachPort, kXOffset},
    {PathScope::EachPort, kFillLevel},
};

constexpr const char* kOutputFormat[] = {
    "Device1_Process{P}_OutputFormat_FG_FORMAT_SelectSource",
    "Device1_Process{P}_OutputFormat_FG_BITALIGNMENT_Value",
};

}  // namespace

std::span<const DesignPathGroup> designPaths() {
    static const vexa::engine::LinePathList list = vexa::engine::twoCameraLinePaths({
        .pixelFormatSelector = kPixelFormatSelector,
        .lookupTables = paths::kLookupTable,
        .buffer = kTwoBanks,
        .outputFormat = kOutputFormat,
        .whiteBalance = {},
    });
    return list.groups;
}

}  // namespace applet
