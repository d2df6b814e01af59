// The catalogue of a two-camera area applet with the four-generator trigger (Grab2x2FrameMono8,
// Grab2x2FrameBayer8), from its declaration and design (two_camera_design.h): the area blocks with the
// design's pixel and output formats and, between the image selector and the lookup table, the records of its
// camera's image path: a gray camera's shading and noise filter (their groups, the gain correction modes) and
// one table, or a Bayer camera's white balance (its group, the gains in the Bayer order) and a table per
// colour. Header-only, so that a test links a catalogue without the engine.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "blocks/applet_catalogue.h"
#include "blocks/area/area_catalogue.h"
#include "blocks/area/two_camera_design.h"
#include "blocks/standard_names.h"
#include "engine/applet_identity.h"

namespace vexa::catalogue::area {

namespace twocam {

using vexa::engine::CameraColour;
using vexa::engine::area::TwoCameraAreaDesign;

inline constexpr TailGroups kGrayTail = tailGroups(static_cast<int>(kShadingGroups.size()));
enum BayerGroup : int { gWhiteBalance = kFirstOwnGroup };
inline constexpr TailGroups kBayerTail = tailGroups(static_cast<int>(kWhiteBalanceGroup.size()));

template <CameraColour Colour>
constexpr auto groups() {
    if constexpr (Colour == CameraColour::Bayer)
        return groupTree(kWhiteBalanceGroup);
    else
        return groupTree(kShadingGroups);
}

template <CameraColour Colour>
constexpr auto params(const TwoCameraAreaDesign& d) {
    if constexpr (Colour == CameraColour::Bayer) {
        return joinParams(cxpRoiAndTrigger(*d.pixelFormat), kOverflowAndImageSelector,
                          whiteBalanceGains(vexa::handlers::colour::kBayerGainOrder, gWhiteBalance),
                          lutHead(kBayerTail), colourLutValues(kBayerTail),
                          lutFilesToSimulator(kBayerTail, *d.format), miscellaneous(kBayerTail));
    } else {
        const std::array<CatalogueParam, 1> grayTable = {
            lutValues("FG_LUT_VALUE", "LUT Values", 300001, kGrayTail)};
        return joinParams(cxpRoiAndTrigger(*d.pixelFormat), kOverflowAndImageSelector,
                          shadingAndNoiseFilter(d.shading.scaleMax, d.shading.normalisationStep),
                          lutHead(kGrayTail), grayTable, lutFilesToSimulator(kGrayTail, *d.format),
                          miscellaneous(kGrayTail));
    }
}

template <CameraColour Colour>
using Params = decltype(params<Colour>(std::declval<const TwoCameraAreaDesign&>()));

template <CameraColour Colour>
constexpr auto enumTablesOf(const TwoCameraAreaDesign& d) {
    if constexpr (Colour == CameraColour::Bayer)
        return enumTables(*d.pixelFormat, *d.format, std::array<const EnumTable*, 0>{});
    else
        return enumTables(*d.pixelFormat, *d.format, std::array<const EnumTable*, 1>{&kGainModes});
}

template <CameraColour Colour>
using EnumTables = decltype(enumTablesOf<Colour>(std::declval<const TwoCameraAreaDesign&>()));

// The names in list order (the seven host ids at indices 22 to 28 have no record): image and simulator, a
// gray camera's noise filter, the lookup table and processing with the camera's tables, its shading or white
// balance names, then the trigger names of four generators and four outputs.
template <CameraColour Colour>
std::vector<CatalogueName> names() {
    namespace n = vexa::catalogue::names;
    if constexpr (Colour == CameraColour::Bayer)
        return n::join({n::kImageAndSimulator, n::lutAndProcessing(n::kColourLutValues), n::kWhiteBalance,
                        n::areaTrigger(4, 4, true)});
    else
        return n::join({n::kImageAndSimulator, n::kNoiseFilter, n::lutAndProcessing(n::kGrayLutValues),
                        n::kShading, n::areaTrigger(4, 4, true)});
}

}  // namespace twocam

// The catalogue of one applet of camera colour `Colour` (its declaration's), built once and kept by the
// applet: never copied or moved, the tables point into it.
template <vexa::engine::CameraColour Colour>
class TwoCameraCatalogue {
  public:
    TwoCameraCatalogue(const vexa::engine::AppletDeclaration& applet,
                       const vexa::engine::area::TwoCameraAreaDesign& design)
        : params_(twocam::params<Colour>(design)),
          enumTables_(twocam::enumTablesOf<Colour>(design)),
          names_(twocam::names<Colour>()),
          tables(appletCatalogue(applet, kGroups, params_, names_, enumTables_)) {}
    TwoCameraCatalogue(const TwoCameraCatalogue&) = delete;
    TwoCameraCatalogue& operator=(const TwoCameraCatalogue&) = delete;

  private:
    static constexpr auto kGroups = twocam::groups<Colour>();
    const twocam::Params<Colour> params_;
    const twocam::EnumTables<Colour> enumTables_;
    const std::vector<CatalogueName> names_;

  public:
    const CatalogueTables tables;
};

// The counts of the two paths' lists: groups, records of a port, enumeration tables.
namespace twocam {
static_assert(groups<CameraColour::Gray>().size() == 27 &&
              std::tuple_size_v<Params<CameraColour::Gray>> == 128 &&
              std::tuple_size_v<EnumTables<CameraColour::Gray>> == 22);
static_assert(groups<CameraColour::Bayer>().size() == 25 &&
              std::tuple_size_v<Params<CameraColour::Bayer>> == 124 &&
              std::tuple_size_v<EnumTables<CameraColour::Bayer>> == 21);
}  // namespace twocam

}  // namespace vexa::catalogue::area
