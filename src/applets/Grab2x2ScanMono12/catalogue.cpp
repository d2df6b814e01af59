// Catalogue of the gray 12-bit line-scan applets: the line-scan blocks with the Mono8/10/12 pixel formats,
// the line from the applet's minimum width in steps of 16, the 8/10/12/16-bit gray output and a lookup
// table of 4096 entries.
#include "blocks/line/line_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

const CatalogueTables& catalogueTables() {
    static const vexa::catalogue::line::LineCatalogue<kApplet.colour> catalogue(kApplet, kDesign);
    return catalogue.tables;
}

}  // namespace applet
