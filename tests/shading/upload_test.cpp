// Upload of the coefficient arrays as temporary TIFF files, in every layout the shading hands out.
#include "shading_fixture.h"

namespace {

using namespace vexa::shading;
using shad::Context;

// Design paths of port 0 in the one-buffer layout: file 0 takes the offsets, file 1 the gains, and
// the load command follows both.
const std::string kFile0 = "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0";
const std::string kFile1 = "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 1";
const std::string kLoad = "Device1_Process0_Shading_ShadingBuffer_LoadCoefficients";

// What a coefficient file held at the moment the design was told to load it.
struct FileCheck {
    std::string name;
    // Whether the file was present on disk at inspection time.
    bool existed = false;
    unsigned width = 0, height = 0, bits = 0, samples = 0;
    // True only when the image read back has exactly the array's byte count and the same bytes.
    bool equal = false;
};

// Reads the named TIFF and compares it with a coefficient array. A non-zero IoReadTiff result
// counts as a successful read here. After a failed read, width, height and bits stay 0 and equal
// stays false. The byte count width * height * bits/8 assumes one sample of whole bytes per pixel.
FileCheck inspect(const std::string& name, const uint8_t* array, size_t bytes) {
    FileCheck c;
    c.name = name;
    c.existed = shad::exists(name);
    void* data = nullptr;
    if (IoReadTiff(name.c_str(), &data, &c.width, &c.height, &c.bits, &c.samples) != 0) {
        c.equal = static_cast<size_t>(c.width) * c.height * (c.bits / 8) == bytes &&
                  std::memcmp(data, array, bytes) == 0;
        // The pixel data that was read is released with free.
        std::free(data);
    }
    return c;
}

// Records the names handed to the design and inspects both files when the load command arrives.
struct LoadWatch {
    // The hook runs before the fake performs each design write, so at the load command both named
    // files still exist and can be read. A file name that was never written maps to an empty
    // string and fails the check.
    explicit LoadWatch(Context& ctx) {
        ctx.onWrite = [this, &ctx](const std::string& path, const void* value, FgParamTypes type) {
            if ((path == kFile0 || path == kFile1) && type == FG_PARAM_TYPE_CHAR_PTR)
                names[path] = static_cast<const char*>(value);
            if (path == kLoad) {
                const auto& s = ctx.host.store;
                atLoad.push_back(inspect(names[kFile0], s.offsetArray(0), s.offsetArrayBytes()));
                atLoad.push_back(inspect(names[kFile1], s.gainArray(0), s.gainArrayBytes()));
            }
        };
    }
    std::map<std::string, std::string> names;
    std::vector<FileCheck> atLoad;
};

// Full default layout: 16384 pixels wide, with arrays 8192 lines high.
TEST(ShadingUploadTest, DesignLoadsBothFullSizeFilesWhichAreRemovedAfterwards) {
    Context ctx(ShadingLayout{}, 2);
    LoadWatch watch(ctx);
    ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 0, 0);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(sm), 0);
    // A recognisable pattern on the first and the last line.
    for (int x = 0; x < 16384; ++x) {
        // x % 255 keeps every offset below the dead mark 255. x % 256 / 64 gives gain byte x %
        // 256, so gain byte 200 holds 200.
        ASSERT_EQ(Shad_SetSubValueLine(sm, x, 0, static_cast<float>(x % 255)), 0);
        ASSERT_EQ(Shad_SetMultValueLine(sm, x, 0, static_cast<float>(x % 256) / 64.0f), 0);
    }
    ASSERT_EQ(Shad_WriteActLine(sm, 0), 0);
    ASSERT_EQ(Shad_SetSubValueLine(sm, 16383, 0, 3.0f), 0);
    ASSERT_EQ(Shad_SetFixedPatternNoiseLine(sm, 1, 0, 1), 0);
    ASSERT_EQ(Shad_WriteActLine(sm, 8191), 0);

    ctx.clearLog();
    ASSERT_EQ(Shad_FreeAccess(sm), 0);
    // Exactly three design writes, in order: the two file names as strings, then 1 as a uint32
    // load command, all on DMA index 0.
    EXPECT_EQ(ctx.writeTrace().size(), 3u);
    const auto writes = ctx.writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].path, kFile0);
    EXPECT_EQ(writes[0].type, FG_PARAM_TYPE_CHAR_PTR);
    EXPECT_EQ(writes[1].path, kFile1);
    EXPECT_EQ(writes[1].type, FG_PARAM_TYPE_CHAR_PTR);
    EXPECT_EQ(writes[2].path, kLoad);
    EXPECT_EQ(writes[2].type, FG_PARAM_TYPE_UINT32_T);
    EXPECT_EQ(writes[2].value, 1u);
    for (const auto& a : writes) EXPECT_EQ(a.dma, 0);

    ASSERT_EQ(watch.atLoad.size(), 2u);
    for (const FileCheck& c : watch.atLoad) {
        SCOPED_TRACE(c.name);
        // Names come from the wrapper base's temporary files under /tmp.
        EXPECT_EQ(c.name.rfind("/tmp/coef-", 0), 0u);
        EXPECT_TRUE(c.existed);
        EXPECT_EQ(c.width, 16384u);
        EXPECT_EQ(c.height, 8192u);
        EXPECT_EQ(c.bits, 8u);
        EXPECT_EQ(c.samples, 1u);
        EXPECT_TRUE(c.equal);
        // Checked after the upload returned, unlike the existence check taken at the load command.
        EXPECT_FALSE(shad::exists(c.name));  // removed once the load command returned
    }
    // Offsets and gains go to distinct files.
    EXPECT_NE(watch.atLoad[0].name, watch.atLoad[1].name);
    const auto& s = ctx.host.store;
    // Pixel 1 of the last line holds the dead mark 255, and pixel 16383 holds offset 3.
    EXPECT_EQ(s.offsetArray(0)[8191 * 16384 + 1], 255);
    EXPECT_EQ(s.offsetArray(0)[8191 * 16384 + 16383], 3);
    EXPECT_EQ(s.gainArray(0)[200], 200);
    EXPECT_EQ(Fg_FreeShading(sm), 0);
}

// Every step of the upload that can fail: its code, which writes happened, and that no file is left.
struct FailCase {
    const char* name;
    // Sets up the failure on a fresh context before the upload.
    std::function<void(Context&)> arm;
    int code;
    std::vector<std::string> writes;  // paths written, in order (failed ones included)
};

// Each case arms one failure on a fresh context with both arrays present. A file that cannot be
// created yields FG_ERR_INVALID_PARAMETER. A path below /dev/null, which is not a directory, fails
// to write with -1. A design refusal passes its own code up. A load parameter forced to id 0
// yields FG_ERR_INVALID_PARAMETER, and the load command is never written. The expected write lists
// show the upload stopping at the failing step.
TEST(ShadingUploadTest, NoTemporaryFileIsLeftWhenAStepFails) {
    const FailCase cases[] = {
        {"first file cannot be made",
         [](Context& c) { c.host.failCreate = 1; },
         FG_ERR_INVALID_PARAMETER,
         {}},
        {"offset image cannot be written", [](Context& c) { c.host.unwritable = 1; }, -1, {}},
        {"design refuses the offset file", [](Context& c) { c.failWrite(kFile0, -91); }, -91, {kFile0}},
        {"second file cannot be made",
         [](Context& c) { c.host.failCreate = 2; },
         FG_ERR_INVALID_PARAMETER,
         {kFile0}},
        {"gain image cannot be written", [](Context& c) { c.host.unwritable = 2; }, -1, {kFile0}},
        {"design refuses the gain file", [](Context& c) { c.failWrite(kFile1, -92); }, -92, {kFile0, kFile1}},
        {"design refuses the load command",
         [](Context& c) { c.failWrite(kLoad, -93); },
         -93,
         {kFile0, kFile1, kLoad}},
        {"no such design parameter",
         [](Context& c) { c.forceId(kLoad, 0); },
         FG_ERR_INVALID_PARAMETER,
         {kFile0, kFile1}},
    };
    for (const FailCase& f : cases) {
        SCOPED_TRACE(f.name);
        Context ctx;
        ASSERT_TRUE(ctx.host.store.ensureOffsetArray(0));
        ASSERT_TRUE(ctx.host.store.ensureGainArray(0));
        f.arm(ctx);
        EXPECT_EQ(shad::codeOf([&] { uploadShading(ctx, ctx.host, 0); }), f.code);
        std::vector<std::string> paths;
        for (const auto& a : ctx.writes()) paths.push_back(a.path);
        EXPECT_EQ(paths, f.writes);
        // deleteCoefficientFile counts only non-null names, and names records every non-null name
        // handed out, so equal counts mean one deletion per file made.
        EXPECT_EQ(ctx.host.deletes, static_cast<int>(ctx.host.names.size()));
        // None of the files made is still on disk.
        for (const std::string& name : ctx.host.names) EXPECT_FALSE(shad::exists(name)) << name;
    }
}

TEST(ShadingUploadTest, UploadWithoutArraysSendsTheResetState) {
    Context ctx;
    LoadWatch watch(ctx);
    // Uploading before any array exists creates both arrays in the reset state and sends those.
    uploadShading(ctx, ctx.host, 0);
    ASSERT_EQ(watch.atLoad.size(), 2u);
    EXPECT_TRUE(watch.atLoad[0].equal);
    EXPECT_TRUE(watch.atLoad[1].equal);
    // That is 32 gain bytes of 0x40 for the 8 x 4 tiny layout.
    EXPECT_EQ(shad::gains(ctx, 0), std::vector<uint8_t>(32, 0x40));
    // Port 2 lies outside this two-port context.
    EXPECT_EQ(shad::codeOf([&] { uploadShading(ctx, ctx.host, 2); }), FG_ERR_INVALID_PARAMETER);
}

// ---- Every layout the shading hands out

// What the design was given at each load command: per coefficient file the image it named (8 or 16 bits, one
// sample), read back while the file still existed.
struct LoadedImage {
    unsigned width = 0, height = 0, bits = 0;
    std::vector<uint8_t> bytes;
};
// At each load command, reads back every named coefficient file of that buffer while the files
// still exist.
struct LayoutWatch {
    explicit LayoutWatch(Context& ctx) {
        ctx.onWrite = [this](const std::string& path, const void* value, FgParamTypes type) {
            if (type == FG_PARAM_TYPE_CHAR_PTR && path.find("CoefficientFile") != std::string::npos)
                named[path] = static_cast<const char*>(value);
            if (path.ends_with("LoadCoefficients")) {
                const std::string buffer =
                    path.substr(0, path.size() - std::string("LoadCoefficients").size());
                for (const auto& [file, name] : named) {
                    // A file belongs to the buffer when its path starts with the command's prefix
                    // and has no '_' after that prefix. With prefix "..._ShadingBuffer_", this
                    // excludes "..._ShadingBuffer_0_CoefficientFile 0" of a split buffer.
                    if (!file.starts_with(buffer) || file.find('_', buffer.size()) != std::string::npos)
                        continue;
                    LoadedImage image;
                    void* data = nullptr;
                    unsigned samples = 0;
                    // Only a successful read with one sample per pixel fills the bytes; otherwise
                    // the image is recorded empty and the later comparison fails.
                    if (IoReadTiff(name.c_str(), &data, &image.width, &image.height, &image.bits, &samples) !=
                            0 &&
                        samples == 1) {
                        const auto* b = static_cast<const uint8_t*>(data);
                        image.bytes.assign(b, b + size_t{image.width} * image.height * (image.bits / 8));
                    }
                    // free on a null pointer does nothing, so this also covers a failed read.
                    std::free(data);
                    loaded[file] = image;
                }
            }
        };
    }
    std::map<std::string, std::string> named;
    std::map<std::string, LoadedImage> loaded;
};

// One buffer (the offsets in file 0, the gains in file 1) or two split by column parity, with 8- or 16-bit
// coefficients: the images the design loads hold the arrays, each coefficient of a split array at pixel x / 2
// of the image of its column's parity (as two 8-bit pixels, low byte first, when it has 16 bits), each of one
// buffer whole in an image of its own width.
struct LayoutCase {
    const char* what;
    bool split;
    int bits;
};
const LayoutCase kLayouts[] = {
    {"one buffer, 8-bit", false, 8},
    {"one buffer, 16-bit", false, 16},
    {"split, 8-bit", true, 8},
    {"split, 16-bit", true, 16},
};

TEST(ShadingUploadTest, EveryLayoutHandsTheDesignItsArrays) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        ShadingLayout l = Context::tinyLayout();
        l.splitByColumnParity = c.split;
        l.offsetResolution = l.gainResolution = c.bits;
        // 16-bit gains use 12 fractional bits, 8-bit gains use 6.
        l.offsetPrecision = c.bits - l.scaleBits;
        l.gainPrecision = c.bits == 16 ? 12 : 6;
        Context ctx(l, 1);
        LayoutWatch watch(ctx);
        ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 0, 0);
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Shad_GetAccess(sm), 0);
        for (int y = 0; y < l.height; ++y) {
            for (int x = 0; x < l.width; ++x) {
                // Offsets 10 * y + x reach at most 37 and gains 1 + x / 8 at most 1.875, so no
                // value is clamped.
                ASSERT_EQ(Shad_SetSubValueLine(sm, x, 0, static_cast<float>(10 * y + x)), 0);
                ASSERT_EQ(Shad_SetMultValueLine(sm, x, 0, 1.0f + static_cast<float>(x) / 8.0f), 0);
            }
            ASSERT_EQ(Shad_WriteActLine(sm, y), 0);
        }
        ASSERT_EQ(Shad_FreeAccess(sm), 0);

        const auto& s = ctx.host.store;
        const size_t bytes = static_cast<size_t>(c.bits / 8);
        const auto buffer = [&](int array) {
            return c.split ? "Device1_Process0_Shading_ShadingBuffer_" + std::to_string(array) +
                                 "_CoefficientFile "
                           : std::string("Device1_Process0_Shading_ShadingBuffer_CoefficientFile ");
        };
        // A split layout has two buffers of two files each; one buffer has two files.
        ASSERT_EQ(watch.loaded.size(), c.split ? 4u : 2u);
        for (int array = 0; array < 2; ++array) {
            SCOPED_TRACE(array == 0 ? "offsets" : "gains");
            const uint8_t* held = array == 0 ? s.offsetArray(0) : s.gainArray(0);
            // The array is rebuilt from the images. It is sized by the offset array, which equals
            // the gain array because both resolutions are set to c.bits.
            std::vector<uint8_t> given(s.offsetArrayBytes());
            for (int parity = 0; parity < (c.split ? 2 : 1); ++parity) {
                // The two files of a split array are numbered by column parity. In one buffer the
                // file number is the array: 0 for offsets, 1 for gains.
                const std::string file = buffer(array) + std::to_string(c.split ? parity : array);
                ASSERT_EQ(watch.loaded.count(file), 1u) << file;
                const LoadedImage& image = watch.loaded.at(file);
                // Split images carry 8-bit pixels even for 16-bit coefficients.
                EXPECT_EQ(image.bits, c.split ? 8u : static_cast<unsigned>(c.bits)) << file;
                EXPECT_EQ(image.height, static_cast<unsigned>(l.height)) << file;
                const size_t rowBytes = image.width * (image.bits / 8);
                // For split 16-bit, 8 columns of 2 bytes spread over two images give 8 bytes per
                // row, that is 8 one-byte image pixels.
                ASSERT_EQ(rowBytes, static_cast<size_t>(l.width) * bytes / (c.split ? 2 : 1)) << file;
                for (int y = 0; y < l.height; ++y)
                    for (size_t j = 0; j < rowBytes / bytes; ++j) {
                        // Coefficient j of a split image lies at column 2j + parity; for example,
                        // j = 3 of the odd image is column 7.
                        const size_t x = c.split ? 2 * j + static_cast<size_t>(parity) : j;
                        const uint8_t* from = image.bytes.data() + y * rowBytes + j * bytes;
                        uint8_t* to = given.data() + (static_cast<size_t>(y) * l.width + x) * bytes;
                        if (bytes == 1 || !c.split) {
                            std::memcpy(to, from, bytes);
                        } else {
                            // The image holds the low byte first, so from[0] | from[1] << 8
                            // rebuilds the coefficient. It is then copied in host order to match
                            // the store's words.
                            const uint16_t word = static_cast<uint16_t>(from[0] | from[1] << 8);
                            std::memcpy(to, &word, 2);
                        }
                    }
            }
            EXPECT_EQ(given, std::vector<uint8_t>(held, held + s.offsetArrayBytes()));
        }
        // Every temporary file made was deleted.
        EXPECT_EQ(ctx.host.deletes, ctx.host.creates);
        EXPECT_EQ(Fg_FreeShading(sm), 0);
    }
}

}  // namespace
