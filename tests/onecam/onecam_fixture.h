// Shared set-up of the one-camera area family tests: a recording context with the numbers of the one-camera
// area applets (port 0, trigger process 1 with four pulse-form generators and eight trigger outputs, two
// frame buffer banks, separate offset and gain shading buffers), the records the handlers edit, and short
// names for design paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "blocks/onecam/onecam_traits.h"
#include "fake_context.h"
#include "simulator.h"
#include "trigger_transitions.h"
#include "vexa/fg_errors.h"

namespace onecam {

// The trigger records of a port, in the order they are re-opened.
inline const std::vector<int>& triggerRecordIds() {
    static const std::vector<int> ids = vexa::test::trigger::triggerRecordIds(4, 8);
    return ids;
}

struct Context : vexa::test::FakeContext {
    Context() : vexa::test::FakeContext(vexa::engine::onecam::areaTraits(), 1) {
        addUIntRecord(0, 100, 32, 16384, 7);
        addUIntRecord(0, 200, 2, 65535, 7);
        addUIntRecord(0, 300, 0, 16352, 7);
        addUIntRecord(0, 400, 0, 65533, 7);
        for (int id : triggerRecordIds()) addRecord(0, id, 7);
        // Ids between the outputs that the trigger must leave alone.
        for (int id = 300236; id <= 300243; ++id) addRecord(0, id, 3);
        addDoubleRecord(0, 300108, 0.0, 4095.0, 7);
        addSimulatorRecords(0);
        initCameraSimulator(*this, 0);
        clearLog();
    }
};

// "Device1_Process1_Trigger_TriggerCam0_<tail>" and "Device1_Process0_<tail>".
inline std::string trig(const std::string& tail) {
    return "Device1_Process1_Trigger_TriggerCam0_" + tail;
}
inline std::string proc(const std::string& tail) {
    return "Device1_Process0_" + tail;
}

using vexa::test::codeOf;
using vexa::test::w;

// "Device1_Process0_Buffer_0_DRAM_A_<b>_<what>"
inline std::string bank(int b, const std::string& what) {
    return proc("Buffer_0_DRAM_A_" + std::to_string(b) + "_" + what);
}
inline std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One set of the region: the caches before it, the value, the code, the writes in order and the partner's
// new bound (boundId 0: not looked at).
struct RegionCase {
    const char* name;
    uint32_t width, xOffset, height, yOffset;
    void (*set)(HandlerContext&, int, uint32_t, bool);
    uint32_t value;
    int code;
    std::vector<std::string> writes;
    int boundId;
    uint32_t bound;
};

// Runs each case on a fresh context of type Ctx; a refused set leaves the four caches.
template <class Ctx>
void expectRegionCases(std::span<const RegionCase> cases) {
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ctx ctx;
        PortCache& p = ctx.cache(0);
        p.FG_WIDTH = c.width;
        p.FG_XOFFSET = c.xOffset;
        p.FG_HEIGHT = c.height;
        p.FG_YOFFSET = c.yOffset;
        EXPECT_EQ(codeOf([&] { c.set(ctx, 0, c.value, true); }), c.code);
        EXPECT_EQ(ctx.writeTrace(), c.writes);
        if (c.boundId != 0) {
            EXPECT_EQ(ctx.record(0, c.boundId)->u.uiReg.to, c.bound);
        }
        if (c.code != 0) {
            EXPECT_EQ(p.FG_WIDTH, c.width);
            EXPECT_EQ(p.FG_XOFFSET, c.xOffset);
            EXPECT_EQ(p.FG_HEIGHT, c.height);
            EXPECT_EQ(p.FG_YOFFSET, c.yOffset);
        }
    }
}

}  // namespace onecam
