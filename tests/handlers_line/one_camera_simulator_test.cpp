// The camera simulator of a one-camera line-scan port at 16 and 20 pixels per clock: the start of the
// single port, which sets the simulator's working values and bounds and touches no design parameter, and the
// frame gap with the simulator height bound it keeps.
#include "blocks/start_routines.h"
#include "engine/setters.h"
#include "line_fixture.h"
#include "simulator.h"

using namespace line_test;

namespace {

constexpr int kIdPixelFrequency = 30106, kIdLineRate = 200329, kIdHeight = 200322;

struct OneCamera {
    const LineNumbers* applet;
    const Simulator* sim;
    uint32_t heightBoundAt50kFps;  // simulator height bound in frame-rate mode at 50000 frames per second
};
std::vector<OneCamera> oneCameraApplets() {
    return {{&kOneCameraThreeBanks, &kSimulator16, 38}, {&kOneCameraTwoBanks, &kSimulator20, 47}};
}

struct OneCameraContext : line_test::Context {
    explicit OneCameraContext(const OneCamera& c) : line_test::Context(*c.applet) {
        mutableTraits().simulator.pixelsPerClock = c.sim->pixelsPerClock;
        mutableTraits().simulator.maxPixelFrequency = c.sim->maxPixelFrequency;
        addSimulatorRecords(0);
    }
};

TEST(OneCameraLineStart, SetsTheSimulatorValuesAndBoundsOnly) {
    for (const OneCamera& c : oneCameraApplets()) {
        SCOPED_TRACE(c.applet->name);
        ASSERT_EQ(c.applet->ports, 1);
        OneCameraContext ctx(c);
        for (vexa::engine::StartStep step : vexa::engine::kLineStart) step(ctx, 0);
        EXPECT_TRUE(ctx.log().empty());
        const SimulatorCache& s = ctx.cache(0);
        EXPECT_EQ(s.max_pixelFrequency, c.sim->maxPixelFrequency);
        EXPECT_EQ(s.used_width, 1024u);
        EXPECT_EQ(s.used_height, 1024u);
        EXPECT_EQ(s.used_framerate, 10.0);
        EXPECT_EQ(ctx.rec(0, kIdPixelFrequency).u.dReg.to, c.sim->reportedOutsidePixelFrequencyMode);
        EXPECT_EQ(ctx.rec(0, kIdLineRate).u.dReg.to,
                  c.sim->maxPixelFrequency / (1024 + c.sim->pixelsPerClock));
    }
}

// The gap is taken only in pixel-frequency mode (0 in the rate modes), within 65536 lines with the height;
// the simulated frame (height + gap) and the active lines are written, and the height bound follows.
TEST(OneCameraLineFrameGap, WritesTheFrameAndKeepsTheHeightBound) {
    const std::string imageHeight = proc(0, "CameraSimulator_Size_ImageHeight");
    const std::string activeLines = proc(0, "CameraSimulator_FrameGap_Number");
    for (const OneCamera& c : oneCameraApplets()) {
        struct Case {
            uint32_t mode, gap;
            int code;
            uint32_t frame;  // written simulator image height
            uint32_t heightBound;
        } cases[] = {
            {0, 100, 0, 1124, 65436},
            {0, 64512, 0, 65536, 1024},
            {0, 64513, FG_ERR_VALUE_REJECTED, 0, 0},
            {1, 0, 0, 1024, 65536},
            {1, 1, FG_ERR_VALUE_REJECTED, 0, 0},
            {2, 0, 0, 1024, c.heightBoundAt50kFps},
            {2, 1, FG_ERR_VALUE_REJECTED, 0, 0},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << c.applet->name << " mode " << k.mode << " gap " << k.gap);
            OneCameraContext ctx(c);
            initCameraSimulator(ctx, 0);
            SimulatorCache& s = ctx.cache(0);
            s.FG_CAMERASIMULATOR_SELECT_MODE = k.mode;
            s.FG_CAMERASIMULATOR_FRAMERATE = 50000;
            const uint32_t boundBefore = ctx.rec(0, kIdHeight).u.uiReg.to;
            EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP(ctx, 0, k.gap, true); }),
                      k.code);
            if (k.code == 0) {
                EXPECT_EQ(ctx.writeTrace(),
                          (std::vector<std::string>{w(imageHeight, k.frame), w(activeLines, 1024)}));
                EXPECT_EQ(s.FG_CAMERASIMULATOR_FRAME_GAP, k.gap);
                EXPECT_EQ(s.used_frame_gap, k.gap);
                EXPECT_EQ(ctx.rec(0, kIdHeight).u.uiReg.to, k.heightBound);
            } else {
                EXPECT_TRUE(ctx.writes().empty());
                EXPECT_EQ(s.FG_CAMERASIMULATOR_FRAME_GAP, 0u);
                EXPECT_EQ(ctx.rec(0, kIdHeight).u.uiReg.to, boundBefore);
            }
        }
    }
}

}  // namespace
