// Catalogue data of Grab2x2FrameMono8: the 135 parameter names in list order with their ids (the seven host
// ids at indices 22 to 28 have no record), the DMA processes and the overflow events of the two ports; and
// the joined catalogue tables.
#include <vector>

#include "catalogue/standard_names.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {
namespace {

using namespace vexa::catalogue::names;

constexpr int kPulseFormGenerators = 4;
constexpr int kTriggerOutputs = 4;

constexpr CatalogueName kNoiseFilter[] = {
    listed("FG_NOISEFILTER", 110016),
};

constexpr CatalogueName kShading[] = {
    listed("FG_SHADING_ENABLE", 300109),
    listed("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 300104),
    listed("FG_SHADING_BLACK_FILENAME", 300103),
    listed("FG_SHADING_GRAY_FILENAME", 300101),
    listed("FG_SHADING_GAIN_CORRECTION_MODE", 300106),
    listed("FG_SHADING_GAIN_NORMALIZATION_VALUE", 300108),
    listed("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 300105),
    listed("FG_SHADING_APPLY_SETTINGS", 300107),
};
static_assert(allDescribed(kNoiseFilter) && allDescribed(kShading),
              "every listed name has a standard description");

}  // namespace

std::span<const CatalogueName> catalogueNames() {
    static const std::vector<CatalogueName> all =
        join({kImageAndSimulator, kNoiseFilter, lutAndProcessing(kGrayLutValues), kShading,
              areaTrigger(kPulseFormGenerators, kTriggerOutputs, true)});
    return all;
}

}  // namespace Grab2x2FrameMono8
