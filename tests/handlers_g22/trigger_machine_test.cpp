// The trigger mode and state machine of the two-camera applet with four pulse-form generators: for every
// transition the ordered design writes on trigger process 2, the 42 trigger records afterwards, and what a
// write failing part way leaves behind; the frame rate checked against all four generators.
#include <cmath>
#include <limits>
#include <sstream>

#include "area_trigger.h"
#include "g22_fixture.h"
#include "trigger_rate.h"

using namespace g22;

namespace {

// The design writes of one step on a port whose caches hold their start values (selections, 8 Hz, no
// pulse-form delays or widths in the design).
std::vector<std::string> expand(int port, const std::string& step) {
    std::vector<std::string> out;
    auto add = [&](const std::string& tail, uint64_t v) { out.push_back(w(trig(port, tail), v)); };
    auto route = [&](const std::string& output, uint64_t select, uint64_t invert) {
        add(output + "_Select_Select", select);
        add(output + "_Polarity_Invert", invert);
    };
    if (step == "OUT0") {
        for (int i = 0; i < 8; ++i) add("CameraControl_Select" + std::to_string(i) + "_Select_Select", 5);
        add("CameraControl_SelectTrigger_Select_Select", 5);
        for (int i = 0; i < 4; ++i) add("TriggerOutput_Select" + std::to_string(i) + "_Select_Select", 5);
    } else if (step == "OUT1") {
        route("CameraControl_SelectTrigger", 0, 0);                                           // PULSEGEN0
        for (int i = 0; i < 8; ++i) route("CameraControl_Select" + std::to_string(i), 5, 0);  // GND
        route("TriggerOutput_Select0", 0, 1);                                                 // NOT_PULSEGEN0
        route("TriggerOutput_Select1", 1, 1);                                                 // NOT_PULSEGEN1
        route("TriggerOutput_Select2", 5, 1);                                                 // VCC
        route("TriggerOutput_Select3", 5, 1);                                                 // VCC
    } else if (step == "GEN0") {
        add("Generators_ClearQueuePulse_Mode", 1);
    } else if (step == "GEN1" || step == "RQ") {
        add("Generators_ClearQueuePulse_Mode", 1);
        add("Generators_EnableQueue_Select", step == "RQ" ? 1 : 0);
        add("Generators_Generator_MinimumPeriod_Number", 15624990);
        add("PulseFormGenerators_Enable_Select", 1);
        add("Generators_ClearQueuePulse_Mode", 0);
    } else if (step == "CD") {
        add("Downscale_Clear_Mode", 2);
    } else if (step == "CLR") {
        add("Generators_ClearDownscale_Mode", 2);
    } else if (step == "CPD") {
        out.push_back(w("Device1_Process2_Trigger_Monitoring_CheckForMissingFrame_Cam" +
                            std::to_string(port) + "_ResetMissing_Mode",
                        2));
        for (int g = 0; g < 4; ++g)
            add("PulseFormGenerators_PulseFormGenerator" + std::to_string(g) + "_ClearDownscale_Mode", 2);
    } else if (step == "EXT0" || step == "EXT1") {
        add("TriggerMode_SelectExternal_Select", step == "EXT1");
    } else if (step == "SYNC0" || step == "SYNC1") {
        add("Synchronize_SlaveMode_Select", step == "SYNC1");
    } else if (step == "PFG0" || step == "PFG1") {
        add("PulseFormGenerators_Enable_Select", step == "PFG1");
    } else {
        ADD_FAILURE() << "unknown step " << step;
    }
    return out;
}

std::vector<std::string> expandAll(int port, const std::string& steps) {
    std::vector<std::string> out;
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
        auto part = expand(port, step);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

enum : uint32_t { G = ATM_GENERATOR, E = ATM_EXTERNAL, SW = ATM_SOFTWARE, SY = ATM_SYNCHRONIZED };
enum : uint32_t { ACT = TS_ACTIVE, ASYNC = TS_ASYNC_STOP, SYNC = TS_SYNC_STOP };

struct Transition {
    uint32_t oldMode, oldState, newMode, newState;
    const char* steps;
};

std::string name(const Transition& t) {
    auto m = [](uint32_t v) { return v == G ? "G" : v == E ? "E" : v == SW ? "SW" : "SY"; };
    auto s = [](uint32_t v) { return v == ACT ? "Active" : v == ASYNC ? "AsyncStop" : "SyncStop"; };
    return std::string(m(t.oldMode)) + "/" + s(t.oldState) + " -> " + m(t.newMode) + "/" + s(t.newState);
}

const Transition kTransitions[] = {
    // State changes with the mode kept.
    {G, ACT, G, ASYNC, "OUT0 GEN0"},
    {G, ACT, G, SYNC, "GEN0"},
    {G, ASYNC, G, ACT, "CPD OUT1 GEN1"},
    {G, SYNC, G, ACT, "CPD GEN1"},
    {G, SYNC, G, ASYNC, "OUT0"},
    // The synchronous stop keeps the outputs enabled: the generator's start from it does not enable them.
    {G, ASYNC, G, SYNC, "OUT1"},
    {E, ACT, E, ASYNC, "OUT0 EXT0"},
    {E, ACT, E, SYNC, "EXT0"},
    {E, ASYNC, E, ACT, "CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {E, SYNC, E, ASYNC, "OUT0"},
    {E, ASYNC, E, SYNC, "OUT1"},
    {SW, ACT, SW, ASYNC, "OUT0"},
    {SW, ACT, SW, SYNC, ""},
    {SW, ASYNC, SW, ACT, "CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {SW, SYNC, SW, ASYNC, "OUT0"},
    {SW, ASYNC, SW, SYNC, "OUT1"},
    {SY, ACT, SY, ASYNC, "OUT0 PFG0"},
    {SY, ACT, SY, SYNC, "PFG0"},
    {SY, ASYNC, SY, ACT, "CPD OUT1 PFG1"},
    {SY, SYNC, SY, ACT, "OUT0 CPD OUT1 PFG1"},
    {SY, SYNC, SY, ASYNC, "OUT0"},
    {SY, ASYNC, SY, SYNC, "OUT1"},
    // Mode changes while active: the old mode's leave part, then the new mode's enter part.
    {G, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {G, ACT, SW, ACT, "OUT0 CD RQ CLR CPD OUT1"},
    {G, ACT, SY, ACT, "OUT0 SYNC1 CPD OUT1 PFG1"},
    {E, ACT, G, ACT, "EXT0 OUT0 CPD OUT1 GEN1"},
    {E, ACT, SW, ACT, "EXT0 OUT0 CD RQ CLR CPD OUT1"},
    {E, ACT, SY, ACT, "EXT0 OUT0 SYNC1 CPD OUT1 PFG1"},
    {SW, ACT, G, ACT, "OUT0 CPD OUT1 GEN1"},
    {SW, ACT, E, ACT, "OUT0 CD RQ CLR CPD OUT1 EXT1"},
    {SW, ACT, SY, ACT, "OUT0 SYNC1 CPD OUT1 PFG1"},
    {SY, ACT, G, ACT, "OUT0 SYNC0 CPD OUT1 GEN1"},
    {SY, ACT, E, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1 EXT1"},
    {SY, ACT, SW, ACT, "OUT0 SYNC0 CD RQ CLR CPD OUT1"},
    // Mode changes while stopped start nothing.
    {G, ASYNC, E, ASYNC, ""},
    {G, ASYNC, SW, ASYNC, ""},
    {G, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {E, ASYNC, G, ASYNC, "GEN0"},
    {E, ASYNC, SW, ASYNC, ""},
    {E, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {SW, ASYNC, G, ASYNC, "GEN0"},
    {SW, ASYNC, E, ASYNC, ""},
    {SW, ASYNC, SY, ASYNC, "SYNC1 PFG0"},
    {G, SYNC, E, SYNC, ""},
    {G, SYNC, SW, SYNC, ""},
    {G, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    {E, SYNC, G, SYNC, "GEN0"},
    {E, SYNC, SW, SYNC, ""},
    {E, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    {SW, SYNC, G, SYNC, "GEN0"},
    {SW, SYNC, E, SYNC, ""},
    {SW, SYNC, SY, SYNC, "OUT0 SYNC1 PFG0"},
    // Leaving the synchronized mode while stopped switches the synchronizer off; entering the generator mode
    // holds the generator as from E and SW; the synchronous stop gets its outputs back.
    {SY, ASYNC, G, ASYNC, "SYNC0 GEN0"},
    {SY, ASYNC, E, ASYNC, "SYNC0"},
    {SY, ASYNC, SW, ASYNC, "SYNC0"},
    {SY, SYNC, G, SYNC, "SYNC0 GEN0 OUT1"},
    {SY, SYNC, E, SYNC, "SYNC0 OUT1"},
    {SY, SYNC, SW, SYNC, "SYNC0 OUT1"},
    // The pair in force again: the access step only.
    {G, SYNC, G, SYNC, ""},
    {E, ACT, E, ACT, ""},
    {SW, ASYNC, SW, ASYNC, ""},
    {SY, ACT, SY, ACT, ""},
};

void apply(Context& ctx, int port, const Transition& t, bool throwOnError) {
    if (t.oldMode != t.newMode)
        set_sdk_param_FG_AREATRIGGERMODE(ctx, port, t.newMode, throwOnError);
    else
        set_sdk_param_FG_TRIGGERSTATE(ctx, port, t.newState, throwOnError);
}

void prepare(Context& ctx, int port, const Transition& t) {
    ctx.cache(port).FG_AREATRIGGERMODE = t.oldMode;
    ctx.cache(port).FG_TRIGGERSTATE = t.oldState;
    for (int id : triggerRecordIds()) ctx.record(port, id)->accessFlags = 3;
    ctx.clearLog();
}

// Port 0 has no synchronized mode.
std::vector<int> portsOf(const Transition& t) {
    if (t.oldMode == SY || t.newMode == SY)
        return {1};
    return {0, 1};
}

}  // namespace

TEST(FourGeneratorTrigger, EveryTransitionWritesItsStepsInOrderThenReopensTheRecords) {
    for (const Transition& t : kTransitions) {
        for (int port : portsOf(t)) {
            SCOPED_TRACE(name(t) + " port " + std::to_string(port));
            Context ctx;
            prepare(ctx, port, t);
            ASSERT_NO_THROW(apply(ctx, port, t, true));

            EXPECT_EQ(ctx.writeTrace(), expandAll(port, t.steps));
            for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, port) << a.path;
            EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.newMode);
            EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.newState);
            for (int id : triggerRecordIds())
                EXPECT_EQ(ctx.flags(port, id), id == 8800 && t.newMode == E ? 1 : 7) << "record " << id;
            EXPECT_EQ(ctx.flags(1 - port, 300200), 7);  // the other port's records stay
        }
    }
}

TEST(FourGeneratorTrigger, AWriteFailingPartWayEndsTheTransitionAndRestoresTheCache) {
    constexpr int kHostError = -3333;
    for (const Transition& t : kTransitions) {
        const int port = 1;
        const std::vector<std::string> all = expandAll(port, t.steps);
        for (size_t k = 1; k <= all.size(); ++k) {
            SCOPED_TRACE(name(t) + " failing write " + std::to_string(k));
            for (bool throwOnError : {true, false}) {
                Context ctx;
                prepare(ctx, port, t);
                ctx.failNthWrite(static_cast<int>(k), kHostError);
                EXPECT_EQ(codeOf([&] { apply(ctx, port, t, throwOnError); }), throwOnError ? kHostError : 0);

                std::vector<std::string> expected(all.begin(), all.begin() + static_cast<long>(k));
                expected.back() += " !" + std::to_string(kHostError);
                EXPECT_EQ(ctx.writeTrace(), expected);
                EXPECT_EQ(ctx.cache(port).FG_AREATRIGGERMODE, t.oldMode);
                EXPECT_EQ(ctx.cache(port).FG_TRIGGERSTATE, t.oldState);
                for (int id : triggerRecordIds()) EXPECT_EQ(ctx.flags(port, id), 3) << "record " << id;
            }
        }
    }
}

TEST(FourGeneratorTrigger, OnlyPortOneOffersTheSynchronizedMode) {
    Context ctx;
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 0, SY, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(0).FG_AREATRIGGERMODE, G);
    EXPECT_TRUE(ctx.log().empty());
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_AREATRIGGERMODE(ctx, 1, SY, true); }), 0);
    EXPECT_EQ(ctx.cache(1).FG_AREATRIGGERMODE, SY);
}

// The generator's rate is checked against the longest delay or width per downscale of all four generators
// and becomes the minimum period in ticks less 9.
TEST(FourGeneratorTrigger, FrameRateAgainstAllFourGenerators) {
    struct Case {
        const char* name;
        double rate;
        int generator;   // generator whose width the design holds (-1: none)
        uint32_t ticks;  // its width in ticks
        uint32_t downscale;
        int code;
        uint64_t minimumPeriod;  // written on success
    };
    const Case cases[] = {
        {"8 Hz", 8.0, -1, 0, 1, 0, 15624990},
        {"slowest", 0.0291038304567337, -1, 0, 1, 0, 4294967287u},
        {"fastest", 12500000.0, -1, 0, 1, 0, 0},
        {"below the slowest", 0.029, -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        {"above the fastest", 12500000.5, -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), -1, 0, 1, FG_ERR_VALUE_REJECTED, 0},
        // Generator 3's width of 100000 us: 10 Hz has exactly that period and fails, 9.9 Hz passes.
        {"generator 3 as long as the period", 10.0, 3, 12500000, 1, FG_ERR_PULSE_TOO_LONG_1, 0},
        {"generator 3 shorter than the period", 9.9, 3, 12500000, 1, 0, 12626253},
        {"generator 2 halved by its downscale", 10.0, 2, 12500000, 2, 0, 12499990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context ctx;
        if (c.generator >= 0) {
            ctx.preset(pfg(1, c.generator, "Width_Width"), c.ticks);
            ctx.cache(1).*(c.generator == 2 ? &PortCache::FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE
                                            : &PortCache::FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE) = c.downscale;
        }
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TRIGGER_FRAMESPERSECOND(ctx, 1, c.rate, true); }), c.code);
        if (c.code == 0) {
            EXPECT_EQ(ctx.cache(1).FG_TRIGGER_FRAMESPERSECOND, c.rate);
            EXPECT_EQ(ctx.writeTrace(),
                      std::vector<std::string>{
                          w(trig(1, "Generators_Generator_MinimumPeriod_Number"), c.minimumPeriod)});
            // Delay, then width, of generators 0 to 3.
            std::vector<std::string> reads;
            for (const auto& a : ctx.reads()) reads.push_back(a.path);
            std::vector<std::string> expected;
            for (int g = 0; g < 4; ++g) {
                expected.push_back(pfg(1, g, "Delay_Delay"));
                expected.push_back(pfg(1, g, "Width_Width"));
            }
            EXPECT_EQ(reads, expected);
        } else {
            EXPECT_EQ(ctx.cache(1).FG_TRIGGER_FRAMESPERSECOND, 8.0);
            EXPECT_TRUE(ctx.writes().empty());
        }
    }
}
