// The camera simulator's pixel frequency on line-scan ports with simulators of 4, 12, 16 and 20 pixels per
// 8 ns clock. A frequency is a number of active clocks out of a sequence of 2000; one that gives no active
// clock or more than the sequence holds is refused and writes nothing.
#include "line_fixture.h"
#include "simulator.h"

using namespace line_test;

namespace {

// Fixture with two ports, each set up as a camera simulator in mode 0, the pixel-frequency mode,
// so that the setter acts; tests use port 1 so a mix-up with port 0 would show.
struct PixelFrequencyContext : line_test::Context {
    explicit PixelFrequencyContext(const Simulator& s) {
        mutableTraits().simulator.pixelsPerClock = s.pixelsPerClock;
        mutableTraits().simulator.maxPixelFrequency = s.maxPixelFrequency;
        for (int p = 0; p < 2; ++p) {
            addSimulatorRecords(p);
            initCameraSimulator(*this, p);
            cache(p).FG_CAMERASIMULATOR_SELECT_MODE = 0;
        }
        // Drops the writes made during setup, so the write trace and write list hold only what the
        // setter under test writes.
        clearLog();
    }
};

// The rows take a full sequence of 2000 active clocks as the simulator's top frequency and round
// to the nearest clock: with 4 pixels per clock, 250 MHz is 1000 of 2000, and 499.9 gives 1999.6,
// rounded to 2000. The divisor in the rows is 2000 divided by the active clocks, rounded down:
// 2000 / 1200 gives 1.
TEST(LinePixelFrequency, ActiveClocksAndDivisor) {
    struct Row {
        const Simulator* sim;
        double mhz;
        uint32_t active, divisor;
    };
    const Row rows[] = {
        {&kSimulator4, 500, 2000, 1},    {&kSimulator4, 250, 1000, 2},
        {&kSimulator4, 300, 1200, 1},    {&kSimulator4, 0.125, 1, 2000},
        {&kSimulator4, 499.9, 2000, 1},  {&kSimulator12, 1500, 2000, 1},
        {&kSimulator12, 750, 1000, 2},   {&kSimulator12, 0.375, 1, 2000},
        {&kSimulator16, 2000, 2000, 1},  {&kSimulator16, 1999.9999999999998, 2000, 1},
        {&kSimulator16, 1000, 1000, 2},  {&kSimulator16, 0.5, 1, 2000},
        {&kSimulator20, 2500, 2000, 1},  {&kSimulator20, 1250, 1000, 2},
        {&kSimulator20, 0.625, 1, 2000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.sim->pixelsPerClock << " pixels per clock, " << r.mhz << " MHz");
        PixelFrequencyContext ctx(*r.sim);
        set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, r.mhz, true);
        const std::string sim = proc(1, "CameraSimulator_PixelFrequency_");
        EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(sim + "ActivePixel_Number", r.active),
                                                              w(sim + "RepeatPat_Divisor", r.divisor),
                                                              w(sim + "SequenceLength_ImageWidth", 2000)}));
        // The cache keeps the frequency as requested, not as rounded: 499.9 stays 499.9 although
        // 2000 active clocks are written.
        EXPECT_EQ(ctx.cache(1).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, r.mhz);
    }
}

// Limits follow the same rounding. With 4 pixels per clock, 0.1 MHz gives 0.4 clocks, rounded to
// 0, and 500.125 gives 2000.5, rounded to 2001; both are out of range.
TEST(LinePixelFrequency, RefusesNoActiveClockMoreThanTheSequenceAndNaN) {
    struct Row {
        const Simulator* sim;
        double mhz;
    };
    const Row rows[] = {{&kSimulator4, 0.0},   {&kSimulator4, 0.1},    {&kSimulator4, 500.125},
                        {&kSimulator4, 4000},  {&kSimulator4, 4000.5}, {&kSimulator4, -1},
                        {&kSimulator4, kNaN},  {&kSimulator12, 0.374}, {&kSimulator12, 1500.4},
                        {&kSimulator12, 4000}, {&kSimulator12, kNaN},  {&kSimulator16, 0.4},
                        {&kSimulator16, 2001}, {&kSimulator16, kNaN},  {&kSimulator20, 0.624},
                        {&kSimulator20, 2501}, {&kSimulator20, 4000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.sim->pixelsPerClock << " pixels per clock, " << r.mhz << " MHz");
        PixelFrequencyContext ctx(*r.sim);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, r.mhz, true); }),
                  FG_ERR_VALUE_REJECTED);
        // With the last argument false the same value returns 0, yet neither call writes anything,
        // and the cache keeps the 40.0 it held after setup.
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, r.mhz, false); }), 0);
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(ctx.cache(1).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
    }
}

// Outside mode 0 the getter answers the simulator's fixed reported value and reads no register.
TEST(LinePixelFrequency, Getter) {
    for (const Simulator* s : {&kSimulator4, &kSimulator12, &kSimulator16, &kSimulator20}) {
        SCOPED_TRACE(s->pixelsPerClock);
        PixelFrequencyContext ctx(*s);
        double mhz = 0;
        for (uint32_t mode : {1u, 2u}) {
            ctx.cache(1).FG_CAMERASIMULATOR_SELECT_MODE = mode;
            get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, &mhz);
            EXPECT_EQ(mhz, s->reportedOutsidePixelFrequencyMode);
        }
        EXPECT_TRUE(ctx.reads().empty());
    }
    PixelFrequencyContext ctx(kSimulator4);
    double mhz = 0;
    ctx.preset(proc(1, "CameraSimulator_PixelFrequency_ActivePixel_Number"), 2000);
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, &mhz);
    // The expected values are the exact doubles just below 500 and 250 that the computation gives,
    // so they are compared exactly rather than within a tolerance.
    EXPECT_EQ(mhz, 499.99999999999994);
    ctx.preset(proc(1, "CameraSimulator_PixelFrequency_ActivePixel_Number"), 1000);
    get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, 1, &mhz);
    EXPECT_EQ(mhz, 249.99999999999997);
}

}  // namespace
