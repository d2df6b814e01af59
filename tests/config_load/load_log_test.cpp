// The log of a configuration load: with $VEXA_CONFIG_LOG set, a load that fails names each key it could not
// apply, with its port, in that file; without it nothing is written anywhere. A value is not applied when its
// setter refuses it for the file's own values, when a file it names is missing or not usable, or when a
// design write of its setter fails; the port then holds what it held before the load.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

TEST(LoadLog, AFailedLoadNamesTheKeyItCouldNotApplyAndKeepsTheValuesBefore) {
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
         "quillonIV::Error >> Config File: value not applied >> FG_SHADING_GRAY_FILENAME >> 0;\n"},
        // The software mode's start writes the clear of the downscale; the board refuses it once.
        {"a trigger mode whose start meets a failing write",
         "Grab4x1FrameMono8",
         {{"FG_AREATRIGGERMODE", "4"}},
         "Trigger_TriggerCam0_Generators_ClearDownscale_Mode",
         "quillonIV::Error >> Config File: value not applied >> FG_AREATRIGGERMODE >> 0;\n"},
    };
    {
        std::ofstream out(kTableFile);
        out << tableFile(256);
    }
    const std::string stem = "/tmp/vexa-load-log-" + std::to_string(::getpid());
    const std::string saved = stem + ".qcf", file = stem + "-edited.qcf", log = stem + ".log",
                      after = stem + "-after.qcf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(load(file), -5000);
        EXPECT_NE(::access(log.c_str(), F_OK), 0) << "no log without the switch";

        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(load(file), -5000);
        unsetenv("VEXA_CONFIG_LOG");
        EXPECT_EQ(readText(log), c.logged);
        // The port holds what it held before: its save is the one before the load.
        ASSERT_EQ(Fg_saveConfig(fg, after.c_str()), 0);
        EXPECT_EQ(readText(after), readText(saved));
        // A load that succeeds logs nothing.
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(Fg_loadConfig(fg, saved.c_str()), 0);
        unsetenv("VEXA_CONFIG_LOG");
        EXPECT_EQ(readText(log), c.logged);
        Fg_FreeGrabber(fg);
    }
    for (const std::string& name : {saved, file, log, after, std::string(kTableFile)})
        std::remove(name.c_str());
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
