// Line geometry with each set of line numbers: width and x offset against minimum, step and the
// 16384-pixel line, written to every frame-buffer bank and, as mirror words, to every mirror memory; the
// height to every bank and then the trigger's line window; line mirroring.
#include "line/line_geometry.h"
#include "line/image_trigger.h"
#include "line_fixture.h"

using namespace line_test;
using namespace vexa::handlers::line;

namespace {

// addRecords gives these width and x offset records unsigned bounds of 8..16384 and 0..16376. The
// width and offset setters then move each other's upper bound.
constexpr int kIdWidth = 100;
constexpr int kIdXOffset = 300;

// Writes XLength to every bank, then to every mirror memory in mirror words, then the last word
// index. For example, width 1024 with 4 pixels per word gives 256 to each memory and 255 as
// LineWidthMinus1.
std::vector<std::string> widthWrites(const LineNumbers& a, int port, uint32_t width) {
    std::vector<std::string> out;
    for (uint32_t k = 0; k < a.banks; ++k)
        out.push_back(w(proc(port, "Buffer_0_DRAM_A_" + std::to_string(k) + "_XLength"), width));
    for (uint32_t k = 0; k < a.mirrors; ++k)
        out.push_back(w(proc(port, "LineMirrorX_Memory_Mem" + std::to_string(k) + "_XLength"),
                        width / a.pixelsPerMirrorWord));
    out.push_back(
        w(proc(port, "LineMirrorX_AddrGen_LineWidthMinus1_Value"), width / a.pixelsPerMirrorWord - 1));
    return out;
}

std::vector<std::string> bankWrites(const LineNumbers& a, int port, const std::string& what, uint32_t value) {
    std::vector<std::string> out;
    for (uint32_t k = 0; k < a.banks; ++k)
        out.push_back(w(proc(port, "Buffer_0_DRAM_A_" + std::to_string(k) + "_" + what), value));
    return out;
}

// Covers every set and port, with widths 1024, the full 16384 line and the set's own minimum.
TEST(LineWidth, WritesEveryBankAndMirrorMemoryAndBoundsTheXOffset) {
    for (const LineNumbers& a : kLineNumberSets)
        for (int port = 0; port < a.ports; ++port)
            for (uint32_t width : {1024u, 16384u, a.widthMin}) {
                SCOPED_TRACE(testing::Message() << a.name << " port " << port << " width " << width);
                Context ctx(a);
                set_sdk_param_FG_WIDTH(ctx, port, width, true);
                EXPECT_EQ(ctx.writeTrace(), widthWrites(a, port, width));
                for (const auto& access : ctx.writes()) EXPECT_EQ(access.dma, port);
                EXPECT_EQ(ctx.cache(port).FG_WIDTH, width);
                // The x offset may only grow until the line is full: 16384 minus the width.
                EXPECT_EQ(ctx.rec(port, kIdXOffset).u.uiReg.to, 16384 - width);
            }
}

// In the default set, 16384 pixels over 4 pixels per word is 4096 words for each of the two
// memories, and 4095 as the last index. The offset bound drops to 0.
TEST(LineWidth, WorkedValuesOfTwoMirrorsOfFourPixels) {
    Context ctx;
    set_sdk_param_FG_WIDTH(ctx, 0, 16384, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(proc(0, "Buffer_0_DRAM_A_0_XLength"), 16384),
                                        w(proc(0, "LineMirrorX_Memory_Mem0_XLength"), 4096),
                                        w(proc(0, "LineMirrorX_Memory_Mem1_XLength"), 4096),
                                        w(proc(0, "LineMirrorX_AddrGen_LineWidthMinus1_Value"), 4095)}));
    EXPECT_EQ(ctx.rec(0, kIdXOffset).u.uiReg.to, 0u);
}

// Minimum, line limit and step, in this order, for each set of numbers; a refused width writes nothing.
TEST(LineWidth, RefusesBelowMinimumBeyondTheLineAndOffStep) {
    for (const LineNumbers& a : kLineNumberSets) {
        SCOPED_TRACE(a.name);
        // With the x offset at the last place the minimum width fits, one more step overruns the
        // line. For example, in the first set the offset is 16376, width 8 ends at 16384 and width
        // 12 would end at 16388.
        const uint32_t lastOffset = 16384 - a.widthMin;
        struct Case {
            uint32_t xOffset, width;
            int code;
        };
        const Case cases[] = {
            {lastOffset, a.widthMin, 0},
            {lastOffset, a.widthMin + a.widthStep, FG_ERR_VALUE_REJECTED},
            {0, a.widthMin - 1, FG_ERR_VALUE_REJECTED},  // below the minimum before the step
            {0, 16384 + a.widthStep, FG_ERR_VALUE_REJECTED},
            {0, a.widthMin + a.widthStep / 2, FG_ERR_STEP},
            {0, 16384 - a.widthStep / 2, FG_ERR_STEP},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "x offset " << c.xOffset << " width " << c.width);
            Context ctx(a);
            ctx.cache(0).FG_XOFFSET = c.xOffset;
            EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 0, c.width, true); }), c.code);
            // A refused width writes nothing, and leaves both the cached width at 1024 and the
            // offset bound at its start value 16376.
            if (c.code != 0) {
                EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 0, c.width, false); }), 0);
                EXPECT_TRUE(ctx.writes().empty());
                EXPECT_EQ(ctx.cache(0).FG_WIDTH, 1024u);
                EXPECT_EQ(ctx.rec(0, kIdXOffset).u.uiReg.to, 16376u);
            }
        }
    }
}

TEST(LineWidth, FailedWriteRestoresTheWidthAndLeavesTheBound) {
    Context ctx(kTwoCamerasTwoBanks);
    // This set has two banks and four mirror memories, so Mem3 is the sixth write.
    ctx.failWrite(proc(0, "LineMirrorX_Memory_Mem3_XLength"), -17);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 0, 2048, true); }), -17);
    EXPECT_EQ(ctx.cache(0).FG_WIDTH, 1024u);
    EXPECT_EQ(ctx.rec(0, kIdXOffset).u.uiReg.to, 16376u);
    EXPECT_EQ(ctx.writes().size(), 6u);  // two banks, four memories, the last failed
}

// Offset 15360 leaves room for the cached width 1024 exactly, so the width bound becomes 1024. One
// more step then overruns the line.
TEST(LineXOffset, WritesEveryBankAndBoundsTheWidth) {
    for (const LineNumbers& a : kLineNumberSets) {
        SCOPED_TRACE(a.name);
        Context ctx(a);
        set_sdk_param_FG_XOFFSET(ctx, 0, 15360, true);
        EXPECT_EQ(ctx.writeTrace(), bankWrites(a, 0, "XOffset", 15360));
        EXPECT_EQ(ctx.rec(0, kIdWidth).u.uiReg.to, 1024u);
        ctx.clearLog();
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 0, 15360 + a.widthStep, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 0, a.widthStep / 2, true); }), FG_ERR_STEP);
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(ctx.cache(0).FG_XOFFSET, 15360u);
    }
}

// The height is written to every bank's YLength first, then the line window follows. Outside mode
// 8 the window takes the height as its line count.
TEST(LineHeight, WritesEveryBankThenTheLineWindow) {
    for (const LineNumbers& a : kLineNumberSets) {
        SCOPED_TRACE(a.name);
        Context ctx(a);
        ctx.cache(0).FG_YOFFSET = 16777216;  // the height does not depend on the y offset
        for (uint32_t height : {8u, 65535u}) {
            ctx.clearLog();
            set_sdk_param_FG_HEIGHT(ctx, 0, height, true);
            std::vector<std::string> expected = bankWrites(a, 0, "YLength", height);
            for (const std::string& s :
                 {w(trg(0, "YOffset"), 0), w(trg(0, "YLength"), height), w(trg(0, "YOffset"), 16777216),
                  w(proc(0, "ImageHeight_ImageHeight"), height)})
                expected.push_back(s);
            EXPECT_EQ(ctx.writeTrace(), expected);
            EXPECT_EQ(ctx.cache(0).FG_HEIGHT, height);
        }
        ctx.clearLog();
        // Heights are limited to 8..65535. The refused values leave the last accepted height,
        // 65535, in the cache.
        for (uint32_t refused : {0u, 7u, 65536u}) {
            EXPECT_EQ(codeOf([&] { set_sdk_param_FG_HEIGHT(ctx, 0, refused, true); }), FG_ERR_VALUE_REJECTED);
            EXPECT_EQ(codeOf([&] { set_sdk_param_FG_HEIGHT(ctx, 0, refused, false); }), 0);
        }
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(ctx.cache(0).FG_HEIGHT, 65535u);
    }
}

// In mode 8 the bank still gets the new height 2048, but the trigger's YLength keeps the
// multi-buffer height 5000.
TEST(LineHeight, InMultiBufferModeTheLineCountStaysTheMultiBufferHeight) {
    Context ctx;
    set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, 0, 5000, true);
    set_sdk_param_FG_IMGTRIGGERMODE(ctx, 0, 8, true);
    ctx.clearLog();
    set_sdk_param_FG_HEIGHT(ctx, 0, 2048, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(proc(0, "Buffer_0_DRAM_A_0_YLength"), 2048),
                                                          w(trg(0, "YOffset"), 0), w(trg(0, "YLength"), 5000),
                                                          w(trg(0, "YOffset"), 0),
                                                          w(proc(0, "ImageHeight_ImageHeight"), 2048)}));
}

TEST(LineHeight, FailedWindowWriteRestoresTheHeight) {
    Context ctx;
    // The image height is the last write of the height setter. After it fails, the cached height
    // goes back to 1024 whether or not the error is thrown.
    ctx.failWrite(proc(0, "ImageHeight_ImageHeight"), -23);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_HEIGHT(ctx, 0, 100, true); }), -23);
    EXPECT_EQ(ctx.cache(0).FG_HEIGHT, 1024u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_HEIGHT(ctx, 0, 100, false); }), 0);
    EXPECT_EQ(ctx.cache(0).FG_HEIGHT, 1024u);
}

// Mirroring is a single write: 1 and 0 pass through unchanged and 2 is refused.
TEST(LineMirroring, SwitchesTheMirror) {
    checkValueRow({"FG_REVERSE_X",
                   u32(set_sdk_param_FG_REVERSE_X),
                   proc(kRowPort, "LineMirrorX_Enable_SelectSource"),
                   {{1, 1}, {0, 0}},
                   {2},
                   [](PortCache& c) { return double(c.FG_REVERSE_X); }});
}

}  // namespace
