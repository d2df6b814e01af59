// The numbers and design paths of the area applets with the four-generator trigger: the two-camera applets
// (Grab2x2FrameMono8, Grab2x2FrameBayer8), whose tables (two_camera_tables.h) add their design's formats and
// image path, and the one-camera ones, whose numbers start from these (onecam_traits.h).
#pragma once

#include <span>
#include <vector>

#include "engine/applet_table.h"
#include "engine/applet_traits.h"

namespace vexa::engine {

// The four-generator area numbers: four pulse-form generators and four trigger outputs with the 12-entry
// selection, the simulator at twelve pixels per 8 ns clock, a region of at least 32 x 2 pixels (the port
// count, the trigger's design process and the ports that may follow port 0 come from the applet's
// declaration). The two-camera applets take them as they are, the one-camera ones change the outputs.
AppletTraits fourGeneratorAreaTraits();

// The design paths: per process the simulator, the applet's own blocks (`processBlocks`, lookup tables and
// the like), buffer and camera; the board; per camera the trigger of four generators and outputs, port 1's
// synchronized mode and the shared trigger blocks.
std::vector<DesignPathGroup> twoCameraAreaPaths(std::span<const std::span<const char* const>> processBlocks);

}  // namespace vexa::engine
