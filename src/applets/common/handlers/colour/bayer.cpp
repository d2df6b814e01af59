// Bayer pattern and phase.
#include "bayer.h"

#include "colour_family.h"
#include "handlers/handler_support.h"
#include "handlers/image_family.h"
#include "handlers/outputpath/output_path_family.h"
#include "handlers/outputpath/output_paths.h"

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

void writeBayerPhase(HandlerContext& ctx, int port) {
    const ImageCache& c = ctx.part<ImageCache>(port);
    // Example: with base 2, FG_XOFFSET 5 and FG_YOFFSET 2, the phase is 2 ^ 1 ^ 0 = 3, so an odd x
    // offset flips the low bit and an odd y offset flips the high bit.
    const uint32_t phase = bayerPhase(ctx.part<ColourCache>(port).previousBayer, c.FG_XOFFSET, c.FG_YOFFSET);
    // The White write comes first. If it throws, the Bayer write is skipped and the failure goes
    // to the caller.
    writeDesign(ctx, port, kWhiteBayerInit, phase);
    writeDesign(ctx, port, kBayerBayerInit, phase);
}

void set_sdk_param_FG_PIXELFORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const std::optional<uint32_t> base = bayerBasePhase(value);
    // The format must be both listed for the applet and a Bayer order. Failing either check
    // refuses the value before any cache or design change.
    if (!vexa::tables::contains(ctx.part<ImageTraits>().pixelFormats, value) || !base)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const DepthSelect& depth = ctx.part<ColourTraits>().depthSelect;
    const vexa::tables::DesignSelect* depthRow = nullptr;
    // With no selector path the depth step is skipped, and any depth code is accepted.
    if (depth.path != nullptr) {
        // The depth code is bits 0 to 3 of the format. It is looked up before anything is cached,
        // so a missing row leaves every cache and register as it was.
        depthRow = vexa::tables::findSelect(depth.byDepth, value & 0xfu);
        if (depthRow == nullptr)
            return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    }
    ImageCache& c = ctx.part<ImageCache>(port);
    // A failed phase or depth write puts the format and its base phase back, so that the next offset writes
    // the phase of the format in force.
    applySetter(c.FG_PIXELFORMAT, value, throwOnError, [&] {
        // The inner setter passes true so that its failure always reaches the outer applySetter.
        // The outer setter then restores FG_PIXELFORMAT and decides by throwOnError whether to
        // throw on.
        applySetter(ctx.part<ColourCache>(port).previousBayer, *base, true, [&] {
            // The phase is written before the depth selector, so a failed phase write leaves the
            // depth selector unwritten.
            writeBayerPhase(ctx, port);
            if (depthRow != nullptr)
                writeDesign(ctx, port, depth.path, depthRow->select);
        });
    });
}

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const outputpath::OutputPathTable& table = ctx.part<outputpath::OutputPathCache>(port).outputPaths;
    // An unlisted format is not searched for. Both it and a format with no output path give -1 and
    // are refused.
    const int path = vexa::tables::contains(ctx.part<ImageTraits>().outputFormats, value)
                         ? outputpath::findOutputPath(table, value)
                         : -1;
    if (path < 0)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ImageCache>(port).FG_FORMAT, value, throwOnError, [&] {
        // The selector is written before the discard switches. If a switch write fails, the cached
        // format is restored, but the selector keeps the new path index.
        writeDesign(ctx, port, kOutputFormatSelect, static_cast<uint32_t>(path));
        outputpath::writeDiscardSwitches(ctx, port, table, value, 0);
    });
}

}  // namespace vexa::handlers::colour
