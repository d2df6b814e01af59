// The log of a configuration load: with $VEXA_CONFIG_LOG set, a load that fails names each key it could not
// apply, with its port, in that file; without it nothing is written anywhere. A value is not applied when its
// setter refuses it for the file's own values, when a file it names is missing or not usable, when a design
// write of its setter fails, or when it is a trigger mode or state the port does not offer; the port then
// holds what it held before the load. A value that its parameter takes in no case (outside its list, range or
// step, no number, beyond 32 bits) is skipped: the log names it and the load still succeeds.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"

namespace {

std::string readText(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `key`'s value in the section of port A replaced by `value`, or the key's line removed when `value` is null.
std::string edited(std::string text, const std::string& key, const char* value) {
    const size_t line = text.find("\n" + key + "=", text.find("[Port A]"));
    EXPECT_NE(line, std::string::npos) << key;
    const size_t end = text.find('\n', line + 1);
    text.replace(line + 1, end - line, value == nullptr ? "" : key + "=" + value + ";\n");
    return text;
}

// A table file for the 8-bit gray table whose last entry is `last` (256 lies above the table).
std::string tableFile(uint32_t last) {
    std::string text = "# Lut data file v1.1\n\n[gray]\n\nid=3;\nnrOfElements=256;\nformat=0;\nnumber=0;\n";
    for (uint32_t i = 0; i < 256; ++i)
        text += std::to_string(i) + "," + std::to_string(i < 255 ? i : last) + ";\n";
    return text;
}

constexpr const char* kTableFile = "/tmp/vexa-load-log-table.lut";  // written with tableFile(256)

// A table type refused: its file and curve are not applied either.
constexpr const char* kTableTypeNotApplied =
    "quillonIV::Error >> Config File: value not applied >> FG_LUT_TYPE >> 0;\n"
    "quillonIV::Error >> Config File: value not applied >> FG_LUT_CUSTOM_FILE >> 0;\n"
    "quillonIV::Error >> Config File: value not applied >> FG_PROCESSING_OFFSET >> 0;\n"
    "quillonIV::Error >> Config File: value not applied >> FG_PROCESSING_GAIN >> 0;\n"
    "quillonIV::Error >> Config File: value not applied >> FG_PROCESSING_GAMMA >> 0;\n"
    "quillonIV::Error >> Config File: value not applied >> FG_PROCESSING_INVERT >> 0;\n";

struct Case {
    const char* what;
    const char* applet;
    std::vector<std::pair<const char*, const char*>> edits;  // key, value (null: the key's line removed)
    const char* failingWrite;  // design write (after "Device1_Process<trigger process>_") that fails once
                               // during each load, or null
    const char* logged;
};

// Saves the running generator of `c.applet`, loads the file with `c.edits` into the same instance, with the
// log on and off, and expects `result`, `c.logged` in the log and the values before the load.
void expectLoad(const Case& c, int result) {
    SCOPED_TRACE(c.what);
    const std::string stem = "/tmp/vexa-load-log-" + std::to_string(::getpid());
    const std::string saved = stem + ".qcf", file = stem + "-edited.qcf", log = stem + ".log",
                      after = stem + "-after.qcf";
    GrabTest_Reset();
    int err = 0;
    Fg_Struct* fg = GrabHost_Open(c.applet, nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    // The generator at 20 Hz, running.
    const double rate = 20.0;
    ASSERT_EQ(Fg_setParameterWithType(fg, 90, &rate, 0, FG_PARAM_TYPE_DOUBLE), 0);
    const uint32_t active = 0;
    ASSERT_EQ(Fg_setParameterWithType(fg, 300201, &active, 0, FG_PARAM_TYPE_UINT32_T), 0);
    ASSERT_EQ(Fg_saveConfig(fg, saved.c_str()), 0);
    {
        std::string text = readText(saved);
        for (const auto& [key, value] : c.edits) text = edited(text, key, value);
        std::ofstream out(file);
        out << text;
    }
    std::remove(log.c_str());
    const std::string failing =
        c.failingWrite == nullptr
            ? std::string()
            : "Device1_Process" + std::to_string(vexa::test::triggerProcessOf(fg)) + "_" + c.failingWrite;
    const auto load = [&](const std::string& name) {
        if (c.failingWrite != nullptr)
            GrabTest_InjectFailure("Fg_setParameterWithType", failing.c_str(), 1, 0, -99);
        const int rc = Fg_loadConfig(fg, name.c_str());
        GrabTest_ClearFailures();
        return rc;
    };

    unsetenv("VEXA_CONFIG_LOG");
    EXPECT_EQ(load(file), result);
    EXPECT_NE(::access(log.c_str(), F_OK), 0) << "no log without the switch";

    setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
    EXPECT_EQ(load(file), result);
    unsetenv("VEXA_CONFIG_LOG");
    EXPECT_EQ(readText(log), c.logged);
    // The port holds what it held before: its save is the one before the load.
    ASSERT_EQ(Fg_saveConfig(fg, after.c_str()), 0);
    EXPECT_EQ(readText(after), readText(saved));
    // A load of a file without such values logs nothing.
    setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
    EXPECT_EQ(Fg_loadConfig(fg, saved.c_str()), 0);
    unsetenv("VEXA_CONFIG_LOG");
    EXPECT_EQ(readText(log), c.logged);
    Fg_FreeGrabber(fg);
    for (const std::string& name : {saved, file, log, after}) std::remove(name.c_str());
}

std::string notApplied(const char* key) {
    return "quillonIV::Error >> Config File: value not applied >> " + std::string(key) + " >> 0;\n";
}

TEST(LoadLog, AFailedLoadNamesTheKeyItCouldNotApplyAndKeepsTheValuesBefore) {
    // Read only by their setters, which switch the trigger from the pair in force: a mode or state that port
    // A (port 0, which has no synchronized mode) does not offer is not applied.
    const std::string modeNotApplied = notApplied("FG_AREATRIGGERMODE"),
                      stateNotApplied = notApplied("FG_TRIGGERSTATE");
    // The shading step after the port's keys failed: the shading keys it applies go back, also those the file
    // gives the values in force, and the step is named after them.
    const std::string shadingStepNotApplied =
        notApplied("FG_SHADING_BLACK_FILENAME") + notApplied("FG_SHADING_GRAY_FILENAME") +
        notApplied("FG_SHADING_GAIN_CORRECTION_MODE") + notApplied("FG_SHADING_GAIN_NORMALIZATION_VALUE") +
        notApplied("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD") + notApplied("FG_SHADING_APPLY_SETTINGS");
    const Case cases[] = {
        {"a pulse longer than the period of the file's own rate",
         "Grab4x1FrameMono8",
         {{"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "60000"}},
         nullptr,
         "quillonIV::Error >> Config File: value not applied >> FG_TRIGGER_PULSEFORMGEN0_WIDTH >> 0;\n"},
        {"a key missing from port A",
         "Grab4x1FrameMono8",
         {{"FG_PROCESSING_GAIN", nullptr}},
         nullptr,
         "quillonIV::Error >> Config File: key missing or unreadable >> FG_PROCESSING_GAIN >> 0;\n"},
        {"a table file that is gone",
         "Grab4x1FrameMono8",
         {{"FG_LUT_TYPE", "0"}, {"FG_LUT_CUSTOM_FILE", "'/nonexistent/table.lut'"}},
         nullptr,
         kTableTypeNotApplied},
        {"a table file with an entry above the table",
         "Grab4x1FrameMono8",
         {{"FG_LUT_TYPE", "0"}, {"FG_LUT_CUSTOM_FILE", "'/tmp/vexa-load-log-table.lut'"}},
         nullptr,
         kTableTypeNotApplied},
        {"a shading reference image that is gone",
         "Grab2x2FrameMono8",
         {{"FG_SHADING_GRAY_FILENAME", "'/nonexistent/gray.tif'"}},
         nullptr,
         shadingStepNotApplied.c_str()},
        // The software mode's start writes the clear of the downscale; the board refuses it once.
        {"a trigger mode whose start meets a failing write",
         "Grab4x1FrameMono8",
         {{"FG_AREATRIGGERMODE", "4"}},
         "Trigger_TriggerCam0_Generators_ClearDownscale_Mode",
         "quillonIV::Error >> Config File: value not applied >> FG_AREATRIGGERMODE >> 0;\n"},
        {"the synchronized mode on a port without it",
         "Grab4x1FrameMono8",
         {{"FG_AREATRIGGERMODE", "3"}},
         nullptr,
         modeNotApplied.c_str()},
        {"a trigger mode of no port",
         "Grab4x1FrameMono8",
         {{"FG_AREATRIGGERMODE", "8"}},
         nullptr,
         modeNotApplied.c_str()},
        {"the external mode's number plus 2^32",
         "Grab4x1FrameMono8",
         {{"FG_AREATRIGGERMODE", "4294967298"}},
         nullptr,
         modeNotApplied.c_str()},
        {"a trigger state that does not exist",
         "Grab2x2FrameMono8",
         {{"FG_TRIGGERSTATE", "5"}},
         nullptr,
         stateNotApplied.c_str()},
        {"a trigger state that is no number",
         "Grab4x1FrameMono8",
         {{"FG_TRIGGERSTATE", "stop"}},
         nullptr,
         stateNotApplied.c_str()},
    };
    {
        std::ofstream out(kTableFile);
        out << tableFile(256);
    }
    for (const Case& c : cases) expectLoad(c, FG_ERR_CONFIG_LOAD);
    std::remove(kTableFile);
}

// Values skipped on Grab4x1FrameMono8's port A (width 1024 in steps of 16, height 1024 of at most 65535, the
// curve's gain at most 256, a 20 Hz rate of at most 12.5 MHz): each is named, and the load succeeds. A
// lookup-table type skipped skips the file and curve it applies with it.
TEST(LoadLog, ASkippedValueIsNamedAndTheLoadSucceeds) {
    const auto skipped = [](std::initializer_list<const char*> keys) {
        std::string lines;
        for (const char* key : keys)
            lines += "quillonIV::Error >> Config File: value skipped >> " + std::string(key) + " >> 0;\n";
        return lines;
    };
    const std::string height = skipped({"FG_HEIGHT"}), gamma = skipped({"FG_PROCESSING_GAMMA"}),
                      gain = skipped({"FG_PROCESSING_GAIN"}), rate = skipped({"FG_TRIGGER_FRAMESPERSECOND"}),
                      width = skipped({"FG_WIDTH"}), format = skipped({"FG_PIXELFORMAT"}),
                      invert = skipped({"FG_PROCESSING_INVERT"}), file = skipped({"FG_LUT_CUSTOM_FILE"}),
                      table = skipped({"FG_LUT_TYPE", "FG_LUT_CUSTOM_FILE", "FG_PROCESSING_OFFSET",
                                       "FG_PROCESSING_GAIN", "FG_PROCESSING_GAMMA", "FG_PROCESSING_INVERT"}),
                      longName = "'/" + std::string(4095, 'n') + "'";
    struct Skip {
        const char* what;
        std::vector<std::pair<const char*, const char*>> edits;
        const std::string& logged;
    };
    const Skip cases[] = {
        {"a pixel format outside its list", {{"FG_PIXELFORMAT", "258"}}, format},
        {"an inversion outside its list", {{"FG_PROCESSING_INVERT", "2"}}, invert},
        {"a height above its range", {{"FG_HEIGHT", "65536"}}, height},
        {"a rate above its range", {{"FG_TRIGGER_FRAMESPERSECOND", "2e7"}}, rate},
        {"a width off its step", {{"FG_WIDTH", "1000"}}, width},
        {"a height that is no number", {{"FG_HEIGHT", "tall"}}, height},
        {"a height with text after its digits", {{"FG_HEIGHT", "12px"}}, height},
        {"an inversion with a fraction", {{"FG_PROCESSING_INVERT", "1.5"}}, invert},
        {"a height with an exponent", {{"FG_HEIGHT", "1.024e3"}}, height},
        {"a gamma that is no number", {{"FG_PROCESSING_GAMMA", "one"}}, gamma},
        {"a height of 512 plus 2^32", {{"FG_HEIGHT", "4294967808"}}, height},
        {"a negative height", {{"FG_HEIGHT", "-1024"}}, height},
        {"a gain beyond a double's range", {{"FG_PROCESSING_GAIN", "1e999"}}, gain},
        {"a table file name longer than a name may be", {{"FG_LUT_CUSTOM_FILE", longName.c_str()}}, file},
        {"a lookup-table type outside its list, with a curve of its own",
         {{"FG_LUT_TYPE", "1"}, {"FG_PROCESSING_GAMMA", "2"}},
         table},
    };
    for (const Skip& c : cases)
        expectLoad({c.what, "Grab4x1FrameMono8", c.edits, nullptr, c.logged.c_str()}, 0);
}

// A whole number written with a fraction of zeros is that number: an int key takes it, and the simulator's
// speed mode so written applies the geometry and rate that go with it. The load succeeds and names nothing.
TEST(LoadLog, AWholeNumberWithAFractionOfZerosIsApplied) {
    const std::string stem = "/tmp/vexa-load-log-fraction-" + std::to_string(::getpid());
    const std::string saved = stem + ".qcf", file = stem + "-edited.qcf", log = stem + ".log";
    GrabTest_Reset();
    int err = 0;
    Fg_Struct* fg = GrabHost_Open("Grab4x1FrameMono8", nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    const auto id = [&](const char* name) { return Fg_getParameterIdByName(fg, name); };
    const auto setU32 = [&](const char* name, uint32_t v) {
        return Fg_setParameterWithType(fg, id(name), &v, 0, FG_PARAM_TYPE_UINT32_T);
    };
    const auto getU32 = [&](const char* name) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(Fg_getParameterWithType(fg, id(name), &v, 0, FG_PARAM_TYPE_UINT32_T), 0) << name;
        return v;
    };
    const auto design = [](const char* path) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(GrabTest_GetValue(path, FG_PARAM_TYPE_UINT32_T, &v), 0) << path;
        return v;
    };
    ASSERT_EQ(setU32("FG_HEIGHT", 512), 0);
    ASSERT_EQ(setU32("FG_CAMERASIMULATOR_SELECT_MODE", 0), 0);  // pixel frequency
    ASSERT_EQ(Fg_saveConfig(fg, saved.c_str()), 0);
    {
        std::string text = readText(saved);
        const std::pair<const char*, const char*> edits[] = {{"FG_HEIGHT", "1024.0"},
                                                             {"FG_CAMERASIMULATOR_SELECT_MODE", "1.0"},
                                                             {"FG_CAMERASIMULATOR_HEIGHT", "600."},
                                                             {"FG_CAMERASIMULATOR_LINERATE", "512.5"}};
        for (const auto& [key, value] : edits) text = edited(text, key, value);
        std::ofstream out(file);
        out << text;
    }
    std::remove(log.c_str());
    setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
    EXPECT_EQ(Fg_loadConfig(fg, file.c_str()), 0);
    unsetenv("VEXA_CONFIG_LOG");
    EXPECT_EQ(readText(log), "");

    EXPECT_EQ(getU32("FG_HEIGHT"), 1024u);
    EXPECT_EQ(design("Device1_Process0_Buffer_0_DRAM_A_0_YLength"), 1024u);
    EXPECT_EQ(getU32("FG_CAMERASIMULATOR_SELECT_MODE"), 1u);  // line rate
    EXPECT_EQ(design("Device1_Process0_CameraSimulator_ControlPixelClock_Mode"), 1u);
    EXPECT_EQ(getU32("FG_CAMERASIMULATOR_HEIGHT"), 600u);
    double lineRate = 0;
    EXPECT_EQ(
        Fg_getParameterWithType(fg, id("FG_CAMERASIMULATOR_LINERATE"), &lineRate, 0, FG_PARAM_TYPE_DOUBLE),
        0);
    EXPECT_NEAR(lineRate, 512.5, 0.01);  // the rate the clock cycles give
    Fg_FreeGrabber(fg);
    for (const std::string& name : {saved, file, log}) std::remove(name.c_str());
}

// The debounce register serves every port of the board. The loading instance held another debounce on each
// port (the register its last port's); the file holds one debounce on every port, as a save writes it. When
// the board refuses the file's debounce once, on the first or on the last port, that port's value is not
// applied and the load says so, while the register keeps the debounce last taken through any port: every
// port reads the file's value, and the instance's own save loads into a fresh instance with the same design.
// On every area applet with the trigger and more than one port (one port shares the register with no other),
// refused on its first and on its last port.
struct DebounceCase {
    std::string applet;
    int ports;
    int failingPort;
};

std::vector<DebounceCase> debounceCases() {
    std::vector<DebounceCase> cases;
    for (const std::string& applet :
         vexa::test::productAppletsWith(1, {"_Trigger_TriggerCam0_PulseFormGenerators_"})) {
        const int ports = GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        if (ports > 1) {
            cases.push_back({applet, ports, 0});
            cases.push_back({applet, ports, ports - 1});
        }
    }
    return cases;
}

TEST(LoadLog, ABoardWideDebounceRefusedOnOnePortKeepsTheValueInForce) {
    constexpr int kDebounce = 300204;
    const std::vector<DebounceCase> cases = debounceCases();
    ASSERT_FALSE(cases.empty());
    const std::string stem = "/tmp/vexa-load-log-debounce-" + std::to_string(::getpid());
    const std::string saved = stem + ".qcf", own = stem + "-own.qcf", log = stem + ".log";
    for (const DebounceCase& c : cases) {
        SCOPED_TRACE(c.applet + ", refused on port " + std::to_string(c.failingPort));
        GrabTest_Reset();
        int err = 0;
        Fg_Struct* saver = GrabHost_Open(c.applet.c_str(), nullptr, 0, &err);
        Fg_Struct* loader = GrabHost_Open(c.applet.c_str(), nullptr, 0, &err);
        Fg_Struct* fresh = GrabHost_Open(c.applet.c_str(), nullptr, 0, &err);
        ASSERT_TRUE(saver != nullptr && loader != nullptr && fresh != nullptr) << err;
        const double file = 1.2;
        ASSERT_EQ(Fg_setParameterWithType(saver, kDebounce, &file, 0, FG_PARAM_TYPE_DOUBLE), 0);
        ASSERT_EQ(Fg_saveConfig(saver, saved.c_str()), 0);
        for (int port = 0; port < c.ports; ++port) {
            const double own = 0.096 + 0.024 * port;
            ASSERT_EQ(Fg_setParameterWithType(loader, kDebounce, &own, port, FG_PARAM_TYPE_DOUBLE), 0);
        }

        const std::string path = "Device1_Process" + std::to_string(vexa::test::triggerProcessOf(saver)) +
                                 "_Trigger_TriggerInput_Debounce8_Prescale_Period";
        GrabTest_InjectFailure("Fg_setParameterWithType", path.c_str(), unsigned(c.failingPort) + 1, 0, -99);
        std::remove(log.c_str());
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(Fg_loadConfig(loader, saved.c_str()), -5000);
        unsetenv("VEXA_CONFIG_LOG");
        GrabTest_ClearFailures();
        EXPECT_EQ(readText(log),
                  "quillonIV::Error >> Config File: value not applied >> FG_TRIGGERIN_DEBOUNCE >> " +
                      std::to_string(c.failingPort) + ";\n");
        for (int port = 0; port < c.ports; ++port) {
            double back = 0;
            EXPECT_EQ(Fg_getParameterWithType(loader, kDebounce, &back, port, FG_PARAM_TYPE_DOUBLE), 0);
            EXPECT_EQ(back, 1.2) << "port " << port;
        }
        ASSERT_EQ(Fg_saveConfig(loader, own.c_str()), 0);
        EXPECT_EQ(readText(own), readText(saved));
        ASSERT_EQ(Fg_loadConfig(fresh, own.c_str()), 0);
        EXPECT_EQ(std::string(GrabTest_DesignValues(loader)), std::string(GrabTest_DesignValues(fresh)));
        for (Fg_Struct* fg : {saver, loader, fresh}) Fg_FreeGrabber(fg);
    }
    for (const std::string& name : {saved, own, log}) std::remove(name.c_str());
}

}  // namespace
