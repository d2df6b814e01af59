// Catalogue of Grab1x2FrameMono12: the one-camera gray area records with the 8/10/12-bit formats, the
// shading and noise filter on the 12-bit scale and a lookup table of 4096 entries.
#include "blocks/onecam/onecam_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

namespace onecam = vexa::catalogue::onecam;
namespace vt = vexa::tables;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8_10_12", vt::cxp_pixel_format_mono8_10_12};
constexpr EnumTable kFormat{"FormatGray10", vt::FormatGray10};
constexpr auto kEnumTables = onecam::grayEnumTables(kPixelFormat, kFormat);

// The normalisation value in steps of 1/4096, the threshold up to 4095.
constexpr auto kParams = onecam::grayParams(
    kPixelFormat, kFormat,
    {.lineLimit = 16384, .scaleMax = 4095, .normalisationStep = 1.0 / 4096, .lutEntries = 4096});

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables = onecam::grayCatalogue(kApplet, kParams, kEnumTables);
    return tables;
}

}  // namespace applet
