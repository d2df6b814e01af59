// The camera simulator at twelve pixels per 8 ns clock (at most 1.5e9 pixels per second): the register values
// of its pixel-frequency pattern, line and frame periods and speed modes, with the numbers worked out for it.
#include <cmath>
#include <limits>

#include "engine/setters.h"
#include "g22_fixture.h"

using namespace g22;

namespace {

constexpr int kIdPixelFrequency = 30106, kIdLineRate = 200329, kIdFrameRate = 200352, kIdLineGap = 30105,
              kIdFrameGap = 200325;

std::string active(int port) {
    return sim(port, "PixelFrequency_ActivePixel_Number");
}
std::string repeat(int port) {
    return sim(port, "PixelFrequency_RepeatPat_Divisor");
}
std::string sequence(int port) {
    return sim(port, "PixelFrequency_SequenceLength_ImageWidth");
}

// The writes of the line geometry (width in clocks with and without the gap) and the frame geometry.
std::vector<std::string> line(int port, uint64_t clocks, uint64_t widthClocks) {
    return {w(sim(port, "Size_ImageWidth"), clocks), w(sim(port, "LineGap_Number"), widthClocks)};
}
std::vector<std::string> frame(int port, uint64_t lines, uint64_t height) {
    return {w(sim(port, "Size_ImageHeight"), lines), w(sim(port, "FrameGap_Number"), height)};
}
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void selectMode(Context& ctx, int port, uint32_t mode) {
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, port, mode, true);
}

}  // namespace

TEST(Simulator12, PixelFrequencyPattern) {
    struct Row {
        double mhz;
        int code;
        uint32_t activeCount, divisor;
        double readBack;
    };
    const Row rows[] = {
        {100, 0, 133, 15, 99.75},
        {750, 0, 1000, 2, 750.0},
        {1000, 0, 1333, 1, 999.75},
        {1500, 0, 2000, 1, 1500.0},
        {0.375, 0, 1, 2000, 0.75},
        // No active clock, or more active clocks than the pattern has: no register value exists.
        {0.374, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {0, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {1500.375, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {4000, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {4000.1, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {-0.1, FG_ERR_VALUE_REJECTED, 0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), FG_ERR_VALUE_REJECTED, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mhz);
        Context ctx;
        selectMode(ctx, 1, 0);
        ctx.clearLog();
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, r.mhz, true); }),
                  r.code);
        double back = 0;
        get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, &back);
        if (r.code != 0) {
            EXPECT_TRUE(ctx.writes().empty());
            EXPECT_EQ(ctx.cache(1).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
            EXPECT_EQ(back, 39.75);
            continue;
        }
        EXPECT_EQ(ctx.writeTrace(),
                  (std::vector<std::string>{w(active(1), r.activeCount), w(repeat(1), r.divisor),
                                            w(sequence(1), 2000)}));
        for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, 1);
        EXPECT_EQ(back, r.readBack);
        // The frame rate the pattern gives is carried into the frame-rate mode.
        EXPECT_DOUBLE_EQ(ctx.cache(1).used_framerate, r.readBack * 1e6 / (1032.0 * 1024.0));
    }
}

TEST(Simulator12, LineAndFramePeriods) {
    struct Row {
        const char* name;
        bool lineRate;
        double value;
        int code;
        uint64_t clocks;
    };
    const double fastestLine = 1.5e9 / 1044;              // width in use 1032 plus one clock of gap
    const double fastestFrame = 1.5e9 / (1044.0 * 1024);  // about 1403.1 frames per second
    const Row rows[] = {
        {"line rate 100000", true, 100000, 0, 1250},
        {"slowest line", true, 0.1, 0, 1250000000},
        {"line below", true, 0.09, FG_ERR_VALUE_REJECTED, 0},
        {"fastest line", true, fastestLine, 0, 87},
        {"line above", true, std::nextafter(fastestLine, 1e300), FG_ERR_VALUE_REJECTED, 0},
        {"line NaN", true, std::numeric_limits<double>::quiet_NaN(), FG_ERR_VALUE_REJECTED, 0},
        {"frame rate 10", false, 10.0, 0, 12207},
        {"fastest frame", false, fastestFrame, 0, 87},
        {"frame above", false, std::nextafter(fastestFrame, 1e300), FG_ERR_VALUE_REJECTED, 0},
        {"frame below", false, 0.09, FG_ERR_VALUE_REJECTED, 0},
        {"frame NaN", false, std::numeric_limits<double>::quiet_NaN(), FG_ERR_VALUE_REJECTED, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Context ctx;
        selectMode(ctx, 0, r.lineRate ? 1 : 2);  // width in use 1032
        ctx.clearLog();
        const int code = codeOf([&] {
            if (r.lineRate)
                set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, r.value, true);
            else
                set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, r.value, true);
        });
        EXPECT_EQ(code, r.code);
        if (code != 0) {
            EXPECT_TRUE(ctx.writes().empty());
            continue;
        }
        auto expected = join({{w(sequence(0), r.clocks), w(active(0), 1)}, line(0, 86, 86)});
        if (!r.lineRate)
            expected = join({expected, frame(0, 1024, 1024)});
        EXPECT_EQ(ctx.writeTrace(), expected);
    }
}

TEST(Simulator12, LineGeometryRoundsUpToWholeClocks) {
    Context ctx;
    setWidth(ctx, 0, 65525, 0);  // the largest multiple of 12 not above 65536
    EXPECT_EQ(ctx.cache(0).used_width, 65532u);
    EXPECT_EQ(ctx.writeTrace(), line(0, 5461, 5461));
    ctx.clearLog();
    EXPECT_EQ(codeOf([&] { setWidth(ctx, 0, 65533, 0); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { setWidth(ctx, 0, 65520, 13); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(0).used_width, 65532u);
}

// Each speed mode from the start values: access flags, clock mode, geometry with the cached gaps, then the
// mode's speed from its cache (frame-rate mode: the frame rate carried in) and in the rate modes the repeat
// divisor of their one active clock.
TEST(Simulator12, SpeedModesFromTheStart) {
    struct Row {
        uint32_t mode;
        int flags[5];  // pixel frequency, line rate, frame rate, line gap, frame gap
        std::vector<std::string> speed;
        double pixelFrequency;
    };
    const Row rows[] = {
        {0, {7, 1, 1, 7, 7}, {w(active(1), 53), w(repeat(1), 37), w(sequence(1), 2000)}, 39.75},
        {1,
         {1, 7, 1, 1, 7},
         join({{w(sequence(1), 12207), w(active(1), 1)}, line(1, 86, 86), {w(repeat(1), 2000)}}),
         1500.0},
        {2,
         {1, 1, 7, 1, 1},
         join({{w(sequence(1), 12207), w(active(1), 1)},
               line(1, 86, 86),
               frame(1, 1024, 1024),
               {w(repeat(1), 2000)}}),
         1500.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        Context ctx;
        selectMode(ctx, 1, r.mode);
        EXPECT_EQ(ctx.writeTrace(), join({{w(sim(1, "ControlPixelClock_Mode"), r.mode == 0 ? 0u : 1u)},
                                          line(1, 86, 86),
                                          frame(1, 1024, 1024),
                                          r.speed}));
        const int ids[] = {kIdPixelFrequency, kIdLineRate, kIdFrameRate, kIdLineGap, kIdFrameGap};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.flags(1, ids[i]), r.flags[i]) << ids[i];
        EXPECT_EQ(ctx.cache(1).used_width, 1032u);
        double pf = 0;
        get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, &pf);
        EXPECT_EQ(pf, r.pixelFrequency);
    }
    // In line-rate mode the frame gap is changeable but bound to 0.
    Context ctx;
    selectMode(ctx, 0, 1);
    EXPECT_EQ(ctx.flags(0, kIdFrameGap), 7);
    EXPECT_EQ(ctx.rec(0, kIdFrameGap).u.uiReg.to, 0u);
}

TEST(Simulator12, FrameRateModeStartsFromTheRateInForce) {
    // Selecting it again keeps the frame rate set last.
    Context ctx;
    selectMode(ctx, 0, 2);
    set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, 5.0, true);
    EXPECT_EQ(ctx.stored(sequence(0)), 24414u);
    selectMode(ctx, 0, 2);
    EXPECT_EQ(ctx.stored(sequence(0)), 24414u);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_FRAMERATE, 5.0);

    // The fastest pattern runs 1.5e9 / (1032 x 1024) frames per second, more than the frame-rate mode allows
    // with one clock of line gap: the switch takes the fastest frame rate it allows, 87 clocks per line.
    Context fast;
    selectMode(fast, 1, 0);
    set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(fast, 1, 1500, true);
    selectMode(fast, 1, 2);
    EXPECT_EQ(fast.cache(1).FG_CAMERASIMULATOR_SELECT_MODE, 2u);
    EXPECT_EQ(fast.stored(sequence(1)), 87u);
    EXPECT_EQ(fast.cache(1).FG_CAMERASIMULATOR_FRAMERATE, 1.5e9 / (1044.0 * 1024));
    EXPECT_EQ(fast.flags(1, kIdFrameRate), 7);
    EXPECT_EQ(fast.flags(1, kIdPixelFrequency), 1);
}

TEST(Simulator12, RatesOutsideTheirModeWaitForItAndWidthsKeepThePeriods) {
    // A line rate set in pixel-frequency mode is kept while that mode runs on (its line gap too); the switch
    // to line-rate mode carries it out: its period, one active clock, no line gap.
    Context ctx;
    selectMode(ctx, 0, 0);
    set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0, 24, true);
    EXPECT_EQ(ctx.cache(0).used_line_gap, 24u);
    ctx.clearLog();
    set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, 100000, true);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(0).used_line_gap, 24u);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_LINERATE, 100000.0);
    selectMode(ctx, 0, 1);
    EXPECT_EQ(ctx.stored(sequence(0)), 1250u);
    EXPECT_EQ(ctx.stored(active(0)), 1u);
    EXPECT_EQ(ctx.cache(0).used_line_gap, 0u);

    // A width set in line-rate mode keeps the clocks per line and moves the rate bounds only.
    Context lr;
    selectMode(lr, 0, 1);
    lr.clearLog();
    set_sdk_param_FG_CAMERASIMULATOR_WIDTH(lr, 0, 2000, true);
    EXPECT_EQ(lr.writeTrace(), line(0, 167, 167));
    EXPECT_EQ(lr.stored(sequence(0)), 12207u);
    EXPECT_DOUBLE_EQ(lr.rec(0, kIdLineRate).u.dReg.to, 1.5e9 / 2016);
    EXPECT_DOUBLE_EQ(lr.rec(0, kIdFrameRate).u.dReg.to, 1.5e9 / (2016.0 * 1024));
}

// A speed mode outside the table that reached the cache unchecked: the width is free up to 65536, the pixel
// frequency reads as the maximum, and setters that need the frame rate in force fail with -2075.
TEST(Simulator12, UnknownSpeedModeInTheCache) {
    Context ctx;
    ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE = 5;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 65520, true); }), 0);
    double pf = 0;
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &pf);
    EXPECT_EQ(pf, 1500.0);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, 100, true); }),
              FG_ERR_INVALID_CONFIGURATION);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
    EXPECT_EQ(codeOf([&] { selectMode(ctx, 0, 3); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, 5u);
}
