// Dispatch rows of the area applets (Grab2x2FrameMono8, Grab2x2FrameBayer8, the one-camera area applets and
// Grab4x1FrameMono8, the trigger's rows cut to the design's shape): the rows in which they agree, and the
// image rows that the line-scan applets share with them. An applet adds the rows of its pixel format, its
// lookup-table values and its own parameters; the identity and board rows are the shared block's
// (blocks/standard_reads.h).
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "blocks/area/area_trigger_shape.h"
#include "engine/applet_table.h"

namespace vexa::engine::dispatch {

// The written ids but the pixel format and the lookup-table values, with their setters.
std::vector<WriteRow> areaSetters();

// The setters every applet shares: output format and alignment, timeout, trigger packet mode, image selector,
// camera simulator, lookup-table type and files, processing curve.
std::span<const WriteRow> imageSetters();

// The rows of the ids every applet refuses with -12 (monitors, status, identity, the host's own parameters,
// the description lookup, the lookup table's properties) and of the applet's own read-only ids `ownIds`,
// under the names `names` lists for them.
std::vector<WriteRow> readOnlyRows(std::span<const CatalogueName> names, std::span<const int> ownIds);

// The reads of the same parameters, the read-only ones included but the board and identity rows; not the
// lookup-table values.
std::vector<ReadRow> areaReads();

// The reads every applet shares: region, formats, camera status, image selector, camera simulator, buffer,
// lookup-table type, files and properties, processing curve and the software trigger's cached value.
std::span<const ReadRow> imageReads();

// Trigger outputs 4 to 7 (ids 300244 to 300247) of the designs with eight outputs.
std::span<const WriteRow> upperTriggerOutputSetters();
std::span<const ReadRow> upperTriggerOutputReads();

// The gray applets: pixel format and lookup-table values (written); the lookup-table values (read).
std::span<const WriteRow> graySetters();
std::span<const ReadRow> grayReads();
// The gray applets with shading: noise filter, pixel format, lookup-table values and the shading parameters
// (written); the same but the pixel format (read).
std::span<const WriteRow> grayShadingSetters();
std::span<const ReadRow> grayShadingReads();

// The colour applets' rows: the three lookup tables and the white balance gains.
std::span<const WriteRow> colourSetters();
std::span<const ReadRow> colourReads();

// The write blocks one after the other.
std::vector<WriteRow> joinWrites(std::initializer_list<std::span<const WriteRow>> blocks);

// The read blocks one after the other.
std::vector<ReadRow> joinReads(std::initializer_list<std::span<const ReadRow>> blocks);

// An applet's write rows: its own, the shared setters (but those its own rows replace) and the read-only ids
// under the applet's `names`; the trigger's rows cut to the design's `trigger`.
std::vector<WriteRow> areaWriteRows(std::span<const WriteRow> own, std::span<const CatalogueName> names,
                                    const AreaTriggerShape& trigger = {});

// An applet's read rows: its own, the shared reads (but those its own rows replace), and the board and
// identity rows; the trigger's rows cut to the design's `trigger`.
std::vector<ReadRow> areaReadRows(std::span<const ReadRow> own, const AreaTriggerShape& trigger = {});

}  // namespace vexa::engine::dispatch
