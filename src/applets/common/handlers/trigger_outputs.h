// Trigger outputs of a port: the camera trigger output, the camera general-purpose outputs GPO0 to GPO7 and
// the trigger outputs "Output <k>", each driven by the source its selection names (TriggerOutSelection_*
// table of SignalTraits) through a select and an invert register; and the source of the output pulse counter.
//
// While the port's trigger state is TS_ASYNC_STOP every output (camera lines and trigger outputs alike) keeps
// the constant source the stop gave it and its setter writes only the selection's inversion, so the output
// rests at its selection's level at once; the source reaches the design when the trigger actions enable the
// outputs again.
#pragma once

#include <cstdint>

#include "handler_context.h"
#include "signal_family.h"

// Select and invert register values of a selection that passed the table check (SignalTraits::outRoutes).
uint32_t getOutputSelect(const SignalTraits& traits, uint32_t value);
uint32_t getOutputInvert(const SignalTraits& traits, uint32_t value);

// Select registers of the port's outputs, in the order the trigger actions switch the outputs off: camera
// control 0 to 7, the camera trigger, trigger outputs 0 to TriggerTraits::nrOfTriggerOutputs - 1.
extern const char* const kCameraControlSelectRegisters[8];
extern const char* const kCameraTriggerSelectRegister;
extern const char* const kTriggerOutputSelectRegisters[kMaxTriggerOutputs];

// Parameter ids of FG_TRIGGEROUT_SELECT0 to FG_TRIGGEROUT_SELECT7: outputs 4 to 7 do not follow output 3.
inline constexpr int kTriggerOutputIds[kMaxTriggerOutputs] = {300232, 300233, 300234, 300235,
                                                              300244, 300245, 300246, 300247};

void set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(HandlerContext& ctx, int port, uint32_t value,
                                               bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO0(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO1(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO2(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO3(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO4(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO5(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO6(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGERCAMERA_GPO7(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT0(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT1(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT2(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT3(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT4(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT5(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT6(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_SELECT7(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError);

void get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO0(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO1(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO2(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO3(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO4(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO5(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO6(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGERCAMERA_GPO7(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT0(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT1(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT2(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT3(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT4(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT5(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT6(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_SELECT7(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(HandlerContext& ctx, int port, uint32_t* value);
