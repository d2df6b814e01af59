// Every built applet library, opened directly so that its own exports can be called (not the host's
// forwarding functions of the same names), plus helpers to start it on the stand-in host.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"

namespace robustness {

// VEXA_APPLET_NAMES: the applets of this build, comma-separated (from the build's applet list).
inline std::vector<std::string> builtApplets() {
    std::vector<std::string> names;
    std::stringstream list(VEXA_APPLET_NAMES);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

inline std::string libraryPath(const std::string& applet) {
    return std::string(VEXA_LIB_DIR) + "/lib" + applet + ".so";
}

// The applet's own exported entry points.
struct AppletLibrary {
    using InfoFn = int (*)(AppletInfos, int, int, void*, const void**);

    explicit AppletLibrary(const std::string& applet) : name(applet) {
        handle = dlopen(libraryPath(applet).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        resolve(Info, "Info");
        resolve(getAppletId, "Fg_getAppletId");
        resolve(setParameterWithType, "Fg_setParameterWithType");
        resolve(getParameterWithType, "Fg_getParameterWithType");
        resolve(getNrOfParameter, "Fg_getNrOfParameter");
        resolve(getParameterName, "Fg_getParameterName");
        resolve(getParameterId, "Fg_getParameterId");
        resolve(getParameterIdByName, "Fg_getParameterIdByName");
        resolve(getStatusEx, "Fg_getStatusEx");
        resolve(saveConfig, "Fg_saveConfig");
        resolve(loadConfig, "Fg_loadConfig");
        resolve(acquireEx, "Fg_AcquireEx");
        resolve(stopAcquireEx, "Fg_stopAcquireEx");
        resolve(getLastPicNumberEx, "Fg_getLastPicNumberEx");
        resolve(getLastPicNumberBlockingEx, "Fg_getLastPicNumberBlockingEx");
        resolve(freeGrabber, "Fg_FreeGrabber");
        resolve(getLastErrorNumber, "Fg_getLastErrorNumber");
        resolve(getParameterInfo, "Fg_getParameterInfo");
        resolve(getParameterInfoXML, "Fg_getParameterInfoXML");
        resolve(allocShading, "Fg_AllocShading");
        resolve(freeShading, "Fg_FreeShading");
        resolve(setSubValueLine, "Shad_SetSubValueLine");
        resolve(setMultValueLine, "Shad_SetMultValueLine");
        resolve(setFixedPatternNoiseLine, "Shad_SetFixedPatternNoiseLine");
        resolve(getMaxLine, "Shad_GetMaxLine");
        resolve(getAccess, "Shad_GetAccess");
        resolve(freeAccess, "Shad_FreeAccess");
        resolve(writeActLine, "Shad_WriteActLine");
        resolve(getEventMask, "Fg_getEventMask");
        resolve(getEventName, "Fg_getEventName");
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
    decltype(&::Fg_getAppletId) getAppletId = nullptr;
    decltype(&::Fg_setParameterWithType) setParameterWithType = nullptr;
    decltype(&::Fg_getParameterWithType) getParameterWithType = nullptr;
    decltype(&::Fg_getNrOfParameter) getNrOfParameter = nullptr;
    decltype(&::Fg_getParameterName) getParameterName = nullptr;
    decltype(&::Fg_getParameterId) getParameterId = nullptr;
    decltype(&::Fg_getParameterIdByName) getParameterIdByName = nullptr;
    decltype(&::Fg_getStatusEx) getStatusEx = nullptr;
    decltype(&::Fg_saveConfig) saveConfig = nullptr;
    decltype(&::Fg_loadConfig) loadConfig = nullptr;
    decltype(&::Fg_AcquireEx) acquireEx = nullptr;
    decltype(&::Fg_stopAcquireEx) stopAcquireEx = nullptr;
    decltype(&::Fg_getLastPicNumberEx) getLastPicNumberEx = nullptr;
    decltype(&::Fg_getLastPicNumberBlockingEx) getLastPicNumberBlockingEx = nullptr;
    decltype(&::Fg_FreeGrabber) freeGrabber = nullptr;
    decltype(&::Fg_getLastErrorNumber) getLastErrorNumber = nullptr;
    decltype(&::Fg_getParameterInfo) getParameterInfo = nullptr;
    decltype(&::Fg_getParameterInfoXML) getParameterInfoXML = nullptr;
    decltype(&::Fg_AllocShading) allocShading = nullptr;
    decltype(&::Fg_FreeShading) freeShading = nullptr;
    decltype(&::Shad_SetSubValueLine) setSubValueLine = nullptr;
    decltype(&::Shad_SetMultValueLine) setMultValueLine = nullptr;
    decltype(&::Shad_SetFixedPatternNoiseLine) setFixedPatternNoiseLine = nullptr;
    decltype(&::Shad_GetMaxLine) getMaxLine = nullptr;
    decltype(&::Shad_GetAccess) getAccess = nullptr;
    decltype(&::Shad_FreeAccess) freeAccess = nullptr;
    decltype(&::Shad_WriteActLine) writeActLine = nullptr;
    decltype(&::Fg_getEventMask) getEventMask = nullptr;
    decltype(&::Fg_getEventName) getEventName = nullptr;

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
