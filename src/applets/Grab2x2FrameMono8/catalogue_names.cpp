// Catalogue data of Grab2x2FrameMono8: the parameter names in list order with their ids (the seven host
// ids at indices 22 to 28 have no record), the DMA processes and the overflow events of the two ports; and
// the joined catalogue tables.
#include <vector>

#include "blocks/standard_names.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

using namespace vexa::catalogue::names;

constexpr int kPulseFormGenerators = 4;
constexpr int kTriggerOutputs = 4;

}  // namespace

std::span<const CatalogueName> catalogueNames() {
    static const std::vector<CatalogueName> all =
        join({kImageAndSimulator, kNoiseFilter, lutAndProcessing(kGrayLutValues), kShading,
              areaTrigger(kPulseFormGenerators, kTriggerOutputs, true)});
    return all;
}

}  // namespace applet
