// The image path of the one-camera Bayer numbers (8/10-bit camera with 1024-entry colour tables, 8/10/12-bit
// camera with 4096 entries, taken as inputs of the kind's builder): the pixel format with the Bayer phase and
// the design's depth selector, the colour output paths, the colour curve and its inversion, and the unpacked
// region of the 12-bit design.
#include <cmath>
#include <span>

#include "engine/setters.h"
#include "lut.h"
#include "onecam_fixture.h"
#include "outputpath/output_paths.h"
#include "roi.h"

using namespace onecam;
namespace colour = vexa::handlers::colour;

namespace {

struct Variant {
    const char* name;  // what the numbers are
    std::span<const EnumField> formats;
    colour::DepthSelect depth;
    uint32_t bits;
    const char* selector;  // the depth selector's design path
};
const Variant kBayer10 = {"8/10-bit camera", vexa::tables::cxp_pixel_format_bayer8_10, colour::kTo10BitSelect,
                          10, "Device1_Process0_To10Bit_Enable10Bit_SelectSource"};
const Variant kBayer12 = {"8/10/12-bit camera", vexa::tables::cxp_pixel_format_bayer8_10_12,
                          colour::k12BitSelect, 12,
                          "Device1_Process0_12BitSelector_PixelFormat_SelectSource"};
const Variant kVariants[] = {kBayer10, kBayer12};

struct BayerContext : vexa::test::FakeContext {
    explicit BayerContext(const Variant& v)
        : FakeContext(vexa::engine::onecam::bayerAreaTraits(v.formats, v.depth, v.bits), 1) {
        addUIntRecord(0, 100, 32, 16384, 7);
        addUIntRecord(0, 200, 2, 65535, 7);
        addUIntRecord(0, 300, 0, 16352, 7);
        addUIntRecord(0, 400, 0, 16777216, 7);
        for (int id : {300000, 300002, 300003, 300004, 300005}) addRecord(0, id, 7);
        vexa::handlers::outputpath::takeFixedOutputPaths(*this, 0);
    }
};

// The 12-bit camera with BayerRG12 (base phase 2) in force.
struct Bayer12Context : BayerContext {
    Bayer12Context() : BayerContext(kBayer12) {
        colour::set_sdk_param_FG_PIXELFORMAT(*this, 0, 0x323, true);
        clearLog();
    }
};

const std::string kWhiteInit = proc("Bayer_White_BayerInit");
const std::string kBayerInit = proc("Bayer_Bayer_BayerInit");

// Both banks get the value; the phase goes to both Bayer stages.
std::vector<std::string> banks(const std::string& what, uint64_t v) {
    return {w(bank(0, what), v), w(bank(1, what), v)};
}
std::vector<std::string> phase(uint64_t v) {
    return {w(kWhiteInit, v), w(kBayerInit, v)};
}

LutTable& channel(HandlerContext& ctx, int k) {
    return ctx.cache(0).*(kColourLut[k].entries);
}

}  // namespace

// Every format of each camera with every parity of the offsets: the phase to the white-balance stage, then
// to the Bayer stage, then the depth selector's value.
TEST(BayerOneCamera, PixelFormatsWithEveryOffsetParity) {
    // Phases by colour order (bits 4 to 7 of the format) for offsets (even, even), (odd x, even y),
    // (even x, odd y), (odd, odd); the base phase is the first.
    const uint32_t phases[5][4] = {{}, {3, 2, 1, 0}, {2, 3, 0, 1}, {0, 1, 2, 3}, {1, 0, 3, 2}};
    struct Depth {
        uint32_t code, select10, select12;
    };
    const Depth depths[] = {{1, 0, 0}, {2, 1, 1}, {3, 0, 2}};
    size_t checked = 0;
    for (const Variant& v : kVariants) {
        for (const EnumField& format : v.formats) {
            const uint32_t order = (format.value >> 4) & 0xf;
            const uint32_t depth = format.value & 0xf;
            const uint32_t select = v.bits == 10 ? depths[depth - 1].select10 : depths[depth - 1].select12;
            for (uint32_t parity = 0; parity < 4; ++parity) {
                SCOPED_TRACE(testing::Message() << v.name << " " << format.name << " parity " << parity);
                BayerContext ctx(v);
                ctx.cache(0).FG_XOFFSET = 32 + (parity & 1);
                ctx.cache(0).FG_YOFFSET = 6 + (parity >> 1);
                colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, format.value, true);
                const uint32_t phase = phases[order][parity];
                EXPECT_EQ(ctx.writeTrace(),
                          (std::vector<std::string>{w(kWhiteInit, phase), w(kBayerInit, phase),
                                                    w(v.selector, select)}));
                EXPECT_EQ(ctx.cache(0).FG_PIXELFORMAT, format.value);
                EXPECT_EQ(ctx.cache(0).previousBayer, phases[order][0]);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, (8u + 12u) * 4u);

    // Formats the camera does not have: refused before anything changes.
    const std::pair<const Variant*, uint32_t> refused[] = {
        {&kBayer10, 787}, {&kBayer10, 0x344}, {&kBayer10, 257}, {&kBayer12, 0x344}, {&kBayer12, 0x314}};
    for (const auto& [v, value] : refused) {
        SCOPED_TRACE(testing::Message() << v->name << " " << value);
        BayerContext ctx(*v);
        EXPECT_EQ(codeOf([&] { colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, value, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(ctx.cache(0).previousBayer, 2u);
    }
}

// A phase or depth write that fails puts the format and its base phase back: the next offset writes the
// phase of the format still in force, and the stages after the failing write stay unwritten.
TEST(BayerOneCamera, AFailedPhaseOrDepthWriteKeepsTheFormatInForce) {
    for (const Variant& v : kVariants) {
        for (const std::string& failing : {kWhiteInit, kBayerInit, std::string(v.selector)}) {
            SCOPED_TRACE(std::string(v.name) + " " + failing);
            BayerContext ctx(v);
            colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 0x331, true);  // BayerGB8: base 0
            ctx.clearLog();
            ctx.failWrite(failing, -32);
            EXPECT_EQ(codeOf([&] { colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 0x322, true); }), -32);
            EXPECT_EQ(ctx.cache(0).FG_PIXELFORMAT, 0x331u);
            EXPECT_EQ(ctx.cache(0).previousBayer, 0u);
            const auto trace = ctx.writeTrace();
            if (failing == kWhiteInit) {
                EXPECT_EQ(trace, std::vector<std::string>{w(kWhiteInit, 2) + " !-32"});
            } else if (failing == kBayerInit) {
                EXPECT_EQ(trace, (std::vector<std::string>{w(kWhiteInit, 2), w(kBayerInit, 2) + " !-32"}));
            }
            ctx.clearFailures();
            set_sdk_param_FG_YOFFSET(ctx, 0, 1, true);
            EXPECT_EQ(ctx.stored(kBayerInit), 2u);
        }
    }
}

// The output format selects the path that carries it and discards the two others, in the order selector,
// 16-bit, 8-bit, 10-bit path; a format no path carries is refused with nothing written.
TEST(BayerOneCamera, OutputFormatPaths) {
    const std::string select = proc("OutputFormat_FG_FORMAT_SelectSource");
    const std::string discard16 = proc("OutputFormat_VirtualTrash16Bit_EnableTrash_Value");
    const std::string discard8 = proc("OutputFormat_VirtualTrash8Bit_EnableTrash_Value");
    const std::string discard10 = proc("OutputFormat_VirtualTrash10Bit_EnableTrash_Value");
    struct Case {
        uint32_t format;
        int code;
        uint32_t selected, d16, d8, d10;
    };
    const Case cases[] = {{2, 0, 1, 1, 0, 1},
                          {5, 0, 2, 1, 1, 0},
                          {6, 0, 0, 0, 1, 1},
                          {3, FG_ERR_VALUE_REJECTED, 0, 0, 0, 0},
                          {1, FG_ERR_VALUE_REJECTED, 0, 0, 0, 0},
                          {7, FG_ERR_VALUE_REJECTED, 0, 0, 0, 0}};
    for (const Variant& v : kVariants) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << v.name << " format " << c.format);
            BayerContext ctx(v);
            ctx.cache(0).FG_FORMAT = 2;
            EXPECT_EQ(codeOf([&] { colour::set_sdk_param_FG_FORMAT(ctx, 0, c.format, true); }), c.code);
            if (c.code != 0) {
                EXPECT_TRUE(ctx.log().empty());
                EXPECT_EQ(ctx.cache(0).FG_FORMAT, 2u);
                continue;
            }
            EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(select, c.selected), w(discard16, c.d16),
                                                                  w(discard8, c.d8), w(discard10, c.d10)}));
            EXPECT_EQ(ctx.cache(0).FG_FORMAT, c.format);
        }
    }
    // A discard switch that cannot be written: the format goes back, the writes before it stay.
    BayerContext ctx(kBayer12);
    ctx.cache(0).FG_FORMAT = 2;
    ctx.failWrite(discard8, -17);
    colour::set_sdk_param_FG_FORMAT(ctx, 0, 6, false);
    EXPECT_EQ(ctx.cache(0).FG_FORMAT, 2u);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(select, 0), w(discard16, 0), w(discard8, 1) + " !-17"}));
}

// The colour curve of 1024 and 4096 entries, written to red, green and blue; a product too large for the
// table saturates at the largest entry.
TEST(BayerOneCamera, ColourCurves) {
    struct Case {
        const Variant* variant;
        const char* what;
        double offset, gain, gamma;
        uint32_t invert;
        std::vector<std::pair<uint32_t, uint32_t>> entries;  // input, output
    };
    const Case cases[] = {
        {&kBayer10, "identity", 0, 1, 1, 0, {{0, 0}, {1, 1}, {512, 512}, {1023, 1023}}},
        {&kBayer10, "inverted", 0, 1, 1, 1, {{0, 1023}, {1, 1022}, {1023, 0}}},
        {&kBayer10, "gain 2", 0, 2, 1, 0, {{1, 2}, {511, 1022}, {512, 1023}, {1023, 1023}}},
        {&kBayer10, "gain 2 inverted", 0, 2, 1, 1, {{1, 1021}, {511, 1}, {512, 0}, {1023, 0}}},
        {&kBayer10, "offset -1", -1, 1, 1, 0, {{0, 0}, {1022, 0}, {1023, 0}}},
        {&kBayer10, "offset -1 inverted", -1, 1, 1, 1, {{0, 1023}, {1022, 1023}, {1023, 1023}}},
        {&kBayer12, "identity", 0, 1, 1, 0, {{0, 0}, {2048, 2048}, {4095, 4095}}},
        {&kBayer12, "inverted", 0, 1, 1, 1, {{0, 4095}, {4095, 0}}},
        {&kBayer12, "gain 2", 0, 2, 1, 0, {{2047, 4094}, {2048, 4095}, {4095, 4095}}},
        {&kBayer12, "gamma 2", 0, 1, 2, 0, {{0, 0}, {1024, 2048}, {4095, 4095}}},
        // (i / 4095 * 4096)^2 * 4095 passes 2^31 from the top entries on.
        {&kBayer12, "gain 4096 gamma 0.5", 0, 4096, 0.5, 0, {{0, 0}, {1, 4095}, {4095, 4095}}},
        {&kBayer12, "gain 4096 gamma 0.001", 0, 4096, 0.001, 0, {{0, 0}, {1, 4095}, {4095, 4095}}},
        {&kBayer12, "gain 4096 gamma 0.5 inverted", 0, 4096, 0.5, 1, {{0, 4095}, {4095, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant->name << " " << c.what);
        BayerContext ctx(*c.variant);
        PortCache& p = ctx.cache(0);
        p.FG_PROCESSING_OFFSET = c.offset;
        p.FG_PROCESSING_GAIN = c.gain;
        p.FG_PROCESSING_GAMMA = c.gamma;
        p.FG_PROCESSING_INVERT = c.invert;
        set_sdk_param_FG_LUT_TYPE(ctx, 0, LUT_TYPE_PROCESSING, true);
        const auto writes = ctx.writes();
        ASSERT_EQ(writes.size(), 3u);
        const uint32_t size = 1u << c.variant->bits;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(writes[k].path,
                      "Device1_Process0_LookupTable_" + std::string("RGB").substr(k, 1) + "_LUTcontent");
            ASSERT_EQ(writes[k].count, size);
            for (const auto& [in, out] : c.entries) {
                EXPECT_EQ(writes[k].elements[in], out) << k << " [" << in << "]";
                EXPECT_EQ(channel(ctx, k)[in], out) << k << " [" << in << "]";
            }
        }
    }
}

// The invert switch runs the curve again; with user tables it only caches, and a table the design refuses
// puts the switch back.
TEST(BayerOneCamera, InvertRunsTheCurveAgain) {
    BayerContext ctx(kBayer12);
    set_sdk_param_FG_LUT_TYPE(ctx, 0, LUT_TYPE_PROCESSING, true);
    ctx.clearLog();
    set_sdk_param_FG_PROCESSING_INVERT(ctx, 0, 1, true);
    ASSERT_EQ(ctx.writes().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(channel(ctx, k)[0], 4095u);
        EXPECT_EQ(channel(ctx, k)[4000], 95u);
    }
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_PROCESSING_INVERT(ctx, 0, 2, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_PROCESSING_INVERT, 1u);

    ctx.clearLog();
    ctx.failWrite("Device1_Process0_LookupTable_G_LUTcontent", -9);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_PROCESSING_INVERT(ctx, 0, 0, true); }), -9);
    EXPECT_EQ(ctx.cache(0).FG_PROCESSING_INVERT, 1u);
    EXPECT_EQ(channel(ctx, 1)[0], 4095u);  // green and blue keep the tables the design holds
    EXPECT_EQ(channel(ctx, 2)[0], 4095u);

    ctx.clearFailures();
    set_sdk_param_FG_LUT_TYPE(ctx, 0, LUT_TYPE_CUSTOM, true);
    ctx.clearLog();
    set_sdk_param_FG_PROCESSING_INVERT(ctx, 0, 0, true);
    EXPECT_EQ(ctx.cache(0).FG_PROCESSING_INVERT, 0u);
    EXPECT_TRUE(ctx.writes().empty());
}

// The 12-bit design's region without packing: x offset and width within 16384 pixels, in steps of 16, to
// both frame buffer banks; the offsets then rewrite the Bayer phase; each setter then narrows its partner.
TEST(BayerOneCamera, UnpackedRegionOverBothBanks) {
    const RegionCase cases[] = {
        {"width 1024", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 1024, 0, banks("XLength", 1024), 300, 15360},
        {"width 16384", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16384, 0, banks("XLength", 16384), 300, 0},
        {"width 16400", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16400, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"width 16", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 16, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"width 40", 1024, 0, 1024, 0, set_sdk_param_FG_WIDTH, 40, FG_ERR_STEP, {}, 0, 0},
        {"x offset 1024", 1024, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 1024, 0,
         join(banks("XOffset", 1024), phase(2)), 100, 15360},
        {"x offset 16352", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 16352, 0,
         join(banks("XOffset", 16352), phase(2)), 100, 32},
        {"x offset 16368", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 16368, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"x offset 8", 32, 0, 1024, 0, set_sdk_param_FG_XOFFSET, 8, FG_ERR_STEP, {}, 0, 0},
        {"height 2", 1024, 0, 1024, 0, set_sdk_param_FG_HEIGHT, 2, 0, banks("YLength", 2), 400, 65533},
        {"height 1", 1024, 0, 1024, 0, set_sdk_param_FG_HEIGHT, 1, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"height 1000 under y offset 64535", 1024, 0, 10, 64535, set_sdk_param_FG_HEIGHT, 1000, 0,
         banks("YLength", 1000), 400, 64535},
        {"y offset 7", 1024, 0, 1024, 0, set_sdk_param_FG_YOFFSET, 7, 0, join(banks("YOffset", 7), phase(0)),
         200, 65528},
        {"y offset 64511", 1024, 0, 1024, 0, set_sdk_param_FG_YOFFSET, 64511, 0,
         join(banks("YOffset", 64511), phase(0)), 200, 1024},
        {"y offset 64512",
         1024,
         0,
         1024,
         0,
         set_sdk_param_FG_YOFFSET,
         64512,
         FG_ERR_VALUE_REJECTED,
         {},
         0,
         0},
    };
    expectRegionCases<Bayer12Context>(cases);
}

// A y offset that the second bank refuses: the first bank keeps the new offset, the cache, the phase and the
// height's bound stay as they were.
TEST(BayerOneCamera, AFailedSecondBankYOffsetLeavesCachePhaseAndBound) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        BayerContext ctx(v);
        colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 0x311, true);  // BayerGR8: phase 3
        set_sdk_param_FG_HEIGHT(ctx, 0, 1024, true);
        set_sdk_param_FG_YOFFSET(ctx, 0, 2, true);
        ctx.clearLog();
        ctx.failWrite(bank(1, "YOffset"), -77);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_YOFFSET(ctx, 0, 5, true); }), -77);
        EXPECT_EQ(ctx.writeTrace(),
                  (std::vector<std::string>{w(bank(0, "YOffset"), 5), w(bank(1, "YOffset"), 5) + " !-77"}));
        EXPECT_EQ(ctx.cache(0).FG_YOFFSET, 2u);
        EXPECT_EQ(ctx.stored(kBayerInit), 3u);
        EXPECT_EQ(ctx.record(0, 200)->u.uiReg.to, 65533u);
    }
}

// The line-gap bound of the 12-bit camera's simulator (12 pixels per 8 ns clock) is taken from the width as
// applied, rounded up to whole clocks: width 1024 runs as 1032, so at 1,000,000 lines per second a line has
// room for 1500 - 1032 - 12 = 456 pixels of gap, not 464. The gap itself is set in pixel-frequency mode only,
// within 65536 pixels beside the applied width, the gap too in whole clocks.
TEST(BayerOneCamera, LineGapBoundOfTheAppliedSimulatorWidth) {
    AppletTraits traits =
        vexa::engine::onecam::bayerAreaTraits(kBayer12.formats, kBayer12.depth, kBayer12.bits);
    traits.simulator.pixelsPerClock = 12;
    traits.simulator.maxPixelFrequency = 1.5e9;
    vexa::test::FakeContext ctx(traits, 1);
    ctx.addSimulatorRecords(0);
    initCameraSimulator(ctx, 0);
    set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 1024, true);
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 1, true);
    set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, 1e6, true);
    uint32_t width = 0;
    get_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, &width);
    EXPECT_EQ(width, 1032u);
    EXPECT_EQ(cameraSimulatorLineGapBound(ctx, 0), 456u);
    EXPECT_EQ(ctx.record(0, 30105)->u.uiReg.to, 456u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0, 456, true); }),
              FG_ERR_VALUE_REJECTED)
        << "the line rate fixes the line in this mode";

    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 0, true);
    EXPECT_EQ(cameraSimulatorLineGapBound(ctx, 0), 65536u - 1032u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0, 64505, true); }),
              FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0, 64500, true); }), 0);
    EXPECT_EQ(ctx.cache(0).used_line_gap, 64500u);
}
