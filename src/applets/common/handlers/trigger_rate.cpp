// Trigger generator rate and pulse multiplier.
#include "trigger_rate.h"

#include <cmath>
#include <iterator>

#include "area_trigger.h"
#include "handler_support.h"
#include "numeric.h"
#include "pulse_generators.h"
#include "signal_family.h"
#include "trigger_family.h"

using namespace vexa::handlers;

namespace {

// Delay and width registers of each pulse-form generator.
constexpr const char* kPulseFormTimes[kMaxPulseFormGenerators][2] = {
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width"},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Width_Width"},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Width_Width"},
    {"Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Delay_Delay",
     "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Width_Width"}};

// The register that applyTriggerQueueMode writes as well. Which value it holds depends on
// rateInForce.
constexpr const char* kMinimumPeriod =
    "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Generator_MinimumPeriod_Number";
constexpr uint32_t kQueueOn = 1;
// Must equal the value applyTriggerQueueMode writes when the queue is switched off.
constexpr uint32_t kUnthrottledPeriod = 10;

// Outside the generator mode with the queue off triggers pass unthrottled: the minimum period is the one
// switching the queue off writes, and the rate reaches the design when the queue or the generator mode is
// selected. So the register holds what the trigger mode, the queue mode and the rate describe, whatever
// order they were set in.
bool rateInForce(const TriggerCache& c) {
    return c.FG_AREATRIGGERMODE == ATM_GENERATOR || c.FG_TRIGGERQUEUE_MODE == kQueueOn;
}

}  // namespace

// Turns a rate into a period in 8 ns ticks, less 9. Example: 1000 Hz gives p = 8e-6, 1/p = 125000
// ticks, register 124991. Rates that give fewer than 9 ticks, or more than UINT32_MAX after
// subtracting 9, are rejected, as are a zero, negative or NaN p.
uint32_t triggerMinimumPeriod(double rate) {
    const double p = (rate * 8.0) * 1e-9;
    if (!(p > 0.0))
        throw int(FG_ERR_VALUE_REJECTED);
    const int64_t ticks = toInt64(1.0L / static_cast<Extended>(p));
    if (ticks < 9 || ticks - 9 > int64_t{UINT32_MAX})
        throw int(FG_ERR_VALUE_REJECTED);
    return static_cast<uint32_t>(ticks - 9);
}

// Converts the rate to ticks and back in extended precision, without the integer step and the 9
// that triggerMinimumPeriod applies, then narrows to double.
double triggerRateRoundTrip(double rate) {
    const Extended ticks = 1.0L / (static_cast<Extended>(rate) * 8.0L * 1e-9L);
    return static_cast<double>(1.0L / (ticks * 8.0L * 1e-9L));
}

// Reports whether every pulse-form generator's delay and width, in µs, is shorter than one trigger
// period (1e6 / rate µs). Each value is in 8 ns ticks divided by its downscale. Example: at 1000
// Hz the period is 1000 µs, and a width of 125000 ticks with downscale 1 gives 1000 µs, so the
// check fails.
bool checkNewFrequency(HandlerContext& ctx, int port, double rate) {
    const int generators = ctx.part<TriggerTraits>().nrOfPulseFormGenerators;
    double longest = 0.0;
    for (int g = 0; g < generators && g < kMaxPulseFormGenerators; ++g) {
        const uint32_t delay = readDesign(ctx, port, kPulseFormTimes[g][0]);
        const uint32_t width = readDesign(ctx, port, kPulseFormTimes[g][1]);
        uint32_t downscale = 0;
        get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(ctx, port, g, &downscale);
        // A downscale of 0 would divide by zero, so the rate is rejected instead.
        if (downscale == 0)
            throw int(FG_ERR_VALUE_REJECTED);
        longest = std::fmax(longest, double(delay) * 8.0 / 1000.0 / downscale);
        longest = std::fmax(longest, double(width) * 8.0 / 1000.0 / downscale);
    }
    return longest < 1e6 / rate;
}

void set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(HandlerContext& ctx, int port, double value,
                                              bool throwOnError) {
    if (std::isnan(value) || value < kMinTriggerRate || value > kMaxTriggerRate)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // The period is computed before applySetter, so an unrepresentable rate throws before the
    // cached rate or the design is touched.
    const uint32_t minimumPeriod = triggerMinimumPeriod(value);
    applySetter(ctx.part<TriggerCache>(port).FG_TRIGGER_FRAMESPERSECOND, value, throwOnError, [&] {
        if (!checkNewFrequency(ctx, port, value))
            throw int(FG_ERR_PULSE_TOO_LONG_1);
        // Writes the computed period only while rateInForce holds; otherwise it writes the
        // unthrottled period. The cached rate is stored either way, ready for a later queue or
        // mode switch.
        writeDesign(ctx, port, kMinimumPeriod,
                    rateInForce(ctx.part<TriggerCache>(port)) ? minimumPeriod : kUnthrottledPeriod);
    });
}

void get_sdk_param_FG_TRIGGER_FRAMESPERSECOND(HandlerContext& ctx, int port, double* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = triggerRateRoundTrip(ctx.part<TriggerCache>(port).FG_TRIGGER_FRAMESPERSECOND);
}

// Valid range is 1 to 65535. A 0 is rejected before the cache or the design changes.
void set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (value == 0 || value > 65535)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    uint32_t& cached = ctx.part<TriggerCache>(port).FG_TRIGGER_MULTIPLY_PULSES;
    // The previous value is taken before applySetter, because the write order depends on it.
    const uint32_t old = cached;
    applySetter(cached, value, throwOnError, [&] {
        constexpr const char* downscale =
            "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_Downscale";
        constexpr const char* selected =
            "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_Sequence_SelectedPulse";
        // The selected pulse never exceeds the downscale between the two writes.
        if (old < value) {
            // Growing (old 2, new 4): downscale goes to 4 first, so the pair passes (4,2) and
            // never has a selected pulse above the downscale.
            writeDesign(ctx, port, downscale, value);
            writeDesign(ctx, port, selected, value);
        } else {
            // Shrinking (old 4, new 2): the selected pulse goes to 2 first, giving (4,2). Writing
            // the downscale first would give (2,4), with the selected pulse above the downscale.
            writeDesign(ctx, port, selected, value);
            writeDesign(ctx, port, downscale, value);
        }
        // Written after both sequence registers, whichever order they took.
        writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearDownscale_Mode", 2);
    });
}

// Returns the cached multiplier without reading the design.
void get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_TRIGGER_MULTIPLY_PULSES);
}
