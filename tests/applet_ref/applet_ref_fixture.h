// A started Grab4x1FrameMono8 on the stand-in host, with helpers to write, read and inspect the design log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"

namespace applet_ref {

inline constexpr const char* kApplet = "Grab4x1FrameMono8";
inline constexpr int kPorts = 4;

// "<n>" in a design path stands for the port.
inline std::string forPort(const std::string& path, int port) {
    // The port as decimal text; port 2 gives "2", which replaces every "<n>" in the path.
    const std::string n = std::to_string(port);
    std::string out;
    size_t from = 0;
    // Each step copies the text before the next "<n>" and appends the port, then moves `from` past
    // the three marker characters; "Device1_Process<n>_X" on port 2 becomes "Device1_Process2_X",
    // and a path without a marker comes back unchanged.
    for (size_t at = path.find("<n>"); at != std::string::npos; at = path.find("<n>", from)) {
        out.append(path, from, at - from).append(n);
        from = at + 3;
    }
    return out.append(path, from);
}

// Cleared before and after every test, so a switch that one test sets before reopening the grabber
// cannot carry over into the next test.
inline void clearSwitches() {
    unsetenv("VEXA_ENABLE_DRA");
    unsetenv("VEXA_ENABLE_DDSA");
    unsetenv("__VEXA_FORCE_EXTERNAL_HAP");
}

class AppletRef : public ::testing::Test, public vexa::test::HostParameters {
  protected:
    void SetUp() override {
        clearSwitches();
        GrabTest_Reset();
        fg = open();
        ASSERT_NE(fg, nullptr);
        // Drops the writes the applet made while starting, so a test's log holds only its own
        // calls; ReadOnlyIdsRefuseWritesOnEveryPort relies on this when it expects zero writes.
        GrabTest_ClearWrites();
    }
    void TearDown() override {
        // A test may free the grabber itself and set `fg` to null, and then nothing is freed here.
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
        GrabTest_Reset();
        clearSwitches();
    }

    static Fg_Struct* open(int flags = 0, int* errOut = nullptr) {
        int err = 0;
        Fg_Struct* f = GrabHost_Open(kApplet, nullptr, flags, &err);
        if (errOut != nullptr)
            *errOut = err;
        return f;
    }

    // Tests note GrabTest_WriteCount() before a call and pass it here to get only the entries
    // logged by that call.
    static std::vector<GrabTestWrite> writes(size_t from = 0) {
        std::vector<GrabTestWrite> out;
        for (size_t i = from; i < GrabTest_WriteCount(); ++i) out.push_back(*GrabTest_Write(i));
        return out;
    }
};

}  // namespace applet_ref
