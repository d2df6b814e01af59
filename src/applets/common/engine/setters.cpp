// Setters served by the engine: lookup-table files, processing inputs, simulator gaps, clears.
#include "setters.h"

#include <cmath>
#include <string>

#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handlers/handler_families.h"
#include "handlers/handler_support.h"
#include "handlers/value_tables.h"
#include "vexa/fg_errors.h"

using vexa::handlers::applySetter;
using vexa::handlers::fileNameFits;
using vexa::handlers::reject;

namespace {

constexpr uint32_t kApply = 1;
constexpr uint32_t kClearPulse = 2;

void setProcessingValue(HandlerContext& ctx, int port, double PortCache::*member, double value, double lo,
                        double hi, bool throwOnError) {
    if (std::isnan(value) || value < lo || value > hi)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).*member, value, throwOnError, [&] { updateLutProcessing(ctx, port); });
}

void applyClear(HandlerContext& ctx, int port, uint32_t PortCache::*member, const char* pathTemplate,
                uint32_t value, bool throwOnError) {
    if (value != kApply)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).*member, value, throwOnError, [&] {
        const int result =
            ctx.dsWrite(ctx.dsId(port, pathTemplate), &kClearPulse, port, FG_PARAM_TYPE_UINT32_T);
        if (result != 0)
            throw result;
    });
}

}  // namespace

void set_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, const char* value, bool throwOnError) {
    if (!fileNameFits(value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const std::string name = value != nullptr ? value : "";
    applySetter(ctx.cache(port).FG_LUT_CUSTOM_FILE, name, throwOnError,
                [&] { loadLutFile(ctx, port, name.c_str()); });
}

void set_sdk_param_FG_LUT_SAVE_FILE(HandlerContext& ctx, int port, const char* value, bool throwOnError) {
    if (!fileNameFits(value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const std::string name = value != nullptr ? value : "";
    applySetter(ctx.cache(port).FG_LUT_SAVE_FILE, name, throwOnError,
                [&] { saveLutFile(ctx, port, name.c_str()); });
}

void set_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setProcessingValue(ctx, port, &PortCache::FG_PROCESSING_GAIN, value, 0.0,
                       ctx.traits().image.processingGainMax, throwOnError);
}

void set_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setProcessingValue(ctx, port, &PortCache::FG_PROCESSING_GAMMA, value, -1000.0, 1000.0, throwOnError);
}

void set_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setProcessingValue(ctx, port, &PortCache::FG_PROCESSING_OFFSET, value, -1.0, 1.0, throwOnError);
}

void set_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).FG_PROCESSING_INVERT, value, throwOnError,
                [&] { updateLutProcessing(ctx, port); });
}

namespace {

// A gap of the simulator and the geometry beside it: the gap's bound in the speed mode in force (the
// simulator family computes it as its records show it), its cached and applied values, the geometry's
// getter, the write of both and the renewal of the geometry's bound.
struct Gap {
    uint32_t (*bound)(HandlerContext& ctx, int port);
    uint32_t PortCache::*cached;
    uint32_t PortCache::*inForce;
    void (*geometry)(HandlerContext& ctx, int port, uint32_t* value);
    void (*apply)(HandlerContext& ctx, int port, uint32_t geometry, uint32_t gap);
    void (*renewGeometryBound)(HandlerContext& ctx, int port) noexcept;
};
constexpr Gap kLineGap{cameraSimulatorLineGapBound,
                       &PortCache::FG_CAMERASIMULATOR_LINE_GAP,
                       &PortCache::used_line_gap,
                       get_sdk_param_FG_CAMERASIMULATOR_WIDTH,
                       setWidth,
                       update_dynamic_range_FG_CAMERASIMULATOR_WIDTH};
constexpr Gap kFrameGap{cameraSimulatorFrameGapBound,
                        &PortCache::FG_CAMERASIMULATOR_FRAME_GAP,
                        &PortCache::used_frame_gap,
                        get_sdk_param_FG_CAMERASIMULATOR_HEIGHT,
                        setHeight,
                        update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT};

// The gap checked against its bound, then the geometry applied again with it through the setter pattern.
// When the write of the whole line or frame went through and the write of its image part failed, the new gap
// is in force although the setter failed: the cached gap then follows the gap in force and the geometry's
// bound is renewed, so that a later switch of the speed mode applies what the host reads back and the record
// shows what the setters take.
void setGap(HandlerContext& ctx, int port, uint32_t value, bool throwOnError, const Gap& gap) {
    uint32_t bound = 0;
    try {
        bound = gap.bound(ctx, port);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    if (value > bound)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    PortCache& c = ctx.cache(port);
    const uint32_t before = c.*gap.inForce;
    const auto followInForce = [&] {
        if (c.*gap.inForce == before)
            return;
        c.*gap.cached = c.*gap.inForce;
        gap.renewGeometryBound(ctx, port);
    };
    bool applied = false;
    try {
        applied = applySetter(c.*gap.cached, value, throwOnError, [&] {
            uint32_t geometry = 0;
            gap.geometry(ctx, port, &geometry);
            gap.apply(ctx, port, geometry, value);
        });
    } catch (...) {
        followInForce();
        throw;
    }
    if (applied)
        gap.renewGeometryBound(ctx, port);
    else
        followInForce();
}

}  // namespace

// The line gap is in force only in the pixel-frequency mode; in the rate modes its record is read-only and a
// write is refused.
void set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(HandlerContext& ctx, int port, uint32_t value,
                                               bool throwOnError) {
    if (ctx.cache(port).FG_CAMERASIMULATOR_SELECT_MODE != 0)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    setGap(ctx, port, value, throwOnError, kLineGap);
}

void set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError) {
    setGap(ctx, port, value, throwOnError, kFrameGap);
}

void set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                           bool throwOnError) {
    applyClear(ctx, port, &PortCache::FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR,
               "Device1_Process{T}_Trigger_Monitoring_ClearOverrideCam{n}_Mode", value, throwOnError);
}

void set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                        bool throwOnError) {
    applyClear(ctx, port, &PortCache::FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR,
               "Device1_Process{T}_Trigger_TriggerCam{n}_OutputStatistics_ClearPulses_Mode", value,
               throwOnError);
}

void set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                          bool throwOnError) {
    applyClear(ctx, port, &PortCache::FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
               "Device1_Process{T}_Trigger_Monitoring_ClearMissingFrame_Cam{n}_Mode", value, throwOnError);
}
