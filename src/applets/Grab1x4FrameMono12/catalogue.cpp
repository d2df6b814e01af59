// Catalogue of Grab1x4FrameMono12: groups and records of its one port in creation order, the 20 value
// tables, the DMA map and the overflow event, joined with its names. The records are the one-camera area
// blocks without shading, with the 12-bit camera format, the output formats of its paths, the alignment with
// a custom shift and the shift's own record, and a lookup table of 4096 entries.
#include <string_view>
#include <vector>

#include "blocks/area/area_catalogue.h"
#include "blocks/standard_names.h"
#include "declaration.h"
#include "tables.h"

namespace applet {
namespace {

namespace area = vexa::catalogue::area;
namespace vt = vexa::tables;

constexpr int kLutEntries = 4096;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono12", vt::cxp_pixel_format_mono12};
constexpr EnumTable kFormat{"FormatGray8_12_16", vt::FormatGray8_12_16};
constexpr EnumTable kAlignment{"AlignmentModesBothWithCustom", vt::AlignmentModesBothWithCustom};
constexpr auto kEnumTables =
    area::oneCameraEnumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 0>{}, kAlignment);

constexpr auto kGroups = area::groupTree(std::array<CatalogueGroup, 0>{});
constexpr area::TailGroups kTail = area::tailGroups(0);

// The lookup-table files to the simulator with the custom right shift after the pixel depth.
constexpr std::array<CatalogueParam, 25> lutFilesToSimulator() {
    const CatalogueParam shift = uintParam("FG_CUSTOM_BIT_SHIFT_RIGHT", "Bit Shift Right", 200396,
                                           kTail.outputFormat, 0, 15, 1, area::kRw, area::kFixed, "bit");
    std::array<CatalogueParam, 25> all{};
    size_t i = 0;
    for (const CatalogueParam& p : area::lutFilesToSimulator(kTail, kFormat, kLutEntries, 2, kAlignment)) {
        all[i++] = p;
        if (std::string_view(p.fgName) == "FG_PIXELDEPTH")
            all[i++] = shift;
    }
    return all;
}

constexpr std::array<CatalogueParam, 1> kGrayTable = {
    area::lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail, kLutEntries)};

constexpr auto kParams =
    joinParams(area::cxpRoiAndTrigger<8, false>(kPixelFormat), area::kOverflowAndImageSelector,
               area::lutHead(kTail), kGrayTable, lutFilesToSimulator(), area::miscellaneous(kTail));
static_assert(kParams.size() == 124);

}  // namespace

std::span<const CatalogueName> parameterNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = [] {
        std::vector<CatalogueName> image(std::begin(kImageAndSimulator), std::end(kImageAndSimulator));
        for (auto it = image.begin(); it != image.end(); ++it) {
            if (std::string_view(it->name) == "FG_PIXELDEPTH") {
                image.insert(it + 1, std::begin(kCustomBitShift), std::end(kCustomBitShift));
                break;
            }
        }
        return join({image, lutAndProcessing(kGrayLutValues), areaTrigger(4, 8, true)});
    }();
    return all;
}

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables =
        vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, parameterNames(), kEnumTables);
    return tables;
}

}  // namespace applet
