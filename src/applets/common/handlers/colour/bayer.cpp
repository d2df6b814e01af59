// Bayer pattern and phase.
#include "bayer.h"

#include "applet_traits.h"
#include "handlers/handler_support.h"
#include "port_cache.h"

namespace vexa::handlers::colour {

namespace {

constexpr const char* kWhiteBayerInit = "Device1_Process{P}_Bayer_White_BayerInit";
constexpr const char* kBayerBayerInit = "Device1_Process{P}_Bayer_Bayer_BayerInit";
constexpr uint32_t kBayerDataType = 3;

}  // namespace

std::optional<uint32_t> bayerBasePhase(uint32_t pixelFormat) {
    if (((pixelFormat >> 8) & 0xffu) != kBayerDataType)
        return std::nullopt;
    switch ((pixelFormat >> 4) & 0xfu) {
        case 1:  // GR
            return 3;
        case 2:  // RG
            return 2;
        case 3:  // GB
            return 0;
        case 4:  // BG
            return 1;
        default:
            return std::nullopt;
    }
}

void writeBayerPhase(HandlerContext& ctx, int port) {
    const PortCache& c = ctx.cache(port);
    const uint32_t phase = bayerPhase(c.previousBayer, c.FG_XOFFSET, c.FG_YOFFSET);
    writeDesign(ctx, port, kWhiteBayerInit, phase);
    writeDesign(ctx, port, kBayerBayerInit, phase);
}

void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const std::optional<uint32_t> base = bayerBasePhase(value);
    if (!vexa::tables::contains(ctx.traits().image.pixelFormats, value) || !base)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    PortCache& c = ctx.cache(port);
    applySetter(c.FG_PIXELFORMAT, value, throwOnError,
                [&] { applySetter(c.previousBayer, *base, true, [&] { writeBayerPhase(ctx, port); }); });
}

}  // namespace vexa::handlers::colour
