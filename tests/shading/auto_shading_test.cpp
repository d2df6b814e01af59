// Automatic shading from black and gray reference images, through the shading setters.
#include "shading_fixture.h"

namespace {

using namespace vexa::handlers;
using shad::Context;

constexpr uint32_t kOn = 1, kOff = 0;

// One-line images fill the first line of the 8 x 4 arrays; the other lines keep the reset state.
struct Fixture {
    Context ctx;
    shad::ScratchDir dir;
    int files = 0;

    // Each call writes a new file, numbered by `files`, so a black and a gray image made in one
    // fixture never overwrite each other; the path is returned for `names`.
    std::string image(unsigned width, unsigned height, unsigned bits, const std::vector<uint16_t>& samples) {
        const std::string name = dir.file("img" + std::to_string(files++) + ".tiff");
        shad::writeGray(name, width, height, bits, samples);
        return name;
    }
    // Sets both names straight in the port's cache without going through their setters, so nothing
    // runs until `apply` or the enable setter is called.
    void names(const std::string& black, const std::string& gray, int port = 0) {
        ctx.cache(port).FG_SHADING_BLACK_FILENAME = black;
        ctx.cache(port).FG_SHADING_GRAY_FILENAME = gray;
    }
    // Runs the apply setter with value 1 and throwing on; the result is 0 on success or the code
    // the setter reports, which the refusal and upload tests compare against.
    int apply(int port = 0) {
        return shad::codeOf([&] { set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, port, 1, true); });
    }
    std::vector<uint8_t> offsets(int port = 0) { return shad::offsets(ctx, port); }
    std::vector<uint8_t> gains(int port = 0) { return shad::gains(ctx, port); }
    // Process 0's coefficient load register being written is taken as the sign that the arrays
    // were uploaded; writes for other processes are not counted.
    bool uploaded() const {
        for (const auto& a : ctx.writes())
            if (a.path == "Device1_Process0_Shading_ShadingBuffer_LoadCoefficients")
                return true;
        return false;
    }
};

// The arrays are 8 x 4 and stored line by line, so the first 8 entries are the line that one-line
// images fill; n must not exceed the array size.
std::vector<uint8_t> firstLine(const std::vector<uint8_t>& array, size_t n) {
    return std::vector<uint8_t>(array.begin(), array.begin() + static_cast<long>(n));
}

// With neither name set, apply still succeeds and sets its cache to 1, but writes nothing and
// never creates the offset array.
TEST(AutoShadingTest, BothNamesEmptyChangeNothing) {
    Fixture f;
    f.ctx.cache(0).FG_SHADING_APPLY_SETTINGS = 0;
    EXPECT_EQ(f.apply(), 0);
    EXPECT_EQ(f.ctx.cache(0).FG_SHADING_APPLY_SETTINGS, 1u);
    EXPECT_TRUE(f.ctx.log().empty());
    EXPECT_EQ(f.ctx.host.store.offsetArray(0), nullptr);

    // Enabling writes SelectSource 1 and VirtualTrash 0, and disabling writes the inverse, each
    // under the port's own process.
    set_sdk_param_FG_SHADING_ENABLE(f.ctx, 0, kOn, true);
    EXPECT_EQ(f.ctx.writeTrace(),
              (std::vector<std::string>{"Device1_Process0_Shading_EnableShading_SelectSource=1",
                                        "Device1_Process0_Shading_VirtualTrash_Enable_Value=0"}));
    f.ctx.clearLog();
    set_sdk_param_FG_SHADING_ENABLE(f.ctx, 1, kOff, true);
    EXPECT_EQ(f.ctx.writeTrace(),
              (std::vector<std::string>{"Device1_Process1_Shading_EnableShading_SelectSource=0",
                                        "Device1_Process1_Shading_VirtualTrash_Enable_Value=1"}));
    // The writes for port 1 go to DMA 1, not to port 0's DMA.
    EXPECT_EQ(f.ctx.writes()[0].dma, 1);
}

// Offsets of 8- and 16-bit black images without a gray image: gains stay 1.0, no pixel is dead.
struct OffsetCase {
    unsigned bits;
    std::vector<uint16_t> black;  // 8 samples
    std::vector<uint8_t> offsets;
};

// 8-bit offsets are the samples capped at 254, because 255 marks a dead pixel. 16-bit samples are
// rounded to 8 bits with half rounding up: 127/256 + 0.5 truncates to 0, 128 gives 1, 384 gives 2,
// and 65280 gives 255, which is then capped to 254.
TEST(AutoShadingTest, OffsetsFromTheBlackImage) {
    const OffsetCase cases[] = {
        {8, {0, 1, 10, 128, 253, 254, 255, 255}, {0, 1, 10, 128, 253, 254, 254, 254}},
        {16, {0, 127, 128, 383, 384, 65279, 65280, 65535}, {0, 0, 1, 1, 2, 254, 254, 254}},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.bits);
        Fixture f;
        f.ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE = kOn;  // no gray image: nothing is dead
        f.names(f.image(8, 1, c.bits, c.black), "");
        ASSERT_EQ(f.apply(), 0);
        EXPECT_EQ(firstLine(f.offsets(), 8), c.offsets);
        // 0x40 is gain 1.0, so with no gray image every gain in all 4 lines stays 1.0.
        EXPECT_EQ(f.gains(), std::vector<uint8_t>(32, 0x40));
        // A black image alone is enough to trigger the upload.
        EXPECT_TRUE(f.uploaded());
    }
}

// Dead-pixel detection with threshold 10, one pixel per column: black and gray samples of either depth.
struct DeadCase {
    const char* name;
    unsigned blackBits, grayBits;
    uint16_t black, gray;
    bool dead;
};

// A pixel is dead when its black value on 8 bits is above t, or its gray value on 8 bits is below
// 255 - t. For example, 16-bit black 10 x 256 + 128 gives 10.5 + 0.5, which is 11 on 8 bits, above
// 10. A 16-bit gray of 1000 gives 4, below 245.
TEST(AutoShadingTest, DeadPixelsOnOneEightBitScale) {
    const DeadCase cases[] = {
        {"8-bit black above threshold", 8, 8, 11, 250, true},
        {"8-bit black at threshold, gray below 255 - t", 8, 8, 10, 244, true},
        {"8-bit black at threshold, gray at 255 - t", 8, 8, 10, 245, false},
        {"16-bit pair just inside", 16, 16, 10 * 256, 245 * 256, false},
        {"16-bit pair, gray too dark", 16, 16, 10 * 256, 244 * 256, true},
        {"16-bit black rounds to 11", 16, 16, 10 * 256 + 128, 250 * 256, true},
        {"8-bit black, 16-bit gray bright", 8, 16, 10, 65535, false},
        {"8-bit black, 16-bit gray at 245", 8, 16, 10, 245 * 256, false},
        {"16-bit black, 8-bit gray at 244", 16, 8, 2560, 244, true},
        {"16-bit black, 8-bit gray at 245", 16, 8, 2560, 245, false},
        {"8-bit black, dark 16-bit gray", 8, 16, 10, 1000, true},
    };
    for (const DeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE = kOn;
        f.ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = 10;
        // Maximum range takes no target from the images, so no case is refused before the offsets
        // are checked.
        f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MAX_RANGE;
        f.names(f.image(1, 1, c.blackBits, {c.black}), f.image(1, 1, c.grayBits, {c.gray}));
        ASSERT_EQ(f.apply(), 0);
        // An offset of 255 is the dead-pixel mark.
        EXPECT_EQ(f.offsets()[0] == 255, c.dead);
    }
    // Detection off: the same dark pixel keeps its offset.
    Fixture f;
    // Detection stays at its reset state here. Black 11 over gray 10 would be dead under both
    // rules, yet its offset stays 11.
    f.ctx.cache(0).FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = 10;
    f.names(f.image(1, 1, 8, {11}), f.image(1, 1, 8, {10}));
    ASSERT_EQ(f.apply(), 0);
    EXPECT_EQ(f.offsets()[0], 11);
}

// Gains per mode over one line of 8 pixels.
struct GainCase {
    const char* name;
    uint32_t mode;
    double normalization;  // cached before the run
    unsigned bits;
    std::vector<uint16_t> black;  // empty: no black image
    std::vector<uint16_t> gray;
    std::vector<uint8_t> gains;
    double normalizationAfter;
};

// Each gain is target / (gray - black, each as a fraction of full scale) x 64 + 0.5, truncated. A
// result of 256 or more, or a negative one, gives 255, and a zero difference gives 0 when the
// target is above zero. For maximum range the target is 1, so gray 100 gives 255/100 x 64 + 0.5 =
// 163.7, which is 163, and gray 50 gives 326.9, which is 255. In the black case, 10 over 5 is
// negative and gives 255, and 10 over 10 gives 0.
TEST(AutoShadingTest, GainsInEveryMode) {
    const GainCase cases[] = {
        {"maximum range",
         FG_MAX_RANGE,
         17.0,
         8,
         {},
         {100, 50, 255, 128, 200, 1, 0, 64},
         {163, 255, 64, 128, 82, 255, 0, 255},
         17.0},
        {"maximum range over a black image",
         FG_MAX_RANGE,
         17.0,
         8,
         {50, 0, 10, 10, 200, 0, 0, 0},
         {200, 100, 10, 5, 255, 0, 0, 0},
         {109, 163, 0, 255, 255, 0, 0, 0},
         17.0},
        {"maximum range, 16-bit",
         FG_MAX_RANGE,
         17.0,
         16,
         {},
         {25700, 12850, 65535, 0, 0, 0, 0, 0},
         {163, 255, 64, 0, 0, 0, 0, 0},
         17.0},
        {"maximum value",
         FG_MAX_VALUE,
         0.0,
         8,
         {},
         {128, 128, 128, 128, 128, 128, 128, 128},
         std::vector<uint8_t>(8, 0x40),
         128.0},
        {"maximum value over a black image",
         FG_MAX_VALUE,
         0.0,
         8,
         {0, 0, 0, 0, 0, 0, 0, 100},
         {200, 100, 50, 100, 200, 100, 50, 255},
         {64, 128, 255, 128, 64, 128, 255, 83},
         200.0},
        {"mean value",
         FG_MEAN_VALUE,
         0.0,
         8,
         {},
         {100, 200, 100, 200, 100, 200, 100, 200},
         {96, 48, 96, 48, 96, 48, 96, 48},
         150.0},
        {"mean value, 16-bit images",
         FG_MEAN_VALUE,
         0.0,
         16,
         {257 * 20, 0, 0, 0, 0, 0, 0, 0},
         {257 * 120, 257 * 100, 257 * 100, 257 * 100, 257 * 100, 257 * 100, 257 * 100, 257 * 100},
         std::vector<uint8_t>(8, 64),
         100.0},
        {"custom value",
         FG_CUSTOM_VALUE,
         51.0,
         8,
         {},
         {102, 51, 204, 0, 0, 0, 0, 0},
         {32, 64, 16, 0, 0, 0, 0, 0},
         51.0},
        {"mode outside the table",
         9,
         33.0,
         8,
         {10, 0, 0, 0, 0, 0, 0, 0},
         {10, 20, 255, 0, 0, 0, 0, 0},
         {255, 0, 0, 255, 255, 255, 255, 255},
         33.0},
    };
    // Maximum value over a black image takes the largest difference, 200, as the target. Gray 50
    // then gives 256.5, which is 255, and black 100 under gray 255 gives 200/155 x 64 + 0.5 =
    // 83.1, which is 83. Mean value uses (mean gray - mean black) as the target: for 16 bits, (820
    // - 20)/255 over 8 pixels is 100/255.
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = c.mode;
        // Maximum and mean value overwrite the cached normalisation with target x 255 (128, 200,
        // 150, 100). Custom value reads it (51: gray 102 gives 32). A mode outside the table has
        // target 0, which makes zero differences 255 and all others 0.
        f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE = c.normalization;
        f.names(c.black.empty() ? "" : f.image(8, 1, c.bits, c.black), f.image(8, 1, c.bits, c.gray));
        ASSERT_EQ(f.apply(), 0);
        const auto gains = f.gains();
        EXPECT_EQ(firstLine(gains, 8), c.gains);
        EXPECT_DOUBLE_EQ(f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, c.normalizationAfter);
        // Lines outside the gray image keep gain 1.0.
        EXPECT_EQ(std::vector<uint8_t>(gains.begin() + 8, gains.end()), std::vector<uint8_t>(24, 0x40));
    }
}

// The target is taken over the whole gray image, but only the 8 x 4 part that overlaps the arrays
// is written.
TEST(AutoShadingTest, LargeGrayImageCountsWholeButFillsOnlyTheArrays) {
    // A 10 x 6 gray image over 8 x 4 arrays; its brightest pixel (x 9, y 5) lies outside the arrays.
    Fixture f;
    std::vector<uint16_t> gray(60, 100);
    gray[5 * 10 + 9] = 200;
    f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MAX_VALUE;
    f.names("", f.image(10, 6, 8, gray));
    ASSERT_EQ(f.apply(), 0);
    EXPECT_EQ(f.gains(), std::vector<uint8_t>(32, 128));  // T from the outside pixel: 200/100 x 64
    EXPECT_DOUBLE_EQ(f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 200.0);
    EXPECT_EQ(f.offsets(), std::vector<uint8_t>(32, 0));

    // Apply runs again over the same files with only the mode changed.
    f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MEAN_VALUE;
    ASSERT_EQ(f.apply(), 0);
    // Mean (59 x 100 + 200) / 60 = 101.67 (of 255): 101.67 / 100 x 64 + 0.5 = 65.57.
    EXPECT_EQ(f.gains(), std::vector<uint8_t>(32, 65));
}

// Refusals: the arrays (holding an earlier result), the normalisation value and the design stay unchanged.
TEST(AutoShadingTest, RefusalsChangeNothing) {
    // `setUp` makes one bad input after a good result is already in place, and `code` is what both
    // the enable and apply setters must return.
    struct Refusal {
        const char* name;
        std::function<void(Fixture&)> setUp;
        int code;
    };
    const Refusal cases[] = {
        {"RGB black image",
         [](Fixture& f) {
             const std::string rgb = f.dir.file("rgb.tiff");
             shad::writeRawTiff(rgb, 2, 1, 8, 3, {1, 2, 3, 4, 5, 6});
             f.names(rgb, f.image(8, 1, 8, std::vector<uint16_t>(8, 100)));
         },
         FG_ERR_FILE_NOT_USABLE},
        {"12-bit gray image",
         [](Fixture& f) {
             const std::string deep = f.dir.file("deep.tiff");
             shad::writeRawTiff(deep, 2, 1, 12, 1, {100, 4000});
             f.names(f.image(8, 1, 8, std::vector<uint16_t>(8, 1)), deep);
         },
         FG_ERR_FILE_NOT_USABLE},
        {"missing file", [](Fixture& f) { f.names(f.dir.file("missing.tiff"), ""); }, FG_ERR_FILE_NOT_USABLE},
        {"not an image",
         [](Fixture& f) {
             const std::string text = f.dir.file("text.tiff");
             FILE* out = std::fopen(text.c_str(), "w");
             std::fputs("not a tiff\n", out);
             std::fclose(out);
             f.names("", text);
         },
         FG_ERR_FILE_NOT_USABLE},
        {"mean target below zero",
         [](Fixture& f) {
             f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MEAN_VALUE;
             f.names(f.image(8, 1, 8, std::vector<uint16_t>(8, 100)),
                     f.image(8, 1, 8, std::vector<uint16_t>(8, 50)));
         },
         FG_ERR_VALUE_REJECTED},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.name);
        Fixture f;
        // An earlier result in the arrays.
        f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MAX_RANGE;
        f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE = 77.0;
        // A good run in maximum range fills the arrays; that mode leaves the cached 77 alone, so
        // 77 can be checked after the refusal.
        f.names(f.image(8, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8}), f.image(8, 1, 8, std::vector<uint16_t>(8, 200)));
        ASSERT_EQ(f.apply(), 0);
        const auto offsets = f.offsets();
        const auto gains = f.gains();
        // The mode is set again before `setUp`, because only the mean case changes it.
        f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MAX_RANGE;
        r.setUp(f);
        // The log is cleared so that the emptiness check covers only the refused calls.
        f.ctx.clearLog();

        // Enabling shading runs the same computation; on refusal the enable cache stays off and
        // neither register is written.
        f.ctx.cache(0).FG_SHADING_ENABLE = kOff;
        EXPECT_EQ(shad::codeOf([&] { set_sdk_param_FG_SHADING_ENABLE(f.ctx, 0, kOn, true); }), r.code);
        EXPECT_EQ(f.ctx.cache(0).FG_SHADING_ENABLE, kOff);
        EXPECT_TRUE(f.ctx.log().empty());  // neither register, no upload
        // Cleared first so the check can show that a refused apply does not record 1.
        f.ctx.cache(0).FG_SHADING_APPLY_SETTINGS = 0;
        EXPECT_EQ(f.apply(), r.code);
        EXPECT_EQ(f.ctx.cache(0).FG_SHADING_APPLY_SETTINGS, 0u);
        EXPECT_EQ(f.offsets(), offsets);
        EXPECT_EQ(f.gains(), gains);
        EXPECT_EQ(f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 77.0);
        EXPECT_EQ(f.ctx.host.creates, 2);  // only the earlier upload made files
        // Without throwing, the setter swallows the code and keeps its old value.
        set_sdk_param_FG_SHADING_APPLY_SETTINGS(f.ctx, 0, 1, false);
        EXPECT_EQ(f.ctx.cache(0).FG_SHADING_APPLY_SETTINGS, 0u);
    }
}

// Each directory name is 200 characters and they are nested until the path reaches at least 1500,
// so the file name passes 1023 characters while no single component is overlong. The name goes
// through the real setter, not `names`.
TEST(AutoShadingTest, LongFileNamesAreUsedWhole) {
    Fixture f;
    const std::string dir = f.dir.file(std::string(200, 'd'));
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    std::string path = dir;
    std::vector<std::string> made = {dir};
    while (path.size() < 1500) {
        path += "/" + std::string(200, 'n');
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        made.push_back(path);
    }
    const std::string name = path + "/black.tiff";
    shad::writeGray(name, 8, 1, 8, {9, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_GT(name.size(), 1023u);
    set_sdk_param_FG_SHADING_BLACK_FILENAME(f.ctx, 0, name.c_str(), true);
    EXPECT_EQ(f.apply(), 0);
    EXPECT_EQ(firstLine(f.offsets(), 8), std::vector<uint8_t>(8, 9));
    ::unlink(name.c_str());
    // The directories are removed deepest first, because each must be empty before it can be
    // removed.
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
}

// A failed upload keeps the new coefficients in the arrays; the normalisation value is stored only with an
// upload that succeeds.
TEST(AutoShadingTest, UploadFailureKeepsTheNewCoefficientsAndTheNormalisationInForce) {
    // Maximum value over 5 and 105 would store 100 as the normalisation. The failed load write
    // keeps 12 instead, while the offsets already hold the new 5s.
    Fixture f;
    f.ctx.cache(0).FG_SHADING_GAIN_CORRECTION_MODE = FG_MAX_VALUE;
    f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE = 12.0;
    f.names(f.image(8, 1, 8, std::vector<uint16_t>(8, 5)), f.image(8, 1, 8, std::vector<uint16_t>(8, 105)));
    f.ctx.failWrite("Device1_Process0_Shading_ShadingBuffer_LoadCoefficients", -55);
    EXPECT_EQ(f.apply(), -55);
    EXPECT_EQ(firstLine(f.offsets(), 8), std::vector<uint8_t>(8, 5));
    EXPECT_DOUBLE_EQ(f.ctx.cache(0).FG_SHADING_GAIN_NORMALIZATION_VALUE, 12.0);
    // Every file created for the failed upload is deleted again.
    EXPECT_EQ(f.ctx.host.deletes, f.ctx.host.creates);
}

}  // namespace
