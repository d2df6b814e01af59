// Catalogue of Grab1x4FrameMono8: the one-camera gray area records with the 8-bit camera format and the one
// 8-bit output format, a region in steps of 32 pixels at least 64 wide, the shading and noise filter on the
// 8-bit scale and a lookup table of 256 entries.
#include "blocks/onecam/onecam_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

namespace onecam = vexa::catalogue::onecam;
namespace vt = vexa::tables;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kFormat{"FormatGray8Only", vt::FormatGray8Only};
constexpr auto kEnumTables = onecam::grayEnumTables(kPixelFormat, kFormat);

// The normalisation value in steps of 1/64, the threshold up to 255.
constexpr auto kParams = onecam::grayParams(kPixelFormat, kFormat,
                                            {.lineLimit = 16384,
                                             .widthMin = 64,
                                             .widthStep = 32,
                                             .scaleMax = 255,
                                             .normalisationStep = 1.0 / 64,
                                             .lutEntries = 256});

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables = onecam::grayCatalogue(kApplet, kParams, kEnumTables);
    return tables;
}

}  // namespace applet
