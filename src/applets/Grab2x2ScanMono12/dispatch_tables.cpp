// Write and read dispatch lists of the gray 12-bit line-scan applets: the same 100 ids on both ports, the
// shared line-scan rows with the gray pixel formats and the gray lookup table of 4096 entries.
#include <vector>

#include "blocks/line/line_dispatch.h"
#include "handlers/handler_families.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

const WriteRow kSetters[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
};

const ReadRow kReads[] = {
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::lineWriteRows(kSetters, catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::lineReadRows(kReads);
    return rows;
}

}  // namespace applet
