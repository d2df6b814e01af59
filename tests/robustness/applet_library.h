// Every built applet library, opened directly so that its own exports can be called (not the host's
// forwarding functions of the same names), plus helpers to start it on the stand-in host.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"
#include "vexa/applet_entries.h"

namespace robustness {

// The applets of this build.
inline std::vector<std::string> builtApplets() {
    return vexa::test::productApplets();
}

inline std::string libraryPath(const std::string& applet) {
    return std::string(VEXA_LIB_DIR) + "/lib" + applet + ".so";
}

// The applet's own exported entry points.
struct AppletLibrary : AppletEntries {
    using InfoFn = int (*)(AppletInfos, int, int, void*, const void**);

    explicit AppletLibrary(const std::string& applet) : name(applet) {
        handle = dlopen(libraryPath(applet).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        resolve(Info, "Info");
        missing += bind(handle);
    }
    ~AppletLibrary() {
        if (handle != nullptr)
            dlclose(handle);
    }
    AppletLibrary(const AppletLibrary&) = delete;
    AppletLibrary& operator=(const AppletLibrary&) = delete;

    // Empty when every entry point was found.
    std::string missing;
    std::string name;
    void* handle = nullptr;

    InfoFn Info = nullptr;

  private:
    template <typename F>
    void resolve(F& fn, const char* symbol) {
        fn = reinterpret_cast<F>(dlsym(handle, symbol));
        if (fn == nullptr)
            missing += std::string(symbol) + " ";
    }
};

// Peak and current resident memory of this process in KiB (0 when unknown).
inline long statusKiB(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return 0;
    char line[256];
    long value = 0;
    const size_t len = std::strlen(field);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, len) == 0 && line[len] == ':')
            value = std::strtol(line + len + 1, nullptr, 10);
    std::fclose(f);
    return value;
}

// Applet names as gtest parameter names.
inline std::string appletParamName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace robustness
