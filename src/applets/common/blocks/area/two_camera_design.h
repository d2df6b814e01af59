// What a two-camera area applet with the four-generator trigger (Grab2x2FrameMono8, Grab2x2FrameBayer8 and
// the applets built like them) states of its design beyond its declaration: its pixel and output formats, and
// the shading numbers of a gray design. The declaration's camera colour picks the image path: a gray camera
// with shading correction, dead-pixel interpolation and a noise filter and one lookup table, or a Bayer
// camera with the Bayer phase, the white balance and a lookup table per colour. The numbers, lists and row
// follow (two_camera_tables.h), and so does the catalogue (two_camera_catalogue.h).
#pragma once

#include <cstdint>

#include "catalogue/catalogue_tables.h"

namespace vexa::engine::area {

// The shading of a gray design: the window of the coefficient buffer that follows the region (columns x
// lines, its x in units of `windowXUnit` columns), the largest value of the pixel scale (the dead-pixel
// threshold's and the normalisation value's bound) and the step of the normalisation value.
struct TwoCameraShading {
    uint32_t windowColumns, windowLines, windowXUnit;
    uint32_t scaleMax;
    double normalisationStep;
};

// The camera's pixel formats and the output formats; a gray design's shading (a Bayer design has none).
struct TwoCameraAreaDesign {
    const EnumTable* pixelFormat;
    const EnumTable* format;
    TwoCameraShading shading{};
};

}  // namespace vexa::engine::area
