// Shared set-up of the signal and simulator handler tests: a reference-applet context whose ports have the
// records these handlers edit, with the catalogue's start values, after the simulator's start routine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fake_context.h"
#include "simulator.h"

namespace h2 {

inline RegisterInfo& addDoubleRecord(vexa::test::FakeContext& ctx, int port, int id, double from, double to) {
    RegisterInfo& r = ctx.addRecord(port, id, 7);
    r.format = REG_FORMAT_DOUBLE;
    r.u.dReg.from = from;
    r.u.dReg.to = to;
    return r;
}

inline void addRecords(vexa::test::FakeContext& ctx, int port) {
    // Pulse-form generators: downscale 1..7, phase 0..6, delay and width.
    for (int g = 0; g < 4; ++g) {
        ctx.addUIntRecord(port, 300216 + 4 * g, 1, 7);
        ctx.addUIntRecord(port, 300217 + 4 * g, 0, 6);
        addDoubleRecord(ctx, port, 300218 + 4 * g, 0, 34000000);
        addDoubleRecord(ctx, port, 300219 + 4 * g, 1, 68000000);
    }
    // Camera simulator geometry and timing.
    ctx.addUIntRecord(port, 30102, 1, 65536);
    ctx.addUIntRecord(port, 30105, 0, 65536);
    ctx.addUIntRecord(port, 200322, 1, 65536);
    ctx.addUIntRecord(port, 200325, 0, 65536);
    addDoubleRecord(ctx, port, 30106, 0, 4000);
    addDoubleRecord(ctx, port, 200329, 0.1, 1e7);
    addDoubleRecord(ctx, port, 200352, 0.1, 1e7);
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
inline std::string w(const std::string& path, uint64_t value) {
    return path + "=" + std::to_string(value);
}

// Runs a call expected to throw an int code and returns the code (0 when nothing was thrown).
template <typename F>
int codeOf(F&& f) {
    try {
        f();
    } catch (int code) {
        return code;
    }
    return 0;
}

}  // namespace h2
