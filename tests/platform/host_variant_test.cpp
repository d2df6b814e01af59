// Variants of the host runtime that lack entry points, as an applet sees them. This executable does not link
// libgrabrt5: each case loads one variant with RTLD_GLOBAL before the applet starts, so the applet's
// dlopen("libgrabrt5.so") finds it by SONAME. Each case needs its own process (ctest runs them so).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grabrt_test.h"

namespace {

using StdEntry = Fg_Master* (*)(DSdevice*, int*, int);

struct Loaded {
    void* host = nullptr;
    void* applet = nullptr;
    StdEntry entry = nullptr;
};

// Loads the variant, then the test applet; false (with a skip) when a host runtime is already loaded.
bool load(const char* variant, Loaded& out) {
    if (dlopen("libgrabrt5.so", RTLD_NOW | RTLD_NOLOAD)) {
        return false;
    }
    std::string path = std::string(VEXA_LIB_DIR) + "/variants/" + variant + "/libgrabrt5.so";
    out.host = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    out.applet = dlopen(VEXA_LIB_DIR "/libvexa_test_applet_a.so", RTLD_NOW | RTLD_LOCAL);
    out.entry = out.applet ? reinterpret_cast<StdEntry>(dlsym(out.applet, "Std_entry")) : nullptr;
    return true;
}

template <typename T>
T hostFn(const Loaded& l, const char* name) {
    return reinterpret_cast<T>(dlsym(l.host, name));
}

int board;

TEST(HostVariant, WithoutInitFunctionsTheStartFails) {
    Loaded l;
    if (!load("no_init", l)) {
        GTEST_SKIP() << "a host runtime is already loaded in this process";
    }
    ASSERT_NE(l.host, nullptr) << dlerror();
    ASSERT_NE(l.entry, nullptr);
    EXPECT_EQ(dlsym(l.host, "Fg_InitHandle"), nullptr);
    EXPECT_NE(dlsym(l.host, "Fg_setParameterWithType"), nullptr);
    int err = 0;
    EXPECT_EQ(l.entry(reinterpret_cast<DSdevice*>(&board), &err, 0), nullptr);
    EXPECT_EQ(err, -2031);
}

TEST(HostVariant, WithoutSlaveAwareInitThePlainInitServes) {
    Loaded l;
    if (!load("no_slave_aware", l)) {
        GTEST_SKIP() << "a host runtime is already loaded in this process";
    }
    ASSERT_NE(l.host, nullptr) << dlerror();
    EXPECT_EQ(dlsym(l.host, "Fg_InitHandleSlaveAware"), nullptr);
    int err = -1;
    Fg_Master* master = l.entry(reinterpret_cast<DSdevice*>(&board), &err, 5);
    ASSERT_NE(master, nullptr) << err;
    Fg_Struct fg{};
    fg.Master = master;

    auto setParam =
        reinterpret_cast<FG_SETPARAMETERWITHTYPE_FUNC>(dlsym(l.applet, "Fg_setParameterWithType"));
    auto idByName =
        reinterpret_cast<FG_GETPARAMETERIDBYNAME_FUNC>(dlsym(l.applet, "Fg_getParameterIdByName"));
    uint32_t v = 3;
    ASSERT_EQ(setParam(&fg, idByName(&fg, "Device1_Process0_Value"), &v, 0, FG_PARAM_TYPE_UINT32_T), 0);
    auto write = hostFn<decltype(&GrabTest_Write)>(l, "GrabTest_Write");
    auto flags = hostFn<decltype(&GrabTest_InnerFlags)>(l, "GrabTest_InnerFlags");
    ASSERT_NE(write(0), nullptr);
    EXPECT_EQ(flags(write(0)->handle), -1);  // made by Fg_InitHandle, which takes no flags

    auto freeGrabber = reinterpret_cast<FG_FREEGRABBER_FUNC>(dlsym(l.applet, "Fg_FreeGrabber"));
    EXPECT_EQ(freeGrabber(&fg), 0);
    EXPECT_EQ(hostFn<decltype(&GrabTest_InnerHandleCount)>(l, "GrabTest_InnerHandleCount")(), 0);
}

TEST(HostVariant, EachVariantLacksExactlyItsNames) {
    struct Case {
        const char* variant;
        std::vector<const char*> missing;
    };
    const Case cases[] = {
        {"no_last_error", {"Fg_getLastErrorNumber"}},
        {"no_param_access",
         {"Fg_setParameterWithType", "Fg_getParameterWithType", "Fg_getParameterIdByName"}},
        {"no_param_info", {"Fg_getParameterInfo"}},
        {"no_free_grabber", {"Fg_FreeGrabber"}},
        {"no_acquire", {"Fg_AcquireEx"}},
    };
    const char* all[] = {"Fg_InitHandleSlaveAware", "Fg_InitHandle",           "Fg_getLastErrorNumber",
                         "Fg_setParameterWithType", "Fg_getParameterWithType", "Fg_getParameterIdByName",
                         "Fg_getParameterInfo",     "Fg_FreeGrabber",          "Fg_AcquireEx"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        std::string path = std::string(VEXA_LIB_DIR) + "/variants/" + c.variant + "/libgrabrt5.so";
        // Loaded locally and only inspected: no applet runs here.
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        for (const char* name : all) {
            bool shouldMiss =
                std::find(c.missing.begin(), c.missing.end(), std::string(name)) != c.missing.end();
            EXPECT_EQ(dlsym(lib, name) == nullptr, shouldMiss) << name;
        }
        dlclose(lib);
    }
}

}  // namespace
