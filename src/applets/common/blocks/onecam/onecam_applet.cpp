// The table row of a one-camera area applet from its description.
#include "onecam_applet.h"

#include "blocks/kept_tables.h"
#include "blocks/onecam/onecam_catalogue.h"
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "handlers/colour/bayer.h"

namespace vexa::engine::onecam {

namespace {

// The lists of the applet's image path, the camera's first format their default.
GrayAreaLists listsOf(const OneCameraArea& area, const CatalogueTables& catalogue) {
    const EnumField& first = area.pixelFormat.entries.front();
    switch (area.path) {
        case ImagePath::GrayShading:
            return grayAreaLists(first.value, first.defName);
        case ImagePath::GrayOutputPaths:
            return outputPathGrayLists(catalogue.names, first.value, first.defName);
        case ImagePath::Bayer:
            return bayerAreaLists();
    }
    return {};
}

// What the row points at.
struct Parts {
    Parts(const AppletDeclaration& applet, const OneCameraArea& area)
        : traits(traitsOf(area)), catalogue(applet, area), lists(listsOf(area, catalogue.tables())) {}
    AppletTraits traits;
    vexa::catalogue::onecam::AreaCatalogue catalogue;
    GrayAreaLists lists;
};

}  // namespace

void setStartValues(const OneCameraArea& area, PortCache& cache) {
    if (area.path == ImagePath::Bayer) {
        vexa::handlers::colour::initBayerPort(cache);
        return;
    }
    cache.FG_PIXELFORMAT = area.pixelFormat.entries.front().value;
    if (area.path == ImagePath::GrayShading)
        cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = area.scaleMax();
}

AppletTable buildAreaTable(const AppletDeclaration& applet, const OneCameraArea& area,
                           void (*startValues)(PortCache& cache, int port)) {
    const Parts& parts = keepTables<Parts>(applet, area);
    const GrayAreaApplet row{
        .identity = {.applet = applet, .traits = &parts.traits, .catalogue = &parts.catalogue.tables()},
        .initCache = startValues,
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
