// Frame buffer banks.
#include "frame_buffer.h"

#include <algorithm>

#include "handler_support.h"
#include "image_family.h"

namespace vexa::handlers {

namespace {

// The overflow flag is read before any bank's fill level.
constexpr const char* kOverflow = "Device1_Process{P}_Overflow_OverflowOccurred";

struct BankPaths {
    const char* xLength;
    const char* xOffset;
    const char* yLength;
    const char* yOffset;
    const char* fillLevel;
};
// There is one row per bank, in bank order. Indices come from loops bounded by frameBufferBanks,
// which never exceeds kMaxFrameBufferBanks.
constexpr BankPaths kBanks[kMaxFrameBufferBanks] = {
    {"Device1_Process{P}_Buffer_0_DRAM_A_0_XLength", "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength", "Device1_Process{P}_Buffer_0_DRAM_A_0_YOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_0_FillLevel"},
    {"Device1_Process{P}_Buffer_0_DRAM_A_1_XLength", "Device1_Process{P}_Buffer_0_DRAM_A_1_XOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_1_YLength", "Device1_Process{P}_Buffer_0_DRAM_A_1_YOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_1_FillLevel"},
    {"Device1_Process{P}_Buffer_0_DRAM_A_2_XLength", "Device1_Process{P}_Buffer_0_DRAM_A_2_XOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_2_YLength", "Device1_Process{P}_Buffer_0_DRAM_A_2_YOffset",
     "Device1_Process{P}_Buffer_0_DRAM_A_2_FillLevel"},
};

// FillLevel breaks out to the final return, so it, and any value outside the named cases, yields
// the fill-level path.
const char* path(int bank, BankRegister reg) {
    const BankPaths& b = kBanks[bank];
    switch (reg) {
        case BankRegister::XLength:
            return b.xLength;
        case BankRegister::XOffset:
            return b.xOffset;
        case BankRegister::YLength:
            return b.yLength;
        case BankRegister::YOffset:
            return b.yOffset;
        case BankRegister::FillLevel:
            break;
    }
    return b.fillLevel;
}

}  // namespace

int frameBufferBanks(HandlerContext& ctx) {
    // The clamp keeps loop bounds inside kBanks. A trait of 0 or below gives 1 bank, and a larger
    // trait than kMaxFrameBufferBanks gives kMaxFrameBufferBanks.
    return std::clamp(ctx.part<ImageTraits>().frameBufferBanks, 1, kMaxFrameBufferBanks);
}

void writeFrameBufferBanks(HandlerContext& ctx, int port, BankRegister reg, uint32_t value) {
    const int banks = frameBufferBanks(ctx);
    // A thrown write failure stops the loop. Banks written before it keep the new value and later
    // banks keep the old one.
    for (int b = 0; b < banks; ++b) writeDesign(ctx, port, path(b, reg), value);
}

uint32_t frameBufferFillLevel(HandlerContext& ctx, int port) {
    // While the flag is 1, the answer is 100 and no bank is read. Any other flag value falls
    // through to the bank reads.
    if (frameBufferOverflow(ctx, port) == 1)
        return 100;
    const int banks = frameBufferBanks(ctx);
    uint32_t level = 0;
    // Example: bank levels 20, 55 and 40 give 55. A thrown read failure ends the loop with no
    // result.
    for (int b = 0; b < banks; ++b)
        level = std::max(level, readDesign(ctx, port, path(b, BankRegister::FillLevel)));
    return level;
}

uint32_t frameBufferOverflow(HandlerContext& ctx, int port) {
    return readDesign(ctx, port, kOverflow);
}

}  // namespace vexa::handlers
