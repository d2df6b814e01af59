// Eight-bit shading of the one-camera gray 8-bit applet: the line-editing object of port 0 over the shared
// byte arrays, the upload of each array as two images of its even and odd columns (offsets to buffer 0, gains
// to buffer 1, at most two coefficient files at a time, none left after any failure), and the automatic
// shading reaching that upload.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "shading_context.h"

using namespace vexa::shading;
using onecam::coefficientFile;
using onecam::loadCoefficients;
using vexa::test::codeOf;
using vexa::test::w;

namespace {

// The gray 8-bit applet's coefficients on a layout of 8 columns and 2 lines: each image is 4 x 2 pixels.
struct EightBitContext : onecam::ShadingContext {
    static constexpr double kNormalization = 255.0;
    explicit EightBitContext(int width = 8, int height = 2)
        : onecam::ShadingContext(vexa::engine::onecam::eightBitShadingLayout(), width, height) {}
};
using EightBitAutoRun = onecam::AutoRunOf<EightBitContext>;

}  // namespace

TEST(EightBitOneCameraShading, MasterOfPortZeroSharesTheArraysAndEveryAllocationResetsThem) {
    EightBitContext ctx;
    ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 0, 0);
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(Fg_AllocShading(ctx, ctx.host, 0, 1), nullptr);
    EXPECT_EQ(sm->width, 8);
    EXPECT_EQ(sm->height, 16384);
    EXPECT_EQ(sm->channels, 1);
    EXPECT_EQ(sm->offset_resolution, 8);
    EXPECT_EQ(sm->offset_precision, 0);
    EXPECT_EQ(sm->gain_resolution, 8);
    EXPECT_EQ(sm->gain_precision, 6);
    EXPECT_FALSE(sm->access);

    ASSERT_EQ(Shad_GetAccess(sm), 0);
    ASSERT_EQ(Shad_SetSubValueLine(sm, 0, 0, 3.4f), 0);
    ASSERT_EQ(Shad_SetMultValueLine(sm, 0, 0, 1.5f), 0);
    ASSERT_EQ(Shad_SetFixedPatternNoiseLine(sm, 1, 0, 1), 0);
    ASSERT_EQ(Shad_SetMultValueLine(sm, 2, 0, 5.0f), 0);
    ASSERT_EQ(Shad_WriteActLine(sm, 1), 0);
    EXPECT_EQ(Shad_WriteActLine(sm, 2), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.offset(8), 3u);
    EXPECT_EQ(ctx.gain(8), 96u);
    EXPECT_EQ(ctx.offset(9), 255u);  // dead pixel
    EXPECT_EQ(ctx.gain(9), 64u);
    EXPECT_EQ(ctx.gain(10), 255u);

    // A second master resets what the first one wrote and points at the same arrays.
    ShadingMaster* second = Fg_AllocShading(ctx, ctx.host, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->offset_array, sm->offset_array);
    EXPECT_EQ(second->gain_array, sm->gain_array);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(ctx.offset(i), 0u) << i;
        EXPECT_EQ(ctx.gain(i), 64u) << i;
    }
    ASSERT_EQ(Shad_SetSubValueLine(sm, 4, 0, 9.0f), 0);
    ASSERT_EQ(Shad_WriteActLine(sm, 0), 0);
    EXPECT_EQ(ctx.offset(4), 9u);
    EXPECT_EQ(Fg_FreeShading(second), 0);
    EXPECT_EQ(Fg_FreeShading(sm), 0);
}

// Closing line access uploads: buffer 0 the offsets, buffer 1 the gains, file k of a buffer the columns of
// parity k. Only pixel column 1 of row 0 was changed: it is pixel (0, 0) of the odd images.
TEST(EightBitOneCameraShading, UploadSplitsEachByteArrayByColumnParity) {
    EightBitContext ctx;
    onecam::ImageLog images(ctx, 4, 2);
    ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 0, 0);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(sm), 0);
    ASSERT_EQ(Shad_SetSubValueLine(sm, 1, 0, 7.0f), 0);
    ASSERT_EQ(Shad_SetMultValueLine(sm, 1, 0, 2.0f), 0);
    ASSERT_EQ(Shad_WriteActLine(sm, 0), 0);
    ASSERT_EQ(Shad_FreeAccess(sm), 0);
    EXPECT_EQ(Fg_FreeShading(sm), 0);

    auto named = [&](const std::string& path) { return path + "=" + images.names[path]; };
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{named(coefficientFile(0, 0)), named(coefficientFile(0, 1)),
                                        w(loadCoefficients(0), 1), named(coefficientFile(1, 0)),
                                        named(coefficientFile(1, 1)), w(loadCoefficients(1), 1)}));
    const std::vector<uint8_t> zeros(8, 0), ones(8, 64);
    std::vector<uint8_t> oddOffsets = zeros, oddGains = ones;
    oddOffsets[0] = 7;
    oddGains[0] = 128;
    EXPECT_EQ(images.pixels[coefficientFile(0, 0)], zeros);
    EXPECT_EQ(images.pixels[coefficientFile(0, 1)], oddOffsets);
    EXPECT_EQ(images.pixels[coefficientFile(1, 0)], ones);
    EXPECT_EQ(images.pixels[coefficientFile(1, 1)], oddGains);

    // The offset files are gone before the gain files are made; none is left.
    EXPECT_EQ(images.mostFilesAtOnce, 2u);
    EXPECT_EQ(ctx.host.creates, 4);
    EXPECT_EQ(ctx.host.deletes, 4);
    for (const std::string& name : ctx.host.names) EXPECT_FALSE(shad::exists(name)) << name;
}

TEST(EightBitOneCameraShading, NoCoefficientFileIsLeftWhenAnUploadStepFails) {
    onecam::expectNoFileLeftWhenAnUploadStepFails<EightBitContext>();
}

// The automatic shading on the 8-bit scale fills the byte arrays and uploads them split.
TEST(EightBitOneCameraShading, AutomaticShadingOnTheEightBitScale) {
    {
        SCOPED_TRACE("maximum value");
        EightBitAutoRun r(2, 1, 8, {3, 10}, 8, {203, 110}, FG_MAX_VALUE);
        ASSERT_EQ(r.code, 0);
        EXPECT_DOUBLE_EQ(r.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 200.0);
        EXPECT_EQ(r.ctx.offset(0), 3u);
        EXPECT_EQ(r.ctx.offset(1), 10u);
        EXPECT_EQ(r.ctx.gain(0), 64u);
        EXPECT_EQ(r.ctx.gain(1), 128u);
        EXPECT_EQ(r.ctx.writes().size(), 6u);
    }
    {
        SCOPED_TRACE("dead pixels against threshold 20");
        EightBitAutoRun r(2, 1, 8, {21, 20}, 8, {255, 255}, FG_MAX_RANGE, 255.0, true, 20);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.ctx.offset(0), 255u);
        EXPECT_EQ(r.ctx.offset(1), 20u);
    }
}
