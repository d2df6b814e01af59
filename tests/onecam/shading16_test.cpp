// Sixteen-bit shading of the one-camera area applets: line conversion into 16-bit offsets (four fraction
// bits) and gains (twelve), the upload of each array as two 8-bit images of its even and odd columns, the
// automatic shading's worked values on the 12-bit scale, the dead-pixel test on that scale, and the bounds of
// the threshold and the normalisation value.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "shading_context.h"

using namespace vexa::shading;
using vexa::test::codeOf;
using vexa::test::w;

namespace {

// The one-camera applets' 16-bit coefficients on a small layout, on the 12-bit scale or another (the offsets
// keep 16 bits: the fraction bits are what the scale leaves).
struct SixteenBitContext : onecam::ShadingContext {
    // The top of the 12-bit scale, 2^12 - 1, which is also the largest normalisation value
    // accepted on that scale.
    static constexpr double kNormalization = 4095.0;
    // Defaults to an 8 x 4 layout on the 12-bit scale; tests pass other sizes, or 10 for the
    // 10-bit scale.
    explicit SixteenBitContext(int width = 8, int height = 4, int scaleBits = 12)
        : onecam::ShadingContext(onScale(scaleBits), width, height) {}
    // Keeps the applet's layout and changes only the scale. Offsets keep 16 bits, so 12 scale bits
    // leave 4 fraction bits and 10 leave 6.
    static ShadingLayout onScale(int scaleBits) {
        ShadingLayout l = vexa::engine::onecam::areaTraits().shading.layout;
        l.scaleBits = scaleBits;
        l.offsetPrecision = 16 - scaleBits;
        return l;
    }
};
using SixteenBitAutoRun = onecam::AutoRunOf<SixteenBitContext>;

using onecam::coefficientFile;
using onecam::loadCoefficients;

}  // namespace

TEST(SixteenBitShading, MasterAndLineConversion) {
    SixteenBitContext ctx(8, 8192);
    // Port 0 gets a master with 16-bit offsets of 4 fraction bits and 16-bit gains of 12; port 1
    // gets none.
    ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 0, 0);
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->offset_resolution, 16);
    EXPECT_EQ(sm->offset_precision, 4);
    EXPECT_EQ(sm->gain_resolution, 16);
    EXPECT_EQ(sm->gain_precision, 12);
    EXPECT_EQ(Fg_AllocShading(ctx, ctx.host, 0, 1), nullptr);
    ASSERT_EQ(Shad_GetAccess(sm), 0);

    // Offsets are the value times 16 and gains the value times 4096, with negative values giving
    // 0. Offsets stop at 0xFFFE (4095.95 x 16 = 65535.2 still gives 0xFFFE), one below the 0xFFFF
    // that the dead-pixel tests read as a marked pixel. Gains stop at 0xFFFF (16 x 4096 = 65536).
    struct Case {
        float value;
        uint16_t offset, gain;  // as offset (x 16) and as gain (x 4096)
    } cases[] = {{0.0f, 0, 0},
                 {1.0f, 16, 4096},
                 {0.5f, 8, 2048},
                 {4095.0f, 65520, 0xFFFF},
                 {4095.9f, 65534, 0xFFFF},
                 {4095.95f, 0xFFFE, 0xFFFF},
                 {4096.0f, 0xFFFE, 0xFFFF},
                 {16.0f, 256, 0xFFFF},
                 {-0.01f, 0, 0},
                 {-1.0f, 0, 0},
                 {-0.5f, 0, 0}};
    int x = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(Shad_SetSubValueLine(sm, x, 0, c.value), 0);
        ASSERT_EQ(Shad_SetMultValueLine(sm, x, 0, c.value), 0);
        if (++x == 8) {
            ASSERT_EQ(Shad_WriteActLine(sm, 8191), 0);
            x = 0;
        }
    }
    ASSERT_EQ(Shad_WriteActLine(sm, 0), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].value);
        const size_t at = i < 8 ? 8191 * 8 + i : i - 8;
        EXPECT_EQ(ctx.offset(at), cases[i].offset);
        EXPECT_EQ(ctx.gain(at), cases[i].gain);
    }
    // Lines run from 0 to 8191 for a height of 8192, so 8192 and -1 are refused.
    EXPECT_EQ(Shad_WriteActLine(sm, 8192), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(Shad_WriteActLine(sm, -1), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(Shad_GetMaxLine(sm), 16384);
    EXPECT_EQ(Fg_FreeShading(sm), 0);
}

// Buffer 0 gets the offsets, buffer 1 the gains; file k of a buffer holds the words of the columns of parity
// k, low byte first; both files are gone after each buffer's load.
TEST(SixteenBitShading, UploadSplitsEachArrayByColumnParity) {
    SixteenBitContext ctx(8, 2);
    ASSERT_TRUE(ctx.host.store.ensureOffsetArray(0));
    ASSERT_TRUE(ctx.host.store.ensureGainArray(0));
    // Sixteen words fill the 8 x 2 arrays. Every offset (0x1100 times its column plus its index)
    // and every gain (0xA000 plus its index) is distinct, so a swapped byte order or a wrong
    // column shows up in the images.
    for (size_t i = 0; i < 16; ++i) {
        const uint16_t o = static_cast<uint16_t>(0x1100 * (i % 8) + i), g = static_cast<uint16_t>(0xA000 + i);
        std::memcpy(ctx.host.store.offsetArray(0) + 2 * i, &o, 2);
        std::memcpy(ctx.host.store.gainArray(0) + 2 * i, &g, 2);
    }
    // Collects each image the upload writes, keyed by file name, with the pixels it held and the
    // name it was saved under.
    onecam::ImageLog images(ctx, 8, 2);
    uploadShading(ctx, ctx.host, 0);

    std::vector<std::string> order;
    for (const auto& a : ctx.writes()) order.push_back(a.path);
    EXPECT_EQ(order,
              (std::vector<std::string>{coefficientFile(0, 0), coefficientFile(0, 1), loadCoefficients(0),
                                        coefficientFile(1, 0), coefficientFile(1, 1), loadCoefficients(1)}));
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(coefficientFile(b, k));
            std::vector<uint8_t> expected;
            // File k of a buffer takes every second word from column k on, across both lines: 8
            // words, each stored low byte then high byte.
            for (size_t j = 0; j < 8; ++j) {
                const uint16_t v = b == 0 ? ctx.offset(2 * j + k) : ctx.gain(2 * j + k);
                expected.push_back(static_cast<uint8_t>(v & 0xFF));
                expected.push_back(static_cast<uint8_t>(v >> 8));
            }
            EXPECT_EQ(images.pixels[coefficientFile(b, k)], expected);
            EXPECT_FALSE(shad::exists(images.names[coefficientFile(b, k)]));
        }
    }
    // One file is created and one deleted for each of the four images.
    EXPECT_EQ(ctx.host.creates, 4);
    EXPECT_EQ(ctx.host.deletes, 4);
}

TEST(SixteenBitShading, NoTemporaryFileIsLeftWhenAnUploadStepFails) {
    onecam::expectNoFileLeftWhenAnUploadStepFails<SixteenBitContext>();
}

TEST(SixteenBitShading, WorkedValuesOfTheAutomaticShading) {
    {
        SCOPED_TRACE("maximum value, brightest 8-bit gray 200");
        // Maximum value takes the brightest gray, 200 of 255, as the target: 200 / 255 x 4095 =
        // 3211.76. Column 0 then gets gain 1.0 (4096), and column 1, half as bright, gets 2.0
        // (8192).
        SixteenBitAutoRun r(2, 1, 8, {0, 0}, 8, {200, 100}, FG_MAX_VALUE);
        ASSERT_EQ(r.code, 0);
        EXPECT_DOUBLE_EQ(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 200.0 / 255.0 * 4095.0);
        EXPECT_NEAR(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 3211.7647, 1e-4);
        EXPECT_EQ(r.ctx.gain(0), 4096);
        EXPECT_EQ(r.ctx.gain(1), 8192);
    }
    {
        SCOPED_TRACE("custom value 2047.5");
        // Gray 255 is 4095 on the scale and 51 is 819. The custom target 2047.5 gives gains 0.5
        // (2048) and 2.5 (10240), and the target is kept as the normalisation value.
        SixteenBitAutoRun r(2, 1, 8, {0, 0}, 8, {255, 51}, FG_CUSTOM_VALUE, 2047.5);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.ctx.gain(0), 2048);
        EXPECT_EQ(r.ctx.gain(1), 10240);
        EXPECT_DOUBLE_EQ(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 2047.5);
    }
    {
        SCOPED_TRACE("maximum range, flat 8-bit gray 128");
        // Maximum range aims at 4095 whatever the normalisation value is. 128 of 255 is 2055.5 on
        // the scale, giving gain 255 / 128 = 1.992 (8160), while the cached value stays 1000.
        SixteenBitAutoRun r(2, 1, 8, {0, 0}, 8, {128, 128}, FG_MAX_RANGE, 1000.0);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.ctx.gain(0), 8160);
        EXPECT_EQ(r.ctx.gain(1), 8160);
        EXPECT_DOUBLE_EQ(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 1000.0);
    }
    {
        SCOPED_TRACE("offsets from 8- and 16-bit black values; gains 1.0 without a gray image");
        // Black offsets are the 8-bit value times 256 (255 gives 65280, 1 gives 256), or the
        // 16-bit value as it is capped at 0xFFFE (65535 gives 65534). With no gray image, every
        // gain is 1.0.
        SixteenBitAutoRun r8(2, 1, 8, {255, 1}, 8, {}, FG_MAX_VALUE);
        ASSERT_EQ(r8.code, 0);
        EXPECT_EQ(r8.ctx.offset(0), 65280);
        EXPECT_EQ(r8.ctx.offset(1), 256);
        EXPECT_EQ(r8.ctx.gain(0), 4096);
        // Six writes: two files and a load for each buffer.
        EXPECT_EQ(r8.ctx.writes().size(), 6u);  // uploaded
        SixteenBitAutoRun r16(2, 1, 16, {65535, 1000}, 8, {}, FG_MAX_VALUE);
        ASSERT_EQ(r16.code, 0);
        EXPECT_EQ(r16.ctx.offset(0), 65534);
        EXPECT_EQ(r16.ctx.offset(1), 1000);
    }
    {
        SCOPED_TRACE("mean value with a gray image darker than the black one");
        // Mean value with gray below black is refused before any upload and before the arrays
        // change.
        SixteenBitAutoRun r(2, 1, 8, {200, 200}, 8, {100, 100}, FG_MEAN_VALUE);
        EXPECT_EQ(r.code, FG_ERR_VALUE_REJECTED);
        EXPECT_TRUE(r.ctx.writes().empty());
        EXPECT_EQ(r.ctx.host.store.offsetArray(0)[0], 0);  // the arrays were not touched
    }
}

// The dead-pixel test on the 12-bit scale: black values above the threshold, gray values below 4095 minus the
// threshold, each image rescaled from its own depth.
TEST(SixteenBitShading, DeadPixelsOnTheTwelveBitScale) {
    struct Case {
        const char* name;
        unsigned blackBits;
        uint16_t black;
        unsigned grayBits;
        uint16_t gray;
        uint32_t threshold;
        bool dead;
    } cases[] = {
        {"saturated 8-bit gray, small threshold", 8, 0, 8, 255, 10, false},
        {"8-bit black 1 is 16 on the scale", 8, 1, 8, 255, 15, true},
        {"8-bit black 1 within threshold 16", 8, 1, 8, 255, 16, false},
        {"8-bit gray 254 is 4079", 8, 0, 8, 254, 16, false},
        {"8-bit gray 254 below 4080", 8, 0, 8, 254, 15, true},
        {"16-bit black 160 is 10", 16, 160, 16, 65535, 10, false},
        {"16-bit black 168 is 11", 16, 168, 16, 65535, 10, true},
        {"16-bit gray 65000 is 4063", 8, 0, 16, 65000, 100, false},
        {"16-bit gray 60000 is 3750", 8, 0, 16, 60000, 100, true},
        {"8-bit images, largest threshold", 8, 255, 8, 0, 4095, false},
        {"8-bit gray 0, threshold 0", 8, 0, 8, 0, 0, true},
    };
    // A pixel is marked (offset 0xFFFF) when its black value on the 12-bit scale is above the
    // threshold, or its gray value is below 4095 minus the threshold. Black 1 (16) is above 15 but
    // not above 16; gray 254 (4079) is below 4080 but not below 4079; threshold 0 marks gray 0.
    // With the dead-pixel step off, no pixel is marked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint16_t> black(2, c.black), gray(2, c.gray);
        // After the mode come the normalisation value, the dead-pixel step on or off, and the
        // threshold.
        SixteenBitAutoRun r(2, 1, c.blackBits, black, c.grayBits, gray, FG_MAX_RANGE, 4095.0, true,
                            c.threshold);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.ctx.offset(0) == 0xFFFF, c.dead) << r.ctx.offset(0);
        SixteenBitAutoRun off(2, 1, c.blackBits, black, c.grayBits, gray, FG_MAX_RANGE, 4095.0, false,
                              c.threshold);
        EXPECT_NE(off.ctx.offset(0), 0xFFFF);
    }
}

TEST(SixteenBitShading, ThresholdAndNormalisationRunToTheTwelveBitScale) {
    SixteenBitContext ctx;
    using namespace vexa::handlers;
    // The threshold's top is 4095 on this scale; 4096 is refused and the cache keeps 4095.
    EXPECT_EQ(
        codeOf([&] { set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, 4095, true); }), 0);
    EXPECT_EQ(
        codeOf([&] { set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, 4096, true); }),
        FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD, 4095u);
    // Values 0 and 4095 are accepted. Values above 4095, below 0 or NaN are refused, and the cache
    // keeps the last accepted 4095.
    for (double v : {0.0, 4095.0}) {
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, v, true); }), 0);
        EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, v);
    }
    for (double v : {4095.5, -0.5, std::nan("")}) {
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, v, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 4095.0);
    }
    // Mean value sets the normalisation value to 0 and maximum range sets it to 4095. Both leave
    // record 300108's flags at 1, and custom value sets them to 7.
    set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, FG_MEAN_VALUE, true);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 0.0);
    EXPECT_EQ(ctx.flags(0, 300108), 1);
    set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, FG_MAX_RANGE, true);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 4095.0);
    EXPECT_EQ(ctx.flags(0, 300108), 1);
    set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, FG_CUSTOM_VALUE, true);
    EXPECT_EQ(ctx.flags(0, 300108), 7);
}

// The 10-bit scale (offsets with six fraction bits, normalisation and threshold up to 1023): the worked
// values, the dead-pixel test on that scale in signed arithmetic, and a refusal that leaves the arrays and
// the normalisation value as they were.
TEST(TenBitShading, WorkedValues) {
    struct Case {
        const char* name;
        unsigned blackBits;
        std::vector<uint16_t> black;
        std::vector<uint16_t> gray;  // 8-bit
        uint32_t mode;
        double normalization;
        std::vector<uint16_t> offsets, gains;
        double normalizationAfter;
    } cases[] = {
        {"8-bit black 4 and 255", 8, {4, 255}, {}, FG_MAX_VALUE, 1023.0, {1024, 65280}, {4096, 4096}, 1023.0},
        {"16-bit black 1000 and full scale",
         16,
         {1000, 65535},
         {},
         FG_MAX_VALUE,
         1023.0,
         {1000, 65534},
         {4096, 4096},
         1023.0},
        {"maximum range: gray 255 and 51", 8, {}, {255, 51}, FG_MAX_RANGE, 7.0, {0, 0}, {4096, 20480}, 7.0},
        {"custom 1023", 8, {}, {255, 51}, FG_CUSTOM_VALUE, 1023.0, {0, 0}, {4096, 20480}, 1023.0},
        {"custom 511.5", 8, {}, {255, 51}, FG_CUSTOM_VALUE, 511.5, {0, 0}, {2048, 10240}, 511.5},
        {"maximum value 200",
         8,
         {},
         {200, 100},
         FG_MAX_VALUE,
         1023.0,
         {0, 0},
         {4096, 8192},
         200.0 / 255.0 * 1023.0},
    };
    // On the 10-bit scale, offsets are the same words as before. Gray 255 is 1023 and 51 is 204.6,
    // so maximum range gives gains 1 and 5 (4096, 20480) and keeps normalisation 7. Custom 511.5
    // gives gains 0.5 and 2.5. Maximum value with gray 200 stores 200 / 255 x 1023.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // false, 0 and 10 mean no dead-pixel step, threshold 0 and the 10-bit scale.
        SixteenBitAutoRun r(2, 1, c.blackBits, c.black, 8, c.gray, c.mode, c.normalization, false, 0, 10);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ((std::vector<uint16_t>{r.ctx.offset(0), r.ctx.offset(1)}), c.offsets);
        EXPECT_EQ((std::vector<uint16_t>{r.ctx.gain(0), r.ctx.gain(1)}), c.gains);
        EXPECT_DOUBLE_EQ(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, c.normalizationAfter);
    }
}

TEST(TenBitShading, DeadPixelsOnTheTenBitScale) {
    struct Case {
        const char* name;
        unsigned blackBits;
        uint16_t black;
        uint16_t gray;  // 8-bit
        uint32_t threshold;
        bool dead;
    } cases[] = {
        {"8-bit black 2 is 8", 8, 2, 255, 10, false},
        {"8-bit black 3 is 12", 8, 3, 255, 10, true},
        {"8-bit black 11 is 44", 8, 11, 255, 10, true},
        {"8-bit gray 253 is 1015", 8, 0, 253, 10, false},
        {"8-bit gray 252 is 1011", 8, 0, 252, 10, true},
        {"16-bit black 640 is 10", 16, 640, 255, 10, false},
        {"16-bit black 704 is 11", 16, 704, 255, 10, true},
        // A threshold above the 8-bit range no longer marks every pixel.
        {"threshold 300, saturated gray", 8, 0, 255, 300, false},
        {"threshold 300, gray 180 is 722", 8, 0, 180, 300, true},
        {"threshold 1023, 8-bit black 255 and gray 0", 8, 255, 0, 1023, false},
    };
    // 8-bit black 3 is 12 on the 10-bit scale, above 10; black 2 is 8 and is not. Gray 252 is
    // 1011, below 1023 - 10 = 1013; gray 253 is 1015 and is not. With threshold 300 the gray limit
    // is 723: 180 (722) falls below it and 255 (1023) does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SixteenBitAutoRun r(2, 1, c.blackBits, std::vector<uint16_t>(2, c.black), 8,
                            std::vector<uint16_t>(2, c.gray), FG_MAX_RANGE, 1023.0, true, c.threshold, 10);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.ctx.offset(0) == 0xFFFF, c.dead) << r.ctx.offset(0);
    }
}

TEST(TenBitShading, RefusalsLeaveArraysAndNormalisation) {
    SixteenBitContext ctx(2, 1, 10);
    using namespace vexa::handlers;
    // On the 10-bit scale both the threshold and the normalisation value top out at 1023, and
    // maximum range sets the value to 1023.
    EXPECT_EQ(
        codeOf([&] { set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, 1024, true); }),
        FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, 1023.5, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, 1023.0, true); }), 0);
    set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, FG_MAX_RANGE, true);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 1023.0);

    // A first shading fills the arrays; a mean target below zero is refused before they change.
    SixteenBitAutoRun first(2, 1, 8, {4, 8}, 8, {255, 128}, FG_MAX_VALUE, 1023.0, false, 0, 10);
    ASSERT_EQ(first.code, 0);
    // Saves what the first shading left, for comparison after the refused run.
    const double normalization = first.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE;
    const std::vector<uint16_t> before = {first.ctx.offset(0), first.ctx.offset(1), first.ctx.gain(0),
                                          first.ctx.gain(1)};
    PortCache& c = first.ctx.cache(0);
    // New black and gray images under the file names the first run used, with gray darker than
    // black.
    shad::writeGray(c.FG_SHADING_BLACK_FILENAME, 2, 1, 8, {200, 200});
    shad::writeGray(c.FG_SHADING_GRAY_FILENAME, 2, 1, 8, {100, 100});
    // The mode goes straight into the cache, because the mode setter sets the normalisation value
    // (mean sets it to 0) and the check below needs the first run's value.
    c.FG_SHADING_GAIN_CORRECTION_MODE = FG_MEAN_VALUE;
    first.ctx.clearLog();
    // Applying the settings again is refused. The arrays, the normalisation value and the write
    // log stay as they were.
    EXPECT_EQ(codeOf([&] { applyShadingSettings(first.ctx, 0); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ((std::vector<uint16_t>{first.ctx.offset(0), first.ctx.offset(1), first.ctx.gain(0),
                                     first.ctx.gain(1)}),
              before);
    EXPECT_EQ(c.FG_SHADING_GAIN_NORMALIZATION_VALUE, normalization);
    EXPECT_TRUE(first.ctx.writes().empty());
}
