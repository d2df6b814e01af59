// Catalogue of Grab2x2ScanRgb24: the line-scan blocks with the RGB pixel format, the line of its design and
// the 24-bit colour output, the white balance group after the image selector, and one table per colour.
#include "blocks/line/line_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

const CatalogueTables& catalogueTables() {
    static const vexa::catalogue::line::LineCatalogue<kApplet.colour> catalogue(kApplet, kDesign);
    return catalogue.tables;
}

}  // namespace applet
