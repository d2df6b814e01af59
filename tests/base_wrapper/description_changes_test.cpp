// The description copied after a size query, on started applets: every kind of change the applet makes to
// its parameter records between the size query and the copy reaches the copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "grabrt_host.h"

namespace {

class Started {
  public:
    explicit Started(const char* applet) {
        int err = 0;
        fg = GrabHost_Open(applet, nullptr, 0, &err);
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
    struct Case {
        const char* what;
        const char* applet;
        int port;                     // the port whose description is asked for
        bool changesDocument;         // whether the change shows in that port's description
        void (*prepare)(Started& a);  // before the size query
        void (*change)(Started& a);   // between size query and copy
    };
    const Case cases[] = {
        {"width bounds the X offset", "Grab4x1FrameMono8", 0, true, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_WIDTH", 512), 0); }},
        {"lookup table type sets the processing parameters' access", "Grab4x1FrameMono8", 0, true,
         [](Started&) {}, [](Started& a) { EXPECT_EQ(a.setU32("FG_LUT_TYPE", 0), 0); }},
        {"configuration load puts the width back", "Grab4x1FrameMono8", 0, true,
         [](Started& a) {
             EXPECT_EQ(Fg_saveConfig(a.fg, tempConfig().c_str()), 0);
             EXPECT_EQ(a.setU32("FG_WIDTH", 512), 0);
         },
         [](Started& a) { EXPECT_EQ(Fg_loadConfig(a.fg, tempConfig().c_str()), 0); }},
        {"shading gain correction mode sets the normalization value's access", "Grab2x2FrameMono8", 0, true,
         [](Started&) {}, [](Started& a) { EXPECT_EQ(a.setU32("FG_SHADING_GAIN_CORRECTION_MODE", 3), 0); }},
        {"another port's width", "Grab4x1FrameMono8", 1, false, [](Started&) {},
         [](Started& a) { EXPECT_EQ(a.setU32("FG_WIDTH", 512, 0), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Started a(c.applet);
        ASSERT_NE(a.fg, nullptr);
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
    std::remove(tempConfig().c_str());
}

}  // namespace
