// Write and read dispatch lists of applet Grab2x2ScanRgb24: the same 105 ids on both ports, the shared
// line-scan rows with the RGB pixel format, the three colour lookup tables and the white balance gains.
#include <vector>

#include "engine/handler_families.h"
#include "engine/line_dispatch.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"

namespace Grab2x2ScanRgb24 {

namespace {

using namespace vexa::engine;
namespace colour = vexa::handlers::colour;

const WriteRow kSetters[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300009, "FG_LUT_VALUE_RED", LutWrite{set_sdk_param_FG_LUT_VALUE_RED, set_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN",
     LutWrite{set_sdk_param_FG_LUT_VALUE_GREEN, set_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutWrite{set_sdk_param_FG_LUT_VALUE_BLUE, set_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::set_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::set_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::set_sdk_param_FG_SCALINGFACTOR_GREEN},
};

const ReadRow kReads[] = {
    {300009, "FG_LUT_VALUE_RED", LutRead{get_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN", LutRead{get_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutRead{get_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::get_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::get_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::get_sdk_param_FG_SCALINGFACTOR_GREEN},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::lineWriteRows(kSetters, catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::lineReadRows(kReads, "Grab2x2ScanRgb24.hap");
    return rows;
}

}  // namespace Grab2x2ScanRgb24
