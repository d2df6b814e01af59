// The area applets of the build started on the stand-in host, the numbers in which they differ as each
// started applet answers them, and the design paths and parameter ids of the trigger and the camera
// simulator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"

namespace hosted {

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

constexpr uint32_t ATM_GENERATOR = 1, ATM_EXTERNAL = 2, ATM_SYNCHRONIZED = 3, ATM_SOFTWARE = 4;
constexpr uint32_t TS_ACTIVE = 0, TS_SYNC_STOP = 2;

// The area applets of the build that have the trigger or the camera simulator these suites test.
inline std::vector<std::string> triggerApplets() {
    return vexa::test::productAppletsWith(1, {"_Trigger_TriggerCam0_PulseFormGenerators_"});
}
inline std::vector<std::string> simulatorApplets() {
    return vexa::test::productAppletsWith(1, {"_CameraSimulator_PixelFrequency_"});
}

// What the suites need of an area applet, as the started applet answers it.
struct Applet {
    std::string name;
    int lastPort = 0;  // its own DMA index and paths
    // The trigger: its design process, the pulse-form generators and trigger outputs of a port as the design
    // has them, the source an output selects while the outputs are off (the one a Gnd selection writes), and
    // whether the last port's trigger-mode record offers the synchronized mode.
    int triggerProcess = -1;
    int pulseFormGenerators = 0;
    int triggerOutputs = 0;
    int offSource = -1;
    bool synchronizable = false;
    // The camera simulator: pixels per clock cycle (the width a width of 1 is applied as) and the fastest
    // pixel frequency in MHz (the pixel-frequency record's bound at the start).
    uint32_t pixelsPerClock = 0;
    double fastestPixelFrequency = 0.0;
    // A start with flag bit 0 (without the default values) is taken, not refused.
    bool startsWithFlagBitZero = false;
};

// "Device1_Process<T>_Trigger_TriggerCam<port>_<tail>"
inline std::string triggerPath(const Applet& a, int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(a.triggerProcess) + "_Trigger_TriggerCam" +
           std::to_string(port) + "_" + tail;
}

// The value of the entry named `name` of an enumeration record, or -1.
inline int enumValue(const RegisterInfo* r, const std::string& name) {
    if (r != nullptr && r->format == REG_FORMAT_ENUM)
        for (int i = 0; i < r->u.eReg.nrOfElements; ++i)
            if (name == r->u.eReg.enumNames[i])
                return r->u.eReg.enumValues[i];
    return -1;
}

// The applet's numbers, read from an instance started for this alone (its writes are left in the log).
inline Applet readApplet(const std::string& name) {
    Applet a{.name = name};
    a.lastPort = GrabHost_Info(name.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr) - 1;
    vexa::test::AppletSession g(name.c_str(), 0);
    EXPECT_NE(g.fg, nullptr) << name << ": " << g.err;
    if (g.fg == nullptr)
        return a;
    a.triggerProcess = vexa::test::triggerProcessOf(g.fg);
    const auto count = [&](const std::string& head, const std::string& tail) {
        int n = 0;
        while (GrabTest_IdOf(triggerPath(a, a.lastPort, head + std::to_string(n) + tail).c_str()) != 0) ++n;
        return n;
    };
    if (a.triggerProcess >= 0) {
        a.pulseFormGenerators = count("PulseFormGenerators_PulseFormGenerator", "_Width_Width");
        a.triggerOutputs = count("TriggerOutput_Select", "_Select_Select");
        const int gnd = enumValue(g.record(a.lastPort, kTriggerOut0), "Gnd");
        if (gnd >= 0 && g.setU32(kTriggerOut0, static_cast<uint32_t>(gnd), a.lastPort) == 0)
            a.offSource = static_cast<int>(
                vexa::test::designU32(triggerPath(a, a.lastPort, "TriggerOutput_Select0_Select_Select")));
        a.synchronizable = enumValue(g.record(a.lastPort, kTriggerMode), "Synchronized") ==
                           static_cast<int>(ATM_SYNCHRONIZED);
    }
    if (const RegisterInfo* r = g.record(0, kSimPixelFrequency); r != nullptr) {
        a.fastestPixelFrequency = r->u.dReg.to;
        if (g.setU32(kSimWidth, 1, 0) == 0)
            a.pixelsPerClock = g.getU32(kSimWidth, 0);
    }
    a.startsWithFlagBitZero = vexa::test::AppletSession(name.c_str(), 1).fg != nullptr;
    return a;
}

// The numbers of `name`, read once per process.
inline const Applet& appletNumbers(const std::string& name) {
    static std::map<std::string, Applet> read;
    auto it = read.find(name);
    if (it == read.end())
        it = read.emplace(name, readApplet(name)).first;
    return it->second;
}

struct Grabber : vexa::test::AppletSession {
    Grabber(const Applet& applet, int flags = 0)
        : AppletSession(applet.name.c_str(), flags), applet(applet) {}

    // "Device1_Process<T>_Trigger_TriggerCam<port>_<tail>" and "Device1_Process<port>_CameraSimulator_<tail>"
    std::string trigger(int port, const std::string& tail) const { return triggerPath(applet, port, tail); }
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

// A suite over applets of the build: each test starts with neither direct register access nor raw design
// parameters and with a fresh host log, `applet()` the numbers of the applet it runs on.
class HostedApplet : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        applet_ = &appletNumbers(GetParam());
        GrabTest_Reset();
    }
    void TearDown() override { GrabTest_Reset(); }
    const Applet& applet() const { return *applet_; }

  private:
    const Applet* applet_ = nullptr;
};

// The suites of the trigger and of the camera simulator: the applet has what they test.
class TriggerApplet : public HostedApplet {
  protected:
    void SetUp() override {
        HostedApplet::SetUp();
        ASSERT_GE(applet().triggerProcess, 0) << "no trigger in the design";
        ASSERT_GT(applet().pulseFormGenerators, 0);
        ASSERT_GT(applet().triggerOutputs, 1) << "the suites select outputs 0 and 1";
        ASSERT_GE(applet().offSource, 0) << "no Gnd selection";
    }
};
class SimulatorApplet : public HostedApplet {
  protected:
    void SetUp() override {
        HostedApplet::SetUp();
        ASSERT_GT(applet().pixelsPerClock, 0u);
        ASSERT_GT(applet().fastestPixelFrequency, 0.0);
    }
};

inline std::string appletName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace hosted
