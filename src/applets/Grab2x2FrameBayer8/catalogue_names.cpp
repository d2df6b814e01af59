// Catalogue data of Grab2x2FrameBayer8: the parameter names in list order with their ids (the seven host
// ids at indices 22 to 28 have no record): the image and simulator names, the colour lookup tables at
// indices 55 to 67, the white balance gains, then the trigger names of four generators and four outputs.
#include <vector>

#include "blocks/standard_names.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const CatalogueName> catalogueNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = join(
        {kImageAndSimulator, lutAndProcessing(kColourLutValues), kWhiteBalance, areaTrigger(4, 4, true)});
    return all;
}

}  // namespace applet
