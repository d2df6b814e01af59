// Configuration loading through the exports of the stand-in host, on every area applet of the build with the
// trigger and a gray lookup table (those with shading also for the shading): keys that depend on each other
// load whatever the order of the file, a group of keys applied by one setter or step returns whole when
// that setter refuses, values saved at their bounds load back, and the table and configuration readers take
// regular files only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "file_test_support.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"

namespace {

// The area applets with the trigger and a gray lookup table, and those of them with shading.
std::vector<std::string> lookupTableApplets() {
    return vexa::test::productAppletsWith(
        1, {"_Trigger_TriggerCam0_PulseFormGenerators_", "_LookupTable_LookupTable_LUTcontent"});
}
std::vector<std::string> shadingApplets() {
    return vexa::test::productAppletsWith(
        1, {"_Trigger_TriggerCam0_PulseFormGenerators_", "_LookupTable_LookupTable_LUTcontent",
            "_Shading_ShadingBuffer_"});
}

// Parameter ids.
constexpr int kRate = 90;
constexpr int kTriggerMode = 300200;
constexpr int kTriggerState = 300201;
constexpr int kInDownscale = 300205;
constexpr int kInPhase = 300206;
constexpr int kMultiply = 300213;
constexpr int kGen0Downscale = 300216;
constexpr int kGen0Phase = 300217;
constexpr int kGen0Delay = 300218;
constexpr int kGen0Width = 300219;
constexpr int kSimHeight = 200322;
constexpr int kSimFrameGap = 200325;
constexpr int kSimSelectMode = 200328;
constexpr int kSimLineRate = 200329;
constexpr int kSimFrameRate = 200352;
constexpr int kLutType = 110017;
constexpr int kLutCustomFile = 300000;
constexpr int kLutValue = 300001;
constexpr int kProcessingGain = 300002;
constexpr int kShadingBlack = 300103;
constexpr int kShadingGainMode = 300106;
constexpr int kShadingNormalization = 300108;

constexpr uint32_t kGenerator = 1;  // ATM_GENERATOR
constexpr uint32_t kActive = 0;     // TS_ACTIVE
constexpr uint32_t kAsyncStop = 1;  // TS_ASYNC_STOP
constexpr uint32_t kLutCustom = 0;
constexpr uint32_t kFrameRateMode = 2;

using filetest::readFile;
using filetest::writeFile;

// A started applet with its numbers: ports, the trigger's design process and the lookup table's entries.
class ConfigLoad : public ::testing::TestWithParam<std::string>, public vexa::test::AppletSession {
  protected:
    // Opens a session on the applet named by the test parameter, with 0 as the session's second
    // argument.
    ConfigLoad() : AppletSession(GetParam().c_str(), 0) {}
    void SetUp() override {
        // Asks the host how many ports the applet has; the tests then loop over each port, or skip
        // cases that name a port at or beyond this count.
        ports = GrabHost_Info(GetParam().c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        // Starts the applet before reading the trigger process and the table record, since both
        // come from the running instance.
        restart();
        triggerProcess = vexa::test::triggerProcessOf(fg);
        ASSERT_GE(triggerProcess, 0) << "no trigger in the design";
        // The lookup table's register record on port 0 gives the entry count used to size every
        // table read and written below.
        const RegisterInfo* table = record(0, kLutValue);
        ASSERT_NE(table, nullptr);
        lutEntries = static_cast<uint32_t>(table->u.uifReg.nrOfElements);
    }
    void TearDown() override {
        // Frees this test's grabber and resets the test host, so the next applet starts from a
        // fresh state.
        Fg_FreeGrabber(fg);
        fg = nullptr;
        GrabTest_Reset();
    }

    void restart() {
        // Restarts the session; the assertion stops the test if the applet did not open, and
        // prints err as the reason.
        AppletSession::restart();
        ASSERT_NE(fg, nullptr) << err;
    }
    // Every file a test writes goes under the scratch directory, so tests never share a path.
    std::string file(const std::string& base) const { return scratch.path(base); }

    // Saves the current settings to `base` and returns the file name.
    std::string save(const std::string& base) {
        const std::string name = file(base);
        // EXPECT rather than ASSERT, so the name is still returned and the test goes on to show
        // what the load does with it.
        EXPECT_EQ(Fg_saveConfig(fg, name.c_str()), 0);
        return name;
    }
    // Replaces the value of `key` in the section of `port`.
    static void setKey(std::string& text, int port, const std::string& key, const std::string& value) {
        ASSERT_TRUE(vexa::test::replacePortKey(text, port, key, value)) << key;
    }

    std::string getText(int id, int port) {
        // A 4096-character buffer receives the text; the return stops at the first NUL, dropping
        // the unused rest.
        std::string v(4096, '\0');
        EXPECT_EQ(Fg_getParameterWithType(fg, id, v.data(), port, FG_PARAM_TYPE_CHAR_PTR), 0) << id;
        return v.c_str();
    }
    std::vector<uint32_t> lut(int port) {
        // Each entry is prefilled with a marker, so any entry the read does not fill differs from
        // a real table.
        std::vector<uint32_t> v(lutEntries, 0xdeadbeef);
        FieldParameterAccess access{};
        access.vtype = FG_PARAM_TYPE_UINT32_T;
        access.index = 0;
        // Reads every entry, from index 0 to lutEntries - 1, in one field access.
        access.count = static_cast<unsigned>(v.size());
        access.p_uint32_t = v.data();
        EXPECT_EQ(
            Fg_getParameterWithType(fg, kLutValue, &access, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
        return v;
    }
    // Writes `values` from entry 0 on into the port's table.
    int setLut(const std::vector<uint32_t>& values, int port) {
        // Copied because the field access needs a non-const pointer to the values.
        std::vector<uint32_t> v = values;
        FieldParameterAccess access{};
        access.vtype = FG_PARAM_TYPE_UINT32_T;
        access.index = 0;
        // Only values.size() entries are written, so a short vector changes only the table's first
        // entries and leaves the rest as they were.
        access.count = static_cast<unsigned>(v.size());
        access.p_uint32_t = v.data();
        return Fg_setParameterWithType(fg, kLutValue, &access, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
    }
    static std::string lutPath(int port) {
        return "Device1_Process" + std::to_string(port) + "_LookupTable_LookupTable_LUTcontent";
    }
    // Logged writes of `path` from log index `from` on.
    static size_t writesOf(const std::string& path, size_t from) {
        size_t n = 0;
        // Jumps from one match to the next instead of stepping through every entry; for example,
        // matches at 3 and 8 in a log of 10 writes give a count of 2.
        for (size_t i = firstWrite(path, from); i < GrabTest_WriteCount(); i = firstWrite(path, i + 1)) ++n;
        return n;
    }
    std::string triggerPath(const std::string& tail, int port = 0) const {
        // Builds the trigger's register path from the trigger's design process and the camera
        // port, e.g. "Device1_Process2_Trigger_TriggerCam0_" followed by the tail.
        return "Device1_Process" + std::to_string(triggerProcess) + "_Trigger_TriggerCam" +
               std::to_string(port) + "_" + tail;
    }
    static uint32_t design(const std::string& path) {
        // Prefilled with a marker, so a failed read cannot pass for a real value.
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(GrabTest_GetValue(path.c_str(), FG_PARAM_TYPE_UINT32_T, &v), 0) << path;
        return v;
    }
    // Index of the first logged write of `path` from `from` on, or the log's size.
    static size_t firstWrite(const std::string& path, size_t from = 0) {
        // Scans the host's write log from `from` and returns the log's size when nothing matches;
        // callers compare the result with GrabTest_WriteCount() to tell whether a write happened.
        for (size_t i = from; i < GrabTest_WriteCount(); ++i)
            if (path == GrabTest_Write(i)->path)
                return i;
        return GrabTest_WriteCount();
    }

    // Holds the test's scratch files; the fields below are filled in SetUp.
    filetest::ScratchDir scratch;
    int ports = 0;
    // Stays -1 until SetUp finds the trigger; SetUp fails the test if none is found.
    int triggerProcess = -1;
    uint32_t lutEntries = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Trigger keys that a setter refuses only because a key later in the file is not applied yet.

TEST_P(ConfigLoad, TriggerKeysRefusedForTheirOrderAreAppliedAgain) {
    // Holds integer ids and values in a double, so one list can mix both; the id decides at set
    // time which setter is used.
    struct Setting {
        int id;
        double value;
    };
    struct Case {
        const char* what;
        std::vector<Setting> saved;   // set before the save, in this order
        std::vector<Setting> before;  // set on the fresh applet before the load
    };
    // In the first case the file sets the width, rate and state together. In the second, the fresh
    // applet holds downscale 4 and delay 200000 before the load, and the file lowers both.
    const std::vector<Case> cases = {
        {"500 Hz with a 1000 us pulse and the trigger active",
         {{kTriggerMode, kGenerator}, {kGen0Width, 1000.0}, {kRate, 500.0}, {kTriggerState, kActive}},
         {}},
        {"generator 0's downscale lowered together with its delay",
         {{kTriggerMode, kGenerator}, {kGen0Delay, 1000.0}, {kRate, 20.0}},
         {{kGen0Downscale, 4}, {kGen0Delay, 200000.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        for (const Setting& s : c.saved) {
            // Rate, delay and width are double parameters; every other id is set as a 32-bit
            // integer.
            const int rc = s.id == kRate || s.id == kGen0Delay || s.id == kGen0Width
                               ? setDouble(s.id, s.value, 0)
                               : setU32(s.id, static_cast<uint32_t>(s.value), 0);
            ASSERT_EQ(rc, 0) << s.id;
        }
        // The values are read back after setting, so the comparison after the load uses what the
        // applet actually holds, not what was asked for.
        const double rate = getDouble(kRate, 0);
        const double delay = getDouble(kGen0Delay, 0);
        const double width = getDouble(kGen0Width, 0);
        const uint32_t downscale = getU32(kGen0Downscale, 0);
        const uint32_t state = getU32(kTriggerState, 0);
        const std::string name = save("order.qcf");

        restart();
        for (const Setting& s : c.before) {
            const int rc = s.id == kGen0Delay ? setDouble(s.id, s.value, 0)
                                              : setU32(s.id, static_cast<uint32_t>(s.value), 0);
            ASSERT_EQ(rc, 0) << s.id;
        }
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        EXPECT_EQ(getDouble(kRate, 0), rate);
        EXPECT_EQ(getDouble(kGen0Delay, 0), delay);
        EXPECT_EQ(getDouble(kGen0Width, 0), width);
        EXPECT_EQ(getU32(kGen0Downscale, 0), downscale);
        EXPECT_EQ(getU32(kTriggerState, 0), state);
        EXPECT_EQ(getU32(kTriggerMode, 0), kGenerator);
        // The design register must hold the loaded downscale too, not just the parameter cache.
        EXPECT_EQ(design(triggerPath("PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale")),
                  downscale);
    }
}

TEST_P(ConfigLoad, ATriggerKeyStillRefusedFailsTheLoadAfterEveryPort) {
    ASSERT_EQ(setDouble(kRate, 20.0, 0), 0);
    std::string text = readFile(save("refused.qcf"));
    // At 20 Hz the period is 1/20 s = 50000 us, so a 60000 us pulse can be refused whatever order
    // the keys come in.
    setKey(text, 0, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", "60000");  // longer than the period of 20 Hz
    const std::string name = file("edited.qcf");
    writeFile(name, text);
    restart();
    // The width in force before the load; the refused width must leave it unchanged.
    const double width = getDouble(kGen0Width, 0);
    if (ports > 1) {
        // Port 1 is moved away from the file's value, so the check below shows whether the ports
        // after port 0 were still loaded.
        ASSERT_EQ(setU32(kInDownscale, 3, 1), 0);
    }
    EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), -5000);
    EXPECT_EQ(getDouble(kGen0Width, 0), width);
    EXPECT_EQ(getDouble(kRate, 0), 20.0);
    if (ports > 1) {
        // The file was saved from a fresh applet, so port 1 goes back to the 1 it held there.
        EXPECT_EQ(getU32(kInDownscale, 1), 1u) << "the ports after the refusal are loaded";
    }
}

// A downscale and its phase: the phase never exceeds the downscale in force, whichever way the file moves
// them; the multiplier writes its pair in the order its pre-load value asks for.
TEST_P(ConfigLoad, PairsAreWrittenInTheOrderTheirSettersProtect) {
    struct Case {
        const char* what;
        int downscaleId;
        int phaseId;
        uint32_t before[2];  // downscale, phase in force
        uint32_t saved[2];   // downscale, phase of the file
    };
    // In every pair the phase stays below its downscale, e.g. phase 3 with downscale 4; only the
    // order of the two writes can break that rule.
    const Case cases[] = {
        {"input downscale lowered", kInDownscale, kInPhase, {4, 3}, {2, 1}},
        {"input downscale raised", kInDownscale, kInPhase, {2, 1}, {4, 3}},
        {"generator downscale lowered", kGen0Downscale, kGen0Phase, {4, 3}, {2, 1}},
        {"generator downscale raised", kGen0Downscale, kGen0Phase, {2, 1}, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_EQ(setU32(c.downscaleId, c.saved[0], 0), 0);
        ASSERT_EQ(setU32(c.phaseId, c.saved[1], 0), 0);
        const std::string name = save("pair.qcf");
        restart();
        ASSERT_EQ(setU32(c.downscaleId, c.before[0], 0), 0);
        ASSERT_EQ(setU32(c.phaseId, c.before[1], 0), 0);
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        EXPECT_EQ(getU32(c.downscaleId, 0), c.saved[0]);
        EXPECT_EQ(getU32(c.phaseId, 0), c.saved[1]);
    }

    const std::string downscale = triggerPath("Generators_Sequence_Downscale");
    const std::string selected = triggerPath("Generators_Sequence_SelectedPulse");
    // Each pair is (value in force before the load, value in the file): the multiplier is raised
    // from 2 to 5, then lowered from 5 to 2.
    for (const auto& [before, saved] : {std::pair<uint32_t, uint32_t>{2, 5}, {5, 2}}) {
        SCOPED_TRACE("multiplier " + std::to_string(before) + " to " + std::to_string(saved));
        restart();
        ASSERT_EQ(setU32(kMultiply, saved, 0), 0);
        const std::string name = save("multiply.qcf");
        restart();
        ASSERT_EQ(setU32(kMultiply, before, 0), 0);
        // Clears the log, so firstWrite sees only the load's writes.
        GrabTest_ClearWrites();
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        EXPECT_EQ(getU32(kMultiply, 0), saved);
        const size_t d = firstWrite(downscale);
        const size_t s = firstWrite(selected);
        ASSERT_LT(d, GrabTest_WriteCount());
        ASSERT_LT(s, GrabTest_WriteCount());
        // Expects (d < s) == (saved > before): when the multiplier rises from 2 to 5, the
        // downscale is written before the selected pulse; when it falls from 5 to 2, the selected
        // pulse comes first.
        EXPECT_EQ(d<s, saved> before) << "the selected pulse exceeded the downscale between the writes";
    }
}

// ---------------------------------------------------------------------------------------------------------
// Values saved at a bound.

TEST_P(ConfigLoad, ValuesSavedAtTheirSettersBoundsLoadBack) {
    // The slowest trigger rate is saved with 12 digits, just below the bound.
    ASSERT_EQ(setDouble(kRate, 0.0291038304567337, 0), 0);
    // The applet may round the requested rate, so the held value is the reference.
    const double slowest = getDouble(kRate, 0);
    const std::string name = save("bound.qcf");
    // The value appears in the file with 12 significant digits, 0.0291038304567.
    ASSERT_NE(readFile(name).find("FG_TRIGGER_FRAMESPERSECOND=0.0291038304567;"), std::string::npos);
    restart();
    EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
    EXPECT_EQ(getDouble(kRate, 0), slowest);
}

TEST_P(ConfigLoad, SimulatorRatesTheSettersAcceptLoadBack) {
    struct Case {
        const char* what;
        uint32_t mode;
        int rateId;
        // 0 is not used as a rate here; it marks the cases that search for the fastest accepted
        // rate.
        double rate;  // 0: the fastest rate the setter accepts
    };
    const Case cases[] = {
        {"line rate", 1, kSimLineRate, 512.5},
        {"slowest line rate", 1, kSimLineRate, 0.1},
        {"fastest line rate", 1, kSimLineRate, 0},
        {"frame rate", kFrameRateMode, kSimFrameRate, 0.75},
        {"slowest frame rate", kFrameRateMode, kSimFrameRate, 0.1},
        {"fastest frame rate", kFrameRateMode, kSimFrameRate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_EQ(setU32(kSimSelectMode, c.mode, 0), 0);
        if (c.rate != 0) {
            ASSERT_EQ(setDouble(c.rateId, c.rate, 0), 0);
        } else {
            // The largest accepted rate, found by halving the step (a refused rate changes nothing).
            double accepted = 0.1;
            ASSERT_EQ(setDouble(c.rateId, accepted, 0), 0);
            // Tries steps from 1e7 down, halving each time, and keeps each step the setter
            // accepts. For example, starting from 0.1 it tries 0.1 + 1e7, then 0.1 + 5e6, and so
            // on. It stops once the step falls below about 1e-15 of the accepted rate, which is
            // near a double's precision.
            for (double step = 1e7; step > accepted * 1e-15; step /= 2)
                if (setDouble(c.rateId, accepted + step, 0) == 0)
                    accepted += step;
            // Sets the rate found, since the last trial may have been refused.
            ASSERT_EQ(setDouble(c.rateId, accepted, 0), 0);
        }
        const double rate = getDouble(c.rateId, 0);
        const std::string name = save("rate.qcf");
        restart();
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        EXPECT_EQ(getU32(kSimSelectMode, 0), c.mode);
        // Compared within a relative 1e-9 instead of exactly, as the rate goes through the file's
        // text.
        EXPECT_NEAR(getDouble(c.rateId, 0), rate, rate * 1e-9);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Groups applied by one setter or step.

TEST_P(ConfigLoad, ASimulatorSwitchThatFailsReturnsItsGeometryAndRates) {
    ASSERT_EQ(setU32(kSimSelectMode, kFrameRateMode, 0), 0);
    ASSERT_EQ(setU32(kSimHeight, 512, 0), 0);
    ASSERT_EQ(setDouble(kSimFrameRate, 20.0, 0), 0);
    const std::string name = save("simulator.qcf");
    restart();
    // Reads the fresh applet's simulator values, which the failed load must restore.
    const uint32_t mode = getU32(kSimSelectMode, 0);
    const uint32_t height = getU32(kSimHeight, 0);
    const uint32_t frameGap = getU32(kSimFrameGap, 0);
    const double frameRate = getDouble(kSimFrameRate, 0);
    const double lineRate = getDouble(kSimLineRate, 0);
    // Makes the design write of the simulator's mode fail during the load, so the mode switch and
    // the geometry and rates it applies are refused.
    GrabTest_InjectFailure("Fg_setParameterWithType",
                           "Device1_Process0_CameraSimulator_ControlPixelClock_Mode", 1, 1, -99);
    EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), FG_ERR_CONFIG_LOAD);
    GrabTest_ClearFailures();
    EXPECT_EQ(getU32(kSimSelectMode, 0), mode);
    EXPECT_EQ(getU32(kSimHeight, 0), height);
    EXPECT_EQ(getU32(kSimFrameGap, 0), frameGap);
    EXPECT_EQ(getDouble(kSimFrameRate, 0), frameRate);
    EXPECT_EQ(getDouble(kSimLineRate, 0), lineRate);
    // A save now writes the simulator as it runs, not the refused file's values.
    const std::string after = readFile(save("after.qcf"));
    // The file's height of 512 must not show up in a save taken after the refused load.
    EXPECT_EQ(after.find("FG_CAMERASIMULATOR_HEIGHT=512;"), std::string::npos);
}

TEST_P(ConfigLoad, ALookupTableTypeThatFailsReturnsItsFileAndCurve) {
    struct Case {
        const char* what;
        uint32_t type;
        const char* customFile;
        const char* failingWrite;  // design write that fails during the load, or null
        bool failsAgain;  // ... every time, so that the tables in force cannot be written again either
    };
    // The type is not applied in any of them: the load says so.
    const char* table0 = "Device1_Process0_LookupTable_LookupTable_LUTcontent";
    const Case cases[] = {
        {"a custom table file that is gone", kLutCustom, "/nonexistent/table.lut", nullptr, false},
        {"a processing curve whose table write fails once", 3, "", table0, false},
        {"a processing curve whose table write always fails", 3, "", table0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const std::string saved = save("lut.qcf");
        std::string text = readFile(saved);
        setKey(text, 0, "FG_LUT_TYPE", std::to_string(c.type));
        setKey(text, 0, "FG_LUT_CUSTOM_FILE", std::string("'") + c.customFile + "'");
        setKey(text, 0, "FG_PROCESSING_GAIN", "2");
        const std::string name = file("edited.qcf");
        writeFile(name, text);
        // A curve type with gain 1.5 is put in force, different from the file's gain of 2, so a
        // partial load would show.
        ASSERT_EQ(setU32(kLutType, 3, 0), 0);
        ASSERT_EQ(setDouble(kProcessingGain, 1.5, 0), 0);
        // The custom file name and the table in force are recorded before the load and compared
        // after it.
        const std::string customFile = getText(kLutCustomFile, 0);
        const std::vector<uint32_t> table = lut(0);
        if (c.failingWrite != nullptr)
            GrabTest_InjectFailure("Fg_setParameterWithType", c.failingWrite, 1, c.failsAgain, -99);
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), FG_ERR_CONFIG_LOAD);
        GrabTest_ClearFailures();
        EXPECT_EQ(getU32(kLutType, 0), 3u);
        EXPECT_EQ(getDouble(kProcessingGain, 0), 1.5);
        EXPECT_EQ(getText(kLutCustomFile, 0), customFile);
        EXPECT_EQ(lut(0), table);
    }
}

TEST_P(ConfigLoad, TablesALoadDoesNotReplaceStayAsTheyWere) {
    struct Case {
        const char* what;
        int port;  // port whose key portKey is replaced by portValue ("" removes the line)
        const char* portKey;
        const char* portValue;
        const char* failingWrite;  // design write that fails during the load, or null
        int result;
        bool tablesWritten;
    };
    const std::string lut1 = lutPath(1);
    const Case cases[] = {
        {"custom tables without a file", 0, "FG_LUT_TYPE", "0", nullptr, 0, false},
        {"a key missing from port A", 0, "FG_PROCESSING_GAIN", "", nullptr, -5000, false},
        // The tables in force cannot be written again either: the load fails after port B.
        {"a curve on port B whose table write fails", 1, "FG_LUT_TYPE", "3", lut1.c_str(), -5000, true},
    };
    for (const Case& c : cases) {
        // Skips a case whose port the applet does not have.
        if (c.port >= ports)
            continue;
        SCOPED_TRACE(c.what);
        restart();
        std::vector<std::vector<uint32_t>> tables(ports, std::vector<uint32_t>(lutEntries));
        for (int port = 0; port < ports; ++port) {
            // Gives each port its own custom table, e.g. port 1, entry 2: (14 + 40) % 256 = 54.
            for (uint32_t i = 0; i < lutEntries; ++i) tables[port][i] = (i * 7 + 40 * uint32_t(port)) % 256;
            ASSERT_EQ(setU32(kLutType, kLutCustom, port), 0);
            ASSERT_EQ(setLut(tables[port], port), 0);
        }
        std::string text = readFile(save("custom.qcf"));
        if (*c.portValue != '\0') {
            setKey(text, c.port, c.portKey, c.portValue);
        } else {
            const std::string section = std::string("[Port ") + char('A' + c.port) + "]";
            // Finds the key's line inside the port's section, looking from the section header on.
            const size_t at = text.find(std::string("\n") + c.portKey + "=", text.find(section));
            ASSERT_NE(at, std::string::npos);
            // Erases from the newline before the key up to the next newline, so the line goes and
            // the lines around it stay joined.
            text.erase(at, text.find('\n', at + 1) - at);
        }
        const std::string name = file("edited.qcf");
        writeFile(name, text);
        if (c.failingWrite != nullptr)
            GrabTest_InjectFailure("Fg_setParameterWithType", c.failingWrite, 1, 1, -99);
        // The log's size before the load, so writesOf counts only the load's writes of each table.
        const size_t from = GrabTest_WriteCount();
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), c.result);
        GrabTest_ClearFailures();
        // Tables must be written only in the case whose curve write is injected to fail.
        EXPECT_EQ(writesOf(lutPath(0), from) + writesOf(lut1, from) != 0, c.tablesWritten);
        for (int port = 0; port < ports; ++port) {
            EXPECT_EQ(getU32(kLutType, port), kLutCustom) << port;
            EXPECT_EQ(lut(port), tables[port]) << port;
        }
    }
}

// Two ports with the same curve, whose entries were written since it was saved: the load writes the curve
// again on both ports, into the caches and the design, also in a freshly started applet.
TEST_P(ConfigLoad, ACurveLoadsOverEntriesWrittenSince) {
    std::vector<std::vector<uint32_t>> saved;
    for (int port = 0; port < ports; ++port) {
        // Gain 1.5 gives each port a curve; the table it produces is what the file must bring
        // back.
        ASSERT_EQ(setDouble(kProcessingGain, 1.5, port), 0);
        saved.push_back(lut(port));
    }
    const std::string name = save("curve.qcf");
    // Reads the table the design holds from the host's text, with commas turned into spaces, e.g.
    // "3,4,5" gives {3, 4, 5}.
    const auto designTable = [](int port) {
        std::string text = GrabTest_ValueText(lutPath(port).c_str());
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        return std::vector<uint32_t>(std::istream_iterator<uint32_t>(in), {});
    };
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "fresh applet" : "same applet");
        // The second round loads into a freshly started applet, whose caches were never filled by
        // this test.
        if (fresh)
            restart();
        for (int port = 0; port < ports; ++port)
            ASSERT_EQ(setLut(port == 0 ? std::vector<uint32_t>{7, 7, 7} : std::vector<uint32_t>{9}, port), 0);
        const size_t from = GrabTest_WriteCount();
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        for (int port = 0; port < ports; ++port) {
            // The load writes each port's table exactly once, even when more than one key sets the
            // curve.
            EXPECT_EQ(writesOf(lutPath(port), from), 1u) << port;
            EXPECT_EQ(lut(port), saved[port]) << port;
            EXPECT_EQ(designTable(port), saved[port]) << port;
        }
    }
}

TEST_P(ConfigLoad, EachPortsCurveIsWrittenOncePerLoad) {
    std::vector<std::vector<uint32_t>> saved(ports);
    for (int port = 0; port < ports; ++port) {
        // A different gain per port (1.25, 2.25, and so on), then 0.5 on all ports, so the load
        // must change every port's curve.
        ASSERT_EQ(setDouble(kProcessingGain, 1.25 + port, port), 0);
        saved[port] = lut(port);
    }
    const std::string name = save("curve.qcf");
    for (int port = 0; port < ports; ++port) ASSERT_EQ(setDouble(kProcessingGain, 0.5, port), 0);
    const size_t from = GrabTest_WriteCount();
    EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
    for (int port = 0; port < ports; ++port) {
        EXPECT_EQ(writesOf(lutPath(port), from), 1u) << port;
        EXPECT_EQ(lut(port), saved[port]) << port;
    }
}

// The applets with shading.
using ShadingConfigLoad = ConfigLoad;

TEST_P(ShadingConfigLoad, AShadingStepThatFailsReturnsItsSettings) {
    // The saved black reference image does not exist, so the shading step fails when the file is
    // loaded.
    ASSERT_EQ(setText(kShadingBlack, "/nonexistent/black.tif", 0), 0);
    ASSERT_EQ(setU32(kShadingGainMode, 3, 0), 0);  // FG_CUSTOM_VALUE
    ASSERT_EQ(setDouble(kShadingNormalization, 100.0, 0), 0);
    const std::string name = save("shading.qcf");
    restart();
    // Values of the fresh applet, which must be back in force after the failed step.
    const std::string black = getText(kShadingBlack, 0);
    const uint32_t mode = getU32(kShadingGainMode, 0);
    const double normalization = getDouble(kShadingNormalization, 0);
    EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), FG_ERR_CONFIG_LOAD) << "a reference image is missing";
    EXPECT_EQ(getText(kShadingBlack, 0), black);
    EXPECT_EQ(getU32(kShadingGainMode, 0), mode);
    EXPECT_EQ(getDouble(kShadingNormalization, 0), normalization);
}

TEST_P(ShadingConfigLoad, ALoadedGainCorrectionModeSetsTheNormalisationAccess) {
    // Each pair is the gain mode loaded and the access flags the normalization record must show
    // after the load.
    for (const auto& [loaded, access] : {std::pair<uint32_t, int>{3, 7}, {0, 1}}) {
        SCOPED_TRACE(loaded);
        restart();
        ASSERT_EQ(setU32(kShadingGainMode, loaded, 0), 0);
        const std::string name = save("mode.qcf");
        restart();
        // Sets the other mode first, so the load has to change it.
        ASSERT_EQ(setU32(kShadingGainMode, loaded == 3 ? 0 : 3, 0), 0);
        EXPECT_EQ(Fg_loadConfig(fg, name.c_str()), 0);
        EXPECT_EQ(getU32(kShadingGainMode, 0), loaded);
        const RegisterInfo* r = record(0, kShadingNormalization);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->accessFlags, access);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The readers of table and configuration files.

TEST_P(ConfigLoad, TableFilesWithIndentedEntriesLoad) {
    std::string text =
        "# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=" + std::to_string(lutEntries) +
        ";\nformat=0;\nnumber=0;\n";
    std::vector<uint32_t> expected(lutEntries);
    for (uint32_t i = 0; i < lutEntries; ++i) {
        // Reverses the table, e.g. entry 0 of a 256-entry table is 255, so entries that were not
        // loaded would not match.
        expected[i] = lutEntries - 1 - i;
        text += (i % 2 == 0 ? "  " : "\t") + std::to_string(i) + "," + std::to_string(expected[i]) + ";\n";
    }
    const std::string name = file("indented.lut");
    writeFile(name, text);
    // The name is set first; switching the type to custom then reads the file.
    ASSERT_EQ(setText(kLutCustomFile, name.c_str(), 0), 0);
    ASSERT_EQ(setU32(kLutType, kLutCustom, 0), 0);
    EXPECT_EQ(lut(0), expected);
}

TEST_P(ConfigLoad, OnlyRegularFilesAreRead) {
    // Makes table and configuration paths of each kind that is not a regular file: fifo, directory
    // and endless.
    const filetest::NotRegularFiles tables(scratch, ".lut");
    ASSERT_TRUE(tables.ok);
    const filetest::NotRegularFiles configs(scratch, ".qcf");
    ASSERT_TRUE(configs.ok);

    for (const std::string& table : {tables.fifo, tables.directory, tables.endless}) {
        SCOPED_TRACE(table);
        restart();
        const std::vector<uint32_t> before = lut(0);
        ASSERT_EQ(setText(kLutCustomFile, table.c_str(), 0), 0);
        // The type switch reads the file and is refused with -5001; the type stays at the 3 the
        // fresh applet holds, and the table is unchanged.
        EXPECT_EQ(setU32(kLutType, kLutCustom, 0), -5001);
        EXPECT_EQ(getU32(kLutType, 0), 3u);
        EXPECT_EQ(lut(0), before);
    }
    for (const std::string& config : {configs.fifo, configs.directory, configs.endless}) {
        SCOPED_TRACE(config);
        // Each non-regular configuration path is refused with -2076.
        EXPECT_EQ(Fg_loadConfig(fg, config.c_str()), -2076);
    }
    // The parameter lock is free again: a parameter call answers.
    EXPECT_EQ(setU32(kTriggerState, kAsyncStop, 0), 0);
}

// Uses each applet's name as its test name.
std::string appletName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}
INSTANTIATE_TEST_SUITE_P(LookupTableApplets, ConfigLoad, ::testing::ValuesIn(lookupTableApplets()),
                         appletName);
// The shading suite runs the same fixture, only on the applets that also have shading.
INSTANTIATE_TEST_SUITE_P(ShadingApplets, ShadingConfigLoad, ::testing::ValuesIn(shadingApplets()),
                         appletName);

}  // namespace
