// Catalogue data of the gray 12-bit line-scan applets: the 99 parameter names in list order with their ids
// (the seven host ids at indices 22 to 28 have no record): identity and board, image selector, region,
// mirroring, format and simulator, the gray lookup table, then the line trigger.
#include <vector>

#include "blocks/standard_names.h"
#include "tables.h"

namespace applet {

std::span<const CatalogueName> catalogueNames() {
    using namespace vexa::catalogue::names;
    static const std::vector<CatalogueName> all = lineNames({}, kGrayLutValues);
    return all;
}

}  // namespace applet
