// Tables of the gray area applets without shading whose ports each have a camera process of their own and
// whose trigger serves every camera (Grab4x1FrameMono8): the design paths, the write and read rows, the
// configuration keys and the default values, all cut to the design's trigger, and the table row. An applet
// brings its identity, numbers, catalogue (its names: names::grayAreaNames) and the shape of its trigger.
#pragma once

#include <span>
#include <vector>

#include "blocks/area/area_trigger_shape.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::area {

// The lists of one applet: the design paths in the order the host resolves them, the dispatched ids
// (the read-only ids under `names`), the keys of its port section and its default values (the pixel and
// output formats the first of those in `image`, the applet's numbers).
using GrayAreaLists = KeptLists;
GrayAreaLists grayAreaLists(std::span<const CatalogueName> names, const AreaTriggerShape& trigger,
                            const ImageTraits& image);

// The row (rowFromLists) with the lists (kept by the caller) and the area start (kAreaStart).
AppletTable grayAreaTable(const AppletIdentity& identity, const GrayAreaLists& lists);

}  // namespace vexa::engine::area
