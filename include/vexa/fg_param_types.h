// Value type codes and element-access structures passed with every parameter call.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The host may pass any int: a fixed underlying type keeps every value well defined in C++.
#ifdef __cplusplus
typedef enum FgParamTypes_e : int {
#else
typedef enum FgParamTypes_e {
#endif
    FG_PARAM_TYPE_INVALID = 0,
    FG_PARAM_TYPE_INT32_T = 1,
    FG_PARAM_TYPE_UINT32_T = 2,
    FG_PARAM_TYPE_INT64_T = 3,
    FG_PARAM_TYPE_UINT64_T = 4,
    FG_PARAM_TYPE_DOUBLE = 5,
    FG_PARAM_TYPE_CHAR_PTR = 6,
    FG_PARAM_TYPE_SIZE_T = 7,
    FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS = 0x1000,
    FG_PARAM_TYPE_STRUCT_FIELDPARAMINT = 0x1002,
    FG_PARAM_TYPE_STRUCT_FIELDPARAMINT64 = 0x1003,
    FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE = 0x1005,
    FG_PARAM_TYPE_COMPLEX_DATATYPE = 0x2000,
    FG_PARAM_TYPE_AUTO = -1
} FgParamTypes;

typedef struct FieldParameterInt_s {
    uint32_t value;
    unsigned int index;
} FieldParameterInt;

typedef struct FieldParameterDouble_s {
    double value;
    unsigned int index;
} FieldParameterDouble;

typedef struct FieldParameterAccess_s {
    FgParamTypes vtype;
    unsigned int index;
    unsigned int count;
    union {
        int32_t* p_int32_t;
        uint32_t* p_uint32_t;
        int64_t* p_int64_t;
        uint64_t* p_uint64_t;
        double* p_double;
        void* ptr;
    };
} FieldParameterAccess;

#ifdef __cplusplus
}
#endif
