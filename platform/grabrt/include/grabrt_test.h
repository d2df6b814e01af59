// Test interface of the host runtime stand-in (libgrabrt5.so).
//
// The simulated design behind an inner handle
// -------------------------------------------
// Fg_InitHandle / Fg_InitHandleSlaveAware build a simulated design from the loaded design description
// (docs/DESIGN_FORMAT.md, palrt.h):
// - every design parameter gets the id GRABRT_DESIGN_ID_BASE + its position in the description (ids are
// unique
//   and > 0); Fg_getParameterIdByName(inner, path) answers it, 0 for an unknown path;
// - a typed store per parameter, starting at the description's `value`. Fg_setParameterWithType /
//   Fg_getParameterWithType(inner, id, value, dma, type) with
//     integer parameters (u32, i32, u64, i64, enum): FG_PARAM_TYPE_INT32_T, _UINT32_T (4 bytes), _INT64_T,
//       _UINT64_T, _SIZE_T (8 bytes). A write must fit the parameter's type (and be one of an enum's entry
//       values), else FG_ERR_VALUE_REJECTED (-6000); a read gives the value cut to the type's width;
//     double parameters: FG_PARAM_TYPE_DOUBLE (a NaN write is -6000);
//     string parameters: FG_PARAM_TYPE_CHAR_PTR; a write copies the text, a read copies the text with its
//       terminating 0 into the caller's buffer, which must be large enough (texts are at most 65535 bytes;
//       a longer write is -6000);
//     array parameters (u32[N], u64[N], double[N]): FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS (vtype INT32/UINT32
//     for
//       u32 elements, or STRUCT_FIELDPARAMINT for u32 elements as FieldParameterInt records, whose value is
//       element index + i and whose own index is not consulted (a read fills both), INT64/UINT64 for u64,
//       DOUBLE for double; index + count <= N, a null element pointer
//       with a count above 0 is -2070), FG_PARAM_TYPE_STRUCT_FIELDPARAMINT (u32 elements, index < N),
//       FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE (double elements, index < N);
//     FG_PARAM_TYPE_AUTO: the parameter's own type (4 bytes for u32/i32/enum, 8 for u64/i64/double, text);
//   any other combination, an unknown id or a null value is FG_ERR_INVALID_PARAMETER (-2070). The DMA index
//   is logged but does not select anything for design parameters;
// - one reaction of the design to a write: a trigger queue's clear asserted (a non-zero write to a path that
//   ends in `_Generators_ClearQueuePulse_Mode`) empties that queue, so the path with
//   `_Generators_QueueValue_Status` in its place holds 0 (a later preset sets it again);
// - the host's own parameters, per DMA index, unsigned integers read and written with the integer type codes:
//   600 (timeout, starts at 1000000), 601, 3050, 3060, 3070, 3080, 3090, 5210, 24092 (start at 0);
// - Fg_getParameterInfo(inner, port) gives the raw record tree (vexa/register_info.h) of the design for every
//   port: the description's groups as GROUP records (top-level groups linked by next / previous in
//   description order; parameterName is the group path), each parameter as a leaf of its group: u32 UINT, i32
//   INT, u64 UINT64, i64 INT64, double DOUBLE, string STRING, enum ENUM, u32[N] UINTFIELD, u64[N]
//   UINTFIELD64, double[N] DOUBLEFIELD; name and parameterName are the path, id its id, flags and bounds from
//   the description. The tree lives as long as the inner handle;
// - acquisition per DMA index 0..7: Fg_AcquireEx starts a picture counter at 0 that advances by one every
//   millisecond up to PicCount (PicCount <= 0: without end); Fg_stopAcquireEx freezes it;
//   Fg_getLastPicNumberEx and Fg_getStatusEx (any Param) answer the counter; Fg_getLastPicNumberBlockingEx
//   waits until the counter reaches PicNr or Timeout seconds pass (GRABRT_ERR_TIMEOUT); Fg_getAppletId
//   answers 0;
// - Fg_getLastErrorNumber(inner) gives the code of the handle's last failed call (0 when none);
//   Fg_getLastErrorNumber(NULL) the code of the calling thread's last failed Fg_InitHandle*.
//
// Library variants
// ----------------
// <build>/lib/variants/<variant>/libgrabrt5.so are built from the same source without chosen entry points
// (SONAME libgrabrt5.so each):
//   no_slave_aware   lacks "Fg_InitHandleSlaveAware"
//   no_init          lacks "Fg_InitHandleSlaveAware" and "Fg_InitHandle"
//   no_last_error    lacks "Fg_getLastErrorNumber"
//   no_param_access  lacks "Fg_setParameterWithType", "Fg_getParameterWithType" and "Fg_getParameterIdByName"
//   no_param_info    lacks "Fg_getParameterInfo"
//   no_free_grabber  lacks "Fg_FreeGrabber"
//   no_acquire       lacks "Fg_AcquireEx"
// A test that needs a variant must not link libgrabrt5 itself. It dlopens the variant by its full path with
// RTLD_NOW | RTLD_GLOBAL before the applet starts (VEXA_LIB_DIR "/variants/no_init/libgrabrt5.so"); the
// applet's dlopen("libgrabrt5.so") by bare name then finds the already loaded object by its SONAME. The test
// reaches the GrabTest_* / GrabHost_* functions through dlsym on the variant's handle, or calls the applet's
// exports directly. Since a process can hold only one libgrabrt5.so, such a test runs in its own process
// (ctest runs each gtest case in its own process).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "grabrt_host.h"

#ifdef __cplusplus
extern "C" {
#endif

// Id of the first design parameter of a description.
#define GRABRT_DESIGN_ID_BASE 100000

// Clears the write log, the failure rules, all presets and the list of unknown names.
GRABRT_EXPORT void GrabTest_Reset(void);

// ---- Design values ----
// The functions below act on every live inner handle whose design has `path`; a preset is also remembered and
// applied to inner handles created later (until GrabTest_Reset). Values are given as for
// Fg_setParameterWithType (type and pointer), but nothing is logged and no failure rule applies.
// Returns 0, or -2070 when no live handle has the path (the preset is still remembered), or the conversion's
// error.
GRABRT_EXPORT int GrabTest_PresetValue(const char* path, FgParamTypes type, const void* value);
GRABRT_EXPORT int GrabTest_PresetU32(const char* path, uint32_t value);
GRABRT_EXPORT int GrabTest_PresetText(const char* path, const char* text);
// Presets one of the host's own parameters (see above) for a DMA index, on live and later inner handles.
GRABRT_EXPORT void GrabTest_PresetHostParameter(int id, unsigned int dma, uint64_t value);

// Reads the stored value of `path` from the most recently created live inner handle that has it, as
// Fg_getParameterWithType would (no logging, no failure rules). 0, or -2070 when no live handle has the path.
GRABRT_EXPORT int GrabTest_GetValue(const char* path, FgParamTypes type, void* value);
// The stored value of `path` as text (integers in decimal, doubles in shortest form, arrays as a
// comma-separated list, strings as they are), or null when no live handle has the path. Valid until the
// calling thread's next call of this function.
GRABRT_EXPORT const char* GrabTest_ValueText(const char* path);
// Every stored value of the design behind one grabber: `fg` is an application-side grabber structure (its
// applet's inner handle on the same board) or an inner handle. One "path=value" line per design parameter in
// description order, values as GrabTest_ValueText gives them; the host's own parameters are not in it. Null
// when `fg` is neither. Valid until the calling thread's next call of this function.
GRABRT_EXPORT const char* GrabTest_DesignValues(const Fg_Struct* fg);
// Id of `path` in the most recently created live inner handle that has it, 0 when none.
GRABRT_EXPORT int GrabTest_IdOf(const char* path);

// ---- The ordered log of design writes ----
// Every Fg_setParameterWithType on an inner handle whose id is a design parameter or a host parameter and
// whose value pointer is not null is logged in call order, failed calls included (see `result`).
typedef struct GrabTestWrite_s {
    const char* path;   // design path, "" for the host's own parameters
    int id;             // parameter id as passed
    unsigned int dma;   // DMA index as passed
    FgParamTypes type;  // type code as passed
    const char*
        text;         // the written value as text: integers in decimal, doubles in shortest form, strings as
                      // they are, FIELDPARAMACCESS "[i..j]=v,v,...", FIELDPARAMINT / FIELDPARAMDOUBLE "[i]=v"
    uint64_t number;  // integer scalar value (two's complement bits for signed types), else 0
    double real;      // double scalar value, else 0
    int result;       // what the call returned
    const Fg_Struct* handle;  // the inner handle
} GrabTestWrite;

GRABRT_EXPORT size_t GrabTest_WriteCount(void);
// Entry `index` (0 = oldest), or null. Valid until GrabTest_ClearWrites or GrabTest_Reset.
GRABRT_EXPORT const GrabTestWrite* GrabTest_Write(size_t index);
GRABRT_EXPORT void GrabTest_ClearWrites(void);

// ---- Names the design does not know ----
// Every name that Fg_getParameterIdByName was asked on an inner handle and answered 0 for, once each, in the
// order of first asking (until GrabTest_Reset). An applet test uses it to prove that every design path the
// applet resolves is in its design description. Entries stay valid until GrabTest_Reset.
GRABRT_EXPORT size_t GrabTest_UnknownNameCount(void);
GRABRT_EXPORT const char* GrabTest_UnknownName(size_t index);

// ---- Failure injection ----
// Makes inner-handle calls fail. `function` is the exported name ("Fg_setParameterWithType",
// "Fg_getParameterWithType", "Fg_getParameterIdByName", "Fg_getParameterInfo", "Fg_InitHandleSlaveAware",
// "Fg_InitHandle", "Fg_getAppletId", "Fg_getStatusEx", "Fg_AcquireEx", "Fg_stopAcquireEx",
// "Fg_getLastPicNumberEx", "Fg_getLastPicNumberBlockingEx", "Fg_FreeGrabber"), or null for any of them.
// `path` limits the rule to calls on that design path (the parameter calls; Fg_getParameterIdByName by its
// name argument), or null for any call. The `nth` matching call after this one (1 = the next) fails, and with
// `sticky` also every later matching call. A failing call changes nothing, returns `code` (null for the
// functions that return a pointer) and makes `code` the handle's last error (for the init functions, the last
// error of Fg_getLastErrorNumber(NULL)); a failing Fg_FreeGrabber still frees the handle. Failed writes are
// logged with their result. `code` may be 0: the call then does nothing and answers 0 (null for the pointer
// functions), so an init can give null while Fg_getLastErrorNumber(NULL) answers 0.
GRABRT_EXPORT void GrabTest_InjectFailure(const char* function, const char* path, unsigned int nth,
                                          int sticky, int code);
GRABRT_EXPORT void GrabTest_ClearFailures(void);

// ---- Acquisition ----
// Sets the picture counter of a DMA index on every live inner handle (stops its acquisition first).
GRABRT_EXPORT void GrabTest_SetPictureNumber(unsigned int dma, frameindex_t number);

// ---- Handles ----
// Number of live inner handles (handed out and not yet freed).
GRABRT_EXPORT int GrabTest_InnerHandleCount(void);
// The hapName and flags the inner handle was created with (flags -1 for Fg_InitHandle); null / 0 for others.
GRABRT_EXPORT const char* GrabTest_InnerHapName(const Fg_Struct* inner);
GRABRT_EXPORT int GrabTest_InnerFlags(const Fg_Struct* inner);

#ifdef __cplusplus
}
#endif
