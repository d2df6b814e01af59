// Line trigger and ExSync, and the shaft encoder.
#include "line_trigger.h"

#include <algorithm>
#include <iterator>

#include "direct_setters.h"
#include "handlers/handler_support.h"
#include "line_family.h"
#include "line_tables.h"

namespace vexa::handlers::line {

namespace {

using namespace vexa::tables;

// The value of FG_SHAFTENCODERON that means on; any other accepted value counts as off.
constexpr uint32_t kOn = 1;
constexpr int kReadOnly = 1;
constexpr int kReadWrite = 7;

// The record whose upper bound update_dynamic_range_FG_LINEEXPOSURE rewrites.
constexpr int kIdLineExposure = 10030;
// The encoder switch's record gets its flags from the line trigger mode setter, as the last entry
// of kLineInputRecords; the encoder switch setter reads them back from it.
constexpr int kIdShaftEncoderOn = 9110;
// Records of the external line input, and the encoder switch, in the order the mode setter edits them.
constexpr int kLineInputRecords[] = {8112, 8115, 110063, 24040, 24050, kIdShaftEncoderOn};
// Records of the encoder's other parameters: mode, source B, leading signal, compensation enable and count.
constexpr int kEncoderRecords[] = {110065, 9100, 9120, 200370, 200371};

// Limits in microseconds: whole numbers of 8 ns clock cycles (64, 131071 = 2^17 - 1, 262143 = 2^18 - 1).
constexpr double kMinPeriod = 0.512;
constexpr double kMaxPeriod = 2097.144;
constexpr double kMinExposure = kLineExposureMin;
constexpr double kMaxExposure = kLineExposureMax;

constexpr const char* kLineTriggerMode = "Device1_Process{P}_Trigger_Trigger_LineTriggerMode";
constexpr const char* kExsyncPeriod = "Device1_Process{P}_Trigger_Trigger_ExsyncPeriod";
constexpr const char* kExsyncExposure = "Device1_Process{P}_Trigger_Trigger_ExsyncExposure";
constexpr const char* kEncoderABMode = "Device1_Process{P}_Trigger_Trigger_EncoderABMode";
// Shared by the compensation count record and its getter, so both address the same design value.
constexpr const char* kEncoderCompensationCount =
    "Device1_Process{P}_Trigger_Trigger_EncoderCompensationCount";

// A line trigger mode: its design value and the access flags of the external input's records.
struct LineMode {
    // The FG_LINETRIGGERMODE value, as the LineTriggerModes rows hold it.
    uint32_t mode;
    // What goes to the design's LineTriggerMode: mode 1 gives 0, 2 gives 1, 6 gives 2, 5 gives 3.
    uint32_t design;
    int inputAccess;
};
// Only the grabber-timed modes 1 and 6 carry read-only input flags; grabberControlled relies on
// this.
constexpr LineMode kLineModes[] = {
    {1, 0, kReadOnly}, {2, 1, kReadWrite}, {6, 2, kReadOnly}, {5, 3, kReadWrite}};

// A linear search; null for a value no row holds. It is constexpr so the static_assert below can
// run it.
constexpr const LineMode* findLineMode(uint32_t mode) {
    for (const LineMode& m : kLineModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}
// Fails the build if a row is added to LineTriggerModes without a matching kLineModes entry, since
// the mode setter looks values up in kLineModes, not in the table.
static_assert(std::all_of(std::begin(LineTriggerModes), std::end(LineTriggerModes),
                          [](const EnumField& row) { return findLineMode(row.value) != nullptr; }),
              "every line trigger mode has its design value");

// The grabber times the lines in GRABBER_CONTROLLED (1) and GRABBER_CONTROLLED_GATED (6).
bool grabberControlled(uint32_t mode) {
    const LineMode* m = findLineMode(mode);
    // An unknown cached mode counts as externally timed, so the exposure bound falls back to
    // 1048.568.
    return m != nullptr && m->inputAccess == kReadOnly;
}

constexpr ValueParam kExsyncOn{&LineCache::FG_EXSYNCON, OnOff, 0, 0,
                               "Device1_Process{P}_Trigger_Trigger_ExsyncEnable"};
constexpr ValueParam kExsyncPolarity{&LineCache::FG_EXSYNCPOLARITY,
                                     LowOnZero,
                                     0,
                                     0,
                                     "Device1_Process{P}_Trigger_Trigger_ExsyncPolarity",
                                     inverted};
constexpr ValueParam kLineInSource{&LineCache::FG_LINETRIGGERINSRC,
                                   LineTrgInSource,
                                   0,
                                   0,
                                   "Device1_Process{P}_Trigger_Trigger_LineTrgInSourceA",
                                   inputCode};
constexpr ValueParam kLineInPolarity{&LineCache::FG_LINETRIGGERINPOLARITY, HighOnZero, 0, 0,
                                     "Device1_Process{P}_Trigger_Trigger_LineTrgInPolarity"};
// With no value table, the value is checked against the range 1 to 255 instead.
constexpr ValueParam kLineDownscale{
    &LineCache::FG_LINE_DOWNSCALE, {}, 1, 255, "Device1_Process{P}_Trigger_Trigger_LineTrgDownscaler"};
constexpr ValueParam kLineDownscaleInit{
    &LineCache::FG_LINE_DOWNSCALEINIT, {}, 1, 255, "Device1_Process{P}_Trigger_Trigger_LineTrgPhase"};
// The delay may reach the longest exposure, 1048.568 us; debouncing runs from one 8 ns cycle to 30
// us.
constexpr TimeParam kLineDelay{&LineCache::FG_LINETRIGGERDELAY, 0.0, 1048.568,
                               "Device1_Process{P}_Trigger_Trigger_Exsync2Delay"};
constexpr TimeParam kLineDebouncing{&LineCache::FG_LINETRIGGERDEBOUNCING, 0.008, 30.0,
                                    "Device1_Process{P}_Trigger_Trigger_LineTrgDebouncingTime"};

// Source B is built like kLineInSource, over the same trigger input rows.
constexpr ValueParam kEncoderInSource{&LineCache::FG_SHAFTENCODERINSRC,
                                      ShaftEncoderInSource,
                                      0,
                                      0,
                                      "Device1_Process{P}_Trigger_Trigger_LineTrgInSourceB",
                                      inputCode};
constexpr ValueParam kEncoderLeading{&LineCache::FG_SHAFTENCODERLEADING, ShaftEncoderLeadSource, 0, 0,
                                     "Device1_Process{P}_Trigger_Trigger_EncoderABLead"};
constexpr ValueParam kEncoderCompensation{&LineCache::FG_SHAFTENCODER_COMPENSATION_ENABLE, OnOff, 0, 0,
                                          "Device1_Process{P}_Trigger_Trigger_EncoderCompensation"};
// Up to 1048575, that is 2^20 - 1.
constexpr ValueParam kCompensationCount{
    &LineCache::FG_SHAFTENCODER_COMPENSATION_COUNT, {}, 0, 1048575, kEncoderCompensationCount};

}  // namespace

void set_sdk_param_FG_LINETRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    const LineMode* mode = findLineMode(value);
    // Unknown modes are rejected before the cache or any record changes.
    if (!mode)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    LineCache& c = ctx.part<LineCache>(port);
    // The lambda runs inside applySetter; the exposure bound is only updated when it reports the
    // mode applied.
    if (applySetter(c.FG_LINETRIGGERMODE, value, throwOnError, [&] {
            // The encoder's records follow the mode only while the encoder is on; while it is off
            // they keep the read-only flags the encoder switch gave them.
            for (int id : kLineInputRecords) setRecordAccess(ctx, port, id, mode->inputAccess);
            if (c.FG_SHAFTENCODERON == kOn)
                for (int id : kEncoderRecords) setRecordAccess(ctx, port, id, mode->inputAccess);
            // The design write comes after the flags, so the flags are set before the mode reaches
            // the design.
            writeDesign(ctx, port, kLineTriggerMode, mode->design);
        }))
        update_dynamic_range_FG_LINEEXPOSURE(ctx, port);
}

void set_sdk_param_FG_LINEPERIODE(HandlerContext& ctx, int port, double value, bool throwOnError) {
    // A successful period changes the bound in the grabber-timed modes, e.g. 300 us in mode 1
    // makes 300 the largest exposure.
    if (setTime(ctx, port, {&LineCache::FG_LINEPERIODE, kMinPeriod, kMaxPeriod, kExsyncPeriod}, value,
                throwOnError))
        update_dynamic_range_FG_LINEEXPOSURE(ctx, port);
}

void set_sdk_param_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double value, bool throwOnError) {
    // The bound is taken before the write: in mode 1 with a 100 us period, 150 is rejected and 80
    // accepted; in mode 2 anything up to 1048.568 passes.
    const double bound = lineExposureBound(ctx, port);
    if (setTime(ctx, port, {&LineCache::FG_LINEEXPOSURE, kMinExposure, bound, kExsyncExposure}, value,
                throwOnError))
        update_dynamic_range_FG_LINEEXPOSURE(ctx, port);
}

void applyLoaded_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double value, bool throwOnError) {
    // The record bound set afterwards still comes from the loaded mode and period, so it can lie
    // below the exposure just accepted.
    if (setTime(ctx, port, {&LineCache::FG_LINEEXPOSURE, kMinExposure, kMaxExposure, kExsyncExposure}, value,
                throwOnError))
        update_dynamic_range_FG_LINEEXPOSURE(ctx, port);
}

double lineExposureBound(HandlerContext& ctx, int port) {
    const LineCache& c = ctx.part<LineCache>(port);
    // A period of 2000 us in mode 1 gives min(2000, 1048.568) = 1048.568; a period of 50 gives 50.
    return grabberControlled(c.FG_LINETRIGGERMODE) ? std::min(c.FG_LINEPERIODE, kMaxExposure) : kMaxExposure;
}

void update_dynamic_range_FG_LINEEXPOSURE(HandlerContext& ctx, int port) noexcept {
    setRecordDoubleTo(ctx, port, kIdLineExposure, lineExposureBound(ctx, port));
}

// These setters only pass the records above to setValue or setTime, which check the value against
// the record's table or range.
void set_sdk_param_FG_EXSYNCON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kExsyncOn, value, throwOnError);
}
void set_sdk_param_FG_EXSYNCPOLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kExsyncPolarity, value, throwOnError);
}
void set_sdk_param_FG_LINETRIGGERDELAY(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setTime(ctx, port, kLineDelay, value, throwOnError);
}
void set_sdk_param_FG_LINETRIGGERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kLineInSource, value, throwOnError);
}
void set_sdk_param_FG_LINETRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t value,
                                            bool throwOnError) {
    setValue(ctx, port, kLineInPolarity, value, throwOnError);
}
void set_sdk_param_FG_LINETRIGGERDEBOUNCING(HandlerContext& ctx, int port, double value, bool throwOnError) {
    setTime(ctx, port, kLineDebouncing, value, throwOnError);
}
void set_sdk_param_FG_LINE_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kLineDownscale, value, throwOnError);
}
void set_sdk_param_FG_LINE_DOWNSCALEINIT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kLineDownscaleInit, value, throwOnError);
}

// These getters return the cached value; none of them reads the design.
void get_sdk_param_FG_LINETRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINETRIGGERMODE);
}
void get_sdk_param_FG_LINEPERIODE(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINEPERIODE);
}
void get_sdk_param_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINEEXPOSURE);
}
void get_sdk_param_FG_LINETRIGGERDELAY(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINETRIGGERDELAY);
}
void get_sdk_param_FG_LINETRIGGERDEBOUNCING(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINETRIGGERDEBOUNCING);
}
void get_sdk_param_FG_LINETRIGGERINSRC(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINETRIGGERINSRC);
}
void get_sdk_param_FG_LINETRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINETRIGGERINPOLARITY);
}
void get_sdk_param_FG_LINE_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINE_DOWNSCALE);
}
void get_sdk_param_FG_LINE_DOWNSCALEINIT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_LINE_DOWNSCALEINIT);
}

void set_sdk_param_FG_SHAFTENCODERON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    // Only values OnOff holds get past this, so the cached switch is 0 or 1 from here on.
    if (!contains(OnOff, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    LineCache& c = ctx.part<LineCache>(port);
    // Switched on, the encoder's records take the flags the line trigger mode gave the switch's own record;
    // without that record, the flags that mode gives it.
    int access = kReadOnly;
    // Switching off leaves access at read-only, so all five encoder records become read-only.
    if (value == kOn) {
        // The flags the last line trigger mode write gave the switch record, found by its id; null
        // when the port has no such record.
        if (const RegisterInfo* r = findRecord(ctx, port, kIdShaftEncoderOn))
            access = r->accessFlags;
        else
            access = grabberControlled(c.FG_LINETRIGGERMODE) ? kReadOnly : kReadWrite;
    }
    // On writes the cached filter, e.g. 3 for Filter x4; off writes 0, which the design reads as
    // the encoder being off.
    const uint32_t abMode = value == kOn ? c.FG_SHAFTENCODERMODE : 0;
    // The encoder records' flags change only after the design write has succeeded.
    if (applySetter(c.FG_SHAFTENCODERON, value, throwOnError,
                    [&] { writeDesign(ctx, port, kEncoderABMode, abMode); }))
        for (int id : kEncoderRecords) setRecordAccess(ctx, port, id, access);
}

void set_sdk_param_FG_SHAFTENCODERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    // Values outside ShaftEncoderMode (1 to 3) are rejected before the cache changes.
    if (!contains(ShaftEncoderMode, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    LineCache& c = ctx.part<LineCache>(port);
    // While the encoder is off the filter is only kept; switching the encoder on writes it.
    applySetter(c.FG_SHAFTENCODERMODE, value, throwOnError, [&] {
        // Since the switch caches only 0 or 1, nonzero means on; this writes the same value the
        // switch setter would write from the cache.
        if (c.FG_SHAFTENCODERON != 0)
            writeDesign(ctx, port, kEncoderABMode, value);
    });
}

void set_sdk_param_FG_SHAFTENCODERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kEncoderInSource, value, throwOnError);
}
void set_sdk_param_FG_SHAFTENCODERLEADING(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    setValue(ctx, port, kEncoderLeading, value, throwOnError);
}
void set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                                       bool throwOnError) {
    setValue(ctx, port, kEncoderCompensation, value, throwOnError);
}
void set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError) {
    setValue(ctx, port, kCompensationCount, value, throwOnError);
}

void get_sdk_param_FG_SHAFTENCODERON(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_SHAFTENCODERON);
}
void get_sdk_param_FG_SHAFTENCODERMODE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_SHAFTENCODERMODE);
}
void get_sdk_param_FG_SHAFTENCODERINSRC(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<LineCache>(port).FG_SHAFTENCODERINSRC);
}
void get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(HandlerContext& ctx, int port, uint32_t* value) {
    // This getter checks the pointer itself and reads the design on every call instead of a cached
    // value.
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = readDesign(ctx, port, kEncoderCompensationCount);
}

}  // namespace vexa::handlers::line
