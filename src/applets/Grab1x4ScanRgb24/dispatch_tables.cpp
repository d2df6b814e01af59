// Write and read dispatch lists of Grab1x4ScanRgb24 (105 ids) and Grab1x4ScanMono8 (100 ids): the shared
// line-scan rows with the variant's pixel format and lookup tables, and the RGB applet's white balance gains.
#include <vector>

#include "engine/handler_families.h"
#include "engine/line_dispatch.h"
#include "handlers/colour/white_balance.h"
#include "tables.h"
#include "variant.h"

namespace Grab1x4Scan {

namespace {

using namespace vexa::engine;
namespace colour = vexa::handlers::colour;

const WriteRow kRgbSetters[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300009, "FG_LUT_VALUE_RED", LutWrite{set_sdk_param_FG_LUT_VALUE_RED, set_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN",
     LutWrite{set_sdk_param_FG_LUT_VALUE_GREEN, set_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutWrite{set_sdk_param_FG_LUT_VALUE_BLUE, set_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::set_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::set_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::set_sdk_param_FG_SCALINGFACTOR_GREEN},
};
const ReadRow kRgbReads[] = {
    {300009, "FG_LUT_VALUE_RED", LutRead{get_sdk_param_FG_LUT_VALUE_RED}},
    {300010, "FG_LUT_VALUE_GREEN", LutRead{get_sdk_param_FG_LUT_VALUE_GREEN}},
    {300011, "FG_LUT_VALUE_BLUE", LutRead{get_sdk_param_FG_LUT_VALUE_BLUE}},
    {13000, "FG_SCALINGFACTOR_RED", colour::get_sdk_param_FG_SCALINGFACTOR_RED},
    {13010, "FG_SCALINGFACTOR_BLUE", colour::get_sdk_param_FG_SCALINGFACTOR_BLUE},
    {13030, "FG_SCALINGFACTOR_GREEN", colour::get_sdk_param_FG_SCALINGFACTOR_GREEN},
};

const WriteRow kGraySetters[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
};
const ReadRow kGrayReads[] = {
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::lineWriteRows(
        kColour ? std::span<const WriteRow>(kRgbSetters) : kGraySetters, catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::string hapFile = std::string(kVariant.name) + ".hap";
    static const std::vector<ReadRow> rows =
        dispatch::lineReadRows(kColour ? std::span<const ReadRow>(kRgbReads) : kGrayReads, hapFile.c_str());
    return rows;
}

}  // namespace Grab1x4Scan
