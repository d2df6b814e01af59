// Lookup table of a port and its processing curve: the table comes from the curve (offset, gain, gamma,
// invert) or from a user file; runs of entries can be written directly and the table saved to a file.
#pragma once

#include <cstdint>

#include "handler_context.h"

inline constexpr uint32_t LUT_TYPE_CUSTOM = 0;
inline constexpr uint32_t LUT_TYPE_PROCESSING = 3;
inline constexpr const char* kLutContentPath = "Device1_Process{P}_LookupTable_LookupTable_LUTcontent";

void set_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// Writes a run of entries (element types int32, uint32, or single-element structures); each entry 0 to the
// largest value of the table's bit depth.
void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                bool throwOnError);

// Recomputes and writes the curve while the type is LUT_TYPE_PROCESSING; host failures are thrown.
void updateLutProcessing(HandlerContext& ctx, int port);
// Reads a user file (section "[gray]") and writes it while the type is LUT_TYPE_CUSTOM: -2076 missing file,
// -5001 unreadable file, host failures thrown. A null or empty name does nothing.
void loadLutFile(HandlerContext& ctx, int port, const char* fileName);
// Saves the cached table (-5001 when the file cannot be written). A null or empty name does nothing.
void saveLutFile(HandlerContext& ctx, int port, const char* fileName);

// The processing curve of `size` entries with output values 0 to (1 << bits) - 1.
void calculateLutCurve(uint32_t* table, uint32_t size, uint32_t bits, double offset, double gain,
                       double gamma, uint32_t invert);

void get_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t* value);
// Copies the cached name with its terminating zero; the buffer must hold it (the longest name that was set).
void get_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, char* value);
void get_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t* value);
