// Design runtime: loads a design description (docs/DESIGN_FORMAT.md) and answers questions about the loaded
// design (registers, events, design parameters).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "vexa/fg_struct.h"  // fpga_design (opaque)

#ifdef __cplusplus
extern "C" {
#endif

#define PALRT_EXPORT __attribute__((visibility("default")))

// The only board type whose designs this runtime loads.
#define HAP_BOARD_TYPE_CXP 2647

// One event of a design. Owned by the design; valid until the design is unloaded.
typedef struct hap_event_data_s {
    uint8_t uiq;
    uint8_t bit;  // the event's index (mask bit)
    uint8_t datalen;
    const char* name;
    int32_t regid;
    int32_t is_firmware_event;  // 1 for a firmware event, else 0
} hap_event_data;

// Loads a design description from memory (the buffer need not be terminated). Returns the design, or null
// with the reason in HapGetLastError(). The buffer is not kept.
PALRT_EXPORT fpga_design* HapLoadDesignFromBuffer(const void* buffer, size_t size, int flags);
// Loads a design description file. A name without '/' is taken relative to the working directory. Only
// HAP_BOARD_TYPE_CXP is accepted as board type. Returns the design, or null with the reason in
// HapGetLastError().
PALRT_EXPORT fpga_design* HapLoadHapFileWithType(const char* filename, int boardType, int flags);
// Releases a loaded design; null is ignored.
PALRT_EXPORT void HapUnloadHapFile(fpga_design* design);
// Reason of the calling thread's last failed load ("" when none).
PALRT_EXPORT const char* HapGetLastError(void);

// The event with the given index, or null when the design has none there.
PALRT_EXPORT hap_event_data* HapGetEvent(fpga_design* design, int index);

// Registers are numbered 1 .. HapGetNrOfRegister() in description order; each has its own register id.
PALRT_EXPORT int HapGetNrOfRegister(fpga_design* design);  // 0 for a null design
// Name of register number 1..n, null outside.
PALRT_EXPORT const char* HapGetRegisterName(fpga_design* design, int index);
// Register id of a name, -1 when unknown.
PALRT_EXPORT int HapGetRegisterByName(fpga_design* design, const char* name);
// Width in bits of a register id, 0 when unknown.
PALRT_EXPORT int HapGetRegisterBitRange(fpga_design* design, int reg);
// Direction of a register id: 0 read only, 1 read/write, 2 write only; -1 when unknown.
PALRT_EXPORT int HapGetRegisterDirection(fpga_design* design, int reg);

// ---- Design parameters (read by the host runtime to build its simulated design) ----

typedef enum HapParamType_e {
    HAP_PARAM_U32 = 1,
    HAP_PARAM_I32 = 2,
    HAP_PARAM_U64 = 3,
    HAP_PARAM_I64 = 4,
    HAP_PARAM_DOUBLE = 5,
    HAP_PARAM_STRING = 6,
    HAP_PARAM_ENUM = 7,
    HAP_PARAM_U32_FIELD = 8,
    HAP_PARAM_U64_FIELD = 9,
    HAP_PARAM_DOUBLE_FIELD = 10
} HapParamType;

typedef struct hap_enum_entry_s {
    int64_t value;
    const char* name;     // display name
    const char* defName;  // symbolic name, null when none
} hap_enum_entry;

// A scalar of the parameter's (element) type: integers in the 64-bit members, doubles in d.
typedef union hap_number_u {
    uint64_t u;
    int64_t i;
    double d;
} hap_number;

// One design parameter. Owned by the design; valid until the design is unloaded.
typedef struct hap_parameter_s {
    const char* path;
    HapParamType type;
    unsigned int count;         // element count: 1 for scalars and strings
    const hap_number* initial;  // `count` initial values (null for strings)
    const char* initialText;    // initial text of a string parameter ("" otherwise)
    hap_number min, max, step;  // raw record bounds (element type for arrays)
    int accessFlags;            // 1, 3 or 7
    const char* group;          // group path ("A/B"), never null
    const char* unit;           // null when none
    const char* fileExtension;  // string parameters only; null when none
    unsigned int nrOfEntries;   // enum entries
    const hap_enum_entry* entries;
} hap_parameter;

PALRT_EXPORT int HapGetNrOfParameter(fpga_design* design);
// Parameter 0 .. n-1 in description order; null outside.
PALRT_EXPORT const hap_parameter* HapGetParameter(fpga_design* design, int index);
// Declared groups, 0 .. n-1 in declaration order (parents before their children), as group paths.
PALRT_EXPORT int HapGetNrOfGroup(fpga_design* design);
PALRT_EXPORT const char* HapGetGroup(fpga_design* design, int index);
// The design's name from its `design` line ("" when none).
PALRT_EXPORT const char* HapGetDesignName(fpga_design* design);

#ifdef __cplusplus
}
#endif
