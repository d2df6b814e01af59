// Loads one build of the stand-in host runtime (the full library or a variant that lacks entry points) into
// the test process, the way the applet will find it: by its SONAME "libgrabrt5.so". A process holds one host
// runtime at a time, so each test case that loads one runs in a process of its own (ctest does that).
#pragma once

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>

#include <string>

#include "grabrt_test.h"
#include "palrt.h"

class HostLibrary {
  public:
    HostLibrary() = default;
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;
    // The host stays loaded for the rest of the process, as in an application: inner handles that a case
    // leaves to the host (a wrapper never releases its own) stay owned by a live host.
    ~HostLibrary() = default;

    // Loads the full host ("" as variant) or lib/variants/<variant>/libgrabrt5.so. False, with the reason in
    // why(), when another build of the host is already in the process or the file cannot be loaded.
    bool load(const std::string& variant) {
        const std::string path = variant.empty()
                                     ? std::string(VEXA_LIB_DIR "/libgrabrt5.so")
                                     : std::string(VEXA_LIB_DIR "/variants/") + variant + "/libgrabrt5.so";
        if (void* loaded = dlopen("libgrabrt5.so", RTLD_NOW | RTLD_NOLOAD)) {
            const std::string have = pathOf(loaded);
            dlclose(loaded);
            if (realPath(have) != realPath(path)) {
                why_ = "another host runtime is loaded (" + have + "); run each case in its own process";
                return false;
            }
        }
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle_ == nullptr) {
            why_ = dlerror();
            return false;
        }
        reset = fn<decltype(&GrabTest_Reset)>("GrabTest_Reset");
        injectFailure = fn<decltype(&GrabTest_InjectFailure)>("GrabTest_InjectFailure");
        idOf = fn<decltype(&GrabTest_IdOf)>("GrabTest_IdOf");
        valueText = fn<decltype(&GrabTest_ValueText)>("GrabTest_ValueText");
        setPictureNumber = fn<decltype(&GrabTest_SetPictureNumber)>("GrabTest_SetPictureNumber");
        innerHandleCount = fn<decltype(&GrabTest_InnerHandleCount)>("GrabTest_InnerHandleCount");
        innerHapName = fn<decltype(&GrabTest_InnerHapName)>("GrabTest_InnerHapName");
        innerFlags = fn<decltype(&GrabTest_InnerFlags)>("GrabTest_InnerFlags");
        reset();
        return true;
    }

    const std::string& why() const { return why_; }

    template <typename F>
    F fn(const char* name) const {
        void* p = dlsym(handle_, name);
        F f;
        static_assert(sizeof f == sizeof p);
        __builtin_memcpy(&f, &p, sizeof f);
        return f;
    }

    decltype(&GrabTest_Reset) reset = nullptr;
    decltype(&GrabTest_InjectFailure) injectFailure = nullptr;
    decltype(&GrabTest_IdOf) idOf = nullptr;
    decltype(&GrabTest_ValueText) valueText = nullptr;
    decltype(&GrabTest_SetPictureNumber) setPictureNumber = nullptr;
    decltype(&GrabTest_InnerHandleCount) innerHandleCount = nullptr;
    decltype(&GrabTest_InnerHapName) innerHapName = nullptr;
    decltype(&GrabTest_InnerFlags) innerFlags = nullptr;

  private:
    static std::string pathOf(void* handle) {
        link_map* map = nullptr;
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
            return {};
        }
        return map->l_name;
    }
    static std::string realPath(const std::string& path) {
        char buffer[PATH_MAX];
        return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
    }

    void* handle_ = nullptr;
    std::string why_;
};

// A small design: two parameters and events at indexes 0, 5, 63 and 64 (64 lies beyond any mask).
inline constexpr char kTestDesign[] =
    "vexa-design 1\n"
    "design TestWrapper\n"
    "group Process0\n"
    "param Device1_Process0_Size_Width u32 value=1024 max=65535 group=Process0\n"
    "param Device1_Process0_Status_Counter u64 value=0x123456789 access=ro group=Process0\n"
    "event 0 Device1_Process0_First 0\n"
    "event 5 Device1_Process0_Overflow 0\n"
    "event 63 Device1_Process0_Last 1\n"
    "event 64 Device1_Process0_Beyond 0\n";

inline fpga_design* loadTestDesign() {
    return HapLoadDesignFromBuffer(kTestDesign, sizeof kTestDesign - 1, 1);
}
