// The parameter names of the one-camera area applets, the same in every applet of an image path: names in
// index order with their ids and descriptions (the seven host ids at indices 22 to 28 have no record and an
// empty description). The engine's internal maps are built from this list (names, indices, descriptions),
// then the direct register and raw design parameter names follow it.
#pragma once

#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "blocks/standard_names.h"

namespace vexa::engine::onecam {

// The gray shading path's names.
inline std::span<const CatalogueName> parameterNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all =
        join({kImageAndSimulator, kNoiseFilter, lutAndProcessing(kGrayLutValues), kShading,
              areaTrigger(4, 8, true)});
    return all;
}

// The names of the one-camera gray applet whose design describes its output paths: no noise filter and no
// shading, the custom right shift after the pixel depth.
inline std::span<const CatalogueName> outputPathParameterNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = [] {
        std::vector<CatalogueName> image(std::begin(kImageAndSimulator), std::end(kImageAndSimulator));
        for (auto it = image.begin(); it != image.end(); ++it) {
            if (std::string_view(it->name) == "FG_PIXELDEPTH") {
                image.insert(it + 1, std::begin(kCustomBitShift), std::end(kCustomBitShift));
                break;
            }
        }
        return join({image, lutAndProcessing(kGrayLutValues), areaTrigger(4, 8, true)});
    }();
    return all;
}

// The names of the one-camera Bayer applets: the colour lookup tables and the white balance in place of
// the gray table, the noise filter and the shading.
inline std::span<const CatalogueName> bayerParameterNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = join(
        {kImageAndSimulator, lutAndProcessing(kColourLutValues), kWhiteBalance, areaTrigger(4, 8, true)});
    return all;
}

}  // namespace vexa::engine::onecam
