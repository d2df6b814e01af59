// Bayer pattern and phase.
#include "bayer.h"

#include "applet_traits.h"
#include "handlers/handler_support.h"
#include "handlers/outputpath/output_paths.h"
#include "port_cache.h"

namespace vexa::handlers::colour {

namespace {

constexpr const char* kWhiteBayerInit = "Device1_Process{P}_Bayer_White_BayerInit";
constexpr const char* kBayerBayerInit = "Device1_Process{P}_Bayer_Bayer_BayerInit";
constexpr uint32_t kBayerDataType = 3;
constexpr const char* kOutputFormatSelect = "Device1_Process{P}_OutputFormat_FG_FORMAT_SelectSource";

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

void initBayerPort(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 785;
    cache.FG_FORMAT = 2;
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
    const DepthSelect& depth = ctx.traits().colour.depthSelect;
    const vexa::tables::DesignSelect* depthRow = nullptr;
    if (depth.path != nullptr) {
        depthRow = vexa::tables::findSelect(depth.byDepth, value & 0xfu);
        if (depthRow == nullptr)
            return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    }
    PortCache& c = ctx.cache(port);
    // A failed phase or depth write puts the format and its base phase back, so that the next offset writes
    // the phase of the format in force.
    applySetter(c.FG_PIXELFORMAT, value, throwOnError, [&] {
        applySetter(c.previousBayer, *base, true, [&] {
            writeBayerPhase(ctx, port);
            if (depthRow != nullptr)
                writeDesign(ctx, port, depth.path, depthRow->select);
        });
    });
}

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const outputpath::OutputPathTable& table = ctx.cache(port).outputPaths;
    const int path = vexa::tables::contains(ctx.traits().image.outputFormats, value)
                         ? outputpath::findOutputPath(table, value)
                         : -1;
    if (path < 0)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.cache(port).FG_FORMAT, value, throwOnError, [&] {
        writeDesign(ctx, port, kOutputFormatSelect, static_cast<uint32_t>(path));
        outputpath::writeDiscardSwitches(ctx, port, table, value, 0);
    });
}

}  // namespace vexa::handlers::colour
