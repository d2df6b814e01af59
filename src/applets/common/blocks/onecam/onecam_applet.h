// The table row of a one-camera area applet from its declaration and its description: its numbers
// (traitsOf), its catalogue, the lists of its image path, its start values and its design's optional paths.
// An applet's tableRow() is `onecam::areaTable<kDesign>(kApplet)`.
#pragma once

#include "blocks/onecam/onecam_description.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"
#include "engine/port_cache.h"

namespace vexa::engine::onecam {

// A port's start values: the camera's first format (a Bayer port's also the 24-bit colour output), on the
// shading path the gain normalisation value at the top of the pixel scale.
void setStartValues(const OneCameraArea& area, PortCache& cache);

// The row; what it points at is kept for as long as the library is loaded. `startValues` is the applet's
// AppletTable::initCache.
AppletTable buildAreaTable(const AppletDeclaration& applet, const OneCameraArea& area,
                           void (*startValues)(PortCache& cache, int port));

template <const OneCameraArea& Area>
void startValues(PortCache& cache, int /*port*/) {
    setStartValues(Area, cache);
}

template <const OneCameraArea& Area>
AppletTable areaTable(const AppletDeclaration& applet) {
    return buildAreaTable(applet, Area, startValues<Area>);
}

}  // namespace vexa::engine::onecam
