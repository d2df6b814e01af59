// The parameter names of the one-camera gray area applets with shading, the same in each of them: names
// in index order with their ids and descriptions (the seven host ids at indices 22 to 28 have no record and
// an empty description). The engine's internal maps are built from this list (names, indices, descriptions),
// then the direct register and raw design parameter names follow it.
#pragma once

#include <span>
#include <vector>

#include "blocks/standard_names.h"

namespace vexa::engine::onecam {

inline std::span<const CatalogueName> parameterNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all =
        join({kImageAndSimulator, kNoiseFilter, lutAndProcessing(kGrayLutValues), kShading,
              areaTrigger(4, 8, true)});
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
