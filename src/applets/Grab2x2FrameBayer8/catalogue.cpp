// Catalogue of Grab2x2FrameBayer8: the enumeration tables, the groups and the parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list. The
// records are the shared area blocks with the Bayer pixel formats and the 24-bit colour output, the white
// balance group between the image selector and the lookup table, and one table per colour.
#include "blocks/area/area_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

using namespace vexa::catalogue::area;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_bayer8", vt::cxp_pixel_format_bayer8};

constexpr auto kEnumTables = enumTables(kPixelFormat, kFormatColor24Only, std::array<const EnumTable*, 0>{});

enum OwnGroup : int { gWhiteBalance = kFirstOwnGroup };
constexpr auto kGroups = groupTree(kWhiteBalanceGroup);
constexpr TailGroups kTail = tailGroups(1);

constexpr auto kParams =
    joinParams(cxpRoiAndTrigger(kPixelFormat), kOverflowAndImageSelector,
               whiteBalanceGains(vexa::handlers::colour::kBayerGainOrder, gWhiteBalance), lutHead(kTail),
               colourLutValues(kTail), lutFilesToSimulator(kTail, kFormatColor24Only), miscellaneous(kTail));
static_assert(kParams.size() == 124);
static_assert(kGroups.size() == 25 && kEnumTables.size() == 21);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables =
        vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, catalogueNames(), kEnumTables);
    return tables;
}

}  // namespace applet
