// The numbers and design paths of the two-camera line-scan applets (Grab2x2ScanRgb24 and the applets built
// like it): an applet takes these and adds its own (pixel and output formats, lookup tables, colour, its
// start values). Their Info rows and table row are the two-camera ones of area_traits.h (twoCameraInfo with
// ScanKind::Line, twoCameraAreaTable with the start steps kLineStart).
#pragma once

#include <span>
#include <vector>

#include "applet_table.h"
#include "applet_traits.h"

namespace vexa::engine {

// Two ports, the board's digital I/O in design process 2, the simulator at four pixels per 8 ns clock, a line
// of 8 to 16384 pixels in steps of 4 with one frame-buffer bank and two line-mirror memories of four pixels
// per word, images of at least 8 lines.
AppletTraits twoCameraLineTraits(const char* name);

// The image path of the RGB line-scan designs: RGB8 only, the 24-bit colour output, a lookup table per colour
// and the white balance of the RGB designs.
void useRgbLinePath(AppletTraits& t);

// The design paths of the two-camera line-scan designs with one bank and two mirror memories, in the order
// they are resolved: per port the simulator's geometry, the applet's lookup tables (`lookupTables`) and the
// line window; the packet mode; the board; the image selector; the line geometry, overflow, mirroring and the
// rest of the simulator; the applet's white balance (`whiteBalance`, empty for none); the line trigger, the
// image trigger and the board's digital I/O. `portHead` holds the per-port head the first group names.
struct LinePathList {
    std::vector<const char*> portHead;
    std::vector<DesignPathGroup> groups;
};
LinePathList twoCameraLinePaths(std::span<const char* const> lookupTables,
                                std::span<const char* const> whiteBalance);

}  // namespace vexa::engine
