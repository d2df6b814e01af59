// Configuration files loaded into instances that held other values, through the exports of the stand-in
// host: a value that the values in force leave no room for, and that a key later in the file makes room for,
// loads whatever the loading instance held; the load reports success, and loading the file a second time
// changes nothing. A line-scan region write that fails during a load leaves the region kept, as read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_test.h"
#include "product_applets.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::AppletTest;
using vexa::test::designU32;
using vexa::test::readFile;
using vexa::test::sectionLines;
using vexa::test::tempConfigName;

// Parameter ids.
constexpr int kWidth = 100, kHeight = 200, kXOffset = 300, kYOffset = 400;
constexpr int kSelectPeriod = 25110, kSelect = 25111;
constexpr int kFormat = 700, kBitAlignment = 4010, kBitShift = 200396;
constexpr int kLineTriggerMode = 8102, kLinePeriod = 96, kLineExposure = 10030;
constexpr int kSimulatorWidth = 30102, kSimulatorLineGap = 30105, kSimulatorFrameGap = 200325,
              kSimulatorMode = 200328, kSimulatorPixelFrequency = 30106, kSimulatorLineRate = 200329,
              kSimulatorFrameRate = 200352;
constexpr int kDoubleIds[] = {kLinePeriod, kLineExposure, kSimulatorPixelFrequency, kSimulatorLineRate,
                              kSimulatorFrameRate};

bool isDouble(int id) {
    return std::find(std::begin(kDoubleIds), std::end(kDoubleIds), id) != std::end(kDoubleIds);
}

// A value of port 0, written through the exports.
struct Setting {
    int id;
    double value;
};

int set(AppletSession& g, const Setting& s) {
    return isDouble(s.id) ? g.setDouble(s.id, s.value, 0) : g.setU32(s.id, static_cast<uint32_t>(s.value), 0);
}
double get(AppletSession& g, int id) {
    return isDouble(id) ? g.getDouble(id, 0) : g.getU32(id, 0);
}

// The "key=value" lines of every port section of a save made now, each after its section line.
std::vector<std::string> savedLines(AppletSession& g, const char* applet) {
    const std::string name = tempConfigName("order-again", applet);
    EXPECT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    std::vector<std::string> lines;
    for (const char* section : {"[Port A]", "[Port B]", "[Port C]", "[Port D]"})
        for (const std::string& line : sectionLines(readFile(name), section)) lines.push_back(section + line);
    std::remove(name.c_str());
    return lines;
}

// The lines of `after` that `before` does not have.
std::string changedLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::string changed;
    for (const std::string& line : after)
        if (std::find(before.begin(), before.end(), line) == before.end())
            changed += line + "\n";
    return changed;
}

// A freshly started applet takes `saved` and saves; the file loads into a freshly started applet that took
// `before`: the load reports 0 and `checked` read back as the saving applet read them; a second load of the
// file changes no saved value.
void expectLoadsOver(const char* applet, std::initializer_list<Setting> saved,
                     std::initializer_list<Setting> before, std::initializer_list<int> checked) {
    const std::string file = tempConfigName("order", applet);
    std::vector<double> expected;
    AppletSession g(applet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (const Setting& s : saved) ASSERT_EQ(set(g, s), 0) << s.id << " " << s.value;
    for (int id : checked) expected.push_back(get(g, id));
    ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);

    g.restart();
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (const Setting& s : before) ASSERT_EQ(set(g, s), 0) << s.id << " " << s.value;
    EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), 0);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(get(g, checked.begin()[i]), expected[i]) << checked.begin()[i];
    const std::vector<std::string> once = savedLines(g, applet);
    EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), 0);
    EXPECT_EQ(changedLines(once, savedLines(g, applet)), "") << "the second load changed these";
    std::remove(file.c_str());
}

// Every product applet with its region's numbers, read from the applet: the widest line at x offset 0 (its
// width record's bound), a narrow width and an x offset that leaves the narrow width room but not the
// widest, and whether the region has a height that the y offset bounds (an area applet).
struct RegionApplet {
    std::string name;
    uint32_t widest, narrow, xOffset;
    bool area;
};
std::vector<RegionApplet> regionApplets() {
    std::vector<RegionApplet> applets;
    for (const std::string& name : vexa::test::productApplets()) {
        AppletSession g(name.c_str(), 0);
        const RegisterInfo* width = g.fg != nullptr ? g.record(0, kWidth) : nullptr;
        EXPECT_NE(width, nullptr) << name;
        if (width == nullptr)
            continue;
        const uint32_t widest = width->u.uiReg.to, narrow = 1024;
        applets.push_back({name, widest, narrow, widest - narrow,
                           GrabHost_Info(name.c_str(), nullptr, GET_IS_AREA, 0, 0, nullptr, nullptr) == 1});
    }
    return applets;
}

class ConfigOrder : public AppletTest {};

TEST_F(ConfigOrder, AWidthLoadsOverAnXOffsetThatLeftItNoRoom) {
    for (const RegionApplet& a : regionApplets()) {
        SCOPED_TRACE(a.name);
        expectLoadsOver(a.name.c_str(), {{kXOffset, 0}, {kWidth, double(a.widest)}},
                        {{kWidth, double(a.narrow)}, {kXOffset, double(a.xOffset)}}, {kWidth, kXOffset});
    }
}

TEST_F(ConfigOrder, AHeightLoadsOverAYOffsetThatLeftItNoRoom) {
    for (const RegionApplet& a : regionApplets()) {
        if (!a.area)
            continue;
        SCOPED_TRACE(a.name);
        expectLoadsOver(a.name.c_str(), {{kYOffset, 0}, {kHeight, 65535}},
                        {{kHeight, 100}, {kYOffset, 62000}}, {kHeight, kYOffset});
    }
}

TEST_F(ConfigOrder, AnImageSelectPeriodLoadsOverASelectAboveIt) {
    struct Case {
        uint32_t savedPeriod, savedSelect, period, select;  // saved, then held by the loading applet
    };
    const Case cases[] = {{5, 3, 10, 9}, {1, 0, 256, 255}};
    for (const std::string& applet : vexa::test::productApplets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(applet + " period " + std::to_string(c.savedPeriod));
            expectLoadsOver(
                applet.c_str(), {{kSelectPeriod, double(c.savedPeriod)}, {kSelect, double(c.savedSelect)}},
                {{kSelectPeriod, double(c.period)}, {kSelect, double(c.select)}}, {kSelectPeriod, kSelect});
        }
    }
}

// On every applet with a custom bit shift (its bit alignment offers it and it has the bit shift's record).
TEST_F(ConfigOrder, TheDefaultOutputFormatLoadsOverACustomBitShift) {
    constexpr uint32_t kGray16 = 1, kCustomShift = 2;
    int applets = 0;
    for (const std::string& applet : vexa::test::productApplets()) {
        {
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            if (g.record(0, kBitShift) == nullptr || g.setU32(kBitAlignment, kCustomShift, 0) != 0)
                continue;
        }
        SCOPED_TRACE(applet);
        ++applets;
        expectLoadsOver(applet.c_str(), {},
                        {{kFormat, kGray16}, {kBitAlignment, kCustomShift}, {kBitShift, 15}},
                        {kFormat, kBitAlignment, kBitShift});
    }
    EXPECT_GT(applets, 0) << "no applet with a custom bit shift";
}

// The exposure that a grabber-timed mode leaves running above a shorter period (set in an external mode), on
// every line applet.
TEST_F(ConfigOrder, ALineExposureAboveThePeriodLoadsBack) {
    constexpr uint32_t kGrabberControlled = 1, kExternal = 2;
    const std::initializer_list<Setting> saved = {{kLineTriggerMode, kExternal},
                                                  {kLinePeriod, 100.0},
                                                  {kLineExposure, 500.0},
                                                  {kLineTriggerMode, kGrabberControlled}};
    for (const std::string& applet : vexa::test::productAppletsWith(0, {})) {
        SCOPED_TRACE(applet);
        expectLoadsOver(applet.c_str(), saved, {}, {kLineTriggerMode, kLinePeriod, kLineExposure});
        expectLoadsOver(applet.c_str(), saved, {{kLinePeriod, 1000.0}},
                        {kLineTriggerMode, kLinePeriod, kLineExposure});
    }
}

// A line-scan region write that fails once during a load: the value kept is written again, so the frame
// buffer banks, the line-mirror memories and the image height hold the region as read. Runs on every line
// applet of the build; its banks and mirror memories are those its design has, and the pixels per mirror word
// follow from the mirror length the started applet holds for its width.
TEST_F(ConfigOrder, ALineRegionWriteThatFailsDuringALoadLeavesTheKeptRegion) {
    const auto proc = [](const std::string& tail) { return "Device1_Process0_" + tail; };
    const auto count = [&](const std::function<std::string(int)>& path) {
        int n = 0;
        while (GrabTest_IdOf(proc(path(n)).c_str()) != 0) ++n;
        return n;
    };
    const auto bankPath = [](int b) { return "Buffer_0_DRAM_A_" + std::to_string(b) + "_"; };
    const auto mirrorPath = [](int m) { return "LineMirrorX_Memory_Mem" + std::to_string(m) + "_XLength"; };
    struct Case {
        int id;
        uint32_t saved, kept;
        const char* failingWrite;  // fails once
    };
    const Case cases[] = {
        {kWidth, 2048, 1024, "LineMirrorX_Memory_Mem1_XLength"},
        {kXOffset, 64, 0, "Buffer_0_DRAM_A_0_XOffset"},
        {kHeight, 2048, 1024, "ImageHeight_ImageHeight"},
    };
    for (const std::string& name : vexa::test::productAppletsWith(0, {})) {
        for (const Case& c : cases) {
            SCOPED_TRACE(name + " " + c.failingWrite);
            const std::string file = tempConfigName("order-line-region", name.c_str());
            AppletSession g(name.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            const int banks = count([&](int b) { return bankPath(b) + "XLength"; });
            const int mirrors = count(mirrorPath);
            ASSERT_GT(banks, 0);
            ASSERT_GT(mirrors, 0);
            const uint32_t pixelsPerMirrorWord = g.getU32(kWidth, 0) / designU32(proc(mirrorPath(0)));
            ASSERT_EQ(g.setU32(c.id, c.saved, 0), 0);
            ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);
            g.restart();
            ASSERT_NE(g.fg, nullptr) << g.err;
            ASSERT_EQ(g.getU32(c.id, 0), c.kept);
            GrabTest_InjectFailure("Fg_setParameterWithType", proc(c.failingWrite).c_str(), 1, 0, -99);
            EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), FG_ERR_CONFIG_LOAD) << "the key is not applied";
            GrabTest_ClearFailures();
            EXPECT_EQ(g.getU32(c.id, 0), c.kept);
            const uint32_t width = g.getU32(kWidth, 0);
            for (int b = 0; b < banks; ++b) {
                const std::string bank = bankPath(b);
                EXPECT_EQ(designU32(proc(bank + "XLength")), width) << b;
                EXPECT_EQ(designU32(proc(bank + "XOffset")), g.getU32(kXOffset, 0)) << b;
                EXPECT_EQ(designU32(proc(bank + "YLength")), g.getU32(kHeight, 0)) << b;
            }
            for (int m = 0; m < mirrors; ++m)
                EXPECT_EQ(designU32(proc(mirrorPath(m))), width / pixelsPerMirrorWord) << m;
            EXPECT_EQ(designU32(proc("LineMirrorX_AddrGen_LineWidthMinus1_Value")),
                      width / pixelsPerMirrorWord - 1);
            EXPECT_EQ(designU32(proc("ImageHeight_ImageHeight")), g.getU32(kHeight, 0));
            std::remove(file.c_str());
        }
    }
}

// A simulator width saved in each speed mode, loaded over gaps and rates that leave a narrower line, on every
// applet.
TEST_F(ConfigOrder, ASimulatorWidthLoadsOverGapsAndRatesThatLeftLessRoom) {
    struct Saved {
        uint32_t mode, width;
    };
    const Saved saved[] = {{0, 8040}, {0, 65488}, {1, 8040}, {2, 8040}};
    const std::initializer_list<Setting> before[] = {
        {{kSimulatorMode, 0},
         {kSimulatorLineGap, 60000},
         {kSimulatorFrameGap, 60000},
         {kSimulatorPixelFrequency, 1.0}},
        {{kSimulatorMode, 0}, {kSimulatorLineGap, 60000}, {kSimulatorMode, 1}, {kSimulatorLineRate, 0.1}},
        {{kSimulatorMode, 2}, {kSimulatorFrameRate, 0.1}},
    };
    for (const std::string& applet : vexa::test::productApplets()) {
        for (const Saved& s : saved) {
            for (size_t b = 0; b < std::size(before); ++b) {
                SCOPED_TRACE(applet + " mode " + std::to_string(s.mode) + " width " +
                             std::to_string(s.width) + " over state " + std::to_string(b));
                expectLoadsOver(applet.c_str(),
                                {{kSimulatorMode, double(s.mode)}, {kSimulatorWidth, double(s.width)}},
                                before[b], {kSimulatorMode, kSimulatorWidth});
            }
        }
    }
}

// Edited files, on every applet: a value outside its own parameter's range or step is not applied and the
// load succeeds; a value that the file's own values leave no room for, even after the rest of the port is
// loaded, fails the load, and the caches keep what the design holds.
TEST_F(ConfigOrder, AValueTheFilesOwnValuesLeaveNoRoomFailsTheLoad) {
    struct Case {
        std::string what;
        std::string width;
        std::string xOffset;
        int result;
        uint32_t readWidth, readXOffset;  // after the load, from width 1024 at x offset 0
    };
    const auto replaceKey = [](std::string& text, const std::string& key, const std::string& value) {
        const size_t at = text.find("\n" + key + "=", text.find("[Port A]"));
        ASSERT_NE(at, std::string::npos) << key;
        const size_t from = at + key.size() + 2;
        text.replace(from, text.find(';', from) - from, value);
    };
    const std::string bank = "Device1_Process0_Buffer_0_DRAM_A_0_XLength";
    for (const RegionApplet& a : regionApplets()) {
        const Case cases[] = {
            {"a width off its step", "1002", "64", 0, 1024, 64},
            {"an x offset the file's width leaves no room for", std::to_string(a.widest),
             std::to_string(a.xOffset), FG_ERR_CONFIG_LOAD, a.widest, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(a.name + ": " + c.what);
            const std::string file = tempConfigName("order-edited", a.name.c_str());
            AppletSession g(a.name.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            // The first frame-buffer bank holds the width, but in the designs that cut the region in a stage
            // of their own (lines packed in groups of pixels, or a column range of the stored line).
            const bool bankHoldsWidth = GrabTest_IdOf(bank.c_str()) != 0 &&
                                        GrabTest_IdOf("Device1_Process0_ROI_X_Length") == 0 &&
                                        GrabTest_IdOf("Device1_Process0_Buffer_0_XROI_ROIRange_to") == 0;
            ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);
            std::string text = readFile(file);
            replaceKey(text, "FG_WIDTH", c.width);
            replaceKey(text, "FG_XOFFSET", c.xOffset);
            vexa::test::writeFile(file, text);
            EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), c.result);
            EXPECT_EQ(g.getU32(kWidth, 0), c.readWidth);
            EXPECT_EQ(g.getU32(kXOffset, 0), c.readXOffset);
            if (bankHoldsWidth) {
                EXPECT_EQ(designU32(bank), c.readWidth);
            }
            std::remove(file.c_str());
        }
    }
}

}  // namespace
