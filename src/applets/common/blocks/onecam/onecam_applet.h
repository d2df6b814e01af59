// The table row of a one-camera area applet from its declaration and its description: its numbers
// (traitsOf), its catalogue, the lists of its image path and its design's optional paths.
// An applet's tableRow() is `onecam::areaTable<kDesign>(kApplet)`.
#pragma once

#include "blocks/onecam/onecam_description.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::onecam {

// The row; what it points at is kept for as long as the library is loaded.
AppletTable buildAreaTable(const AppletDeclaration& applet, const OneCameraArea& area);

template <const OneCameraArea& Area>
AppletTable areaTable(const AppletDeclaration& applet) {
    return buildAreaTable(applet, Area);
}

}  // namespace vexa::engine::onecam
