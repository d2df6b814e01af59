// Trigger input.
#include "trigger_input.h"

#include <cmath>

#include "handler_support.h"
#include "numeric.h"
#include "signal_family.h"
#include "signal_tables.h"

using namespace vexa::handlers;

namespace {

constexpr const char* kDebounce = "Device1_Process{T}_Trigger_TriggerInput_Debounce8_Prescale_Period";
constexpr double kMinDebounce = 0.048;  // microseconds: 2 filter units of 24 ns
constexpr double kMaxDebounce = 1.512;  // 63 units

// A value of its table written unchanged to one register.
void setTableValue(HandlerContext& ctx, int port, std::span<const EnumField> table, uint32_t& cached,
                   const char* path, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(table, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(cached, value, throwOnError, [&] { writeDesign(ctx, port, path, value); });
}

}  // namespace

void set_sdk_param_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port, double value, bool throwOnError) {
    if (std::isnan(value) || value < kMinDebounce || value > kMaxDebounce)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // Filter units of 24 ns, rounded half up; every step in extended precision, so that a half step whose
    // double lies just below it gives the lower unit.
    const uint32_t units = roundToUInt32(Extended(value) * 1000 / 24);
    if (applySetter(ctx.part<SignalCache>(port).FG_TRIGGERIN_DEBOUNCE, value, throwOnError,
                    [&] { writeDesign(ctx, port, kDebounce, units); }))
        ctx.board<SignalBoardCache>().debounce_inForce = units;
}

void restoreKept_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port) {
    // The register is the board's: a port whose write failed gets its own kept cache back, while the register
    // goes back to the value in force, the one last taken through any port (another port may have replaced
    // what this port set before).
    writeDesign(ctx, port, kDebounce, ctx.board<SignalBoardCache>().debounce_inForce);
}

void get_sdk_param_FG_TRIGGERIN_DEBOUNCE(HandlerContext& ctx, int port, double* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    const uint32_t units = readDesign(ctx, port, kDebounce);
    *value = double(units) * 8 * 3 / 1000;
}

void set_sdk_param_FG_TRIGGERIN_SRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setTableValue(ctx, port, vexa::tables::TriggerInSource, ctx.part<SignalCache>(port).FG_TRIGGERIN_SRC,
                  "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Select_Select", value, throwOnError);
}

void set_sdk_param_FG_TRIGGERIN_POLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    // LOW_ACTIVE (1) inverts the input.
    setTableValue(ctx, port, vexa::tables::TriggerPolarity, ctx.part<SignalCache>(port).FG_TRIGGERIN_POLARITY,
                  "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_Polarity_Invert", value,
                  throwOnError);
}

void set_sdk_param_FG_TRIGGERIN_BYPASS_SRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setTableValue(
        ctx, port, vexa::tables::TriggerInSource, ctx.part<SignalCache>(port).FG_TRIGGERIN_BYPASS_SRC,
        "Device1_Process{T}_Trigger_TriggerCam{n}_InputSelect_BypassSelect_Select", value, throwOnError);
}

void set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                       bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::Apply, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SignalCache>(port).FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, value, throwOnError, [&] {
        writeDesign(ctx, port, "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ClearPulses_Mode",
                    2);
    });
}

void get_sdk_param_FG_TRIGGERIN_SRC(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SignalCache>(port).FG_TRIGGERIN_SRC);
}
void get_sdk_param_FG_TRIGGERIN_POLARITY(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SignalCache>(port).FG_TRIGGERIN_POLARITY);
}
void get_sdk_param_FG_TRIGGERIN_BYPASS_SRC(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<SignalCache>(port).FG_TRIGGERIN_BYPASS_SRC);
}
