// Trigger generator rate and pulse multiplier.
//
// The generator counts 8 ns ticks: a rate f has the period 10^6 / f us and 1 / (f * 8e-9) ticks. Its
// minimum period register holds the period in whole ticks minus 9, computed with a 64-bit significand from
// the double product f * 8 * 1e-9 (so 8 Hz gives 15624990, not 15624991).
#pragma once

#include <cstdint>

#include "handler_context.h"

inline constexpr double kMinTriggerRate = 0.0291038304567337;  // a period of 2^32 ticks
inline constexpr double kMaxTriggerRate = 1.25e7;              // a period of 10 ticks

void set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(HandlerContext& ctx, int port, double value, bool throwOnError);
void get_sdk_param_FG_TRIGGER_FRAMESPERSECOND(HandlerContext& ctx, int port, double* value);
void set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError);
void get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(HandlerContext& ctx, int port, uint32_t* value);

// True when every pulse-form generator's delay and width (read from the design) divided by its downscale is
// shorter than the period of `rate`.
bool checkNewFrequency(HandlerContext& ctx, int port, double rate);

// Minimum period register value of a rate in range; -6000 when it does not fit the register.
uint32_t triggerMinimumPeriod(double rate);

// A rate taken through its 8 ns period and back, without whole ticks (extended precision): the rate itself.
double triggerRateRoundTrip(double rate);
