// Shared set-up of the signal and simulator handler tests: a reference-applet context whose ports have the
// records these handlers edit, with the catalogue's start values, after the simulator's start routine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fake_context.h"
#include "simulator.h"

namespace h2 {

inline void addRecords(vexa::test::FakeContext& ctx, int port) {
    // Pulse-form generators: downscale 1..7, phase 0..6, delay and width.
    for (int g = 0; g < 4; ++g) {
        ctx.addUIntRecord(port, 300216 + 4 * g, 1, 7);
        ctx.addUIntRecord(port, 300217 + 4 * g, 0, 6);
        ctx.addDoubleRecord(port, 300218 + 4 * g, 0, 34000000);
        ctx.addDoubleRecord(port, 300219 + 4 * g, 1, 68000000);
    }
    ctx.addSimulatorRecords(port);
}

struct Context : vexa::test::FakeContext {
    Context() {
        for (int p = 0; p < 4; ++p) {
            addRecords(*this, p);
            initCameraSimulator(*this, p);
        }
    }
    const RegisterInfo& rec(int port, int id) { return *record(port, id); }
};

// "Device1_Process4_Trigger_TriggerCam<port>_<tail>" and "Device1_Process<port>_CameraSimulator_<tail>"
inline std::string trig(int port, const std::string& tail) {
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(port) + "_" + tail;
}
inline std::string sim(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_CameraSimulator_" + tail;
}
inline std::string pfg(int port, int g, const std::string& tail) {
    return trig(port, "PulseFormGenerators_PulseFormGenerator" + std::to_string(g) + "_" + tail);
}

// The write trace entry and the thrown-code helper of the recording context.
using vexa::test::codeOf;
using vexa::test::w;

}  // namespace h2
