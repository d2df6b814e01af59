// The trigger after a configuration load, through the exports of the stand-in host on every area applet of
// the build with the trigger: whatever order the saving instance set its trigger mode, state, queue mode,
// rate and output selections in, and whatever the loading instance held, both designs hold the outputs, the
// generator and its queue as the loaded values describe.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"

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

// What the saving and the loading instance do on the port, before the save and before the load.
struct Case {
    const char* what;
    bool synchronized;  // needs a port with the synchronized mode (not the first)
    std::function<void(Grabber&, int)> saver, loader;
};

TEST(TriggerLoad, TheTriggerHoldsTheLoadedValuesWhateverEitherInstanceDidBefore) {
    const Case cases[] = {
        {"selections set before an asynchronous stop, loaded into a fresh instance", false,
         [](Grabber& g, int p) {
             g.set(kTriggerState, kActive, p);
             g.set(kGpo0, 1, p);
             g.set(kCameraTrigger, 5, p);
             g.set(kTriggerOut0, 10, p);
             g.set(kTriggerState, kAsyncStop, p);
         },
         [](Grabber&, int) {}},
        {"selections set in an asynchronous stop, loaded over the same mode and state", false,
         [](Grabber& g, int p) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
             g.set(kGpo0, 1, p);
             g.set(kCameraTrigger, 5, p);
         },
         [](Grabber& g, int p) {
             g.set(kGpo0, 7, p);
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
         }},
        {"synchronized mode entered in the synchronous stop, loaded over an active synchronized port", true,
         [](Grabber& g, int p) {
             g.set(kGpo0, 1, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber& g, int p) {
             g.set(kTriggerMode, kSynchronized, p);
             g.set(kTriggerState, kActive, p);
             g.set(kGpo0, 7, p);
             g.set(kTriggerState, kSyncStop, p);
         }},
        {"generator mode left for the synchronized one in the synchronous stop", true,
         [](Grabber& g, int p) {
             g.set(kTriggerMode, kSynchronized, p);
             g.set(kTriggerMode, kGenerator, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber& g, int p) { g.set(kTriggerState, kActive, p); }},
        {"external mode started with the queue off, loaded into a fresh instance", false,
         [](Grabber& g, int p) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerState, kActive, p);
         },
         [](Grabber&, int) {}},
        {"generator left running into the synchronized mode", true,
         [](Grabber& g, int p) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerMode, kSynchronized, p);
         },
         [](Grabber&, int) {}},
        {"external mode stopped, loaded over a stopped generator mode", false,
         [](Grabber& g, int p) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kSyncStop, p);
         },
         [](Grabber& g, int p) {
             g.set(kTriggerState, kActive, p);
             g.set(kTriggerState, kAsyncStop, p);
         }},
        {"queue switched on in the generator mode, loaded over a port back from the external mode", false,
         [](Grabber& g, int p) { g.set(kQueueMode, 1, p); },
         [](Grabber& g, int p) {
             g.set(kTriggerMode, kExternal, p);
             g.set(kTriggerMode, kGenerator, p);
         }},
    };
    // On each applet the second port, or the only one (which has no synchronized mode).
    for (const std::string& applet :
         vexa::test::productAppletsWith(1, {"_Trigger_TriggerCam0_PulseFormGenerators_"})) {
        const int ports = GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        const int port = ports > 1 ? 1 : 0;
        for (const Case& c : cases) {
            if (c.synchronized && port == 0)
                continue;
            SCOPED_TRACE(applet + ": " + c.what);
            GrabTest_Reset();
            const std::string name = "/tmp/vexa-trigger-load-" + std::to_string(::getpid()) + ".qcf";
            Grabber saver(applet.c_str()), loader(applet.c_str());
            ASSERT_NE(saver.fg, nullptr) << saver.err;
            ASSERT_NE(loader.fg, nullptr) << loader.err;
            c.saver(saver, port);
            c.loader(loader, port);
            ASSERT_EQ(Fg_saveConfig(saver.fg, name.c_str()), 0);
            EXPECT_EQ(Fg_loadConfig(loader.fg, name.c_str()), 0);
            std::remove(name.c_str());
            EXPECT_EQ(loader.trigger(port), saver.trigger(port));
            // Both start from there alike.
            saver.set(kTriggerState, kActive, port);
            loader.set(kTriggerState, kActive, port);
            EXPECT_EQ(loader.trigger(port), saver.trigger(port)) << "after the start";
        }
    }
}

}  // namespace
