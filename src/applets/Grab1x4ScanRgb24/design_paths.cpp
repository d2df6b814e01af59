// The design parameters applets Grab1x4ScanRgb24 (95) and Grab1x4ScanMono8 (82) resolve at start, in the
// order the host sees them: the simulator's geometry, the lookup tables and the line window; the packet mode,
// the board and the image selector; the line width (every frame-buffer bank, every line-mirror memory, the
// line width register), height and x offset of every bank, overflow and every bank's fill level; mirroring
// and the rest of the simulator; the white balance of the RGB applet; the line and image trigger; and, in
// process 1, the board's digital I/O.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "blocks/area/area_design_paths.h"
#include "blocks/line/line_design_paths.h"
#include "engine/applet_lists.h"
#include "variant.h"

namespace applet {

namespace {

namespace paths = vexa::engine::paths;
using vexa::engine::DesignPathGroup;
using vexa::engine::PathScope;

// The line geometry's paths of the variant's banks ("Buffer_0_DRAM_A_<b>_<register>") and line-mirror
// memories; the texts live as long as the lists that point at them.
struct LineGeometryPaths {
    std::deque<std::string> texts;
    std::vector<const char*> width, heightAndOffset, overflow;

    void add(std::vector<const char*>& list, std::string path) {
        list.push_back(texts.emplace_back(std::move(path)).c_str());
    }
    void addBanks(std::vector<const char*>& list, const char* reg) {
        for (int b = 0; b < kVariant.banks; ++b)
            add(list, "Device1_Process{P}_Buffer_0_DRAM_A_" + std::to_string(b) + "_" + reg);
    }

    LineGeometryPaths() {
        addBanks(width, "XLength");
        for (uint32_t m = 0; m < kVariant.mirrorMemories; ++m)
            add(width, "Device1_Process{P}_LineMirrorX_Memory_Mem" + std::to_string(m) + "_XLength");
        add(width, "Device1_Process{P}_LineMirrorX_AddrGen_LineWidthMinus1_Value");
        addBanks(heightAndOffset, "YLength");
        addBanks(heightAndOffset, "XOffset");
        add(overflow, "Device1_Process{P}_Overflow_OverflowOccurred");
        addBanks(overflow, "FillLevel");
    }
};

}  // namespace

std::span<const DesignPathGroup> designPaths() {
    static const LineGeometryPaths line;
    static const std::span<const char* const> lookupTables =
        kColour ? std::span<const char* const>(paths::kColourLookupTable) : paths::kLookupTable;
    static const std::span<const char* const> whiteBalance =
        kColour ? std::span<const char* const>(paths::kRgbWhiteBalance) : std::span<const char* const>{};
    static const std::vector<DesignPathGroup> groups = {
        {PathScope::EachPort, paths::kSimulatorGeometry},
        {PathScope::EachPort, lookupTables},
        {PathScope::EachPort, paths::kLineWindow},
        {PathScope::EachPort, paths::kLinePacketMode},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPort, paths::kLineImageSelector},
        {PathScope::EachPort, line.width},
        {PathScope::EachPort, line.heightAndOffset},
        {PathScope::EachPort, line.overflow},
        {PathScope::EachPort, paths::kLineMirror},
        {PathScope::EachPort, paths::kSimulatorSource},
        {PathScope::EachPort, paths::kSimulatorLines},
        {PathScope::EachPort, paths::kSimulatorClock},
        {PathScope::EachPort, paths::kSimulatorTriggerValve},
        {PathScope::EachPort, whiteBalance},
        {PathScope::EachPort, paths::kLineTrigger},
        {PathScope::EachPort, paths::kImageTriggerMode},
        {PathScope::EachPort, paths::kImageTrigger},
        {PathScope::Once, paths::kBoardDigitalIo},
    };
    return groups;
}

}  // namespace applet
