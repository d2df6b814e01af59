// The setter contract over the signal and simulator handlers: a rejected value (outside its table, range or
// step, not a number, or not convertible to its register) changes nothing; a failing host write restores the
// cache and is thrown with throwOnError set and dropped without; getters refuse a null pointer.
#include <functional>
#include <limits>
#include <vector>

#include "h2_fixture.h"
#include "pulse_generators.h"
#include "trigger_input.h"
#include "trigger_outputs.h"

using namespace h2;

namespace {

// Every ordered comparison with NaN is false, so a NaN passes any check written as "reject when
// below or above". It is listed among the rejected values of each double setter, so such a check
// would be caught here.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A non-zero port, so the checks that every access carries the port as its dma value cannot pass
// on a default of 0. It is also why the simulator paths below read Process1.
constexpr int kPort = 1;

using Set = vexa::test::SetterCall;
using vexa::test::dbl;
using vexa::test::u32;

// One setter under the contract: its call, wrapped to a common signature by dbl or u32; values it
// must refuse; one it must take; the design path that value writes first; and a reader of its
// cached field. The reader returns a double so that one comparison serves unsigned and double
// fields alike.
struct ContractRow {
    const char* name;
    Set set;
    // Each is tried on a fresh context, once with throwOnError set and once without.
    std::vector<double> rejected;
    // Also the value the failing-write test sends, so it must reach the firstWrite path; the
    // accepted-value test expects it back in the cache exactly as given.
    double accepted;
    std::string firstWrite;  // the design parameter the accepted value writes first
    // Read before and after the call; a setter that fails must leave this field equal to its value
    // before.
    std::function<double(PortCache&)> cache;
    // Only the simulator rows set it. Pixel frequency is prepared in mode 0 and line rate in mode
    // 1 so that their accepted value is written at once; in another mode it is only cached, as
    // ReadOnlyRecordsDoNotGateTheHandlers shows.
    int simulatorMode = -1;  // the speed mode the port was brought into first (-1: none)
};

// Built once on first use and shared by all three contract tests; the simulator prefix equals
// sim(kPort, "") because kPort is 1.
const std::vector<ContractRow>& rows() {
    const std::string simulator = "Device1_Process1_CameraSimulator_";
    // Rejected values sit just outside each range or table. Delays fall below 0 or above 34000000,
    // and widths below 1 or above 68000000, as addRecords sets them. Downscales 0 and 8 fall
    // outside 1..7. With the start downscale of 1 the phase takes only 0, as
    // PhaseAndDownscaleBoundEachOther shows. The simulator geometry rows refuse 0 and 65537, and
    // the rate rows a value on each side of their range plus NaN.
    static const std::vector<ContractRow> all = {
        {"FG_TRIGGERIN_DEBOUNCE",
         dbl(set_sdk_param_FG_TRIGGERIN_DEBOUNCE),
         {0.0479, 1.5121, kNaN},
         0.5,
         "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period",
         [](PortCache& c) { return c.FG_TRIGGERIN_DEBOUNCE; }},
        {"FG_TRIGGERIN_SRC",
         u32(set_sdk_param_FG_TRIGGERIN_SRC),
         {8},
         3,
         trig(kPort, "InputSelect_Select_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGERIN_SRC); }},
        {"FG_TRIGGERIN_POLARITY",
         u32(set_sdk_param_FG_TRIGGERIN_POLARITY),
         {2},
         1,
         trig(kPort, "InputSelect_Polarity_Invert"),
         [](PortCache& c) { return double(c.FG_TRIGGERIN_POLARITY); }},
        {"FG_TRIGGERIN_BYPASS_SRC",
         u32(set_sdk_param_FG_TRIGGERIN_BYPASS_SRC),
         {8},
         2,
         trig(kPort, "InputSelect_BypassSelect_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGERIN_BYPASS_SRC); }},
        {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR",
         u32(set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR),
         {0, 2},
         1,
         trig(kPort, "InputStatistics_ClearPulses_Mode"),
         [](PortCache& c) { return double(c.FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR); }},
        {"FG_TRIGGER_PULSEFORMGEN0_DELAY",
         dbl(set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY),
         {-0.001, 34000000.1, kNaN},
         10,
         pfg(kPort, 0, "Delay_Delay"),
         [](PortCache& c) { return c.FG_TRIGGER_PULSEFORMGEN0_DELAY; }},
        {"FG_TRIGGER_PULSEFORMGEN0_WIDTH",
         dbl(set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_WIDTH),
         {0.5, 68000000.1, kNaN},
         10,
         pfg(kPort, 0, "Width_Width"),
         [](PortCache& c) { return c.FG_TRIGGER_PULSEFORMGEN0_WIDTH; }},
        {"FG_TRIGGER_PULSEFORMGEN1_WIDTH",
         dbl(set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH),
         {0.999, 68000000.1, kNaN},
         10,
         pfg(kPort, 1, "Width_Width"),
         [](PortCache& c) { return c.FG_TRIGGER_PULSEFORMGEN1_WIDTH; }},
        {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE",
         u32(set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE),
         {0, 8},
         3,
         pfg(kPort, 1, "Downscale_Downscale"),
         [](PortCache& c) { return double(c.FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE); }},
        {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
         u32(set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE),
         {1, 4294967295.0},
         0,
         pfg(kPort, 0, "Downscale_SelectedPulse"),
         [](PortCache& c) { return double(c.FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE); }},
        {"FG_TRIGGERCAMERA_OUT_SELECT",
         u32(set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT),
         {2, 12},
         5,
         trig(kPort, "CameraControl_SelectTrigger_Select_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGERCAMERA_OUT_SELECT); }},
        {"FG_TRIGGERCAMERA_GPO6",
         u32(set_sdk_param_FG_TRIGGERCAMERA_GPO6),
         {3},
         11,
         trig(kPort, "CameraControl_Select6_Select_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGERCAMERA_GPO6); }},
        {"FG_TRIGGEROUT_SELECT1",
         u32(set_sdk_param_FG_TRIGGEROUT_SELECT1),
         {8, 9},
         10,
         trig(kPort, "TriggerOutput_Select1_Select_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGEROUT_SELECT1); }},
        {"FG_TRIGGEROUT_STATS_SOURCE",
         u32(set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE),
         {2},
         1,
         trig(kPort, "OutputStatistics_Select_Select"),
         [](PortCache& c) { return double(c.FG_TRIGGEROUT_STATS_SOURCE); }},
        {"FG_CAMERASIMULATOR_ENABLE",
         u32(set_sdk_param_FG_CAMERASIMULATOR_ENABLE),
         {2},
         1,
         simulator + "Enable_SelectSource",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_ENABLE); }},
        {"FG_CAMERASIMULATOR_PATTERN",
         u32(set_sdk_param_FG_CAMERASIMULATOR_PATTERN),
         {0, 4},
         2,
         simulator + "EnableX_Enable_Value",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_PATTERN); }},
        {"FG_CAMERASIMULATOR_PATTERN_OFFSET",
         u32(set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET),
         {256},
         7,
         simulator + "Offset_Value",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_PATTERN_OFFSET); }},
        {"FG_CAMERASIMULATOR_ROLL",
         u32(set_sdk_param_FG_CAMERASIMULATOR_ROLL),
         {2},
         0,
         simulator + "Frame_Divisor",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_ROLL); }},
        {"FG_CAMERASIMULATOR_TRIGGER_MODE",
         u32(set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE),
         {3, 10},
         9,
         simulator + "TriggerValve_FreeRun_Select",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_TRIGGER_MODE); }},
        {"FG_CAMERASIMULATOR_WIDTH",
         u32(set_sdk_param_FG_CAMERASIMULATOR_WIDTH),
         {0, 65537},
         2000,
         simulator + "Size_ImageWidth",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_WIDTH); },
         2},
        {"FG_CAMERASIMULATOR_HEIGHT",
         u32(set_sdk_param_FG_CAMERASIMULATOR_HEIGHT),
         {0, 65537},
         500,
         simulator + "Size_ImageHeight",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_HEIGHT); },
         2},
        {"FG_CAMERASIMULATOR_SELECT_MODE",
         u32(set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE),
         {3},
         0,
         simulator + "ControlPixelClock_Mode",
         [](PortCache& c) { return double(c.FG_CAMERASIMULATOR_SELECT_MODE); },
         2},
        // No active cycle (below 0.25 MHz) or more active cycles than the sequence has are rejected too.
        {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
         dbl(set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY),
         {-1, 0, 0.1, 1000.3, 1500, 4000.5, kNaN},
         50,
         simulator + "PixelFrequency_ActivePixel_Number",
         [](PortCache& c) { return c.FG_CAMERASIMULATOR_PIXEL_FREQUENCY; },
         0},
        {"FG_CAMERASIMULATOR_LINERATE",
         dbl(set_sdk_param_FG_CAMERASIMULATOR_LINERATE),
         {0.05, 1e7, kNaN},
         5000,
         simulator + "PixelFrequency_SequenceLength_ImageWidth",
         [](PortCache& c) { return c.FG_CAMERASIMULATOR_LINERATE; },
         1},
        {"FG_CAMERASIMULATOR_FRAMERATE",
         dbl(set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE),
         {0.05, 1000, kNaN},
         20,
         simulator + "PixelFrequency_SequenceLength_ImageWidth",
         [](PortCache& c) { return c.FG_CAMERASIMULATOR_FRAMERATE; },
         2},
    };
    return all;
}

// A fresh start context for one row. The optional mode switch runs through the real setter, so
// flags, bounds and cache match that mode; clearLog then drops its accesses so the contract checks
// see only the setter under test.
struct Prepared : Context {
    explicit Prepared(const ContractRow& row) {
        cache(kPort).FG_TRIGGERSTATE = 0;  // trigger outputs write
        if (row.simulatorMode >= 0)
            set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(*this, kPort, uint32_t(row.simulatorMode), true);
        clearLog();
    }
};

// Every row, every rejected value and both throwOnError settings, each on a fresh context. codeOf
// gives the thrown code, or 0 when nothing is thrown, so a rejection is thrown as -6000 with
// throwOnError set and swallowed without it. Either way the cached field, the design and the
// in-force width and frame rate stay as they were. Reads are allowed; only writes are checked.
TEST(SetterContractII, RejectedValuesChangeNothing) {
    for (const ContractRow& row : rows())
        for (double bad : row.rejected)
            for (bool throwOnError : {true, false}) {
                Prepared ctx(row);
                // A copy of the whole port cache, of which only the in-force width and frame rate
                // are compared below.
                const PortCache before = ctx.cache(kPort);
                const double cached = row.cache(ctx.cache(kPort));
                const int code = codeOf([&] { row.set(ctx, kPort, bad, throwOnError); });
                EXPECT_EQ(code, throwOnError ? -6000 : 0) << row.name << " " << bad;
                EXPECT_EQ(row.cache(ctx.cache(kPort)), cached) << row.name << " " << bad;
                EXPECT_TRUE(ctx.writes().empty()) << row.name << " " << bad;
                EXPECT_EQ(ctx.cache(kPort).used_width, before.used_width);
                EXPECT_EQ(ctx.cache(kPort).used_framerate, before.used_framerate);
            }
}

// Each row's accepted value against a host write that fails with -4711 at its first design
// parameter. The code is thrown only with throwOnError, the cached field returns to its old value,
// and the failing write is the last one logged, so nothing is written after the failure.
TEST(SetterContractII, AFailingHostWriteRestoresTheCache) {
    for (const ContractRow& row : rows())
        for (bool throwOnError : {true, false}) {
            Prepared ctx(row);
            const double cached = row.cache(ctx.cache(kPort));
            ctx.failWrite(row.firstWrite, -4711);
            const int code = codeOf([&] { row.set(ctx, kPort, row.accepted, throwOnError); });
            EXPECT_EQ(code, throwOnError ? -4711 : 0) << row.name;
            EXPECT_EQ(row.cache(ctx.cache(kPort)), cached) << row.name;
            // ASSERT rather than EXPECT, since back() on an empty trace is undefined behaviour.
            ASSERT_FALSE(ctx.writes().empty()) << row.name;
            EXPECT_EQ(ctx.writes().back().path, row.firstWrite) << row.name;
            EXPECT_EQ(ctx.writes().back().result, -4711);
        }
}

// The accepted value is cached as requested and its first write goes to firstWrite. Every logged
// access, read or write, carries the port as dma and the 32-bit unsigned type, the double
// parameters included.
TEST(SetterContractII, AcceptedValuesAreCachedAndWrittenWithThePortAsDma) {
    for (const ContractRow& row : rows()) {
        Prepared ctx(row);
        row.set(ctx, kPort, row.accepted, true);
        EXPECT_EQ(row.cache(ctx.cache(kPort)), row.accepted) << row.name;
        ASSERT_FALSE(ctx.writes().empty()) << row.name;
        EXPECT_EQ(ctx.writes().front().path, row.firstWrite) << row.name;
        for (const auto& a : ctx.log()) {
            EXPECT_EQ(a.dma, kPort) << row.name << " " << a.path;
            EXPECT_EQ(a.type, FG_PARAM_TYPE_UINT32_T) << row.name << " " << a.path;
        }
    }
}

// A record the speed mode made read-only does not stop its setter: the write dispatch refuses read-only
// parameters, the handlers do not consult the flags (a rate written outside its mode is taken, kept while the
// mode in force runs, and runs once its mode is selected).
TEST(SetterContractII, ReadOnlyRecordsDoNotGateTheHandlers) {
    Context ctx;
    // Mode 2 leaves flag 1 on the pixel-frequency and line-rate records, where the record of the
    // selected mode gets 7, as in the ModeChange cases.
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, kPort, 2, true);
    ASSERT_EQ(ctx.flags(kPort, 30106), 1);
    ASSERT_EQ(ctx.flags(kPort, 200329), 1);
    ctx.clearLog();
    // In mode 2 neither rate is the one in force, so both setters only cache their value and write
    // nothing.
    set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY(ctx, kPort, 50, true);
    set_sdk_param_FG_CAMERASIMULATOR_LINERATE(ctx, kPort, 5000, true);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(kPort).FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 50.0);
    EXPECT_EQ(ctx.cache(kPort).FG_CAMERASIMULATOR_LINERATE, 5000.0);
    // Switching to mode 0 applies the cached 50 MHz: 50 of the fastest 1000 MHz is 100 active
    // cycles of the 2000-cycle sequence.
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, kPort, 0, true);
    EXPECT_EQ(ctx.stored("Device1_Process1_CameraSimulator_PixelFrequency_ActivePixel_Number"), 100u);
    // Mode 1 applies the cached 5000 lines per second: 1e9 pixels per second over 5000 lines is
    // 200000 pixels, or 25000 clock cycles of 8 pixels.
    set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE(ctx, kPort, 1, true);
    EXPECT_EQ(ctx.stored("Device1_Process1_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"),
              25000u);
}

// Each getter is called with a null output pointer in modes 0, 1 and 2, since some of them answer
// without a design read outside their mode. In every mode each call throws -2070 and the host sees
// no access.
TEST(GetterContractII, ANullPointerIsRefusedWithoutTouchingTheHost) {
    using U = void (*)(HandlerContext&, int, uint32_t*);
    using D = void (*)(HandlerContext&, int, double*);
    const std::vector<U> u32Getters = {get_sdk_param_FG_TRIGGERIN_SRC,
                                       get_sdk_param_FG_TRIGGERIN_POLARITY,
                                       get_sdk_param_FG_TRIGGERIN_BYPASS_SRC,
                                       get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE,
                                       get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
                                       get_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT,
                                       get_sdk_param_FG_TRIGGERCAMERA_GPO7,
                                       get_sdk_param_FG_TRIGGEROUT_SELECT0,
                                       get_sdk_param_FG_TRIGGEROUT_STATS_SOURCE,
                                       get_sdk_param_FG_CAMERASIMULATOR_WIDTH,
                                       get_sdk_param_FG_CAMERASIMULATOR_HEIGHT,
                                       get_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE,
                                       get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP,
                                       get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP,
                                       get_sdk_param_FG_CAMERASIMULATOR_ACTIVE,
                                       get_sdk_param_FG_CAMERASIMULATOR_PASSIVE,
                                       get_sdk_param_FG_CAMERASIMULATOR_ENABLE,
                                       get_sdk_param_FG_CAMERASIMULATOR_PATTERN,
                                       get_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET,
                                       get_sdk_param_FG_CAMERASIMULATOR_ROLL,
                                       get_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE};
    const std::vector<D> doubleGetters = {
        get_sdk_param_FG_TRIGGERIN_DEBOUNCE,          get_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY,
        get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH, get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY,
        get_sdk_param_FG_CAMERASIMULATOR_LINERATE,    get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE};
    for (uint32_t mode : {0u, 1u, 2u}) {
        Context ctx;
        // Set in the cache only, so no flags, bounds or design writes come with the mode.
        ctx.cache(kPort).FG_CAMERASIMULATOR_SELECT_MODE = mode;
        for (U get : u32Getters) EXPECT_EQ(codeOf([&] { get(ctx, kPort, nullptr); }), -2070);
        for (D get : doubleGetters) EXPECT_EQ(codeOf([&] { get(ctx, kPort, nullptr); }), -2070);
        EXPECT_TRUE(ctx.log().empty());
    }
}

}  // namespace
