// The numbers of a line-scan applet of any port count (Grab2x2ScanRgb24 and the applets built like it), from
// its declaration and design (line_design.h). Its lists and row are line_tables.h's.
#pragma once

#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"
#include "engine/applet_traits.h"

namespace vexa::engine::line {

// Images of at least 8 lines; the design's formats, line geometry and simulator speed; an RGB camera's
// lookup table per colour and the white balance of the RGB designs; a gray design's 12-bit selector path
// (useGrayFormatSelectors) where it has one.
AppletTraits lineTraits(const AppletDeclaration& applet, const LineDesign& design);

}  // namespace vexa::engine::line
