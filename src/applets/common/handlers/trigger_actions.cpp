// Trigger actions of a port.
#include "trigger_actions.h"

#include <cstdint>
#include <iterator>

#include "handler_support.h"
#include "signal_family.h"
#include "trigger_family.h"
#include "trigger_outputs.h"
#include "trigger_rate.h"

using namespace vexa::handlers;

namespace {

// One clear-downscale register per pulse-form generator, in generator order. Only the first
// nrOfPulseFormGenerators of them are written, and never more than these four.
constexpr const char* kPulseFormClearDownscale[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_ClearDownscale_Mode",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_ClearDownscale_Mode"};

// Written 1 to hold the generator cleared and 0 to release it. Every action here that asserts it
// leaves it at 1 until a release writes 0.
constexpr const char* kClearQueuePulse =
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearQueuePulse_Mode";
constexpr const char* kEnableQueue = "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_EnableQueue_Select";
constexpr const char* kPulseFormEnable =
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_Enable_Select";

using OutputSetter = void (*)(HandlerContext&, int, uint32_t, bool);

// The camera outputs in the order in which they are enabled again, with their cached selections.
struct CameraOutput {
    // Pointer to member into the port's SignalCache, so one row names both the cached selection
    // and the setter that applies it.
    uint32_t SignalCache::*cached;
    OutputSetter set;
};
constexpr CameraOutput kCameraOutputs[] = {
    {&SignalCache::FG_TRIGGERCAMERA_OUT_SELECT, set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT},
    {&SignalCache::FG_TRIGGERCAMERA_GPO0, set_sdk_param_FG_TRIGGERCAMERA_GPO0},
    {&SignalCache::FG_TRIGGERCAMERA_GPO1, set_sdk_param_FG_TRIGGERCAMERA_GPO1},
    {&SignalCache::FG_TRIGGERCAMERA_GPO2, set_sdk_param_FG_TRIGGERCAMERA_GPO2},
    {&SignalCache::FG_TRIGGERCAMERA_GPO3, set_sdk_param_FG_TRIGGERCAMERA_GPO3},
    {&SignalCache::FG_TRIGGERCAMERA_GPO4, set_sdk_param_FG_TRIGGERCAMERA_GPO4},
    {&SignalCache::FG_TRIGGERCAMERA_GPO5, set_sdk_param_FG_TRIGGERCAMERA_GPO5},
    {&SignalCache::FG_TRIGGERCAMERA_GPO6, set_sdk_param_FG_TRIGGERCAMERA_GPO6},
    {&SignalCache::FG_TRIGGERCAMERA_GPO7, set_sdk_param_FG_TRIGGERCAMERA_GPO7}};
// The clamped output count decides how many of these rows are re-applied.
constexpr CameraOutput kTriggerOutputs[kMaxTriggerOutputs] = {
    {&SignalCache::FG_TRIGGEROUT_SELECT0, set_sdk_param_FG_TRIGGEROUT_SELECT0},
    {&SignalCache::FG_TRIGGEROUT_SELECT1, set_sdk_param_FG_TRIGGEROUT_SELECT1},
    {&SignalCache::FG_TRIGGEROUT_SELECT2, set_sdk_param_FG_TRIGGEROUT_SELECT2},
    {&SignalCache::FG_TRIGGEROUT_SELECT3, set_sdk_param_FG_TRIGGEROUT_SELECT3},
    {&SignalCache::FG_TRIGGEROUT_SELECT4, set_sdk_param_FG_TRIGGEROUT_SELECT4},
    {&SignalCache::FG_TRIGGEROUT_SELECT5, set_sdk_param_FG_TRIGGEROUT_SELECT5},
    {&SignalCache::FG_TRIGGEROUT_SELECT6, set_sdk_param_FG_TRIGGEROUT_SELECT6},
    {&SignalCache::FG_TRIGGEROUT_SELECT7, set_sdk_param_FG_TRIGGEROUT_SELECT7}};

int triggerOutputCount(HandlerContext& ctx) {
    const int n = ctx.part<TriggerTraits>().nrOfTriggerOutputs;
    // Keeps the count within 0..kMaxTriggerOutputs, so a bad trait cannot index past this table or
    // kTriggerOutputSelectRegisters. For example, -1 gives 0.
    return n < 0 ? 0 : n > kMaxTriggerOutputs ? kMaxTriggerOutputs : n;
}

// The setter of an output called with the output's cached selection.
void reapply(HandlerContext& ctx, int port, const CameraOutput& out) {
    const uint32_t selection = ctx.part<SignalCache>(port).*out.cached;
    // throwOnError is true, so a setter's refusal is thrown and the outputs after it in the loop
    // are not re-applied.
    out.set(ctx, port, selection, true);
}

// Steps shared by the generator release and the queue reset; they differ in the queue enable only.
void releaseGenerator(HandlerContext& ctx, int port, uint32_t queueEnable) {
    // The clear stays asserted while the queue enable, rate and pulse-form enable are written. It
    // is released only as the last step.
    writeDesign(ctx, port, kClearQueuePulse, 1);
    writeDesign(ctx, port, kEnableQueue, queueEnable);
    // If the rate setter throws, the clear stays asserted and the queue enable already written
    // stays.
    triggerApplyRate(ctx, port);
    writeDesign(ctx, port, kPulseFormEnable, 1);
    writeDesign(ctx, port, kClearQueuePulse, 0);
}

}  // namespace

void triggerOutputsEnable(HandlerContext& ctx, int port, bool enable) {
    const int outputs = triggerOutputCount(ctx);
    // The constant-level source is written straight to the select registers, not through the
    // setters. The cached selections therefore stay as they were for the true branch to restore.
    if (!enable) {
        const uint32_t off = ctx.part<TriggerTraits>().outputOffSource;
        for (const char* path : kCameraControlSelectRegisters) writeDesign(ctx, port, path, off);
        writeDesign(ctx, port, kCameraTriggerSelectRegister, off);
        for (int i = 0; i < outputs; ++i) writeDesign(ctx, port, kTriggerOutputSelectRegisters[i], off);
        return;
    }
    // Camera outputs are re-applied first in table order, then the trigger outputs up to the
    // clamped count.
    for (const CameraOutput& out : kCameraOutputs) reapply(ctx, port, out);
    for (int i = 0; i < outputs; ++i) reapply(ctx, port, kTriggerOutputs[i]);
}

void triggerApplyRate(HandlerContext& ctx, int port) {
    // The cached rate goes through triggerRateRoundTrip before the setter, which throws on
    // refusal.
    set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(
        ctx, port, triggerRateRoundTrip(ctx.part<TriggerCache>(port).FG_TRIGGER_FRAMESPERSECOND), true);
}

void triggerGeneratorEnable(HandlerContext& ctx, int port, bool enable) {
    // Disabling is the clear write alone; the queue enable and the pulse-form enable keep their
    // values.
    if (!enable)
        return writeDesign(ctx, port, kClearQueuePulse, 1);
    // Queue enable 0 here; triggerResetQueue passes 1 and is otherwise identical.
    releaseGenerator(ctx, port, 0);
}

void triggerHoldGenerator(HandlerContext& ctx, int port) {
    writeDesign(ctx, port, kClearQueuePulse, 1);
    writeDesign(ctx, port, kEnableQueue, 0);
}

void triggerResetQueue(HandlerContext& ctx, int port) {
    releaseGenerator(ctx, port, 1);
}

void triggerClearQueue(HandlerContext& ctx, int port) {
    // Asserted then released with no write between, so neither the queue enable nor the pulse-form
    // enable is touched.
    writeDesign(ctx, port, kClearQueuePulse, 1);
    writeDesign(ctx, port, kClearQueuePulse, 0);
}

void triggerClearDownscale(HandlerContext& ctx, int port) {
    writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Clear_Mode", 2);
}

void triggerClearPulseFormDownscales(HandlerContext& ctx, int port) {
    writeDesign(ctx, port,
                "Device1_Process{T}_Trigger_Monitoring_CheckForMissingFrame_Cam{n}_ResetMissing_Mode", 2);
    // Bounded by both the trait and the table size. A count of 6 writes four registers, and a
    // count of 0 or less writes none, leaving only the monitor reset.
    const int generators = ctx.part<TriggerTraits>().nrOfPulseFormGenerators;
    for (int g = 0; g < generators && g < static_cast<int>(std::size(kPulseFormClearDownscale)); ++g)
        writeDesign(ctx, port, kPulseFormClearDownscale[g], 2);
}

void triggerPulseFormGeneratorsEnable(HandlerContext& ctx, int port, bool enable) {
    writeDesign(ctx, port, kPulseFormEnable, enable ? 1 : 0);
}

void triggerSynchronEnable(HandlerContext& ctx, int port, bool enable) {
    // syncPortMask is not consulted here; the write goes to whatever port is given.
    writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Synchronize_SlaveMode_Select",
                enable ? 1 : 0);
}
