// Lookup tables of a port and their processing curve, over the applet's channels (ImageTraits::lutChannels:
// one gray table, or red, green and blue) of ImageTraits::lutSize entries each. The tables come from the
// curve (offset, gain, gamma, invert; one curve written to every channel in channel order) or from a user
// file; single entries and runs of entries of a channel can be written directly and the tables saved to a
// file.
//
// The tables change only when a curve or a file is applied, or entries are written: the user-file type
// without a file name, and a file name given while another type is in force, leave them as they are; a file
// shorter than the tables replaces its own entries only. So a configuration carries a user table only through
// the file it names, and the entries written one by one, or beyond a short file, keep what the port held.
//
// A whole-table write that fails (curve, file) puts back the cached table of every channel not yet in the
// design: the channel that failed and the ones after it; so does a failed run or entry write for its own
// entries. A file is read and checked whole before anything changes.
#pragma once

#include <cstdint>

#include "handler_context.h"

struct ImageCache;

inline constexpr uint32_t LUT_TYPE_CUSTOM = 0;
inline constexpr uint32_t LUT_TYPE_PROCESSING = 3;

// The channel numbers of the colour applets' tables (the gray table is channel 0).
inline constexpr int kLutRed = 0;
inline constexpr int kLutGreen = 1;
inline constexpr int kLutBlue = 2;

void set_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

// Runs of entries of a channel (element types int32, uint32, or an array of single-element structures
// whose values go to index, index + 1, ...); each entry 0 to the largest value of the table's bit depth.
void setLutRun(HandlerContext& ctx, int port, int channel, const FieldParameterAccess* value,
               bool throwOnError);
// One entry of a channel.
void setLutElement(HandlerContext& ctx, int port, int channel, const FieldParameterInt* value,
                   bool throwOnError);
// Cached entries of a channel: with FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS a run into 32-bit, 64-bit or double
// elements, converted entry by entry (other element types -2070); with any other type one FieldParameterInt.
// A null value, a run outside the table or a missing element array is -2070.
void getLutField(HandlerContext& ctx, int port, int channel, void* value, FgParamTypes type);

// The parameters of the gray table and of the colour tables.
void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                bool throwOnError);
void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                    bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                    bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                      bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                      bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                     bool throwOnError);
void set_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                     bool throwOnError);
void get_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, void* value, FgParamTypes type);
void get_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, void* value, FgParamTypes type);
void get_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, void* value, FgParamTypes type);
void get_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, void* value, FgParamTypes type);

// Recomputes and writes the curve while the type is LUT_TYPE_PROCESSING; host failures are thrown.
void updateLutProcessing(HandlerContext& ctx, int port);
// Reads a user file (one section per channel) over the tables and writes them while the type is
// LUT_TYPE_CUSTOM: -2076 missing file, -5001 unreadable file, a file without the channels' tables (a section
// with no entry count above 0 or no entry of its table) or with an entry above the largest value, each before
// anything changes; host failures thrown. A null or empty name, or any name under another type, does nothing.
void loadLutFile(HandlerContext& ctx, int port, const char* fileName);
// Writes the cached tables of every channel whole (the tables a configuration load kept, again in the design
// after a table write that stopped part-way); host failures thrown.
void writeCachedLutTables(HandlerContext& ctx, int port);
// Puts the tables of `kept` (a copy of the caches) back into the caches, sharing their entries.
void putBackLutTables(ImageCache& c, const ImageCache& kept);
// Saves the cached tables (-5001 when the file cannot be written, leaving it as it was). A null or empty name
// does nothing.
void saveLutFile(HandlerContext& ctx, int port, const char* fileName);

// The processing curve of `size` entries with output values 0 to (1 << bits) - 1; an entry beyond the
// largest value is the largest value.
void calculateLutCurve(uint32_t* table, uint32_t size, uint32_t bits, double offset, double gain,
                       double gamma, uint32_t invert);

void get_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t* value);
// Copies the cached name with its terminating zero; the buffer must hold it (the longest name that was set).
void get_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, char* value);
void get_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t* value);
