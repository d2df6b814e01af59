// Catalogue of Grab2x2FrameBayer8: the area blocks with the Bayer 8-bit formats and the 24-bit colour output,
// the white balance group between the image selector and the lookup table, and one table per colour.
#include "blocks/area/two_camera_catalogue.h"
#include "declaration.h"
#include "engine/applet_lists.h"

namespace applet {

const CatalogueTables& catalogueTables() {
    static const vexa::catalogue::area::TwoCameraCatalogue<kApplet.colour> catalogue(kApplet, kDesign);
    return catalogue.tables;
}

}  // namespace applet
