// Catalogue of the one-camera area applets from their description (onecam_description.h): the groups and
// records of their one port in creation order, the value tables, the DMA map and the overflow event, joined
// with the names of their image path. The gray shading path (Grab1x2FrameMono12, Grab1x4FrameMono10,
// Grab1x4FrameMono8), the gray path whose design describes its output paths (Grab1x4FrameMono12) and the
// Bayer path (Grab1x4FrameBayer10, Grab1x2FrameBayer12) differ in their own groups and records; the applets
// in their formats, the line their region lies on, the pixel scale of the shading and the lookup table's
// size.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "blocks/applet_catalogue.h"
#include "blocks/area/area_catalogue.h"
#include "blocks/onecam/onecam_description.h"
#include "blocks/onecam/onecam_names.h"

namespace vexa::catalogue::onecam {

using vexa::engine::onecam::OneCameraArea;

// Region and trigger with eight outputs and no synchronized mode, on the applet's line and region steps.
constexpr auto roiAndTrigger(const OneCameraArea& a) {
    return area::cxpRoiAndTrigger<8, false>(a.pixelFormat, a.lineLimit, a.widthMin, a.widthStep);
}

// ---- The gray shading path -------------------------------------------------------------------------------

// The shading groups between the image selector and the lookup table.
inline constexpr auto kGroups = area::groupTree(area::kShadingGroups);
inline constexpr area::TailGroups kTail = area::tailGroups(3);

// The records: region and trigger, overflow and image selector, shading and noise filter on the applet's
// pixel scale, the lookup table, output format, simulator and the board.
constexpr std::array<CatalogueParam, 132> grayParams(const OneCameraArea& a) {
    const std::array<CatalogueParam, 1> table = {
        area::lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail, static_cast<int>(a.lutEntries()))};
    return joinParams(roiAndTrigger(a), area::kOverflowAndImageSelector,
                      area::shadingAndNoiseFilter(a.scaleMax(), a.normalisationStep), area::lutHead(kTail),
                      table, area::lutFilesToSimulator(kTail, a.format, a.lutEntries()),
                      area::miscellaneous(kTail));
}

// The value tables, the gain correction modes after the lookup-table ones.
constexpr auto grayEnumTables(const OneCameraArea& a) {
    return area::oneCameraEnumTables(a.pixelFormat, a.format,
                                     std::array<const EnumTable*, 1>{&area::kGainModes});
}

// ---- The gray path whose design describes its output paths -----------------------------------------------

inline constexpr auto kOutputPathGroups = area::groupTree(std::array<CatalogueGroup, 0>{});
inline constexpr area::TailGroups kOutputPathTail = area::tailGroups(0);
inline constexpr EnumTable kAlignmentWithCustom{"AlignmentModesBothWithCustom",
                                                vexa::tables::AlignmentModesBothWithCustom};

// The lookup-table files to the simulator with the custom right shift after the pixel depth.
constexpr std::array<CatalogueParam, 25> outputPathLutFilesToSimulator(const OneCameraArea& a) {
    const CatalogueParam shift =
        uintParam("FG_CUSTOM_BIT_SHIFT_RIGHT", "Bit Shift Right", 200396, kOutputPathTail.outputFormat, 0, 15,
                  1, area::kRw, area::kFixed, "bit");
    std::array<CatalogueParam, 25> all{};
    size_t i = 0;
    for (const CatalogueParam& p :
         area::lutFilesToSimulator(kOutputPathTail, a.format, a.lutEntries(), 2, kAlignmentWithCustom)) {
        all[i++] = p;
        if (std::string_view(p.fgName) == "FG_PIXELDEPTH")
            all[i++] = shift;
    }
    return all;
}

// The records: region and trigger, overflow and image selector, the lookup table, output format with the
// alignment's custom shift and the shift's own record, simulator and the board; no groups of their own.
constexpr std::array<CatalogueParam, 124> outputPathParams(const OneCameraArea& a) {
    const std::array<CatalogueParam, 1> table = {area::lutValues(
        "FG_LUT_VALUE", "LUT Values", 300001, kOutputPathTail, static_cast<int>(a.lutEntries()))};
    return joinParams(roiAndTrigger(a), area::kOverflowAndImageSelector, area::lutHead(kOutputPathTail),
                      table, outputPathLutFilesToSimulator(a), area::miscellaneous(kOutputPathTail));
}

// The value tables, the alignment with the custom shift.
constexpr auto outputPathEnumTables(const OneCameraArea& a) {
    return area::oneCameraEnumTables(a.pixelFormat, a.format, std::array<const EnumTable*, 0>{},
                                     kAlignmentWithCustom);
}

// ---- The Bayer path --------------------------------------------------------------------------------------

// Their groups: the white balance between the image selector and the lookup table.
inline constexpr auto kBayerGroups = area::groupTree(area::kWhiteBalanceGroup);
inline constexpr area::TailGroups kBayerTail = area::tailGroups(1);
inline constexpr EnumTable kFormatColor24_30_48{"FormatColor24_30_48", vexa::tables::FormatColor24_30_48};

// The records: region and trigger, overflow and image selector, the white balance, the three colour tables,
// output formats of 24, 30 and 48 bits, the simulator and the board.
constexpr std::array<CatalogueParam, 128> bayerParams(const OneCameraArea& a) {
    return joinParams(roiAndTrigger(a), area::kOverflowAndImageSelector,
                      area::whiteBalanceGains(vexa::handlers::colour::kBayerGainOrder, area::kFirstOwnGroup),
                      area::lutHead(kBayerTail),
                      area::colourLutValues(kBayerTail, static_cast<int>(a.lutEntries())),
                      area::lutFilesToSimulator(kBayerTail, kFormatColor24_30_48, a.lutEntries()),
                      area::miscellaneous(kBayerTail));
}

// The value tables.
constexpr auto bayerEnumTables(const OneCameraArea& a) {
    return area::oneCameraEnumTables(a.pixelFormat, kFormatColor24_30_48, std::array<const EnumTable*, 0>{});
}
static_assert(kBayerGroups.size() == 25);

// ---- An applet's catalogue ------------------------------------------------------------------------------

// The catalogue of one applet and the records and value tables it points at (the description is kept by the
// caller: the value tables point at its formats).
class AreaCatalogue {
  public:
    AreaCatalogue(const vexa::engine::AppletDeclaration& applet, const OneCameraArea& a) {
        using vexa::engine::onecam::ImagePath;
        std::span<const CatalogueGroup> groups;
        std::span<const CatalogueName> names;
        switch (a.path) {
            case ImagePath::GrayShading:
                keep(grayParams(a), grayEnumTables(a));
                groups = kGroups;
                names = vexa::engine::onecam::parameterNames();
                break;
            case ImagePath::GrayOutputPaths:
                keep(outputPathParams(a), outputPathEnumTables(a));
                groups = kOutputPathGroups;
                names = vexa::engine::onecam::outputPathParameterNames();
                break;
            case ImagePath::Bayer:
                keep(bayerParams(a), bayerEnumTables(a));
                groups = kBayerGroups;
                names = vexa::engine::onecam::bayerParameterNames();
                break;
        }
        tables_ = appletCatalogue(applet, groups, params_, names, enumTables_);
    }
    AreaCatalogue(const AreaCatalogue&) = delete;
    AreaCatalogue& operator=(const AreaCatalogue&) = delete;

    const CatalogueTables& tables() const { return tables_; }

  private:
    template <size_t P, size_t E>
    void keep(const std::array<CatalogueParam, P>& params,
              const std::array<const EnumTable*, E>& enumTables) {
        params_.assign(params.begin(), params.end());
        enumTables_.assign(enumTables.begin(), enumTables.end());
    }

    std::vector<CatalogueParam> params_;
    std::vector<const EnumTable*> enumTables_;
    CatalogueTables tables_;
};

}  // namespace vexa::catalogue::onecam
