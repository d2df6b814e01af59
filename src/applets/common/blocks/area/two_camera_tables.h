// The numbers, lists and table row of a two-camera area applet with the four-generator trigger
// (Grab2x2FrameMono8, Grab2x2FrameBayer8 and the applets built like them), from its declaration, its design
// (two_camera_design.h) and its catalogue: the kind's numbers (twoCameraAreaTraits) with the design's
// formats, the design paths of twoCameraAreaPaths, and by the camera's colour
// - gray: the shading window of the design, the lookup table and shading blocks, the noise filter, shading
// and
//   gray table rows, keys and defaults (Mono8, the gray output), the shading start (kShadingAreaStart), the
//   shading applied after a port's keys and the coefficient store;
// - Bayer: the Bayer phase after every offset, the colour lookup tables and Bayer blocks, the colour table
// and
//   white balance rows, keys and defaults (BayerGR8, the 24-bit colour output) with the Bayer pixel-format
//   setter, the start values of a Bayer port, the area start (kAreaStart) and the phase written after a
//   port's keys.
#pragma once

#include <vector>

#include "blocks/area/two_camera_design.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::area {

// Built once and kept by the applet: never copied or moved, the row points into it.
struct TwoCameraAreaTables {
    TwoCameraAreaTables(const AppletDeclaration& applet, const TwoCameraAreaDesign& design,
                        const CatalogueTables& catalogue);
    TwoCameraAreaTables(const TwoCameraAreaTables&) = delete;
    TwoCameraAreaTables& operator=(const TwoCameraAreaTables&) = delete;

    const AppletTraits traits;
    const std::vector<DesignPathGroup> designPaths;
    const std::vector<WriteRow> writes;
    const std::vector<ReadRow> reads;
    const std::vector<ConfigKey> configKeys;
    const std::vector<DefaultRow> defaultRows;
    const AppletTable row;
};

}  // namespace vexa::engine::area
