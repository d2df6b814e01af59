// Catalogue of Grab2x2FrameMono8: the enumeration tables, the groups and the parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list. The
// records are the shared area blocks with the gray formats, the shading and noise-filter records between the
// image selector and the lookup table, and the one gray table.
#include "blocks/area/area_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

using namespace vexa::catalogue::area;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kFormat{"FormatGray8Only", vt::FormatGray8Only};
constexpr auto kEnumTables = enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 1>{&kGainModes});

constexpr auto kGroups = groupTree(kShadingGroups);
constexpr TailGroups kTail = tailGroups(3);

constexpr std::array<CatalogueParam, 1> kGrayTable = {lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail)};

constexpr auto kParams = joinParams(cxpRoiAndTrigger(kPixelFormat), kOverflowAndImageSelector,
                                    shadingAndNoiseFilter(255, 0.015625), lutHead(kTail), kGrayTable,
                                    lutFilesToSimulator(kTail, kFormat), miscellaneous(kTail));
static_assert(kParams.size() == 128);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables =
        vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, catalogueNames(), kEnumTables);
    return tables;
}

}  // namespace applet
