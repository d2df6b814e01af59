// Camera simulator: geometry, speed mode, dynamic bounds and timing.
#include "simulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "handler_support.h"
#include "numeric.h"
#include "saved_double.h"
#include "simulator_family.h"

using namespace vexa::handlers;

namespace {

constexpr int kIdWidth = 30102;
constexpr int kIdLineGap = 30105;
constexpr int kIdHeight = 200322;
constexpr int kIdFrameGap = 200325;
constexpr int kIdPixelFrequency = 30106;
constexpr int kIdLineRate = 200329;
constexpr int kIdFrameRate = 200352;

constexpr uint32_t kModePixelFrequency = 0;
constexpr uint32_t kModeLineRate = 1;
constexpr uint32_t kModeFrameRate = 2;

constexpr uint64_t kMaxTotal = 65536;       // largest line (width + gap) and frame (height + gap)
constexpr uint32_t kSequenceLength = 2000;  // clock cycles of the pixel-clock pattern
constexpr double kClock = 8e-9;             // seconds per clock cycle
constexpr double kMinRate = 0.1;

constexpr const char* kSizeImageWidth = "Device1_Process{P}_CameraSimulator_Size_ImageWidth";
constexpr const char* kLineGapNumber = "Device1_Process{P}_CameraSimulator_LineGap_Number";
constexpr const char* kSizeImageHeight = "Device1_Process{P}_CameraSimulator_Size_ImageHeight";
constexpr const char* kFrameGapNumber = "Device1_Process{P}_CameraSimulator_FrameGap_Number";
constexpr const char* kControlPixelClock = "Device1_Process{P}_CameraSimulator_ControlPixelClock_Mode";
constexpr const char* kActivePixel = "Device1_Process{P}_CameraSimulator_PixelFrequency_ActivePixel_Number";
constexpr const char* kRepeatPat = "Device1_Process{P}_CameraSimulator_PixelFrequency_RepeatPat_Divisor";
constexpr const char* kSequence =
    "Device1_Process{P}_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth";

// Access flags of pixel frequency, line rate, frame rate, line gap and frame gap per speed mode.
struct ModeAccess {
    int id;
    int flags[3];
};
constexpr ModeAccess kModeAccess[] = {{kIdPixelFrequency, {7, 1, 1}},
                                      {kIdLineRate, {1, 7, 1}},
                                      {kIdFrameRate, {1, 1, 7}},
                                      {kIdLineGap, {7, 1, 1}},
                                      {kIdFrameGap, {7, 7, 1}}};

uint32_t pixelsPerClock(HandlerContext& ctx) {
    return ctx.part<SimulatorTraits>().pixelsPerClock;
}

// Room left beside a value in force within 65536.
uint32_t room(uint32_t used) {
    return used >= kMaxTotal ? 0 : static_cast<uint32_t>(kMaxTotal - used);
}

// The integer part of a bound derived from rates, clamped to 0 .. 65536 first (never wraps; NaN gives 0).
uint32_t clampedBound(double x) {
    if (!(x > 0))
        return 0;
    return toUInt32(std::min(x, double(kMaxTotal)));
}

// A rate bound of a double record: never below the smallest positive normal double.
double rateBound(double x) {
    return x > DBL_MIN ? x : DBL_MIN;
}

uint64_t roundUp(uint64_t v, uint64_t step) {
    return (v + step - 1) / step * step;
}

// The part of a whole line or frame beyond its image part (0 when the image part is the longer).
uint32_t beyond(uint64_t whole, uint32_t image) {
    return whole > image ? static_cast<uint32_t>(whole - image) : 0;
}

// The largest width (a multiple of P) that leaves room for a line gap within 65536, as the speed-mode switch
// checks the cached line gap.
uint32_t widthRoomBeside(uint32_t line_gap, uint32_t p) {
    return room(static_cast<uint32_t>(std::min<uint64_t>(roundUp(line_gap, p), kMaxTotal))) / p * p;
}

// Stores a bound computed by `compute`; a failure leaves the record as it was.
template <typename Compute>
void updateUIntBound(HandlerContext& ctx, int port, int id, Compute compute) noexcept {
    try {
        setRecordUIntTo(ctx, port, id, compute());
    } catch (...) {
    }
}

// The fastest line rate and frame rate that a width in force (and a height) allow: one clock cycle of gap
// after each line.
double lineRateBound(HandlerContext& ctx, int port, uint64_t width) {
    return ctx.part<SimulatorCache>(port).max_pixelFrequency / double(width + pixelsPerClock(ctx));
}
double frameRateBound(HandlerContext& ctx, int port, uint64_t width, uint64_t height) {
    return ctx.part<SimulatorCache>(port).max_pixelFrequency /
           (double(width + pixelsPerClock(ctx)) * double(height));
}
double lineRateBound(HandlerContext& ctx, int port) {
    return lineRateBound(ctx, port, ctx.part<SimulatorCache>(port).used_width);
}
double frameRateBound(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    return frameRateBound(ctx, port, s.used_width, s.FG_CAMERASIMULATOR_HEIGHT);
}

// The largest n in 0 .. `most` for which `fits` holds, `fits` holding for every smaller n; `estimate` is a
// close guess (the bound's formula), corrected by the same comparison the setter makes, so that a value that
// fits exactly is not lost to rounding.
template <typename Fits>
uint32_t largestFitting(double estimate, uint32_t most, Fits fits) {
    uint32_t n = clampedBound(estimate);
    if (n > most)
        n = most;
    while (n > 0 && !fits(n)) --n;
    while (n < most && fits(n + 1)) ++n;
    return n;
}

// The values the timing setters write, each checked as its setter checks it (-6000 when refused): the active
// cycles of a pixel frequency, and the clock cycles per line of a line rate or a frame rate for the geometry
// that will be in force.
uint32_t pixelFrequencyOnTime(HandlerContext& ctx, double value) {
    if (!(value >= 0.0 && value <= ctx.part<SimulatorTraits>().pixelFrequencyLimit))
        throw int(FG_ERR_VALUE_REJECTED);
    // Active cycles out of the sequence, rounded half up. At least one active cycle (the repeat divisor
    // divides by it) and no more than the sequence has; the fastest pixel frequency gives exactly the whole
    // sequence.
    const uint32_t onTime = roundToUInt32(value * 1e6 * kSequenceLength * kClock / pixelsPerClock(ctx));
    if (onTime == 0 || onTime > kSequenceLength)
        throw int(FG_ERR_VALUE_REJECTED);
    return onTime;
}

bool pixelFrequencyTaken(HandlerContext& ctx, double value) {
    try {
        pixelFrequencyOnTime(ctx, value);
        return true;
    } catch (int) {
        return false;
    }
}

// The pixel frequency at an edge of the setter's range: `estimate` (the edge's formula) corrected over the
// few neighbouring doubles its rounding error spans, to the last value taken before `outward`.
double pixelFrequencyEdge(HandlerContext& ctx, double estimate, double outward) {
    constexpr int kMostSteps = 64;
    double v = estimate;
    for (int i = 0; i < kMostSteps && !pixelFrequencyTaken(ctx, v); ++i) v = std::nextafter(v, -outward);
    for (int i = 0; i < kMostSteps; ++i) {
        const double next = std::nextafter(v, outward);
        if (!pixelFrequencyTaken(ctx, next))
            break;
        v = next;
    }
    return v;
}

uint32_t lineRateCycles(HandlerContext& ctx, int port, double value, uint64_t width) {
    if (!(value >= kMinRate && value <= lineRateBound(ctx, port, width)))
        throw int(FG_ERR_VALUE_REJECTED);
    // The line period in clock cycles, rounded to the nearest cycle.
    const uint32_t clockCycles = roundToUInt32(1 / (value * kClock));
    if (clockCycles == 0)
        throw int(FG_ERR_VALUE_REJECTED);
    return clockCycles;
}

uint32_t frameRateCycles(HandlerContext& ctx, int port, double value, uint64_t width, uint32_t height) {
    if (!(value >= kMinRate && value <= frameRateBound(ctx, port, width, height)))
        throw int(FG_ERR_VALUE_REJECTED);
    // The frame period shared evenly among the lines, rounded to the nearest cycle.
    const uint32_t clockCycles = roundToUInt32(1 / (value * kClock) / height);
    if (clockCycles == 0)
        throw int(FG_ERR_VALUE_REJECTED);
    return clockCycles;
}

// The geometry checks of setWidth and setHeight, made before anything changes.
void checkLine(HandlerContext& ctx, uint32_t width, uint32_t line_gap) {
    const uint64_t p = pixelsPerClock(ctx);
    if (roundUp(width, p) + roundUp(line_gap, p) > kMaxTotal)
        throw int(FG_ERR_VALUE_REJECTED);
}
void checkFrame(uint32_t height, uint32_t frame_gap) {
    if (uint64_t{height} + frame_gap > kMaxTotal)
        throw int(FG_ERR_VALUE_REJECTED);
}

// True when the speed mode in force is a mode of the table other than `mode`. (A cached mode outside the
// table is no mode to keep a value for: the timing setters go on and their getters fail.)
bool otherModeInForce(const SimulatorCache& s, uint32_t mode) {
    const uint32_t inForce = s.FG_CAMERASIMULATOR_SELECT_MODE;
    return inForce != mode && vexa::tables::contains(vexa::tables::CameraSimulatorMode, inForce);
}

// The pixel-frequency and line-rate setters take their value in every speed mode, but only the mode it
// belongs to runs it: in another mode the accepted value is kept in the cache until a switch to its mode
// applies it, and the design goes on running what the mode in force describes. True when the value was only
// kept.
bool keptForItsMode(const SimulatorCache& s, uint32_t mode, double& cached, double value) {
    if (!otherModeInForce(s, mode))
        return false;
    cached = value;
    return true;
}

// The line rate a switch into line-rate mode runs with the width it applies: the cached rate, at most what
// the width allows (a rate that is not a number stays).
double lineRateOfSwitch(HandlerContext& ctx, int port, uint64_t appliedWidth) {
    const double limit = lineRateBound(ctx, port, appliedWidth);
    const double cached = ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_LINERATE;
    return cached > limit ? limit : cached;
}

// The frame rate a switch into frame-rate mode runs with the geometry it applies: the frame rate in force at
// the switch (the cached one when the mode already is frame rate), within the frame-rate setter's range.
double frameRateOfSwitch(HandlerContext& ctx, int port, uint64_t appliedWidth, uint32_t height) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint32_t old = s.FG_CAMERASIMULATOR_SELECT_MODE;
    double rate = s.used_framerate;
    if (old == kModeFrameRate)
        rate = s.FG_CAMERASIMULATOR_FRAMERATE;
    else if (old == kModePixelFrequency || old == kModeLineRate)
        rate = getCamSimFramerate(ctx, port, old);
    const double limit = frameRateBound(ctx, port, appliedWidth, height);
    if (rate < kMinRate)
        rate = kMinRate;
    if (rate > limit)
        rate = limit;
    return rate;
}

void updateRateBounds(HandlerContext& ctx, int port) noexcept {
    update_dynamic_range_FG_CAMERASIMULATOR_LINERATE(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_FRAMERATE(ctx, port);
}

void selectMode(HandlerContext& ctx, int port, uint32_t value, bool throwOnError, bool loaded);

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Start routine.

void initCameraSimulator(HandlerContext& ctx, int port) {
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    s.used_width = 1024;
    s.used_line_gap = 0;
    s.used_height = 1024;
    s.used_frame_gap = 0;
    s.max_pixelFrequency = ctx.part<SimulatorTraits>().maxPixelFrequency;
    setRecordDoubleTo(ctx, port, kIdPixelFrequency, s.max_pixelFrequency / 1e6);
    s.used_framerate = 10.0;
    updateRateBounds(ctx, port);
}

// ---------------------------------------------------------------------------------------------------------
// Geometry.

// The values in force follow the writes that carry them: the image part (`used_width`, `used_height`) is
// what LineGap_Number / FrameGap_Number hold, the gap what the whole line / frame holds beyond it. A write
// that fails leaves them describing what the design runs, so the getters and a save report that.
void setWidth(HandlerContext& ctx, int port, uint32_t width, uint32_t line_gap) {
    const uint64_t p = pixelsPerClock(ctx);
    const uint64_t w = roundUp(width, p);
    const uint64_t g = roundUp(line_gap, p);
    const uint64_t summedWidth = w + g;
    checkLine(ctx, width, line_gap);
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    writeDesign(ctx, port, kSizeImageWidth, static_cast<uint32_t>(summedWidth / p));
    s.used_line_gap = beyond(summedWidth, s.used_width);
    writeDesign(ctx, port, kLineGapNumber, static_cast<uint32_t>(w / p));
    s.used_width = static_cast<uint32_t>(w);
    s.used_line_gap = static_cast<uint32_t>(g);
}

void setHeight(HandlerContext& ctx, int port, uint32_t height, uint32_t frame_gap) {
    const uint64_t summedHeight = uint64_t{height} + frame_gap;
    checkFrame(height, frame_gap);
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    writeDesign(ctx, port, kSizeImageHeight, static_cast<uint32_t>(summedHeight));
    s.used_frame_gap = beyond(summedHeight, s.used_height);
    writeDesign(ctx, port, kFrameGapNumber, height);
    s.used_height = height;
    s.used_frame_gap = frame_gap;
}

uint32_t cameraSimulatorWidthBound(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const double p = pixelsPerClock(ctx);
    // In the rate modes the line runs without its gap, but a switch of the speed mode applies the cached line
    // gap again: the width leaves it room, so that no switch is refused for a width these modes took.
    const uint32_t besideGap = widthRoomBeside(s.FG_CAMERASIMULATOR_LINE_GAP, pixelsPerClock(ctx));
    switch (s.FG_CAMERASIMULATOR_SELECT_MODE) {
        case kModePixelFrequency:
            return room(s.used_line_gap);
        case kModeLineRate:
            return std::min(
                besideGap,
                clampedBound(s.max_pixelFrequency / getCamSimLinerate(ctx, port, kModeLineRate) - p));
        case kModeFrameRate: {
            // The frame rate that a later height setting re-applies must still fit the width as applied (a
            // multiple of P): the largest such multiple.
            const double rate = s.FG_CAMERASIMULATOR_FRAMERATE;
            const uint32_t height = s.FG_CAMERASIMULATOR_HEIGHT;
            const uint32_t perClock = pixelsPerClock(ctx);
            const uint32_t cycles =
                largestFitting((s.max_pixelFrequency / (double(height) * rate) - p) / p,
                               uint32_t(kMaxTotal / perClock), [&](uint32_t k) {
                                   return rate <= frameRateBound(ctx, port, uint64_t{k} * perClock, height);
                               });
            return std::min(besideGap, cycles * perClock);
        }
        default:
            return kMaxTotal;
    }
}

uint32_t cameraSimulatorLineGapBound(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    switch (s.FG_CAMERASIMULATOR_SELECT_MODE) {
        case kModeLineRate: {
            const double fit = s.max_pixelFrequency / getCamSimLinerate(ctx, port, kModeLineRate) -
                               double(s.used_width) - pixelsPerClock(ctx);
            return std::min(room(s.used_width), clampedBound(fit));
        }
        case kModeFrameRate:
            return 0;
        default:
            return room(s.used_width);
    }
}

uint32_t cameraSimulatorHeightBound(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    if (s.FG_CAMERASIMULATOR_SELECT_MODE != kModeFrameRate)
        return room(s.used_frame_gap);
    // The largest height for which the frame rate the height setter re-applies still fits, and which leaves
    // room for the cached frame gap that a switch of the speed mode applies again (the frame runs without it
    // in this mode).
    const double rate = s.FG_CAMERASIMULATOR_FRAMERATE;
    const uint32_t fitting = largestFitting(
        s.max_pixelFrequency / (double(uint64_t{s.used_width} + pixelsPerClock(ctx)) * rate),
        uint32_t(kMaxTotal), [&](uint32_t h) { return rate <= frameRateBound(ctx, port, s.used_width, h); });
    return std::min(fitting, room(s.FG_CAMERASIMULATOR_FRAME_GAP));
}

uint32_t cameraSimulatorFrameGapBound(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    return s.FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency ? room(s.FG_CAMERASIMULATOR_HEIGHT) : 0;
}

void update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port) noexcept {
    updateUIntBound(ctx, port, kIdWidth, [&] { return cameraSimulatorWidthBound(ctx, port); });
}
void update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port) noexcept {
    updateUIntBound(ctx, port, kIdLineGap, [&] { return cameraSimulatorLineGapBound(ctx, port); });
}
void update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port) noexcept {
    updateUIntBound(ctx, port, kIdHeight, [&] { return cameraSimulatorHeightBound(ctx, port); });
}
void update_dynamic_range_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port) noexcept {
    updateUIntBound(ctx, port, kIdFrameGap, [&] { return cameraSimulatorFrameGapBound(ctx, port); });
}
void update_dynamic_range_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port) noexcept {
    setRecordDoubleTo(ctx, port, kIdLineRate, rateBound(lineRateBound(ctx, port)));
}
void update_dynamic_range_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port) noexcept {
    setRecordDoubleTo(ctx, port, kIdFrameRate, rateBound(frameRateBound(ctx, port)));
}

void set_sdk_param_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port, uint32_t value,
                                            bool throwOnError) {
    if (value == 0)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    uint32_t bound = 0;
    try {
        bound = cameraSimulatorWidthBound(ctx, port);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    if (value > bound)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    if (!applySetter(s.FG_CAMERASIMULATOR_WIDTH, value, throwOnError, [&] {
            setWidth(ctx, port, value,
                     s.FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency ? s.used_line_gap : 0);
        }))
        return;
    // A cached line rate that the new width puts above its bound becomes that bound: outside line-rate mode
    // the rate the next switch runs, in it the rate whose clock cycles run (the width bound there follows the
    // cycles in force). A save carries that bound, and a later narrower width brings back no higher rate.
    s.FG_CAMERASIMULATOR_LINERATE = lineRateOfSwitch(ctx, port, s.used_width);
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_LINERATE(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_FRAMERATE(ctx, port);
}

void set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError) {
    if (value == 0)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    uint32_t bound = 0;
    try {
        bound = cameraSimulatorHeightBound(ctx, port);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    if (value > bound)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    if (!applySetter(s.FG_CAMERASIMULATOR_HEIGHT, value, throwOnError, [&] {
            const bool frameRateMode = s.FG_CAMERASIMULATOR_SELECT_MODE == kModeFrameRate;
            setHeight(ctx, port, value, frameRateMode ? 0 : s.used_frame_gap);
            if (frameRateMode)
                set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, port, s.FG_CAMERASIMULATOR_FRAMERATE, true);
        }))
        return;
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_FRAME_GAP(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_FRAMERATE(ctx, port);
}

namespace {

void selectMode(HandlerContext& ctx, int port, uint32_t value, bool throwOnError, bool loaded) {
    if (!vexa::tables::contains(vexa::tables::CameraSimulatorMode, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint32_t width = loaded ? s.FG_CAMERASIMULATOR_WIDTH : s.used_width;
    const uint64_t appliedWidth = roundUp(width, pixelsPerClock(ctx));
    const uint32_t height = s.FG_CAMERASIMULATOR_HEIGHT;
    // Everything the switch can refuse is decided before its first record edit or design write: the geometry
    // with the cached gaps, and the timing of the new mode for the geometry then in force.
    double rate = 0.0;
    try {
        checkLine(ctx, width, s.FG_CAMERASIMULATOR_LINE_GAP);
        checkFrame(height, s.FG_CAMERASIMULATOR_FRAME_GAP);
        switch (value) {
            case kModePixelFrequency:
                rate = s.FG_CAMERASIMULATOR_PIXEL_FREQUENCY;
                pixelFrequencyOnTime(ctx, rate);
                break;
            case kModeLineRate:
                rate = lineRateOfSwitch(ctx, port, appliedWidth);
                lineRateCycles(ctx, port, rate, appliedWidth);
                break;
            default: {
                // A loaded frame rate is applied as it is (refused when out of range).
                rate = loaded ? s.FG_CAMERASIMULATOR_FRAMERATE
                              : frameRateOfSwitch(ctx, port, appliedWidth, height);
                frameRateCycles(ctx, port, rate, appliedWidth, height);
                break;
            }
        }
    } catch (int code) {
        return reject(code, throwOnError);
    }
    if (!applySetter(s.FG_CAMERASIMULATOR_SELECT_MODE, value, throwOnError, [&] {
            for (const ModeAccess& a : kModeAccess) setRecordAccess(ctx, port, a.id, a.flags[value]);
            writeDesign(ctx, port, kControlPixelClock, value == kModePixelFrequency ? 0 : 1);
            // Geometry again, with the cached gaps in every mode.
            setWidth(ctx, port, width, s.FG_CAMERASIMULATOR_LINE_GAP);
            setHeight(ctx, port, height, s.FG_CAMERASIMULATOR_FRAME_GAP);
            // Timing of the new mode.
            switch (value) {
                case kModePixelFrequency:
                    set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, port, rate, true);
                    break;
                case kModeLineRate:
                    set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, port, rate, true);
                    break;
                default:
                    set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, port, rate, true);
                    break;
            }
            // The rate modes run one active cycle per sequence: the repeat divisor that goes with it (2000 /
            // A for A = 1), so that no divisor of an earlier pixel-frequency setting stays in the design.
            if (value != kModePixelFrequency)
                writeDesign(ctx, port, kRepeatPat, kSequenceLength);
        }))
        return;
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_FRAME_GAP(ctx, port);
    updateRateBounds(ctx, port);
}

}  // namespace

void set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                  bool throwOnError) {
    selectMode(ctx, port, value, throwOnError, false);
}

void applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError) {
    // A loaded line rate above what the loaded width allows is the rate a switch into line-rate mode runs:
    // the bound (files saved in frame-rate mode held the getter's rate there, which lies above it).
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    s.FG_CAMERASIMULATOR_LINERATE =
        lineRateOfSwitch(ctx, port, roundUp(s.FG_CAMERASIMULATOR_WIDTH, pixelsPerClock(ctx)));
    selectMode(ctx, port, value, throwOnError, true);
}

void restoreKept_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port) {
    selectMode(ctx, port, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE, true, true);
}

void get_sdk_param_FG_CAMERASIMULATOR_WIDTH(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).used_width);
}
void get_sdk_param_FG_CAMERASIMULATOR_HEIGHT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_HEIGHT);
}
void get_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE);
}
void get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port, uint32_t* value) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    getCached(value, s.FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency ? s.used_line_gap : 0u);
}
void get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port, uint32_t* value) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    getCached(value, s.FG_CAMERASIMULATOR_SELECT_MODE == kModeFrameRate ? 0u : s.used_frame_gap);
}
void get_sdk_param_FG_CAMERASIMULATOR_ACTIVE(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency
                 ? readDesign(ctx, port, kActivePixel)
                 : 0;
}
void get_sdk_param_FG_CAMERASIMULATOR_PASSIVE(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    uint32_t passive = 0;
    if (ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency) {
        const uint32_t onTime = readDesign(ctx, port, kActivePixel);
        passive = kSequenceLength - onTime;
    }
    *value = passive;
}

// ---------------------------------------------------------------------------------------------------------
// Timing.

namespace {

// The pixel frequency (MHz) of `onTime` active cycles out of the sequence.
double pixelFrequencyOf(HandlerContext& ctx, uint32_t onTime) {
    return double(onTime) * pixelsPerClock(ctx) / kSequenceLength / kClock / 1e6;
}

}  // namespace

double cameraSimulatorLowestPixelFrequency(HandlerContext& ctx) {
    // Half an active cycle rounds up to one.
    return pixelFrequencyEdge(ctx, pixelFrequencyOf(ctx, 1) / 2, -HUGE_VAL);
}

double cameraSimulatorHighestPixelFrequency(HandlerContext& ctx) {
    // Up to half a cycle above the whole sequence rounds down to it, within the setter's limit.
    const double wholeSequence =
        pixelFrequencyOf(ctx, kSequenceLength) * (kSequenceLength + 0.5) / kSequenceLength;
    return pixelFrequencyEdge(ctx, std::min(wholeSequence, ctx.part<SimulatorTraits>().pixelFrequencyLimit),
                              HUGE_VAL);
}

double getCamSimPixelFrequency(HandlerContext& ctx, int port, uint32_t mode) {
    if (mode != kModePixelFrequency)
        return ctx.part<SimulatorCache>(port).max_pixelFrequency / 1e6;
    return pixelFrequencyOf(ctx, readDesign(ctx, port, kActivePixel));
}

double cameraSimulatorPixelFrequencyOfItsMode(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    if (s.FG_CAMERASIMULATOR_SELECT_MODE == kModePixelFrequency)
        return getCamSimPixelFrequency(ctx, port, kModePixelFrequency);
    try {
        return pixelFrequencyOf(ctx, pixelFrequencyOnTime(ctx, s.FG_CAMERASIMULATOR_PIXEL_FREQUENCY));
    } catch (int) {
        return s.FG_CAMERASIMULATOR_PIXEL_FREQUENCY;
    }
}

namespace {

// The largest line (width and one clock cycle of gap) or line-by-height product that `rate` fits, as the
// bounds compare it: a geometry fits exactly when its product is at most this, so two rates with the same
// answer offer the same width and height bounds in every mode and clamp alike at every switch.
uint64_t largestProductFitting(HandlerContext& ctx, int port, double rate) {
    const double most = ctx.part<SimulatorCache>(port).max_pixelFrequency;
    const auto fits = [&](uint64_t n) { return rate <= most / double(n); };
    uint64_t n = static_cast<uint64_t>(std::floor(most / rate));
    while (n > 0 && !fits(n)) --n;
    while (fits(n + 1)) ++n;
    return n;
}

// The rate a save writes for a cached rate `v` that the geometry in force takes (at most `bound`) so that the
// loading instance caches a rate that runs and bounds alike: `v` where its 12 digits carry it exactly, else
// the first of its 12-digit neighbours that gives the same clock cycles (`cycles`) and fits the same
// geometries; NaN when none does.
template <typename Cycles>
double savedAlike(HandlerContext& ctx, int port, double v, double bound, Cycles cycles) {
    if (!(v >= kMinRate && v <= bound))
        return NAN;
    try {
        const std::vector<double> near = vexa::configfile::savedNeighbours(v);
        if (!near.empty() && near.front() == v)
            return v;
        const uint32_t runs = cycles(v);
        const uint64_t fits = largestProductFitting(ctx, port, v);
        for (const double candidate : near)
            if (candidate >= kMinRate && candidate <= bound && cycles(candidate) == runs &&
                largestProductFitting(ctx, port, candidate) == fits)
                return candidate;
    } catch (int) {
    }
    return NAN;
}

// A rate as a save records it: the rate a switch into its mode runs (the cached rate, from which the clock
// cycles in force follow in that mode, within what the geometry allows, `bound`), written as `savedAlike`
// chooses it, so that the loading instance caches nearly that rate, with the same cycles and geometry
// bounds. Where no 12-digit value does that, the rate itself, which its key writes with the digits it needs
// to read back exactly, so that the loading instance caches the saver's rate.
template <typename Cycles>
double savedRate(HandlerContext& ctx, int port, double ofSwitch, double bound, Cycles cycles) {
    const double alike = savedAlike(ctx, port, ofSwitch, bound, cycles);
    return std::isnan(alike) ? ofSwitch : alike;
}

}  // namespace

double cameraSimulatorLineRateOfItsMode(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    return savedRate(ctx, port, lineRateOfSwitch(ctx, port, s.used_width),
                     lineRateBound(ctx, port, s.used_width),
                     [&](double rate) { return lineRateCycles(ctx, port, rate, s.used_width); });
}

double cameraSimulatorFrameRateOfItsMode(HandlerContext& ctx, int port) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint32_t height = s.FG_CAMERASIMULATOR_HEIGHT;
    return savedRate(ctx, port, frameRateOfSwitch(ctx, port, s.used_width, height),
                     frameRateBound(ctx, port, s.used_width, height),
                     [&](double rate) { return frameRateCycles(ctx, port, rate, s.used_width, height); });
}

double getCamSimLinerate(HandlerContext& ctx, int port, uint32_t mode) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    switch (mode) {
        case kModePixelFrequency: {
            const double pixelFrequency = getCamSimPixelFrequency(ctx, port, mode);
            return pixelFrequency * 1e6 / double(uint64_t{s.used_width} + s.used_line_gap);
        }
        case kModeLineRate: {
            const uint32_t clockCycles = readDesign(ctx, port, kSequence);
            return 1 / (clockCycles * kClock);
        }
        case kModeFrameRate:
            return double(pixelsPerClock(ctx)) / (s.used_width * kClock);
        default:
            throw int(FG_ERR_INVALID_CONFIGURATION);
    }
}

double getCamSimFramerate(HandlerContext& ctx, int port, uint32_t mode) {
    const SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint64_t frame = uint64_t{s.FG_CAMERASIMULATOR_HEIGHT} + s.used_frame_gap;
    switch (mode) {
        case kModePixelFrequency: {
            const double pixelFrequency = getCamSimPixelFrequency(ctx, port, mode);
            return pixelFrequency * 1e6 / (double(uint64_t{s.used_width} + s.used_line_gap) * double(frame));
        }
        case kModeLineRate:
            return getCamSimLinerate(ctx, port, mode) / double(frame);
        case kModeFrameRate: {
            const uint32_t clockCycles = readDesign(ctx, port, kSequence);
            return 1 / (double(uint64_t{s.FG_CAMERASIMULATOR_HEIGHT} * clockCycles) * kClock);
        }
        default:
            throw int(FG_ERR_INVALID_CONFIGURATION);
    }
}

void get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(HandlerContext& ctx, int port, double* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value =
        getCamSimPixelFrequency(ctx, port, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE);
}
void get_sdk_param_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port, double* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = getCamSimLinerate(ctx, port, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE);
}
void get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port, double* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = getCamSimFramerate(ctx, port, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_SELECT_MODE);
}

void set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(HandlerContext& ctx, int port, double value,
                                                      bool throwOnError) {
    uint32_t onTime = 0;
    try {
        onTime = pixelFrequencyOnTime(ctx, value);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    const uint32_t repeatPat = kSequenceLength / onTime;
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    if (keptForItsMode(s, kModePixelFrequency, s.FG_CAMERASIMULATOR_PIXEL_FREQUENCY, value))
        return;
    applySetter(s.FG_CAMERASIMULATOR_PIXEL_FREQUENCY, value, throwOnError, [&] {
        writeDesign(ctx, port, kActivePixel, onTime);
        writeDesign(ctx, port, kRepeatPat, repeatPat);
        writeDesign(ctx, port, kSequence, kSequenceLength);
        const double frameRate = getCamSimFramerate(ctx, port, s.FG_CAMERASIMULATOR_SELECT_MODE);
        s.used_framerate = frameRate;
    });
}

void set_sdk_param_FG_CAMERASIMULATOR_LINERATE(HandlerContext& ctx, int port, double value,
                                               bool throwOnError) {
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint32_t width = s.used_width;
    uint32_t clockCycles = 0;
    try {
        clockCycles = lineRateCycles(ctx, port, value, width);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    if (keptForItsMode(s, kModeLineRate, s.FG_CAMERASIMULATOR_LINERATE, value))
        return;
    if (!applySetter(s.FG_CAMERASIMULATOR_LINERATE, value, throwOnError, [&] {
            writeDesign(ctx, port, kSequence, clockCycles);
            writeDesign(ctx, port, kActivePixel, 1);
            setWidth(ctx, port, width, 0);
            const double frameRate = getCamSimFramerate(ctx, port, s.FG_CAMERASIMULATOR_SELECT_MODE);
            s.used_framerate = frameRate;
        }))
        return;
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(ctx, port);
    updateRateBounds(ctx, port);
}

void set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(HandlerContext& ctx, int port, double value,
                                                bool throwOnError) {
    SimulatorCache& s = ctx.part<SimulatorCache>(port);
    const uint32_t width = s.used_width;
    const uint32_t height = s.FG_CAMERASIMULATOR_HEIGHT;
    uint32_t clockCycles = 0;
    try {
        clockCycles = frameRateCycles(ctx, port, value, width, height);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    // A switch into frame-rate mode runs the frame rate in force, never a value kept for it: outside the
    // mode the frame rate follows the other timing and the geometry, and its record is read-only.
    if (otherModeInForce(s, kModeFrameRate))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    if (!applySetter(s.FG_CAMERASIMULATOR_FRAMERATE, value, throwOnError, [&] {
            writeDesign(ctx, port, kSequence, clockCycles);
            writeDesign(ctx, port, kActivePixel, 1);
            setWidth(ctx, port, width, 0);
            setHeight(ctx, port, height, 0);
        }))
        return;
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH(ctx, port);
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT(ctx, port);
    updateRateBounds(ctx, port);
}

// ---------------------------------------------------------------------------------------------------------
// Source, pattern and trigger mode.

void set_sdk_param_FG_CAMERASIMULATOR_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::CameraSimulatorSource, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_ENABLE, value, throwOnError, [&] {
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_Enable_SelectSource", value);
    });
}

void set_sdk_param_FG_CAMERASIMULATOR_PATTERN(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::CameraSimulatorPattern, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_PATTERN, value, throwOnError, [&] {
        // Horizontal 1/1, vertical 0/256, diagonal 1/256.
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_EnableX_Enable_Value", value == 2 ? 0 : 1);
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_Y_Divisor", value == 1 ? 1 : 256);
    });
}

void set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET(HandlerContext& ctx, int port, uint32_t value,
                                                     bool throwOnError) {
    if (value > 255)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_PATTERN_OFFSET, value, throwOnError,
                [&] { writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_Offset_Value", value); });
}

void set_sdk_param_FG_CAMERASIMULATOR_ROLL(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_ROLL, value, throwOnError, [&] {
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_Frame_Divisor", value == 1 ? 256 : 1);
    });
}

void set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                   bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::CameraSimulatorTriggerMode, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_TRIGGER_MODE, value, throwOnError, [&] {
        // Free run 1/2, one line per rising edge 0/1, one frame per rising edge 0/2.
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_TriggerValve_FreeRun_Select",
                    value == 0 ? 1 : 0);
        writeDesign(ctx, port, "Device1_Process{P}_CameraSimulator_TriggerValve_TriggerValve_Mode",
                    value == 8 ? 1 : 2);
    });
}

void get_sdk_param_FG_CAMERASIMULATOR_ENABLE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_ENABLE);
}
void get_sdk_param_FG_CAMERASIMULATOR_PATTERN(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_PATTERN);
}
void get_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_PATTERN_OFFSET);
}
void get_sdk_param_FG_CAMERASIMULATOR_ROLL(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_ROLL);
}
void get_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SimulatorCache>(port).FG_CAMERASIMULATOR_TRIGGER_MODE);
}
