// Area trigger mode and state machine.
//
// A transition is a list of steps:
//   OUT0/OUT1 outputs disabled / re-enabled, GEN0/GEN1 generator held / released, RQ queue reset,
//   CD input downscale clear, CLR generator downscale clear, CPD pulse-form downscale clears,
//   EXT0/EXT1 external trigger selection, SYNC0/SYNC1 slave mode, PFG0/PFG1 pulse-form generators.
//
// State changes (mode kept):
//   ACTIVE -> ASYNC_STOP   outputs off and the mode's stop step (G and SW: GEN0, E: EXT0 GEN0, SYNC: PFG0)
//   ACTIVE -> SYNC_STOP    the mode's stop step only; the outputs stay enabled
//   ASYNC_STOP -> ACTIVE   the mode's start sequence
//   SYNC_STOP -> ACTIVE    G: CPD GEN1; other modes OUT0 and their start sequence
//   SYNC_STOP -> ASYNC_STOP  OUT0
//   ASYNC_STOP -> SYNC_STOP  OUT1: the synchronous stop always holds the outputs enabled, since the generator
//                            mode's start from it (CPD GEN1) does not enable them again.
// Mode changes while active: the old mode's leave part, then the new mode's enter part (entering SYNC holds
// the generator first). Mode changes while stopped start nothing: entering G from E or SW holds the generator
// (their start sequences release it with the queue enabled) and applies the rate to the minimum period
// again, entering SYNC switches the slave mode on with the pulse-form generators off (between
// OUT0 and OUT1 in the synchronous stop). Leaving SYNC while stopped switches the slave mode off, holds the
// generator when entering G like E and SW do, and in the synchronous stop enables the outputs again. So the
// outputs are enabled in every state but the asynchronous stop, whatever the way into it, and a selection
// set in the asynchronous stop waits in the cache for the outputs to be enabled again. Likewise the generator
// is held (GEN0: cleared, its queue and the pulse-form generators disabled) in every stopped state and in
// SYNC, and released only while G, E or SW is active: the design holds what the mode and state describe, as
// in a freshly started port given the same values.
//
// The generator mode keeps the queue registers as they are (the queue mode only reaches the cache there), so
// a change of mode away from G first applies the cached queue mode to the design, before any other step.
#include "area_trigger.h"

#include <vector>

#include "handler_support.h"
#include "trigger_actions.h"
#include "trigger_family.h"
#include "trigger_outputs.h"
#include "trigger_queue.h"

using namespace vexa::handlers;

namespace {

enum class Step { OUT0, OUT1, GEN0, GEN1, RQ, CD, CLR, CPD, EXT0, EXT1, SYNC0, SYNC1, PFG0, PFG1, RATE };
using Steps = std::vector<Step>;

void append(Steps& to, std::initializer_list<Step> steps) {
    for (Step step : steps) {
        to.push_back(step);
    }
}

// Start sequence of a mode (from the asynchronous stop).
void start(Steps& s, uint32_t mode) {
    using enum Step;
    switch (mode) {
        case ATM_GENERATOR:
            append(s, {CPD, OUT1, GEN1});
            break;
        case ATM_EXTERNAL:
            append(s, {CD, RQ, CLR, CPD, OUT1, EXT1});
            break;
        case ATM_SOFTWARE:
            append(s, {CD, RQ, CLR, CPD, OUT1});
            break;
        case ATM_SYNCHRONIZED:
            append(s, {CPD, OUT1, PFG1});
            break;
    }
}

// What stops a mode's pulses without touching the outputs.
void stop(Steps& s, uint32_t mode) {
    using enum Step;
    switch (mode) {
        case ATM_GENERATOR:
            s.push_back(GEN0);
            break;
        case ATM_EXTERNAL:
            append(s, {EXT0, GEN0});
            break;
        case ATM_SOFTWARE:
            s.push_back(GEN0);
            break;
        case ATM_SYNCHRONIZED:
            s.push_back(PFG0);
            break;
    }
}

Steps stateSteps(uint32_t mode, uint32_t from, uint32_t to) {
    using enum Step;
    Steps s;
    if (from == to)
        return s;
    if (from == TS_ACTIVE) {
        if (to == TS_ASYNC_STOP)
            s.push_back(OUT0);
        stop(s, mode);
    } else if (to == TS_ACTIVE) {
        if (from == TS_SYNC_STOP && mode == ATM_GENERATOR) {
            append(s, {CPD, GEN1});
        } else {
            if (from == TS_SYNC_STOP)
                s.push_back(OUT0);
            start(s, mode);
        }
    } else if (to == TS_ASYNC_STOP) {
        s.push_back(OUT0);
    } else {
        s.push_back(OUT1);
    }
    return s;
}

Steps modeSteps(uint32_t from, uint32_t to, uint32_t state) {
    using enum Step;
    Steps s;
    if (from == to)
        return s;
    if (state == TS_ACTIVE) {
        switch (from) {
            case ATM_EXTERNAL:
                append(s, {EXT0, OUT0});
                break;
            case ATM_SYNCHRONIZED:
                append(s, {OUT0, SYNC0});
                break;
            default:
                s.push_back(OUT0);
                break;
        }
        if (to == ATM_SYNCHRONIZED)
            append(s, {GEN0, SYNC1});
        start(s, to);
        return s;
    }
    if (to == ATM_SYNCHRONIZED) {
        if (state == TS_SYNC_STOP)
            s.push_back(OUT0);
        append(s, {SYNC1, PFG0});
        if (state == TS_SYNC_STOP)
            s.push_back(OUT1);
    } else if (from == ATM_SYNCHRONIZED) {
        s.push_back(SYNC0);
        if (to == ATM_GENERATOR)
            append(s, {GEN0, RATE});
        if (state == TS_SYNC_STOP)
            s.push_back(OUT1);
    } else if (to == ATM_GENERATOR) {
        append(s, {GEN0, RATE});
    }
    return s;
}

void run(HandlerContext& ctx, int port, Step step) {
    static constexpr uint32_t kClear = 2, kOff = 0, kOn = 1;
    constexpr const char* selectExternal =
        "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SelectExternal_Select";
    constexpr const char* clearDownscale =
        "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearDownscale_Mode";
    constexpr const char* pulseFormEnable =
        "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_Enable_Select";
    switch (step) {
        case Step::OUT0:
            return triggerOutputsEnable(ctx, port, false);
        case Step::OUT1:
            return triggerOutputsEnable(ctx, port, true);
        case Step::GEN0:
            return triggerGeneratorEnable(ctx, port, false);
        case Step::GEN1:
            return triggerGeneratorEnable(ctx, port, true);
        case Step::RQ:
            return triggerResetQueue(ctx, port);
        case Step::CD:
            return triggerClearDownscale(ctx, port);
        case Step::CLR:
            return set_ds_param(ctx, port, clearDownscale, &kClear, FG_PARAM_TYPE_UINT32_T, true);
        case Step::CPD:
            return triggerClearPulseFormDownscales(ctx, port);
        case Step::EXT0:
            return writeDesign(ctx, port, selectExternal, 0);
        case Step::EXT1:
            return writeDesign(ctx, port, selectExternal, 1);
        case Step::SYNC0:
            return triggerSynchronEnable(ctx, port, false);
        case Step::SYNC1:
            return triggerSynchronEnable(ctx, port, true);
        case Step::PFG0:
            return set_ds_param(ctx, port, pulseFormEnable, &kOff, FG_PARAM_TYPE_UINT32_T, true);
        case Step::PFG1:
            return set_ds_param(ctx, port, pulseFormEnable, &kOn, FG_PARAM_TYPE_UINT32_T, true);
        case Step::RATE:
            return triggerApplyRate(ctx, port);
    }
}

constexpr int kIdSendSoftwareTrigger = 8800;

}  // namespace

bool hasSynchronizedMode(HandlerContext& ctx, int port) {
    return port >= 0 && port < 32 && (ctx.part<TriggerTraits>().syncPortMask >> port & 1u) != 0;
}

void switchTriggerModeAndState(HandlerContext& ctx, int port, uint32_t oldTriggerMode,
                               uint32_t oldTriggerState, uint32_t newTriggerMode, uint32_t newTriggerState) {
    // A change of both at once (configuration loading) passes through the stopped state: towards ACTIVE the
    // mode changes first, while still stopped, and the new mode then starts; towards a stop the old mode
    // stops first and the mode then changes while stopped.
    Steps steps, more;
    if (newTriggerState == TS_ACTIVE) {
        steps = modeSteps(oldTriggerMode, newTriggerMode, oldTriggerState);
        more = stateSteps(newTriggerMode, oldTriggerState, newTriggerState);
    } else {
        steps = stateSteps(oldTriggerMode, oldTriggerState, newTriggerState);
        more = modeSteps(oldTriggerMode, newTriggerMode, newTriggerState);
    }
    steps.insert(steps.end(), more.begin(), more.end());
    if (oldTriggerMode == ATM_GENERATOR && newTriggerMode != ATM_GENERATOR)
        applyTriggerQueueMode(ctx, port, ctx.part<TriggerCache>(port).FG_TRIGGERQUEUE_MODE);
    for (Step step : steps) run(ctx, port, step);

    setAllTriggerAccessModesToRWC(ctx, port);
    if (newTriggerMode == ATM_EXTERNAL)
        setRecordAccess(ctx, port, kIdSendSoftwareTrigger, 1);
}

void setAllTriggerAccessModesToRWC(HandlerContext& ctx, int port) {
    static constexpr int kLeading[] = {300200, 300201, 90,     300203, 300204, 8110,
                                       8116,   8800,   300205, 300206, 300213, 300214};
    static constexpr int kCameraOutputs[] = {200338, 200330, 200331, 200332, 200333,
                                             200334, 200335, 200336, 200337};
    const TriggerTraits& t = ctx.part<TriggerTraits>();
    for (int id : kLeading) setRecordAccess(ctx, port, id, 7);
    // Downscale, phase, delay and width of each pulse-form generator.
    for (int g = 0; g < t.nrOfPulseFormGenerators; ++g)
        for (int k = 0; k < 4; ++k) setRecordAccess(ctx, port, 300216 + 4 * g + k, 7);
    for (int id : kCameraOutputs) setRecordAccess(ctx, port, id, 7);
    for (int i = 0; i < t.nrOfTriggerOutputs && i < kMaxTriggerOutputs; ++i)
        setRecordAccess(ctx, port, kTriggerOutputIds[i], 7);
    setRecordAccess(ctx, port, 300249, 7);
}

void set_sdk_param_FG_AREATRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const bool known = hasSynchronizedMode(ctx, port)
                           ? vexa::tables::contains(vexa::tables::AreaTriggerModesPlusSync, value)
                           : vexa::tables::contains(vexa::tables::AreaTriggerModes, value);
    if (!known)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    TriggerCache& c = ctx.part<TriggerCache>(port);
    const uint32_t oldMode = c.FG_AREATRIGGERMODE;
    applySetter(c.FG_AREATRIGGERMODE, value, throwOnError, [&] {
        switchTriggerModeAndState(ctx, port, oldMode, c.FG_TRIGGERSTATE, value, c.FG_TRIGGERSTATE);
    });
}

void set_sdk_param_FG_TRIGGERSTATE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::TriggerStates, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    TriggerCache& c = ctx.part<TriggerCache>(port);
    const uint32_t oldState = c.FG_TRIGGERSTATE;
    applySetter(c.FG_TRIGGERSTATE, value, throwOnError, [&] {
        switchTriggerModeAndState(ctx, port, c.FG_AREATRIGGERMODE, oldState, c.FG_AREATRIGGERMODE, value);
    });
}

void get_sdk_param_FG_AREATRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_AREATRIGGERMODE);
}

void get_sdk_param_FG_TRIGGERSTATE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_TRIGGERSTATE);
}
