// Tables of the image paths of the one-camera area applets: one design-path list with the entries only some
// designs have marked, and per image path the write and read rows, the configuration keys, the default values
// and the table row. onecam_applet.h builds an applet's from its description.
#pragma once

#include <span>
#include <vector>

#include "blocks/onecam/onecam_description.h"
#include "engine/applet_identity.h"
#include "engine/applet_table.h"

namespace vexa::engine::onecam {

// The paths in the order the host sees them: the pixel-format selector, the simulator's geometry, the lookup
// table and the two shading buffers' uploads, the trigger's output selections and clears, the board, the
// frame buffer banks and shading windows (with the region stage between them), the output format, the rest
// of the simulator, image selector, noise filter and shading switches, then the trigger's monitors, input,
// generators, polarities and output statistics.
std::span<const DesignPathGroup> grayAreaPaths();

// The lists of one applet: dispatched ids, the keys of its port section and its default values, the pixel
// and output formats the first of those in `formats`.
struct GrayAreaLists {
    std::vector<WriteRow> writes;
    std::vector<ReadRow> reads;
    std::vector<ConfigKey> keys;
    std::vector<DefaultRow> defaults;
};
GrayAreaLists grayAreaLists(const ImageTraits& formats);

// The lists of a one-camera gray applet without shading whose design describes its output paths and whose
// frame buffer cuts the region by its parallelism (Grab1x4FrameMono12): the dispatched ids with the
// output-path and parallelism setters (names from `names`), the keys with
// FG_CUSTOM_BIT_SHIFT_RIGHT after the alignment, and default values, the formats the first in `formats`.
GrayAreaLists outputPathGrayLists(std::span<const CatalogueName> names, const ImageTraits& formats);

// The lists of the one-camera Bayer applets: dispatched ids with the Bayer pixel format and the fixed
// colour output paths' format, the three colour tables and the white balance, the keys of its port section
// and its default values, the pixel and output formats the first of those in `formats`.
GrayAreaLists bayerAreaLists(const ImageTraits& formats);

// What an applet brings to its row: its identity (one port) and the optional paths of its design.
struct GrayAreaApplet {
    AppletIdentity identity;
    PathOptions designPathOptions;
};

// The row of a one-camera gray area applet (rowFromLists): the shading start, the shading applied after a
// port's keys, the coefficient store shaped by the applet's shading layout, start flag bit 0 refused; the
// lists as built by grayAreaLists (kept by the caller).
AppletTable grayAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

// The row of an applet with outputPathGrayLists: as grayAreaTable without shading, its start reading the
// output paths first (kOutputPathAreaStart).
AppletTable outputPathGrayTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

// The row of a Bayer applet with bayerAreaLists: as grayAreaTable without shading, its start taking the fixed
// colour output paths first (kFixedOutputPathAreaStart), the Bayer phase written after a port's keys.
AppletTable bayerAreaTable(const GrayAreaApplet& applet, const GrayAreaLists& lists);

}  // namespace vexa::engine::onecam
