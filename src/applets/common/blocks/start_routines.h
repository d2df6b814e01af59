// The steps of a port's start routine (AppletTable::startSteps) and the step lists of the usual kinds.
// executeInitRoutines runs a port's steps in list order once, after the records exist; a step that throws
// ends that port's remaining steps and the other ports still run theirs. An applet with a step of its own
// lists its steps itself, for example {initCameraSimulator, <its own step>, startTrigger}.
#pragma once

#include "engine/applet_table.h"
#include "handler_context.h"
#include "handlers/outputpath/output_paths.h"
#include "handlers/simulator.h"

namespace vexa::engine {

// The trigger outputs off, the trigger generator held cleared and the outputs set again from their caches,
// then the pulse-form generators enabled: the port holds what a stop of the generator mode leaves.
void startTrigger(HandlerContext& ctx, int port);

// The gain normalisation value read-only: the gain correction mode starts at FG_MAX_VALUE.
void startShadingNormalisationReadOnly(HandlerContext& ctx, int port);

// Area-scan applets: the camera simulator's working values and pixel-frequency bound (initCameraSimulator),
// then the trigger.
inline constexpr StartStep kAreaStart[] = {initCameraSimulator, startTrigger};

// Area-scan applets with shading: as kAreaStart, with the gain normalisation value read-only before the
// trigger starts.
inline constexpr StartStep kShadingAreaStart[] = {initCameraSimulator, startShadingNormalisationReadOnly,
                                                  startTrigger};

// Area-scan applets whose design describes its output paths: the description read first (a failed read
// leaves the table empty and the start goes on), then as kAreaStart.
inline constexpr StartStep kOutputPathAreaStart[] = {vexa::handlers::outputpath::readOutputPaths,
                                                     initCameraSimulator, startTrigger};

// Area-scan applets whose output paths are fixed (the Bayer one-camera designs): the port's output-path table
// takes them first, then as kAreaStart.
inline constexpr StartStep kFixedOutputPathAreaStart[] = {vexa::handlers::outputpath::takeFixedOutputPaths,
                                                          initCameraSimulator, startTrigger};

// Line-scan applets: the camera simulator only; their trigger needs no start.
inline constexpr StartStep kLineStart[] = {initCameraSimulator};

}  // namespace vexa::engine
