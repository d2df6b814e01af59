// FgDsWrapper: host runtime binding, inner grabber handle, last error and the services of the applet base.
#include "fg_ds_wrapper.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "palrt.h"
#include "parameter_info.h"
#include "vexa/fg_errors.h"

namespace {

// Process-wide handles of the most recent start that obtained an inner handle (reported by Info).
std::atomic<DSdevice*> sDeviceHandle{nullptr};
// Both handles live only in this file. Only a non-null argument to accessDeviceHandle or
// accessDesignHandle replaces them, and the destructor never clears them, so they can outlive the
// wrapper that stored them.
std::atomic<fpga_design*> sDesignHandle{nullptr};

// One event per bit of the 64-bit mask, so the shift by i in the event lookups stays below 64 for
// every i tried.
constexpr int kEventCount = 64;

// dlsym gives a null pointer for a name the library does not export. Callers test each looked-up
// function against nullptr before calling it, and a missing optional symbol just leaves its slot
// empty.
template <typename T>
T lookup(Shlib_Handle dll, const char* name) {
    return funcptr_cast<T>(dlsym(dll, name));
}

// Copies `count` elements between the caller's run and the cache, element by element, at cache offset
// `index`.
template <typename T>
void copyToCache(void* field, const T* from, unsigned int index, unsigned int count) {
    // `field` is the cache's own array; the caller's `from` run is read from its start.
    T* to = static_cast<T*>(field);
    for (unsigned int i = 0; i < count; ++i) {
        // The index is widened to size_t before i is added, so index + i is not computed in
        // unsigned int. For example, index 4294967295 plus i 1 stays 4294967296 where size_t is 64
        // bits.
        to[static_cast<size_t>(index) + i] = from[i];
    }
}

template <typename T>
void copyFromCache(const void* field, T* to, unsigned int index, unsigned int count) {
    const T* from = static_cast<const T*>(field);
    for (unsigned int i = 0; i < count; ++i) {
        // The same widening as in copyToCache, with cache and caller swapped: the cache is read at
        // index + i and the caller's run is written from its start.
        to[i] = from[static_cast<size_t>(index) + i];
    }
}

}  // namespace

FgDsWrapper::FgDsWrapper() : d(new FgDsWrapperPrivate) {
    // The private part's members start cleared (its declaration gives each one its start value); what is
    // allocated here is freed again if a later allocation fails.
    std::unique_ptr<FgDsWrapperPrivate> guard(d);
    std::unique_ptr<Fg_Struct> table(new Fg_Struct());
    std::unique_ptr<Fg_ParameterInfo> info(new Fg_ParameterInfo());
    // Both objects are handed to d only after both allocations succeeded, so d never holds one
    // without the other.
    d->mWrapperFg = table.release();
    d->mParameterInfo = info.release();
    // A new wrapper reports FG_OK from Fg_getLastErrorNumber until some call stores an error.
    d->mError.setErr(FG_OK);
    // From here the destructor owns d and everything it holds.
    guard.release();
}

FgDsWrapper::~FgDsWrapper() {
    if (d != nullptr) {
        // The host library goes first, then the design this object owns.
        if (d->dll != nullptr) {
            // d->dll is set by initializeDllFunctions even when that call then fails for missing
            // symbols, so a failed load is still closed here.
            dlclose(d->dll);
            d->dll = nullptr;
        }
        if (d->mDesignHandle != nullptr) {
            // The design comes from initHandles; the wrapper unloads it as its owner.
            HapUnloadHapFile(d->mDesignHandle);
            d->mDesignHandle = nullptr;
        }
        delete d->mWrapperFg;
        delete d->mParameterInfo;
        delete d;
    }
    // This runs whether or not d is null.
    register_info_map.clear();
}

// The host library must be loaded here before runFgInit or any wrapped call. Every name is looked
// up, but only three are required. A missing optional function leaves its slot null, and the
// wrapped calls answer FG_ERR_NOT_AVAILABLE or nullptr for it.
int FgDsWrapper::initializeDllFunctions(const char* dllName) {
    if (dllName == nullptr) {
        return d->mError.setErr(FG_ERR_DLL_NOT_LOADED);
    }
    // RTLD_NOW resolves all of the library's undefined symbols at load time, so a missing
    // dependency fails here instead of at a later call.
    d->dll = dlopen(dllName, RTLD_NOW);
    if (d->dll == nullptr) {
        return d->mError.setErr(FG_ERR_DLL_NOT_LOADED);
    }
    Shlib_Handle dll = d->dll;
    Fg_Struct* fg = d->mWrapperFg;
    fg->DLL_Fg_getAppletId = lookup<FG_GETAPPLETID_FUNC>(dll, "Fg_getAppletId");
    fg->DLL_Fg_setParameter = lookup<FG_SETPARAMETER_FUNC>(dll, "Fg_setParameter");
    fg->DLL_Fg_setParameterWithType = lookup<FG_SETPARAMETERWITHTYPE_FUNC>(dll, "Fg_setParameterWithType");
    fg->DLL_Fg_getParameter = lookup<FG_GETPARAMETER_FUNC>(dll, "Fg_getParameter");
    fg->DLL_Fg_getParameterWithType = lookup<FG_GETPARAMETERWITHTYPE_FUNC>(dll, "Fg_getParameterWithType");
    fg->DLL_Fg_saveConfig = lookup<FG_CONFIG_FUNC>(dll, "Fg_saveConfig");
    fg->DLL_Fg_loadConfig = lookup<FG_CONFIG_FUNC>(dll, "Fg_loadConfig");
    fg->DLL_Fg_Acquire = lookup<FG_ACQUIRE_FUNC>(dll, "Fg_Acquire");
    fg->DLL_Fg_stopAcquire = lookup<FG_STOPACQUIRE_FUNC>(dll, "Fg_stopAcquire");
    fg->DLL_Fg_getLastPicNumberBlockingEx =
        lookup<FG_GETLASTPICNUMBERBLOCKINGEX_FUNC>(dll, "Fg_getLastPicNumberBlockingEx");
    fg->DLL_Fg_getLastPicNumberEx = lookup<FG_GETLASTPICNUMBEREX_FUNC>(dll, "Fg_getLastPicNumberEx");
    fg->DLL_Fg_FreeGrabber = lookup<FG_FREEGRABBER_FUNC>(dll, "Fg_FreeGrabber");
    fg->DLL_Fg_getLastErrorNumber = lookup<FG_GETLASTERRORNUMBER_FUNC>(dll, "Fg_getLastErrorNumber");
    fg->DLL_Fg_getStatusEx = lookup<FG_GETSTATUSEX_FUNC>(dll, "Fg_getStatusEx");
    fg->DLL_Fg_AcquireEx = lookup<FG_ACQUIREEX_FUNC>(dll, "Fg_AcquireEx");
    fg->DLL_Fg_stopAcquireEx = lookup<FG_STOPACQUIREEX_FUNC>(dll, "Fg_stopAcquireEx");
    fg->DLL_Fg_getParameterInfo = lookup<FG_GETPARAMETERINFO_FUNC>(dll, "Fg_getParameterInfo");
    fg->DLL_Fg_AllocShading = lookup<FG_ALLOCSHADING_FUNC>(dll, "Fg_AllocShading");
    fg->DLL_Fg_FreeShading = lookup<FG_FREESHADING_FUNC>(dll, "Fg_FreeShading");
    fg->DLL_Shad_SetSubValueLine = lookup<FGINTFUNCSH>(dll, "Shad_SetSubValueLine");
    fg->DLL_Shad_SetMultValueLine = lookup<FGINTFUNCSH>(dll, "Shad_SetMultValueLine");
    fg->DLL_Shad_SetFixedPatternNoiseLine =
        lookup<SHAD_SETFIXEDPATTERNNOISELINE_FUNC>(dll, "Shad_SetFixedPatternNoiseLine");
    fg->DLL_Shad_GetMaxLine = lookup<SHAD_GETMAXLINE_FUNC>(dll, "Shad_GetMaxLine");
    fg->DLL_Shad_GetAccess = lookup<SHAD_ACCESS_FUNC>(dll, "Shad_GetAccess");
    fg->DLL_Shad_FreeAccess = lookup<SHAD_ACCESS_FUNC>(dll, "Shad_FreeAccess");
    fg->DLL_Shad_WriteActLine = lookup<SHAD_WRITEACTLINE_FUNC>(dll, "Shad_WriteActLine");
    // This one is kept in the private part, not in the Fg_Struct table that wrapperFg hands out.
    d->DLL_Fg_getParameterIdByName = lookup<FG_GETPARAMETERIDBYNAME_FUNC>(dll, "Fg_getParameterIdByName");

    // Every design parameter goes through these three; an applet cannot run without them.
    if (fg->DLL_Fg_setParameterWithType == nullptr || fg->DLL_Fg_getParameterWithType == nullptr ||
        d->DLL_Fg_getParameterIdByName == nullptr) {
        return d->mError.setErr(FG_ERR_DLL_NOT_LOADED);
    }
    return FG_OK;
}

// Requires initializeDllFunctions to have loaded the host. The slave-aware entry point is
// preferred because it also takes `flags`. The plain one is the fallback, and `flags` is then not
// passed on.
int FgDsWrapper::runFgInit(const char* hapName, DSdevice* hwhandle, fpga_design* design, int flags) {
    if (d->dll == nullptr) {
        // Looking names up without the host's handle would search the whole process.
        return d->mError.setErr(FG_ERR_DLL_NOT_LOADED);
    }
    d->Fg_Init_Func_Slave_Aware = lookup<FG_INITHANDLESLAVEAWARE_FUNC>(d->dll, "Fg_InitHandleSlaveAware");
    d->Fg_Init_Func = lookup<FG_INITHANDLE_FUNC>(d->dll, "Fg_InitHandle");
    // A second copy of the host's error function, used only below to explain a failed start.
    d->DLL_Fg_getLastErrorNumber = lookup<FG_GETLASTERRORNUMBER_FUNC>(d->dll, "Fg_getLastErrorNumber");

    if (d->Fg_Init_Func_Slave_Aware != nullptr) {
        d->mGrabrtFg = d->Fg_Init_Func_Slave_Aware(hapName, hwhandle, design, flags);
    } else if (d->Fg_Init_Func != nullptr) {
        d->mGrabrtFg = d->Fg_Init_Func(hapName, hwhandle, design);
    } else {
        return d->mError.setErr(FG_ERR_DLL_NOT_LOADED);
    }

    // Only a successful start records the handles in the process-wide copies. A null hwhandle or
    // design leaves the previously recorded one in place.
    if (d->mGrabrtFg != nullptr) {
        accessDeviceHandle(hwhandle);
        accessDesignHandle(design);
        return FG_OK;
    }
    // No inner handle is always a failed start: the host's own error number when it gives a negative one.
    int err = FG_ERR_INIT_FAILED;
    if (d->DLL_Fg_getLastErrorNumber != nullptr) {
        // No inner handle exists yet, so the host is asked with a null handle.
        const int hostErr = d->DLL_Fg_getLastErrorNumber(nullptr);
        // Only a negative host number replaces the default: a host answer of 0 or any positive
        // number still gives FG_ERR_INIT_FAILED.
        if (hostErr < 0) {
            err = hostErr;
        }
    }
    return d->mError.setErr(err);
}

// Stores the handles for designHandle, boardHandle and the event lookups without touching the
// process-wide copies. The design passed here is unloaded by the destructor.
void FgDsWrapper::initHandles(DSdevice* hwhandle, fpga_design* design) {
    d->mBoardHandle = hwhandle;
    d->mDesignHandle = design;
}

RegisterInfo* FgDsWrapper::Fg_getParameterInfo(int CamPort) {
    // Ports run from 0 to kPortCount - 1; any other port, or a missing parameter table, gives
    // nullptr instead of an error code.
    if (CamPort < 0 || CamPort >= Fg_ParameterInfo::kPortCount || d->mParameterInfo == nullptr) {
        return nullptr;
    }
    return d->mParameterInfo->getRegisterInfo(CamPort);
}

int FgDsWrapper::Fg_getLastErrorNumberDs() {
    // This asks the host about the inner handle, while Fg_getLastErrorNumber returns the wrapper's
    // own stored error. Before a successful runFgInit, this form always answers
    // FG_ERR_NOT_AVAILABLE.
    if (d->mWrapperFg->DLL_Fg_getLastErrorNumber == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    return d->mWrapperFg->DLL_Fg_getLastErrorNumber(d->mGrabrtFg);
}

int FgDsWrapper::Fg_getLastErrorNumber() {
    // Returns the error last stored through setErr, for example by a failed initializeDllFunctions
    // or runFgInit.
    return d->mError.getErrorNumberBuffer();
}

void FgDsWrapper::setError(int err) {
    d->mError.setErr(err);
}

Fg_Struct* FgDsWrapper::wrapperFg() {
    return d->mWrapperFg;
}

Fg_Struct* FgDsWrapper::grabrtFg() {
    return d->mGrabrtFg;
}

// With a null argument this only reads the handle. The store and the load are separate atomic
// steps, so another thread's store in between can make the returned handle differ from the one
// passed.
DSdevice* FgDsWrapper::accessDeviceHandle(DSdevice* handle) {
    if (handle != nullptr) {
        sDeviceHandle.store(handle);
    }
    return sDeviceHandle.load();
}

fpga_design* FgDsWrapper::accessDesignHandle(fpga_design* handle) {
    if (handle != nullptr) {
        sDesignHandle.store(handle);
    }
    return sDesignHandle.load();
}

// ---- Services for the applet class ----

int FgDsWrapper::getParameterIdByName(const char* name) {
    // Before a successful runFgInit there is no inner handle, so this and the unwrapped accessors
    // below return FG_ERR_NOT_AVAILABLE instead of calling the host.
    if (d->DLL_Fg_getParameterIdByName == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    return d->DLL_Fg_getParameterIdByName(d->mGrabrtFg, name);
}

int FgDsWrapper::getUnwrappedParameterWithType(int Param, void* Value, int CamPort, FgParamTypes Type) {
    auto fn = d->mWrapperFg->DLL_Fg_getParameterWithType;
    if (fn == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    // The port is passed on unchecked; the conversion makes a negative port a large unsigned
    // value.
    return fn(d->mGrabrtFg, Param, Value, static_cast<unsigned int>(CamPort), Type);
}

int FgDsWrapper::setUnwrappedParameterWithType(int Param, const void* Value, int CamPort, FgParamTypes Type) {
    auto fn = d->mWrapperFg->DLL_Fg_setParameterWithType;
    if (fn == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    return fn(d->mGrabrtFg, Param, Value, static_cast<unsigned int>(CamPort), Type);
}

int FgDsWrapper::getUnwrappedParameter(int Param, void* Value, int CamPort) {
    auto fn = d->mWrapperFg->DLL_Fg_getParameter;
    if (fn == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    return fn(d->mGrabrtFg, Param, Value, static_cast<unsigned int>(CamPort));
}

int FgDsWrapper::setUnwrappedParameter(int Param, const void* Value, int CamPort) {
    auto fn = d->mWrapperFg->DLL_Fg_setParameter;
    if (fn == nullptr || d->mGrabrtFg == nullptr) {
        return FG_ERR_NOT_AVAILABLE;
    }
    return fn(d->mGrabrtFg, Param, Value, static_cast<unsigned int>(CamPort));
}

RegisterInfo* FgDsWrapper::getUnwrappedParameterInfo() {
    auto fn = d->mWrapperFg->DLL_Fg_getParameterInfo;
    if (fn == nullptr || d->mGrabrtFg == nullptr) {
        return nullptr;
    }
    // The host's parameter info is requested with 0 as its second argument, and its result is
    // converted to RegisterInfo*.
    return static_cast<RegisterInfo*>(fn(d->mGrabrtFg, 0));
}

fpga_design* FgDsWrapper::designHandle() {
    // The design given to initHandles, not the process-wide copy from the last start.
    return d->mDesignHandle;
}

DSdevice* FgDsWrapper::boardHandle() {
    return d->mBoardHandle;
}

Fg_Error& FgDsWrapper::fgError() {
    return d->mError;
}

Fg_ParameterInfo* FgDsWrapper::parameterInfo() {
    return d->mParameterInfo;
}

// ---- Field-cache copies. Callers check index and count against the cache before calling. ----

void FgDsWrapper::setFieldCache(void* field, const FieldParameterInt* access) {
    if (field == nullptr || access == nullptr) {
        return;
    }
    // The index counts 32-bit elements from the start of the cache and is not checked here.
    static_cast<uint32_t*>(field)[access->index] = access->value;
}

void FgDsWrapper::getFieldCache(const void* field, FieldParameterInt* access) {
    if (field == nullptr || access == nullptr) {
        return;
    }
    access->value = static_cast<const uint32_t*>(field)[access->index];
}

void FgDsWrapper::setFieldCache(void* field, const FieldParameterDouble* access) {
    if (field == nullptr || access == nullptr) {
        return;
    }
    // The index here counts double elements.
    static_cast<double*>(field)[access->index] = access->value;
}

void FgDsWrapper::getFieldCache(const void* field, FieldParameterDouble* access) {
    if (field == nullptr || access == nullptr) {
        return;
    }
    access->value = static_cast<const double*>(field)[access->index];
}

void FgDsWrapper::setFieldCache(void* field, const FieldParameterAccess* access) {
    // A zero count or a null source run leaves the cache untouched.
    if (field == nullptr || access == nullptr || access->count == 0 || access->ptr == nullptr) {
        return;
    }
    // Signed and unsigned types of one width share one copy, since only the bits are moved. Any
    // other value type is ignored without an error.
    switch (access->vtype) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T:
            copyToCache(field, access->p_uint32_t, access->index, access->count);
            break;
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
            copyToCache(field, access->p_uint64_t, access->index, access->count);
            break;
        case FG_PARAM_TYPE_DOUBLE:
            copyToCache(field, access->p_double, access->index, access->count);
            break;
        default:
            break;
    }
}

void FgDsWrapper::getFieldCache(const void* field, FieldParameterAccess* access) {
    // The same checks as setFieldCache, and the same copy for each width, with the caller's run as
    // the destination.
    if (field == nullptr || access == nullptr || access->count == 0 || access->ptr == nullptr) {
        return;
    }
    switch (access->vtype) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T:
            copyFromCache(field, access->p_uint32_t, access->index, access->count);
            break;
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
            copyFromCache(field, access->p_uint64_t, access->index, access->count);
            break;
        case FG_PARAM_TYPE_DOUBLE:
            copyFromCache(field, access->p_double, access->index, access->count);
            break;
        default:
            break;
    }
}

// ---- Base shading: applets without shading answer these. ----

ShadingMaster* FgDsWrapper::Fg_AllocShading(int, int) {
    // Applets with shading override these; here allocation yields no master and every other
    // shading call reports FG_ERR_NOT_IMPLEMENTED.
    return nullptr;
}
int FgDsWrapper::Fg_FreeShading(ShadingMaster*) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_SetSubValueLine(ShadingMaster*, int, int, float) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_SetMultValueLine(ShadingMaster*, int, int, float) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_SetFixedPatternNoiseLine(ShadingMaster*, int, int, int) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_GetMaxLine(ShadingMaster*) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_GetAccess(ShadingMaster*) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_FreeAccess(ShadingMaster*) {
    return FG_ERR_NOT_IMPLEMENTED;
}
int FgDsWrapper::Shad_WriteActLine(ShadingMaster*, int) {
    return FG_ERR_NOT_IMPLEMENTED;
}

// ---- Design events: event i has the mask with only bit i set. ----

uint64_t FgDsWrapper::Fg_getEventMask(const char* name) {
    fpga_design* design = d->mDesignHandle;
    if (name == nullptr || design == nullptr) {
        return 0;
    }
    for (int i = 0; i < kEventCount; ++i) {
        const hap_event_data* ev = HapGetEvent(design, i);
        // Events without data or without a name are skipped, not matched.
        if (ev != nullptr && ev->name != nullptr && std::strcmp(ev->name, name) == 0) {
            return uint64_t{1} << i;
        }
    }
    return 0;
}

// Only a mask with exactly one bit set can match: 0x8 gives event 3's name. A mask with two bits
// such as 0x9, or 0, matches no i and gives nullptr.
const char* FgDsWrapper::Fg_getEventName(uint64_t mask) {
    fpga_design* design = d->mDesignHandle;
    if (design == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < kEventCount; ++i) {
        const hap_event_data* ev = HapGetEvent(design, i);
        if (ev != nullptr && mask == (uint64_t{1} << i)) {
            // The event's own name pointer is returned, possibly null for an event without a name.
            return ev->name;
        }
    }
    return nullptr;
}
