// The C entry points every applet library exports (besides Std_entry and Info, which each applet provides).
//
// Each entry point finds the applet object in Fg->Master and calls it. No exception leaves an entry point:
// out of memory becomes -2020, anything else -100, stored as the last error where an object exists.
#include <cstring>
#include <new>
#include <type_traits>

#include "fg_ds_wrapper.h"
#include "parameter_info.h"
#include "vexa/applet_exports.h"
#include "vexa/fg_errors.h"

namespace {

// Gives null for a missing handle, or for one whose object Fg_FreeGrabber has already deleted,
// since it clears Master. Each entry point then answers FG_ERR_INVALID_GRABBER instead of reaching
// a freed object.
FgDsWrapper* objectOf(Fg_Struct* Fg) {
    if (Fg == nullptr || Fg->Master == nullptr) {
        return nullptr;
    }
    return FgDsWrapper::fromMaster(Fg->Master);
}

// Runs `body` on the object; an exception becomes -2020 (out of memory) or -100, stored as the last error.
// Integer results answer the code itself; pointer and mask results answer null or 0.
template <typename Body>
auto guarded(FgDsWrapper* obj, Body&& body) noexcept -> decltype(body()) {
    using R = decltype(body());
    // This starting value is never returned as it stands: each path either returns body's result
    // or sets code in a handler.
    int code = FG_ERR_INIT_FAILED;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        code = FG_ERR_NOT_ENOUGH_MEMORY;
    } catch (...) {
        code = FG_ERR_INIT_FAILED;
    }
    // obj is never null here, because every caller checks objectOf before it calls guarded.
    obj->setError(code);
    // Pointer results (names, shading handles) and the unsigned event mask cannot carry a negative
    // code, so they answer null or 0. For example, a bad_alloc in Fg_getNrOfParameter instead
    // returns FG_ERR_NOT_ENOUGH_MEMORY itself.
    if constexpr (std::is_pointer_v<R> || std::is_unsigned_v<R>) {
        return R{};
    } else {
        return static_cast<R>(code);
    }
}

// Calls a host entry point on the inner handle with the caller's arguments unchanged. A missing entry point
// or inner handle gives -12. The last error becomes 0 for a result of 0 or more, else the host's own error
// number.
template <typename R, typename... P, typename... A>
R forwardToHost(FgDsWrapper* obj, R (*fn)(Fg_Struct*, P...), A... args) {
    // The host is called with the inner handle from grabrtFg, never with the caller's outer Fg.
    Fg_Struct* inner = obj->grabrtFg();
    if (fn == nullptr || inner == nullptr) {
        obj->setError(FG_ERR_NOT_AVAILABLE);
        return FG_ERR_NOT_AVAILABLE;
    }
    const R result = fn(inner, args...);
    // Any result of 0 or more counts as success, so a picture number returned by
    // DLL_Fg_getLastPicNumberEx clears the last error. A negative result stores whatever
    // Fg_getLastErrorNumberDs answers right after the call.
    obj->setError(result >= 0 ? FG_OK : obj->Fg_getLastErrorNumberDs());
    return result;
}

// A port outside 0 to kPortCount-1 has no parameter tree. It is refused before the host or the XML
// builder is reached.
bool isPortOfTrees(int port) {
    return port >= 0 && port < Fg_ParameterInfo::kPortCount;
}

}  // namespace

extern "C" {

APPLET_EXPORT int Fg_getAppletId(Fg_Struct* Fg, const char* Appletname) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    // The applet id is the host's answer for the inner handle; the applet object adds nothing to
    // it.
    return guarded(obj, [&] { return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_getAppletId, Appletname); });
}

APPLET_EXPORT int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value,
                                          unsigned int DmaIndex, FgParamTypes type) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        // A DmaIndex above INT_MAX turns negative in this cast and reaches the applet's handler as
        // a negative index.
        return obj->Fg_setParameterWithType(Parameter, Value, static_cast<int>(DmaIndex), type);
    });
}

APPLET_EXPORT int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                                          FgParamTypes type) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        // A handler that writes only the low 32 bits then leaves a clean 64-bit value.
        if ((type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T) && Value != nullptr) {
            // The value is zeroed before the call, so a handler that fails leaves 0 in the
            // caller's memory instead of what it held before.
            std::memset(Value, 0, sizeof(uint64_t));
        }
        return obj->Fg_getParameterWithType(Parameter, Value, static_cast<int>(DmaIndex), type);
    });
}

APPLET_EXPORT int Fg_getNrOfParameter(Fg_Struct* Fg) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] { return obj->Fg_getParameterCount(); });
}

APPLET_EXPORT const char* Fg_getParameterName(Fg_Struct* Fg, int index) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return nullptr;
    }
    return guarded(obj, [&] { return obj->Fg_getParameterName(index); });
}

APPLET_EXPORT int Fg_getParameterId(Fg_Struct* Fg, int index) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] { return obj->Fg_getParameterId(index); });
}

APPLET_EXPORT int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] { return obj->Fg_getParameterIdByName(name); });
}

APPLET_EXPORT frameindex_t Fg_getStatusEx(Fg_Struct* Fg, int Param, frameindex_t Data, unsigned int DmaIndex,
                                          dma_mem* pMem) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        // Status queries go straight to the host. A negative answer stores the host's own error
        // number through forwardToHost.
        return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_getStatusEx, Param, Data, DmaIndex, pMem);
    });
}

APPLET_EXPORT int Fg_saveConfig(Fg_Struct* Fg, const char* Filename) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    // The inner handle is passed on, although the base implementation ignores its Fg_Struct
    // argument.
    return guarded(obj, [&] { return obj->Fg_saveConfig(obj->grabrtFg(), Filename); });
}

APPLET_EXPORT int Fg_loadConfig(Fg_Struct* Fg, const char* Filename) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] { return obj->Fg_loadConfig(obj->grabrtFg(), Filename); });
}

APPLET_EXPORT int Fg_AcquireEx(Fg_Struct* Fg, int CamPort, frameindex_t PicCount, int nFlag,
                               dma_mem* memHandle) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_AcquireEx, CamPort, PicCount, nFlag, memHandle);
    });
}

APPLET_EXPORT int Fg_stopAcquireEx(Fg_Struct* Fg, int CamPort, dma_mem* memHandle, int nFlag) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_stopAcquireEx, CamPort, memHandle, nFlag);
    });
}

APPLET_EXPORT frameindex_t Fg_getLastPicNumberEx(Fg_Struct* Fg, int CamPort, dma_mem* pMem) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_getLastPicNumberEx,
                             static_cast<unsigned int>(CamPort), pMem);
    });
}

APPLET_EXPORT frameindex_t Fg_getLastPicNumberBlockingEx(Fg_Struct* Fg, frameindex_t PicNr, int CamPort,
                                                         int Timeout, dma_mem* pMem) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        return forwardToHost(obj, obj->wrapperFg()->DLL_Fg_getLastPicNumberBlockingEx, PicNr,
                             static_cast<unsigned int>(CamPort), Timeout, pMem);
    });
}

APPLET_EXPORT int Fg_FreeGrabber(Fg_Struct* Fg) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    int result = FG_OK;
    // The release is not wrapped in guarded, because the object it would store the error in is
    // deleted just below.
    FG_FREEGRABBER_FUNC release = obj->wrapperFg()->DLL_Fg_FreeGrabber;
    Fg_Struct* inner = obj->grabrtFg();
    if (release != nullptr && inner != nullptr) {
        try {
            result = release(inner);
        } catch (...) {
            // An exception from the host becomes FG_ERR_INIT_FAILED, the same code guarded would
            // give, but no error is stored.
            result = FG_ERR_INIT_FAILED;
        }
    }
    // The object goes also when the host's release failed; destructors never throw.
    delete obj;
    // With Master cleared, every later call on this Fg answers FG_ERR_INVALID_GRABBER through
    // objectOf.
    Fg->Master = nullptr;
    return result;
}

APPLET_EXPORT int Fg_getLastErrorNumber(Fg_Struct* Fg) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    // The stored number is read outside guarded, so the entry point itself stores nothing before
    // answering.
    return obj->Fg_getLastErrorNumber();
}

APPLET_EXPORT RegisterInfo* Fg_getParameterInfo(Fg_Struct* Fg, int CamPort) {
    FgDsWrapper* obj = objectOf(Fg);
    // This entry point returns null for a bad port and stores no error.
    if (obj == nullptr || !isPortOfTrees(CamPort)) {
        return nullptr;
    }
    // It also returns null, storing no error, when the host lacks DLL_Fg_getParameterInfo or there
    // is no inner handle. The call below runs outside guarded.
    if (obj->wrapperFg()->DLL_Fg_getParameterInfo == nullptr || obj->grabrtFg() == nullptr) {
        return nullptr;
    }
    return obj->Fg_getParameterInfo(CamPort);
}

APPLET_EXPORT int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    // The port and size pointer are checked here as well as in the method, so an overriding applet
    // also receives only a valid port and a non-null size pointer. The failure is stored as the
    // last error.
    if (!isPortOfTrees(port) || infoBufferSize == nullptr) {
        obj->setError(FG_ERR_INVALID_PARAMETER);
        return FG_ERR_INVALID_PARAMETER;
    }
    return guarded(obj, [&] { return obj->Fg_getParameterInfoXML(Fg, port, infoBuffer, infoBufferSize); });
}

APPLET_EXPORT ShadingMaster* Fg_AllocShading(Fg_Struct* Fg, int set, int port) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return nullptr;
    }
    return guarded(obj, [&] {
        ShadingMaster* sm = obj->Fg_AllocShading(set, port);
        // The result is stored inside the body after the slot returns. The base slot answers null,
        // which stores FG_ERR_SHADING_ALLOC.
        obj->setError(sm != nullptr ? FG_OK : FG_ERR_SHADING_ALLOC);
        return sm;
    });
}

}  // extern "C"

namespace {

// The shading entry points store the slot's result as the last error and return it.
template <typename Body>
int shadingCall(Fg_Struct* Fg, Body&& body) {
    // The slot's result is stored whatever its sign. A positive answer such as Shad_GetMaxLine's
    // line count becomes the last error too, and only a result of 0 clears it.
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        return FG_ERR_INVALID_GRABBER;
    }
    return guarded(obj, [&] {
        const int result = body(obj);
        obj->setError(result);
        return result;
    });
}

}  // namespace

extern "C" {

APPLET_EXPORT int Fg_FreeShading(Fg_Struct* Fg, ShadingMaster* sm) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Fg_FreeShading(sm); });
}

APPLET_EXPORT int Shad_SetSubValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float sub) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Shad_SetSubValueLine(sm, x, channel, sub); });
}

APPLET_EXPORT int Shad_SetMultValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float mult) {
    return shadingCall(Fg,
                       [&](FgDsWrapper* obj) { return obj->Shad_SetMultValueLine(sm, x, channel, mult); });
}

APPLET_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel,
                                                int on) {
    return shadingCall(
        Fg, [&](FgDsWrapper* obj) { return obj->Shad_SetFixedPatternNoiseLine(sm, x, channel, on); });
}

APPLET_EXPORT int Shad_GetMaxLine(Fg_Struct* Fg, ShadingMaster* sm) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Shad_GetMaxLine(sm); });
}

APPLET_EXPORT int Shad_GetAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Shad_GetAccess(sm); });
}

APPLET_EXPORT int Shad_FreeAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Shad_FreeAccess(sm); });
}

APPLET_EXPORT int Shad_WriteActLine(Fg_Struct* Fg, ShadingMaster* sm, int line) {
    return shadingCall(Fg, [&](FgDsWrapper* obj) { return obj->Shad_WriteActLine(sm, line); });
}

APPLET_EXPORT uint64_t Fg_getEventMask(Fg_Struct* Fg, const char* name) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        // The mask is unsigned and cannot carry a negative code, so a missing object answers 0, as
        // guarded does on an exception.
        return 0;
    }
    return guarded(obj, [&] { return obj->Fg_getEventMask(name); });
}

APPLET_EXPORT const char* Fg_getEventName(Fg_Struct* Fg, uint64_t mask) {
    FgDsWrapper* obj = objectOf(Fg);
    if (obj == nullptr) {
        // A missing object gives null, the same answer guarded gives when the lookup throws.
        return nullptr;
    }
    return guarded(obj, [&] { return obj->Fg_getEventName(mask); });
}

}  // extern "C"
