// Catalogue of Grab1x4ScanRgb24 and Grab1x4ScanMono8: the enumeration tables, the groups and parameter
// records of the one port in creation order, the DMA map and the overflow event, joined with the list names.
// The records are the shared line-scan blocks with the variant's pixel format, output format and line width
// (from 32 in steps of 16, or from 64 in steps of 32); the RGB applet has the white
// balance group after the image selector and a table per colour, the gray applet one
// table.
#include <vector>

#include "blocks/line/line_catalogue.h"
#include "blocks/standard_names.h"
#include "engine/applet_lists.h"
#include "variant.h"

namespace applet {
namespace {

using namespace vexa::catalogue::line;

constexpr EnumTable kPixelFormat = kColour ? EnumTable{"cxp_pixel_format_rgb8", vt::cxp_pixel_format_rgb8}
                                           : EnumTable{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kFormat =
    kColour ? kFormatColor24Only : EnumTable{"FormatGray8Only", vt::FormatGray8Only};
constexpr auto kEnumTables = enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 0>{});
static_assert(kEnumTables.size() == 23);

constexpr auto kImageHead = cxpToImageSelector(kPixelFormat, kVariant.widthMin, kVariant.widthStep);
constexpr auto lutTail(TailGroups tail) {
    return lutFilesToSimulator(tail, kFormat, 256.0, kSimulatorPartsMin);
}

// RGB: the white balance group and its gains, a table per colour.
enum OwnGroup : int { gWhiteBalance = kFirstOwnGroup };
constexpr auto kRgbGroups = groupTree(kWhiteBalanceGroup);
constexpr TailGroups kRgbTail = tailGroups(1);
constexpr auto kRgbParams =
    joinParams(kImageHead, whiteBalanceGains(vexa::handlers::colour::kRgbGainOrder, gWhiteBalance),
               lutHead(kRgbTail), colourLutValues(kRgbTail), lutTail(kRgbTail), miscellaneous(kRgbTail));
static_assert(kRgbGroups.size() == 22 && kRgbParams.size() == 97);

// Gray: one table.
constexpr auto kGrayGroups = groupTree(std::array<CatalogueGroup, 0>{});
constexpr TailGroups kGrayTail = tailGroups(0);
constexpr auto kGrayParams =
    joinParams(kImageHead, lutHead(kGrayTail),
               std::array<CatalogueParam, 1>{lutValues("FG_LUT_VALUE", "LUT Values", 300001, kGrayTail)},
               lutTail(kGrayTail), miscellaneous(kGrayTail));
static_assert(kGrayGroups.size() == 21 && kGrayParams.size() == 92);

}  // namespace

const CatalogueTables& catalogueTables() {
    namespace names = vexa::catalogue::names;
    // The texts the line-scan applets give the software trigger and the digital input, and the RGB applet's
    // white balance texts.
    static const std::vector<OwnDescription> rgbOwn =
        vexa::joinBlocks<OwnDescription>({names::kLineDescriptions, names::kRgbWhiteBalanceDescriptions});
    static const std::vector<CatalogueName> listNames =
        kColour ? names::lineNames(names::kRgbWhiteBalance, names::kColourLutValues)
                : names::lineNames({}, names::kGrayLutValues);
    static const CatalogueTables tables = [] {
        CatalogueTables t = vexa::catalogue::appletCatalogue(
            kApplet, kColour ? std::span<const CatalogueGroup>(kRgbGroups) : kGrayGroups,
            kColour ? std::span<const CatalogueParam>(kRgbParams) : kGrayParams, listNames, kEnumTables);
        t.ownDescriptions = kColour ? std::span<const OwnDescription>(rgbOwn)
                                    : std::span<const OwnDescription>(names::kLineDescriptions);
        return t;
    }();
    return tables;
}

}  // namespace applet
