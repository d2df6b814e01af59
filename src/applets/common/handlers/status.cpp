// Buffer status of a port.
#include "status.h"

#include "frame_buffer.h"

using namespace vexa::handlers;

// A null pointer is refused with FG_ERR_INVALID_PARAMETER before the frame buffer is read; the
// overflow getter below does the same.
void get_sdk_param_FG_FILLLEVEL(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = frameBufferFillLevel(ctx, port);
}

void get_sdk_param_FG_OVERFLOW(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = frameBufferOverflow(ctx, port);
}

void get_sdk_param_FG_CAMSTATUS_EXTENDED(HandlerContext& ctx, int port, uint32_t* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    // Fill level and overflow are two separate reads, so the packed word can combine values taken
    // at slightly different moments.
    const uint32_t f = frameBufferFillLevel(ctx, port);
    const uint32_t o = frameBufferOverflow(ctx, port);
    // Quarters with inclusive upper edges: 0..24 gives 0, 25..49 gives 1, 50..74 gives 2, and
    // anything above gives 3. For example, f = 60 and o = 1 give q = 2 and a value of 1 | 32 | 128
    // = 161.
    const uint32_t q = f <= 24 ? 0 : f <= 49 ? 1 : f <= 74 ? 2 : 3;
    *value = 1u | (o << 5) | (q << 6);
}

void get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(HandlerContext& ctx, int port, double* value) {
    get_ds_param(ctx, port, status_paths::FpgaVccInt, value, FG_PARAM_TYPE_DOUBLE, true);
}
