// The table row of a one-camera area applet from its description.
#include "onecam_applet.h"

#include "blocks/kept_tables.h"
#include "blocks/onecam/onecam_catalogue.h"
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "handlers/colour/bayer.h"

namespace vexa::engine::onecam {

namespace {

// The lists of the applet's image path, the first of its pixel and output formats their defaults.
GrayAreaLists listsOf(const OneCameraArea& area, const ImageTraits& image, const CatalogueTables& catalogue) {
    switch (area.path) {
        case ImagePath::GrayShading:
            return grayAreaLists(image);
        case ImagePath::GrayOutputPaths:
            return outputPathGrayLists(catalogue.names, image);
        case ImagePath::Bayer:
            return bayerAreaLists(image);
    }
    return {};
}

// What the row points at.
struct Parts {
    Parts(const AppletDeclaration& applet, const OneCameraArea& area)
        : traits(traitsOf(area)),
          catalogue(applet, area),
          lists(listsOf(area, traits.image, catalogue.tables())) {}
    AppletTraits traits;
    vexa::catalogue::onecam::AreaCatalogue catalogue;
    GrayAreaLists lists;
};

}  // namespace

AppletTable buildAreaTable(const AppletDeclaration& applet, const OneCameraArea& area) {
    const Parts& parts = keepTables<Parts>(applet, area);
    const GrayAreaApplet row{
        .identity = {.applet = applet, .traits = &parts.traits, .catalogue = &parts.catalogue.tables()},
        .designPathOptions = designPathOptions(area)};
    switch (area.path) {
        case ImagePath::GrayShading:
            return grayAreaTable(row, parts.lists);
        case ImagePath::GrayOutputPaths:
            return outputPathGrayTable(row, parts.lists);
        case ImagePath::Bayer:
            return bayerAreaTable(row, parts.lists);
    }
    return grayAreaTable(row, parts.lists);
}

}  // namespace vexa::engine::onecam
