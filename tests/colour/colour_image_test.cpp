// White balance, Bayer pixel format and phase, and the colour output format.
#include <cmath>
#include <limits>

#include "colour/white_balance.h"
#include "colour_fixture.h"
#include "formats.h"
#include "roi.h"

using namespace colour_test;
namespace colour = vexa::handlers::colour;

namespace {

struct Gain {
    const char* name;
    double colour::ColourCache::*cache;
    void (*set)(HandlerContext&, int, double, bool);
    void (*get)(HandlerContext&, int, double*);
    const char* tail;
};
const Gain kGains[] = {
    {"red", &colour::ColourCache::FG_SCALINGFACTOR_RED, colour::set_sdk_param_FG_SCALINGFACTOR_RED,
     colour::get_sdk_param_FG_SCALINGFACTOR_RED, "RedCoefficient"},
    {"green", &colour::ColourCache::FG_SCALINGFACTOR_GREEN, colour::set_sdk_param_FG_SCALINGFACTOR_GREEN,
     colour::get_sdk_param_FG_SCALINGFACTOR_GREEN, "GreenCoefficient"},
    {"blue", &colour::ColourCache::FG_SCALINGFACTOR_BLUE, colour::set_sdk_param_FG_SCALINGFACTOR_BLUE,
     colour::get_sdk_param_FG_SCALINGFACTOR_BLUE, "BlueCoefficient"},
};

const std::string kWhiteInit = "Bayer_White_BayerInit";
const std::string kBayerInit = "Bayer_Bayer_BayerInit";

}  // namespace

TEST(WhiteBalance, BoundsWritesAndPorts) {
    struct Case {
        double value;
        int code;
    };
    const Case cases[] = {{0.0, 0},
                          {3.9990234375, 0},
                          {1.0001, 0},
                          {4.0, FG_ERR_VALUE_REJECTED},
                          {-0.001, FG_ERR_VALUE_REJECTED},
                          {std::numeric_limits<double>::quiet_NaN(), FG_ERR_VALUE_REJECTED}};
    for (const Gain& g : kGains) {
        SCOPED_TRACE(g.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            Context ctx;
            EXPECT_EQ(codeOf([&] { g.set(ctx, 1, c.value, true); }), c.code);
            double port0 = 0.0;
            double port1 = 0.0;
            g.get(ctx, 0, &port0);
            g.get(ctx, 1, &port1);
            EXPECT_EQ(port0, 1.0);
            EXPECT_EQ(port1, c.code == 0 ? c.value : 1.0);
            ASSERT_EQ(ctx.writes().size(), c.code == 0 ? 1u : 0u);
            if (c.code == 0) {
                EXPECT_EQ(ctx.writes()[0].path, cam(1, std::string("Bayer_White_") + g.tail));
                EXPECT_EQ(ctx.writes()[0].type, FG_PARAM_TYPE_DOUBLE);
                EXPECT_EQ(ctx.writes()[0].dvalue, c.value);
                EXPECT_EQ(ctx.writes()[0].dma, 1);
            }
            EXPECT_TRUE(ctx.reads().empty());
        }
        // A failed write keeps the old gain; the line scans' coefficients have their own paths.
        AppletTraits rgb = colourTraits();
        rgb.colour.whiteBalance = colour::kRgbWhiteBalance;
        Context ctx(rgb);
        ctx.failWrite(cam(0, std::string("WhiteBalance_White_") + g.tail), -8);
        EXPECT_EQ(codeOf([&] { g.set(ctx, 0, 2.0, true); }), -8);
        EXPECT_EQ(ctx.cache(0).*(g.cache), 1.0);
        EXPECT_EQ(codeOf([&] { g.get(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
    }
}

// Every pixel format with every parity of the offsets: the phase, written to the white-balance stage and
// then to the Bayer stage.
TEST(BayerPhase, FormatsAndOffsetParities) {
    struct Case {
        uint32_t format;
        uint32_t phases[4];  // offsets (even, even), (odd x, even y), (even x, odd y), (odd, odd)
    };
    const Case cases[] = {
        {0x331, {0, 1, 2, 3}}, {0x341, {1, 0, 3, 2}}, {0x321, {2, 3, 0, 1}}, {0x311, {3, 2, 1, 0}}};
    for (const Case& c : cases) {
        for (uint32_t parity = 0; parity < 4; ++parity) {
            SCOPED_TRACE(testing::Message() << c.format << " parity " << parity);
            Context ctx;
            ctx.cache(1).FG_XOFFSET = 32 + (parity & 1);
            ctx.cache(1).FG_YOFFSET = 6 + (parity >> 1);
            colour::set_sdk_param_FG_PIXELFORMAT(ctx, 1, c.format, true);
            const uint32_t phase = c.phases[parity];
            EXPECT_EQ(ctx.writeTrace(),
                      (std::vector<std::string>{w(cam(1, kWhiteInit), phase), w(cam(1, kBayerInit), phase)}));
            EXPECT_EQ(ctx.cache(1).FG_PIXELFORMAT, c.format);
        }
    }
    for (uint32_t refused : {0x301u, 0x312u, 257u, 0x351u}) {
        Context ctx;
        EXPECT_EQ(codeOf([&] { colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, refused, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(ctx.cache(0).previousBayer, 2u);
    }
}

// The offsets rewrite the phase from the stored base; the height does not.
TEST(BayerPhase, OffsetsRewriteThePhase) {
    Context ctx;
    // Before any pixel format the stored base is the start value 2: y offset 1 writes 0.
    set_sdk_param_FG_YOFFSET(ctx, 0, 1, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(cam(0, "Buffer_0_DRAM_A_0_YOffset"), 1), w(cam(0, kWhiteInit), 0),
                                        w(cam(0, kBayerInit), 0)}));
    colour::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 0x311, true);  // BayerGR8 with y offset 1: phase 1
    EXPECT_EQ(ctx.stored(cam(0, kBayerInit)), 1u);
    set_sdk_param_FG_XOFFSET(ctx, 0, 16, true);
    EXPECT_EQ(ctx.stored(cam(0, kBayerInit)), 1u);
    set_sdk_param_FG_YOFFSET(ctx, 0, 2, true);
    EXPECT_EQ(ctx.stored(cam(0, kBayerInit)), 3u);
    ctx.clearLog();
    set_sdk_param_FG_HEIGHT(ctx, 0, 100, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(cam(0, "Buffer_0_DRAM_A_0_YLength"), 100)}));
}

// A refused phase write leaves the Bayer stage unwritten and puts back what the setter changed.
TEST(BayerPhase, FailedPhaseWrites) {
    {
        Context ctx;
        ctx.failWrite(cam(0, kWhiteInit), -31);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_YOFFSET(ctx, 0, 3, true); }), -31);
        EXPECT_EQ(ctx.cache(0).FG_YOFFSET, 0u);
        EXPECT_FALSE(ctx.has(cam(0, kBayerInit)));
        EXPECT_EQ(ctx.record(0, 200)->u.uiReg.to, 65535u);  // the partner's bound stays
    }
    for (const std::string& failing : {kWhiteInit, kBayerInit}) {
        SCOPED_TRACE(failing);
        Context ctx;
        colour::set_sdk_param_FG_PIXELFORMAT(ctx, 1, 0x331, true);  // GB: base 0
        ctx.failWrite(cam(1, failing), -32);
        colour::set_sdk_param_FG_PIXELFORMAT(ctx, 1, 0x341, false);
        EXPECT_EQ(ctx.cache(1).FG_PIXELFORMAT, 0x331u);
        EXPECT_EQ(ctx.cache(1).previousBayer, 0u);
        // The next offset write computes the phase from the format in force.
        ctx.clearFailures();
        set_sdk_param_FG_YOFFSET(ctx, 1, 1, true);
        EXPECT_EQ(ctx.stored(cam(1, kBayerInit)), 2u);
    }
}

TEST(ColourFormat, OnlyColour24) {
    Context ctx;
    set_sdk_param_FG_FORMAT(ctx, 0, 2, true);
    EXPECT_EQ(ctx.cache(0).FG_FORMAT, 2u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_FORMAT(ctx, 0, 3, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_FORMAT, 2u);
    EXPECT_TRUE(ctx.log().empty());
}
