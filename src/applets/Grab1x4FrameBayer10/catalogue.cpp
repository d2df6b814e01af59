// Catalogue of the one-camera Bayer applets: groups and records of their one port in creation order,
// the value tables, the DMA map and the overflow event, joined with their names. The applets differ in
// their pixel formats, the line their region lies on and the size of their colour tables.
#include "blocks/onecam/onecam_catalogue.h"
#include "tables.h"

namespace applet {
namespace {

namespace onecam = vexa::catalogue::onecam;

constexpr auto kEnumTables = onecam::bayerEnumTables(kVariant.pixelFormat);
constexpr auto kParams = onecam::bayerParams(
    kVariant.pixelFormat, {.lineLimit = kVariant.lineLimit, .lutEntries = 1 << kVariant.lutBits});
static_assert(onecam::kBayerGroups.size() == 25 && kEnumTables.size() == 20);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables = onecam::bayerCatalogue(kApplet, kParams, kEnumTables);
    return tables;
}

}  // namespace applet
