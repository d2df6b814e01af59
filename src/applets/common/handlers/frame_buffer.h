// The frame buffer of a camera port: its banks ("Buffer_0_DRAM_A_<b>", ImageTraits::frameBufferBanks, 1 to
// kMaxFrameBufferBanks), which every geometry setter gives the same value, bank after bank, and its fill
// level, the fullest bank's.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::handlers {

// A register that every bank has.
enum class BankRegister { XLength, XOffset, YLength, YOffset, FillLevel };

// The applet's banks, kept within 1 to kMaxFrameBufferBanks.
int frameBufferBanks(HandlerContext& ctx);

// Writes the value to the register of every bank, in bank order.
void writeFrameBufferBanks(HandlerContext& ctx, int port, BankRegister reg, uint32_t value);

// Fill level in percent: 100 while the buffer has overflowed (the banks are then not read), else the fullest
// bank's, read bank by bank.
uint32_t frameBufferFillLevel(HandlerContext& ctx, int port);

// The overflow flag of the port's buffer, as read.
uint32_t frameBufferOverflow(HandlerContext& ctx, int port);

}  // namespace vexa::handlers
