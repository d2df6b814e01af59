// Trigger actions of a port: outputs off and on, generator hold and release, queue reset, downscale clears
// and the synchronized slave mode. They check nothing and keep no state; every failure is thrown as an int
// code (a host result, or the code of a setter they call), and writes made before it stay.
#pragma once

#include "handler_context.h"

// false: every output's source select := the constant level; true: re-apply each output's cached selection
// through its setter (camera trigger, GPO0 to GPO7, trigger outputs).
void triggerOutputsEnable(HandlerContext& ctx, int port, bool enable);
// false: hold the generator cleared (one write; its queue and the pulse-form generators keep their selects,
// so triggers already queued are dropped only by the clear); true: release it with its queue disabled,
// re-applying the cached rate.
void triggerGeneratorEnable(HandlerContext& ctx, int port, bool enable);
// Hold the generator cleared with its queue disabled: the same registers whichever mode or release the
// generator came from.
void triggerHoldGenerator(HandlerContext& ctx, int port);
// The cached rate through the rate setter again (the minimum period the trigger mode and queue mode give it).
void triggerApplyRate(HandlerContext& ctx, int port);
// Release the generator with its queue enabled, re-applying the cached rate.
void triggerResetQueue(HandlerContext& ctx, int port);
// Pulse the generator's queue clear (asserted, then released): the queued triggers are dropped and every
// register keeps the value it had.
void triggerClearQueue(HandlerContext& ctx, int port);
// Clear the input downscaler.
void triggerClearDownscale(HandlerContext& ctx, int port);
// Reset the missing-frame monitor and clear every pulse-form generator's downscaler.
void triggerClearPulseFormDownscales(HandlerContext& ctx, int port);
// Pulse-form generators enabled or disabled.
void triggerPulseFormGeneratorsEnable(HandlerContext& ctx, int port, bool enable);
// Synchronized slave mode on or off (ports that have the synchronized mode).
void triggerSynchronEnable(HandlerContext& ctx, int port, bool enable);
