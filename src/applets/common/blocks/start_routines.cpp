// The steps of a port's start routine.
#include "start_routines.h"

#include "handlers/handler_support.h"
#include "handlers/trigger_actions.h"
#include "shading/shading_handlers.h"

namespace vexa::engine {

void startTrigger(HandlerContext& ctx, int port) {
    triggerOutputsEnable(ctx, port, false);
    triggerGeneratorEnable(ctx, port, false);
    triggerOutputsEnable(ctx, port, true);
    // A freshly loaded design holds 0 in every trigger register. Of what a stop of the generator mode leaves
    // (clear asserted, queue, external input and slave mode off, pulse-form generators enabled) only the
    // pulse-form generators are missing; the minimum period and the queue registers come with the defaults.
    triggerPulseFormGeneratorsEnable(ctx, port, true);
}

void startShadingNormalisationReadOnly(HandlerContext& ctx, int port) {
    vexa::handlers::setRecordAccess(ctx, port, vexa::handlers::FG_SHADING_GAIN_NORMALIZATION_VALUE_ID, 1);
}

}  // namespace vexa::engine
