// What Grab4x1FrameMono8's design has of the area trigger: two pulse-form generators and two trigger outputs
// per camera, no input frequency extremes.
#pragma once

#include "blocks/area/area_trigger_shape.h"

namespace applet {

inline constexpr vexa::engine::AreaTriggerShape kTrigger{
    .pulseFormGenerators = 2, .triggerOutputs = 2, .frequencyExtremes = false};

}  // namespace applet
