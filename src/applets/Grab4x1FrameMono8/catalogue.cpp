// Catalogue of Grab4x1FrameMono8: the gray area records without shading with the 8-bit formats, the
// trigger's output selections of two pulse-form generators, a region from 16 x 1 pixels and simulator parts
// from one clock cycle; the names of the gray area applets, cut to the design's trigger.
#include "blocks/area/area_catalogue.h"
#include "blocks/standard_names.h"
#include "declaration.h"
#include "engine/applet_lists.h"
#include "tables.h"

namespace applet {
namespace {

using namespace vexa::catalogue::area;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kFormat{"FormatGray8Only", vt::FormatGray8Only};
constexpr EnumTable kOutSelection{"TriggerOutSelection_Gen2", vt::TriggerOutSelection_Gen2};
constexpr EnumTable kOutStats{"TriggerOutStatsSources_Gen2", vt::TriggerOutStatsSources_Gen2};
constexpr TriggerTables kTriggerTables{&kOutSelection, &kOutStats};

constexpr auto kEnumTables =
    enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 0>{}, kAlignment, kTriggerTables);
constexpr auto kGroups = groupTree<kTrigger.pulseFormGenerators>(std::array<CatalogueGroup, 0>{});
constexpr auto kParams = grayParams<kTrigger>(
    kPixelFormat, kFormat, {.widthMin = 16, .heightMin = 1, .simulatorPartsMin = 1}, kTriggerTables);
static_assert(kParams.size() == 106);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const std::vector<CatalogueName> names = vexa::catalogue::names::grayAreaNames(kTrigger);
    static const CatalogueTables tables =
        vexa::catalogue::appletCatalogue(kApplet, kGroups, kParams, names, kEnumTables);
    return tables;
}

}  // namespace applet
