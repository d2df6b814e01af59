// The catalogue, numbers, lists and row of the two-camera area applets.
#include "two_camera_tables.h"

#include <vector>

#include "blocks/area/area_design_paths.h"
#include "blocks/area/area_dispatch.h"
#include "blocks/area/area_traits.h"
#include "blocks/area/two_camera_catalogue.h"
#include "blocks/kept_tables.h"
#include "blocks/standard_config_keys.h"
#include "blocks/standard_defaults.h"
#include "blocks/start_routines.h"
#include "handlers/colour/bayer.h"
#include "handlers/handler_families.h"

namespace vexa::engine::area {

namespace {

namespace colour = vexa::handlers::colour;

bool isBayer(const AppletDeclaration& applet) {
    return applet.colour == CameraColour::Bayer;
}

AppletTraits traitsOf(const AppletDeclaration& applet, const TwoCameraAreaDesign& design) {
    AppletTraits t = fourGeneratorAreaTraits();
    t.image.pixelFormats = design.pixelFormat->entries;
    t.image.outputFormats = design.format->entries;
    if (isBayer(applet)) {
        // The offsets carry the Bayer phase; one table per colour.
        t.image.offsetHook = colour::writeBayerPhase;
        t.image.lutChannels = kColourLut;
    } else {
        // The shading coefficient buffer follows the region.
        t.image.shadingWindowColumns = design.shading.windowColumns;
        t.image.shadingWindowLines = design.shading.windowLines;
        t.image.shadingWindowXUnit = design.shading.windowXUnit;
    }
    return t;
}

// Per camera process the simulator, the lookup tables and the shading or Bayer blocks, buffer and camera; the
// board; per camera in the trigger process the trigger, port 1's synchronized mode, the shared blocks.
std::vector<DesignPathGroup> designPathsOf(const AppletDeclaration& applet) {
    static const std::span<const char* const> kGray[] = {paths::kLookupTable, paths::kShading};
    static const std::span<const char* const> kBayer[] = {paths::kColourLookupTable, paths::kBayer};
    return twoCameraAreaPaths(isBayer(applet) ? kBayer : kGray);
}

const WriteRow kBayerPixelFormat[] = {
    {200368, "FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT},
};

std::vector<WriteRow> writesOf(const AppletDeclaration& applet, std::span<const CatalogueName> names) {
    if (isBayer(applet))
        return dispatch::areaWriteRows(dispatch::joinWrites({kBayerPixelFormat, dispatch::colourSetters()}),
                                       names);
    return dispatch::areaWriteRows(dispatch::grayShadingSetters(), names);
}

std::vector<ReadRow> readsOf(const AppletDeclaration& applet) {
    return dispatch::areaReadRows(isBayer(applet) ? dispatch::colourReads() : dispatch::grayShadingReads());
}

std::vector<ConfigKey> keysOf(const AppletDeclaration& applet) {
    if (isBayer(applet))
        return keys::joinKeys({keys::imageAndSimulatorKeys(colour::set_sdk_param_FG_PIXELFORMAT),
                               keys::lutAndProcessingKeys(), keys::whiteBalanceKeys(colour::kBayerGainOrder),
                               keys::triggerKeys(4, 4)});
    return keys::grayShadingAreaKeys(4);
}

// The image rows at the first of the design's pixel and output formats (`image`).
std::vector<DefaultRow> defaultsOf(const AppletDeclaration& applet, const ImageTraits& image) {
    using defaults::firstOf;
    if (isBayer(applet))
        return defaults::joinDefaults(
            {defaults::imageAndSimulatorDefaults(
                 firstOf("FG_PIXELFORMAT", colour::set_sdk_param_FG_PIXELFORMAT, image.pixelFormats),
                 firstOf("FG_FORMAT", set_sdk_param_FG_FORMAT, image.outputFormats)),
             defaults::lutTypeDefaults(), defaults::whiteBalanceDefaults(colour::kBayerGainOrder),
             defaults::triggerDefaults(4, 4)});
    return defaults::grayShadingAreaDefaults(4, image);
}

// What the row points at: never copied or moved.
struct TwoCameraAreaTables {
    TwoCameraAreaTables(const AppletDeclaration& applet, const TwoCameraAreaDesign& design,
                        const CatalogueTables& catalogue);
    TwoCameraAreaTables(const TwoCameraAreaTables&) = delete;
    TwoCameraAreaTables& operator=(const TwoCameraAreaTables&) = delete;

    const AppletTraits traits;
    const KeptLists lists;
    const AppletTable row;
};

TwoCameraAreaTables::TwoCameraAreaTables(const AppletDeclaration& applet, const TwoCameraAreaDesign& design,
                                         const CatalogueTables& catalogue)
    : traits(traitsOf(applet, design)),
      lists{.designPaths = designPathsOf(applet),
            .writes = writesOf(applet, catalogue.names),
            .reads = readsOf(applet),
            .keys = keysOf(applet),
            .defaults = defaultsOf(applet, traits.image)},
      row([&] {
          AppletTable t =
              rowFromLists({.applet = applet, .traits = &traits, .catalogue = &catalogue}, lists.view());
          if (isBayer(applet)) {
              t.startSteps = kAreaStart;
              // After a port's keys: the phase of the stored base phase and the offsets the load kept.
              keys::bayerPhaseAfterLoad(t);
          } else {
              t.startSteps = kShadingAreaStart;
              keys::shadingAfterLoad(t);
              t.hasShading = true;  // coefficient store of the default shading layout (16384 x 8192, 8-bit)
          }
          return t;
      }()) {}

// The catalogue of the camera's colour, kept.
const CatalogueTables& catalogueOf(const AppletDeclaration& applet, const TwoCameraAreaDesign& design) {
    using vexa::catalogue::area::TwoCameraCatalogue;
    if (isBayer(applet))
        return keepTables<TwoCameraCatalogue<CameraColour::Bayer>>(applet, design).tables;
    return keepTables<TwoCameraCatalogue<CameraColour::Gray>>(applet, design).tables;
}

}  // namespace

AppletTable twoCameraAreaTable(const AppletDeclaration& applet, const TwoCameraAreaDesign& design) {
    return keepTables<TwoCameraAreaTables>(applet, design, catalogueOf(applet, design)).row;
}

}  // namespace vexa::engine::area
