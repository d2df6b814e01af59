// Dispatch rows of the two-camera line-scan applets (Grab2x2ScanRgb24 and the applets built like it): the
// image rows they share with the area applets, the line geometry, the line trigger, shaft encoder, image
// trigger, flash and digital I/O. An applet adds the rows of its pixel format, its lookup-table values and
// its own parameters (the white balance of the colour ones); the identity and board rows are the shared
// block's (blocks/standard_reads.h).
#pragma once

#include <span>
#include <vector>

#include "engine/applet_table.h"

namespace vexa::engine::dispatch {

// An applet's write rows: its own, the shared image and line-scan setters, and the read-only ids under the
// applet's `names`.
std::vector<WriteRow> lineWriteRows(std::span<const WriteRow> own, std::span<const CatalogueName> names);

// An applet's read rows: its own, the shared image and line-scan reads, and the board and identity rows.
std::vector<ReadRow> lineReadRows(std::span<const ReadRow> own);

}  // namespace vexa::engine::dispatch
