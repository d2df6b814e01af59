// Camera simulator of a port (design process "{P}"): geometry and speed mode, timing, and source, pattern and
// trigger mode.
//
// The simulator runs on an 8 ns clock and emits SimulatorTraits::pixelsPerClock (P) pixels per cycle. Widths
// and line gaps are applied in whole cycles (multiples of P); the speed mode FG_CAMERASIMULATOR_SELECT_MODE
// decides which of pixel frequency (0), line rate (1) or frame rate (2) the user sets. Bounds that depend on
// other values are kept in the records of width, line gap, height, frame gap, line rate and frame rate.
#pragma once

#include <cstdint>

#include "handler_context.h"

// --- Start routine: the values in force before anything was applied (1024 x 1024, no gaps, 10 frames per
// second), the fastest pixel rate of the applet, and the pixel-frequency record's upper bound (in MHz).
void initCameraSimulator(HandlerContext& ctx, int port);

// --- Geometry and speed mode.
void set_sdk_param_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError);
// The speed mode: sets the access flags of the mode's records, the clock mode, the geometry with the cached
// gaps and the timing of the new mode (mode 0 the cached pixel frequency; mode 1 the cached line rate, at
// most what the width allows; mode 2 the frame rate in force at the switch, which is the cached one when the
// mode already is 2, within the frame-rate setter's range), then in a rate mode the repeat divisor of its
// one active cycle (2000). What it can refuse (the geometry, the timing) is
// decided before anything changes; a host failure afterwards restores the mode cache only.
void set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                  bool throwOnError);

// Configuration loading calls this in place of the select mode setter in its second pass, after the first
// pass stored the file's width, gaps, height, speed mode and rates in the caches. It does what the select
// mode setter does, but applies the loaded width (cache, rounded up to whole clock cycles as the width setter
// rounds) in place of the width in force and, in frame-rate mode, the loaded frame rate, so that a saved file
// reproduces its state.
// A line rate loaded above what the loaded width allows is taken as that bound, the rate a switch into
// line-rate mode runs.
void applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError);
// Drives the design back to the speed mode the cache holds, as the caches describe it (access flags, clock
// form, geometry with the cached gaps, the mode's timing and repeat divisor), whatever a switch that stopped
// half-way left in it: configuration loading runs it when the loaded mode could not be applied. Throws the
// host's code.
void restoreKept_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port);

void get_sdk_param_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port, uint32_t* value);  // applied width
void get_sdk_param_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_ACTIVE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_PASSIVE(HandlerContext& ctx, int port, uint32_t* value);

// Apply width and line gap (each raised to a multiple of P) / height and frame gap to the design and keep
// them as the values in force. A sum above 65536 is -6000 with nothing changed; a failing write throws the
// host's code, and the values in force then describe what the design holds (each changes with the write
// that carries it: the whole line or frame first, then its image part).
void setWidth(HandlerContext& ctx, int port, uint32_t width, uint32_t line_gap);
void setHeight(HandlerContext& ctx, int port, uint32_t height, uint32_t frame_gap);

// Upper bounds for the port's current speed mode, as the setters check them. Bounds derived from rates are
// clamped to 0 .. 65536 before they become integers. In frame-rate mode width and height are bounded by the
// cached frame rate, which the height setter re-applies: the largest width (a multiple of P) and height for
// which the frame-rate setter accepts it. In the rate modes the width, and in frame-rate mode the height,
// also leave room for the cached gap that a switch of the speed mode applies again. A rate getter's failure
// is thrown. The line-gap and frame-gap setters check a new gap against cameraSimulatorLineGapBound /
// cameraSimulatorFrameGapBound.
uint32_t cameraSimulatorWidthBound(HandlerContext& ctx, int port);
uint32_t cameraSimulatorLineGapBound(HandlerContext& ctx, int port);
uint32_t cameraSimulatorHeightBound(HandlerContext& ctx, int port);
uint32_t cameraSimulatorFrameGapBound(HandlerContext& ctx, int port);

// Store the bounds above (and the line-rate and frame-rate upper bounds) in the port's records. They never
// throw: a failure leaves the record's bound as it was. The start routine and every setter that changes a
// rate or the geometry renew the line-rate and frame-rate bounds, so these records show what their setters
// accept.
void update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port) noexcept;
void update_dynamic_range_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port) noexcept;

// --- Timing. The setters check their value the same way in every speed mode; in their own mode they write
// their form of the clock registers. In another mode the pixel-frequency and line-rate setters only keep the
// value for the switch to their mode, and the frame-rate setter refuses it (-6000; the switch into
// frame-rate mode runs the frame rate in force), so that the design always runs what the mode in force
// describes. The getters convert the registers back
// according to the mode in force (-2075 for a mode outside 0 to 2).
void set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(HandlerContext& ctx, int port, double value,
                                                      bool throwOnError);  // MHz
void set_sdk_param_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port, double value,
                                               bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port, double value,
                                                bool throwOnError);
void get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port, double* value);

double getCamSimPixelFrequency(HandlerContext& ctx, int port, uint32_t mode);
// The pixel frequency (MHz) that pixel-frequency mode runs, as a save records it: in that mode the getter's
// (read from the design); in the rate modes the user's cached one as a switch back to the mode will run it
// (its whole active cycles), or the cached value itself when the setter would refuse it.
double cameraSimulatorPixelFrequencyOfItsMode(HandlerContext& ctx, int port);
// The line rate and frame rate a save records: the one a switch into their mode would run now (the cached
// line rate, at most what the width allows; the frame rate in force, the cached one in frame-rate mode,
// within the frame-rate setter's range), or a 12-digit value next to it that runs the same clock cycles and
// offers the same bounds (their keys write the rate itself with the digits it needs where no such value is).
double cameraSimulatorLineRateOfItsMode(HandlerContext& ctx, int port);
double cameraSimulatorFrameRateOfItsMode(HandlerContext& ctx, int port);
// The lowest (one active cycle) and highest (the whole sequence, within the limit) pixel frequency in MHz
// that the pixel-frequency setter takes.
double cameraSimulatorLowestPixelFrequency(HandlerContext& ctx);
double cameraSimulatorHighestPixelFrequency(HandlerContext& ctx);
double getCamSimLinerate(HandlerContext& ctx, int port, uint32_t mode);
double getCamSimFramerate(HandlerContext& ctx, int port, uint32_t mode);

// --- Source, pattern and trigger mode.
void set_sdk_param_FG_CAMERASIMULATOR_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_PATTERN(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET(HandlerContext& ctx, int port, uint32_t value,
                                                     bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_ROLL(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                   bool throwOnError);
void get_sdk_param_FG_CAMERASIMULATOR_ENABLE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_PATTERN(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_ROLL(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(HandlerContext& ctx, int port, uint32_t* value);
