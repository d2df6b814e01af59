// The log of a configuration load: with $VEXA_CONFIG_LOG set, a load that fails names each key it could not
// apply, with its port, in that file; without it nothing is written anywhere.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "grabrt_host.h"
#include "grabrt_test.h"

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

struct Case {
    const char* what;
    const char* key;
    const char* value;  // null: the key's line removed
    const char* logged;
};

TEST(LoadLog, AFailedLoadNamesTheKeyItCouldNotApply) {
    const Case cases[] = {
        {"a pulse longer than the period of the file's own rate", "FG_TRIGGER_PULSEFORMGEN0_WIDTH", "60000",
         "quillonIV::Error >> Config File: value not applied >> FG_TRIGGER_PULSEFORMGEN0_WIDTH >> 0;\n"},
        {"a key missing from port A", "FG_PROCESSING_GAIN", nullptr,
         "quillonIV::Error >> Config File: key missing or unreadable >> FG_PROCESSING_GAIN >> 0;\n"},
    };
    const std::string stem = "/tmp/vexa-load-log-" + std::to_string(::getpid());
    const std::string saved = stem + ".qcf", file = stem + "-edited.qcf", log = stem + ".log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrabTest_Reset();
        int err = 0;
        Fg_Struct* fg = GrabHost_Open("Grab4x1FrameMono8", nullptr, 0, &err);
        ASSERT_NE(fg, nullptr) << err;
        const double rate = 20.0;
        ASSERT_EQ(Fg_setParameterWithType(fg, 90, &rate, 0, FG_PARAM_TYPE_DOUBLE), 0);
        ASSERT_EQ(Fg_saveConfig(fg, saved.c_str()), 0);
        {
            std::ofstream out(file);
            out << edited(readText(saved), c.key, c.value);
        }
        std::remove(log.c_str());

        unsetenv("VEXA_CONFIG_LOG");
        EXPECT_EQ(Fg_loadConfig(fg, file.c_str()), -5000);
        EXPECT_NE(::access(log.c_str(), F_OK), 0) << "no log without the switch";

        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(Fg_loadConfig(fg, file.c_str()), -5000);
        unsetenv("VEXA_CONFIG_LOG");
        EXPECT_EQ(readText(log), c.logged);
        // A load that succeeds logs nothing.
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(Fg_loadConfig(fg, saved.c_str()), 0);
        unsetenv("VEXA_CONFIG_LOG");
        EXPECT_EQ(readText(log), c.logged);
        Fg_FreeGrabber(fg);
    }
    std::remove(saved.c_str());
    std::remove(file.c_str());
    std::remove(log.c_str());
}

}  // namespace
