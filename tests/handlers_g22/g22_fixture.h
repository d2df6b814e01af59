// Shared set-up of the two-camera variant tests: a context with the numbers of the two-camera gray area
// applet with shading (two ports, trigger process 2 with four pulse-form generators and four trigger outputs,
// port 1 synchronized to port 0, a 12-pixel camera simulator, a 16384 x 8192 shading window), the records its
// handlers edit with the catalogue's start values, and short names for design paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_context.h"
#include "signal_tables.h"
#include "simulator.h"
#include "trigger_transitions.h"
#include "vexa/fg_errors.h"

namespace g22 {

inline AppletTraits twoCameraTraits() {
    AppletTraits t;
    t.nrOfPorts = 2;
    t.image.roiWidthMin = 32;
    t.image.roiHeightMin = 2;
    t.image.shadingWindowColumns = 16384;
    t.image.shadingWindowLines = 8192;
    t.image.shadingWindowXUnit = 8;
    t.trigger.triggerProcess = 2;
    t.trigger.syncPortMask = 0x2;
    t.trigger.nrOfPulseFormGenerators = 4;
    t.trigger.nrOfTriggerOutputs = 4;
    t.trigger.outputOffSource = 5;
    t.signal.outSelection = vexa::tables::TriggerOutSelection_Gen4;
    t.signal.outRoutes = vexa::tables::TriggerOutSelection_Gen4_Routes;
    t.signal.outStatsSources = vexa::tables::TriggerOutStatsSources_Gen4;
    t.simulator.pixelsPerClock = 12;
    t.simulator.maxPixelFrequency = 1.5e9;
    return t;
}

// The trigger records of a port, in the order they are re-opened.
inline const std::vector<int>& triggerRecordIds() {
    static const std::vector<int> ids = vexa::test::trigger::triggerRecordIds(4, 4);
    return ids;
}

inline void addRecords(vexa::test::FakeContext& ctx, int port) {
    ctx.addUIntRecord(port, 100, 32, 16384, 3);
    ctx.addUIntRecord(port, 200, 2, 65535, 3);
    ctx.addUIntRecord(port, 300, 0, 16352, 3);
    ctx.addUIntRecord(port, 400, 0, 65533, 3);
    for (int id : triggerRecordIds()) ctx.addRecord(port, id, 7);
    for (int g = 0; g < 4; ++g) {
        ctx.addUIntRecord(port, 300216 + 4 * g, 1, 7);
        ctx.addUIntRecord(port, 300217 + 4 * g, 0, 6);
    }
    ctx.addSimulatorRecords(port);
}

// Both ports with their records, after the simulator's start routine.
struct Context : vexa::test::FakeContext {
    Context() : vexa::test::FakeContext(twoCameraTraits(), 2) {
        for (int p = 0; p < 2; ++p) {
            addRecords(*this, p);
            initCameraSimulator(*this, p);
        }
        clearLog();
    }
    const RegisterInfo& rec(int port, int id) { return *record(port, id); }
};

// "Device1_Process2_Trigger_TriggerCam<port>_<tail>", "Device1_Process<port>_<tail>" and
// "Device1_Process<port>_CameraSimulator_<tail>".
inline std::string trig(int port, const std::string& tail) {
    return "Device1_Process2_Trigger_TriggerCam" + std::to_string(port) + "_" + tail;
}
inline std::string pfg(int port, int g, const std::string& tail) {
    return trig(port, "PulseFormGenerators_PulseFormGenerator" + std::to_string(g) + "_" + tail);
}
inline std::string proc(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}
inline std::string sim(int port, const std::string& tail) {
    return proc(port, "CameraSimulator_" + tail);
}

// The write trace entry and the thrown-code helper of the recording context.
using vexa::test::codeOf;
using vexa::test::w;

}  // namespace g22
