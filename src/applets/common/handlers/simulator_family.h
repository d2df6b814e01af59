// Cached values and per-applet numbers of the camera simulator handler family.
#pragma once

#include <cstdint>

#include "simulator_tables.h"

struct SimulatorCache {
    // Source, pattern and trigger mode.
    uint32_t FG_CAMERASIMULATOR_ENABLE = 0;   // camera
    uint32_t FG_CAMERASIMULATOR_PATTERN = 3;  // diagonal
    uint32_t FG_CAMERASIMULATOR_PATTERN_OFFSET = 0;
    uint32_t FG_CAMERASIMULATOR_ROLL = 1;
    uint32_t FG_CAMERASIMULATOR_TRIGGER_MODE = 0;  // free run

    // Geometry and speed mode as last accepted (width and gaps before rounding to whole clock cycles).
    uint32_t FG_CAMERASIMULATOR_WIDTH = 1024;
    uint32_t FG_CAMERASIMULATOR_LINE_GAP = 0;
    uint32_t FG_CAMERASIMULATOR_HEIGHT = 1024;
    uint32_t FG_CAMERASIMULATOR_FRAME_GAP = 0;
    uint32_t FG_CAMERASIMULATOR_SELECT_MODE = 2;  // frame rate

    // Requested timing: MHz, lines per second, frames per second.
    double FG_CAMERASIMULATOR_PIXEL_FREQUENCY = 40.0;
    double FG_CAMERASIMULATOR_LINERATE = 10240.0;
    double FG_CAMERASIMULATOR_FRAMERATE = 10.0;

    // What the design was given: width and line gap are multiples of the pixels per clock.
    uint32_t used_width = 1024;
    uint32_t used_line_gap = 0;
    uint32_t used_height = 1024;
    uint32_t used_frame_gap = 0;
    // Fastest pixel rate in pixels per second (set from SimulatorTraits by initCameraSimulator).
    double max_pixelFrequency = 999999999.9999999;
    // Frame rate in force after the last pixel-frequency or line-rate setting; entering frame-rate mode keeps
    // it.
    double used_framerate = 10.0;
};

struct SimulatorTraits {
    // Pixels the simulator emits per 8 ns clock cycle.
    uint32_t pixelsPerClock = 8;
    // pixelsPerClock / 8e-9 pixels per second.
    double maxPixelFrequency = 999999999.9999999;
    // Largest pixel frequency (MHz) the pixel-frequency setter takes; above it, or where the value would need
    // more active cycles than the sequence has, the setter refuses.
    double pixelFrequencyLimit = 4000.0;
};

// The simulators that emit 20 pixels per clock (2.5e9 pixels per second): their pixel-frequency setter takes
// at most the 2500 MHz they reach.
inline constexpr SimulatorTraits kTwentyPixelsPerClock{
    .pixelsPerClock = 20, .maxPixelFrequency = 2.5e9, .pixelFrequencyLimit = 2500.0};
