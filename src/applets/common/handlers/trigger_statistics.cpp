// Trigger input statistics.
#include "trigger_statistics.h"

#include "handler_support.h"
#include "signal_family.h"

using namespace vexa::handlers;

// A value other than 1 leaves through reject before applySetter, so neither the cached member nor
// the design is changed.
void set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR(HandlerContext& ctx, int port, uint32_t value,
                                                            bool throwOnError) {
    if (value != 1)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<SignalCache>(port).FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, value, throwOnError,
                [&] {
                    constexpr const char* clearMinMax =
                        "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ClearMinMax_Value";
                    const uint32_t clearValue = readDesign(ctx, port, clearMinMax);
                    // Writing the inverse of the level just read, rather than a fixed 1, makes
                    // every accepted apply a change of level. Repeated applies therefore each
                    // restart the shortest and longest period.
                    writeDesign(ctx, port, clearMinMax, clearValue == 0 ? 1 : 0);
                });
}
