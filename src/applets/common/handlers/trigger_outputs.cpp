// Trigger outputs and output statistics.
#include "trigger_outputs.h"

#include "handler_support.h"
#include "signal_family.h"
#include "trigger_family.h"

using namespace vexa::handlers;

const char* const kCameraControlSelectRegisters[8] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select0_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select1_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select2_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select3_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select4_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select5_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select6_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select7_Select_Select"};
// Select register of the camera trigger line. set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT pairs it
// with kCameraTriggerInvertRegister.
const char* const kCameraTriggerSelectRegister =
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_SelectTrigger_Select_Select";
// Select registers of the trigger outputs. setTriggerOutput reaches only the indices below
// TriggerTraits::nrOfTriggerOutputs and rejects the rest before any of these is used.
const char* const kTriggerOutputSelectRegisters[kMaxTriggerOutputs] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select2_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select3_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select4_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select5_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select6_Select_Select",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select7_Select_Select"};

namespace {

// Value of TriggerCache::FG_TRIGGERSTATE under which setOutput leaves the select register alone
// and writes only the invert register.
constexpr uint32_t kTsAsyncStop = 1;

const char* const kCameraControlInvertRegisters[8] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select0_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select1_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select2_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select3_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select4_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select5_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select6_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_Select7_Polarity_Invert"};
// Invert register of the camera trigger line, paired with kCameraTriggerSelectRegister.
constexpr const char* kCameraTriggerInvertRegister =
    "Device1_Process{T}_Trigger_TriggerCam{n}_CameraControl_SelectTrigger_Polarity_Invert";
// Invert registers of the trigger outputs, indexed like kTriggerOutputSelectRegisters and
// kTriggerOutputCache.
const char* const kTriggerOutputInvertRegisters[kMaxTriggerOutputs] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select0_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select1_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select2_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select3_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select4_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select5_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select6_Polarity_Invert",
    "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select7_Polarity_Invert"};

// Pointers to members, so setGpo picks the port's cached GPO k field by index. Entry k must name
// the field of the line whose registers sit at index k, or a getter would report another line's
// selection.
uint32_t SignalCache::*const kGpoCache[8] = {
    &SignalCache::FG_TRIGGERCAMERA_GPO0, &SignalCache::FG_TRIGGERCAMERA_GPO1,
    &SignalCache::FG_TRIGGERCAMERA_GPO2, &SignalCache::FG_TRIGGERCAMERA_GPO3,
    &SignalCache::FG_TRIGGERCAMERA_GPO4, &SignalCache::FG_TRIGGERCAMERA_GPO5,
    &SignalCache::FG_TRIGGERCAMERA_GPO6, &SignalCache::FG_TRIGGERCAMERA_GPO7};
// Cached selection fields of trigger outputs 0 to 7, in the order of the trigger output register
// tables.
uint32_t SignalCache::*const kTriggerOutputCache[kMaxTriggerOutputs] = {
    &SignalCache::FG_TRIGGEROUT_SELECT0, &SignalCache::FG_TRIGGEROUT_SELECT1,
    &SignalCache::FG_TRIGGEROUT_SELECT2, &SignalCache::FG_TRIGGEROUT_SELECT3,
    &SignalCache::FG_TRIGGEROUT_SELECT4, &SignalCache::FG_TRIGGEROUT_SELECT5,
    &SignalCache::FG_TRIGGEROUT_SELECT6, &SignalCache::FG_TRIGGEROUT_SELECT7};

// One output: check the selection, cache it, write select then invert. While the port's trigger is stopped
// asynchronously every output (camera lines and trigger outputs alike) keeps the constant source the stop
// gave it: only the polarity of the selection is written, so the output rests at the level of its
// selection, and the source reaches the design when the outputs are switched on again. The design then
// shows what the trigger state and the selections describe, whatever order they were set in.
void setOutput(HandlerContext& ctx, int port, uint32_t& cached, const char* selectRegister,
               const char* invertRegister, uint32_t value, bool throwOnError) {
    // The traits come from ctx.part without a port, unlike the caches. The selection table and the
    // route table used below are therefore the same for every port.
    const SignalTraits& traits = ctx.part<SignalTraits>();
    // A value must appear in the selection table and also have a route. Because both checks pass
    // before any write, the 0 fallback of getOutputSelect and getOutputInvert never comes into
    // play on this path.
    if (!vexa::tables::contains(traits.outSelection, value) ||
        !vexa::tables::findRoute(traits.outRoutes, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // The check above runs before applySetter, so a rejected value never reaches the cached field
    // or the design.
    applySetter(cached, value, throwOnError, [&] {
        // Example: with the port asynchronously stopped, choosing a selection whose route has
        // invert 1 writes only that 1. The output then sits at the inverted level of the stop's
        // constant source, while the select register keeps the stop's source.
        if (ctx.part<TriggerCache>(port).FG_TRIGGERSTATE != kTsAsyncStop)
            writeDesign(ctx, port, selectRegister, getOutputSelect(traits, value));
        // The invert register is written in every trigger state. It is written after the select
        // register, so both registers describe the new selection once the callback finishes.
        writeDesign(ctx, port, invertRegister, getOutputInvert(traits, value));
    });
}

// There is no bounds check on k: the only callers are the GPO0 to GPO7 wrappers below, which pass
// the constants 0 to 7.
void setGpo(HandlerContext& ctx, int port, int k, uint32_t value, bool throwOnError) {
    setOutput(ctx, port, ctx.part<SignalCache>(port).*kGpoCache[k], kCameraControlSelectRegisters[k],
              kCameraControlInvertRegisters[k], value, throwOnError);
}

// An output index the board lacks is a bad parameter, not a bad value, hence
// FG_ERR_INVALID_PARAMETER. Example: with nrOfTriggerOutputs 4, SELECT4 to SELECT7 are rejected
// here and touch neither cache nor design.
void setTriggerOutput(HandlerContext& ctx, int port, int k, uint32_t value, bool throwOnError) {
    if (k >= ctx.part<TriggerTraits>().nrOfTriggerOutputs)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    setOutput(ctx, port, ctx.part<SignalCache>(port).*kTriggerOutputCache[k],
              kTriggerOutputSelectRegisters[k], kTriggerOutputInvertRegisters[k], value, throwOnError);
}

}  // namespace

// Looks up the route of a selection and returns its select field. It returns 0 when no route
// matches, a case setOutput has already excluded.
uint32_t getOutputSelect(const SignalTraits& traits, uint32_t value) {
    const vexa::tables::OutputRoute* route = vexa::tables::findRoute(traits.outRoutes, value);
    return route ? route->select : 0;
}

// Same lookup as getOutputSelect, returning the route's invert field, or 0 without a route.
uint32_t getOutputInvert(const SignalTraits& traits, uint32_t value) {
    const vexa::tables::OutputRoute* route = vexa::tables::findRoute(traits.outRoutes, value);
    return route ? route->invert : 0;
}

// The camera trigger line has no index, so it calls setOutput directly with its own cache field
// and register pair.
void set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(HandlerContext& ctx, int port, uint32_t value,
                                               bool throwOnError) {
    setOutput(ctx, port, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_OUT_SELECT,
              kCameraTriggerSelectRegister, kCameraTriggerInvertRegister, value, throwOnError);
}
// The GPO and trigger output setters differ only in the fixed index they pass, and that index must
// match the parameter name.
void set_sdk_param_FG_TRIGGERCAMERA_GPO0(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO1(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO2(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO3(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 3, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO4(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 4, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO5(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 5, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO6(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 6, v, t);
}
void set_sdk_param_FG_TRIGGERCAMERA_GPO7(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setGpo(ctx, port, 7, v, t);
}
// Each trigger output wrapper goes through setTriggerOutput, so its index is checked against the
// board's output count first.
void set_sdk_param_FG_TRIGGEROUT_SELECT0(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT1(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT2(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT3(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 3, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT4(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 4, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT5(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 5, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT6(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 6, v, t);
}
void set_sdk_param_FG_TRIGGEROUT_SELECT7(HandlerContext& ctx, int port, uint32_t v, bool t) {
    setTriggerOutput(ctx, port, 7, v, t);
}

// The statistics source is checked against a table of the traits and written to the register
// unchanged. The trigger state does not gate it, unlike the outputs.
void set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (!vexa::tables::contains(ctx.part<SignalTraits>().outStatsSources, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SignalCache>(port).FG_TRIGGEROUT_STATS_SOURCE, value, throwOnError, [&] {
        writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_Select_Select",
                    value);
    });
}

// The output getters report the cached selection, not the design. During an asynchronous stop they
// return the chosen source even though the select register still holds the stop's constant source.
void get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_OUT_SELECT);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO0(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO0);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO1(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO1);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO2(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO2);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO3(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO3);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO4(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO4);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO5(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO5);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO6(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO6);
}
void get_sdk_param_FG_TRIGGERCAMERA_GPO7(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGERCAMERA_GPO7);
}
// The trigger output getters do no index check against nrOfTriggerOutputs. For an output the board
// lacks they return whatever that cache field holds.
void get_sdk_param_FG_TRIGGEROUT_SELECT0(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT0);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT1(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT1);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT2(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT2);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT3(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT3);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT4(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT4);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT5(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT5);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT6(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT6);
}
void get_sdk_param_FG_TRIGGEROUT_SELECT7(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_SELECT7);
}
void get_sdk_param_FG_TRIGGEROUT_STATS_SOURCE(HandlerContext& ctx, int port, uint32_t* v) {
    getCached(v, ctx.part<SignalCache>(port).FG_TRIGGEROUT_STATS_SOURCE);
}
