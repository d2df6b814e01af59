// Image trigger, software trigger, flash and digital I/O.
#include "image_trigger.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "direct_setters.h"
#include "handlers/handler_support.h"
#include "handlers/image_family.h"
#include "handlers/trigger_family.h"
#include "line_family.h"
#include "line_tables.h"

namespace vexa::handlers::line {

namespace {

using namespace vexa::tables;

// Access levels handed to setRecordAccess when the mode locks or unlocks records.
constexpr int kReadOnly = 1;
constexpr int kReadWrite = 7;

// Mode values the code tests directly; modes 2 and 5 appear only as literals in kImageModes.
constexpr uint32_t kFreeRun = 0;
constexpr uint32_t kTriggerMultiFrame = 8;
constexpr uint32_t kGatedMultiFrame = 6;
constexpr uint32_t kGatedLineCount = 65535;  // a gated multi-buffer image ends with the gate

// Inclusive bounds of the multi-buffer height setter.
constexpr uint32_t kMinAsyncHeight = 8;
constexpr uint32_t kMaxAsyncHeight = 16777216;  // 2^24
// Largest y offset the y offset setter accepts.
constexpr uint32_t kMaxYOffset = 16777216;

// Records of the image trigger input (source, polarity, gate delay, debouncing) and the multi-buffer height.
constexpr int kImageInputRecords[] = {8113, 8116, 8118, 110064};
// Record of the multi-buffer height, writable only in mode 8.
constexpr int kIdAsyncHeight = 110067;

constexpr const char* kImgTriggerMode = "Device1_Process{P}_Trigger_Trigger_ImgTriggerMode";
constexpr const char* kMaxGatedHeight = "Device1_Process{P}_Trigger_Trigger_MaxGatedHeight";
constexpr const char* kTriggerYOffset = "Device1_Process{P}_Trigger_Trigger_YOffset";
constexpr const char* kTriggerYLength = "Device1_Process{P}_Trigger_Trigger_YLength";
constexpr const char* kImageHeight = "Device1_Process{P}_ImageHeight_ImageHeight";
// Indexed by bit of FG_DIGIO_OUTPUT: bit 0 drives the first path, bit 1 the second; both lie in
// the trigger process {T}, not the port's process.
constexpr const char* kDigitalOutputs[] = {"Device1_Process{T}_Trigger_SetOut3_Mode",
                                           "Device1_Process{T}_Trigger_SetOut7_Mode"};

// An image trigger mode: its design value and the MaxGatedHeight switch.
struct ImageMode {
    // Caller-side mode value looked up by findImageMode.
    uint32_t mode;
    // Value written to ImgTriggerMode; two caller modes can share one.
    uint32_t design;
    // Written to MaxGatedHeight; 1 only for the gated multi-buffer mode.
    uint32_t maxGatedHeight;
};
// Modes 2 and 8 both write design 1 and modes 5 and 6 design 2; within each pair they differ only
// in the line count (mode 8) or the MaxGatedHeight switch (mode 6).
constexpr ImageMode kImageModes[] = {
    {kFreeRun, 0, 0}, {2, 1, 0}, {kTriggerMultiFrame, 1, 0}, {5, 2, 0}, {kGatedMultiFrame, 2, 1}};

// Linear search over the rows; constexpr so the static_assert below can run it at compile time.
// Null means the mode is unknown.
constexpr const ImageMode* findImageMode(uint32_t mode) {
    for (const ImageMode& m : kImageModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}
// Fails the build when ImageTriggerModesWithMultiBuffer and kImageModes differ in size or a table
// row has no design values, so both must be changed together.
static_assert(std::size(kImageModes) == std::size(ImageTriggerModesWithMultiBuffer) &&
                  std::all_of(std::begin(ImageTriggerModesWithMultiBuffer),
                              std::end(ImageTriggerModesWithMultiBuffer),
                              [](const EnumField& row) { return findImageMode(row.value) != nullptr; }),
              "every image trigger mode has its design values");

// The trigger's line count in a mode: the image height, the multi-buffer height or the gate's end.
uint32_t triggerLineCount(const LineCache& c, uint32_t height, uint32_t mode) {
    // Refused before any value is derived, so setTriggerHeightAndOffset writes nothing for an
    // unknown mode.
    if (!findImageMode(mode))
        throw int(FG_ERR_VALUE_REJECTED);
    // Mode 8 ignores the image height: with height 1024 and multi-buffer height 4096 the trigger
    // takes 4096 lines.
    if (mode == kTriggerMultiFrame)
        return c.FG_IMGTRIGGER_ASYNC_HEIGHT;
    return mode == kGatedMultiFrame ? kGatedLineCount : height;
}

constexpr ValueParam kImgTriggerOn{&LineCache::FG_IMGTRIGGERON, OnOff, 0, 0,
                                   "Device1_Process{P}_Trigger_Trigger_ImgTriggerEnable"};
// The cache keeps the source as given; the design receives inputCode(source), so the software
// trigger source becomes 4.
constexpr ValueParam kImgInSource{&LineCache::FG_IMGTRIGGERINSRC,
                                  ImageTrgInSource,
                                  0,
                                  0,
                                  "Device1_Process{P}_Trigger_Trigger_ImgTrgInSource",
                                  inputCode};
constexpr ValueParam kImgInPolarity{&LineCache::FG_IMGTRIGGERINPOLARITY, HighOnZero, 0, 0,
                                    "Device1_Process{P}_Trigger_Trigger_ImgTrgInPolarity"};
// No table, so the range 0..65535 lines decides.
constexpr ValueParam kImgGateDelay{
    &LineCache::FG_IMGTRIGGERGATEDELAY, {}, 0, 65535, "Device1_Process{P}_Trigger_Trigger_ImgTrgDelay"};
constexpr TimeParam kImgDebouncing{&LineCache::FG_IMGTRIGGERDEBOUNCING, 0.008, 30.0,
                                   "Device1_Process{P}_Trigger_Trigger_ImgTrgDebouncingTime"};
constexpr ValueParam kSoftwareTriggerLevel{&LineCache::FG_SETSOFTWARETRIGGER, LowOnZero, 0, 0,
                                           "Device1_Process{P}_Trigger_Trigger_SoftwareTrgInput"};
constexpr ValueParam kFlashOn{&LineCache::FG_FLASHON, OnOff, 0, 0,
                              "Device1_Process{P}_Trigger_Trigger_FlashEnable"};
// FG_LOW is written as 1 and FG_HIGH as 0 through inverted; the cache keeps the caller's value.
constexpr ValueParam kFlashPolarity{&LineCache::FG_FLASH_POLARITY,
                                    LowOnZero,
                                    0,
                                    0,
                                    "Device1_Process{P}_Trigger_Trigger_FlashPolarity",
                                    inverted};
constexpr ValueParam kFlashDelay{
    &LineCache::FG_STROBEPULSEDELAY, {}, 0, 65535, "Device1_Process{P}_Trigger_Trigger_FlashDelay"};
// Cached in TriggerCache, the part the area trigger uses, not in LineCache.
constexpr ValueParam kSoftwareTriggerPulse{&TriggerCache::FG_SENDSOFTWARETRIGGER, Apply, 0, 0,
                                           "Device1_Process{P}_Trigger_Trigger_SoftwareTrgPulse"};

}  // namespace

// An unknown mode is refused before the cache changes. Inside applySetter the record access is set
// first, then the design mode and MaxGatedHeight, then the line window from the cached y offset
// and height.
void set_sdk_param_FG_IMGTRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const ImageMode* mode = findImageMode(value);
    if (!mode)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    LineCache& c = ctx.part<LineCache>(port);
    const ImageCache& image = ctx.part<ImageCache>(port);
    applySetter(c.FG_IMGTRIGGERMODE, value, throwOnError, [&] {
        // In free run the input's source, polarity, gate delay and debouncing records become
        // read-only.
        for (int id : kImageInputRecords)
            setRecordAccess(ctx, port, id, value == kFreeRun ? kReadOnly : kReadWrite);
        setRecordAccess(ctx, port, kIdAsyncHeight, value == kTriggerMultiFrame ? kReadWrite : kReadOnly);
        writeDesign(ctx, port, kImgTriggerMode, mode->design);
        writeDesign(ctx, port, kMaxGatedHeight, mode->maxGatedHeight);
        // Passes the new value rather than rereading the cache, so the window matches the mode
        // being set.
        setTriggerHeightAndOffset(ctx, port, image.FG_YOFFSET, image.FG_HEIGHT, value);
    });
}

// Called by the mode, height and y offset setters, each inside its own applySetter lambda, so a
// throw here reaches that setter's error handling.
void setTriggerHeightAndOffset(HandlerContext& ctx, int port, uint32_t yOffset, uint32_t height,
                               uint32_t imgTriggerMode) {
    const uint32_t lineCount = triggerLineCount(ctx.part<LineCache>(port), height, imgTriggerMode);
    // The offset is cleared before the length and restored after it; the multi-buffer height
    // setter repeats the same order.
    writeDesign(ctx, port, kTriggerYOffset, 0);
    writeDesign(ctx, port, kTriggerYLength, lineCount);
    writeDesign(ctx, port, kTriggerYOffset, yOffset);
    // The image height goes out in every mode, even when the line count is the multi-buffer height
    // or 65535.
    writeDesign(ctx, port, kImageHeight, height);
}

// Accepts 8..2^24; the value is cached in any mode.
void set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError) {
    if (value < kMinAsyncHeight || value > kMaxAsyncHeight)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    LineCache& c = ctx.part<LineCache>(port);
    // Outside mode 8 the height is only kept; the mode setter applies it when it switches to mode 8.
    applySetter(c.FG_IMGTRIGGER_ASYNC_HEIGHT, value, throwOnError, [&] {
        if (c.FG_IMGTRIGGERMODE != kTriggerMultiFrame)
            return;
        // Same window order as setTriggerHeightAndOffset, minus the image height, which this value
        // does not change.
        writeDesign(ctx, port, kTriggerYOffset, 0);
        writeDesign(ctx, port, kTriggerYLength, value);
        writeDesign(ctx, port, kTriggerYOffset, ctx.part<ImageCache>(port).FG_YOFFSET);
    });
}

// The whole window is rewritten with the cached height and the port's current mode; in mode 8 only
// the offset's value differs from the previous window.
void set_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value > kMaxYOffset)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_YOFFSET, value, throwOnError, [&] {
        setTriggerHeightAndOffset(ctx, port, value, c.FG_HEIGHT, ctx.part<LineCache>(port).FG_IMGTRIGGERMODE);
    });
}

void set_sdk_param_FG_IMGTRIGGERON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kImgTriggerOn, value, throwOnError);
}
void set_sdk_param_FG_IMGTRIGGERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kImgInSource, value, throwOnError);
}
void set_sdk_param_FG_IMGTRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kImgInPolarity, value, throwOnError);
}
void set_sdk_param_FG_IMGTRIGGERGATEDELAY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kImgGateDelay, value, throwOnError);
}
void set_sdk_param_FG_IMGTRIGGERDEBOUNCING(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setTime(ctx, port, kImgDebouncing, value, throwOnError);
}
void set_sdk_param_FG_SETSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kSoftwareTriggerLevel, value, throwOnError);
}
void set_sdk_param_FG_FLASHON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kFlashOn, value, throwOnError);
}
void set_sdk_param_FG_FLASH_POLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kFlashPolarity, value, throwOnError);
}
void set_sdk_param_FG_STROBEPULSEDELAY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kFlashDelay, value, throwOnError);
}
// The Apply table decides which values are accepted; each accepted call writes the pulse
// parameter.
void set_sdk_param_FG_SENDSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kSoftwareTriggerPulse, value, throwOnError);
}

// Every port's cache is set before the writes so any port reads the new value; the writes use the
// calling port's context.
void set_sdk_param_FG_DIGIO_OUTPUT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (value > 3)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const int ports = ctx.nrOfPorts();
    // Old values of all ports, needed to undo the update if a write fails.
    std::vector<uint32_t> old(static_cast<size_t>(ports));
    for (int p = 0; p < ports; ++p) {
        old[static_cast<size_t>(p)] = ctx.part<LineCache>(p).FG_DIGIO_OUTPUT;
        ctx.part<LineCache>(p).FG_DIGIO_OUTPUT = value;
    }
    const auto restore = [&] {
        for (int p = 0; p < ports; ++p) ctx.part<LineCache>(p).FG_DIGIO_OUTPUT = old[static_cast<size_t>(p)];
    };
    try {
        // Value 2 gives output 3 a 0 and output 7 a 1; value 3 sets both.
        writeDesign(ctx, port, kDigitalOutputs[0], value & 1u);
        writeDesign(ctx, port, kDigitalOutputs[1], (value >> 1) & 1u);
    } catch (int code) {
        restore();
        return reject(code, throwOnError);
    } catch (...) {
        restore();
        throw;
    }
}

void get_sdk_param_FG_IMGTRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_IMGTRIGGERMODE);
}
void get_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_IMGTRIGGER_ASYNC_HEIGHT);
}
void get_sdk_param_FG_IMGTRIGGERDEBOUNCING(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<LineCache>(port).FG_IMGTRIGGERDEBOUNCING);
}
// Not cached: each call reads the board's input status from LineTraits' path; a null pointer
// throws FG_ERR_INVALID_PARAMETER.
void get_sdk_param_FG_DIGIO_INPUT(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = readDesign(ctx, port, ctx.part<LineTraits>().digitalInputPath);
}

}  // namespace vexa::handlers::line
