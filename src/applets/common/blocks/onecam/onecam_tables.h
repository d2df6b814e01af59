// Tables of the one-camera gray area applets with shading (Grab1x2FrameMono12, Grab1x4FrameMono10 and the
// applets built like them): one design-path list with the entries only some designs have marked, the write
// and read rows, the configuration keys, the default values and the table row. An applet brings its
// identity, numbers, catalogue, Info answers, its default pixel format and the optional paths of its design.
#pragma once

#include <span>
#include <vector>

#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::onecam {

// Design paths that only some of the designs have.
enum GrayAreaPathOption : PathOptions {
    kPixelFormatSelectorPath = 1,  // "12BitSelector_PixelFormat_SelectSource" (camera pixel format select)
    kPackedRoiPaths = 2,           // "ROI_X_Length", "ROI_X_Offset" (lines packed in groups of pixels)
    kOutputFormatPaths = 4,        // "OutputFormat_FG_FORMAT_SelectSource"
    kShadingPaths = 8,             // the shading uploads, windows and switches and the noise filter
    kFrameBufferXOffsetPaths =
        16,                   // "Buffer_0_DRAM_A_<b>_XOffset" (a frame buffer that stores from an offset)
    kColumnRangePaths = 32,   // "Buffer_0_XROI_ROIRange_to", "_from" (a column range in the frame buffer)
    kDynamicShiftPath = 64,   // "OutputFormat_DynamicShift_Shift_Value" (output paths the design describes)
    kBitAlignmentPath = 128,  // "OutputFormat_FG_BITALIGNMENT_Value"
    // The colour designs: three lookup tables in place of the gray one, the Bayer phase, the discard
    // switches of the three output paths and the white balance.
    kColourPaths = 256,
    kTo10BitSwitchPath = 512,  // "To10Bit_Enable10Bit_SelectSource" (the Bayer 10-bit camera's depth)
};
// The paths of the designs with shading: uploads, windows, switches, frame buffer x offsets, bit alignment.
inline constexpr PathOptions kShadingDesignPaths =
    kShadingPaths | kFrameBufferXOffsetPaths | kBitAlignmentPath;

// The paths in the order the host sees them: the pixel-format selector, the simulator's geometry, the lookup
// table and the two shading buffers' uploads, the trigger's output selections and clears, the board, the
// frame buffer banks and shading windows (with the region stage between them), the output format, the rest
// of the simulator, image selector, noise filter and shading switches, then the trigger's monitors, input,
// generators, polarities and output statistics.
std::span<const DesignPathGroup> grayAreaPaths();

// The lists of one applet: dispatched ids, the keys of its port
// section and its default values, the first one its camera pixel format.
struct GrayAreaLists {
    std::vector<WriteRow> writes;
    std::vector<ReadRow> reads;
    std::vector<ConfigKey> keys;
    std::vector<DefaultRow> defaults;
};
GrayAreaLists grayAreaLists(uint32_t pixelFormat, const char* pixelFormatEntry);

// The lists of a one-camera gray applet without shading whose design describes its output paths and whose
// frame buffer cuts the region by its parallelism (Grab1x4FrameMono12): the dispatched ids with the
// output-path and parallelism setters (names from `names`), the keys with
// FG_CUSTOM_BIT_SHIFT_RIGHT after the alignment, and default values, the first the camera pixel format.
GrayAreaLists outputPathGrayLists(std::span<const CatalogueName> names, uint32_t pixelFormat,
                                  const char* pixelFormatEntry);

// The lists of the one-camera Bayer applets: dispatched ids with the Bayer pixel format and the fixed
// colour output paths' format, the three colour tables and the white balance, the keys of its port section
// and its default values, the first BayerGR8.
GrayAreaLists bayerAreaLists();

// What an applet brings to its row: its identity (one port), its start values and the optional paths of its
// design.
struct GrayAreaApplet {
    AppletIdentity identity;
    void (*initCache)(PortCache& cache, int port) = nullptr;
    PathOptions designPathOptions;
};

// The row of a one-camera gray area applet (rowFromLists): the shading start, the shading applied after a port's
// keys, the coefficient store shaped by the applet's shading layout, start flag bit 0 refused; the lists as
// built by grayAreaLists (kept by the caller).
AppletTable grayAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

// The row of an applet with outputPathGrayLists: as grayAreaTable without shading, its start reading the
// output paths first (kOutputPathAreaStart).
AppletTable outputPathGrayTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

// The row of a Bayer applet with bayerAreaLists: as grayAreaTable without shading, its start taking the fixed
// colour output paths first (kFixedOutputPathAreaStart), the Bayer phase written after a port's keys.
AppletTable bayerAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

}  // namespace vexa::engine::onecam
