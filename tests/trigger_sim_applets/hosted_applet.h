// An area applet started on the stand-in host, the numbers in which the landed area applets differ, and the
// design paths and parameter ids of the trigger and the camera simulator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"

namespace hosted {

struct Applet {
    const char* name;
    int triggerProcess;        // design process of the trigger
    int pulseFormGenerators;   // per port
    uint32_t pixelsPerClock;   // of the camera simulator
    double maxPixelFrequency;  // pixels per second
};

inline const Applet kApplets[] = {
    {"Grab4x1FrameMono8", 4, 2, 8, 999999999.9999999},
    {"Grab2x2FrameMono8", 2, 4, 12, 1.5e9},
};

inline std::string appletName(const ::testing::TestParamInfo<Applet>& info) {
    return info.param.name;
}
inline void PrintTo(const Applet& applet, std::ostream* os) {
    *os << applet.name;
}

// Parameter ids.
enum : int {
    kTriggerMode = 300200,
    kTriggerState = 300201,
    kTriggerRate = 90,
    kQueueMode = 300214,
    kQueueFillLevel = 300215,
    kSendSoftwareTrigger = 8800,
    kCameraTrigger = 200338,
    kGpo5 = 200335,
    kTriggerOut0 = 300232,
    kTriggerOut1 = 300233,
    kSimWidth = 30102,
    kSimLineGap = 30105,
    kSimHeight = 200322,
    kSimFrameGap = 200325,
    kSimSelectMode = 200328,
    kSimPixelFrequency = 30106,
    kSimLineRate = 200329,
    kSimFrameRate = 200352,
};
inline int pulseDownscaleId(int g) {
    return 300216 + 4 * g;
}
inline int pulseDelayId(int g) {
    return 300218 + 4 * g;
}
inline int pulseWidthId(int g) {
    return 300219 + 4 * g;
}

constexpr uint32_t ATM_GENERATOR = 1, ATM_EXTERNAL = 2, ATM_SOFTWARE = 4;
constexpr uint32_t TS_ACTIVE = 0, TS_SYNC_STOP = 2;

struct Grabber : vexa::test::AppletSession {
    Grabber(const Applet& applet, int flags = 0) : AppletSession(applet.name, flags), applet(applet) {}

    // "Device1_Process<T>_Trigger_TriggerCam<port>_<tail>" and "Device1_Process<port>_CameraSimulator_<tail>"
    std::string trigger(int port, const std::string& tail) const {
        return "Device1_Process" + std::to_string(applet.triggerProcess) + "_Trigger_TriggerCam" +
               std::to_string(port) + "_" + tail;
    }
    std::string pulseForm(int port, int g, const std::string& tail) const {
        return trigger(port, "PulseFormGenerators_PulseFormGenerator" + std::to_string(g) + "_" + tail);
    }
    static std::string simulator(int port, const std::string& tail) {
        return "Device1_Process" + std::to_string(port) + "_CameraSimulator_" + tail;
    }
    // The value the design holds, as text ("" when the path is unknown).
    static std::string design(const std::string& path) {
        const char* text = GrabTest_ValueText(path.c_str());
        return text != nullptr ? text : "";
    }

    const Applet& applet;
};

// Index of the first logged write of `path` (with `value` when given) at or after `from`; the log size when
// there is none.
inline size_t firstWrite(const std::string& path, const char* value = nullptr, size_t from = 0) {
    const size_t n = GrabTest_WriteCount();
    for (size_t i = from; i < n; ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (path == w->path && (value == nullptr || std::string(value) == w->text))
            return i;
    }
    return n;
}

// Number of logged writes of `path`.
inline size_t writesOf(const std::string& path) {
    size_t count = 0;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
        if (path == GrabTest_Write(i)->path)
            ++count;
    return count;
}

class HostedApplet : public ::testing::TestWithParam<Applet> {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        GrabTest_Reset();
    }
    void TearDown() override { GrabTest_Reset(); }
};

}  // namespace hosted
