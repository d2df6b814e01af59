// Upload of a port's shading coefficients as two temporary TIFF files.
#include "shading_upload.h"

#include "handler_context.h"
#include "handlers/handler_support.h"
#include "vexa/fg_errors.h"
#include "vexaiolibrt.h"

namespace vexa::shading {

namespace {

constexpr const char* kOffsetFile = "Device1_Process{P}_Shading_ShadingBuffer_CoefficientFile 0";
constexpr const char* kGainFile = "Device1_Process{P}_Shading_ShadingBuffer_CoefficientFile 1";
constexpr const char* kLoad = "Device1_Process{P}_Shading_ShadingBuffer_LoadCoefficients";

constexpr int kTiffWriteFailed = -1;

// Holds one temporary file name; the file is removed and the name released when the guard ends.
class TempFileGuard {
  public:
    explicit TempFileGuard(ShadingHost& host) : host_(host), name_(host.createCoefficientFile()) {}
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    ~TempFileGuard() { host_.deleteCoefficientFile(name_); }
    const char* name() const { return name_; }

  private:
    ShadingHost& host_;
    char* name_;
};

void writeCoefficientFile(HandlerContext& ctx, int port, const TempFileGuard& file, const uint8_t* array,
                          const ShadingLayout& layout, int resolution, const char* pathTemplate) {
    if (file.name() == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    const unsigned bits = resolution > 8 ? 16u : 8u;
    if (IoWriteTiff(file.name(), array, static_cast<unsigned>(layout.width),
                    static_cast<unsigned>(layout.height), bits, 1) != 0)
        throw int(kTiffWriteFailed);
    const int id = vexa::handlers::designId(ctx, port, pathTemplate);
    vexa::handlers::check(ctx.dsWrite(id, file.name(), port, FG_PARAM_TYPE_CHAR_PTR));
}

}  // namespace

void OwnedShadingHost::deleteCoefficientFile(char* name) noexcept {
    if (name == nullptr)
        return;
    try {
        if (remove_)
            remove_(name);
        else
            delete[] name;
    } catch (...) {
    }
}

void uploadShading(HandlerContext& ctx, ShadingHost& host, int port) {
    ShadingStore& store = host.shadingStore();
    if (!store.hasPort(port))
        throw int(FG_ERR_INVALID_PARAMETER);
    if (!store.ensureOffsetArray(port) || !store.ensureGainArray(port))
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);
    const ShadingLayout& layout = store.layout();

    TempFileGuard offsets(host);
    writeCoefficientFile(ctx, port, offsets, store.offsetArray(port), layout, layout.offsetResolution,
                         kOffsetFile);
    TempFileGuard gains(host);
    writeCoefficientFile(ctx, port, gains, store.gainArray(port), layout, layout.gainResolution, kGainFile);
    vexa::handlers::writeDesign(ctx, port, kLoad, 1);
}

}  // namespace vexa::shading
