// The image path of the one-camera area applets: the gray output path's selectors (pixel format, output
// format, bit alignment), the region of interest on both frame buffer banks and both shading windows, and
// the fill level and extended status over both banks.
#include <span>

#include "formats.h"
#include "gray_output_path.h"
#include "onecam_fixture.h"
#include "roi.h"
#include "status.h"

using namespace onecam;

namespace {

using Setter = void (*)(HandlerContext&, int, uint32_t, bool);

}  // namespace

TEST(GrayOutputPath, SelectorsWriteTheDesignValueOfEachAcceptedValue) {
    const std::string pixelFormat = proc("12BitSelector_PixelFormat_SelectSource");
    const std::string format = proc("OutputFormat_FG_FORMAT_SelectSource");
    const std::string alignment = proc("OutputFormat_FG_BITALIGNMENT_Value");
    // Each row is setter, SDK value, expected design path and expected design value. The design
    // value is the selector's position, not the SDK value: format 3 goes in as 1, 1 as 0 and 21 as
    // 2, and pixel formats 257 to 259 go in as 0 to 2. Rows with an empty path are the values
    // outside each selector's set: 260 and 1, 22 and 0, and alignment 2.
    const vexa::test::GrayOutputCase cases[] = {
        {set_sdk_param_FG_PIXELFORMAT, 257, pixelFormat, 0},
        {set_sdk_param_FG_PIXELFORMAT, 258, pixelFormat, 1},
        {set_sdk_param_FG_PIXELFORMAT, 259, pixelFormat, 2},
        {set_sdk_param_FG_PIXELFORMAT, 260, "", 0},
        {set_sdk_param_FG_PIXELFORMAT, 1, "", 0},
        {set_sdk_param_FG_FORMAT, 3, format, 1},
        {set_sdk_param_FG_FORMAT, 1, format, 0},
        {set_sdk_param_FG_FORMAT, 21, format, 2},
        {set_sdk_param_FG_FORMAT, 22, "", 0},
        {set_sdk_param_FG_FORMAT, 0, "", 0},
        {set_sdk_param_FG_BITALIGNMENT, 1, alignment, 1},
        {set_sdk_param_FG_BITALIGNMENT, 0, alignment, 0},
        {set_sdk_param_FG_BITALIGNMENT, 2, "", 0},
    };
    // A factory is passed instead of one context, so the checker can build its own Context from
    // the fixture's starting state; 0 is the port.
    vexa::test::checkGrayOutputCases([] { return std::make_unique<Context>(); }, 0, cases);
}

TEST(GrayOutputPath, AFailedSelectorWriteRestoresTheCache) {
    Context ctx;
    ctx.failWrite(proc("OutputFormat_FG_FORMAT_SelectSource"), -42);
    // The setter reports the failing write's own code, -42.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_FORMAT(ctx, 0, 1, true); }), -42);
    // 3 is the format a fresh Context holds, so the cache is back at its value from before the
    // call.
    EXPECT_EQ(ctx.cache(0).FG_FORMAT, 3u);
}

namespace {

// Path of shading buffer b's field; b is 0 or 1, one per window.
std::string window(int b, const std::string& what) {
    return proc("Shading_ShadingBuffer_" + std::to_string(b) + "_" + what);
}
// Both windows get the value, each followed by its update.
std::vector<std::string> windows(const std::string& what, uint64_t v) {
    // Each window's UpdateROI comes right after its value and before the other window is touched;
    // the traces compare in order, so moving an update breaks the cases.
    return {w(window(0, what), v), w(window(0, "UpdateROI"), 1), w(window(1, what), v),
            w(window(1, "UpdateROI"), 1)};
}

}  // namespace

// Region of interest: each setter writes both banks, then both shading windows, then the partner's bound.

TEST(OneCameraRegion, BanksThenWindowsThenTheBound) {
    // By the rows' names, each case gives the starting width, x offset, height and y offset, then
    // the setter and value, the expected code and writes, and the partner's bound record with its
    // new maximum. Record 300 bounds the x offset (width 1024 leaves 16384 - 1024 = 15360), 100
    // the width (x offset 16352 leaves 32), 400 the y offset (height 2 leaves 65535 - 2 = 65533)
    // and 200 the height.
    const RegionCase cases[] = {
        {"width 1024", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 1024, 0,
         join({w(bank(0, "XLength"), 1024), w(bank(1, "XLength"), 1024)}, windows("XLength", 128)), 300,
         15360},
        {"width 16384", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16384, 0,
         join({w(bank(0, "XLength"), 16384), w(bank(1, "XLength"), 16384)}, windows("XLength", 2048)), 300,
         0},
        {"width 16400", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16400, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"width 1000", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 1000, FG_ERR_STEP, {}, 0, 0},
        {"width 16", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"x offset 16352", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 16352, 0,
         join({w(bank(0, "XOffset"), 16352), w(bank(1, "XOffset"), 16352)}, windows("XOffset", 2044)), 100,
         32},
        {"x offset 16368", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 16368, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"height 2", 1024, 0, 1024, 0, set_sdk_param_FG_HEIGHT, 2, 0,
         join({w(bank(0, "YLength"), 2), w(bank(1, "YLength"), 2)}, windows("YLength", 2)), 400, 65533},
        {"height 1", 1024, 0, 1024, 0, set_sdk_param_FG_HEIGHT, 1, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"height 65535", 1024, 0, 1024, 0, set_sdk_param_FG_HEIGHT, 65535, 0,
         join({w(bank(0, "YLength"), 65535), w(bank(1, "YLength"), 65535)}, windows("YLength", 8192)), 400,
         0},
        {"height 100 under y offset 10000", 1024, 0, 1024, 10000, set_sdk_param_FG_HEIGHT, 100, 0,
         join({w(bank(0, "YLength"), 100), w(bank(1, "YLength"), 100)}, windows("YLength", 2)), 400, 65435},
        {"y offset 8000", 1024, 0, 1000, 0, set_sdk_param_FG_YOFFSET, 8000, 0,
         join({w(bank(0, "YOffset"), 8000), w(bank(1, "YOffset"), 8000), w(window(0, "YLength"), 192),
               w(window(1, "YLength"), 192)},
              windows("YOffset", 8000)),
         200, 57535},
        // Back at the top the window is as long as the region again.
        {"y offset 0 after 8000", 1024, 0, 1000, 8000, set_sdk_param_FG_YOFFSET, 0, 0,
         join({w(bank(0, "YOffset"), 0), w(bank(1, "YOffset"), 0), w(window(0, "YLength"), 1000),
               w(window(1, "YLength"), 1000)},
              windows("YOffset", 0)),
         200, 65535},
        {"y offset 10000", 1024, 0, 100, 0, set_sdk_param_FG_YOFFSET, 10000, 0,
         join({w(bank(0, "YOffset"), 10000), w(bank(1, "YOffset"), 10000), w(window(0, "YLength"), 2),
               w(window(1, "YLength"), 2)},
              windows("YOffset", 8190)),
         200, 55535},
        {"y offset 65435", 1024, 0, 100, 0, set_sdk_param_FG_YOFFSET, 65435, 0,
         join({w(bank(0, "YOffset"), 65435), w(bank(1, "YOffset"), 65435), w(window(0, "YLength"), 2),
               w(window(1, "YLength"), 2)},
              windows("YOffset", 8190)),
         200, 100},
        {"y offset 65436", 1024, 0, 100, 0, set_sdk_param_FG_YOFFSET, 65436, FG_ERR_VALUE_REJECTED, {}, 0, 0},
    };
    // Window x values are pixels divided by 8 (1024 gives 128, 16352 gives 2044). Window y stays
    // inside 8192 lines: height 65535 gives 8192, y offset 8000 with height 1000 shortens the
    // window to 8192 - 8000 = 192, and y offset 10000 clamps to offset 8190 with the floor length
    // of 2.
    expectRegionCases<Context>(cases);
}

TEST(OneCameraRegion, AFailureOnTheSecondBankKeepsTheFirstAndRestoresTheCache) {
    Context ctx;
    ctx.failWrite(bank(1, "XLength"), -99);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 0, 2048, true); }), -99);
    // The first bank's write is not undone when the second fails.
    EXPECT_EQ(ctx.stored(bank(0, "XLength")), 2048u);
    EXPECT_EQ(ctx.cache(0).FG_WIDTH, 1024u);
    // The x offset's bound keeps 16352 rather than the 16384 - 2048 = 14336 that a successful
    // width of 2048 would leave.
    EXPECT_EQ(ctx.record(0, 300)->u.uiReg.to, 16352u);
}

namespace {

// The numbers of the designs with packed lines: lines of 16288 pixels in groups of 25.
struct PackedContext : Context {
    PackedContext() {
        // The packed designs cap a line at 16288 pixels instead of the 16384 the unpacked cases
        // accept, so each bound below is 16288 minus its partner.
        mutableTraits().image.roiWidthLimit = 16288;
        // Groups of 25: the frame buffer gets a start and a length in whole groups, and the region
        // stage gets the remainder as a cut.
        mutableTraits().image.roiPackUnit = 25;
    }
};

}  // namespace

TEST(PackedRegion, GroupArithmetic) {
    // Start is x rounded down to a multiple of 25, cut is x minus start, and length is cut plus
    // width rounded up to a multiple of 25. For x 48 and width 1000: start 25, cut 23, and 23 +
    // 1000 = 1023 rounds up to 1025.
    struct Case {
        uint32_t x, width;
        uint32_t cut, start;
        // The length is 64-bit: in the last case 20 + 4294967295 = 4294967315 rounds up to
        // 4294967325 without wrapping at 2^32.
        uint64_t length;
    } cases[] = {{48, 1000, 23, 25, 1025},
                 {0, 1024, 0, 0, 1025},
                 {16256, 32, 6, 16250, 50},
                 {0, 16288, 0, 0, 16300},
                 {400, 1024, 0, 400, 1025},
                 {24, 1, 24, 0, 25},
                 {4294967295u, 4294967295u, 20, 4294967275u, 4294967325u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.width));
        const PackedLine line = packedLine(c.x, c.width, 25);
        EXPECT_EQ(line.cut, c.cut);
        EXPECT_EQ(line.start, c.start);
        EXPECT_EQ(line.length, c.length);
    }
}

// Width: the region stage's length, the packed line on both banks, both windows, the x offset's bound. X
// offset: the packed line's length on both banks, the cut, its start on both banks, both windows, the width's
// bound.
TEST(PackedRegion, WritesOfWidthAndXOffset) {
    auto banks = [](const char* what, uint32_t v) {
        return std::vector<std::string>{w(bank(0, what), v), w(bank(1, what), v)};
    };
    // Region stage fields, written besides the banks: the width goes to its length and the cut
    // goes to its offset.
    const std::string roiLength = proc("ROI_X_Length"), roiOffset = proc("ROI_X_Offset");
    // For x offset 48 under width 1008: cut 23, start 25, and length 23 + 1008 = 1031, which
    // rounds up to 1050. The window offset is 48 / 8 = 6, taken from the uncut x, and the width's
    // bound becomes 16288 - 48 = 16240.
    const RegionCase cases[] = {
        {"x offset 48 under width 1008", 1008, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 48, 0,
         join(join(join(banks("XLength", 1050), {w(roiOffset, 23)}), banks("XOffset", 25)),
              windows("XOffset", 6)),
         100, 16240},
        {"width 1008 at x offset 48", 1024, 48, 1024, 0, set_sdk_param_FG_WIDTH, 1008, 0,
         join(join({w(roiLength, 1008)}, banks("XLength", 1050)), windows("XLength", 126)), 300, 15280},
        {"width 992 at x offset 48", 1024, 48, 1024, 0, set_sdk_param_FG_WIDTH, 992, 0,
         join(join({w(roiLength, 992)}, banks("XLength", 1025)), windows("XLength", 124)), 300, 15296},
        // Widths keep the step of 16 on packed lines too.
        {"width 1000", 1024, 48, 1024, 0, set_sdk_param_FG_WIDTH, 1000, FG_ERR_STEP, {}, 0, 0},
        {"x offset 16256 under width 32", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 16256, 0,
         join(join(join(banks("XLength", 50), {w(roiOffset, 6)}), banks("XOffset", 16250)),
              windows("XOffset", 2032)),
         100, 32},
        {"width 16288", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16288, 0,
         join(join({w(roiLength, 16288)}, banks("XLength", 16300)), windows("XLength", 2036)), 300, 0},
        {"x offset 512", 1024, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 512, 0,
         join(join(join(banks("XLength", 1050), {w(roiOffset, 12)}), banks("XOffset", 500)),
              windows("XOffset", 64)),
         100, 15776},
        {"x offset 16272 under width 32",
         32,
         0,
         1024,
         0,
         set_sdk_param_FG_XOFFSET,
         16272,
         FG_ERR_VALUE_REJECTED,
         {},
         0,
         0},
        {"x offset 8", 1024, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 8, FG_ERR_STEP, {}, 0, 0},
        {"width 16", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"width 40", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 40, FG_ERR_STEP, {}, 0, 0},
        {"width 16304", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16304, FG_ERR_VALUE_REJECTED, {}, 0, 0},
    };
    expectRegionCases<PackedContext>(cases);
}

// Without a shading window (as in the Bayer designs) the packed setters write the frame buffer and the region
// stage only, and the offset hook follows the new x offset; a failing cut keeps the lengths already written.
TEST(PackedRegion, WithoutWindowTheHookFollowsAndAFailureRestoresTheOffset) {
    PackedContext ctx;
    // With no window columns, the setters write no shading window at all, as the trace below
    // shows.
    ctx.mutableTraits().image.shadingWindowColumns = 0;
    // A wider limit than PackedContext's, so after x offset 48 the width's bound is 16368 - 48 =
    // 16320.
    ctx.mutableTraits().image.roiWidthLimit = 16368;
    // A static counter lets the capture-free lambda reach it; resetting it keeps the counts
    // independent of earlier runs.
    static int hookRuns = 0;
    hookRuns = 0;
    ctx.mutableTraits().image.offsetHook = [](HandlerContext&, int) { ++hookRuns; };
    const std::string roiOffset = proc("ROI_X_Offset");
    set_sdk_param_FG_XOFFSET(ctx, 0, 48, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{
                                    w(bank(0, "XLength"), 1050), w(bank(1, "XLength"), 1050),
                                    w(roiOffset, 23), w(bank(0, "XOffset"), 25), w(bank(1, "XOffset"), 25)}));
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(ctx.record(0, 100)->u.uiReg.to, 16320u);

    ctx.clearLog();
    ctx.failWrite(roiOffset, -77);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 0, 400, true); }), -77);
    EXPECT_EQ(ctx.cache(0).FG_XOFFSET, 48u);
    // x offset 400 is a whole group with cut 0, so the new length is 1024 rounded up to 1025,
    // written before the cut failed.
    EXPECT_EQ(ctx.stored(bank(1, "XLength")), 1025u) << "lengths written before the failure stay";
    // The hook does not run on the failed offset, and the width's bound keeps the 16320 from
    // offset 48.
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(ctx.record(0, 100)->u.uiReg.to, 16320u);
}

// Fill level: 100 on overflow without reading the banks, else the fuller bank; the extended status from it.
TEST(FrameBufferBanks, FillLevelIsTheFullestBanksAndTheStatusFollowsIt) {
    struct Case {
        int banks;
        uint64_t overflow, bank0, bank1;
        uint32_t fill, status;
        // Overflow is read first and then one read per bank in use; on overflow the banks are
        // skipped, which leaves one read.
        int reads;  // of the fill level getter
    } cases[] = {
        {2, 0, 30, 70, 70, 129, 3}, {2, 0, 70, 30, 70, 129, 3}, {2, 1, 30, 70, 100, 225, 1},
        {2, 0, 24, 0, 24, 1, 3},    {2, 0, 0, 25, 25, 65, 3},   {2, 0, 74, 74, 74, 129, 3},
        {2, 0, 75, 0, 75, 193, 3},  {1, 0, 30, 70, 30, 65, 2},  {1, 1, 30, 70, 100, 225, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.banks) + " banks " + std::to_string(c.overflow) + "/" +
                     std::to_string(c.bank0) + "/" + std::to_string(c.bank1));
        Context ctx;
        // With one bank only bank 0 counts, so 30 is reported although bank 1 holds 70.
        ctx.mutableTraits().image.frameBufferBanks = c.banks;
        ctx.preset(proc("Overflow_OverflowOccurred"), c.overflow);
        ctx.preset(bank(0, "FillLevel"), c.bank0);
        ctx.preset(bank(1, "FillLevel"), c.bank1);
        uint32_t fill = 0, status = 0;
        get_sdk_param_FG_FILLLEVEL(ctx, 0, &fill);
        EXPECT_EQ(fill, c.fill);
        // Counted before the status getter runs, so its reads are not included.
        EXPECT_EQ(static_cast<int>(ctx.reads().size()), c.reads);
        get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, 0, &status);
        EXPECT_EQ(status, c.status);
    }
    Context ctx;
    ctx.failRead(bank(1, "FillLevel"), -31);
    uint32_t fill = 7;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_FILLLEVEL(ctx, 0, &fill); }), -31);
    // A null output pointer is refused with FG_ERR_INVALID_PARAMETER.
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_FILLLEVEL(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
}
