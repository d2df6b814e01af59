// Catalogue of Grab1x4ScanRgb24 and Grab1x4ScanMono8: the line-scan blocks with the variant's pixel format,
// output format and line (from 32 in steps of 16, or from 64 in steps of 32); the RGB applet has the white
// balance group after the image selector and a table per colour, the gray applet one table.
#include "blocks/line/line_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

const CatalogueTables& catalogueTables() {
    static const vexa::catalogue::line::LineCatalogue<kApplet.colour> catalogue(kApplet, kDesign);
    return catalogue.tables;
}

}  // namespace applet
