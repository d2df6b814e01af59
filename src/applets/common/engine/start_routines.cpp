// Start routines of a port.
#include "start_routines.h"

#include "handlers/handler_support.h"
#include "handlers/simulator.h"
#include "handlers/trigger_actions.h"
#include "shading/shading_handlers.h"

namespace vexa::engine {

namespace {

// The outputs go off before the generator is held cleared, so no pulse leaves meanwhile; they are
// then enabled again from their cached selections.
void startTrigger(HandlerContext& ctx, int port) {
    triggerOutputsEnable(ctx, port, false);
    triggerGeneratorEnable(ctx, port, false);
    triggerOutputsEnable(ctx, port, true);
}

}  // namespace

void areaStartRoutine(HandlerContext& ctx, int port) {
    initCameraSimulator(ctx, port);
    startTrigger(ctx, port);
}

// Same order as areaStartRoutine, with the gain normalisation record set read-only before the
// trigger starts.
void shadingAreaStartRoutine(HandlerContext& ctx, int port) {
    initCameraSimulator(ctx, port);
    vexa::handlers::setRecordAccess(ctx, port, vexa::handlers::FG_SHADING_GAIN_NORMALIZATION_VALUE_ID, 1);
    startTrigger(ctx, port);
}

}  // namespace vexa::engine
