// The table row of a line-scan applet of any port count (Grab2x2ScanRgb24, Grab2x2ScanMono12,
// Grab1x4ScanRgb24 and the applets built like them), from its declaration and its design (line_design.h): its
// catalogue (line_catalogue.h, of the declaration's camera colour), the numbers of lineTraits; the RGB camera
// takes RGB8 and the 24-bit colour output by default, a table per colour and the white balance, the gray one
// Mono8 and the gray output by default with one table; the line geometry's design paths follow the design's
// frame-buffer banks and line-mirror memories, and a gray design with the 12-bit selectors resolves their
// paths. The row starts with kLineStart; a one-camera applet refuses start flag bit 0, as every one-camera
// applet does.
#pragma once

#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::line {

// The row; the catalogue, numbers and lists it points at are built once and kept for as long as the library
// is loaded. An applet's tableRow() is `line::lineTable(kApplet, kDesign)`.
AppletTable lineTable(const AppletDeclaration& applet, const LineDesign& design);

}  // namespace vexa::engine::line
