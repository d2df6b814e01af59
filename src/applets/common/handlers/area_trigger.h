// Area trigger mode and state of a port, and the transition procedure that switches the design between them.
#pragma once

#include <cstdint>

#include "handler_context.h"

inline constexpr uint32_t ATM_GENERATOR = 1;
inline constexpr uint32_t ATM_EXTERNAL = 2;
inline constexpr uint32_t ATM_SYNCHRONIZED = 3;
inline constexpr uint32_t ATM_SOFTWARE = 4;
inline constexpr uint32_t TS_ACTIVE = 0;
inline constexpr uint32_t TS_ASYNC_STOP = 1;
inline constexpr uint32_t TS_SYNC_STOP = 2;

void set_sdk_param_FG_AREATRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERSTATE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void get_sdk_param_FG_AREATRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERSTATE(HandlerContext& ctx, int port, uint32_t* value);

// Runs the trigger actions and design writes of one transition, then re-opens the port's trigger records for
// writing (closing FG_SENDSOFTWARETRIGGER in the external mode). The caller has stored the new pair in the
// caches. A failing step ends the procedure with its code; steps already made stay made and no record
// changes.
void switchTriggerModeAndState(HandlerContext& ctx, int port, uint32_t oldTriggerMode,
                               uint32_t oldTriggerState, uint32_t newTriggerMode, uint32_t newTriggerState);

// Drives the port's generator, queue, external input, slave mode and outputs to what a full transition to the
// cached pair leaves, whatever a transition that stopped half-way left in the design (what a stop leaves for
// a stopped pair; for the active state that, then the mode's start sequence), and closes as a transition
// does. A configuration load runs it when it could not apply a trigger mode or state. Throws the host's code.
void restoreTriggerModeAndState(HandlerContext& ctx, int port);

// accessFlags := 7 on every trigger parameter record of the port.
void setAllTriggerAccessModesToRWC(HandlerContext& ctx, int port);

// True when the port offers the synchronized mode.
bool hasSynchronizedMode(HandlerContext& ctx, int port);
