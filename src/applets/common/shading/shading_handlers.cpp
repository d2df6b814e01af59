// Shading, dead-pixel and noise-filter parameter handlers.
#include "shading_handlers.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "handlers/handler_support.h"
#include "handlers/value_tables.h"
#include "shading_compute.h"
#include "shading_family.h"
#include "shading_upload.h"

namespace vexa::handlers {

namespace {

// Design register names written by the setters below. FG_SHADING_ENABLE writes kSelectSource and
// kVirtualTrash with opposite values: on gives 1 and 0, off gives 0 and 1.
constexpr const char* kSelectSource = "Device1_Process{P}_Shading_EnableShading_SelectSource";
constexpr const char* kVirtualTrash = "Device1_Process{P}_Shading_VirtualTrash_Enable_Value";
constexpr const char* kDeadPixelReplacement =
    "Device1_Process{P}_NoiseFilter_EnableDeadPixelReplacement_Value";
constexpr const char* kNoiseFilter = "Device1_Process{P}_NoiseFilter_Select_Value";

// FG_ON is the cached enable value that switches dead-pixel detection and shading on. FG_APPLY is
// what APPLY_SETTINGS caches, whichever accepted value the caller passed.
constexpr uint32_t FG_ON = 1;
constexpr uint32_t FG_APPLY = 1;

// Largest dead-pixel threshold and normalisation value: the top of the automatic shading's pixel scale.
uint32_t scaleMax(HandlerContext& ctx) {
    // Takes no port, so every port gets the same limit. For example, scaleBits 10 gives 1023.
    return ctx.part<ShadingTraits>().layout.scaleMax();
}

// A null name, or one that fileNameFits refuses, goes to reject with FG_ERR_VALUE_REJECTED, and
// the cached name stays unchanged. No image is read here: the name is only used by the next
// applyShadingSettings.
void setText(std::string& cached, const char* value, bool throwOnError) {
    if (value == nullptr || !fileNameFits(value)) {
        reject(FG_ERR_VALUE_REJECTED, throwOnError);
        return;
    }
    cached = value;
}

// Copies size() + 1 bytes so the terminating zero comes along; an empty name writes just the zero.
// The destination's size is never checked.
void getText(const std::string& cached, char* value) {
    if (value == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    std::memcpy(value, cached.c_str(), cached.size() + 1);
}

}  // namespace

// The empty-names check comes before the host lookup, so a port without reference images succeeds
// even when the context has no shading; FG_ERR_NOT_IMPLEMENTED is thrown only when there is work
// to do.
void applyShadingSettings(HandlerContext& ctx, int port) {
    const ShadingCache& c = ctx.part<ShadingCache>(port);
    if (c.FG_SHADING_BLACK_FILENAME.empty() && c.FG_SHADING_GRAY_FILENAME.empty())
        return;
    vexa::shading::ShadingHost* host = ctx.shading();
    if (host == nullptr)
        throw int(FG_ERR_NOT_IMPLEMENTED);
    applyShadingSettings(ctx, *host, port);
}

void applyShadingSettings(HandlerContext& ctx, vexa::shading::ShadingHost& host, int port) {
    using namespace vexa::shading;
    // The check is repeated because this overload can also be called directly with a host.
    const ShadingCache& c = ctx.part<ShadingCache>(port);
    if (c.FG_SHADING_BLACK_FILENAME.empty() && c.FG_SHADING_GRAY_FILENAME.empty())
        return;

    // Both images are loaded before the store, the staging or the arrays are touched, so an
    // unreadable or unusable file fails without changing anything.
    std::optional<LoadedShadingImage> black, gray;
    if (!c.FG_SHADING_BLACK_FILENAME.empty())
        black = loadShadingImage(c.FG_SHADING_BLACK_FILENAME);
    if (!c.FG_SHADING_GRAY_FILENAME.empty())
        gray = loadShadingImage(c.FG_SHADING_GRAY_FILENAME);

    ShadingStore& store = host.shadingStore();
    const ShadingLayout& layout = store.layout();
    // computeShading takes one coefficientBits for both arrays, so differing resolutions are
    // refused before any allocation.
    if (layout.offsetResolution != layout.gainResolution)
        throw int(FG_ERR_NOT_IMPLEMENTED);  // both arrays hold coefficients of one size
    // The upload's staging image, the arrays and the copy of what they hold that is still needed, before
    // anything changes: -2020 leaves the arrays as they were.
    const UploadStaging staging(store);
    // ensure* allocate a missing array already in its reset state; beforeChange may copy arrays
    // the design still holds. Each reports a memory failure as false, which becomes -2020.
    if (!store.ensureOffsetArray(port) || !store.ensureGainArray(port) || !store.beforeChange(port))
        throw int(FG_ERR_NOT_ENOUGH_MEMORY);

    ShadingSettings settings;
    settings.deadPixelDetection = c.FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE == FG_ON;
    settings.threshold = c.FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD;
    settings.gainMode = c.FG_SHADING_GAIN_CORRECTION_MODE;
    settings.normalizationValue = c.FG_SHADING_GAIN_NORMALIZATION_VALUE;
    ShadingArrays arrays;
    arrays.offset = store.offsetArray(port);
    arrays.gain = store.gainArray(port);
    arrays.width = static_cast<unsigned>(layout.width);
    arrays.height = static_cast<unsigned>(layout.height);
    arrays.gainPrecision = static_cast<unsigned>(layout.gainPrecision);
    // coefficientBits follows offsetResolution, which the check above made equal to
    // gainResolution.
    arrays.coefficientBits = static_cast<unsigned>(layout.offsetResolution);
    arrays.scaleBits = static_cast<unsigned>(layout.scaleBits);

    // The computation refuses a normalisation value outside the setter's range before anything changes; the
    // value is stored only once the design holds the coefficients it belongs to.
    ShadingResult result;
    // If computeShading refuses (-2076, -6000, -2020, -2070), changeUndone drops a kept copy that
    // beforeChange made in this same call, and the code is rethrown with the arrays untouched.
    try {
        result =
            computeShading(black ? &black->image : nullptr, gray ? &gray->image : nullptr, settings, arrays);
    } catch (int) {
        store.changeUndone(port);
        throw;
    }
    // If the upload throws, the line below never runs, so the cached normalisation value stays as
    // it was.
    uploadShading(ctx, host, port, &staging);
    // Passed with throwOnError true. The value cannot be refused, because computeShading has
    // already refused a T x N outside 0 to N with -6000.
    if (result.normalizationValue)
        set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, port, *result.normalizationValue, true);
}

// Does nothing when the context has no shading host; restoreBeforeLoad does all the work.
void applyKeptShadingSettings(HandlerContext& ctx, int port) {
    if (vexa::shading::ShadingHost* host = ctx.shading())
        vexa::shading::restoreBeforeLoad(ctx, *host, port);
}

void set_sdk_param_FG_SHADING_ENABLE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // Switching on runs the automatic shading inside applySetter's action, before either design
    // register is written, so a failing computation or upload throws before the registers change.
    applySetter(ctx.part<ShadingCache>(port).FG_SHADING_ENABLE, value, throwOnError, [&] {
        const bool on = value == FG_ON;
        if (on)
            applyShadingSettings(ctx, port);
        writeDesign(ctx, port, kSelectSource, on ? 1 : 0);
        writeDesign(ctx, port, kVirtualTrash, on ? 0 : 1);
    });
}

void set_sdk_param_FG_SHADING_APPLY_SETTINGS(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::Apply, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // What is cached is FG_APPLY rather than value, and the action reruns the whole automatic
    // shading.
    applySetter(ctx.part<ShadingCache>(port).FG_SHADING_APPLY_SETTINGS, FG_APPLY, throwOnError,
                [&] { applyShadingSettings(ctx, port); });
}

void set_sdk_param_FG_SHADING_GRAY_FILENAME(HandlerContext& ctx, int port, const char* value,
                                            bool throwOnError) {
    setText(ctx.part<ShadingCache>(port).FG_SHADING_GRAY_FILENAME, value, throwOnError);
}

void set_sdk_param_FG_SHADING_BLACK_FILENAME(HandlerContext& ctx, int port, const char* value,
                                             bool throwOnError) {
    setText(ctx.part<ShadingCache>(port).FG_SHADING_BLACK_FILENAME, value, throwOnError);
}

void set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                                              bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ShadingCache>(port).FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE, value, throwOnError,
                [&] { writeDesign(ctx, port, kDeadPixelReplacement, value); });
}

void set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(HandlerContext& ctx, int port,
                                                                 uint32_t value, bool throwOnError) {
    // The bound is inclusive: 255 is accepted on an 8-bit scale and 256 is refused. The threshold
    // is only cached and takes effect at the next applyShadingSettings.
    if (value > scaleMax(ctx))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ctx.part<ShadingCache>(port).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = value;
}

void set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                   bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::ShadingGainCorrectionModes, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // Modes 0 and 1 set the normalisation value to 0.0 and mode 2 sets it to scaleMax. Mode 3
    // keeps the cached value. Both forced values are in range, so the inner setter, called with
    // throwOnError true, never refuses.
    const bool done =
        applySetter(ctx.part<ShadingCache>(port).FG_SHADING_GAIN_CORRECTION_MODE, value, throwOnError, [&] {
            if (value == FG_MAX_VALUE || value == FG_MEAN_VALUE)
                set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, port, 0.0, true);
            else if (value == FG_MAX_RANGE)
                set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, port, scaleMax(ctx), true);
        });
    // The record's access changes only when applySetter reports that the mode was taken.
    if (done)
        update_access_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, port);
}

void update_access_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port) noexcept {
    // Mode 3 gives the record the writable access and every other mode the read-only one, so only
    // FG_CUSTOM_VALUE lets callers set the value.
    const bool custom = ctx.part<ShadingCache>(port).FG_SHADING_GAIN_CORRECTION_MODE == FG_CUSTOM_VALUE;
    setRecordAccess(ctx, port, FG_SHADING_GAIN_NORMALIZATION_VALUE_ID, custom ? 7 : 1);
}

void set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port, double value,
                                                       bool throwOnError) {
    // NaN fails every comparison, so it is tested explicitly. On an 8-bit scale 255.0 is accepted
    // and 255.5 is refused.
    if (std::isnan(value) || value < 0.0 || value > scaleMax(ctx))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ctx.part<ShadingCache>(port).FG_SHADING_GAIN_NORMALIZATION_VALUE = value;
}

void set_sdk_param_FG_NOISEFILTER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    // The accepted value goes straight to the design register.
    applySetter(ctx.part<ShadingCache>(port).FG_NOISEFILTER, value, throwOnError,
                [&] { writeDesign(ctx, port, kNoiseFilter, value); });
}

// Getters read only the port's cache, never the design.
void get_sdk_param_FG_SHADING_ENABLE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_ENABLE);
}
void get_sdk_param_FG_SHADING_APPLY_SETTINGS(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_APPLY_SETTINGS);
}
void get_sdk_param_FG_SHADING_GRAY_FILENAME(HandlerContext& ctx, int port, char* value) {
    getText(ctx.part<ShadingCache>(port).FG_SHADING_GRAY_FILENAME, value);
}
void get_sdk_param_FG_SHADING_BLACK_FILENAME(HandlerContext& ctx, int port, char* value) {
    getText(ctx.part<ShadingCache>(port).FG_SHADING_BLACK_FILENAME, value);
}
void get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(HandlerContext& ctx, int port,
                                                              uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE);
}
void get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(HandlerContext& ctx, int port,
                                                                 uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD);
}
void get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_GAIN_CORRECTION_MODE);
}
void get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_SHADING_GAIN_NORMALIZATION_VALUE);
}
void get_sdk_param_FG_NOISEFILTER(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ShadingCache>(port).FG_NOISEFILTER);
}

}  // namespace vexa::handlers
