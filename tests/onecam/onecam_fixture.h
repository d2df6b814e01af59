// Shared set-up of the one-camera area family tests: a recording context with the numbers of the one-camera
// area applets (port 0, trigger process 1 with four pulse-form generators and eight trigger outputs, two
// frame buffer banks, separate offset and gain shading buffers), the records the handlers edit, and short
// names for design paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_context.h"
#include "onecam/onecam_traits.h"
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
    Context() : vexa::test::FakeContext(vexa::handlers::onecam::areaTraits("Grab1x2FrameMono12"), 1) {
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

}  // namespace onecam
