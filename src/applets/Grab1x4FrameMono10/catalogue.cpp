// Catalogue of Grab1x4FrameMono10: the one-camera gray area records with the 10-bit camera format, a line of
// 16288 pixels, the shading and noise filter on the 10-bit scale and a lookup table of 1024 entries.
#include "blocks/onecam/onecam_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

namespace onecam = vexa::catalogue::onecam;
namespace vt = vexa::tables;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono10", vt::cxp_pixel_format_mono10};
constexpr EnumTable kFormat{"FormatGray10", vt::FormatGray10};
constexpr auto kEnumTables = onecam::grayEnumTables(kPixelFormat, kFormat);

// The normalisation value in steps of 1/4096, the threshold up to 1023.
constexpr auto kParams = onecam::grayParams(
    kPixelFormat, kFormat,
    {.lineLimit = 16288, .scaleMax = 1023, .normalisationStep = 1.0 / 4096, .lutEntries = 1024});

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables = onecam::grayCatalogue(kApplet, kParams, kEnumTables);
    return tables;
}

}  // namespace applet
