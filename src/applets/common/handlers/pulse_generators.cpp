// Pulse-form generators.
#include "pulse_generators.h"

#include <cmath>

#include "handler_support.h"
#include "numeric.h"
#include "signal_family.h"
#include "trigger_family.h"
#include "trigger_rate.h"

using namespace vexa::handlers;

namespace {

// One generator's design registers, record ids and cache members, so the shared setters and
// getters below serve every generator through an index into kGenerators.
struct Generator {
    // Design registers.
    const char* downscale;
    // Written with phase + 1 by the phase setter, so the design counts pulses from 1 while the
    // cache counts them from 0.
    const char* selectedPulse;
    // Delay and width registers hold counts of 8 ns ticks; readMicroseconds turns them back into
    // microseconds.
    const char* delay;
    const char* width;
    // Parameter ids of the records the downscale and phase setters edit.
    int downscaleId;
    // The downscale setter edits the record phaseId and the phase setter the record downscaleId,
    // each bounding its partner.
    int phaseId;
    // Cache members.
    uint32_t SignalCache::*downscaleCache;
    uint32_t SignalCache::*phaseCache;
    double SignalCache::*delayCache;
    double SignalCache::*widthCache;
    // Generator 0 rounds its width to the nearest tick; the others truncate it.
    bool widthRounds;
};

// Indexed by generator number; findGenerator lets only the first nrOfPulseFormGenerators entries
// be used.
const Generator kGenerators[kMaxPulseFormGenerators] = {
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Downscale_"
     "SelectedPulse",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width", 300216,
     300217, &SignalCache::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE, &SignalCache::FG_TRIGGER_PULSEFORMGEN0_DELAY,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN0_WIDTH, true},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Downscale_"
     "SelectedPulse",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Width_Width", 300220,
     300221, &SignalCache::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE, &SignalCache::FG_TRIGGER_PULSEFORMGEN1_DELAY,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN1_WIDTH, false},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Downscale_Downscale",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Downscale_"
     "SelectedPulse",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Width_Width", 300224,
     300225, &SignalCache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE, &SignalCache::FG_TRIGGER_PULSEFORMGEN2_DELAY,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN2_WIDTH, false},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Downscale_Downscale",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Downscale_"
     "SelectedPulse",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Width_Width", 300228,
     300229, &SignalCache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, &SignalCache::FG_TRIGGER_PULSEFORMGEN3_DELAY,
     &SignalCache::FG_TRIGGER_PULSEFORMGEN3_WIDTH, false},
};

// The downscale setter accepts phase + 1 up to this value.
constexpr uint32_t kMaxDownscale = 7;
// 34e6 microseconds is 4.25e9 ticks, below 2^32 - 1 = 4294967295, so the delay's tick count always
// fits the register.
constexpr double kMaxDelay = 34000000.0;  // microseconds
constexpr double kMinWidth = 1.0;
// 1 microsecond is 125 ticks; 68e6 microseconds would be 8.5e9 ticks, so widths above about
// 34359738 microseconds pass this bound but are refused by the tick conversion.
constexpr double kMaxWidth = 68000000.0;

// Generator g of the applet, or null when the applet has no such generator.
const Generator* findGenerator(HandlerContext& ctx, int g) {
    // Negative numbers, numbers past the table and numbers past the applet's own generator count
    // all give null.
    if (g < 0 || g >= kMaxPulseFormGenerators || g >= ctx.part<TriggerTraits>().nrOfPulseFormGenerators)
        return nullptr;
    return &kGenerators[g];
}

// The throwing form, for getters and checks, which have no throwOnError to honour.
const Generator& generator(HandlerContext& ctx, int g) {
    const Generator* gen = findGenerator(ctx, g);
    if (!gen)
        throw int(FG_ERR_INVALID_PARAMETER);
    return *gen;
}

// A time the design holds, in microseconds.
double ticksToMicroseconds(uint32_t ticks) {
    // 125 ticks give 1000 / 1000 = 1 microsecond; the product is taken in double, so a full 32-bit
    // count does not wrap.
    return ticks * 8.0 / 1000.0;
}
double readMicroseconds(HandlerContext& ctx, int port, const char* path) {
    // Reads the register itself, not the cache, so the value is the whole-tick one the design
    // holds.
    return ticksToMicroseconds(readDesign(ctx, port, path));
}

// Microseconds to ticks (v x 1000 x 0.125), rounded half up or truncated; a time that is a whole or half tick
// up to floating-point error counts as exactly that. A count beyond the 32-bit register is rejected with
// -6000.
uint32_t microsecondsToTicks(double v, bool round) {
    // v x 125: 1.5 microseconds gives 187.5, which is 188 ticks when rounded and 187 when
    // truncated.
    return decimalCount(v * 1000 * 0.125, round);
}

// Trigger period of the port in microseconds, from the rate FG_TRIGGER_FRAMESPERSECOND reports (the cached
// rate taken through its period in 8 ns ticks and back, without whole ticks).
double triggerPeriod(HandlerContext& ctx, int port) {
    return 1000000.0 / triggerRateRoundTrip(ctx.part<TriggerCache>(port).FG_TRIGGER_FRAMESPERSECOND);
}

// The longer of delay and width per downscale must end within the trigger period (equality fails).
bool fits(double period, double delay, double width, uint32_t downscale) {
    // Example: period 1000, delay 600, width 1500 and downscale 2 give 300 and 750, and 1000 > 750
    // fits; with downscale 1, 1500 does not.
    double longest = width / downscale;
    // The negated test also sends a NaN quotient to 0.
    if (!(longest > 0))
        longest = 0;
    if (delay / downscale > longest)
        longest = delay / downscale;
    return period > longest;
}

}  // namespace

// Pairs the new delay with the width the design holds and the cached downscale; throws
// FG_ERR_INVALID_PARAMETER when the generator is absent.
bool checkNewDelay(HandlerContext& ctx, int port, int g, double delay) {
    const Generator& gen = generator(ctx, g);
    const double period = triggerPeriod(ctx, port);
    const uint32_t downscale = ctx.part<SignalCache>(port).*gen.downscaleCache;
    return fits(period, delay, readMicroseconds(ctx, port, gen.width), downscale);
}

// Mirror of checkNewDelay: the new width is checked against the delay the design holds.
bool checkNewWidth(HandlerContext& ctx, int port, int g, double width) {
    const Generator& gen = generator(ctx, g);
    const double period = triggerPeriod(ctx, port);
    const uint32_t downscale = ctx.part<SignalCache>(port).*gen.downscaleCache;
    return fits(period, readMicroseconds(ctx, port, gen.delay), width, downscale);
}

bool checkNewDownscale(HandlerContext& ctx, int port, int g, uint32_t downscale) {
    const Generator& gen = generator(ctx, g);
    const double period = triggerPeriod(ctx, port);
    const double delay = readMicroseconds(ctx, port, gen.delay);
    const double width = readMicroseconds(ctx, port, gen.width);
    // A downscale of 0 fails here, before fits would divide by it.
    return downscale != 0 && fits(period, delay, width, downscale);
}

// Order: generator, range, tick count, then the check and the write inside applySetter; the
// refusals before applySetter come before any cache or design access.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(HandlerContext& ctx, int port, int g, double value,
                                                 bool throwOnError) {
    const Generator* found = findGenerator(ctx, g);
    if (!found)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    const Generator& gen = *found;
    // NaN is tested on its own because every comparison with it is false, so it would pass the
    // bounds.
    if (std::isnan(value) || value < 0.0 || value > kMaxDelay)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // Not wrapped in try, since up to kMaxDelay the count stays within 32 bits; delays always
    // round half up.
    const uint32_t ticks = microsecondsToTicks(value, true);
    SignalCache& c = ctx.part<SignalCache>(port);
    // The getter reads the register back, so 1.003 microseconds (125.375 ticks) is written as 125
    // and read as 1.0.
    applySetter(c.*gen.delayCache, value, throwOnError, [&] {
        // The delay is checked as the design will hold it, in whole ticks.
        if (!checkNewDelay(ctx, port, g, ticksToMicroseconds(ticks)))
            throw int(FG_ERR_PULSE_TOO_LONG_1);
        // Written only after the check passes; a failing check throws FG_ERR_PULSE_TOO_LONG_1
        // before the design is touched.
        writeDesign(ctx, port, gen.delay, ticks);
    });
}

void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(HandlerContext& ctx, int port, int g, double value,
                                                 bool throwOnError) {
    const Generator* found = findGenerator(ctx, g);
    if (!found)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    const Generator& gen = *found;
    if (std::isnan(value) || value < kMinWidth || value > kMaxWidth)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // A width whose tick count does not fit the register is rejected before anything changes.
    uint32_t ticks = 0;
    // The thrown code goes through reject like the other refusals, honouring throwOnError.
    try {
        ticks = microsecondsToTicks(value, gen.widthRounds);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    SignalCache& c = ctx.part<SignalCache>(port);
    applySetter(c.*gen.widthCache, value, throwOnError, [&] {
        // The width is checked as the design will hold it, in whole ticks.
        if (!checkNewWidth(ctx, port, g, ticksToMicroseconds(ticks)))
            throw int(FG_ERR_PULSE_TOO_LONG_1);
        writeDesign(ctx, port, gen.width, ticks);
    });
}

void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(HandlerContext& ctx, int port, int g, uint32_t value,
                                                     bool throwOnError) {
    const Generator* found = findGenerator(ctx, g);
    if (!found)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    const Generator& gen = *found;
    SignalCache& c = ctx.part<SignalCache>(port);
    // The lower bound phase + 1 is taken in 64 bits, so a phase of UINT32_MAX cannot wrap it to 0;
    // phase 2 allows 3 to 7.
    if (uint64_t{value} < uint64_t{c.*gen.phaseCache} + 1 || value > kMaxDownscale)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // On success the phase record's bound moves to value - 1, the highest phase the new downscale
    // allows.
    if (applySetter(c.*gen.downscaleCache, value, throwOnError, [&] {
            // Checked with the new downscale and the delay and width read from the design.
            if (!checkNewDownscale(ctx, port, g, value))
                throw int(FG_ERR_PULSE_TOO_LONG_0);
            writeDesign(ctx, port, gen.downscale, value);
        }))
        setRecordUIntTo(ctx, port, gen.phaseId, value - 1);
}

void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, int g,
                                                           uint32_t value, bool throwOnError) {
    const Generator* found = findGenerator(ctx, g);
    if (!found)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    const Generator& gen = *found;
    SignalCache& c = ctx.part<SignalCache>(port);
    // The phase must lie below the cached downscale: downscale 4 allows 0 to 3, written to the
    // design as 1 to 4.
    if (value >= c.*gen.downscaleCache)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // On success the downscale record's bound moves to phase + 1, the lowest downscale that still
    // covers the phase.
    if (applySetter(c.*gen.phaseCache, value, throwOnError,
                    [&] { writeDesign(ctx, port, gen.selectedPulse, value + 1); }))
        setRecordUIntFrom(ctx, port, gen.downscaleId, value + 1);
}

void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(HandlerContext& ctx, int port, int g, uint32_t* value) {
    // An absent generator throws here instead of going through reject; the value comes from the
    // cache.
    const Generator& gen = generator(ctx, g);
    getCached(value, ctx.part<SignalCache>(port).*gen.downscaleCache);
}

void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, int g,
                                                           uint32_t* value) {
    const Generator& gen = generator(ctx, g);
    getCached(value, ctx.part<SignalCache>(port).*gen.phaseCache);
}

void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(HandlerContext& ctx, int port, int g, double* value) {
    const Generator& gen = generator(ctx, g);
    // The null check follows the generator lookup, so an absent generator is reported first.
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = readMicroseconds(ctx, port, gen.delay);
}

// Like the delay getter, reads the whole-tick width from the design.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(HandlerContext& ctx, int port, int g, double* value) {
    const Generator& gen = generator(ctx, g);
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = readMicroseconds(ctx, port, gen.width);
}

// --- The parameters one by one.

void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(HandlerContext& ctx, int port, uint32_t v, bool t) {
    // Fixed-number wrappers: each passes its generator number and its arguments unchanged;
    // generators past the applet's count are refused by findGenerator.
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t v,
                                                            bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 0, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE(HandlerContext& ctx, int port, uint32_t v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t v,
                                                            bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 1, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(HandlerContext& ctx, int port, uint32_t v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t v,
                                                            bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 2, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE(HandlerContext& ctx, int port, uint32_t v, bool t) {
    // Generator 3 exists only when nrOfPulseFormGenerators is 4 or more.
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 3, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t v,
                                                            bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 3, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 3, v, t);
}
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(HandlerContext& ctx, int port, double v, bool t) {
    set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 3, v, t);
}

void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* v) {
    // Getter wrappers: an absent generator throws FG_ERR_INVALID_PARAMETER, as no throwOnError is
    // passed.
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 0, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 0, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 0, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 0, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 1, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 1, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 1, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 1, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 2, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 2, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 2, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 2, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, 3, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(ctx, port, 3, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY(HandlerContext& ctx, int port, double* v) {
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(ctx, port, 3, v);
}
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(HandlerContext& ctx, int port, double* v) {
    // Reads the width register of generator 3 live, as every width getter does.
    get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(ctx, port, 3, v);
}
