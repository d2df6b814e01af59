// The numbers, design paths and table row the two-camera line-scan applets share.
#include "line_traits.h"

#include <iterator>

#include "line_design_paths.h"

namespace vexa::engine {

AppletTraits twoCameraLineTraits() {
    AppletTraits t;
    t.image.roiWidthMin = 8;
    t.image.roiWidthStep = 4;
    t.image.roiXOffsetStep = 4;
    t.image.roiHeightMin = 8;
    t.simulator.pixelsPerClock = 4;
    t.simulator.maxPixelFrequency = 4 / 8e-9;  // 4 pixels per 8 ns, just below 5e8
    t.image.frameBufferBanks = 1;
    t.line.mirrorMemories = 2;
    t.line.pixelsPerMirrorWord = 4;
    return t;
}

void useRgbLinePath(AppletTraits& t) {
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_rgb8;
    t.image.outputFormats = vexa::tables::FormatColor24Only;
    t.image.lutChannels = kColourLut;
    t.colour.whiteBalance = vexa::handlers::colour::kRgbWhiteBalance;
}

LinePathList twoCameraLinePaths(const LineDesignPaths& design) {
    LinePathList list;
    for (std::span<const char* const> block :
         {design.pixelFormatSelector, std::span<const char* const>(paths::kSimulatorGeometry),
          design.lookupTables, std::span<const char* const>(paths::kLineWindow)})
        list.portHead.insert(list.portHead.end(), block.begin(), block.end());
    list.groups = {
        {PathScope::EachPort, list.portHead},
        {PathScope::EachPathEachPort, paths::kLinePacketMode},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPathEachPort, paths::kLineImageSelector},
    };
    list.groups.insert(list.groups.end(), design.buffer.begin(), design.buffer.end());
    const DesignPathGroup tail[] = {
        {PathScope::EachPathEachPort, paths::kLineMirror},
        {PathScope::EachPathEachPort, design.outputFormat},
        {PathScope::EachPathEachPort, paths::kSimulatorSource},
        {PathScope::EachPort, paths::kSimulatorLines},
        {PathScope::EachPathEachPort, paths::kSimulatorClock},
        {PathScope::EachPort, paths::kSimulatorTriggerValve},
        {PathScope::EachPathEachPort, design.whiteBalance},
        {PathScope::EachPathEachPort, paths::kLineTrigger},
        {PathScope::EachPort, paths::kImageTriggerMode},
        {PathScope::EachPathEachPort, paths::kImageTrigger},
        {PathScope::Once, paths::kBoardDigitalIo},
    };
    list.groups.insert(list.groups.end(), std::begin(tail), std::end(tail));
    return list;
}

}  // namespace vexa::engine
