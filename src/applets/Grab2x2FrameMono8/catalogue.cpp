// Catalogue of Grab2x2FrameMono8: the 22 enumeration tables, the 27 groups and the 128 parameter records of
// each port in creation order, the DMA map and the overflow events, joined with the parameter list. The
// records are the shared area blocks with the gray formats, the shading and noise-filter records between the
// image selector and the lookup table, and the one gray table.
#include "catalogue/area_catalogue.h"
#include "shading/shading_family.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {
namespace {

using namespace vexa::catalogue::area;

constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vt::cxp_pixel_format_mono8};
constexpr EnumTable kFormat{"FormatGray8Only", vt::FormatGray8Only};
constexpr EnumTable kGainModes{"ShadingGainCorrectionModes", vt::ShadingGainCorrectionModes};

constexpr auto kEnumTables = enumTables(kPixelFormat, kFormat, std::array<const EnumTable*, 1>{&kGainModes});

// The applet's own groups, between the image selector and the lookup table.
enum OwnGroup : int { gShading = kFirstOwnGroup, gAutoShading, gNoiseFilter };
constexpr auto kGroups = groupTree(std::array<CatalogueGroup, 3>{{
    {"Shading Correction"},
    {"Auto Shading Correction", gShading},
    {"Noise Filter"},
}});
constexpr TailGroups kTail = tailGroups(3);

// Shading Correction / Auto Shading Correction, then the group's own records, then the noise filter.
constexpr std::array<CatalogueParam, 9> kShadingAndNoiseFilter = {
    stringParam("FG_SHADING_BLACK_FILENAME", "Black Image", 300103, gAutoShading, kRw, kFixed,
                "*.tif *.tiff"),
    stringParam("FG_SHADING_GRAY_FILENAME", "Gray Image", 300101, gAutoShading, kRw, kFixed, "*.tif *.tiff"),
    enumParam("FG_SHADING_GAIN_CORRECTION_MODE", "Gain Correction Mode ", 300106, gAutoShading, kRw, kFixed,
              kGainModes),
    doubleParam("FG_SHADING_GAIN_NORMALIZATION_VALUE", "Gain Normalization Value", 300108, gAutoShading, 0.0,
                255.0, 0.015625, kRw, kFixed),
    uintParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", "Dead Pixel Interpolation Threshold", 300105,
              gAutoShading, 0, 255, 1, kRw, kFixed),
    enumParam("FG_SHADING_APPLY_SETTINGS", "Apply Settings ", 300107, gAutoShading, 3, kFixed, kApply),
    enumParam("FG_SHADING_ENABLE", "Enable", 300109, gShading, kRw, kFixed, kOnOff),
    enumParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", "Dead Pixel Interpolation ", 300104, gShading,
              kRw, kFixed, kOnOff),
    enumParam("FG_NOISEFILTER", "Noise Filter", 110016, gNoiseFilter, kRw, kFixed, kOnOff),
};

constexpr std::array<CatalogueParam, 1> kGrayTable = {lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail)};

constexpr auto kParams =
    joinParams(cxpRoiAndTrigger(kPixelFormat), kOverflowAndImageSelector, kShadingAndNoiseFilter,
               lutHead(kTail), kGrayTable, lutFilesToSimulator(kTail, kFormat), miscellaneous(kTail));
static_assert(kParams.size() == 128);

}  // namespace

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables =
        twoCameraCatalogue("Grab2x2FrameMono8", kGroups, kParams, catalogueNames(), kEnumTables);
    return tables;
}

}  // namespace Grab2x2FrameMono8
