// The catalogue, lists and table row of the line-scan applets.
#include "line_tables.h"

#include <deque>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "blocks/area/area_design_paths.h"
#include "blocks/area/area_dispatch.h"
#include "blocks/kept_tables.h"
#include "blocks/line/line_catalogue.h"
#include "blocks/line/line_design_paths.h"
#include "blocks/line/line_dispatch.h"
#include "blocks/line/line_traits.h"
#include "blocks/standard_config_keys.h"
#include "blocks/standard_defaults.h"
#include "blocks/start_routines.h"
#include "handlers/handler_families.h"

namespace vexa::engine::line {

namespace {

// What the row points at: never copied or moved (the design paths' texts of the line geometry live in
// `texts`).
struct LineTables {
    LineTables(const AppletDeclaration& applet, const LineDesign& design, const CatalogueTables& catalogue);
    LineTables(const LineTables&) = delete;
    LineTables& operator=(const LineTables&) = delete;

    const AppletTraits traits;
    std::deque<std::string> texts;
    std::vector<const char*> portHead, width, heights, xOffsets, overflow;
    KeptLists lists;
    AppletTable row;
};

// The design paths only some line-scan designs have: the pixel-format selector at the head of each port, the
// output format after the mirror switch; the gray designs with the 12-bit selectors have both.
struct OwnLinePaths {
    std::span<const char* const> pixelFormatSelector;
    std::span<const char* const> outputFormat;
};
const OwnLinePaths kSelectorPaths{.pixelFormatSelector = paths::kLinePixelFormatSelector,
                                  .outputFormat = paths::kLineOutputFormat};

const WriteRow kPixelFormat[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
};
const WriteRow kGraySetters[] = {
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
};
const ReadRow kGrayReads[] = {
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
};

// A line-scan port starts with the simulator in line-rate mode (and, as every port, at the first of its
// design's pixel and output formats).
void initLinePort(PortCache& cache, int /*port*/) {
    cache.FG_CAMERASIMULATOR_SELECT_MODE = 1;
}

void add(LineTables& tables, std::vector<const char*>& to, std::string path) {
    to.push_back(tables.texts.emplace_back(std::move(path)).c_str());
}

// "Buffer_0_DRAM_A_<bank>_<register>" of every frame-buffer bank.
void addBanks(LineTables& tables, std::vector<const char*>& to, int banks, const char* reg) {
    for (int b = 0; b < banks; ++b)
        add(tables, to, "Device1_Process{P}_Buffer_0_DRAM_A_" + std::to_string(b) + "_" + reg);
}

// The design paths in the order the host resolves them: per port the design's pixel-format selector, the
// simulator's geometry, the lookup tables and the line window; the packet mode; the board; the image
// selector; the line geometry (the width of every bank and line-mirror memory and the line width register,
// the banks' heights, their x offsets, overflow and their fill levels, each block port by port); mirroring,
// the design's output format and the rest of the simulator; the white balance; the line trigger, the image
// trigger and the board's digital I/O.
void buildDesignPaths(LineTables& tables, const AppletTraits& traits, bool rgb, const OwnLinePaths& own) {
    for (std::span<const char* const> block :
         {own.pixelFormatSelector, std::span<const char* const>(paths::kSimulatorGeometry),
          rgb ? std::span<const char* const>(paths::kColourLookupTable) : paths::kLookupTable,
          std::span<const char* const>(paths::kLineWindow)})
        tables.portHead.insert(tables.portHead.end(), block.begin(), block.end());

    const int banks = traits.image.frameBufferBanks;
    addBanks(tables, tables.width, banks, "XLength");
    for (uint32_t m = 0; m < traits.line.mirrorMemories; ++m)
        add(tables, tables.width,
            "Device1_Process{P}_LineMirrorX_Memory_Mem" + std::to_string(m) + "_XLength");
    add(tables, tables.width, "Device1_Process{P}_LineMirrorX_AddrGen_LineWidthMinus1_Value");
    addBanks(tables, tables.heights, banks, "YLength");
    addBanks(tables, tables.xOffsets, banks, "XOffset");
    add(tables, tables.overflow, "Device1_Process{P}_Overflow_OverflowOccurred");
    addBanks(tables, tables.overflow, banks, "FillLevel");

    tables.lists.designPaths = {
        {PathScope::EachPort, tables.portHead},
        {PathScope::EachPathEachPort, paths::kLinePacketMode},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPathEachPort, paths::kLineImageSelector},
        {PathScope::EachPort, tables.width},
        {PathScope::EachPort, tables.heights},
        {PathScope::EachPort, tables.xOffsets},
        {PathScope::EachPort, tables.overflow},
        {PathScope::EachPathEachPort, paths::kLineMirror},
        {PathScope::EachPathEachPort, own.outputFormat},
        {PathScope::EachPathEachPort, paths::kSimulatorSource},
        {PathScope::EachPort, paths::kSimulatorLines},
        {PathScope::EachPathEachPort, paths::kSimulatorClock},
        {PathScope::EachPort, paths::kSimulatorTriggerValve},
        {PathScope::EachPathEachPort,
         rgb ? std::span<const char* const>(paths::kRgbWhiteBalance) : std::span<const char* const>{}},
        {PathScope::EachPathEachPort, paths::kLineTrigger},
        {PathScope::EachPort, paths::kImageTriggerMode},
        {PathScope::EachPathEachPort, paths::kImageTrigger},
        {PathScope::Once, paths::kBoardDigitalIo},
    };
}

LineTables::LineTables(const AppletDeclaration& applet, const LineDesign& design,
                       const CatalogueTables& catalogue)
    : traits(lineTraits(applet, design)) {
    using vexa::handlers::colour::kRgbGainOrder;
    const bool rgb = applet.colour == CameraColour::Rgb;
    const OwnLinePaths own = design.grayFormatSelectors ? kSelectorPaths : OwnLinePaths{};
    buildDesignPaths(*this, traits, rgb, own);
    lists.writes = dispatch::lineWriteRows(
        dispatch::joinWrites({kPixelFormat, rgb ? dispatch::colourSetters() : kGraySetters}),
        catalogue.names);
    lists.reads = dispatch::lineReadRows(rgb ? dispatch::colourReads() : kGrayReads);
    lists.keys = keys::lineKeys(set_sdk_param_FG_PIXELFORMAT,
                                rgb ? keys::whiteBalanceKeys(kRgbGainOrder) : std::vector<ConfigKey>{});
    lists.defaults = defaults::lineDefaults(
        defaults::firstOf("FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT, traits.image.pixelFormats),
        defaults::firstOf("FG_FORMAT", set_sdk_param_FG_FORMAT, traits.image.outputFormats),
        rgb ? defaults::whiteBalanceDefaults(kRgbGainOrder) : std::vector<DefaultRow>{});
    row = rowFromLists({.applet = applet, .traits = &traits, .catalogue = &catalogue}, lists.view());
    row.startSteps = kLineStart;
    row.initCache = initLinePort;
    if (applet.cameras == 1)
        row.flagBit0 = FlagBit0::Refused;
}

// The catalogue of the camera's colour, kept.
const CatalogueTables& catalogueOf(const AppletDeclaration& applet, const LineDesign& design) {
    using vexa::catalogue::line::LineCatalogue;
    if (applet.colour == CameraColour::Rgb)
        return keepTables<LineCatalogue<CameraColour::Rgb>>(applet, design).tables;
    return keepTables<LineCatalogue<CameraColour::Gray>>(applet, design).tables;
}

}  // namespace

AppletTable lineTable(const AppletDeclaration& applet, const LineDesign& design) {
    return keepTables<LineTables>(applet, design, catalogueOf(applet, design)).row;
}

}  // namespace vexa::engine::line
