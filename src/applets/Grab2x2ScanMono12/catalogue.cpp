// Catalogue of the gray 12-bit line-scan applets: the enumeration tables, the groups and the 92
// parameter records of each port in creation order, the DMA map and the overflow events, joined with the
// parameter list. The records are the shared line-scan blocks with the Mono8/10/12 pixel formats, the region
// from the applet's minimum width in steps of 16, the 8/10/12/16-bit gray output and a lookup table of 4096
// entries.
#include <vector>

#include "blocks/line/line_catalogue.h"
#include "blocks/standard_names.h"
#include "tables.h"

namespace applet {
namespace {

using namespace vexa::catalogue::line;

constexpr int kLutEntries = 4096;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8_10_12", vt::cxp_pixel_format_mono8_10_12};
constexpr EnumTable kFormat{"FormatGray8_10_12_16", vt::FormatGray8_10_12_16};

constexpr auto kEnumTables = enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 0>{});
constexpr auto kGroups = groupTree(std::array<CatalogueGroup, 0>{});
constexpr TailGroups kTail = tailGroups(0);

constexpr std::array<CatalogueParam, 1> kGrayTable = {
    lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail, kLutEntries)};

constexpr auto makeParams(uint64_t widthMin) {
    return joinParams(cxpToImageSelector(kPixelFormat, widthMin, 16), lutHead(kTail), kGrayTable,
                      lutFilesToSimulator(kTail, kFormat, 4096.0, kSimulatorPartsMin), miscellaneous(kTail));
}
constexpr auto kParams = makeParams(kVariant.widthMin);
static_assert(kParams.size() == 92);
static_assert(kGroups.size() == 21 && kEnumTables.size() == 23);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const std::vector<CatalogueName> names =
        vexa::catalogue::names::lineNames({}, vexa::catalogue::names::kGrayLutValues);
    static const CatalogueTables tables = [] {
        CatalogueTables t = vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, names, kEnumTables);
        t.ownDescriptions = vexa::catalogue::names::kLineDescriptions;
        return t;
    }();
    return tables;
}

}  // namespace applet
