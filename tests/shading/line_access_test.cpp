// Coefficient store, line conversion and the call order of the shading entry points.
#include <cmath>
#include <limits>
#include <optional>

#include "shading_fixture.h"

namespace {

using namespace vexa::shading;
using shad::Context;

// Owns one shading master for a port of the context. The destructor frees it only when allocation
// returned non-null, so a test that asserts on a null master leaves nothing to free.
struct Master {
    explicit Master(Context& ctx, int port = 0) : sm(Fg_AllocShading(ctx, ctx.host, 0, port)) {}
    ~Master() {
        if (sm)
            Fg_FreeShading(sm);
    }
    // Null when allocation is refused, as for ports 2 and -1 of a two-port context in the
    // wrong-port test.
    ShadingMaster* sm;
};

// One pixel's line-buffer values (absent: not set) and the coefficient bytes they must give, written over a
// pixel that held offset 7 and gain 9.
struct LineCase {
    const char* name;
    std::optional<float> offset;
    std::optional<float> gain;
    std::optional<int> dead;
    int offsetByte;
    int gainByte;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const LineCase kLineCases[] = {
    {"offset 0", 0.0f, {}, {}, 0, 9},
    {"offset rounds down below .5", 10.49f, {}, {}, 10, 9},
    {"offset rounds up at .5", 10.5f, {}, {}, 11, 9},
    {"offset 254.4 stays ordinary", 254.4f, {}, {}, 254, 9},
    {"offset 254.5 stays below the dead mark", 254.5f, {}, {}, 254, 9},
    {"offset above range clamps below the dead mark", 1000.0f, {}, {}, 254, 9},
    {"small negative offset rounds to 0", -0.4f, {}, {}, 0, 9},
    {"negative offset clamps to 0", -0.6f, {}, {}, 0, 9},
    {"NaN offset gives 0", kNaN, {}, {}, 0, 9},
    {"gain 1.0", {}, 1.0f, {}, 7, 0x40},
    {"gain rounds at half a step", {}, 0.0078125f, {}, 7, 1},
    {"gain just below half a step", {}, 0.0078f, {}, 7, 0},
    {"largest gain", {}, 3.984375f, {}, 7, 255},
    {"gain 3.9921875 clamps", {}, 3.9921875f, {}, 7, 255},
    {"gain far above range clamps", {}, 100.0f, {}, 7, 255},
    {"negative gain gives 0", {}, -1.0f, {}, 7, 0},
    {"NaN gain gives 0", {}, kNaN, {}, 7, 0},
    {"dead wins over a valid offset", 10.0f, {}, 1, 255, 9},
    {"dead mark with any non-zero value", 10.0f, 2.0f, -5, 255, 128},
    {"mark switched off keeps the offset", 10.0f, {}, 0, 10, 9},
    {"mark switched off alone changes nothing", {}, {}, 0, 7, 9},
    {"dead mark alone", {}, {}, 1, 255, 9},
    {"nothing set keeps both bytes", {}, {}, {}, 7, 9},
};

// Each case gets a fresh context and master, so the arrays start in the reset state and only the
// case's pixel may differ from it.
TEST(ShadingLineTest, ConvertsLineValuesAtTheirEdges) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        Context ctx;
        Master m(ctx);
        ASSERT_NE(m.sm, nullptr);
        // The setters and line writes are refused until access is taken, as the call-order test
        // shows.
        ASSERT_EQ(Shad_GetAccess(m.sm), 0);
        // Start values 7 / 9 at pixel 3 of line 2.
        ASSERT_EQ(Shad_SetSubValueLine(m.sm, 3, 0, 7.0f), 0);
        // At 6 fractional gain bits, 9/64 gives exactly gain byte 9.
        ASSERT_EQ(Shad_SetMultValueLine(m.sm, 3, 0, 9.0f / 64.0f), 0);
        // Writing a line empties the buffer, so the second write below carries only the fields
        // this case sets. An unset field leaves its stored byte alone, which is why the base
        // values 7 and 9 show through.
        ASSERT_EQ(Shad_WriteActLine(m.sm, 2), 0);

        if (c.offset) {
            ASSERT_EQ(Shad_SetSubValueLine(m.sm, 3, 0, *c.offset), 0);
        }
        if (c.gain) {
            ASSERT_EQ(Shad_SetMultValueLine(m.sm, 3, 0, *c.gain), 0);
        }
        if (c.dead) {
            ASSERT_EQ(Shad_SetFixedPatternNoiseLine(m.sm, 3, 0, *c.dead), 0);
        }
        ASSERT_EQ(Shad_WriteActLine(m.sm, 2), 0);

        const auto off = shad::offsets(ctx, 0);
        const auto gain = shad::gains(ctx, 0);
        EXPECT_EQ(off[2 * 8 + 3], c.offsetByte);
        EXPECT_EQ(gain[2 * 8 + 3], c.gainByte);
        // Every other pixel keeps the reset state.
        for (size_t i = 0; i < off.size(); ++i) {
            if (i == 2 * 8 + 3)
                continue;
            // The reset state is offset 0 and gain 0x40, that is 1.0 at 6 fractional bits.
            ASSERT_EQ(off[i], 0) << i;
            ASSERT_EQ(gain[i], 0x40) << i;
        }
    }
}

TEST(ShadingLineTest, WritingALineEmptiesTheBuffer) {
    Context ctx;
    Master m(ctx);
    ASSERT_EQ(Shad_GetAccess(m.sm), 0);
    for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(Shad_SetSubValueLine(m.sm, x, 0, 20.0f + x), 0);
        ASSERT_EQ(Shad_SetMultValueLine(m.sm, x, 0, 2.0f), 0);
        ASSERT_EQ(Shad_SetFixedPatternNoiseLine(m.sm, x, 0, x == 5), 0);
    }
    // After the write, every entry of the line buffer is zero again with all valid flags cleared.
    ASSERT_EQ(Shad_WriteActLine(m.sm, 1), 0);
    for (int x = 0; x < 8; ++x) {
        const ShadingLineEntry& e = m.sm->current_line[x];
        EXPECT_EQ(e.offset, 0.0f);
        EXPECT_EQ(e.gain, 0.0f);
        EXPECT_FALSE(e.deadpixel || e.offset_valid || e.gain_valid || e.deadpixel_valid) << x;
    }
    const auto before = shad::offsets(ctx, 0);
    // An empty buffer writes no field, so the line's bytes stay as they were.
    ASSERT_EQ(Shad_WriteActLine(m.sm, 1), 0);  // again, without new values
    EXPECT_EQ(shad::offsets(ctx, 0), before);
    // Pixel 5 was marked dead, so its offset byte is 255. Pixel 4 got offset 20 + 4 = 24 and gain
    // 2.0 * 64 = 128.
    EXPECT_EQ(before[8 + 5], 255);
    EXPECT_EQ(before[8 + 4], 24);
    EXPECT_EQ(shad::gains(ctx, 0)[8 + 4], 128);
}

TEST(ShadingLineTest, PortsHaveTheirOwnArraysAndAllocationResetsThem) {
    Context ctx;
    Master m0(ctx, 0);
    Master m1(ctx, 1);
    ASSERT_NE(m0.sm, nullptr);
    ASSERT_NE(m1.sm, nullptr);
    // Each port gets its own arrays in the shared store.
    EXPECT_NE(m0.sm->offset_array, m1.sm->offset_array);
    ASSERT_EQ(Shad_GetAccess(m1.sm), 0);
    ASSERT_EQ(Shad_SetSubValueLine(m1.sm, 0, 0, 33.0f), 0);
    ASSERT_EQ(Shad_WriteActLine(m1.sm, 3), 0);
    EXPECT_EQ(shad::offsets(ctx, 1)[3 * 8], 33);
    // Port 0's 8 x 4 array stays all zero, so a port's line write touches only its own array.
    EXPECT_EQ(shad::offsets(ctx, 0), std::vector<uint8_t>(32, 0));

    // Port 1's upload goes through the Process1 parameters with DMA index 1.
    ctx.clearLog();
    // Giving up access uploads port 1's arrays: two coefficient-file names, then the load command.
    ASSERT_EQ(Shad_FreeAccess(m1.sm), 0);
    const auto writes = ctx.writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].path, "Device1_Process1_Shading_ShadingBuffer_CoefficientFile 0");
    EXPECT_EQ(writes[1].path, "Device1_Process1_Shading_ShadingBuffer_CoefficientFile 1");
    EXPECT_EQ(writes[2].path, "Device1_Process1_Shading_ShadingBuffer_LoadCoefficients");
    for (const auto& a : writes) EXPECT_EQ(a.dma, 1);

    // A second master of the same port shares the arrays and resets them.
    Master again(ctx, 1);
    // Allocating again for the same port reuses the store's arrays and clears them, so port 1's
    // earlier 33 is gone.
    EXPECT_EQ(again.sm->offset_array, m1.sm->offset_array);
    EXPECT_EQ(shad::offsets(ctx, 1), std::vector<uint8_t>(32, 0));
}

TEST(ShadingLineTest, MasterDescribesTheLayout) {
    Context ctx(ShadingLayout{}, 2);  // the two-port 8-bit applet's numbers
    Master m(ctx, 1);
    ASSERT_NE(m.sm, nullptr);
    // The master reports the full image size, while the store's arrays hold only 8192 lines, as
    // the write checks below show.
    EXPECT_EQ(m.sm->width, 16384);
    EXPECT_EQ(m.sm->height, 16384);
    EXPECT_EQ(m.sm->channels, 1);
    EXPECT_EQ(m.sm->offset_resolution, 8);
    EXPECT_EQ(m.sm->offset_precision, 0);
    EXPECT_EQ(m.sm->gain_resolution, 8);
    EXPECT_EQ(m.sm->gain_precision, 6);
    EXPECT_FALSE(m.sm->access);
    EXPECT_EQ(m.sm->offset_array, ctx.host.store.offsetArray(1));
    EXPECT_EQ(m.sm->gain_array, ctx.host.store.gainArray(1));
    // Arrays are made per port on allocation, and only port 1 was allocated here.
    EXPECT_EQ(ctx.host.store.offsetArray(0), nullptr);  // port 0 has not used shading
    ASSERT_EQ(Shad_GetAccess(m.sm), 0);
    EXPECT_EQ(Shad_GetMaxLine(m.sm), 16384);
    EXPECT_EQ(Shad_WriteActLine(m.sm, 8191), 0);
    EXPECT_EQ(Shad_WriteActLine(m.sm, 8192), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(Shad_WriteActLine(m.sm, 16383), FG_ERR_VALUE_REJECTED);
}

TEST(ShadingLineTest, SixteenBitLayoutsResetToWholeWords) {
    ShadingLayout l = Context::tinyLayout();
    l.offsetResolution = 16;
    l.gainResolution = 16;
    l.gainPrecision = 12;
    Context ctx(l, 1);
    Master m(ctx);
    ASSERT_NE(m.sm, nullptr);
    const auto& s = ctx.host.store;
    // That is 8 x 4 pixels at 2 bytes each.
    ASSERT_EQ(s.gainArrayBytes(), 8u * 4u * 2u);
    const auto* g = reinterpret_cast<const uint16_t*>(s.gainArray(0));
    // With 12 fractional gain bits, gain 1.0 resets to 0x1000.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(g[i], 0x1000);
    ASSERT_EQ(Shad_GetAccess(m.sm), 0);
    ASSERT_EQ(Shad_SetMultValueLine(m.sm, 1, 0, 2.0f), 0);
    ASSERT_EQ(Shad_SetFixedPatternNoiseLine(m.sm, 2, 0, 1), 0);
    ASSERT_EQ(Shad_WriteActLine(m.sm, 0), 0);
    // Gain 2.0 shifted by 12 bits gives 0x2000.
    EXPECT_EQ(g[1], 0x2000);
    // At 16 bits the dead mark is the full word 0xFFFF.
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(s.offsetArray(0))[2], 0xFFFF);
}

// ---- call order

enum class Op { GetAccess, FreeAccess, GetMaxLine, SetSub, SetMult, SetDead, WriteLine };
struct Step {
    Op op;
    int arg;  // x (setters), line (WriteLine)
    // The return code that run must give for this step.
    int expected;
    // Defaults to the tiny layout's only channel; a non-zero value exercises the channel check.
    int channel = 0;
};

// Dispatches a step to its entry point with fixed values: 1.0 for offset and gain, 1 for the dead
// mark. The closing return 0 is reached only for a value outside the enum.
int run(ShadingMaster* sm, const Step& s) {
    switch (s.op) {
        case Op::GetAccess:
            return Shad_GetAccess(sm);
        case Op::FreeAccess:
            return Shad_FreeAccess(sm);
        case Op::GetMaxLine:
            return Shad_GetMaxLine(sm);
        case Op::SetSub:
            return Shad_SetSubValueLine(sm, s.arg, s.channel, 1.0f);
        case Op::SetMult:
            return Shad_SetMultValueLine(sm, s.arg, s.channel, 1.0f);
        case Op::SetDead:
            return Shad_SetFixedPatternNoiseLine(sm, s.arg, s.channel, 1);
        case Op::WriteLine:
            return Shad_WriteActLine(sm, s.arg);
    }
    return 0;
}

TEST(ShadingCallOrderTest, EntryPointsFollowTheirOrderOfUse) {
    constexpr int kInvalid = FG_ERR_INVALID_PARAMETER;
    constexpr int kRejected = FG_ERR_VALUE_REJECTED;
    const Step steps[] = {
        // Access closed after allocation: everything but GetAccess is refused.
        {Op::GetMaxLine, 0, kInvalid},
        {Op::SetSub, 0, kInvalid},
        {Op::SetMult, 0, kInvalid},
        {Op::SetDead, 0, kInvalid},
        {Op::WriteLine, 0, kInvalid},
        {Op::FreeAccess, 0, kInvalid},
        {Op::GetAccess, 0, 0},
        {Op::GetAccess, 0, kInvalid},
        {Op::GetMaxLine, 0, 8},
        // Pixel and channel bounds of the setters.
        {Op::SetSub, -1, kInvalid},
        {Op::SetMult, 8, kInvalid},
        {Op::SetDead, 7, 0},
        {Op::SetSub, 0, kInvalid, 1},
        {Op::SetMult, 0, kInvalid, -1},
        // Lines of the array only (the reported maximum is larger).
        {Op::WriteLine, -1, kRejected},
        {Op::WriteLine, 4, kRejected},
        {Op::WriteLine, 7, kRejected},
        {Op::WriteLine, 3, 0},
        {Op::FreeAccess, 0, 0},
        {Op::FreeAccess, 0, kInvalid},
        {Op::WriteLine, 0, kInvalid},
        {Op::GetAccess, 0, 0},
        {Op::FreeAccess, 0, 0},
    };
    Context ctx;
    Master m(ctx);
    ASSERT_NE(m.sm, nullptr);
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(run(m.sm, s), s.expected);
    }
    EXPECT_EQ(shad::offsets(ctx, 0)[3 * 8 + 7], 255);  // the dead mark set before line 3 was written
    // Each of the two successful FreeAccess steps makes and deletes two files.
    EXPECT_EQ(ctx.host.creates, 4);                    // two uploads of two files
    EXPECT_EQ(ctx.host.deletes, 4);
}

TEST(ShadingCallOrderTest, NullMasterAndWrongPorts) {
    for (Op op :
         {Op::GetAccess, Op::FreeAccess, Op::GetMaxLine, Op::SetSub, Op::SetMult, Op::SetDead, Op::WriteLine})
        EXPECT_EQ(run(nullptr, Step{op, 0, 0}), FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(Fg_FreeShading(nullptr), FG_ERR_INVALID_PARAMETER);

    Context ctx;
    // Ports outside 0..1 of this two-port context give no master and create no array.
    EXPECT_EQ(Fg_AllocShading(ctx, ctx.host, 0, 2), nullptr);
    EXPECT_EQ(Fg_AllocShading(ctx, ctx.host, 0, -1), nullptr);
    EXPECT_EQ(ctx.host.store.offsetArray(0), nullptr);
    // The third argument is accepted even at 12345.
    ShadingMaster* sm = Fg_AllocShading(ctx, ctx.host, 12345, 1);  // any set
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(Fg_FreeShading(sm), 0);
}

TEST(ShadingCallOrderTest, MasterOutsideTheArraysWritesNothing) {
    Context ctx;
    Master m(ctx);
    ASSERT_EQ(Shad_GetAccess(m.sm), 0);
    ASSERT_EQ(Shad_SetSubValueLine(m.sm, 2, 0, 50.0f), 0);
    m.sm->channels = 2;
    // When the master's channels or width no longer match the store's arrays, its line write is
    // rejected.
    EXPECT_EQ(Shad_WriteActLine(m.sm, 0), FG_ERR_VALUE_REJECTED);
    m.sm->channels = 1;
    m.sm->width = 9;  // wider than an array row
    EXPECT_EQ(Shad_WriteActLine(m.sm, 0), FG_ERR_VALUE_REJECTED);
    m.sm->width = 8;
    // A rejected write leaves the buffer filled and the array untouched, so once the width is
    // restored the same values land at index 2.
    EXPECT_TRUE(m.sm->current_line[2].offset_valid);  // the buffer keeps its values
    EXPECT_EQ(shad::offsets(ctx, 0), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(Shad_WriteActLine(m.sm, 0), 0);
    EXPECT_EQ(shad::offsets(ctx, 0)[2], 50);
}

TEST(ShadingCallOrderTest, FailedUploadClosesAccessAndReturnsItsCode) {
    Context ctx;
    Master m(ctx);
    ASSERT_EQ(Shad_GetAccess(m.sm), 0);
    ctx.failWrite("Device1_Process0_Shading_ShadingBuffer_LoadCoefficients", -77);
    // A failed load command returns the design's own code, yet access is closed, so a second
    // FreeAccess is refused.
    EXPECT_EQ(Shad_FreeAccess(m.sm), -77);
    EXPECT_FALSE(m.sm->access);
    EXPECT_EQ(Shad_FreeAccess(m.sm), FG_ERR_INVALID_PARAMETER);
    // Every file made for the failed upload was deleted.
    EXPECT_EQ(ctx.host.deletes, ctx.host.creates);
}

}  // namespace
