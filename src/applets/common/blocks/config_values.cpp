// Saved configuration values computed from the design or the simulator's working values.
#include "config_values.h"

#include <algorithm>
#include <cstdint>

#include "engine/port_cache.h"
#include "handlers/handler_families.h"

namespace vexa::engine::saved {

namespace {

constexpr uint32_t kSequenceLength = 2000;  // pixel periods of one simulator sequence
constexpr uint32_t kModePixelFrequency = 0;
constexpr uint32_t kModeFrameRate = 2;

uint32_t readU32(HandlerContext& ctx, int port, const char* pathTemplate) {
    uint32_t v = 0;
    const int result = ctx.dsRead(ctx.dsId(port, pathTemplate), &v, port, FG_PARAM_TYPE_UINT32_T);
    if (result != 0)
        throw result;
    return v;
}

uint32_t activePixels(HandlerContext& ctx, int port) {
    return readU32(ctx, port, "Device1_Process{P}_CameraSimulator_PixelFrequency_ActivePixel_Number");
}

uint32_t selectMode(HandlerContext& ctx, int port) {
    return ctx.cache(port).FG_CAMERASIMULATOR_SELECT_MODE;
}

double ticksToMicroseconds(uint32_t ticks) {
    return ticks * 8.0 / 1000.0;
}

}  // namespace

uint32_t simulatorWidth(HandlerContext& ctx, int port) {
    return ctx.cache(port).used_width;
}

// The gaps in force in the modes that run them; in the others the cached gap as a switch into such a mode
// applies it again (the line gap in whole clock cycles, as the mode runs it and its getter reads it there).
uint32_t simulatorLineGap(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.cache(port);
    if (selectMode(ctx, port) == kModePixelFrequency)
        return s.used_line_gap;
    const uint64_t p = ctx.part<SimulatorTraits>().pixelsPerClock;
    const uint64_t inCycles = (uint64_t{s.FG_CAMERASIMULATOR_LINE_GAP} + p - 1) / p * p;
    return static_cast<uint32_t>(std::min<uint64_t>(inCycles, UINT32_MAX));
}

uint32_t simulatorFrameGap(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.cache(port);
    return selectMode(ctx, port) == kModeFrameRate ? s.FG_CAMERASIMULATOR_FRAME_GAP : s.used_frame_gap;
}

// Each timing value as its mode runs it: the pixel frequency in its mode read back from the design, the rates
// in theirs the cached rate whose clock cycles run; outside its mode the value a switch into the mode runs.
double simulatorPixelFrequency(HandlerContext& ctx, int port) {
    return cameraSimulatorPixelFrequencyOfItsMode(ctx, port);
}

double simulatorLineRate(HandlerContext& ctx, int port) {
    return cameraSimulatorLineRateOfItsMode(ctx, port);
}

double simulatorFrameRate(HandlerContext& ctx, int port) {
    return cameraSimulatorFrameRateOfItsMode(ctx, port);
}

uint32_t simulatorActive(HandlerContext& ctx, int port) {
    return selectMode(ctx, port) == kModePixelFrequency ? activePixels(ctx, port) : 0;
}

uint32_t simulatorPassive(HandlerContext& ctx, int port) {
    return selectMode(ctx, port) == kModePixelFrequency ? kSequenceLength - activePixels(ctx, port) : 0;
}

double triggerFramesPerSecond(HandlerContext& ctx, int port) {
    const double f = ctx.cache(port).FG_TRIGGER_FRAMESPERSECOND;
    const double t = 1.0 / (f * 8.0 * 1e-9);
    return 1.0 / (t * 8.0 * 1e-9);
}

double triggerInDebounce(HandlerContext& ctx, int port) {
    const uint32_t d =
        readU32(ctx, port, "Device1_Process{T}_Trigger_TriggerInput_Debounce8_Prescale_Period");
    return d * 8.0 * 3.0 / 1000.0;
}

namespace {

constexpr const char* kPulseFormDelay[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Delay_Delay",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Delay_Delay",
};
constexpr const char* kPulseFormWidth[] = {
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator0_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator1_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator2_Width_Width",
    "Device1_Process{T}_Trigger_TriggerCam{n}_PulseFormGenerators_PulseFormGenerator3_Width_Width",
};

}  // namespace

double pulseGenDelay(HandlerContext& ctx, int port, int generator) {
    return ticksToMicroseconds(readU32(ctx, port, kPulseFormDelay[generator]));
}
double pulseGenWidth(HandlerContext& ctx, int port, int generator) {
    return ticksToMicroseconds(readU32(ctx, port, kPulseFormWidth[generator]));
}

}  // namespace vexa::engine::saved
