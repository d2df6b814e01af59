// Write and read dispatch lists of applet Grab2x2FrameMono8: the same 136 ids on both ports, the shared area
// rows with the gray pixel format, the gray lookup table, the noise filter and the shading parameters.
#include <vector>

#include "engine/area_dispatch.h"
#include "engine/handler_families.h"
#include "engine/setters.h"
#include "shading/shading_handlers.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {

namespace {

using namespace vexa::engine;
using namespace vexa::handlers;
using C = PortCache;

const WriteRow kSetters[] = {
    {110016, "FG_NOISEFILTER", set_sdk_param_FG_NOISEFILTER},
    {200368, "FG_PIXELFORMAT", set_sdk_param_FG_PIXELFORMAT},
    {300001, "FG_LUT_VALUE", LutWrite{set_sdk_param_FG_LUT_VALUE, set_sdk_param_FG_LUT_VALUE}},
    {300101, "FG_SHADING_GRAY_FILENAME", set_sdk_param_FG_SHADING_GRAY_FILENAME},
    {300103, "FG_SHADING_BLACK_FILENAME", set_sdk_param_FG_SHADING_BLACK_FILENAME},
    {300104, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE",
     set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE},
    {300105, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD",
     set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD},
    {300106, "FG_SHADING_GAIN_CORRECTION_MODE", set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE},
    {300107, "FG_SHADING_APPLY_SETTINGS", set_sdk_param_FG_SHADING_APPLY_SETTINGS},
    {300108, "FG_SHADING_GAIN_NORMALIZATION_VALUE", set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE},
    {300109, "FG_SHADING_ENABLE", set_sdk_param_FG_SHADING_ENABLE},
};

const ReadRow kReads[] = {
    {110016, "FG_NOISEFILTER", get_sdk_param_FG_NOISEFILTER},
    {300001, "FG_LUT_VALUE", LutRead{get_sdk_param_FG_LUT_VALUE}},
    {300101, "FG_SHADING_GRAY_FILENAME", get_sdk_param_FG_SHADING_GRAY_FILENAME},
    {300103, "FG_SHADING_BLACK_FILENAME", get_sdk_param_FG_SHADING_BLACK_FILENAME},
    {300104, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE",
     get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE},
    {300105, "FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD",
     get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD},
    {300106, "FG_SHADING_GAIN_CORRECTION_MODE", get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE},
    {300107, "FG_SHADING_APPLY_SETTINGS", CacheU32{&C::FG_SHADING_APPLY_SETTINGS}},
    {300108, "FG_SHADING_GAIN_NORMALIZATION_VALUE", get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE},
    {300109, "FG_SHADING_ENABLE", get_sdk_param_FG_SHADING_ENABLE},
};

}  // namespace

std::span<const WriteRow> writeRows() {
    static const std::vector<WriteRow> rows = dispatch::areaWriteRows(kSetters, catalogueNames());
    return rows;
}
std::span<const ReadRow> readRows() {
    static const std::vector<ReadRow> rows = dispatch::areaReadRows(kReads, "Grab2x2FrameMono8.hap");
    return rows;
}

}  // namespace Grab2x2FrameMono8
