// Stubs of the handler variants still to come.
#include "pending_variants.h"

#include "vexa/fg_errors.h"

namespace Grab2x2FrameMono8 {

namespace {

void notImplemented(bool throwOnError) {
    if (throwOnError)
        throw int(FG_ERR_NOT_IMPLEMENTED);
}

}  // namespace

// variant pending
void set_sdk_param_FG_ROI_with_shading_window_pending(HandlerContext&, int, uint32_t, bool throwOnError) {
    notImplemented(throwOnError);
}

// variant pending
void set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_pending(HandlerContext&, int, uint32_t,
                                                                    bool throwOnError) {
    notImplemented(throwOnError);
}

}  // namespace Grab2x2FrameMono8
