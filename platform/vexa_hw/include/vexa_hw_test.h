// Test and set-up interface of the register library stand-in. Each board handle (any pointer value) owns its
// own register file; the stand-in host defines a board's registers from the loaded design when it hands out
// an inner handle. All functions are thread-safe.
#pragma once

#include <stdint.h>

#include "vexa_hw.h"

#ifdef __cplusplus
extern "C" {
#endif

// Adds register `reg` (id > 0) of `width` bits (1..64) to the board's register file with value 0, or changes
// the width of an existing one (its value is cut to the new width). Returns 0, or VEXA_HW_ERR_ARGUMENT.
VEXA_HW_EXPORT int VexaHwDefineRegister(DSdevice* device, int reg, int width);
// Drops the board's register file (all registers and failure rules of that board).
VEXA_HW_EXPORT void VexaHwReleaseBoard(DSdevice* device);
// Sets a defined register's value without counting as a write (cut to the width). 0 or an error code.
VEXA_HW_EXPORT int VexaHwPresetRegister(DSdevice* device, int reg, uint64_t value);
// Reads a defined register's value without counting as a read and without failure injection.
VEXA_HW_EXPORT int VexaHwPeekRegister(DSdevice* device, int reg, uint64_t* value);
// Number of VexaRegisterWrite calls that reached the register (successful ones) since it was defined.
VEXA_HW_EXPORT unsigned VexaHwWriteCount(DSdevice* device, int reg);

#define VEXA_HW_OP_READ 1
#define VEXA_HW_OP_WRITE 2
// Makes calls fail: on `device` (null: any board), register `reg` (0: any register), operations `ops`
// (VEXA_HW_OP_READ | VEXA_HW_OP_WRITE), starting with the `nth` matching call (1 = the next one) and then
// every later matching call when `sticky` is non-zero, else only that one. The failing call returns `code`
// and changes nothing.
VEXA_HW_EXPORT void VexaHwInjectFailure(DSdevice* device, int reg, int ops, unsigned nth, int sticky,
                                        int code);
// Removes every failure rule.
VEXA_HW_EXPORT void VexaHwClearFailures(void);

#ifdef __cplusplus
}
#endif
