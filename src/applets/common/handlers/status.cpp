// Buffer status of a port.
#include "status.h"

#include <algorithm>

#include "applet_traits.h"

using namespace vexa::handlers;

namespace {

constexpr const char* kOverflow = "Device1_Process{P}_Overflow_OverflowOccurred";
constexpr const char* kFillLevel[kMaxFrameBufferBanks] = {"Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel",
                                                          "Device1_Process{P}_Buffer_0_DRAM_A_1_FillLevel",
                                                          "Device1_Process{P}_Buffer_0_DRAM_A_2_FillLevel"};

// Fill level in percent: the fullest bank's, read bank by bank; 100 while the buffer has overflowed (the
// banks are then not read).
uint32_t fillLevel(HandlerContext& ctx, int port) {
    if (readDesign(ctx, port, kOverflow) == 1)
        return 100;
    const int banks = std::clamp(ctx.traits().image.frameBufferBanks, 1, kMaxFrameBufferBanks);
    uint32_t level = 0;
    for (int b = 0; b < banks; ++b) level = std::max(level, readDesign(ctx, port, kFillLevel[b]));
    return level;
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
