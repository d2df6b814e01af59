// Trigger input downscale.
#include "downscale.h"

#include "handler_support.h"
#include "trigger_family.h"

using namespace vexa::handlers;

namespace {
// These are the parameter ids whose records each setter edits. The downscale setter lowers or
// raises the phase's upper limit, and the phase setter moves the downscale's lower limit.
constexpr int kIdDownscale = 300205;
constexpr int kIdDownscalePhase = 300206;
constexpr uint32_t kMaxDownscale = 2147483647;
}  // namespace

void set_sdk_param_FG_TRIGGERIN_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    TriggerCache& c = ctx.part<TriggerCache>(port);
    // The phase is always below the downscale (at most 2^31 - 2), so phase + 1 does not overflow.
    if (value < uint64_t{c.FG_TRIGGERIN_DOWNSCALE_PHASE} + 1 || value > kMaxDownscale)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    if (applySetter(c.FG_TRIGGERIN_DOWNSCALE, value, throwOnError, [&] {
            writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_Downscale",
                        value);
        }))
        setRecordUIntTo(ctx, port, kIdDownscalePhase, c.FG_TRIGGERIN_DOWNSCALE - 1);
}

void set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t value,
                                                bool throwOnError) {
    TriggerCache& c = ctx.part<TriggerCache>(port);
    // Signed 64-bit arithmetic makes a downscale of 0 give -1 instead of wrapping, so every phase
    // is then refused rather than every phase accepted.
    if (int64_t{value} > int64_t{c.FG_TRIGGERIN_DOWNSCALE} - 1)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    if (applySetter(c.FG_TRIGGERIN_DOWNSCALE_PHASE, value, throwOnError, [&] {
            writeDesign(ctx, port,
                        "Device1_Process{T}_Trigger_TriggerCam{n}_Downscale_Downscale_SelectedPulse",
                        value + 1);
        }))
        setRecordUIntFrom(ctx, port, kIdDownscale, c.FG_TRIGGERIN_DOWNSCALE_PHASE + 1);
}

void get_sdk_param_FG_TRIGGERIN_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_TRIGGERIN_DOWNSCALE);
}

void get_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<TriggerCache>(port).FG_TRIGGERIN_DOWNSCALE_PHASE);
}
