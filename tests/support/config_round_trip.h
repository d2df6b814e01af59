// The configuration round trip of an applet with two ports (set values on both, save, load into a fresh
// applet, read back, save again), and the values of the keys the line-scan applets all save, changed on both
// ports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "applet_session.h"

namespace vexa::test {

// A value of each port.
struct PortU32 {
    int id;
    uint32_t value[2];
};
struct PortDouble {
    int id;
    double value[2];
};

// Every key the line-scan applets share, other than the pixel format, output format, lookup table values and
// digital output, with a value other than its default on at least one port. The line trigger is external on
// port 0 (so that the exposure may exceed the record's static bound of 1048.0) and gated external on port 1;
// the image trigger source of port 0 is the software trigger (saved as -1).
inline constexpr PortU32 kLineScanU32[] = {
    {200369, {1, 0}},          // trigger packet mode
    {600, {1000, 2000}},       // timeout
    {25110, {4, 3}},           // image select period
    {25111, {2, 1}},           // image select
    {100, {2048, 1024}},       // width
    {200, {500, 2000}},        // height
    {300, {64, 16}},           // x offset
    {400, {3, 0}},             // y offset
    {300110, {1, 0}},          // mirroring
    {4010, {0, 1}},            // alignment
    {30099, {1, 0}},           // simulator source
    {200326, {1, 2}},          // simulator pattern
    {200356, {7, 0}},          // pattern offset
    {200327, {0, 1}},          // roll
    {200355, {8, 0}},          // simulator trigger mode
    {110017, {3, 3}},          // lookup table type
    {300005, {1, 0}},          // invert
    {8102, {2, 5}},            // line trigger: external, gated external
    {8300, {0, 1}},            // ExSync
    {8112, {3, 7}},            // source A
    {8115, {1, 0}},            // input polarity
    {24040, {4, 1}},           // downscale
    {24050, {2, 1}},           // phase
    {9110, {1, 0}},            // shaft encoder
    {110065, {3, 2}},          // encoder filter
    {9100, {5, 0}},            // source B
    {9120, {1, 0}},            // leading signal
    {200370, {0, 1}},          // compensation enable
    {200371, {77, 0}},         // compensation count
    {8420, {0, 1}},            // ExSync polarity
    {8104, {8, 5}},            // image trigger mode
    {8106, {0, 1}},            // image trigger switch
    {8600, {0, 1}},            // flash
    {110067, {4096, 1024}},    // multi-buffer height
    {8113, {4294967295u, 6}},  // image trigger source: software trigger, source 6
    {8116, {1, 0}},            // image trigger polarity
    {8118, {10, 0}},           // gate delay
    {24060, {0, 1}},           // flash polarity
    {8700, {5, 0}},            // flash delay
    {8801, {1, 0}},            // software trigger level
};
inline constexpr PortDouble kLineScanDoubles[] = {
    {300002, {2.0, 1.0}},     // processing gain
    {110063, {1.0, 0.008}},   // line trigger debouncing
    {96, {1500.0, 100.0}},    // line period
    {10030, {1048.5, 50.0}},  // exposure
    {8900, {12.5, 0.0}},      // ExSync delay
    {110064, {2.5, 30.0}},    // image trigger debouncing
};

// Sets every value on both ports of a freshly started `applet` and runs `prepare`, saves the configuration,
// loads it into a freshly started applet on a fresh host store, expects every value there and runs
// `checkLoaded`, and saves again. Returns the texts of the two files (which it removes).
inline std::pair<std::string, std::string> configurationRoundTrip(
    const char* applet, std::span<const PortU32> u32s, std::span<const PortDouble> doubles,
    const std::function<void(AppletSession&)>& prepare,
    const std::function<void(AppletSession&)>& checkLoaded) {
    const std::string first = tempConfigName(applet, "first");
    const std::string second = tempConfigName(applet, "second");
    {
        AppletSession g(applet, 0);
        EXPECT_NE(g.fg, nullptr) << g.err;
        if (g.fg == nullptr)
            return {};
        for (int port : {0, 1}) {
            for (const PortU32& c : u32s)
                EXPECT_EQ(g.setU32(c.id, c.value[port], port), 0) << c.id << " " << port;
            for (const PortDouble& c : doubles)
                EXPECT_EQ(g.setDouble(c.id, c.value[port], port), 0) << c.id << " " << port;
        }
        prepare(g);
        EXPECT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);
    }
    GrabTest_Reset();
    {
        AppletSession fresh(applet, 0);
        EXPECT_NE(fresh.fg, nullptr) << fresh.err;
        if (fresh.fg == nullptr)
            return {};
        EXPECT_EQ(Fg_loadConfig(fresh.fg, first.c_str()), 0);
        for (int port : {0, 1}) {
            for (const PortU32& c : u32s)
                EXPECT_EQ(fresh.getU32(c.id, port), c.value[port]) << c.id << " " << port;
            for (const PortDouble& c : doubles)
                EXPECT_DOUBLE_EQ(fresh.getDouble(c.id, port), c.value[port]) << c.id << " " << port;
        }
        checkLoaded(fresh);
        EXPECT_EQ(Fg_saveConfig(fresh.fg, second.c_str()), 0);
    }
    std::pair<std::string, std::string> texts{readFile(first), readFile(second)};
    std::remove(first.c_str());
    std::remove(second.c_str());
    return texts;
}

}  // namespace vexa::test
