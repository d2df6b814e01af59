// The table row of a two-camera area applet with the four-generator trigger (Grab2x2FrameMono8,
// Grab2x2FrameBayer8 and the applets built like them), from its declaration and its design
// (two_camera_design.h): its catalogue (two_camera_catalogue.h, of the declaration's camera colour), the
// kind's numbers (fourGeneratorAreaTraits) with the design's formats, the design paths of twoCameraAreaPaths,
// and by the camera's colour
// - gray: the shading window of the design, the lookup table and shading blocks, the noise filter, shading
//   and gray table rows, keys and defaults (Mono8, the gray output), the shading start (kShadingAreaStart),
//   the shading applied after a port's keys and the coefficient store;
// - Bayer: the Bayer phase after every offset, the colour lookup tables and Bayer blocks, the colour table
//   and white balance rows, keys and defaults (BayerGR8, the 24-bit colour output) with the Bayer
//   pixel-format setter, the start values of a Bayer port, the area start (kAreaStart) and the phase written
//   after a port's keys.
#pragma once

#include "blocks/area/two_camera_design.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::area {

// The row; the catalogue, numbers and lists it points at are built once and kept for as long as the library
// is loaded. An applet's tableRow() is `area::twoCameraAreaTable(kApplet, kDesign)`.
AppletTable twoCameraAreaTable(const AppletDeclaration& applet, const TwoCameraAreaDesign& design);

}  // namespace vexa::engine::area
