// Compiled for the host's 32-bit x86 ABI only (-m32): the record and structure layout the host reads in
// place.
#include <cstddef>

#include "shading/shading_store.h"
#include "vexa/fg_param_types.h"
#include "vexa/fg_struct.h"
#include "vexa/register_info.h"

// Every offset below assumes four-byte pointers, so a build that is not -m32 stops here with one
// clear message instead of dozens of mismatched offsets.
static_assert(sizeof(void*) == 4, "this file checks the 32-bit layout");

// AT stops compilation when a field is not at the given byte offset. The message spells type and
// field, e.g. "RegisterInfo.u", and nested paths such as u.iReg work because offsetof accepts a
// member designator.
#define AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)
// SIZE checks the whole object, trailing padding included, so growth at the end of a record is
// caught even when every AT still holds.
#define SIZE(type, bytes) static_assert(sizeof(type) == (bytes), "sizeof " #type)

SIZE(REG_FORMAT, 4);

// 88 bytes: eight four-byte words (0 to 28), the 32-byte union at 32, then six four-byte words
// from 64 to 84, ending exactly at 88 with no tail padding.
SIZE(RegisterInfo, 88);
AT(RegisterInfo, format, 0);
AT(RegisterInfo, index, 4);
AT(RegisterInfo, name, 8);
AT(RegisterInfo, parameterName, 12);
AT(RegisterInfo, accessFlags, 16);
AT(RegisterInfo, rangeFlags, 20);
AT(RegisterInfo, visibilityFlags, 24);
AT(RegisterInfo, id, 28);
AT(RegisterInfo, u, 32);
AT(RegisterInfo, next, 64);
AT(RegisterInfo, previous, 68);
AT(RegisterInfo, depth, 72);
AT(RegisterInfo, parentName, 76);
AT(RegisterInfo, unit, 80);
AT(RegisterInfo, port, 84);
// At 32 bytes the union ends at 32 + 32 = 64, where next must start; a larger union member would
// shift next and every field after it.
SIZE(decltype(RegisterInfo::u), 32);

// Every union member starts the union.
AT(RegisterInfo, u.iReg, 32);
AT(RegisterInfo, u.uiReg, 32);
AT(RegisterInfo, u.iReg64, 32);
AT(RegisterInfo, u.fReg, 32);
AT(RegisterInfo, u.dReg, 32);
AT(RegisterInfo, u.gReg, 32);
AT(RegisterInfo, u.eReg, 32);
AT(RegisterInfo, u.lReg, 32);
AT(RegisterInfo, u.sReg, 32);
AT(RegisterInfo, u.dfReg, 32);
AT(RegisterInfo, u.ifReg, 32);
AT(RegisterInfo, u.uifReg, 32);
AT(RegisterInfo, u.if64Reg, 32);

SIZE(IntReg, 16);
AT(IntReg, from, 0);
AT(IntReg, to, 4);
AT(IntReg, steps, 8);
AT(IntReg, value, 12);
SIZE(UIntReg, 16);
AT(UIntReg, from, 0);
AT(UIntReg, to, 4);
AT(UIntReg, steps, 8);
AT(UIntReg, value, 12);
// The eight-byte spacing puts from, to, steps and value at 0, 8, 16 and 24, and the 32-byte size
// leaves no room after value.
SIZE(IntReg64, 32);
AT(IntReg64, from, 0);
AT(IntReg64, to, 8);
AT(IntReg64, steps, 16);
AT(IntReg64, value, 24);
SIZE(FloatReg, 16);
AT(FloatReg, from, 0);
AT(FloatReg, to, 4);
AT(FloatReg, steps, 8);
AT(FloatReg, value, 12);
SIZE(DoubleReg, 32);
AT(DoubleReg, from, 0);
AT(DoubleReg, to, 8);
AT(DoubleReg, steps, 16);
AT(DoubleReg, value, 24);
SIZE(GroupReg, 12);
AT(GroupReg, nrOfElements, 0);
AT(GroupReg, elements, 4);
AT(GroupReg, autoIndex, 8);
SIZE(EnumReg, 24);
AT(EnumReg, nrOfElements, 0);
AT(EnumReg, enumNames, 4);
AT(EnumReg, enumValues, 8);
AT(EnumReg, absValue, 12);
AT(EnumReg, indexValue, 16);
AT(EnumReg, enumDefName, 20);
SIZE(LutReg, 16);
AT(LutReg, nrOfElements, 0);
AT(LutReg, nrOfBits, 4);
AT(LutReg, id, 8);
AT(LutReg, number, 12);
SIZE(StringReg, 12);
AT(StringReg, string, 0);
AT(StringReg, FileExtension, 4);
AT(StringReg, strLen, 8);
// Two eight-byte fields, then nrOfElements and index as four-byte words at 16 and 20, so value
// lands at 24 with no gap before it.
SIZE(DoubleFieldReg, 32);
AT(DoubleFieldReg, from, 0);
AT(DoubleFieldReg, to, 8);
AT(DoubleFieldReg, nrOfElements, 16);
AT(DoubleFieldReg, index, 20);
AT(DoubleFieldReg, value, 24);
SIZE(IntFieldReg, 20);
AT(IntFieldReg, from, 0);
AT(IntFieldReg, to, 4);
AT(IntFieldReg, nrOfElements, 8);
AT(IntFieldReg, index, 12);
AT(IntFieldReg, value, 16);
SIZE(UIntFieldReg, 20);
AT(UIntFieldReg, from, 0);
AT(UIntFieldReg, to, 4);
AT(UIntFieldReg, nrOfElements, 8);
AT(UIntFieldReg, index, 12);
AT(UIntFieldReg, value, 16);
SIZE(Int64FieldReg, 32);
AT(Int64FieldReg, from, 0);
AT(Int64FieldReg, to, 8);
AT(Int64FieldReg, nrOfElements, 16);
AT(Int64FieldReg, index, 20);
AT(Int64FieldReg, value, 24);

SIZE(EnumField, 12);
AT(EnumField, name, 0);
AT(EnumField, value, 4);
AT(EnumField, defName, 8);

// Value types and element access.
SIZE(FgParamTypes, 4);
SIZE(FieldParameterInt, 8);
AT(FieldParameterInt, value, 0);
AT(FieldParameterInt, index, 4);
// Twelve bytes: an eight-byte value, then index at 8 with no padding after it. A layout that
// rounds this record up to sixteen fails here.
SIZE(FieldParameterDouble, 12);
AT(FieldParameterDouble, value, 0);
AT(FieldParameterDouble, index, 8);
// vtype, index and count take one word each, and the typed pointers and ptr share the single
// four-byte slot at 12.
SIZE(FieldParameterAccess, 16);
AT(FieldParameterAccess, vtype, 0);
AT(FieldParameterAccess, index, 4);
AT(FieldParameterAccess, count, 8);
AT(FieldParameterAccess, p_int32_t, 12);
AT(FieldParameterAccess, p_double, 12);
AT(FieldParameterAccess, ptr, 12);

// The grabber structure: Master, ctrl, 47 slots, dll, hwhandle, deshandle, then the eight channels.
SIZE(frameindex_t, 4);
// The host slots sit one four-byte word apart from 8, so slot k is at 8 + 4k. For example,
// DLL_Fg_setParameterWithType is slot 4, at 8 + 16 = 24.
AT(Fg_Struct, Master, 0);
AT(Fg_Struct, ctrl, 4);
AT(Fg_Struct, DLL_Fg_Init, 8);
AT(Fg_Struct, DLL_Fg_setParameterWithType, 8 + 4 * 4);
AT(Fg_Struct, DLL_Fg_getParameterWithType, 8 + 6 * 4);
AT(Fg_Struct, DLL_Fg_FreeGrabber, 8 + 16 * 4);
AT(Fg_Struct, DLL_Fg_getLastErrorNumber, 8 + 17 * 4);
AT(Fg_Struct, DLL_INFO, 8 + 20 * 4);
AT(Fg_Struct, DLL_Fg_getStatusEx, 8 + 26 * 4);
AT(Fg_Struct, DLL_Fg_getParameterInfo, 8 + 29 * 4);
AT(Fg_Struct, DLL_Shad_WriteActLine, 8 + 38 * 4);
AT(Fg_Struct, DLL_Fg_getParameterIdByName, 8 + 43 * 4);
AT(Fg_Struct, DLL_Fg_getAppletVersion, 8 + 46 * 4);
// dll follows the 47 slots directly: 8 + 47 * 4 = 196.
AT(Fg_Struct, dll, 8 + 47 * 4);
AT(Fg_Struct, hwhandle, 8 + 48 * 4);
AT(Fg_Struct, deshandle, 8 + 49 * 4);
AT(Fg_Struct, channels, 8 + 50 * 4);
SIZE(FgApcControl, 20);
SIZE(FgChannel, 32);
// 208 + 8 * 32 = 464, so the eight channels end the structure with no tail padding.
SIZE(Fg_Struct, 8 + 50 * 4 + 8 * 32);

// The shading master the host holds between Fg_AllocShading and Fg_FreeShading, up to `access`. The upload
// slot is a pointer to a member function: two words, aligned as one.
SIZE(ShadingLineEntry, 12);
AT(ShadingLineEntry, offset, 0);
AT(ShadingLineEntry, gain, 4);
AT(ShadingLineEntry, deadpixel, 8);
AT(ShadingLineEntry, offset_valid, 9);
AT(ShadingLineEntry, gain_valid, 10);
AT(ShadingLineEntry, deadpixel_valid, 11);
AT(ShadingMaster, width, 0);
AT(ShadingMaster, height, 4);
AT(ShadingMaster, channels, 8);
AT(ShadingMaster, offset_resolution, 12);
AT(ShadingMaster, offset_precision, 16);
AT(ShadingMaster, gain_resolution, 20);
AT(ShadingMaster, gain_precision, 24);
AT(ShadingMaster, offset_array, 28);
AT(ShadingMaster, gain_array, 32);
AT(ShadingMaster, current_line, 36);
// current_line ends at 40, so the upload slot starts right after it.
AT(ShadingMaster, writeShadingArraysToHardware, 40);
SIZE(decltype(ShadingMaster::writeShadingArraysToHardware), 8);
// Four-byte alignment lets the slot follow a four-byte field with no padding. With its eight-byte
// size, access comes at 40 + 8 = 48.
static_assert(alignof(decltype(ShadingMaster::writeShadingArraysToHardware)) == 4, "upload slot alignment");
AT(ShadingMaster, access, 48);
