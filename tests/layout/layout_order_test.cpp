// Native build: the host-facing structures keep their fields in the declared order, and the grabber structure
// holds its 47 host slots, one pointer each, in the listed order between ctrl and dll.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "shading/shading_store.h"
#include "vexa/fg_param_types.h"
#include "vexa/fg_struct.h"
#include "vexa/register_info.h"

namespace {

// Pairs a field's printed name with its offset, so a failed comparison can name both neighbours.
struct Field {
    const char* name;
    std::size_t offset;
};
// Builds a Field from the member's spelling through # stringizing. The member may be a nested path
// such as u.iReg.
#define F(type, field)                \
    Field {                           \
#field, offsetof(type, field) \
    }

// Only neighbouring pairs are compared, and strictly, so the check proves order and that no two
// listed fields share a start. It says nothing about gaps or sizes, and a list of zero or one
// field checks nothing.
void expectIncreasing(const std::vector<Field>& fields) {
    for (std::size_t i = 1; i < fields.size(); ++i) {
        EXPECT_LT(fields[i - 1].offset, fields[i].offset)
            << fields[i - 1].name << " before " << fields[i].name;
    }
}

TEST(LayoutOrder, RegisterInfoFieldsInDeclaredOrder) {
    // A strictly increasing list alone would not catch a new field inserted before format, so its
    // zero offset is checked separately.
    EXPECT_EQ(offsetof(RegisterInfo, format), 0u);
    expectIncreasing({F(RegisterInfo, format), F(RegisterInfo, index), F(RegisterInfo, name),
                      F(RegisterInfo, parameterName), F(RegisterInfo, accessFlags),
                      F(RegisterInfo, rangeFlags), F(RegisterInfo, visibilityFlags), F(RegisterInfo, id),
                      F(RegisterInfo, u), F(RegisterInfo, next), F(RegisterInfo, previous),
                      F(RegisterInfo, depth), F(RegisterInfo, parentName), F(RegisterInfo, unit),
                      F(RegisterInfo, port)});
}

// Exact offsets here depend on the native ABI, so only order is checked. layout_m32.cpp pins the
// 32-bit offsets at compile time.
TEST(LayoutOrder, PayloadFieldsInDeclaredOrder) {
    expectIncreasing({F(IntReg, from), F(IntReg, to), F(IntReg, steps), F(IntReg, value)});
    expectIncreasing({F(UIntReg, from), F(UIntReg, to), F(UIntReg, steps), F(UIntReg, value)});
    expectIncreasing({F(IntReg64, from), F(IntReg64, to), F(IntReg64, steps), F(IntReg64, value)});
    expectIncreasing({F(FloatReg, from), F(FloatReg, to), F(FloatReg, steps), F(FloatReg, value)});
    expectIncreasing({F(DoubleReg, from), F(DoubleReg, to), F(DoubleReg, steps), F(DoubleReg, value)});
    expectIncreasing({F(GroupReg, nrOfElements), F(GroupReg, elements), F(GroupReg, autoIndex)});
    expectIncreasing({F(EnumReg, nrOfElements), F(EnumReg, enumNames), F(EnumReg, enumValues),
                      F(EnumReg, absValue), F(EnumReg, indexValue), F(EnumReg, enumDefName)});
    expectIncreasing({F(LutReg, nrOfElements), F(LutReg, nrOfBits), F(LutReg, id), F(LutReg, number)});
    expectIncreasing({F(StringReg, string), F(StringReg, FileExtension), F(StringReg, strLen)});
    expectIncreasing({F(DoubleFieldReg, from), F(DoubleFieldReg, to), F(DoubleFieldReg, nrOfElements),
                      F(DoubleFieldReg, index), F(DoubleFieldReg, value)});
    expectIncreasing({F(IntFieldReg, from), F(IntFieldReg, to), F(IntFieldReg, nrOfElements),
                      F(IntFieldReg, index), F(IntFieldReg, value)});
    expectIncreasing({F(UIntFieldReg, from), F(UIntFieldReg, to), F(UIntFieldReg, nrOfElements),
                      F(UIntFieldReg, index), F(UIntFieldReg, value)});
    expectIncreasing({F(Int64FieldReg, from), F(Int64FieldReg, to), F(Int64FieldReg, nrOfElements),
                      F(Int64FieldReg, index), F(Int64FieldReg, value)});
    expectIncreasing({F(EnumField, name), F(EnumField, value), F(EnumField, defName)});
    expectIncreasing({F(FieldParameterInt, value), F(FieldParameterInt, index)});
    expectIncreasing({F(FieldParameterDouble, value), F(FieldParameterDouble, index)});
    // Only ptr stands for the shared pointer slot. The p_ members start at the same offset,
    // checked below, and would break the strict increase.
    expectIncreasing({F(FieldParameterAccess, vtype), F(FieldParameterAccess, index),
                      F(FieldParameterAccess, count), F(FieldParameterAccess, ptr)});
}

// Each union member must start where the union starts. This catches a member moved out of the
// union or placed behind another field.
TEST(LayoutOrder, UnionMembersShareTheirStart) {
    const std::size_t u = offsetof(RegisterInfo, u);
    for (std::size_t offset :
         {offsetof(RegisterInfo, u.iReg), offsetof(RegisterInfo, u.uiReg), offsetof(RegisterInfo, u.iReg64),
          offsetof(RegisterInfo, u.fReg), offsetof(RegisterInfo, u.dReg), offsetof(RegisterInfo, u.gReg),
          offsetof(RegisterInfo, u.eReg), offsetof(RegisterInfo, u.lReg), offsetof(RegisterInfo, u.sReg),
          offsetof(RegisterInfo, u.dfReg), offsetof(RegisterInfo, u.ifReg), offsetof(RegisterInfo, u.uifReg),
          offsetof(RegisterInfo, u.if64Reg)}) {
        EXPECT_EQ(offset, u);
    }
    // The typed element pointers must all alias ptr, so a value written through one is read
    // through any other at the same address.
    for (std::size_t offset :
         {offsetof(FieldParameterAccess, p_int32_t), offsetof(FieldParameterAccess, p_uint32_t),
          offsetof(FieldParameterAccess, p_int64_t), offsetof(FieldParameterAccess, p_uint64_t),
          offsetof(FieldParameterAccess, p_double)}) {
        EXPECT_EQ(offset, offsetof(FieldParameterAccess, ptr));
    }
}

TEST(LayoutOrder, GrabberStructureSlots) {
    const std::vector<Field> slots = {
        F(Fg_Struct, DLL_Fg_Init),
        F(Fg_Struct, DLL_Fg_AllocMem),
        F(Fg_Struct, DLL_Fg_getAppletId),
        F(Fg_Struct, DLL_Fg_setParameter),
        F(Fg_Struct, DLL_Fg_setParameterWithType),
        F(Fg_Struct, DLL_Fg_getParameter),
        F(Fg_Struct, DLL_Fg_getParameterWithType),
        F(Fg_Struct, DLL_Fg_getParameterEx),
        F(Fg_Struct, DLL_Fg_saveConfig),
        F(Fg_Struct, DLL_Fg_loadConfig),
        F(Fg_Struct, DLL_Fg_Acquire),
        F(Fg_Struct, DLL_Fg_stopAcquire),
        F(Fg_Struct, DLL_Fg_getLastPicNumberEx),
        F(Fg_Struct, DLL_Fg_getLastPicNumberBlockingEx),
        F(Fg_Struct, DLL_Fg_FreeMemEx),
        F(Fg_Struct, DLL_Fg_FreeMem),
        F(Fg_Struct, DLL_Fg_FreeGrabber),
        F(Fg_Struct, DLL_Fg_getLastErrorNumber),
        F(Fg_Struct, DLL_Fg_SerialSend),
        F(Fg_Struct, DLL_Fg_SerialReceive),
        F(Fg_Struct, DLL_INFO),
        F(Fg_Struct, DLL_Fg_AllocMemEx),
        F(Fg_Struct, DLL_Fg_AllocMemHead),
        F(Fg_Struct, DLL_Fg_AddMem),
        F(Fg_Struct, DLL_Fg_DelMem),
        F(Fg_Struct, DLL_Fg_FreeMemHead),
        F(Fg_Struct, DLL_Fg_getStatusEx),
        F(Fg_Struct, DLL_Fg_AcquireEx),
        F(Fg_Struct, DLL_Fg_stopAcquireEx),
        F(Fg_Struct, DLL_Fg_getParameterInfo),
        F(Fg_Struct, DLL_Fg_AllocShading),
        F(Fg_Struct, DLL_Fg_FreeShading),
        F(Fg_Struct, DLL_Shad_GetMaxLine),
        F(Fg_Struct, DLL_Shad_SetSubValueLine),
        F(Fg_Struct, DLL_Shad_SetMultValueLine),
        F(Fg_Struct, DLL_Shad_SetFixedPatternNoiseLine),
        F(Fg_Struct, DLL_Shad_GetAccess),
        F(Fg_Struct, DLL_Shad_FreeAccess),
        F(Fg_Struct, DLL_Shad_WriteActLine),
        F(Fg_Struct, DLL_Fg_waitEvent),
        F(Fg_Struct, DLL_Fg_getNrOfParameter),
        F(Fg_Struct, DLL_Fg_getParameterName),
        F(Fg_Struct, DLL_Fg_getParameterId),
        F(Fg_Struct, DLL_Fg_getParameterIdByName),
        F(Fg_Struct, DLL_Fg_sendImage),
        F(Fg_Struct, DLL_Fg_sendImageEx),
        F(Fg_Struct, DLL_Fg_getAppletVersion),
    };
    // The offset formula below uses the position in this list, so a dropped or duplicated entry
    // must fail before the loop runs.
    ASSERT_EQ(slots.size(), 47u);
    EXPECT_EQ(offsetof(Fg_Struct, Master), 0u);
    // Native pointer width. With Master and ctrl one pointer each, slot i sits at ctrl + (i + 1) *
    // ptr. On a 64-bit build DLL_Fg_Init is at 8 + 8 = 16; with four-byte pointers it is at 8,
    // matching layout_m32.cpp.
    const std::size_t ptr = sizeof(void*);
    EXPECT_EQ(offsetof(Fg_Struct, ctrl), ptr);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // An exact offset, rather than increasing order, catches both a reordered slot and a slot
        // wider than one pointer.
        EXPECT_EQ(slots[i].offset, offsetof(Fg_Struct, ctrl) + (i + 1) * ptr) << slots[i].name;
    }
    // dll must follow the last slot directly: ctrl's own word plus 47 slots gives 48 pointers past
    // ctrl's start.
    EXPECT_EQ(offsetof(Fg_Struct, dll), offsetof(Fg_Struct, ctrl) + 48 * ptr);
    // From dll on only the order is checked natively, since the widths of these members are not
    // fixed here.
    expectIncreasing(
        {F(Fg_Struct, dll), F(Fg_Struct, hwhandle), F(Fg_Struct, deshandle), F(Fg_Struct, channels)});
    // Eight channels, counted from the array's extent, so a changed channel count fails even when
    // the order still holds.
    EXPECT_EQ(sizeof(Fg_Struct::channels) / sizeof(Fg_Struct::channels[0]), 8u);
    expectIncreasing({F(FgChannel, pMem), F(FgChannel, apc)});
    expectIncreasing({F(FgApcBlock, copy), F(FgApcBlock, work), F(FgApcBlock, thread)});
    expectIncreasing({F(FgApcControl, version), F(FgApcControl, func), F(FgApcControl, data),
                      F(FgApcControl, timeout), F(FgApcControl, flags)});
}

// The host reads the shading master in place up to `access`; the upload slot before it is a pointer to a
// member function, two pointers wide on this ABI as on the host's.
TEST(LayoutOrder, ShadingMasterHostFields) {
    // Every field the host reads in place, up to and including access, must keep its declared
    // order.
    expectIncreasing({F(ShadingMaster, width), F(ShadingMaster, height), F(ShadingMaster, channels),
                      F(ShadingMaster, offset_resolution), F(ShadingMaster, offset_precision),
                      F(ShadingMaster, gain_resolution), F(ShadingMaster, gain_precision),
                      F(ShadingMaster, offset_array), F(ShadingMaster, gain_array),
                      F(ShadingMaster, current_line), F(ShadingMaster, writeShadingArraysToHardware),
                      F(ShadingMaster, access)});
    EXPECT_EQ(offsetof(ShadingMaster, width), 0u);
    constexpr std::size_t ptr = sizeof(void*);
    // A pointer to member function is two words on the Itanium C++ ABI, for example 16 bytes with
    // eight-byte pointers. A one-word representation fails here.
    EXPECT_EQ(sizeof(ShadingMaster::writeShadingArraysToHardware), 2 * ptr);
    // access directly follows the slot with no padding in between, just as it does at 40 + 8 = 48
    // in the 32-bit layout.
    EXPECT_EQ(offsetof(ShadingMaster, access),
              offsetof(ShadingMaster, writeShadingArraysToHardware) + 2 * ptr);
    // The three value fields come first and the three one-byte valid flags follow them.
    expectIncreasing({F(ShadingLineEntry, offset), F(ShadingLineEntry, gain), F(ShadingLineEntry, deadpixel),
                      F(ShadingLineEntry, offset_valid), F(ShadingLineEntry, gain_valid),
                      F(ShadingLineEntry, deadpixel_valid)});
}

}  // namespace
