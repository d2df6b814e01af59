// Image selector.
#include "image_select.h"

#include "handler_support.h"
#include "image_family.h"

using namespace vexa::handlers;

// The period is limited to 1..256 before anything changes; then the cache takes the new period and
// the lambda refuses it if the cached phase is not below it, so the refusal is thrown inside
// applySetter and nothing is written.
void set_sdk_param_FG_IMG_SELECT_PERIOD(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value < 1 || value > 256)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_IMG_SELECT_PERIOD, value, throwOnError, [&] {
        if (c.FG_IMG_SELECT >= value)
            throw int(FG_ERR_VALUE_REJECTED);
        set_ds_param(ctx, port, "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor", &value,
                     FG_PARAM_TYPE_UINT32_T, true);
    });
}

void set_sdk_param_FG_IMG_SELECT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value > 255)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_IMG_SELECT, value, throwOnError, [&] {
        // Phase must stay below the cached period: going from period 4 with phase 3 to period 2
        // needs the phase set to 0 or 1 first, since the period setter refuses any period not
        // above the phase.
        if (value >= c.FG_IMG_SELECT_PERIOD)
            throw int(FG_ERR_VALUE_REJECTED);
        set_ds_param(ctx, port, "Device1_Process{P}_ImageSelector_FG_IMG_SELECT_PHASE_Number", &value,
                     FG_PARAM_TYPE_UINT32_T, true);
    });
}

void get_sdk_param_FG_IMG_SELECT_PERIOD(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_IMG_SELECT_PERIOD);
}

void get_sdk_param_FG_IMG_SELECT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_IMG_SELECT);
}
