// Catalogue of Grab1x2FrameMono12: the 21 enumeration tables, the 27 groups and the 132 parameter records of
// its one port in creation order, the DMA map and the overflow event, joined with the names of the
// one-camera area applets. The records are the shared area blocks with the 8/10/12-bit formats, eight trigger
// outputs and no synchronized trigger mode, the shading and noise filter on the 12-bit scale and a lookup
// table of 4096 entries.
#include "catalogue/area_catalogue.h"
#include "handlers/onecam/onecam_names.h"
#include "tables.h"

namespace Grab1x2FrameMono12 {
namespace {

using namespace vexa::catalogue::area;

constexpr int kLutEntries = 4096;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8_10_12", vt::cxp_pixel_format_mono8_10_12};
constexpr EnumTable kFormat{"FormatGray10", vt::FormatGray10};
constexpr auto kEnumTables =
    oneCameraEnumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 1>{&kGainModes});

constexpr auto kGroups = groupTree(kShadingGroups);
constexpr TailGroups kTail = tailGroups(3);

constexpr std::array<CatalogueParam, 1> kGrayTable = {
    lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail, kLutEntries)};

// The normalisation value in steps of 1/4096, the threshold up to 4095.
constexpr auto kParams = joinParams(cxpRoiAndTrigger<8, false>(kPixelFormat), kOverflowAndImageSelector,
                                    shadingAndNoiseFilter(4095, 1.0 / 4096), lutHead(kTail), kGrayTable,
                                    lutFilesToSimulator(kTail, kFormat, kLutEntries), miscellaneous(kTail));
static_assert(kParams.size() == 132);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables{
        .appletName = "Grab1x2FrameMono12",
        .nrOfPorts = 1,
        .groups = kGroups,
        .params = kParams,
        .names = vexa::handlers::onecam::parameterNames(),
        .enumTables = kEnumTables,
        .dmaProcesses = std::span(kTwoCameraDmaProcesses).first(1),
        .portEvents = std::span(kTwoCameraPortEvents).first(1),
    };
    return tables;
}

}  // namespace Grab1x2FrameMono12
