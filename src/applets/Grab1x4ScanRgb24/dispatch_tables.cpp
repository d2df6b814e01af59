// Write and read dispatch lists of Grab1x4ScanRgb24 (105 ids) and Grab1x4ScanMono8 (100 ids): the shared
// line-scan rows with the variant's pixel format, and the RGB applet's colour tables and white balance gains
// or the gray applet's table.
#include <vector>

#include "blocks/area/area_dispatch.h"
#include "blocks/line/line_dispatch.h"
#include "engine/applet_lists.h"
#include "handlers/handler_families.h"
#include "variant.h"

namespace applet {

namespace {

using namespace vexa::engine;

const WriteRow kPixelFormat[] = {
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
};
const WriteRow kGraySetters[] = {
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
};
const ReadRow kGrayReads[] = {
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::lineWriteRows(
        dispatch::joinWrites({kPixelFormat, kColour ? dispatch::colourSetters() : kGraySetters}),
        catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows =
        dispatch::lineReadRows(kColour ? dispatch::colourReads() : kGrayReads);
    return rows;
}

}  // namespace applet
