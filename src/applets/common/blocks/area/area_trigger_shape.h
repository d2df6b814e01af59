// What an area design's trigger has of the shared trigger blocks: its pulse-form generators (0 to 4), the
// first of its trigger outputs (0 to 4; the designs with eight add outputs 4 to 7 as a block of their own)
// and the input's frequency extremes (minimum, maximum and their clear). The trigger's catalogue records,
// names, design paths, dispatch rows, configuration keys and defaults are cut to it.
#pragma once

namespace vexa::engine {

struct AreaTriggerShape {
    int pulseFormGenerators = 4;
    int triggerOutputs = 4;
    bool frequencyExtremes = true;
};

}  // namespace vexa::engine
