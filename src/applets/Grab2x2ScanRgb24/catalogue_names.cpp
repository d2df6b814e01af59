// Catalogue data of Grab2x2ScanRgb24: the 104 parameter names in list order with their ids (the seven host
// ids at indices 22 to 28 have no record): identity and board, image selector, region, mirroring, format and
// simulator, the white balance gains at indices 56 to 58, the colour lookup tables, then the line trigger.
#include <vector>

#include "blocks/standard_names.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const CatalogueName> catalogueNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = lineNames(kRgbWhiteBalance, kColourLutValues);
    return all;
}

}  // namespace applet
