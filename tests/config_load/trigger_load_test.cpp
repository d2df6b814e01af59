// The trigger after a configuration load, through the exports of the stand-in host: whatever order the saving
// instance set its trigger mode, state, queue mode, rate and output selections in, and whatever the loading
// instance held, both designs hold the outputs, the generator and its queue as the loaded values describe.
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
constexpr int kQueueMode = 300214;
constexpr uint32_t kGenerator = 1, kExternal = 2, kSynchronized = 3;
constexpr uint32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;

struct Grabber {
    explicit Grabber(const char* applet) { fg = GrabHost_Open(applet, nullptr, 0, &err); }
    ~Grabber() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;
    void set(int id, uint32_t v, int port) {
        EXPECT_EQ(Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T), 0) << id << " = " << v;
    }
    // The values the port's trigger holds (outputs, generator, queue, external and slave selection), one
    // "path=value" line each; the clear registers, written only with a pulse, hold none.
    std::string trigger(int port) const {
        static const char* const kHeld[] = {"_Select_Select=",
                                            "_Polarity_Invert=",
                                            "_Generators_ClearQueuePulse_Mode=",
                                            "_Generators_EnableQueue_Select=",
                                            "_PulseFormGenerators_Enable_Select=",
                                            "_Generators_Generator_MinimumPeriod_Number=",
                                            "_Generators_Queue_QueueFullValue_Number=",
                                            "_Generators_Queue_QueueEnabled_Select=",
                                            "_TriggerMode_SelectExternal_Select=",
                                            "_Synchronize_SlaveMode_Select="};
        const std::string cam = "_Trigger_TriggerCam" + std::to_string(port) + "_";
        std::istringstream in(GrabTest_DesignValues(fg));
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.find(cam) == std::string::npos)
                continue;
            for (const char* tail : kHeld)
                if (line.find(tail) != std::string::npos) {
                    out += line + "\n";
                    break;
                }
        }
        return out;
    }
    Fg_Struct* fg = nullptr;
    int err = 0;
};

struct Case {
    const char* what;
    const char* applet;
    int port;
    std::function<void(Grabber&)> saver, loader;
};

TEST(TriggerLoad, TheTriggerHoldsTheLoadedValuesWhateverEitherInstanceDidBefore) {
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
        {"external mode started with the queue off, loaded into a fresh instance", "Grab4x1FrameMono8", p,
         [](Grabber& g) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerState, kActive, p);
         },
         [](Grabber&) {}},
        {"generator left running into the synchronized mode", "Grab4x1FrameMono8", p,
         [](Grabber& g) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber&) {}},
        {"external mode stopped, loaded over a stopped generator mode", "Grab2x2FrameMono8", p,
         [](Grabber& g) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kSyncStop, p);
         },
         [](Grabber& g) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
         }},
        {"queue switched on in the generator mode, loaded over a port back from the external mode",
         "Grab4x1FrameMono8", p, [](Grabber& g) { g.set(kQueueMode, 1, p); },
         [](Grabber& g) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerMode, kGenerator, p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrabTest_Reset();
        const std::string name = "/tmp/vexa-trigger-load-" + std::to_string(::getpid()) + ".qcf";
        Grabber saver(c.applet), loader(c.applet);
        ASSERT_NE(saver.fg, nullptr) << saver.err;
        ASSERT_NE(loader.fg, nullptr) << loader.err;
        c.saver(saver);
        c.loader(loader);
        ASSERT_EQ(Fg_saveConfig(saver.fg, name.c_str()), 0);
        EXPECT_EQ(Fg_loadConfig(loader.fg, name.c_str()), 0);
        std::remove(name.c_str());
        EXPECT_EQ(loader.trigger(c.port), saver.trigger(c.port));
        // Both start from there alike.
        saver.set(kTriggerState, kActive, c.port);
        loader.set(kTriggerState, kActive, c.port);
        EXPECT_EQ(loader.trigger(c.port), saver.trigger(c.port)) << "after the start";
    }
}

}  // namespace
