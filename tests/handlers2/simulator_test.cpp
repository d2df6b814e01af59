// Camera simulator: speed mode changes (design writes, access flags, bounds), geometry, timing conversions
// and their worked values, source/pattern/trigger mode, and configuration loading of width and frame rate;
// the same family at twelve and twenty pixels per clock.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "h2_fixture.h"

using namespace h2;

namespace {

// Record ids of the simulator's geometry and rate parameters, used to read a record's flags and
// bounds from the context.
constexpr int kIdWidth = 30102, kIdLineGap = 30105, kIdHeight = 200322, kIdFrameGap = 200325;
constexpr int kIdPixelFrequency = 30106, kIdLineRate = 200329, kIdFrameRate = 200352;
// In the order of ModeCase::flags: the three rate records, then the two gap records.
const int kModeRecords[5] = {kIdPixelFrequency, kIdLineRate, kIdFrameRate, kIdLineGap, kIdFrameGap};
// In the order of ModeCase::bounds.
const int kGeometryRecords[4] = {kIdWidth, kIdLineGap, kIdHeight, kIdFrameGap};

// Design parameter paths of the simulator on a port, port 0 unless given; the expected write
// traces are built from them.
std::string control(int p = 0) {
    return sim(p, "ControlPixelClock_Mode");
}
std::string imageWidth(int p = 0) {
    return sim(p, "Size_ImageWidth");
}
std::string lineGap(int p = 0) {
    return sim(p, "LineGap_Number");
}
std::string imageHeight(int p = 0) {
    return sim(p, "Size_ImageHeight");
}
std::string frameGap(int p = 0) {
    return sim(p, "FrameGap_Number");
}
std::string active(int p = 0) {
    return sim(p, "PixelFrequency_ActivePixel_Number");
}
std::string repeat(int p = 0) {
    return sim(p, "PixelFrequency_RepeatPat_Divisor");
}
std::string sequence(int p = 0) {
    return sim(p, "PixelFrequency_SequenceLength_ImageWidth");
}

// Puts the mode into the cache only. No flags, bounds or design writes follow, so a handler can be
// tested in a mode without a mode switch in its trace.
void selectMode(Context& ctx, uint32_t mode) {
    ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE = mode;
}

// --- Speed mode changes from the start state (1024 x 1024 in force, cached gaps 16 and 24).

struct ModeCase {
    const char* name;
    uint32_t mode;
    // Cache edits made before the switch; null leaves the start state.
    std::function<void(Context&)> setup;
    // The full write trace of the switch, in order.
    std::vector<std::string> writes;
    int flags[5];        // pixel frequency, line rate, frame rate, line gap, frame gap
    uint32_t bounds[4];  // width, line gap, height, frame gap
};

class ModeChange : public ::testing::TestWithParam<ModeCase> {};

// Each case switches port 0 from the start state, with line gap 16 and frame gap 24 cached. It
// checks the write trace, the flags of the five mode records and the geometry bounds, and that
// port 1 keeps flag 7 everywhere.
TEST_P(ModeChange, FlagsWritesAndBounds) {
    const ModeCase& c = GetParam();
    Context ctx;
    ctx.cache(0).FG_CAMERASIMULATOR_LINE_GAP = 16;
    ctx.cache(0).FG_CAMERASIMULATOR_FRAME_GAP = 24;
    if (c.setup)
        c.setup(ctx);
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, c.mode, true);
    EXPECT_EQ(ctx.writeTrace(), c.writes);
    for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, 0) << a.path;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.flags(0, kModeRecords[i]), c.flags[i]) << kModeRecords[i];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ctx.rec(0, kGeometryRecords[i]).u.uiReg.to, c.bounds[i]) << kGeometryRecords[i];
    // The rate bounds follow the geometry in force (1024 x 1024); the other ports are not touched.
    EXPECT_EQ(ctx.rec(0, kIdLineRate).u.dReg.to, 999999999.9999999 / 1032);
    // 1032 is the width 1024 plus one 8-pixel clock, the least line a rate can run; the frame-rate
    // bound divides that by the 1024 lines as well.
    EXPECT_EQ(ctx.rec(0, kIdFrameRate).u.dReg.to, 999999999.9999999 / (1032.0 * 1024));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.flags(1, kModeRecords[i]), 7);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, c.mode);
}

// In mode 0 the geometry goes out with the cached gaps: ImageWidth (1024 + 16) / 8 = 130,
// LineGap_Number 1024 / 8 = 128, ImageHeight 1024 + 24 = 1048, FrameGap_Number 1024. Then 40 MHz
// goes out as 80 active cycles of 2000, repeated every 2000 / 80 = 25. Each bound is 65536 less
// its partner, for example width 65536 - 16. The rate modes then write the sequence length (129
// clocks = 1032 pixels), one active cycle, and the bare width 128 to both registers.
INSTANTIATE_TEST_SUITE_P(
    FromStart, ModeChange,
    ::testing::Values(
        ModeCase{"PixelFrequency",
                 0,
                 nullptr,
                 {w(control(), 0), w(imageWidth(), 130), w(lineGap(), 128), w(imageHeight(), 1048),
                  w(frameGap(), 1024), w(active(), 80), w(repeat(), 25), w(sequence(), 2000)},
                 {7, 1, 1, 7, 7},
                 {65520, 64512, 65512, 64512}},
        // The cached 1e6 lines per second are limited to maxPF / (1024 + 8); at that rate no line gap fits
        // (the bound comes out just below 0 and is clamped).
        ModeCase{"LineRate",
                 1,
                 [](Context& ctx) { ctx.cache(0).FG_CAMERASIMULATOR_LINERATE = 1e6; },
                 {w(control(), 1), w(imageWidth(), 130), w(lineGap(), 128), w(imageHeight(), 1048),
                  w(frameGap(), 1024), w(sequence(), 129), w(active(), 1), w(imageWidth(), 128),
                  w(lineGap(), 128), w(repeat(), 2000)},
                 {1, 7, 1, 1, 7},
                 {1023, 0, 65512, 0}},
        // Already in frame-rate mode: the cached 900 frames per second stay; the width (a multiple of 8) and
        // the height are bounded so that the height setter can re-apply them.
        ModeCase{"FrameRate",
                 2,
                 [](Context& ctx) { ctx.cache(0).FG_CAMERASIMULATOR_FRAMERATE = 900; },
                 {w(control(), 1), w(imageWidth(), 130), w(lineGap(), 128), w(imageHeight(), 1048),
                  w(frameGap(), 1024), w(sequence(), 136), w(active(), 1), w(imageWidth(), 128),
                  w(lineGap(), 128), w(imageHeight(), 1024), w(frameGap(), 1024), w(repeat(), 2000)},
                 {1, 1, 7, 1, 1},
                 {1072, 0, 1076, 0}}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

// 1e6 lines per second is above 999999999.9999999 / 1032, so it is cached as that limit. In
// line-rate mode the line gap getter answers 0, the gap in force, while the frame gap, whose
// record keeps flag 7, answers its cached 24.
TEST(SelectMode, LineRateModeLimitsTheCachedRateAndReportsTheGapsInForce) {
    Context ctx;
    ctx.cache(0).FG_CAMERASIMULATOR_FRAME_GAP = 24;
    ctx.cache(0).FG_CAMERASIMULATOR_LINERATE = 1e6;
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 1, true);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_LINERATE, 968992.2480620154);
    uint32_t v = 99;
    get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0, &v);
    EXPECT_EQ(v, 0u);
    get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(ctx, 0, &v);
    EXPECT_EQ(v, 24u);
    EXPECT_EQ(ctx.rec(0, kIdFrameGap).u.uiReg.to, 0u);

    // From the start state the cached 10240 lines per second is under the limit and stays: 1e9 /
    // 10240 / 8 = 12207.03, written as 12207 clock cycles.
    Context unchanged;
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(unchanged, 0, 1, true);
    EXPECT_EQ(unchanged.cache(0).FG_CAMERASIMULATOR_LINERATE, 10240.0);
    EXPECT_EQ(unchanged.stored(sequence()), 12207u);
}

// 3 is outside the mode table. Nothing is logged, no flag changes, and the start mode 2 stays.
TEST(SelectMode, AValueOutsideTheTableChangesNothing) {
    Context ctx;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 3, true); }), -6000);
    EXPECT_TRUE(ctx.log().empty());
    for (int id : kModeRecords) EXPECT_EQ(ctx.flags(0, id), 7);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, 2u);
}

// A switch whose cached gap has no room beside the geometry in force (a state the setters do not reach: the
// rate modes keep that room) is refused before its first record edit or design write.
TEST(SelectMode, ACachedGapWithoutRoomRefusesTheSwitchBeforeAnyWrite) {
    // For each gap, the port is first put in mode 1 through the setter. The cache is then given a
    // gap that cannot sit beside the geometry: 16 beside a width of 65528, or 24 beside a height
    // of 65520, each over 65536. The switch to mode 2 throws before anything is logged, and the
    // mode-1 flags stay.
    for (bool lineGap : {true, false}) {
        SCOPED_TRACE(lineGap ? "line gap" : "frame gap");
        Context ctx;
        set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 1, true);
        ctx.clearLog();
        SimulatorCache& s = ctx.cache(0);
        if (lineGap) {
            s.FG_CAMERASIMULATOR_LINE_GAP = 16;
            s.used_width = 65528;
        } else {
            s.FG_CAMERASIMULATOR_FRAME_GAP = 24;
            s.FG_CAMERASIMULATOR_HEIGHT = 65520;
        }
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 2, true); }), -6000);
        EXPECT_TRUE(ctx.log().empty());
        const int flags[5] = {1, 7, 1, 1, 7};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.flags(0, kModeRecords[i]), flags[i]);
        EXPECT_EQ(s.FG_CAMERASIMULATOR_SELECT_MODE, 1u);
    }
}

// The flags of the new mode are set before the clock mode write. When that write fails with -31
// the flags stay, but the cached mode remains 2. The second switch, without throwOnError, returns
// without throwing and also leaves the mode at 2.
TEST(SelectMode, AFailingClockModeWriteKeepsTheNewFlagsAndTheOldMode) {
    Context ctx;
    ctx.failWrite(control(), -31);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 0, true); }), -31);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, 2u);
    const int expected[5] = {7, 1, 1, 7, 7};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.flags(0, kModeRecords[i]), expected[i]);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 1, false); }), 0);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, 2u);
}

// A rate bound at a very low line rate clamps to its field instead of wrapping.
TEST(SelectMode, BoundsFromVeryLowRatesAreClampedToTheirField) {
    // 0.1 lines per second is 1e9 / 0.1 / 8 = 1250000000 clock cycles per line, far more pixels
    // than the width field holds. So the width bound is its top, 65536, and the line gap bound
    // 65536 - 1024.
    Context ctx;
    ctx.cache(0).FG_CAMERASIMULATOR_LINERATE = 0.1;
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 1, true);
    EXPECT_EQ(ctx.stored(sequence()), 1250000000u);
    EXPECT_EQ(ctx.rec(0, kIdWidth).u.uiReg.to, 65536u);
    EXPECT_EQ(ctx.rec(0, kIdLineGap).u.uiReg.to, 64512u);
    EXPECT_EQ(cameraSimulatorLineGapBound(ctx, 0), 64512u);
    // A line of just over 2^32 pixel periods (about 0.23 lines per second): taken modulo 2^32 the line-gap
    // bound would come out near 800.
    ctx.preset(sequence(), 536871141);
    // 536871141 clocks of 8 pixels is 4294969128 pixels, 1832 over 2^32. The bound recomputed from
    // the stored sequence still clamps to 64512.
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP(ctx, 0);
    EXPECT_EQ(ctx.rec(0, kIdLineGap).u.uiReg.to, 64512u);
}

// --- Geometry.

struct WidthCase {
    uint32_t lineGapInForce;
    uint32_t value;
    int code;
    uint32_t applied;  // width in force afterwards
    // Expected ImageWidth and LineGap_Number writes: (width + line gap) / 8 and width / 8 clock
    // cycles.
    uint32_t imageWidth, lineGapNumber;
};

class WidthInPixelFrequencyMode : public ::testing::TestWithParam<WidthCase> {};

// The getter answers the width in force, so after a rejection it must still give the start width
// 1024.
TEST_P(WidthInPixelFrequencyMode, RoundsToWholeClockCycles) {
    const WidthCase& c = GetParam();
    Context ctx;
    selectMode(ctx, 0);
    ctx.cache(0).used_line_gap = c.lineGapInForce;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, c.value, true); }), c.code);
    uint32_t width = 0;
    get_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, &width);
    EXPECT_EQ(width, c.applied);
    if (c.code == 0) {
        EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_WIDTH, c.value);
        EXPECT_EQ(ctx.writeTrace(),
                  (std::vector<std::string>{w(imageWidth(), c.imageWidth), w(lineGap(), c.lineGapNumber)}));
    } else {
        EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_WIDTH, 1024u);
        EXPECT_TRUE(ctx.log().empty());
    }
}

// In mode 0 a width rounds up to a multiple of 8 and, with the line gap in force, must fit in
// 65536 pixels. 1 becomes 8; 65528 + 8 fits exactly; 65529 rounds to 65536 and with gap 8
// overflows; 65530 with no gap rounds to 65536, which fits.
INSTANTIATE_TEST_SUITE_P(WorkedValues, WidthInPixelFrequencyMode,
                         ::testing::Values(WidthCase{0, 1, 0, 8, 1, 1},
                                           WidthCase{8, 65528, 0, 65528, 8192, 8191},
                                           WidthCase{8, 65529, -6000, 1024, 0, 0},
                                           WidthCase{0, 65530, 0, 65536, 8192, 8192},
                                           WidthCase{0, 0, -6000, 1024, 0, 0}));

// Zero is refused in each of the three modes.
TEST(Geometry, WidthAndHeightZeroAreRejectedInEveryMode) {
    for (uint32_t mode : {0u, 1u, 2u}) {
        Context ctx;
        selectMode(ctx, mode);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 0, true); }), -6000);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(ctx, 0, 0, true); }), -6000);
    }
}

// Height is not rounded: 65536 with no frame gap writes ImageHeight 65536 + 0 and FrameGap_Number
// 65536. With one line of frame gap in force, the same height no longer fits.
TEST(Geometry, HeightAgainstTheFrameGapInForce) {
    Context ctx;
    selectMode(ctx, 0);
    set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(ctx, 0, 65536, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(imageHeight(), 65536), w(frameGap(), 65536)}));
    ctx.cache(0).used_frame_gap = 1;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(ctx, 0, 65536, true); }), -6000);
}

TEST(Geometry, AWidthInLineRateModeKeepsTheTiming) {
    Context ctx;
    selectMode(ctx, 1);
    ctx.preset(sequence(), 127);  // maxPF / line rate = 1016: width bound 1008
    // 1001 rounds up to 1008 and goes out as 126 clocks in both registers, because the rest of the
    // line lies in the sequence length. 1009 rounds to 1016, past the bound, and is refused.
    set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 1001, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(imageWidth(), 126), w(lineGap(), 126)}));
    EXPECT_EQ(ctx.cache(0).used_width, 1008u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 1009, true); }), -6000);
}

// A width of 1024 in mode 0 with no gaps sets these bounds: line rate 1e9 / 1032, frame rate that
// over 1024 lines, line gap 65536 - 1024 and height 65536.
TEST(Geometry, AWidthUpdatesTheRateBounds) {
    Context ctx;
    selectMode(ctx, 0);
    set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 1024, true);
    EXPECT_EQ(ctx.rec(0, kIdLineRate).u.dReg.to, 968992.2480620154);
    EXPECT_EQ(ctx.rec(0, kIdFrameRate).u.dReg.to, 946.2814922480619);
    EXPECT_EQ(ctx.rec(0, kIdLineGap).u.uiReg.to, 64512u);
    EXPECT_EQ(ctx.rec(0, kIdHeight).u.uiReg.to, 65536u);
}

TEST(Geometry, AHeightReappliesTheFrameRateOnlyInFrameRateMode) {
    Context ctx;
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 2, true);  // as the default values do
    ctx.clearLog();
    // In mode 2 the height goes out first. Then the cached 10 frames per second is applied again
    // for 512 lines: 1e9 / 10 / 512 / 8 = 24414.06, so 24414 clocks, followed by the geometry with
    // both gaps 0.
    set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(ctx, 0, 512, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(imageHeight(), 512), w(frameGap(), 512), w(sequence(), 24414),
                                        w(active(), 1), w(imageWidth(), 128), w(lineGap(), 128),
                                        w(imageHeight(), 512), w(frameGap(), 512)}));
    // In modes 0 and 1 only the height is written, with the frame gap 8 in force added to
    // ImageHeight.
    for (uint32_t mode : {0u, 1u}) {
        Context other;
        selectMode(other, mode);
        other.cache(0).used_frame_gap = 8;
        set_sdk_param_FG_CAMERASIMULATOR_HEIGHT(other, 0, 512, true);
        EXPECT_EQ(other.writeTrace(), (std::vector<std::string>{w(imageHeight(), 520), w(frameGap(), 512)}));
    }
}

// Active and passive are clock counts of the 2000-cycle sequence only in mode 0; in modes 1 and 2
// both answer 0 without a read. In mode 0 the stored 80 active cycles leave 2000 - 80 = 1920
// passive.
TEST(Geometry, ActiveAndPassivePartsInPixelFrequencyModeOnly) {
    Context ctx;
    ctx.preset(active(), 80);
    for (uint32_t mode : {1u, 2u}) {
        selectMode(ctx, mode);
        uint32_t a = 9, p = 9;
        get_sdk_param_FG_CAMERASIMULATOR_ACTIVE(ctx, 0, &a);
        get_sdk_param_FG_CAMERASIMULATOR_PASSIVE(ctx, 0, &p);
        EXPECT_EQ(a, 0u);
        EXPECT_EQ(p, 0u);
        EXPECT_TRUE(ctx.log().empty());
    }
    selectMode(ctx, 0);
    uint32_t a = 0, p = 0;
    get_sdk_param_FG_CAMERASIMULATOR_ACTIVE(ctx, 0, &a);
    get_sdk_param_FG_CAMERASIMULATOR_PASSIVE(ctx, 0, &p);
    EXPECT_EQ(a, 80u);
    EXPECT_EQ(p, 1920u);
}

// --- Timing.

struct PixelFrequencyCase {
    double value;  // MHz
    int code;
    // Expected active-cycle and repeat-divisor writes.
    uint32_t onTime, repeatPat;
    double readBack;
};

class PixelFrequency : public ::testing::TestWithParam<PixelFrequencyCase> {};

// Rejected frequencies leave the cached 40 MHz and log nothing. Accepted ones write the active
// count, the repeat divisor and the fixed sequence of 2000.
TEST_P(PixelFrequency, ActiveCyclesOutOfTwoThousand) {
    const PixelFrequencyCase& c = GetParam();
    Context ctx;
    selectMode(ctx, 0);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, c.value, true); }),
              c.code);
    if (c.code != 0) {
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
        return;
    }
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(active(), c.onTime), w(repeat(), c.repeatPat),
                                                          w(sequence(), 2000)}));
    double back = 0;
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &back);
    // For example, 40.3 MHz is 40.3 / 1000 * 2000 = 80.6 cycles, rounded to 81. The repeat 2000 /
    // 81 is truncated to 24, and the read-back is 81 / 2000 * 1000 = 40.5. 0.25 MHz is 0.5 cycles,
    // rounded up to 1 and read back as 0.5; 0.2499 rounds to 0 and is refused.
    EXPECT_EQ(back, c.readBack);
}

// 1000 MHz and the simulator's largest pixel frequency (999.9999999999999) fill the whole sequence; a
// frequency that gives no active cycle or more than the sequence has is rejected.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, PixelFrequency,
    ::testing::Values(PixelFrequencyCase{40.0, 0, 80, 25, 40.0}, PixelFrequencyCase{40.2, 0, 80, 25, 40.0},
                      PixelFrequencyCase{40.3, 0, 81, 24, 40.5},
                      PixelFrequencyCase{1000.0, 0, 2000, 1, 999.9999999999999},
                      PixelFrequencyCase{999.9999999999999, 0, 2000, 1, 999.9999999999999},
                      PixelFrequencyCase{0.25, 0, 1, 2000, 0.5}, PixelFrequencyCase{1000.25, -6000, 0, 0, 0},
                      PixelFrequencyCase{1500.0, -6000, 0, 0, 0}, PixelFrequencyCase{0.2499, -6000, 0, 0, 0},
                      PixelFrequencyCase{0.0, -6000, 0, 0, 0}, PixelFrequencyCase{4000.5, -6000, 0, 0, 0},
                      PixelFrequencyCase{-0.5, -6000, 0, 0, 0},
                      PixelFrequencyCase{std::numeric_limits<double>::quiet_NaN(), -6000, 0, 0, 0}));

TEST(Timing, RatesInPixelFrequencyMode) {
    Context ctx;
    selectMode(ctx, 0);
    set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, 40.0, true);
    double lr = 0, fr = 0;
    get_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, &lr);
    get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, &fr);
    EXPECT_EQ(lr, 39062.5);
    EXPECT_EQ(fr, 38.14697265625);
    EXPECT_EQ(ctx.cache(0).used_framerate, 38.14697265625);
}

// Outside mode 0, the invalid mode 3 included, the getter answers the largest frequency without
// reading the design.
TEST(Timing, PixelFrequencyIsTheFastestOutsideItsMode) {
    for (uint32_t mode : {1u, 2u, 3u}) {
        Context ctx;
        selectMode(ctx, mode);
        double pf = 0;
        get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &pf);
        EXPECT_EQ(pf, 999.9999999999999);
        EXPECT_TRUE(ctx.log().empty());
    }
}

struct RateCase {
    bool frameRate;  // else line rate
    double value;
    int code;
    // Expected sequence length in clock cycles.
    uint32_t clockCycles;
    double readBack, tolerance;  // in the rate's own mode
};

class Rates : public ::testing::TestWithParam<RateCase> {};

// Each case sets both gaps in force to 8, then sets a rate in its own mode. An accepted rate
// writes the sequence length, one active cycle, then the width 1024 as 128 clocks in both
// registers; frame-rate mode also rewrites the height. The line gap in force drops to 0, and the
// frame gap does too in frame-rate mode only.
TEST_P(Rates, ClockCyclesPerLineWithTheStartGeometry) {
    const RateCase& c = GetParam();
    Context ctx;
    selectMode(ctx, c.frameRate ? 2 : 1);
    ctx.cache(0).used_line_gap = 8;
    ctx.cache(0).used_frame_gap = 8;
    auto set = [&] {
        if (c.frameRate)
            set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, c.value, true);
        else
            set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, c.value, true);
    };
    EXPECT_EQ(codeOf(set), c.code);
    if (c.code != 0) {
        EXPECT_TRUE(ctx.log().empty());
        return;
    }
    std::vector<std::string> expected = {w(sequence(), c.clockCycles), w(active(), 1), w(imageWidth(), 128),
                                         w(lineGap(), 128)};
    if (c.frameRate) {
        expected.push_back(w(imageHeight(), 1024));
        expected.push_back(w(frameGap(), 1024));
    }
    EXPECT_EQ(ctx.writeTrace(), expected);
    EXPECT_EQ(ctx.cache(0).used_line_gap, 0u);
    EXPECT_EQ(ctx.cache(0).used_frame_gap, c.frameRate ? 0u : 8u);
    double back = 0;
    if (c.frameRate)
        get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, &back);
    else
        get_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, &back);
    EXPECT_NEAR(back, c.readBack, c.tolerance);
}

// 968992 lines per second gives 1e9 / 968992 / 8 = 129.0 clocks, read back as 1e9 / (129 * 8) =
// 968992.25; 968993 is past 1e9 / 1032. 25 frames per second gives 1e9 / 25 / 1024 / 8 = 4882.8,
// rounded to 4883 and read back as 24.99904.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, Rates,
    ::testing::Values(RateCase{false, 968992, 0, 129, 968992.25, 0.01},
                      RateCase{false, 968993, -6000, 0, 0, 0},
                      RateCase{false, 0.1, 0, 1250000000, 0.1, 1e-12}, RateCase{false, 0.09, -6000, 0, 0, 0},
                      RateCase{true, 946, 0, 129, 946.28, 0.01}, RateCase{true, 947, -6000, 0, 0, 0},
                      RateCase{true, 10, 0, 12207, 10.0000256, 1e-7},
                      RateCase{true, 25, 0, 4883, 24.99904, 1e-5}, RateCase{true, 0.09, -6000, 0, 0, 0},
                      RateCase{true, std::numeric_limits<double>::quiet_NaN(), -6000, 0, 0, 0},
                      RateCase{false, std::numeric_limits<double>::quiet_NaN(), -6000, 0, 0, 0}));

// In the start mode 2 the line rate is answered from the cache, with no design read.
TEST(Timing, LineRateInFrameRateModeNeedsNoRead) {
    Context ctx;
    double lr = 0;
    get_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, &lr);
    EXPECT_NEAR(lr, 976562.5, 1e-6);
    EXPECT_TRUE(ctx.log().empty());
}

// 100 MHz writes 200 active cycles first; the repeat divisor write then fails with -17. The active
// count stays written, while the cache returns to 40 MHz and the frame rate in force stays at the
// start 10.
TEST(Timing, AFailingRepeatDivisorWriteKeepsTheActiveCount) {
    Context ctx;
    selectMode(ctx, 0);
    ctx.failWrite(repeat(), -17);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, 100, true); }), -17);
    EXPECT_EQ(ctx.stored(active()), 200u);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
    EXPECT_EQ(ctx.cache(0).used_framerate, 10.0);
}

// A cached mode 3 makes the rate getters fail with -2075, and the pixel-frequency and line-rate
// setters too. The setters write nothing and keep their cached values, and the width bound answers
// the top, 65536.
TEST(Timing, AModeOutsideTheTableFailsTheRates) {
    Context ctx;
    selectMode(ctx, 3);  // only configuration loading can leave this
    double v = 0;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, &v); }), -2075);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, &v); }), -2075);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, 50, true); }), -2075);
    EXPECT_EQ(ctx.stored(active()), 100u);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, 5000, true); }), -2075);
    EXPECT_EQ(ctx.stored(sequence()), 25000u);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_LINERATE, 10240.0);
    EXPECT_EQ(cameraSimulatorWidthBound(ctx, 0), 65536u);
}

// --- Configuration loading applies the loaded width and, in frame-rate mode, the loaded frame rate.

struct LoadedState : ::testing::Test {
    // Cache values as configuration loading leaves them before the mode is applied: a width that
    // is not a multiple of 8, a line gap of 16 and 20 frames per second.
    Context ctx;
    void load(uint32_t mode) {
        SimulatorCache& s = ctx.cache(0);
        s.FG_CAMERASIMULATOR_WIDTH = 2001;
        s.FG_CAMERASIMULATOR_LINE_GAP = 16;
        s.FG_CAMERASIMULATOR_HEIGHT = 1000;
        s.FG_CAMERASIMULATOR_FRAME_GAP = 0;
        s.FG_CAMERASIMULATOR_FRAMERATE = 20.0;
        s.FG_CAMERASIMULATOR_SELECT_MODE = mode;
    }
};

// In mode 2, width 2001 rounds to 2008, written as 251 clocks. The loaded 20 frames per second
// over 1000 lines gives 1e9 / 20 / 1000 / 8 = 6250 clocks. The rate bounds use 2008 plus one
// 8-pixel clock, 2016.
TEST_F(LoadedState, FrameRateModeReproducesTheSavedWidthAndFrameRate) {
    load(2);
    applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 2, false);
    uint32_t width = 0;
    double fr = 0;
    get_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, &width);
    get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, &fr);
    EXPECT_EQ(width, 2008u);
    EXPECT_EQ(fr, 20.0);
    EXPECT_EQ(ctx.stored(sequence()), 6250u);
    EXPECT_EQ(ctx.stored(imageWidth()), 251u);
    EXPECT_EQ(ctx.rec(0, kIdLineRate).u.dReg.to, 999999999.9999999 / 2016);
    EXPECT_EQ(ctx.rec(0, kIdFrameRate).u.dReg.to, 999999999.9999999 / (2016.0 * 1000));

    // The select mode setter itself keeps the width in force and, the mode being 2 already, the frame rate
    // in force.
    Context plain;
    // The same cache, but with 1024 in force and 10 frames per second. The setter keeps 1024 and
    // applies 10 over the 1000 lines: 1e9 / 10 / 1000 / 8 = 12500 clocks.
    plain.cache(0) = ctx.cache(0);
    plain.cache(0).used_width = 1024;
    plain.cache(0).FG_CAMERASIMULATOR_FRAMERATE = 10.0;
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(plain, 0, 2, true);
    EXPECT_EQ(plain.cache(0).used_width, 1024u);
    EXPECT_EQ(plain.stored(sequence()), 12500u);
}

// Mode 0 applies 2008 with the loaded gap 16: ImageWidth (2008 + 16) / 8 = 253, LineGap_Number
// 2008 / 8 = 251, and a line gap bound of 65536 - 2008.
TEST_F(LoadedState, PixelFrequencyModeAppliesTheLoadedWidthWithItsGap) {
    load(0);
    applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 0, true);
    EXPECT_EQ(ctx.cache(0).used_width, 2008u);
    EXPECT_EQ(ctx.stored(imageWidth()), 253u);
    EXPECT_EQ(ctx.stored(lineGap()), 251u);
    EXPECT_EQ(ctx.rec(0, kIdLineGap).u.uiReg.to, 65536u - 2008u);
}

// The apply is refused with -6000 and the mode goes back to the cached 0. Without throwOnError the
// same refusal returns without throwing.
TEST_F(LoadedState, ARefusedFrameRateRestoresTheModeAndIsThrownOnRequest) {
    load(2);
    ctx.cache(0).FG_CAMERASIMULATOR_FRAMERATE = 1e6;  // far above what 2008 x 1000 allows
    ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE = 0;
    EXPECT_EQ(codeOf([&] { applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 2, true); }), -6000);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_SELECT_MODE, 0u);
    EXPECT_EQ(codeOf([&] { applyLoaded_FG_CAMERASIMULATOR_SELECT_MODE(ctx, 0, 2, false); }), 0);
}

// --- Source, pattern and trigger mode.

using Setter = void (*)(HandlerContext&, int, uint32_t, bool);
struct SourceCase {
    const char* name;
    Setter set;
    uint32_t value;
    std::vector<std::pair<std::string, uint64_t>> writes;  // register tail, value; empty: rejected
};

class SourcePatternTrigger : public ::testing::TestWithParam<SourceCase> {};

// Each case runs on ports 0 and 3. The writes land on that port's simulator paths with the port as
// dma, and an empty list expects -6000 and no writes.
TEST_P(SourcePatternTrigger, WritesItsRegistersInOrder) {
    const SourceCase& c = GetParam();
    for (int port : {0, 3}) {
        Context ctx;
        const int code = codeOf([&] { c.set(ctx, port, c.value, true); });
        std::vector<std::string> expected;
        for (const auto& [tail, v] : c.writes) expected.push_back(w(sim(port, tail), v));
        EXPECT_EQ(code, c.writes.empty() ? -6000 : 0) << c.name << " " << c.value;
        EXPECT_EQ(ctx.writeTrace(), expected);
        for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
    }
}

// Trigger modes 1 and 7 lie between accepted values and are still refused, so each table is a set
// of values rather than a range.
INSTANTIATE_TEST_SUITE_P(
    Tables, SourcePatternTrigger,
    ::testing::Values(
        SourceCase{"enable", set_sdk_param_FG_CAMERASIMULATOR_ENABLE, 1, {{"Enable_SelectSource", 1}}},
        SourceCase{"enable", set_sdk_param_FG_CAMERASIMULATOR_ENABLE, 0, {{"Enable_SelectSource", 0}}},
        SourceCase{"enable", set_sdk_param_FG_CAMERASIMULATOR_ENABLE, 2, {}},
        SourceCase{"pattern",
                   set_sdk_param_FG_CAMERASIMULATOR_PATTERN,
                   1,
                   {{"EnableX_Enable_Value", 1}, {"Y_Divisor", 1}}},
        SourceCase{"pattern",
                   set_sdk_param_FG_CAMERASIMULATOR_PATTERN,
                   2,
                   {{"EnableX_Enable_Value", 0}, {"Y_Divisor", 256}}},
        SourceCase{"pattern",
                   set_sdk_param_FG_CAMERASIMULATOR_PATTERN,
                   3,
                   {{"EnableX_Enable_Value", 1}, {"Y_Divisor", 256}}},
        SourceCase{"pattern", set_sdk_param_FG_CAMERASIMULATOR_PATTERN, 0, {}},
        SourceCase{"pattern", set_sdk_param_FG_CAMERASIMULATOR_PATTERN, 4, {}},
        SourceCase{"offset", set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET, 255, {{"Offset_Value", 255}}},
        SourceCase{"offset", set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET, 256, {}},
        SourceCase{"roll", set_sdk_param_FG_CAMERASIMULATOR_ROLL, 1, {{"Frame_Divisor", 256}}},
        SourceCase{"roll", set_sdk_param_FG_CAMERASIMULATOR_ROLL, 0, {{"Frame_Divisor", 1}}},
        SourceCase{"roll", set_sdk_param_FG_CAMERASIMULATOR_ROLL, 2, {}},
        SourceCase{"trigger",
                   set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE,
                   0,
                   {{"TriggerValve_FreeRun_Select", 1}, {"TriggerValve_TriggerValve_Mode", 2}}},
        SourceCase{"trigger",
                   set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE,
                   8,
                   {{"TriggerValve_FreeRun_Select", 0}, {"TriggerValve_TriggerValve_Mode", 1}}},
        SourceCase{"trigger",
                   set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE,
                   9,
                   {{"TriggerValve_FreeRun_Select", 0}, {"TriggerValve_TriggerValve_Mode", 2}}},
        SourceCase{"trigger", set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE, 1, {}},
        SourceCase{"trigger", set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE, 7, {}},
        SourceCase{"trigger", set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE, 10, {}}));

// Trigger mode 8 writes FreeRun 0 first, then fails on TriggerValve_Mode with -8. The first write
// stays in the design, and the getter still answers 0, not 8.
TEST(SourcePatternTrigger, AFailingSecondWriteKeepsTheFirst) {
    Context ctx;
    ctx.failWrite(sim(1, "TriggerValve_TriggerValve_Mode"), -8);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(ctx, 1, 8, true); }), -8);
    EXPECT_EQ(ctx.stored(sim(1, "TriggerValve_FreeRun_Select")), 0u);
    uint32_t mode = 99;
    get_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE(ctx, 1, &mode);
    EXPECT_EQ(mode, 0u);
}

}  // namespace

namespace {

// The same family at twelve pixels per clock (1.5e9 pixels per second).
TEST(TwelvePixelsPerClock, WidthsRoundToTwelveAndTheActiveCountScales) {
    // With 12 pixels per clock the start routine runs again, so the records take the new traits;
    // the pixel frequency bound becomes 1500 MHz.
    Context ctx;
    ctx.mutableTraits().simulator.pixelsPerClock = 12;
    ctx.mutableTraits().simulator.maxPixelFrequency = 1.5e9;
    initCameraSimulator(ctx, 0);
    EXPECT_EQ(ctx.rec(0, kIdPixelFrequency).u.dReg.to, 1500.0);
    // Width 1000 rounds up to 1008, 84 clocks of 12, and the gap 13 up to 24, so ImageWidth is
    // (1008 + 24) / 12 = 86. 65536 rounds up to 65544 and is refused.
    setWidth(ctx, 0, 1000, 13);
    EXPECT_EQ(ctx.cache(0).used_width, 1008u);
    EXPECT_EQ(ctx.cache(0).used_line_gap, 24u);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(imageWidth(), 86), w(lineGap(), 84)}));
    EXPECT_EQ(codeOf([&] { setWidth(ctx, 0, 65536, 0); }), -6000);

    selectMode(ctx, 0);
    struct {
        double mhz;
        uint32_t onTime, repeatPat;
        double readBack;
    } const rows[] = {{100, 133, 15, 99.75}, {750, 1000, 2, 750.0}, {1500, 2000, 1, 1500.0}};
    // 100 MHz of 1500 is 133.3 of 2000 cycles, so 133. The repeat is 2000 / 133 = 15, and the
    // read-back 133 / 2000 * 1500 = 99.75.
    for (const auto& r : rows) {
        ctx.clearLog();
        set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, r.mhz, true);
        EXPECT_EQ(ctx.stored(active()), r.onTime) << r.mhz;
        EXPECT_EQ(ctx.stored(repeat()), r.repeatPat) << r.mhz;
        double back = 0;
        get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &back);
        EXPECT_EQ(back, r.readBack);
    }
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, 4000, true); }), -6000);
    selectMode(ctx, 2);
    double pf = 0;
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &pf);
    EXPECT_EQ(pf, 1500.0);
}

// The same family at twenty pixels per clock (2.5e9 pixels per second), whose pixel-frequency setter takes at
// most 2500 MHz.
struct TwentyPixelsPerClock : ::testing::Test {
    Context ctx;
    TwentyPixelsPerClock() {
        // kTwentyPixelsPerClock replaces the whole simulator traits. The start routine then sets
        // the records from them, and clearLog drops its accesses.
        ctx.mutableTraits().simulator = kTwentyPixelsPerClock;
        initCameraSimulator(ctx, 0);
        ctx.clearLog();
    }
};

TEST_F(TwentyPixelsPerClock, WidthsRoundToTwentyInPixelFrequencyMode) {
    EXPECT_EQ(ctx.rec(0, kIdPixelFrequency).u.dReg.to, 2500.0);
    selectMode(ctx, 0);
    // 1001 rounds up to 1020, 51 clocks of 20, and with no gap in force both registers get 51.
    set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 1001, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(imageWidth(), 51), w(lineGap(), 51)}));
    uint32_t width = 0;
    get_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, &width);
    EXPECT_EQ(width, 1020u);

    // 65521 is within the bound but becomes 65540 once rounded.
    ctx.clearLog();
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_WIDTH(ctx, 0, 65521, true); }), -6000);
    EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_WIDTH, 1001u);
    EXPECT_TRUE(ctx.writes().empty());
}

TEST_F(TwentyPixelsPerClock, ActiveCyclesOfAPixelFrequency) {
    selectMode(ctx, 0);
    struct {
        double mhz;
        int code;
        uint32_t onTime, repeatPat;
        double readBack;
    } const rows[] = {
        {2500.0, 0, 2000, 1, 2500.0}, {1000.0, 0, 800, 2, 999.9999999999999},
        {1.0, 0, 1, 2000, 1.25},      {0.625, 0, 1, 2000, 1.25},
        {0.62, -6000, 0, 0, 0},       {0.0, -6000, 0, 0, 0},
        {2500.5, -6000, 0, 0, 0},     {3000.0, -6000, 0, 0, 0},
        {4000.1, -6000, 0, 0, 0},     {std::numeric_limits<double>::quiet_NaN(), -6000, 0, 0, 0}};
    // 1000 MHz is 800 of 2000 cycles, repeat 2. 0.625 MHz is 0.5 cycles, rounded up to 1 and read
    // back as 1.25, while 0.62 gives 0.496, rounds to 0 and is refused.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mhz);
        ctx.clearLog();
        const double before = ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, r.mhz, true); }),
                  r.code);
        if (r.code != 0) {
            EXPECT_TRUE(ctx.log().empty());
            EXPECT_EQ(ctx.cache(0).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, before);
            continue;
        }
        EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(active(), r.onTime), w(repeat(), r.repeatPat),
                                                              w(sequence(), 2000)}));
        double back = 0;
        get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &back);
        EXPECT_EQ(back, r.readBack);
    }
    // Outside its mode the getter answers the fastest rate without reading the design.
    selectMode(ctx, 1);
    ctx.clearLog();
    double pf = 0;
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 0, &pf);
    EXPECT_EQ(pf, 2500.0);
    EXPECT_TRUE(ctx.log().empty());
}

// A 1000 x 1000 image with gaps 40 and 20 in force; 1000 is a multiple of 20, so it goes out
// unrounded.
TEST_F(TwentyPixelsPerClock, LineAndFrameRatesOfAThousandPixelWideImage) {
    SimulatorCache& s = ctx.cache(0);
    s.FG_CAMERASIMULATOR_WIDTH = s.used_width = 1000;
    s.FG_CAMERASIMULATOR_HEIGHT = s.used_height = 1000;
    s.used_line_gap = 40;
    s.used_frame_gap = 20;

    selectMode(ctx, 1);
    // 2.5e9 / 100000 / 20 = 1250 clocks per line. The width bound is 1250 * 20 less one 20-pixel
    // clock, 24980, and the line gap bound is that less the width 1000. The fastest line rate is
    // 2.5e9 / 1020.
    set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, 100000, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(sequence(), 1250), w(active(), 1),
                                                          w(imageWidth(), 50), w(lineGap(), 50)}));
    EXPECT_EQ(ctx.rec(0, kIdWidth).u.uiReg.to, 24980u);
    EXPECT_EQ(ctx.rec(0, kIdLineGap).u.uiReg.to, 23980u);
    EXPECT_EQ(
        codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, 0, 2.5e9 / 1020 * 1.000001, true); }),
        -6000);

    selectMode(ctx, 2);
    ctx.clearLog();
    // 2.5e9 / 1000 / 1000 / 20 = 125 clocks, which reads back as 1000 frames per second up to
    // floating-point rounding.
    set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, 1000, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(sequence(), 125), w(active(), 1), w(imageWidth(), 50),
                                        w(lineGap(), 50), w(imageHeight(), 1000), w(frameGap(), 1000)}));
    double fr = 0;
    get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE(ctx, 0, &fr);
    EXPECT_DOUBLE_EQ(fr, 1000.0);
}

}  // namespace
