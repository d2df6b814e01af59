// Catalogue data of Grab1x4ScanRgb24 and Grab1x4ScanMono8: the list names in list order with their ids, those
// of every line-scan applet (the seven host ids at indices 22 to 28 have no record): 104 names with the RGB
// applet's white balance gains and three colour tables, 99 with the gray applet's one table.
#include <vector>

#include "blocks/standard_names.h"
#include "engine/applet_lists.h"
#include "variant.h"

namespace applet {

std::span<const CatalogueName> catalogueNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all =
        kColour ? lineNames(kRgbWhiteBalance, kColourLutValues) : lineNames({}, kGrayLutValues);
    return all;
}

}  // namespace applet
