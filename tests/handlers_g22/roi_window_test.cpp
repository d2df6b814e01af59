// Region of interest with the shading window: each geometry setter writes the frame buffer region, moves the
// 16384 x 8192 coefficient window with it (x in units of 8 columns), commands the window's update and narrows
// its partner's bound.
#include "g22_fixture.h"
#include "roi.h"

using namespace g22;

namespace {

// Selects which geometry setter run calls, so the cases can be written as data.
enum class Op { Width, Height, XOffset, YOffset };

// One setter call: its expected code, the exact writes in order, and optionally a partner record
// with the upper bound it must hold afterwards; boundId 0 skips that check.
struct Step {
    Op op;
    uint32_t value;
    int code;
    std::vector<std::pair<const char*, uint64_t>> writes;  // tails under Device1_Process<port>_
    int boundId = 0;                                       // partner record whose bound is checked
    uint32_t bound = 0;
};

// The steps of a case share one context, so each step sees the region left by the steps before it.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Dispatches to the setter chosen by op and passes throwOnError through, so a step can be repeated
// silently.
void run(Context& ctx, int port, Op op, uint32_t value, bool throwOnError) {
    switch (op) {
        case Op::Width:
            return set_sdk_param_FG_WIDTH(ctx, port, value, throwOnError);
        case Op::Height:
            return set_sdk_param_FG_HEIGHT(ctx, port, value, throwOnError);
        case Op::XOffset:
            return set_sdk_param_FG_XOFFSET(ctx, port, value, throwOnError);
        case Op::YOffset:
            return set_sdk_param_FG_YOFFSET(ctx, port, value, throwOnError);
    }
}

// Tails under Device1_Process<port>_: the Buffer registers hold the frame buffer region, the
// Shading registers the coefficient window, and UpdateROI commands the window to take its new
// geometry.
constexpr const char* kBufX = "Buffer_0_DRAM_A_0_XLength";
constexpr const char* kBufXOff = "Buffer_0_DRAM_A_0_XOffset";
constexpr const char* kBufY = "Buffer_0_DRAM_A_0_YLength";
constexpr const char* kBufYOff = "Buffer_0_DRAM_A_0_YOffset";
constexpr const char* kWinX = "Shading_ShadingBuffer_XLength";
constexpr const char* kWinXOff = "Shading_ShadingBuffer_XOffset";
constexpr const char* kWinY = "Shading_ShadingBuffer_YLength";
constexpr const char* kWinYOff = "Shading_ShadingBuffer_YOffset";
constexpr const char* kUpdate = "Shading_ShadingBuffer_UpdateROI";

const Case kCases[] = {
    {"width range before step",
     {{Op::Width, 16, FG_ERR_VALUE_REJECTED, {}},
      {Op::Width, 1000, FG_ERR_STEP, {}},
      {Op::Width, 16400, FG_ERR_VALUE_REJECTED, {}}}},
    {"width 1024 at x offset 0",
     {{Op::Width, 1024, 0, {{kBufX, 1024}, {kWinX, 128}, {kUpdate, 1}}, 300, 15360}}},
    {"x offset at the right edge",
     {{Op::Width, 32, 0, {{kBufX, 32}, {kWinX, 4}, {kUpdate, 1}}, 300, 16352},
      {Op::XOffset, 16352, 0, {{kBufXOff, 16352}, {kWinXOff, 2044}, {kUpdate, 1}}, 100, 32},
      {Op::Width, 48, FG_ERR_VALUE_REJECTED, {}},
      {Op::XOffset, 16360, FG_ERR_VALUE_REJECTED, {}},
      {Op::XOffset, 8, FG_ERR_STEP, {}}}},
    {"height beyond the buffer",
     {{Op::Height, 1, FG_ERR_VALUE_REJECTED, {}},
      {Op::Height, 2, 0, {{kBufY, 2}, {kWinY, 2}, {kUpdate, 1}}, 400, 65533},
      {Op::Height, 10000, 0, {{kBufY, 10000}, {kWinY, 8192}, {kUpdate, 1}}, 400, 55535}}},
    {"window at the buffer's end",
     {{Op::Height, 1000, 0, {{kBufY, 1000}, {kWinY, 1000}, {kUpdate, 1}}},
      {Op::YOffset, 8000, 0, {{kBufYOff, 8000}, {kWinY, 192}, {kWinYOff, 8000}, {kUpdate, 1}}, 200, 57535}}},
    {"window past the buffer and back",
     {{Op::Height, 1000, 0, {{kBufY, 1000}, {kWinY, 1000}, {kUpdate, 1}}},
      {Op::YOffset, 9000, 0, {{kBufYOff, 9000}, {kWinY, 2}, {kWinYOff, 8190}, {kUpdate, 1}}},
      {Op::YOffset, 0, 0, {{kBufYOff, 0}, {kWinY, 1000}, {kWinYOff, 0}, {kUpdate, 1}}}}},
    {"height set below the buffer's end",
     {{Op::YOffset, 9000, 0, {{kBufYOff, 9000}, {kWinY, 2}, {kWinYOff, 8190}, {kUpdate, 1}}},
      {Op::Height, 1000, 0, {{kBufY, 1000}, {kWinY, 2}, {kUpdate, 1}}, 400, 64535}}},
    {"y offset up to the vertical limit",
     {{Op::Height, 1000, 0, {{kBufY, 1000}, {kWinY, 1000}, {kUpdate, 1}}},
      {Op::YOffset, 64536, FG_ERR_VALUE_REJECTED, {}},
      {Op::YOffset, 64535, 0, {{kBufYOff, 64535}, {kWinY, 2}, {kWinYOff, 8190}, {kUpdate, 1}}, 200, 1000},
      {Op::Height, 1001, FG_ERR_VALUE_REJECTED, {}}}},
};

}  // namespace

// Each case runs on a fresh context per port; clearing the log per step makes the trace hold that
// step's writes only, and each write must carry the port as DMA index.
TEST(RegionWithShadingWindow, WritesAndBoundsOfEverySetter) {
    for (const Case& c : kCases) {
        for (int port : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " port " + std::to_string(port));
            Context ctx;
            for (const Step& s : c.steps) {
                SCOPED_TRACE("value " + std::to_string(s.value));
                ctx.clearLog();
                EXPECT_EQ(codeOf([&] { run(ctx, port, s.op, s.value, true); }), s.code);
                std::vector<std::string> expected;
                for (const auto& [tail, v] : s.writes) expected.push_back(w(proc(port, tail), v));
                EXPECT_EQ(ctx.writeTrace(), expected);
                for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
                // The partner bound is the limit minus the value, e.g. width 32 bounds the x
                // offset at 16384 - 32 = 16352.
                if (s.boundId != 0) {
                    EXPECT_EQ(ctx.rec(port, s.boundId).u.uiReg.to, s.bound);
                }
                // A rejected value is silent without throwOnError.
                if (s.code != 0) {
                    ctx.clearLog();
                    EXPECT_NO_THROW(run(ctx, port, s.op, s.value, false));
                    EXPECT_TRUE(ctx.log().empty());
                }
            }
        }
    }
}

// A failing window write: the cache returns, the frame buffer keeps the new region, the bound stays.
TEST(RegionWithShadingWindow, AFailingWindowWriteRestoresTheCacheOnly) {
    // Which window write fails, the frame buffer tail written before it, the cached field and the
    // partner record whose bound must not move.
    struct Failure {
        Op op;
        uint32_t value;
        const char* failing;
        const char* bufferTail;
        uint32_t PortCache::*cached;
        int boundId;
    };
    const Failure cases[] = {
        {Op::Width, 2048, kWinX, kBufX, &PortCache::FG_WIDTH, 300},
        {Op::XOffset, 64, kUpdate, kBufXOff, &PortCache::FG_XOFFSET, 100},
        {Op::Height, 500, kWinY, kBufY, &PortCache::FG_HEIGHT, 400},
        {Op::YOffset, 100, kWinYOff, kBufYOff, &PortCache::FG_YOFFSET, 200},
    };
    for (const Failure& f : cases) {
        for (bool throwOnError : {true, false}) {
            SCOPED_TRACE(std::string(f.failing) + (throwOnError ? " throwing" : " silent"));
            Context ctx;
            // Cache and bound are taken before the call, so the checks compare against the start
            // values.
            const uint32_t before = ctx.cache(1).*f.cached;
            const uint32_t bound = ctx.rec(1, f.boundId).u.uiReg.to;
            ctx.failWrite(proc(1, f.failing), -17);
            // Without throwOnError the -17 is swallowed and codeOf sees 0, yet the cache is still
            // put back.
            EXPECT_EQ(codeOf([&] { run(ctx, 1, f.op, f.value, throwOnError); }), throwOnError ? -17 : 0);
            EXPECT_EQ(ctx.cache(1).*f.cached, before);
            // The frame buffer register is written before the window, so it already holds the new
            // value when the window write fails.
            EXPECT_EQ(ctx.stored(proc(1, f.bufferTail)), f.value);
            EXPECT_EQ(ctx.rec(1, f.boundId).u.uiReg.to, bound);
        }
    }
}

// Without a shading buffer the same setters write the frame buffer region only.
TEST(RegionWithShadingWindow, AppletsWithoutShadingWriteNoWindow) {
    // Window sizes of 0 mean no shading: no Shading write or update follows, and a y offset of
    // 9000 goes to the frame buffer unchanged.
    AppletTraits traits = twoCameraTraits();
    traits.image.shadingWindowColumns = 0;
    traits.image.shadingWindowLines = 0;
    vexa::test::FakeContext ctx(traits, 2);
    set_sdk_param_FG_WIDTH(ctx, 0, 64, true);
    set_sdk_param_FG_HEIGHT(ctx, 0, 2, true);
    set_sdk_param_FG_XOFFSET(ctx, 0, 16, true);
    set_sdk_param_FG_YOFFSET(ctx, 0, 9000, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(proc(0, kBufX), 64), w(proc(0, kBufY), 2), w(proc(0, kBufXOff), 16),
                                        w(proc(0, kBufYOff), 9000)}));
}
