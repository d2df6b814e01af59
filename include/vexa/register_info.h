// Parameter record layout shared with the host runtime (read in place by the host).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The value stored in RegisterInfo::format picks which member of the union u holds the record's
// data. The numbers are given explicitly because they are part of the layout that the host reads
// in place, so reordering or renumbering the entries changes how existing records are read.
typedef enum REG_FORMAT_e {
    REG_FORMAT_GROUP = 0,
    REG_FORMAT_UINT = 1,
    REG_FORMAT_FLOAT = 2,
    REG_FORMAT_ENUM = 3,
    REG_FORMAT_LUT = 4,
    REG_FORMAT_STRING = 5,
    REG_FORMAT_DOUBLE = 6,
    REG_FORMAT_UINTFIELD = 7,
    REG_FORMAT_DOUBLEFIELD = 8,
    REG_FORMAT_UINT64 = 9,
    REG_FORMAT_UINTFIELD64 = 10,
    REG_FORMAT_INT = 11,
    REG_FORMAT_INT64 = 12,
    REG_FORMAT_INTFIELD = 13,
    REG_FORMAT_INTFIELD64 = 14,
    REG_FORMAT_STRINGFIELD = 15,
    REG_FORMAT_ENUMFIELD = 16
} REG_FORMAT;

// Declared ahead of the structs so that GroupReg can hold pointers to child records, and so that
// RegisterInfo can link to other records through next and previous.
typedef struct RegisterInfo_s RegisterInfo;

typedef struct IntReg_S {
    int from;
    int to;
    int steps;
    int value;
} IntReg;

typedef struct UIntReg_S {
    unsigned int from;
    unsigned int to;
    unsigned int steps;
    unsigned int value;
} UIntReg;

typedef struct IntReg64_S {
    uint64_t from;
    uint64_t to;
    uint64_t steps;
    uint64_t value;
} IntReg64;

typedef struct FloatReg_S {
    float from;
    float to;
    float steps;
    float value;
} FloatReg;

typedef struct DoubleReg_S {
    double from;
    double to;
    double steps;
    double value;
} DoubleReg;

// elements points to nrOfElements pointers to the group's child records.
typedef struct GroupReg_S {
    int nrOfElements;
    RegisterInfo** elements;
    int autoIndex;
} GroupReg;

// nrOfElements gives the number of entries behind enumNames and enumValues.
typedef struct EnumReg_S {
    int nrOfElements;
    char** enumNames;
    int* enumValues;
    int absValue;
    int indexValue;
    char** enumDefName;
} EnumReg;

typedef struct LutReg_S {
    int nrOfElements;
    int nrOfBits;
    int id;
    int number;
} LutReg;

typedef struct StringReg_S {
    char* string;
    char* FileExtension;
    int strLen;
} StringReg;

typedef struct DoubleFieldReg_S {
    double from;
    double to;
    int nrOfElements;
    int index;
    double value;
} DoubleFieldReg;

typedef struct IntFieldReg_S {
    int from;
    int to;
    int nrOfElements;
    int index;
    int value;
} IntFieldReg;

typedef struct UIntFieldReg_S {
    unsigned int from;
    unsigned int to;
    int nrOfElements;
    int index;
    unsigned int value;
} UIntFieldReg;

typedef struct Int64FieldReg_S {
    uint64_t from;
    uint64_t to;
    int nrOfElements;
    int index;
    uint64_t value;
} Int64FieldReg;

// Only the union member that matches format is meaningful. Reading any other member reinterprets
// the same bytes. Records refer to their children through GroupReg::elements and to their
// neighbours through next and previous.
struct RegisterInfo_s {
    REG_FORMAT format;
    int index;
    const char* name;
    const char* parameterName;
    int accessFlags;
    int rangeFlags;
    int visibilityFlags;
    int id;
    // Every member starts at the same address, so the union is as large as its largest member,
    // whichever format is in use.
    union {
        IntReg iReg;
        UIntReg uiReg;
        IntReg64 iReg64;
        FloatReg fReg;
        DoubleReg dReg;
        GroupReg gReg;
        EnumReg eReg;
        LutReg lReg;
        StringReg sReg;
        DoubleFieldReg dfReg;
        IntFieldReg ifReg;
        UIntFieldReg uifReg;
        Int64FieldReg if64Reg;
    } u;
    RegisterInfo* next;
    RegisterInfo* previous;
    int depth;
    const char* parentName;
    const char* unit;
    int port;
};

// One row of an enumeration table: display name, value, symbolic name.
typedef struct EnumField_ {
    const char* name;
    unsigned int value;
    const char* defName;
} EnumField;

#ifdef __cplusplus
}
#endif
