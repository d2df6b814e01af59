// Register access library: raw registers of a board, addressed by register id.
#pragma once

#include <stdint.h>

#include "vexa/fg_struct.h"  // DSdevice (opaque)

#ifdef __cplusplus
extern "C" {
#endif

#define VEXA_HW_EXPORT __attribute__((visibility("default")))

// Result codes: 0 success; VEXA_HW_ERR_NO_BOARD for a board without registers (or null),
// VEXA_HW_ERR_NO_REGISTER for a register id the board does not have, VEXA_HW_ERR_ARGUMENT for a null value
// pointer.
#define VEXA_HW_OK 0
#define VEXA_HW_ERR_NO_BOARD (-12)
#define VEXA_HW_ERR_NO_REGISTER (-2070)
#define VEXA_HW_ERR_ARGUMENT (-2070)

// Reads register `reg` of the board into *value (zero-extended from the register's width).
VEXA_HW_EXPORT int VexaRegisterRead(DSdevice* device, int reg, uint64_t* value);
// Writes `value` to register `reg`; bits above the register's width are dropped.
VEXA_HW_EXPORT int VexaRegisterWrite(DSdevice* device, int reg, uint64_t value);

#ifdef __cplusplus
}
#endif
