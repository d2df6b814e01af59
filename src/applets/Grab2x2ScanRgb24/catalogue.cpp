// Catalogue of Grab2x2ScanRgb24: the enumeration tables, the groups and the parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list. The
// records are the shared line-scan blocks with the RGB pixel format and the 24-bit colour output, the white
// balance group after the image selector, and one table per colour.
#include <vector>

#include "blocks/line/line_catalogue.h"
#include "blocks/standard_names.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

using namespace vexa::catalogue::line;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_rgb8", vt::cxp_pixel_format_rgb8};

constexpr auto kEnumTables = enumTables(kPixelFormat, kFormatColor24Only, std::array<const EnumTable*, 0>{});

enum OwnGroup : int { gWhiteBalance = kFirstOwnGroup };
constexpr auto kGroups = groupTree(kWhiteBalanceGroup);
constexpr TailGroups kTail = tailGroups(1);

constexpr auto kParams = joinParams(cxpToImageSelector(kPixelFormat, 8, 4),
                                    whiteBalanceGains(vexa::handlers::colour::kRgbGainOrder, gWhiteBalance),
                                    lutHead(kTail), colourLutValues(kTail),
                                    lutFilesToSimulator(kTail, kFormatColor24Only, 256.0, kSimulatorPartsMin),
                                    miscellaneous(kTail));
static_assert(kParams.size() == 97);
static_assert(kGroups.size() == 22 && kEnumTables.size() == 23);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const std::vector<CatalogueName> names = vexa::catalogue::names::lineNames(
        vexa::catalogue::names::kRgbWhiteBalance, vexa::catalogue::names::kColourLutValues);
    static const CatalogueTables tables = [] {
        CatalogueTables t = vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, names, kEnumTables);
        // The texts this applet gives the software trigger, the digital input and the white balance.
        static const std::vector<OwnDescription> own =
            vexa::joinBlocks<OwnDescription>({vexa::catalogue::names::kLineDescriptions,
                                              vexa::catalogue::names::kRgbWhiteBalanceDescriptions});
        t.ownDescriptions = own;
        return t;
    }();
    return tables;
}

}  // namespace applet
