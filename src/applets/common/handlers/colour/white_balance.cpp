// White balance.
#include "white_balance.h"

#include <cmath>

#include "colour_family.h"
#include "handlers/handler_support.h"

namespace vexa::handlers::colour {

namespace {

// Shared by the three gain setters. The member pointer picks the cached gain, and the path
// template picks the applet's coefficient register for that colour.
void setGain(HandlerContext& ctx, int port, double ColourCache::*member, const char* pathTemplate,
             double value, bool throwOnError) {
    // NaN fails every comparison, so it would pass both bounds unless it is tested first. The
    // inclusive bounds accept exactly 0 and 4095/1024.
    if (std::isnan(value) || value < 0.0 || value > kWhiteBalanceMax)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ColourCache>(port).*member, value, throwOnError, [&] {
        // The address of the by-value parameter is handed to the host. A non-zero result is thrown
        // by check, and applySetter then restores the cached gain.
        check(ctx.dsWrite(designId(ctx, port, pathTemplate), &value, port, FG_PARAM_TYPE_DOUBLE));
    });
}

}  // namespace

void set_sdk_param_FG_SCALINGFACTOR_RED(HandlerContext& ctx, int port, double value, bool throwOnError) {
    // The path comes from ColourTraits, so the same setter drives the Bayer or the RGB
    // coefficients, whichever the applet's traits name.
    setGain(ctx, port, &ColourCache::FG_SCALINGFACTOR_RED, ctx.part<ColourTraits>().whiteBalance.red, value,
            throwOnError);
}
void set_sdk_param_FG_SCALINGFACTOR_GREEN(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setGain(ctx, port, &ColourCache::FG_SCALINGFACTOR_GREEN, ctx.part<ColourTraits>().whiteBalance.green,
            value, throwOnError);
}
void set_sdk_param_FG_SCALINGFACTOR_BLUE(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setGain(ctx, port, &ColourCache::FG_SCALINGFACTOR_BLUE, ctx.part<ColourTraits>().whiteBalance.blue, value,
            throwOnError);
}

// The getters answer the caches with no design read.
void get_sdk_param_FG_SCALINGFACTOR_RED(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ColourCache>(port).FG_SCALINGFACTOR_RED);
}
void get_sdk_param_FG_SCALINGFACTOR_GREEN(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ColourCache>(port).FG_SCALINGFACTOR_GREEN);
}
void get_sdk_param_FG_SCALINGFACTOR_BLUE(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ColourCache>(port).FG_SCALINGFACTOR_BLUE);
}

}  // namespace vexa::handlers::colour
