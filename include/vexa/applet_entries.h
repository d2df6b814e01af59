// The entry points an applet library exports besides Std_entry and Info, looked up once by whoever loads it.
#pragma once

#include <dlfcn.h>

#include <string>

#include "applet_exports.h"

// X(member, exported name) for every entry point.
#define VEXA_APPLET_ENTRY_POINTS(X)                              \
    X(getAppletId, Fg_getAppletId)                               \
    X(setParameterWithType, Fg_setParameterWithType)             \
    X(getParameterWithType, Fg_getParameterWithType)             \
    X(getNrOfParameter, Fg_getNrOfParameter)                     \
    X(getParameterName, Fg_getParameterName)                     \
    X(getParameterId, Fg_getParameterId)                         \
    X(getParameterIdByName, Fg_getParameterIdByName)             \
    X(getStatusEx, Fg_getStatusEx)                               \
    X(saveConfig, Fg_saveConfig)                                 \
    X(loadConfig, Fg_loadConfig)                                 \
    X(acquireEx, Fg_AcquireEx)                                   \
    X(stopAcquireEx, Fg_stopAcquireEx)                           \
    X(getLastPicNumberEx, Fg_getLastPicNumberEx)                 \
    X(getLastPicNumberBlockingEx, Fg_getLastPicNumberBlockingEx) \
    X(freeGrabber, Fg_FreeGrabber)                               \
    X(getLastErrorNumber, Fg_getLastErrorNumber)                 \
    X(getParameterInfo, Fg_getParameterInfo)                     \
    X(getParameterInfoXML, Fg_getParameterInfoXML)               \
    X(allocShading, Fg_AllocShading)                             \
    X(freeShading, Fg_FreeShading)                               \
    X(setSubValueLine, Shad_SetSubValueLine)                     \
    X(setMultValueLine, Shad_SetMultValueLine)                   \
    X(setFixedPatternNoiseLine, Shad_SetFixedPatternNoiseLine)   \
    X(getMaxLine, Shad_GetMaxLine)                               \
    X(getAccess, Shad_GetAccess)                                 \
    X(freeAccess, Shad_FreeAccess)                               \
    X(writeActLine, Shad_WriteActLine)                           \
    X(getEventMask, Fg_getEventMask)                             \
    X(getEventName, Fg_getEventName)

// Holds one function pointer per entry of VEXA_APPLET_ENTRY_POINTS. decltype(&::exported) takes
// each member's type from its declaration in applet_exports.h, so a call through a member is
// checked against that prototype. Every member starts null and stays so until bind finds it.
struct AppletEntries {
// One X entry gives one member here and one lookup in bind, so adding a name to the list is enough
// for both.
#define VEXA_ENTRY_MEMBER(member, exported) decltype(&::exported) member = nullptr;
    VEXA_APPLET_ENTRY_POINTS(VEXA_ENTRY_MEMBER)
#undef VEXA_ENTRY_MEMBER

    // Looks every entry point up in `lib`; answers the names that are missing, separated by blanks ("" when
    // every one was found).
    std::string bind(void* lib) {
        // Each missing name is followed by a blank, so two misses give "Fg_saveConfig
        // Fg_loadConfig " with a trailing blank, in list order; an empty result is the only
        // success.
        std::string missing;
// #exported turns the name into the exact symbol text for dlsym. A name it does not find sets its
// member back to null, even after an earlier bind, and the lookups go on for the rest of the list.
#define VEXA_ENTRY_BIND(member, exported)                               \
    member = reinterpret_cast<decltype(member)>(dlsym(lib, #exported)); \
    if (member == nullptr)                                              \
        missing += #exported " ";
        VEXA_APPLET_ENTRY_POINTS(VEXA_ENTRY_BIND)
#undef VEXA_ENTRY_BIND
        return missing;
    }
};
