// Area trigger mode and state machine.
//
// A transition is a list of steps:
//   OUT0/OUT1 outputs disabled / re-enabled, GEN0/GEN1 generator held (its clear asserted) / released, HOLD
//   generator held with its queue disabled, RQ generator released with its queue enabled, CQ queue clear
//   pulsed (queued triggers dropped, the registers as they were), CD input downscale clear, CLR generator
//   downscale clear, CPD pulse-form downscale clears, EXT0/EXT1 external trigger selection, SYNC0/SYNC1 slave
//   mode, PFG0/PFG1 pulse-form generators, RATE the cached rate's minimum period, QUEUE the cached queue
//   mode's registers.
//
// Whatever is in flight is the host's: every transition out of the active state writes exactly its mode's
// steps, so a synchronous stop lets queued triggers run out.
//   ACTIVE -> ASYNC_STOP   OUT0 and the mode's stop (G: GEN0, E: EXT0, SW: nothing, SYNC: PFG0)
//   ACTIVE -> SYNC_STOP    the mode's stop only; the outputs stay enabled
//   ASYNC_STOP -> ACTIVE   the mode's start sequence (G: CPD OUT1 GEN1, E: CD RQ CLR CPD OUT1 EXT1,
//                          SW: CD RQ CLR CPD OUT1, SYNC: CPD OUT1 PFG1)
//   SYNC_STOP -> ACTIVE    G: CPD GEN1; other modes OUT0 and their start sequence
//   SYNC_STOP -> ASYNC_STOP  OUT0
//   ASYNC_STOP -> SYNC_STOP  OUT1: the synchronous stop always holds the outputs enabled, since the generator
//                            mode's start from it (CPD GEN1) does not enable them again. In E and SW CQ
//                            first: what the queue kept from before the asynchronous stop is never sent.
// Mode changes while active: the old mode's leave part (G and SW: OUT0, E: EXT0 OUT0, SYNC: OUT0 SYNC0), then
// the new mode's enter part, its start sequence; entering SYNC first holds the generator (HOLD, and RATE when
// it comes from G, whose minimum period is the rate whatever the queue mode) and switches the slave mode on.
//
// Where nothing is in flight (a mode change while stopped, a change between the stops, the start routine and
// a configuration load) the design is brought to what a stop from the active state leaves for the new mode
// and state, so that it depends only on the values, not on the order they were set in:
//   G     generator held (clear asserted), queue disabled, pulse-form generators enabled
//   E, SW generator released with its queue enabled and the pulse-form generators enabled, external input off
//   SYNC  generator held, queue disabled, pulse-form generators disabled, slave mode on
// with the outputs off in the asynchronous stop (each resting at its selection's level) and driven by their
// selections in the synchronous stop, the minimum period the rate's in G and with the queue on (else 10), and
// the queue registers as the queue mode says. Nothing is emitted there: the external input is off and
// software triggers are refused outside the active state. So the mode changes while stopped are:
//   G -> E, SW      RQ
//   E, SW -> G      HOLD RATE
//   E <-> SW        nothing
//   G -> SYNC       RATE, SYNC1 PFG0 (between OUT0 and OUT1 in the synchronous stop)
//   E, SW -> SYNC   HOLD SYNC1 PFG0 (likewise)
//   SYNC -> G       SYNC0 PFG1 RATE (then OUT1 in the synchronous stop)
//   SYNC -> E, SW   SYNC0 RQ (likewise)
// A configuration load that could not finish a transition drives the design to the kept pair through every
// register of that design (restoreTriggerModeAndState). It switches the outputs off and holds the generator
// first (its clear asserted, which empties the queue), so nothing queued before is sent when it drives the
// outputs at the end.
#include "area_trigger.h"

#include <vector>

#include "handler_support.h"
#include "trigger_actions.h"
#include "trigger_family.h"
#include "trigger_outputs.h"
#include "trigger_queue.h"

using namespace vexa::handlers;

namespace {

enum class Step {
    OUT0,
    OUT1,
    GEN0,
    GEN1,
    HOLD,
    RQ,
    CD,
    CLR,
    CPD,
    CQ,
    EXT0,
    EXT1,
    SYNC0,
    SYNC1,
    PFG0,
    PFG1,
    RATE,
    QUEUE
};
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

// What stops a mode's pulses without touching the outputs. The software mode's queued triggers run out.
void stop(Steps& s, uint32_t mode) {
    using enum Step;
    switch (mode) {
        case ATM_GENERATOR:
            s.push_back(GEN0);
            break;
        case ATM_EXTERNAL:
            s.push_back(EXT0);
            break;
        case ATM_SYNCHRONIZED:
            s.push_back(PFG0);
            break;
        default:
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
        // The external and software modes' generator ran on with the outputs off: triggers aborted by the
        // asynchronous stop may still be queued.
        if (mode == ATM_EXTERNAL || mode == ATM_SOFTWARE)
            s.push_back(CQ);
        s.push_back(OUT1);
    }
    return s;
}

// A mode change while stopped: from what a stop of the old mode leaves to what a stop of the new one leaves.
void stoppedModeSteps(Steps& s, uint32_t from, uint32_t to) {
    using enum Step;
    if (to == ATM_SYNCHRONIZED) {
        s.push_back(from == ATM_GENERATOR ? RATE : HOLD);
        append(s, {SYNC1, PFG0});
    } else if (from == ATM_SYNCHRONIZED) {
        s.push_back(SYNC0);
        if (to == ATM_GENERATOR)
            append(s, {PFG1, RATE});
        else
            s.push_back(RQ);
    } else if (to == ATM_GENERATOR) {
        append(s, {HOLD, RATE});
    } else if (from == ATM_GENERATOR) {
        s.push_back(RQ);
    }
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
        if (to == ATM_SYNCHRONIZED) {
            s.push_back(HOLD);
            if (from == ATM_GENERATOR)
                s.push_back(RATE);
            s.push_back(SYNC1);
        }
        start(s, to);
        return s;
    }
    // Entering or leaving SYNC in the synchronous stop switches the slave mode with the outputs off and
    // enables them again afterwards.
    const bool outputsAround = state == TS_SYNC_STOP && (from == ATM_SYNCHRONIZED || to == ATM_SYNCHRONIZED);
    if (outputsAround && to == ATM_SYNCHRONIZED)
        s.push_back(OUT0);
    stoppedModeSteps(s, from, to);
    if (outputsAround)
        s.push_back(OUT1);
    return s;
}

constexpr int kIdSendSoftwareTrigger = 8800;

void run(HandlerContext& ctx, int port, Step step) {
    static constexpr uint32_t kClear = 2;
    constexpr const char* selectExternal =
        "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerMode_SelectExternal_Select";
    constexpr const char* clearDownscale =
        "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearDownscale_Mode";
    switch (step) {
        case Step::OUT0:
            return triggerOutputsEnable(ctx, port, false);
        case Step::OUT1:
            return triggerOutputsEnable(ctx, port, true);
        case Step::GEN0:
            return triggerGeneratorEnable(ctx, port, false);
        case Step::GEN1:
            return triggerGeneratorEnable(ctx, port, true);
        case Step::HOLD:
            return triggerHoldGenerator(ctx, port);
        case Step::RQ:
            return triggerResetQueue(ctx, port);
        case Step::CD:
            return triggerClearDownscale(ctx, port);
        case Step::CLR:
            return set_ds_param(ctx, port, clearDownscale, &kClear, FG_PARAM_TYPE_UINT32_T, true);
        case Step::CPD:
            return triggerClearPulseFormDownscales(ctx, port);
        case Step::CQ:
            return triggerClearQueue(ctx, port);
        case Step::EXT0:
            return writeDesign(ctx, port, selectExternal, 0);
        case Step::EXT1:
            return writeDesign(ctx, port, selectExternal, 1);
        case Step::SYNC0:
            return triggerSynchronEnable(ctx, port, false);
        case Step::SYNC1:
            return triggerSynchronEnable(ctx, port, true);
        case Step::PFG0:
            return triggerPulseFormGeneratorsEnable(ctx, port, false);
        case Step::PFG1:
            return triggerPulseFormGeneratorsEnable(ctx, port, true);
        case Step::RATE:
            return triggerApplyRate(ctx, port);
        case Step::QUEUE:
            return applyTriggerQueueMode(ctx, port, ctx.part<TriggerCache>(port).FG_TRIGGERQUEUE_MODE);
    }
}

// The closing steps of every transition: the trigger records open again, the software trigger's closed in
// the external mode.
void reopenTriggerRecords(HandlerContext& ctx, int port, uint32_t mode) {
    setAllTriggerAccessModesToRWC(ctx, port);
    if (mode == ATM_EXTERNAL)
        setRecordAccess(ctx, port, kIdSendSoftwareTrigger, 1);
}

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
    for (Step step : steps) run(ctx, port, step);
    reopenTriggerRecords(ctx, port, newTriggerMode);
}

void restoreTriggerModeAndState(HandlerContext& ctx, int port) {
    using enum Step;
    const TriggerCache& c = ctx.part<TriggerCache>(port);
    const uint32_t mode = c.FG_AREATRIGGERMODE;
    // Outputs off and the generator held first, so that nothing is emitted while the rest is written.
    Steps steps = {OUT0, HOLD, EXT0};
    if (hasSynchronizedMode(ctx, port))
        steps.push_back(mode == ATM_SYNCHRONIZED ? SYNC1 : SYNC0);
    steps.push_back(QUEUE);
    if (c.FG_TRIGGERSTATE == TS_ACTIVE) {
        start(steps, mode);
    } else {
        if (mode == ATM_GENERATOR)
            append(steps, {RATE, PFG1});
        else if (mode == ATM_SYNCHRONIZED)
            steps.push_back(PFG0);
        else
            steps.push_back(RQ);
        steps.push_back(OUT1);
    }
    for (Step step : steps) run(ctx, port, step);
    reopenTriggerRecords(ctx, port, mode);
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
