// The output paths of a design's output-format selector and the cached values of the output-path family.
//
// A design with several output paths (one per output format, each an input of the selector) describes them
// itself; the start routine reads that description into the port's OutputPathTable, and the output-format
// setters choose a path by format from it. Applets whose paths are fixed fill the same table at start from
// their own list.
#pragma once

#include <array>
#include <cstdint>

namespace vexa::handlers::outputpath {

// Most output paths a design can describe.
inline constexpr int kMaxOutputPaths = 16;

// One output path, in the selector's input order.
struct OutputPath {
    uint32_t format = 0;         // the output format (FG_FORMAT value) the path carries
    int bits = 0;                // bits per pixel component of that format
    bool dynamicTrash = false;   // the path has a discard switch that the library drives
    int dynamicTrashNameID = 0;  // design id of that switch (1 discards the path's data); 0 without one
};

struct OutputPathTable {
    int noOfInputs = 0;  // paths in use, formats[0] to formats[noOfInputs - 1]; 0 when none is known
    int maxBits = 0;     // bit width of the design's internal pixel data
    std::array<OutputPath, kMaxOutputPaths> formats{};
};

// A path of a design whose paths are fixed (ImageTraits::fixedOutputPaths), in the selector's input order:
// the table takes it at start, its discard switch (a declared design path; null: none driven) with its id.
struct FixedOutputPath {
    uint32_t format;
    int bits;
    const char* discardSwitch;
};
// The colour output paths of the Bayer designs: 16, 8 and 10 bits per colour.
inline constexpr FixedOutputPath kBayerOutputPaths[] = {
    {6, 16, "Device1_Process{P}_OutputFormat_VirtualTrash16Bit_EnableTrash_Value"},  // FG_COL48
    {2, 8, "Device1_Process{P}_OutputFormat_VirtualTrash8Bit_EnableTrash_Value"},    // FG_COL24
    {5, 10, "Device1_Process{P}_OutputFormat_VirtualTrash10Bit_EnableTrash_Value"},  // FG_COL30
};

struct OutputPathCache {
    uint32_t FG_CUSTOM_BIT_SHIFT_RIGHT = 0;
    OutputPathTable outputPaths;
};

}  // namespace vexa::handlers::outputpath
