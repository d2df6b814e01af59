// Cached values of the parameters whose setters belong to the engine itself (the clear commands of the
// trigger monitoring and output statistics).
#pragma once

#include <cstdint>

struct EngineCache {
    uint32_t FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR = 1;
    uint32_t FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR = 1;
    uint32_t FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR = 1;
};
