// The design parameters applet Grab2x2FrameMono8 resolves at start: per camera process ("{P}" = port),
// once for the board, per camera in the trigger process 2 ("{T}", camera "{n}"), the synchronized mode of
// port 1, and the trigger blocks the two cameras share.
#include "blocks/area/area_design_paths.h"
#include "blocks/area/area_traits.h"
#include "engine/applet_lists.h"

namespace applet {

std::span<const vexa::engine::DesignPathGroup> designPaths() {
    namespace paths = vexa::engine::paths;
    static const std::span<const char* const> kOwn[] = {paths::kLookupTable, paths::kShading};
    static const std::vector<vexa::engine::DesignPathGroup> groups = vexa::engine::twoCameraAreaPaths(kOwn);
    return groups;
}

}  // namespace applet
