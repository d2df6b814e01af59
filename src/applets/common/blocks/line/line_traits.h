// The numbers of the line-scan applets of any port count (Grab2x2ScanRgb24 and the applets built like it): an
// applet takes these and changes those in which its design differs (line geometry, simulator speed, pixel
// and output formats, lookup tables). Its lists and row are line_tables.h's.
#pragma once

#include "engine/applet_table.h"
#include "engine/applet_traits.h"

namespace vexa::engine {

// The simulator at four pixels per 8 ns clock, a line of 8 to 16384 pixels in steps of 4 with one
// frame-buffer bank and two line-mirror memories of four pixels per word, images of at least 8 lines.
AppletTraits lineTraits();

// The image path of the RGB line-scan designs: RGB8 only, the 24-bit colour output, a lookup table per colour
// and the white balance of the RGB designs.
void useRgbLinePath(AppletTraits& t);

}  // namespace vexa::engine
