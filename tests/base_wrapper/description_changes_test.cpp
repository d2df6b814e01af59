// The description copied after a size query, on every applet of the build: every kind of change the applet
// makes to its parameter records between the size query and the copy reaches the copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "product_applets.h"

namespace {

class Started {
  public:
    explicit Started(const std::string& applet) {
        int err = 0;
        fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err);
        EXPECT_NE(fg, nullptr) << applet << " " << err;
    }
    ~Started() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    int setU32(const char* name, uint32_t v, unsigned dma = 0) {
        const int id = Fg_getParameterIdByName(fg, name);
        EXPECT_GT(id, 0) << name;
        return Fg_setParameterWithType(fg, id, &v, dma, FG_PARAM_TYPE_UINT32_T);
    }

    // Size query then copy.
    std::string description(int port) {
        size_t size = 0;
        EXPECT_EQ(Fg_getParameterInfoXML(fg, port, nullptr, &size), 0);
        return copy(port, size);
    }
    std::string copy(int port, size_t size) {
        std::vector<char> buf(size + 4096, 'x');
        size = buf.size();
        EXPECT_EQ(Fg_getParameterInfoXML(fg, port, buf.data(), &size), 0);
        return std::string(buf.data());
    }

    Fg_Struct* fg = nullptr;
};

std::string tempConfig() {
    return ::testing::TempDir() + "description_changes_" + std::to_string(getpid()) + ".qcf";
}

TEST(DescriptionChanges, CopyAfterSizeQueryShowsEveryChangeInBetween) {
    // Each case on every applet with the parameter it changes and the port it asks for.
    struct Case {
        const char* what;
        const char* parameter;        // the parameter the change sets
        int port;                     // the port whose description is asked for
        bool changesDocument;         // whether the change shows in that port's description
        void (*prepare)(Started& a);  // before the size query
        void (*change)(Started& a);   // between size query and copy
    };
    const Case cases[] = {
        {"width bounds the X offset", "FG_WIDTH", 0, true, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_WIDTH", 512), 0); }},
        {"lookup table type sets the processing parameters' access", "FG_LUT_TYPE", 0, true, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_LUT_TYPE", 0), 0); }},
        {"configuration load puts the width back", "FG_WIDTH", 0, true,
         [](Started& a) {
             EXPECT_EQ(Fg_saveConfig(a.fg, tempConfig().c_str()), 0);
             EXPECT_EQ(a.setU32("FG_WIDTH", 512), 0);
         },
         [](Started& a) { EXPECT_EQ(Fg_loadConfig(a.fg, tempConfig().c_str()), 0); }},
        {"shading gain correction mode sets the normalization value's access",
         "FG_SHADING_GAIN_CORRECTION_MODE", 0, true, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_SHADING_GAIN_CORRECTION_MODE", 3), 0); }},
        {"another port's width", "FG_WIDTH", 1, false, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_WIDTH", 512, 0), 0); }},
    };
    std::vector<int> ran(std::size(cases));
    for (const std::string& applet : vexa::test::productApplets())
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            if (c.port >= GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr))
                continue;
            SCOPED_TRACE(applet + ": " + c.what);
            Started a(applet);
            ASSERT_NE(a.fg, nullptr);
            if (Fg_getParameterIdByName(a.fg, c.parameter) <= 0)
                continue;
            ++ran[i];
            c.prepare(a);
            const std::string before = a.description(c.port);

            size_t size = 0;
            ASSERT_EQ(Fg_getParameterInfoXML(a.fg, c.port, nullptr, &size), 0);
            c.change(a);
            const std::string copied = a.copy(c.port, size);

            const std::string current = a.description(c.port);
            EXPECT_EQ(copied, current);
            EXPECT_EQ(copied != before, c.changesDocument);
        }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_GT(ran[i], 0) << cases[i].what << ": no applet has it";
    std::remove(tempConfig().c_str());
}

}  // namespace
