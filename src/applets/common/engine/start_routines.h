// Start routines of a port, run once by executeInitRoutines after the records exist.
#pragma once

#include "handler_context.h"

namespace vexa::engine {

// Area-scan applets: the camera simulator's working values and pixel-frequency bound, then the trigger
// outputs off, the trigger generator held cleared and the outputs set again from their caches. Throws an int
// code.
void areaStartRoutine(HandlerContext& ctx, int port);

// Area-scan applets with shading: as areaStartRoutine, with the gain normalisation value read-only (the gain
// correction mode starts at FG_MAX_VALUE) before the trigger starts.
void shadingAreaStartRoutine(HandlerContext& ctx, int port);

}  // namespace vexa::engine
