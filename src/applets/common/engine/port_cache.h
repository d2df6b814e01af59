// The cached parameter values of one camera port: every handler family contributes its members, named after
// the FG parameter they cache (cache(port).FG_WIDTH).
#pragma once

#include "engine/engine_cache.h"
#include "handlers/colour/colour_family.h"
#include "handlers/image_family.h"
#include "handlers/line/line_family.h"
#include "handlers/outputpath/output_path_family.h"
#include "handlers/signal_family.h"
#include "handlers/simulator_family.h"
#include "handlers/trigger_family.h"
#include "shading/shading_family.h"

struct PortCache : ImageCache,
                   TriggerCache,
                   SignalCache,
                   SimulatorCache,
                   LineCache,
                   EngineCache,
                   ShadingCache,
                   vexa::handlers::colour::ColourCache,
                   vexa::handlers::outputpath::OutputPathCache {};

// The cached values the board holds once for all its ports, one part per family that has such a value.
struct BoardCache : SignalBoardCache {};
