// Catalogue of the one-camera gray area applets with shading (Grab1x2FrameMono12, Grab1x4FrameMono10 and the
// applets built like them), and of the one-camera Bayer applets (below): the groups and records of their
// one port in creation order, the value tables, the DMA map and the overflow event, joined with the 139
// names of the one-camera area applets. The applets differ in their pixel formats and output formats, the
// line their region lies on, the pixel scale of the shading and the size of the lookup table.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "blocks/applet_catalogue.h"
#include "blocks/area/area_catalogue.h"
#include "blocks/onecam/onecam_names.h"

namespace vexa::catalogue::onecam {

// The shading groups between the image selector and the lookup table.
inline constexpr auto kGroups = area::groupTree(area::kShadingGroups);
inline constexpr area::TailGroups kTail = area::tailGroups(3);

struct GrayNumbers {
    uint32_t lineLimit;        // x offset + width (16384, or less where lines are packed)
    uint32_t widthMin = 32;    // narrowest region
    uint32_t widthStep = 16;   // step of the width and the x offset
    uint32_t scaleMax;         // largest dead-pixel threshold and normalisation value (4095, 1023)
    double normalisationStep;  // step of the normalisation value
    int lutEntries;            // lookup-table entries (4096, 1024), also the processing gain's bound
};

// The records: region and trigger with eight outputs and no synchronized mode, overflow and image selector,
// shading and noise filter, the lookup table, output format, simulator and the board.
constexpr std::array<CatalogueParam, 132> grayParams(const EnumTable& pixelFormat, const EnumTable& format,
                                                     const GrayNumbers& n) {
    const std::array<CatalogueParam, 1> table = {
        area::lutValues("FG_LUT_VALUE", "LUT Values", 300001, kTail, n.lutEntries)};
    return joinParams(area::cxpRoiAndTrigger<8, false>(pixelFormat, n.lineLimit, n.widthMin, n.widthStep),
                      area::kOverflowAndImageSelector,
                      area::shadingAndNoiseFilter(n.scaleMax, n.normalisationStep), area::lutHead(kTail),
                      table, area::lutFilesToSimulator(kTail, format, n.lutEntries),
                      area::miscellaneous(kTail));
}

// The value tables, the gain correction modes after the lookup-table ones.
constexpr auto grayEnumTables(const EnumTable& pixelFormat, const EnumTable& format) {
    return area::oneCameraEnumTables(pixelFormat, format, std::array<const EnumTable*, 1>{&area::kGainModes});
}

// The catalogue of one applet from its records and value tables (kept by the caller).
inline CatalogueTables grayCatalogue(const vexa::engine::AppletDeclaration& applet,
                                     std::span<const CatalogueParam> params,
                                     std::span<const EnumTable* const> enumTables) {
    return appletCatalogue(applet, kGroups, params, vexa::engine::onecam::parameterNames(), enumTables);
}

// ---- The one-camera Bayer applets ------------------------------------------------------------------------

// Their groups: the white balance between the image selector and the lookup table.
inline constexpr auto kBayerGroups = area::groupTree(area::kWhiteBalanceGroup);
inline constexpr area::TailGroups kBayerTail = area::tailGroups(1);
inline constexpr EnumTable kFormatColor24_30_48{"FormatColor24_30_48", vexa::tables::FormatColor24_30_48};

struct BayerNumbers {
    uint32_t lineLimit;  // x offset + width (16384, or less where lines are packed)
    int lutEntries;      // entries of each colour table, also the processing gain's bound
};

// The records: region and trigger with eight outputs and no synchronized mode, overflow and image
// selector, the white balance, the three colour tables, output formats of 24, 30 and 48 bits, the simulator
// and the board.
constexpr std::array<CatalogueParam, 128> bayerParams(const EnumTable& pixelFormat, const BayerNumbers& n) {
    return joinParams(area::cxpRoiAndTrigger<8, false>(pixelFormat, n.lineLimit),
                      area::kOverflowAndImageSelector,
                      area::whiteBalanceGains(vexa::handlers::colour::kBayerGainOrder, area::kFirstOwnGroup),
                      area::lutHead(kBayerTail), area::colourLutValues(kBayerTail, n.lutEntries),
                      area::lutFilesToSimulator(kBayerTail, kFormatColor24_30_48, n.lutEntries),
                      area::miscellaneous(kBayerTail));
}

// The value tables.
constexpr auto bayerEnumTables(const EnumTable& pixelFormat) {
    return area::oneCameraEnumTables(pixelFormat, kFormatColor24_30_48, std::array<const EnumTable*, 0>{});
}

// The catalogue of one Bayer applet from its records and value tables (kept by the caller).
inline CatalogueTables bayerCatalogue(const vexa::engine::AppletDeclaration& applet,
                                      std::span<const CatalogueParam> params,
                                      std::span<const EnumTable* const> enumTables) {
    CatalogueTables tables = grayCatalogue(applet, params, enumTables);
    tables.groups = kBayerGroups;
    tables.names = vexa::engine::onecam::bayerParameterNames();
    return tables;
}

}  // namespace vexa::catalogue::onecam
