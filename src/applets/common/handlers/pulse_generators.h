// Pulse-form generators of a port's area trigger: downscale, selected pulse (phase), delay and width.
//
// Generator g of port n uses the design registers
// "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator<g>_..." and the cache
// members FG_TRIGGER_PULSEFORMGEN<g>_* of the port. Times are microseconds; the design counts ticks of 8 ns.
#pragma once

#include <cstdint>

#include "handler_context.h"

// One family for every generator g (0 .. TriggerTraits::nrOfPulseFormGenerators - 1); a generator the applet
// does not have is -2070.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(HandlerContext& ctx, int port, int g, uint32_t value,
                                                     bool throwOnError);
// The selected pulse of the downscaled sequence for generator g. Every generator's cache starts
// with phase 0 and downscale 1.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, int g,
                                                           uint32_t value, bool throwOnError);
// Delay in microseconds. The design counts it in ticks of 8 ns, so a delay of 4000 µs is 500000
// ticks.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(HandlerContext& ctx, int port, int g, double value,
                                                 bool throwOnError);
// Width in microseconds. The cache starts at 4000 µs for generator 0 and 4 µs for generators 1 to
// 3.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(HandlerContext& ctx, int port, int g, double value,
                                                 bool throwOnError);
// Getters write their result through the pointer: downscale and phase as unsigned counts, delay
// and width as doubles in microseconds.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE(HandlerContext& ctx, int port, int g, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, int g,
                                                           uint32_t* value);
// Delay and width come back in microseconds, the same unit the setters take.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_DELAY(HandlerContext& ctx, int port, int g, double* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN_WIDTH(HandlerContext& ctx, int port, int g, double* value);

// Fit checks of generator g against the port's trigger period (true: the pulse ends within its output
// period). The times the check does not get are read from the design; a failed read throws the host's code.
bool checkNewDelay(HandlerContext& ctx, int port, int g, double delay);
// Takes the proposed width; the delay and the other times the check needs are read from the
// design, so a failed read throws rather than returning false.
bool checkNewWidth(HandlerContext& ctx, int port, int g, double width);
// Takes the proposed downscale, a count rather than a time; the generator's delay and width are
// read from the design for the check.
bool checkNewDownscale(HandlerContext& ctx, int port, int g, uint32_t downscale);

// The parameters one by one, as the dispatch, the configuration and the default values call them.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);
// Generator 0's phase, held in FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE next to its downscale.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError);
// Generator 0's delay, cached in microseconds as last requested (default 0).
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
// Generator 0's width, the only generator whose cached width starts at 4000 µs instead of 4 µs.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
// Generator 1 has the same four parameters, cached in the FG_TRIGGER_PULSEFORMGEN1_* members of
// the port.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
// Generator 2 has the same four parameters, cached in FG_TRIGGER_PULSEFORMGEN2_*.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
// Generator 3 has the highest index that kMaxPulseFormGenerators (4) allows, with its values in
// FG_TRIGGER_PULSEFORMGEN3_*.
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);
void set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(HandlerContext& ctx, int port, double value,
                                                  bool throwOnError);

// Getters of generator 0, in the same order as its setters: downscale, phase, delay, width.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH(HandlerContext& ctx, int port, double* value);
// Getters of generator 1.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH(HandlerContext& ctx, int port, double* value);
// Getters of generator 2.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH(HandlerContext& ctx, int port, double* value);
// Getters of generator 3.
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DELAY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_TRIGGER_PULSEFORMGEN3_WIDTH(HandlerContext& ctx, int port, double* value);
