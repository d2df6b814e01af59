// The trigger outputs after a configuration load, through the exports of the stand-in host: whatever order
// the saving instance set its selections and its trigger state in, and whatever the loading instance held,
// both designs drive every output as the loaded state and selections describe.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "grabrt_host.h"
#include "grabrt_test.h"

namespace {

constexpr int kTriggerMode = 300200;
constexpr int kTriggerState = 300201;
constexpr int kGpo0 = 200330;
constexpr int kCameraTrigger = 200338;
constexpr int kTriggerOut0 = 300232;
constexpr uint32_t kGenerator = 1, kSynchronized = 3;
constexpr uint32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;

// Owns one instance opened on the given applet and frees it only if the open returned a handle;
// copying is deleted so each handle is freed once. On a failed open, fg stays null and err holds
// the open's error for the test to print.
struct Grabber {
    explicit Grabber(const char* applet) { fg = GrabHost_Open(applet, nullptr, 0, &err); }
    ~Grabber() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;
    // Every value goes through the uint32 typed setter. A nonzero return fails the test without
    // stopping it, and the message names the id and the value.
    void set(int id, uint32_t v, int port) {
        EXPECT_EQ(Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T), 0) << id << " = " << v;
    }
    // The select and polarity values of the port's outputs, one "path=value" line each.
    std::string outputs(int port) const {
        // Keeps only lines naming this port's trigger camera; port 1 gives
        // "_Trigger_TriggerCam1_".
        const std::string cam = "_Trigger_TriggerCam" + std::to_string(port) + "_";
        // The design values arrive as one text block and are read one line at a time.
        std::istringstream in(GrabTest_DesignValues(fg));
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.find(cam) != std::string::npos && (line.find("_Select_Select=") != std::string::npos ||
                                                        line.find("_Polarity_Invert=") != std::string::npos))
                out += line + "\n";
        return out;
    }
    Fg_Struct* fg = nullptr;
    int err = 0;
};

// saver runs on the saving instance before the save, and loader runs on the loading instance
// before the load. The port is where both the steps and the comparison apply.
struct Case {
    const char* what;
    const char* applet;
    int port;
    std::function<void(Grabber&)> saver, loader;
};

TEST(TriggerOutputsLoad, OutputsShowTheLoadedStateWhateverEitherInstanceDidBefore) {
    // Every case runs on port 1, which each lambda names directly, and every case sets c.port to
    // the same value.
    const int p = 1;
    const Case cases[] = {
        {"selections set before an asynchronous stop, loaded into a fresh instance", "Grab4x1FrameMono8", p,
         [](Grabber& g) {
             g.set(kTriggerState, kActive, p);
             g.set(kGpo0, 1, p);
             g.set(kCameraTrigger, 5, p);
             g.set(kTriggerOut0, 10, p);
             g.set(kTriggerState, kAsyncStop, p);
         },
         [](Grabber&) {}},
        {"selections set in an asynchronous stop, loaded over the same mode and state", "Grab2x2FrameMono8",
         p,
         [](Grabber& g) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
             g.set(kGpo0, 1, p);
             g.set(kCameraTrigger, 5, p);
         },
         [](Grabber& g) {
             g.set(kGpo0, 7, p);
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
         }},
        {"synchronized mode entered in the synchronous stop, loaded over an active synchronized port",
         "Grab4x1FrameMono8", p,
         [](Grabber& g) {
             g.set(kGpo0, 1, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber& g) {
             g.set(kTriggerMode, kSynchronized, p);
             g.set(kTriggerState, kActive, p);
             g.set(kGpo0, 7, p);
             g.set(kTriggerState, kSyncStop, p);
         }},
        {"generator mode left for the synchronized one in the synchronous stop", "Grab2x2FrameMono8", p,
         [](Grabber& g) {
             g.set(kTriggerMode, kSynchronized, p);
             g.set(kTriggerMode, kGenerator, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber& g) { g.set(kTriggerState, kActive, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the host before either instance opens, so no case starts from what an
        // earlier one left.
        GrabTest_Reset();
        // The process id in the name keeps concurrent test processes from sharing one file.
        const std::string name = "/tmp/vexa-outputs-load-" + std::to_string(::getpid()) + ".qcf";
        Grabber saver(c.applet), loader(c.applet);
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        ASSERT_NE(loader.fg, nullptr) << loader.err;
        // Both instances take their steps before the save, so the loader's differing state is what
        // the load has to replace.
        c.saver(saver);
        c.loader(loader);
        // The save is asserted because without the file the load and the comparison would mean
        // nothing.
        ASSERT_EQ(Fg_saveConfig(saver.fg, name.c_str()), 0);
        EXPECT_EQ(Fg_loadConfig(loader.fg, name.c_str()), 0);
        std::remove(name.c_str());
        // The saving instance is the reference: the loader's output lines must match the saver's
        // line for line.
        EXPECT_EQ(loader.outputs(c.port), saver.outputs(c.port));
        // Both start from there alike.
        saver.set(kTriggerState, kActive, c.port);
        loader.set(kTriggerState, kActive, c.port);
        // The comparison is repeated after both set the trigger state to active.
        EXPECT_EQ(loader.outputs(c.port), saver.outputs(c.port)) << "after the start";
    }
}

}  // namespace
