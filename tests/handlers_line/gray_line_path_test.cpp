// The gray output path of a two-camera line-scan port with 12-bit pixels, on the second port: the camera
// pixel format through the 12-bit selector, the four output formats through the output format selector and
// the bit alignment as written, each independent of the others.
#include "gray_output_path.h"
#include "line_fixture.h"
#include "value_tables.h"

using namespace line_test;

namespace {

// Two cameras with two banks and the gray 12-bit path.
struct GrayContext : Context {
    GrayContext() : Context(kTwoCamerasTwoBanks) {
        useGrayFormatSelectors(mutableTraits().image, vexa::tables::FormatGray8_10_12_16);
    }
};

TEST(GrayLineOutputPath, EachAcceptedValueWritesItsSelectorValue) {
    const std::string pixelFormat = proc(1, "12BitSelector_PixelFormat_SelectSource");
    const std::string format = proc(1, "OutputFormat_FG_FORMAT_SelectSource");
    const std::string alignment = proc(1, "OutputFormat_FG_BITALIGNMENT_Value");
    const vexa::test::GrayOutputCase cases[] = {
        {set_sdk_param_FG_PIXELFORMAT, 257, pixelFormat, 0},
        {set_sdk_param_FG_PIXELFORMAT, 258, pixelFormat, 1},
        {set_sdk_param_FG_PIXELFORMAT, 259, pixelFormat, 2},
        {set_sdk_param_FG_PIXELFORMAT, 1025, "", 0},
        {set_sdk_param_FG_FORMAT, 3, format, 1},
        {set_sdk_param_FG_FORMAT, 21, format, 2},
        {set_sdk_param_FG_FORMAT, 22, format, 3},
        {set_sdk_param_FG_FORMAT, 1, format, 0},
        {set_sdk_param_FG_FORMAT, 8, "", 0},
        {set_sdk_param_FG_FORMAT, 2, "", 0},
        {set_sdk_param_FG_BITALIGNMENT, 0, alignment, 0},
        {set_sdk_param_FG_BITALIGNMENT, 1, alignment, 1},
        {set_sdk_param_FG_BITALIGNMENT, 2, "", 0},
    };
    vexa::test::checkGrayOutputCases([] { return std::make_unique<GrayContext>(); }, 1, cases);
}

}  // namespace
