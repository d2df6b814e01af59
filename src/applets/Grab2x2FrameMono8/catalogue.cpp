// Catalogue of Grab2x2FrameMono8: the area blocks with the gray 8-bit formats, the shading and noise-filter
// records between the image selector and the lookup table, and the one gray table.
#include "blocks/area/two_camera_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

const CatalogueTables& catalogueTables() {
    static const vexa::catalogue::area::TwoCameraCatalogue<kApplet.colour> catalogue(kApplet, kDesign);
    return catalogue.tables;
}

}  // namespace applet
