// Buffer status of a port.
#include "status.h"

using namespace vexa::handlers;

namespace {

constexpr const char* kOverflow = "Device1_Process{P}_Overflow_OverflowOccurred";
constexpr const char* kFillLevel = "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel";

// Fill level in percent; 100 while the buffer has overflowed (the fill level register is then not read).
uint32_t fillLevel(HandlerContext& ctx, int port) {
    if (readDesign(ctx, port, kOverflow) == 1)
        return 100;
    return readDesign(ctx, port, kFillLevel);
}

}  // namespace

void get_sdk_param_FG_FILLLEVEL(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = fillLevel(ctx, port);
}

void get_sdk_param_FG_OVERFLOW(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = readDesign(ctx, port, kOverflow);
}

void get_sdk_param_FG_CAMSTATUS_EXTENDED(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    const uint32_t f = fillLevel(ctx, port);
    const uint32_t o = readDesign(ctx, port, kOverflow);
    const uint32_t q = f <= 24 ? 0 : f <= 49 ? 1 : f <= 74 ? 2 : 3;
    *value = 1u | (o << 5) | (q << 6);
}

void get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(HandlerContext& ctx, int port, double* value) {
    get_ds_param(ctx, port, status_paths::FpgaVccInt, value, FG_PARAM_TYPE_DOUBLE, true);
}
