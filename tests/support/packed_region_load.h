// A configuration load into an applet whose frame buffer takes lines in groups of 25 pixels behind the
// region stage, with one design write of the region failing: the kept width and x offset decide the packed
// line the design holds afterwards, the reads and the next save.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "applet_session.h"

namespace vexa::test {

// The file holds width 1008 at x offset 48 (cut 23, line start 25, line length 1050); the applet runs
// width 1024 at x offset 0 (line length 1025) when it loads it. `lineLimit` is the applet's line limit.
inline void expectPackedRegionKeptAfterFailedLoadWrite(AppletSession& g, const char* prefix,
                                                       uint32_t lineLimit) {
    constexpr int kWidth = 100, kXOffset = 300;
    const auto proc = [](const char* tail) { return std::string("Device1_Process0_") + tail; };
    ASSERT_EQ(g.setU32(kWidth, 1008, 0), 0);
    ASSERT_EQ(g.setU32(kXOffset, 48, 0), 0);
    const std::string file = tempConfigName(prefix, "packed-region");
    ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);

    struct Case {
        const char* what;
        const char* failingWrite;  // fails once, or always with `sticky`
        bool sticky;               // the design cannot be given the kept region either
        uint32_t width, xOffset;   // kept
        uint32_t roiLength, cut, lineStart, lineLength;
    };
    const Case cases[] = {
        {"the offset's cut fails: its line length stays out", "ROI_X_Offset", false, 1008, 0, 1008, 0, 0,
         1025},
        {"the second bank's line start fails", "Buffer_0_DRAM_A_1_XOffset", false, 1008, 0, 1008, 0, 0, 1025},
        {"the width's line length fails: its region length stays out", "Buffer_0_DRAM_A_0_XLength", false,
         1024, 48, 1024, 23, 25, 1050},
        {"the cut fails again when the kept offset is written", "ROI_X_Offset", true, 1008, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.restart();
        ASSERT_NE(g.fg, nullptr) << g.err;
        GrabTest_InjectFailure("Fg_setParameterWithType", proc(c.failingWrite).c_str(), 1, c.sticky ? 1 : 0,
                               -99);
        // A value whose write failed is not applied: the load says so.
        EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), FG_ERR_CONFIG_LOAD);
        GrabTest_ClearFailures();
        EXPECT_EQ(g.getU32(kWidth, 0), c.width);
        EXPECT_EQ(g.getU32(kXOffset, 0), c.xOffset);
        const std::vector<std::string> saved = savedPortSection(g.fg, prefix, "packed-region-after");
        EXPECT_TRUE(hasLine(saved, "FG_WIDTH=" + std::to_string(c.width) + ";"));
        EXPECT_TRUE(hasLine(saved, "FG_XOFFSET=" + std::to_string(c.xOffset) + ";"));
        if (c.sticky)
            continue;  // the design could not be given the kept region
        EXPECT_EQ(designU32(proc("ROI_X_Length")), c.roiLength);
        EXPECT_EQ(designU32(proc("ROI_X_Offset")), c.cut);
        for (int b = 0; b < 2; ++b) {
            const std::string bank = "Buffer_0_DRAM_A_" + std::to_string(b) + "_";
            EXPECT_EQ(designU32(proc((bank + "XOffset").c_str())), c.lineStart) << b;
            EXPECT_EQ(designU32(proc((bank + "XLength").c_str())), c.lineLength) << b;
        }
        EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, lineLimit - c.xOffset);
        EXPECT_EQ(g.record(0, kXOffset)->u.uiReg.to, lineLimit - c.width);
    }
    std::remove(file.c_str());
}

}  // namespace vexa::test
