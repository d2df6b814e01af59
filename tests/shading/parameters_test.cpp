// Shading, dead-pixel and noise-filter parameters.
#include <cmath>
#include <limits>

#include "shading_fixture.h"

namespace {

using namespace vexa::handlers;
using shad::codeOf;
using shad::Context;

// Switches that write their design parameter: accepted values, refusals and a refused design write.
struct SwitchCase {
    const char* name;
    // With a true flag, a refusal reaches the caller as an error that codeOf turns into its code;
    // with false it is swallowed.
    void (*set)(HandlerContext&, int, uint32_t, bool);
    // The cache member this setter stores into, read through the port's cache.
    uint32_t PortCache::*cache;
    // The design path that follows the "Device1_Process<port>_" prefix added by cam.
    const char* tail;
};

// For each port, value 1 is cached and written once with the port's DMA index, and 2 is refused
// before any write or cache change. A failed design write passes its code up and leaves the cache
// at 1, so the cache changes only after the write succeeds.
TEST(ShadingParameterTest, SwitchesWriteTheirDesignParameter) {
    const SwitchCase cases[] = {
        {"noise filter", set_sdk_param_FG_NOISEFILTER, &PortCache::FG_NOISEFILTER,
         "NoiseFilter_Select_Value"},
        {"dead-pixel replacement", set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE,
         &PortCache::FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE,
         "NoiseFilter_EnableDeadPixelReplacement_Value"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int port : {0, 1}) {
            Context ctx;
            c.set(ctx, port, 1, true);
            EXPECT_EQ(ctx.cache(port).*c.cache, 1u);
            EXPECT_EQ(ctx.writeTrace(), std::vector<std::string>{shad::w(shad::cam(port, c.tail), 1)});
            EXPECT_EQ(ctx.writes()[0].dma, port);

            ctx.clearLog();
            EXPECT_EQ(codeOf([&] { c.set(ctx, port, 2, true); }), FG_ERR_VALUE_REJECTED);
            EXPECT_EQ(ctx.cache(port).*c.cache, 1u);
            EXPECT_TRUE(ctx.log().empty());

            ctx.failWrite(shad::cam(port, c.tail), -33);
            EXPECT_EQ(codeOf([&] { c.set(ctx, port, 0, true); }), -33);
            EXPECT_EQ(ctx.cache(port).*c.cache, 1u);
            // With the flag false, the same failing write neither throws nor updates the cache.
            c.set(ctx, port, 0, false);  // swallowed without throwing
            EXPECT_EQ(ctx.cache(port).*c.cache, 1u);
        }
    }
}

// The accepted range is 0 to 255 inclusive, with fractions allowed. 255.5, -0.5 and NaN are
// refused and the cached 9.0 is kept. The value is only cached: the write log stays empty.
TEST(ShadingParameterTest, NormalisationValueRange) {
    const struct {
        double value;
        bool accepted;
    } cases[] = {{0.0, true},    {255.0, true}, {127.515625, true},
                 {255.5, false}, {-0.5, false}, {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Context ctx;
        ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE = 9.0;
        const int code =
            codeOf([&] { set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, c.value, true); });
        EXPECT_EQ(code, c.accepted ? 0 : FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, c.accepted ? c.value : 9.0);
        EXPECT_TRUE(ctx.log().empty());
    }
}

// The maximum and mean modes set the normalisation value to 0 and maximum range sets it to 255;
// those three leave access flags 1. The custom mode keeps the 42.0 and sets flags 7.
TEST(ShadingParameterTest, GainModeSwitchesTheNormalisationValue) {
    const struct {
        uint32_t mode;
        int flags;
        double value;  // after the switch, from 42.0
    } cases[] = {{FG_MAX_VALUE, 1, 0.0},
                 {FG_MEAN_VALUE, 1, 0.0},
                 {FG_MAX_RANGE, 1, 255.0},
                 {FG_CUSTOM_VALUE, 7, 42.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Context ctx;
        ctx.cache(1).FG_SHADING_GAIN_NORMALIZATION_VALUE = 42.0;
        ctx.record(1, FG_SHADING_GAIN_NORMALIZATION_VALUE_ID)->accessFlags = 3;
        set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 1, c.mode, true);
        EXPECT_EQ(ctx.cache(1).FG_SHADING_GAIN_CORRECTION_MODE, c.mode);
        EXPECT_EQ(ctx.flags(1, FG_SHADING_GAIN_NORMALIZATION_VALUE_ID), c.flags);
        EXPECT_EQ(ctx.cache(1).FG_SHADING_GAIN_NORMALIZATION_VALUE, c.value);
        // Port 0's record keeps the 7 the fixture context gave it, so the switch touches only the
        // record of the port being set.
        EXPECT_EQ(ctx.flags(0, FG_SHADING_GAIN_NORMALIZATION_VALUE_ID), 7);  // the other port's record
    }
    Context ctx;
    // Mode 4 is refused, so the fresh cache keeps mode 0 and normalisation value 255.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, 4, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE, 0u);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 255.0);
}

// Threshold 255 is the largest accepted value; 256 is refused and the cache keeps 255. Apply value
// 0 and enable value 2 are refused too, and none of these calls writes the design.
TEST(ShadingParameterTest, ThresholdAndApplyValues) {
    Context ctx;
    set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, 255, true);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD, 255u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, 256, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD, 255u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 0, 0, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_ENABLE(ctx, 0, 2, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.log().empty());
}

TEST(ShadingParameterTest, FileNamesAndGetters) {
    Context ctx;
    const std::string longName = "/no/such/dir/" + std::string(3000, 'x') + ".tiff";
    // Only the name is stored, so a 3000-character path into a missing directory is accepted as it
    // is.
    set_sdk_param_FG_SHADING_GRAY_FILENAME(ctx, 1, longName.c_str(), true);  // the file is not looked at
    set_sdk_param_FG_SHADING_BLACK_FILENAME(ctx, 1, "", true);
    // An empty name was just accepted, but a null one is refused.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_BLACK_FILENAME(ctx, 1, nullptr, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_GRAY_FILENAME(ctx, 1, nullptr, true); }),
              FG_ERR_VALUE_REJECTED);
    // Ten bytes more than the name and filled with '#', so a missing terminator would show in the
    // comparison.
    std::vector<char> buffer(longName.size() + 10, '#');
    get_sdk_param_FG_SHADING_GRAY_FILENAME(ctx, 1, buffer.data());
    EXPECT_EQ(std::string(buffer.data()), longName);
    get_sdk_param_FG_SHADING_BLACK_FILENAME(ctx, 1, buffer.data());
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_TRUE(ctx.log().empty());
    // The missing gray image is reported only when the automatic shading runs.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 1, 1, true); }),
              FG_ERR_FILE_NOT_USABLE);

    // These values go straight into port 0's cache, and the getters return them unchanged. Apply
    // settings and the normalisation value read 1 and 255 without being set.
    ctx.cache(0).FG_SHADING_ENABLE = 1;
    ctx.cache(0).FG_NOISEFILTER = 1;
    ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = 3;
    ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = 17;
    ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE = 1;
    uint32_t u = 0;
    double d = 0.0;
    get_sdk_param_FG_SHADING_ENABLE(ctx, 0, &u);
    EXPECT_EQ(u, 1u);
    get_sdk_param_FG_NOISEFILTER(ctx, 0, &u);
    EXPECT_EQ(u, 1u);
    get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, &u);
    EXPECT_EQ(u, 3u);
    get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, &u);
    EXPECT_EQ(u, 17u);
    get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(ctx, 0, &u);
    EXPECT_EQ(u, 1u);
    get_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 0, &u);
    EXPECT_EQ(u, 1u);
    get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, &d);
    EXPECT_EQ(d, 255.0);

    const std::vector<std::function<void()>> nullGets = {
        [&] { get_sdk_param_FG_SHADING_ENABLE(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_GRAY_FILENAME(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_BLACK_FILENAME(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(ctx, 0, nullptr); },
        [&] { get_sdk_param_FG_NOISEFILTER(ctx, 0, nullptr); },
    };
    // Every getter refuses a null output pointer.
    for (const auto& get : nullGets) EXPECT_EQ(codeOf(get), FG_ERR_INVALID_PARAMETER);
}

TEST(ShadingParameterTest, ContextWithoutShadingRefusesTheAutomaticShading) {
    vexa::test::FakeContext ctx;
    // With no file names set, applying succeeds without needing shading.
    set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 0, 1, true);  // no names: nothing to do
    ctx.cache(0).FG_SHADING_BLACK_FILENAME = "/tmp/any.tiff";
    // Once a name is set, a context without a shading host answers not implemented.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, 0, 1, true); }),
              FG_ERR_NOT_IMPLEMENTED);
}

}  // namespace
