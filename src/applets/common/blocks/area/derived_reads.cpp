// Read-only values derived from other reads.
#include "derived_reads.h"

#include <cstdint>
#include <cstring>

#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handlers/handler_families.h"

namespace vexa::engine {

namespace {

// The {T} and {n} placeholders are resolved per port by ctx.dsId.
constexpr const char* kQueueStatus = "Device1_Process{T}_Trigger_Monitoring_ReadQueueStatus_Status";
constexpr const char* kInputPeriod =
    "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadPeriod_Status";

// Values of the cached FG_AREATRIGGERMODE that the reads below compare against.
constexpr uint32_t kAtmGenerator = 1;
constexpr uint32_t kAtmSynchronized = 3;
constexpr uint32_t kAtmSoftware = 4;

// One status word holds the bits of every port; a nonzero result is thrown and no value is
// returned.
uint32_t readQueueStatus(HandlerContext& ctx, int port) {
    uint32_t status = 0;
    const int result = ctx.dsRead(ctx.dsId(port, kQueueStatus), &status, port, FG_PARAM_TYPE_UINT32_T);
    if (result != 0)
        throw result;
    return status;
}

void writeU32(void* value, uint32_t v) {
    std::memcpy(value, &v, sizeof v);
}

// A period in 8 ns ticks read from the design, written as a frequency in Hz (a period of 0 gives +infinity).
void readPeriodAsFrequency(HandlerContext& ctx, int port, const char* pathTemplate, void* value) {
    uint64_t ticks = 0;
    const int result = ctx.dsRead(ctx.dsId(port, pathTemplate), &ticks, port, FG_PARAM_TYPE_UINT32_T);
    if (result != 0)
        throw result;
    const double t = static_cast<double>(static_cast<uint32_t>(ticks));
    // For example, 125 ticks is 125 x 8 ns = 1 us, giving 1e6 Hz; a period of 0 divides by zero
    // and gives +infinity.
    const double hz = 1.0 / (t * 8.0 * 1e-9);
    std::memcpy(value, &hz, sizeof hz);
}

}  // namespace

// Only bit 0 of the extended status is passed on; the other bits are dropped.
void readCamStatus(HandlerContext& ctx, int port, void* value) {
    uint32_t extended = 0;
    get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, port, &extended);
    writeU32(value, extended & 1u);
}

// Outside software mode the result is 0 and nothing else is read. Otherwise the fill level is
// multiplied by the pulses per trigger, e.g. 3 queued x 4 pulses = 12; the product is formed in 64
// bits, then cut to 32.
void readSoftwareTriggerQueueFillLevel(HandlerContext& ctx, int port, void* value) {
    uint32_t mode = 0;
    get_sdk_param_FG_AREATRIGGERMODE(ctx, port, &mode);
    if (mode != kAtmSoftware) {
        writeU32(value, 0);
        return;
    }
    uint32_t fillLevel = 0;
    uint32_t multiply = 0;
    get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL(ctx, port, &fillLevel);
    get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES(ctx, port, &multiply);
    writeU32(value, static_cast<uint32_t>(uint64_t{fillLevel} * multiply));
}

void readExceededPeriodLimits(HandlerContext& ctx, int port, void* value) {
    uint32_t mode = 0;
    get_sdk_param_FG_AREATRIGGERMODE(ctx, port, &mode);
    // The synchronized mode exists only on the ports whose mode table offers it; on the others the cached
    // mode can never hold it, so one test serves every port.
    if (mode == kAtmGenerator || mode == kAtmSynchronized) {
        writeU32(value, 0);
        return;
    }
    // Port n owns three bits from bit 3n: for port 1 this reads bit 3, and
    // readMissingCameraFrameResponse reads bit 5.
    const uint32_t status = readQueueStatus(ctx, port);
    writeU32(value, (status >> (3 * port)) & 1u);
}

void readMissingCameraFrameResponse(HandlerContext& ctx, int port, void* value) {
    // Unlike readExceededPeriodLimits, this read happens in every trigger mode.
    const uint32_t status = readQueueStatus(ctx, port);
    writeU32(value, (status >> (3 * port + 2)) & 1u);
}

void readTriggerInStatsFrequency(HandlerContext& ctx, int port, void* value) {
    readPeriodAsFrequency(ctx, port, kInputPeriod, value);
}

void readTriggerInStatsMinFrequency(HandlerContext& ctx, int port, void* value) {
    // The longest period gives the lowest frequency, so the minimum is read from ReadMax.
    readPeriodAsFrequency(ctx, port,
                          "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadMax_Status", value);
}

void readTriggerInStatsMaxFrequency(HandlerContext& ctx, int port, void* value) {
    // The shortest period gives the highest frequency, so the maximum is read from ReadMin.
    readPeriodAsFrequency(ctx, port,
                          "Device1_Process{T}_Trigger_TriggerCam{n}_InputStatistics_ReadMin_Status", value);
}

// The port is ignored: the value comes from the applet's traits and is the same on every port.
void readPixelDepth(HandlerContext& ctx, int /*port*/, void* value) {
    writeU32(value, ctx.traits().image.pixelDepth);
}

void readLutBits(HandlerContext& ctx, int /*port*/, void* value) {
    writeU32(value, ctx.traits().image.lutBits);
}

}  // namespace vexa::engine
