// Output format chosen among the output paths that the design describes (OutputPathTable): the format
// selects the path that carries it, the other paths' discard switches are set, and a dynamic bit shift is
// set from the path's bit depth, the design's internal bit width and the bit alignment.
//
// The setters check everything (a path that carries the format, a shift within 0 to maxBits - 1) before
// their first design write, so a refused value writes nothing. On success the writes are, in order: the
// driven discard switches in path order (0 for a path that carries the format, else 1), the shift to
// "..._OutputFormat_DynamicShift_Shift_Value", the selected path's index to
// "..._OutputFormat_FG_FORMAT_SelectSource" (the last path that carries the format).
#pragma once

#include <cstdint>
#include <string_view>

#include "handler_context.h"
#include "handlers/outputpath/output_path_family.h"

namespace vexa::handlers::outputpath {

// Start step: reads the design's description of its output paths into the port's table. The texts
// "..._OutputFormat_FG_FORMAT_NoOfInputs" (one digit) and "..._MaxBits" (two digits), numbers of the
// design's texts (designNumber: padding around them stripped, digits only), then per path i
// "..._Input<i>" (a format name) and "..._InputFlag<i>" ("1..." when the path has a driven discard switch,
// "..._OutputFormat_Convert<i>_VirtualTrash_EnableTrash_Value") are looked up by name. A malformed count or
// bit width leaves the table empty; a path that cannot be read, names an unknown format or lacks its switch
// ends the table before it. When no path of the table carries the port's cached output format, the cache
// takes the first format of the table that ImageTraits::outputFormats offers (the defaults then run that
// path). Never fails: the start's later steps still run.
void readOutputPaths(HandlerContext& ctx, int port) noexcept;

// Start step of a design whose paths are fixed: the port's table takes ImageTraits::fixedOutputPaths.
void takeFixedOutputPaths(HandlerContext& ctx, int port);

// Index of the last path of the table that carries the format; -1 when none does.
int findOutputPath(const OutputPathTable& table, uint32_t format);
// Writes every driven discard switch in path order: 0 for a path that carries the format, else 1. A refused
// write throws `failureCode`, or the host's code when that is 0.
void writeDiscardSwitches(HandlerContext& ctx, int port, const OutputPathTable& table, uint32_t format,
                          int failureCode);

// The format and bit depth of a format name of the description ("FG_GRAY12" -> 22, 12); false for a name
// that is not one of the fifteen.
bool outputFormatOfName(std::string_view name, uint32_t& format, int& bits);

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// The alignment (ImageTraits::bitAlignments: 1 left, 0 right, 2 custom shift) applies the cached format
// again; so does the custom right shift (0 to 15), whatever the alignment.
void set_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError);

void get_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(HandlerContext& ctx, int port, uint32_t* value);

}  // namespace vexa::handlers::outputpath
