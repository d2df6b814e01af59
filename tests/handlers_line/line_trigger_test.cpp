// Line trigger and ExSync, and the shaft encoder: the mode table with its access flags and exposure bound,
// the limits and input codes of the one-value setters, the exposure against mode and period, and the encoder
// switch against each line trigger mode.
#include "line/line_trigger.h"
#include "line_fixture.h"

using namespace line_test;
using namespace vexa::handlers::line;

namespace {

// Puts flags 3, which no setter writes, on the line input and encoder records. Tests can then tell
// which records the setter rewrote.
void markRecords(Context& ctx, int port) {
    for (int id : kLineInputRecords) ctx.record(port, id)->accessFlags = kUntouched;
    for (int id : kEncoderRecords) ctx.record(port, id)->accessFlags = kUntouched;
}

// One row per accepted line trigger mode. It holds the design value, the flags the line input
// records get, and whether the line period bounds the exposure.
struct ModeRow {
    uint32_t mode;
    uint32_t design;
    int access;
    bool grabberControlled;
};
// Modes 1 and 6 are the two grabber-controlled modes. Modes 0, 3, 4, 7 and 8 are refused below.
const ModeRow kModes[] = {{1, 0, 1, true}, {2, 1, 7, false}, {6, 2, 1, true}, {5, 3, 7, false}};

TEST(LineTriggerMode, WritesTheDesignValueAndSetsFlagsAndExposureBound) {
    for (const ModeRow& m : kModes)
        for (uint32_t encoder : {0u, 1u})
            for (double period : {200.0, 2000.0}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << m.mode << " encoder " << encoder << " period " << period);
                Context ctx;
                markRecords(ctx, kPort);
                ctx.cache(kPort).FG_SHAFTENCODERON = encoder;
                ctx.cache(kPort).FG_LINEPERIODE = period;
                set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, m.mode, true);
                EXPECT_EQ(ctx.writeTrace(),
                          (std::vector<std::string>{w(trg(kPort, "LineTriggerMode"), m.design)}));
                EXPECT_EQ(ctx.writes()[0].dma, kPort);
                EXPECT_EQ(ctx.cache(kPort).FG_LINETRIGGERMODE, m.mode);
                for (int id : kLineInputRecords) EXPECT_EQ(ctx.flags(kPort, id), m.access) << id;
                // Encoder records follow the mode's flags only while the encoder is on. Otherwise
                // they keep the marker 3.
                for (int id : kEncoderRecords)
                    EXPECT_EQ(ctx.flags(kPort, id), encoder ? m.access : kUntouched) << id;
                // A grabber-controlled mode bounds the exposure by the shorter of the period and
                // 1048.568. For example, mode 1 with period 200 gives 200, and with period 2000
                // gives 1048.568. Modes 2 and 5 always give 1048.568.
                const double bound = m.grabberControlled && period < 1048.568 ? period : 1048.568;
                EXPECT_EQ(ctx.rec(kPort, kIdLineExposure).u.dReg.to, bound);
                // The other port is not touched.
                EXPECT_EQ(ctx.flags(0, 8112), 7);
            }
}

TEST(LineTriggerMode, RefusedModeChangesNothing) {
    // Besides writing nothing, a refused mode leaves the start mode 1 in the cache, the marker
    // flags, and the start exposure bound 1048.0 from addDoubleRecord.
    for (uint32_t mode : {0u, 3u, 4u, 7u, 8u}) {
        SCOPED_TRACE(mode);
        Context ctx;
        markRecords(ctx, kPort);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, mode, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, mode, false); }), 0);
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(ctx.cache(kPort).FG_LINETRIGGERMODE, 1u);
        EXPECT_EQ(ctx.flags(kPort, 8112), kUntouched);
        EXPECT_EQ(ctx.rec(kPort, kIdLineExposure).u.dReg.to, 1048.0);
    }
}

TEST(LineTriggerMode, FailedWriteRestoresTheModeKeepsTheFlagsAndLeavesTheBound) {
    Context ctx;
    // The only write fails, so the mode goes back to 1. Record 8112 keeps its start flags 7, and
    // the exposure bound keeps 1048.0.
    ctx.failWrite(trg(kPort, "LineTriggerMode"), -99);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 2, true); }), -99);
    EXPECT_EQ(ctx.cache(kPort).FG_LINETRIGGERMODE, 1u);
    EXPECT_EQ(ctx.flags(kPort, 8112), 7);
    EXPECT_EQ(ctx.rec(kPort, kIdLineExposure).u.dReg.to, 1048.0);
}

TEST(LineTriggerMode, PortWithoutRecordsStillSwitches) {
    Context ctx(kTwoCamerasOneBank, false);
    // Mode 5 is written as design value 3, and the period as a double, printed without trailing
    // zeros.
    set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 5, true);
    set_sdk_param_FG_LINEPERIODE(ctx, kPort, 100.0, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trg(kPort, "LineTriggerMode"), 3),
                                                          wd(trg(kPort, "ExsyncPeriod"), "100")}));
}

// The exposure is checked against the mode and period in force; the bound follows each accepted write.
TEST(LineExposure, FollowsModeAndPeriod) {
    Context ctx;
    auto exposure = [&](double v) {
        return codeOf([&] { set_sdk_param_FG_LINEEXPOSURE(ctx, kPort, v, true); });
    };
    auto bound = [&] { return ctx.rec(kPort, kIdLineExposure).u.dReg.to; };

    // In mode 1 the period 200 becomes the exposure bound, so exposure 200 passes and 200.001 is
    // refused. The refused write leaves 200 in the cache.
    set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 1, true);
    set_sdk_param_FG_LINEPERIODE(ctx, kPort, 200.0, true);
    EXPECT_EQ(bound(), 200.0);
    EXPECT_EQ(exposure(200.0), 0);
    EXPECT_EQ(exposure(200.001), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(kPort).FG_LINEEXPOSURE, 200.0);

    set_sdk_param_FG_LINEPERIODE(ctx, kPort, 2000.0, true);
    EXPECT_EQ(bound(), 1048.568);
    EXPECT_EQ(exposure(1048.568), 0);
    EXPECT_EQ(exposure(1048.569), FG_ERR_VALUE_REJECTED);

    // External mode: the period does not bound the exposure; switching back keeps the longer exposure.
    set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 2, true);
    set_sdk_param_FG_LINEPERIODE(ctx, kPort, 100.0, true);
    EXPECT_EQ(bound(), 1048.568);
    EXPECT_EQ(exposure(500.0), 0);
    ctx.clearLog();
    // Switching back writes only the mode. The cached exposure is neither rewritten nor clipped,
    // even though it now exceeds the new bound of 100.
    set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 1, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trg(kPort, "LineTriggerMode"), 0)}));
    EXPECT_EQ(ctx.cache(kPort).FG_LINEEXPOSURE, 500.0);
    EXPECT_EQ(bound(), 100.0);
    EXPECT_EQ(exposure(500.0), FG_ERR_VALUE_REJECTED);
    // lineExposureBound gives the same value as the record bound.
    EXPECT_EQ(lineExposureBound(ctx, kPort), 100.0);

    // The lower limit 0.512 and the refusal of NaN hold in every mode.
    for (uint32_t mode : {1u, 2u, 5u, 6u}) {
        set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, mode, true);
        EXPECT_EQ(exposure(0.511), FG_ERR_VALUE_REJECTED) << mode;
        EXPECT_EQ(exposure(kNaN), FG_ERR_VALUE_REJECTED) << mode;
    }
}

TEST(LineExposure, FailedWriteLeavesTheBound) {
    Context ctx;
    // A failing exposure write keeps the start exposure 19.0 and the start bound 1048.0.
    ctx.failWrite(trg(kPort, "ExsyncExposure"), -5);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LINEEXPOSURE(ctx, kPort, 10.0, true); }), -5);
    EXPECT_EQ(ctx.cache(kPort).FG_LINEEXPOSURE, 19.0);
    EXPECT_EQ(ctx.rec(kPort, kIdLineExposure).u.dReg.to, 1048.0);
}

// Both input sources map 4 to 5 and 7 to 8, and refuse 4294967295. ExSync polarity is inverted.
// The downscaler and its phase take 1..255.
TEST(LineTriggerSetters, LimitsInputCodesAndWrittenValues) {
    const std::vector<ValueRow> rows = {
        {"FG_LINEPERIODE",
         dbl(set_sdk_param_FG_LINEPERIODE),
         trg(kPort, "ExsyncPeriod"),
         {{0.512, 0.512}, {2097.144, 2097.144}, {100.003, 100.003}},
         {0.511, 2097.145, kNaN},
         [](PortCache& c) { return c.FG_LINEPERIODE; }},
        // Mode 1 with the start period 200.
        {"FG_LINEEXPOSURE",
         dbl(set_sdk_param_FG_LINEEXPOSURE),
         trg(kPort, "ExsyncExposure"),
         {{0.512, 0.512}, {200.0, 200.0}},
         {0.511, 200.001, kNaN},
         [](PortCache& c) { return c.FG_LINEEXPOSURE; }},
        {"FG_LINETRIGGERDELAY",
         dbl(set_sdk_param_FG_LINETRIGGERDELAY),
         trg(kPort, "Exsync2Delay"),
         {{0.0, 0.0}, {1048.568, 1048.568}, {100.003, 100.003}},
         {-0.001, 1048.569, kNaN},
         [](PortCache& c) { return c.FG_LINETRIGGERDELAY; }},
        {"FG_LINETRIGGERDEBOUNCING",
         dbl(set_sdk_param_FG_LINETRIGGERDEBOUNCING),
         trg(kPort, "LineTrgDebouncingTime"),
         {{0.008, 0.008}, {30.0, 30.0}},
         {0.0079, 30.001, kNaN},
         [](PortCache& c) { return c.FG_LINETRIGGERDEBOUNCING; }},
        {"FG_EXSYNCON",
         u32(set_sdk_param_FG_EXSYNCON),
         trg(kPort, "ExsyncEnable"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_EXSYNCON); }},
        {"FG_EXSYNCPOLARITY",
         u32(set_sdk_param_FG_EXSYNCPOLARITY),
         trg(kPort, "ExsyncPolarity"),
         {{0, 1}, {1, 0}},
         {2},
         [](PortCache& c) { return double(c.FG_EXSYNCPOLARITY); }},
        {"FG_LINETRIGGERINSRC",
         u32(set_sdk_param_FG_LINETRIGGERINSRC),
         trg(kPort, "LineTrgInSourceA"),
         {{0, 0}, {3, 3}, {4, 5}, {7, 8}},
         {8, 4294967295.0},
         [](PortCache& c) { return double(c.FG_LINETRIGGERINSRC); }},
        {"FG_LINETRIGGERINPOLARITY",
         u32(set_sdk_param_FG_LINETRIGGERINPOLARITY),
         trg(kPort, "LineTrgInPolarity"),
         {{1, 1}, {0, 0}},
         {2},
         [](PortCache& c) { return double(c.FG_LINETRIGGERINPOLARITY); }},
        {"FG_LINE_DOWNSCALE",
         u32(set_sdk_param_FG_LINE_DOWNSCALE),
         trg(kPort, "LineTrgDownscaler"),
         {{1, 1}, {255, 255}},
         {0, 256},
         [](PortCache& c) { return double(c.FG_LINE_DOWNSCALE); }},
        {"FG_LINE_DOWNSCALEINIT",
         u32(set_sdk_param_FG_LINE_DOWNSCALEINIT),
         trg(kPort, "LineTrgPhase"),
         {{1, 1}, {255, 255}},
         {0, 256},
         [](PortCache& c) { return double(c.FG_LINE_DOWNSCALEINIT); }},
        {"FG_SHAFTENCODERINSRC",
         u32(set_sdk_param_FG_SHAFTENCODERINSRC),
         trg(kPort, "LineTrgInSourceB"),
         {{0, 0}, {3, 3}, {4, 5}, {7, 8}},
         {8, 4294967295.0},
         [](PortCache& c) { return double(c.FG_SHAFTENCODERINSRC); }},
        {"FG_SHAFTENCODERLEADING",
         u32(set_sdk_param_FG_SHAFTENCODERLEADING),
         trg(kPort, "EncoderABLead"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_SHAFTENCODERLEADING); }},
        {"FG_SHAFTENCODER_COMPENSATION_ENABLE",
         u32(set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE),
         trg(kPort, "EncoderCompensation"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_SHAFTENCODER_COMPENSATION_ENABLE); }},
        {"FG_SHAFTENCODER_COMPENSATION_COUNT",
         u32(set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT),
         trg(kPort, "EncoderCompensationCount"),
         {{0, 0}, {1048575, 1048575}},
         {1048576},
         [](PortCache& c) { return double(c.FG_SHAFTENCODER_COMPENSATION_COUNT); }},
    };
    for (const ValueRow& row : rows) checkValueRow(row);
}

// The getters return cached values, and a null output pointer gives FG_ERR_INVALID_PARAMETER.
TEST(LineTriggerGetters, ReadTheCacheAndRefuseNull) {
    Context ctx;
    set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, 6, true);
    set_sdk_param_FG_LINEPERIODE(ctx, kPort, 300.5, true);
    set_sdk_param_FG_LINETRIGGERINSRC(ctx, kPort, 5, true);
    uint32_t u = 0;
    double d = 0;
    get_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, &u);
    EXPECT_EQ(u, 6u);
    get_sdk_param_FG_LINEPERIODE(ctx, kPort, &d);
    EXPECT_EQ(d, 300.5);
    get_sdk_param_FG_LINETRIGGERINSRC(ctx, kPort, &u);
    EXPECT_EQ(u, 5u);  // the source, not its input code
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_LINEEXPOSURE(ctx, kPort, nullptr); }), FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_LINE_DOWNSCALE(ctx, kPort, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
}

// --- Shaft encoder.

TEST(ShaftEncoderSwitch, GivesTheEncoderRecordsTheFlagsOfEachLineTriggerMode) {
    // For each mode, the mode is set first, and then its records are marked.
    for (const ModeRow& m : kModes) {
        SCOPED_TRACE(m.mode);
        Context ctx;
        set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, m.mode, true);
        markRecords(ctx, kPort);
        // markRecords overwrote 9110 with the marker. Restoring the mode's flags lets the switch
        // find them there. Without 9110, the switch takes the flags from the cached mode, as the
        // next test shows.
        ctx.record(kPort, 9110)->accessFlags = m.access;
        ctx.cache(kPort).FG_SHAFTENCODERMODE = 3;
        ctx.clearLog();

        // Switching on writes the cached encoder mode 3 to EncoderABMode.
        set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 1, true);
        EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trg(kPort, "EncoderABMode"), 3)}));
        for (int id : kEncoderRecords) EXPECT_EQ(ctx.flags(kPort, id), m.access) << id;

        // While on, the mode setter moves all eleven records together.
        set_sdk_param_FG_LINETRIGGERMODE(ctx, kPort, m.grabberControlled ? 2 : 1, true);
        // Moving to a mode of the other kind flips the encoder records together, to 7 or 1.
        for (int id : kEncoderRecords) EXPECT_EQ(ctx.flags(kPort, id), m.grabberControlled ? 7 : 1) << id;

        ctx.clearLog();
        // Switching off writes 0 and sets the encoder records to 1, whatever the mode.
        set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 0, true);
        EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trg(kPort, "EncoderABMode"), 0)}));
        for (int id : kEncoderRecords) EXPECT_EQ(ctx.flags(kPort, id), 1) << id;
        EXPECT_EQ(ctx.cache(kPort).FG_SHAFTENCODERON, 0u);
    }
}

TEST(ShaftEncoderSwitch, WithoutItsOwnRecordTakesTheFlagsFromTheCachedMode) {
    for (const ModeRow& m : kModes) {
        SCOPED_TRACE(m.mode);
        // No records exist except the encoder records, and the mode is set only in the cache. The
        // flags can therefore come only from the cached mode.
        Context ctx(kTwoCamerasOneBank, false);
        for (int id : kEncoderRecords) ctx.addRecord(kPort, id, kUntouched);
        ctx.cache(kPort).FG_LINETRIGGERMODE = m.mode;
        set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 1, true);
        for (int id : kEncoderRecords) EXPECT_EQ(ctx.flags(kPort, id), m.access) << id;
    }
}

TEST(ShaftEncoderSwitch, RefusedOrFailedSwitchKeepsTheFlags) {
    Context ctx;
    markRecords(ctx, kPort);
    // 2 is refused. The failing write that follows is returned with throwOnError and dropped
    // without it.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 2, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.writes().empty());
    ctx.failWrite(trg(kPort, "EncoderABMode"), -8);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 1, true); }), -8);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 1, false); }), 0);
    // After the refused and failed switches, the encoder stays off and no encoder record loses its
    // marker.
    EXPECT_EQ(ctx.cache(kPort).FG_SHAFTENCODERON, 0u);
    for (int id : kEncoderRecords) EXPECT_EQ(ctx.flags(kPort, id), kUntouched) << id;
}

TEST(ShaftEncoderMode, IsKeptWhileOffAndWrittenWhenSwitchedOn) {
    Context ctx;
    // While the encoder is off, the mode is only cached. Switching on writes it, and later values
    // are written at once.
    set_sdk_param_FG_SHAFTENCODERMODE(ctx, kPort, 2, true);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(kPort).FG_SHAFTENCODERMODE, 2u);
    set_sdk_param_FG_SHAFTENCODERON(ctx, kPort, 1, true);
    set_sdk_param_FG_SHAFTENCODERMODE(ctx, kPort, 3, true);
    EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(trg(kPort, "EncoderABMode"), 2),
                                                          w(trg(kPort, "EncoderABMode"), 3)}));
    for (uint32_t refused : {0u, 4u}) {
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_SHAFTENCODERMODE(ctx, kPort, refused, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(ctx.cache(kPort).FG_SHAFTENCODERMODE, 3u);
    }
    // Only the two accepted writes are logged, because the refused modes 0 and 4 write nothing.
    EXPECT_EQ(ctx.writes().size(), 2u);
    uint32_t v = 0;
    get_sdk_param_FG_SHAFTENCODERMODE(ctx, kPort, &v);
    EXPECT_EQ(v, 3u);
    get_sdk_param_FG_SHAFTENCODERON(ctx, kPort, &v);
    EXPECT_EQ(v, 1u);
}

TEST(ShaftEncoderCompensationCount, IsReadFromTheDesign) {
    Context ctx;
    // This getter reads the design register, not the cache: the preset 77 is returned even though
    // 12 was set. The read uses the port as DMA index.
    set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(ctx, kPort, 12, true);
    ctx.preset(trg(kPort, "EncoderCompensationCount"), 77);
    uint32_t v = 0;
    get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(ctx, kPort, &v);
    EXPECT_EQ(v, 77u);
    EXPECT_EQ(ctx.reads().back().dma, kPort);
    ctx.failRead(trg(kPort, "EncoderCompensationCount"), -3);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(ctx, kPort, &v); }), -3);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(ctx, kPort, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
}

}  // namespace
