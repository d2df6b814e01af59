// Catalogue of Grab2x2FrameBayer8: the 21 enumeration tables, the 25 groups and the 124 parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list. The
// records are the shared area blocks with the Bayer pixel formats and the 24-bit colour output, the white
// balance group between the image selector and the lookup table, and one table per colour.
#include "catalogue/area_catalogue.h"
#include "tables.h"

namespace Grab2x2FrameBayer8 {
namespace {

using namespace vexa::catalogue::area;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_bayer8", vt::cxp_pixel_format_bayer8};
constexpr EnumTable kFormat{"FormatColor24Only", vt::FormatColor24Only};

constexpr auto kEnumTables = enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 0>{});

enum OwnGroup : int { gWhiteBalance = kFirstOwnGroup };
constexpr auto kGroups = groupTree(std::array<CatalogueGroup, 1>{{{"White Balance"}}});
constexpr TailGroups kTail = tailGroups(1);

// Gains of 0 to 4095/1024 in steps of 1/1024.
constexpr CatalogueParam gain(const char* fgName, const char* displayName, int id) {
    return doubleParam(fgName, displayName, id, gWhiteBalance, 0.0, 3.9990234375, 0.0009765625, kRw, kFixed);
}
constexpr std::array<CatalogueParam, 3> kWhiteBalance = {
    gain("FG_SCALINGFACTOR_GREEN", "Green Gain", 13030),
    gain("FG_SCALINGFACTOR_RED", "Red Gain", 13000),
    gain("FG_SCALINGFACTOR_BLUE", "Blue Gain", 13010),
};

constexpr std::array<CatalogueParam, 3> kColourTables = {
    lutValues("FG_LUT_VALUE_RED", "Red LUT Values", 300009, kTail),
    lutValues("FG_LUT_VALUE_GREEN", "Green LUT Values", 300010, kTail),
    lutValues("FG_LUT_VALUE_BLUE", "Blue LUT Values", 300011, kTail),
};

constexpr auto kParams =
    joinParams(cxpRoiAndTrigger(kPixelFormat), kOverflowAndImageSelector, kWhiteBalance, lutHead(kTail),
               kColourTables, lutFilesToSimulator(kTail, kFormat), miscellaneous(kTail));
static_assert(kParams.size() == 124);
static_assert(kGroups.size() == 25 && kEnumTables.size() == 21);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables =
        twoCameraCatalogue("Grab2x2FrameBayer8", kGroups, kParams, catalogueNames(), kEnumTables);
    return tables;
}

}  // namespace Grab2x2FrameBayer8
