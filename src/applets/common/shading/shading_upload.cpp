// Upload of a port's shading coefficients as two temporary TIFF files.
#include "shading_upload.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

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

// Separate offset (0) and gain (1) buffers, each loaded from the two images of its array's even and odd
// columns.
constexpr const char* kSplitFile[2][2] = {{"Device1_Process{P}_Shading_ShadingBuffer_0_CoefficientFile 0",
                                           "Device1_Process{P}_Shading_ShadingBuffer_0_CoefficientFile 1"},
                                          {"Device1_Process{P}_Shading_ShadingBuffer_1_CoefficientFile 0",
                                           "Device1_Process{P}_Shading_ShadingBuffer_1_CoefficientFile 1"}};
constexpr const char* kSplitLoad[2] = {"Device1_Process{P}_Shading_ShadingBuffer_0_LoadCoefficients",
                                       "Device1_Process{P}_Shading_ShadingBuffer_1_LoadCoefficients"};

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

// One buffer of the split layout: the array's coefficients of even columns go to the first image and those of
// odd columns to the second (coefficient j of an image is array element 2j + k), each coefficient as one
// 8-bit pixel, or a 16-bit one as two, low byte first. The staging image holds one image at a time. Both
// files are removed when this buffer's step ends, on every path, so the next buffer's files are made only
// after these are gone.
void uploadSplitBuffer(HandlerContext& ctx, ShadingHost& host, int port, const uint8_t* array,
                       size_t bytesPerCoefficient, const ShadingLayout& layout, int buffer,
                       uint8_t* staging) {
    const size_t perImage = static_cast<size_t>(layout.width) / 2 * static_cast<size_t>(layout.height);
    const size_t imageWidth = static_cast<size_t>(layout.width) / 2 * bytesPerCoefficient;
    if (staging == nullptr)
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);
    const TempFileGuard files[2] = {TempFileGuard(host), TempFileGuard(host)};
    for (const TempFileGuard& file : files)
        if (file.name() == nullptr)
            throw int(FG_ERR_INVALID_PARAMETER);
    for (size_t k = 0; k < 2; ++k) {
        uint8_t* out = staging;
        if (bytesPerCoefficient == 1) {
            for (size_t j = 0; j < perImage; ++j) out[j] = array[2 * j + k];
        } else {
            for (size_t j = 0; j < perImage; ++j) {
                uint16_t word;
                std::memcpy(&word, array + (2 * j + k) * 2, 2);
                out[2 * j] = static_cast<uint8_t>(word & 0xFF);
                out[2 * j + 1] = static_cast<uint8_t>(word >> 8);
            }
        }
        if (IoWriteTiff(files[k].name(), out, static_cast<unsigned>(imageWidth),
                        static_cast<unsigned>(layout.height), 8, 1) != 0)
            throw int(kTiffWriteFailed);
        const int id = vexa::handlers::designId(ctx, port, kSplitFile[buffer][k]);
        vexa::handlers::check(ctx.dsWrite(id, files[k].name(), port, FG_PARAM_TYPE_CHAR_PTR));
    }
    vexa::handlers::writeDesign(ctx, port, kSplitLoad[buffer], 1);
}

}  // namespace

void UploadStaging::Free::operator()(uint8_t* p) const noexcept {
    std::free(p);
}

UploadStaging::UploadStaging(const ShadingStore& store) {
    const ShadingLayout& layout = store.layout();
    if (!layout.splitByColumnParity)
        return;
    const size_t bytes = std::max(store.offsetBytesPerCoefficient(), store.gainBytesPerCoefficient());
    buffer_.reset(static_cast<uint8_t*>(
        std::malloc(static_cast<size_t>(layout.width) / 2 * static_cast<size_t>(layout.height) * bytes)));
    if (!buffer_)
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);
}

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

namespace {

// The offsets and gains given to the design, as the layout of the port's buffers takes them. Only a load
// command that the host took changes what the design holds; the store learns of each one.
void handOver(HandlerContext& ctx, ShadingHost& host, int port, const uint8_t* offsets, const uint8_t* gains,
              const UploadStaging& staging) {
    ShadingStore& store = host.shadingStore();
    const ShadingLayout& layout = store.layout();
    if (layout.splitByColumnParity) {
        uploadSplitBuffer(ctx, host, port, offsets, store.offsetBytesPerCoefficient(), layout, 0,
                          staging.data());
        store.uploadReached(port);
        uploadSplitBuffer(ctx, host, port, gains, store.gainBytesPerCoefficient(), layout, 1, staging.data());
        store.uploadReached(port);
    } else {
        TempFileGuard offsetFile(host);
        writeCoefficientFile(ctx, port, offsetFile, offsets, layout, layout.offsetResolution, kOffsetFile);
        TempFileGuard gainFile(host);
        writeCoefficientFile(ctx, port, gainFile, gains, layout, layout.gainResolution, kGainFile);
        vexa::handlers::writeDesign(ctx, port, kLoad, 1);
        store.uploadReached(port);
    }
}

void checkLayout(const ShadingLayout& layout) {
    if (layout.splitByColumnParity && layout.width % 2 != 0)
        throw int(FG_ERR_INVALID_PARAMETER);
}

}  // namespace

void uploadShading(HandlerContext& ctx, ShadingHost& host, int port, const UploadStaging* staging) {
    ShadingStore& store = host.shadingStore();
    if (!store.hasPort(port))
        throw int(FG_ERR_INVALID_PARAMETER);
    if (!store.ensureOffsetArray(port) || !store.ensureGainArray(port))
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);
    checkLayout(store.layout());
    std::optional<UploadStaging> own;
    if (staging == nullptr)
        staging = &own.emplace(store);
    store.uploadBegins(port);
    handOver(ctx, host, port, store.offsetArray(port), store.gainArray(port), *staging);
    store.uploadDone(port);
}

void restoreBeforeLoad(HandlerContext& ctx, ShadingHost& host, int port) {
    ShadingStore& store = host.shadingStore();
    try {
        if (store.designMoved(port)) {
            checkLayout(store.layout());
            const UploadStaging staging(store);
            const ShadingStore::Arrays before = store.designBeforeLoad(port);
            if (before.offset == nullptr || before.gain == nullptr)
                throw int(FG_ERR_NOT_ENOUGH_MEMORY);
            store.uploadBegins(port);
            handOver(ctx, host, port, before.offset, before.gain, staging);
            store.designGivenBack(port);
        }
    } catch (...) {
        // Whatever stopped the upload (a host write, memory), the design keeps (part of) the load's upload
        // and the host's arrays are put back as they were.
        store.designNotGivenBack(port);
        store.workingAsFound(port);
        throw;
    }
    store.workingAsFound(port);
}

}  // namespace vexa::shading
