// Starts against host runtimes that lack entry points. Each case loads its own variant of the stand-in host,
// so each runs in its own process (ctest runs every case on its own).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "grabrt_host.h"

namespace {

using OpenFn = Fg_Struct* (*)(const char*, const char*, int, int*);
using CountFn = int (*)();

struct Variant {
    const char* name;
    int err;  // the start's result, 0 for success
};

class AppletRefVariant : public ::testing::TestWithParam<Variant> {};

}  // namespace

TEST_P(AppletRefVariant, StartsOrFailsWithTheExpectedCode) {
    const std::string path = std::string(VEXA_LIB_DIR) + "/variants/" + GetParam().name + "/libgrabrt5.so";
    void* host = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(host, nullptr) << dlerror();
    auto open = reinterpret_cast<OpenFn>(dlsym(host, "GrabHost_Open"));
    auto handles = reinterpret_cast<CountFn>(dlsym(host, "GrabTest_InnerHandleCount"));
    ASSERT_NE(open, nullptr);
    int err = 1;
    Fg_Struct* fg = open("Grab4x1FrameMono8", VEXA_LIB_DIR, 0, &err);
    EXPECT_EQ(err, GetParam().err);
    EXPECT_EQ(fg != nullptr, GetParam().err == 0);
    if (GetParam().err != 0 && handles != nullptr) {
        EXPECT_EQ(handles(), 0);
    }
    if (fg != nullptr) {
        auto freeGrabber = reinterpret_cast<int (*)(Fg_Struct*)>(dlsym(host, "Fg_FreeGrabber"));
        freeGrabber(fg);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, AppletRefVariant,
                         ::testing::Values(Variant{"no_param_access", -2031}, Variant{"no_init", -2031},
                                           Variant{"no_slave_aware", 0}),
                         [](const auto& info) { return std::string(info.param.name); });
