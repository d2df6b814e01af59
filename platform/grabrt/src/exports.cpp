// The exported Fg_* / Shad_* names. Each serves both kinds of handle: an inner handle (handed to an applet by
// Fg_InitHandle*) is served from its simulated design; an application-side structure (from GrabHost_Open) is
// forwarded to the applet's export of the same name. No exception leaves these functions.
#include <dlfcn.h>

#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "state.h"
#include "vexa_hw_test.h"

using namespace grabrt;

namespace {

constexpr int kErrNotImplemented = -2130;

template <typename F>
auto guardInt(F&& f) noexcept -> decltype(f()) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    } catch (...) {
        return kErrUnexpected;
    }
}

template <typename F>
auto guardPtr(F&& f) noexcept -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        return nullptr;
    }
}

// Runs f(state, handle) under the state's lock when fg is an inner handle.
template <typename F>
auto onInner(const Fg_Struct* fg, F&& f)
    -> std::optional<decltype(f(std::declval<State&>(), std::declval<InnerHandle&>()))> {
    State& s = state();
    std::lock_guard lock(s.mutex);
    InnerHandle* h = findInner(s, fg);
    if (!h) {
        return std::nullopt;
    }
    return f(s, *h);
}

// The applet entries of an application-side structure; false when fg is none.
bool appEntries(const Fg_Struct* fg, AppletEntries& out) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    AppHandle* a = findApp(s, fg);
    if (!a) {
        return false;
    }
    out = a->entries;
    return true;
}

int failWith(InnerHandle& h, int code) {
    h.lastError = code;
    return code;
}

bool dmaValid(int dma) {
    return dma >= 0 && dma < kDmaCount;
}

frameindex_t counterOf(const DmaState& d) {
    if (!d.acquiring) {
        return d.frozen;
    }
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - d.start);
    frameindex_t n = static_cast<frameindex_t>(ms.count());
    if (d.limit > 0 && n > d.limit) {
        n = d.limit;
    }
    return n;
}

void logWrite(State& s, const InnerHandle& h, const std::string& path, int id, unsigned dma,
              FgParamTypes type, const Access& a) {
    LogEntry& e = s.log.emplace_back();
    e.path = path;
    e.text = a.text;
    e.w.path = e.path.c_str();
    e.w.text = e.text.c_str();
    e.w.id = id;
    e.w.dma = dma;
    e.w.type = type;
    e.w.number = a.number;
    e.w.real = a.real;
    e.w.result = a.result;
    e.w.handle = &h.fg;
}

// Integer value of a host parameter write.
Access hostWrite(const void* value, FgParamTypes type, std::uint64_t& out) {
    Access a;
    a.result = kErrInvalid;
    std::int64_t s = 0;
    switch (type) {
        case FG_PARAM_TYPE_UINT32_T: {
            std::uint32_t v;
            std::memcpy(&v, value, sizeof v);
            out = v;
            break;
        }
        case FG_PARAM_TYPE_UINT64_T:
        case FG_PARAM_TYPE_SIZE_T:
            std::memcpy(&out, value, sizeof out);
            break;
        case FG_PARAM_TYPE_INT32_T: {
            std::int32_t v;
            std::memcpy(&v, value, sizeof v);
            s = v;
            out = static_cast<std::uint64_t>(s);
            break;
        }
        case FG_PARAM_TYPE_INT64_T:
            std::memcpy(&s, value, sizeof s);
            out = static_cast<std::uint64_t>(s);
            break;
        default:
            return a;
    }
    a.number = out;
    a.text = s < 0 ? std::to_string(s) : std::to_string(out);
    a.result = s < 0 ? kErrRejected : 0;
    return a;
}

int hostRead(const InnerHandle& h, int id, unsigned dma, void* value, FgParamTypes type) {
    auto it = h.hostParams.find({id, dma});
    std::uint64_t v = it == h.hostParams.end() ? hostParameterDefault(id) : it->second;
    switch (type) {
        case FG_PARAM_TYPE_UINT32_T:
        case FG_PARAM_TYPE_INT32_T: {
            auto w = static_cast<std::uint32_t>(v);
            std::memcpy(value, &w, sizeof w);
            return 0;
        }
        case FG_PARAM_TYPE_UINT64_T:
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_SIZE_T:
            std::memcpy(value, &v, sizeof v);
            return 0;
        default:
            return kErrInvalid;
    }
}

[[maybe_unused]] int innerSet(State& s, InnerHandle& h, int id, const void* value, unsigned dma,
                              FgParamTypes type) {
    if (!value) {
        return failWith(h, kErrInvalid);
    }
    SimParameter* p = h.design->byId(id);
    bool host = !p && isHostParameter(id);
    if (!p && !host) {
        if (int code = 0; injected(s, "Fg_setParameterWithType", nullptr, code)) {
            return failWith(h, code);
        }
        return failWith(h, kErrInvalid);
    }
    static const std::string kHostPath;
    const std::string& path = p ? p->path : kHostPath;
    Access a;
    if (int code = 0; injected(s, "Fg_setParameterWithType", p ? &p->path : nullptr, code)) {
        // Formats the value that would have been written, without touching the store.
        if (p) {
            SimParameter scratch = *p;
            a = SimDesign::write(scratch, value, type);
        } else {
            std::uint64_t ignored;
            a = hostWrite(value, type, ignored);
        }
        a.result = code;
    } else if (p) {
        a = SimDesign::write(*p, value, type);
    } else {
        std::uint64_t v = 0;
        a = hostWrite(value, type, v);
        if (a.result == 0) {
            h.hostParams[{id, dma}] = v;
        }
    }
    logWrite(s, h, path, id, dma, type, a);
    return a.result ? failWith(h, a.result) : 0;
}

[[maybe_unused]] int innerGet(State& s, InnerHandle& h, int id, void* value, unsigned dma,
                              FgParamTypes type) {
    if (!value) {
        return failWith(h, kErrInvalid);
    }
    const SimParameter* p = h.design->byId(id);
    bool host = !p && isHostParameter(id);
    if (int code = 0; injected(s, "Fg_getParameterWithType", p ? &p->path : nullptr, code)) {
        return failWith(h, code);
    }
    int rc = p ? SimDesign::read(*p, value, type) : host ? hostRead(h, id, dma, value, type) : kErrInvalid;
    return rc ? failWith(h, rc) : 0;
}

[[maybe_unused]] Fg_Struct* initHandle(const char* function, const char* hapName, DSdevice* hwhandle,
                                       fpga_design* design, int flags) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (int code = 0; injected(s, function, nullptr, code)) {
        initError() = code;
        return nullptr;
    }
    if (!design) {
        initError() = kErrInvalid;
        return nullptr;
    }
    auto h = std::make_unique<InnerHandle>();
    h->design = std::make_unique<SimDesign>(design);
    h->hapName = hapName ? hapName : "";
    h->flags = flags;
    h->board = hwhandle;
    h->serial = s.nextSerial++;
    for (const auto& [path, preset] : s.presets) {
        if (SimParameter* p = h->design->byId(h->design->idOf(path))) {
            applyPreset(preset, *p);
        }
    }
    h->hostParams = s.hostPresets;
    if (hwhandle) {
        int n = HapGetNrOfRegister(design);
        for (int i = 1; i <= n; ++i) {
            int reg = HapGetRegisterByName(design, HapGetRegisterName(design, i));
            VexaHwDefineRegister(hwhandle, reg, HapGetRegisterBitRange(design, reg));
        }
    }
    Fg_Struct* fg = &h->fg;
    s.inner.emplace(fg, std::move(h));
    return fg;
}

}  // namespace

extern "C" {

#ifndef GRABRT_OMIT_Fg_InitHandleSlaveAware
Fg_Struct* Fg_InitHandleSlaveAware(const char* hapName, DSdevice* hwhandle, fpga_design* design, int flags) {
    try {
        return initHandle("Fg_InitHandleSlaveAware", hapName, hwhandle, design, flags);
    } catch (const std::bad_alloc&) {
        initError() = kErrNoMemory;
    } catch (...) {
        initError() = kErrUnexpected;
    }
    return nullptr;
}
#endif

#ifndef GRABRT_OMIT_Fg_InitHandle
Fg_Struct* Fg_InitHandle(const char* hapName, DSdevice* hwhandle, fpga_design* design) {
    try {
        return initHandle("Fg_InitHandle", hapName, hwhandle, design, -1);
    } catch (const std::bad_alloc&) {
        initError() = kErrNoMemory;
    } catch (...) {
        initError() = kErrUnexpected;
    }
    return nullptr;
}
#endif

int Fg_getAppletId(Fg_Struct* Fg, const char* Appletname) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [](State& s, InnerHandle& h) {
                int code = 0;
                return injected(s, "Fg_getAppletId", nullptr, code) ? failWith(h, code) : 0;
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getAppletId ? e.getAppletId(Fg, Appletname) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}

#ifndef GRABRT_OMIT_Fg_setParameterWithType
int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) {
                return innerSet(s, h, Parameter, Value, DmaIndex, type);
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.setParameterWithType ? e.setParameterWithType(Fg, Parameter, Value, DmaIndex, type)
                                          : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getParameterWithType
int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) {
                return innerGet(s, h, Parameter, Value, DmaIndex, type);
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getParameterWithType ? e.getParameterWithType(Fg, Parameter, Value, DmaIndex, type)
                                          : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getParameterIdByName
int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) {
                std::string n = name ? name : "";
                if (int code = 0; injected(s, "Fg_getParameterIdByName", name ? &n : nullptr, code)) {
                    return failWith(h, code);
                }
                int id = name ? h.design->idOf(n) : 0;
                if (name && id == 0 && s.unknownNameSet.insert(n).second) {
                    s.unknownNames.push_back(n);
                }
                return id;
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getParameterIdByName ? e.getParameterIdByName(Fg, name) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}
#endif

frameindex_t Fg_getStatusEx(Fg_Struct* Fg, int Param, frameindex_t Data, unsigned int DmaIndex,
                            dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) -> frameindex_t {
                if (int code = 0; injected(s, "Fg_getStatusEx", nullptr, code)) {
                    return failWith(h, code);
                }
                if (DmaIndex >= static_cast<unsigned>(kDmaCount)) {
                    return failWith(h, kErrInvalid);
                }
                return counterOf(h.dma[DmaIndex]);
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getStatusEx ? e.getStatusEx(Fg, Param, Data, DmaIndex, pMem) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}

#ifndef GRABRT_OMIT_Fg_AcquireEx
int Fg_AcquireEx(Fg_Struct* Fg, int CamPort, frameindex_t PicCount, int nFlag, dma_mem* memHandle) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) {
                if (int code = 0; injected(s, "Fg_AcquireEx", nullptr, code)) {
                    return failWith(h, code);
                }
                if (!dmaValid(CamPort)) {
                    return failWith(h, kErrInvalid);
                }
                DmaState& d = h.dma[CamPort];
                d.acquiring = true;
                d.start = std::chrono::steady_clock::now();
                d.limit = PicCount;
                d.frozen = 0;
                return 0;
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.acquireEx ? e.acquireEx(Fg, CamPort, PicCount, nFlag, memHandle) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}
#endif

int Fg_stopAcquireEx(Fg_Struct* Fg, int CamPort, dma_mem* memHandle, int nFlag) {
    return guardInt([&]() -> int {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) {
                if (int code = 0; injected(s, "Fg_stopAcquireEx", nullptr, code)) {
                    return failWith(h, code);
                }
                if (!dmaValid(CamPort)) {
                    return failWith(h, kErrInvalid);
                }
                DmaState& d = h.dma[CamPort];
                d.frozen = counterOf(d);
                d.acquiring = false;
                return 0;
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.stopAcquireEx ? e.stopAcquireEx(Fg, CamPort, memHandle, nFlag) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}

frameindex_t Fg_getLastPicNumberEx(Fg_Struct* Fg, int CamPort, dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        if (auto r = onInner(Fg, [&](State& s, InnerHandle& h) -> frameindex_t {
                if (int code = 0; injected(s, "Fg_getLastPicNumberEx", nullptr, code)) {
                    return failWith(h, code);
                }
                if (!dmaValid(CamPort)) {
                    return failWith(h, kErrInvalid);
                }
                return counterOf(h.dma[CamPort]);
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getLastPicNumberEx ? e.getLastPicNumberEx(Fg, CamPort, pMem) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}

frameindex_t Fg_getLastPicNumberBlockingEx(Fg_Struct* Fg, frameindex_t PicNr, int CamPort, int Timeout,
                                           dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(Timeout > 0 ? Timeout : 0);
        bool first = true;
        while (true) {
            // Checked under the lock each round; the wait itself holds no lock. An empty answer means "not
            // yet".
            auto r = onInner(Fg, [&](State& s, InnerHandle& h) -> std::optional<frameindex_t> {
                if (first) {
                    if (int code = 0; injected(s, "Fg_getLastPicNumberBlockingEx", nullptr, code)) {
                        return failWith(h, code);
                    }
                    if (!dmaValid(CamPort)) {
                        return failWith(h, kErrInvalid);
                    }
                }
                frameindex_t n = counterOf(h.dma[CamPort]);
                if (n >= PicNr) {
                    return n;
                }
                if (std::chrono::steady_clock::now() >= deadline) {
                    return failWith(h, GRABRT_ERR_TIMEOUT);
                }
                return std::nullopt;
            });
            if (!r) {
                if (!first) {
                    return kErrInvalidGrabber;  // the handle was freed while waiting
                }
                break;
            }
            if (*r) {
                return **r;
            }
            first = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getLastPicNumberBlockingEx
                       ? e.getLastPicNumberBlockingEx(Fg, PicNr, CamPort, Timeout, pMem)
                       : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}

#ifndef GRABRT_OMIT_Fg_FreeGrabber
int Fg_FreeGrabber(Fg_Struct* Fg) {
    return guardInt([&]() -> int {
        State& s = state();
        std::unique_ptr<AppHandle> app;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.inner.find(Fg);
            if (it != s.inner.end()) {
                int code = 0;
                injected(s, "Fg_FreeGrabber", nullptr, code);
                s.inner.erase(it);
                return code;
            }
            auto a = s.apps.find(Fg);
            if (a == s.apps.end()) {
                return kErrInvalidGrabber;
            }
            if (!a->second->entries.freeGrabber) {
                return kErrMissing;  // the applet object cannot be freed without the applet's Fg_FreeGrabber
            }
            app = std::move(a->second);
            s.apps.erase(a);
        }
        int rc = app->entries.freeGrabber(&app->fg);
        dlclose(app->library);
        VexaHwReleaseBoard(app->board.get());
        return rc;
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getLastErrorNumber
int Fg_getLastErrorNumber(Fg_Struct* Fg) {
    return guardInt([&]() -> int {
        if (!Fg) {
            return initError();
        }
        if (auto r = onInner(Fg, [](State&, InnerHandle& h) { return h.lastError; })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getLastErrorNumber ? e.getLastErrorNumber(Fg) : kErrMissing;
        }
        return kErrInvalidGrabber;
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getParameterInfo
RegisterInfo* Fg_getParameterInfo(Fg_Struct* Fg, int CamPort) {
    return guardPtr([&]() -> RegisterInfo* {
        if (auto r = onInner(Fg, [](State& s, InnerHandle& h) -> RegisterInfo* {
                if (int code = 0; injected(s, "Fg_getParameterInfo", nullptr, code)) {
                    failWith(h, code);
                    return nullptr;
                }
                return h.design->rawTree();
            })) {
            return *r;
        }
        AppletEntries e;
        if (appEntries(Fg, e)) {
            return e.getParameterInfo ? e.getParameterInfo(Fg, CamPort) : nullptr;
        }
        return nullptr;
    });
}
#endif

}  // extern "C"

// ---- Forwarded only (an applet never calls these on its inner handle) ----

namespace {

bool isInner(const Fg_Struct* fg) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return findInner(s, fg) != nullptr;
}

// `invalid` for an unknown structure, `onInner` for an inner handle, `missing` when the applet lacks the
// export.
template <typename R, typename Get, typename... A>
R forwardOnly(Fg_Struct* fg, Get get, R invalid, R onInner, R missing, A... args) {
    if (isInner(fg)) {
        return onInner;
    }
    AppletEntries e;
    if (!appEntries(fg, e)) {
        return invalid;
    }
    auto fn = get(e);
    return fn ? fn(fg, args...) : missing;
}

}  // namespace

extern "C" {

int Fg_getNrOfParameter(Fg_Struct* Fg) {
    return guardInt([&] {
        return forwardOnly<int>(
            Fg, [](const AppletEntries& e) { return e.getNrOfParameter; }, kErrInvalidGrabber,
            kErrNotImplemented, kErrMissing);
    });
}

const char* Fg_getParameterName(Fg_Struct* Fg, int index) {
    return guardPtr([&] {
        return forwardOnly<const char*>(
            Fg, [](const AppletEntries& e) { return e.getParameterName; }, nullptr, nullptr, nullptr, index);
    });
}

int Fg_getParameterId(Fg_Struct* Fg, int index) {
    return guardInt([&] {
        return forwardOnly<int>(
            Fg, [](const AppletEntries& e) { return e.getParameterId; }, kErrInvalidGrabber,
            kErrNotImplemented, kErrMissing, index);
    });
}

int Fg_saveConfig(Fg_Struct* Fg, const char* Filename) {
    return guardInt([&] {
        return forwardOnly<int>(
            Fg, [](const AppletEntries& e) { return e.saveConfig; }, kErrInvalidGrabber, kErrNotImplemented,
            kErrMissing, Filename);
    });
}

int Fg_loadConfig(Fg_Struct* Fg, const char* Filename) {
    return guardInt([&] {
        return forwardOnly<int>(
            Fg, [](const AppletEntries& e) { return e.loadConfig; }, kErrInvalidGrabber, kErrNotImplemented,
            kErrMissing, Filename);
    });
}

int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize) {
    return guardInt([&] {
        return forwardOnly<int>(
            Fg, [](const AppletEntries& e) { return e.getParameterInfoXML; }, kErrInvalidGrabber,
            kErrNotImplemented, kErrMissing, port, infoBuffer, infoBufferSize);
    });
}

ShadingMaster* Fg_AllocShading(Fg_Struct* Fg, int set, int port) {
    return guardPtr([&] {
        return forwardOnly<ShadingMaster*>(
            Fg, [](const AppletEntries& e) { return e.allocShading; }, nullptr, nullptr, nullptr, set, port);
    });
}

#define GRABRT_FORWARD_SHADING(name, member, ...)                                                        \
    return guardInt([&] {                                                                                \
        return forwardOnly<int>(                                                                         \
            Fg, [](const AppletEntries& e) { return e.member; }, kErrInvalidGrabber, kErrNotImplemented, \
            kErrMissing, __VA_ARGS__);                                                                   \
    })

int Fg_FreeShading(Fg_Struct* Fg, ShadingMaster* sm) {
    GRABRT_FORWARD_SHADING(Fg_FreeShading, freeShading, sm);
}
int Shad_SetSubValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float sub) {
    GRABRT_FORWARD_SHADING(Shad_SetSubValueLine, setSubValueLine, sm, x, channel, sub);
}
int Shad_SetMultValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float mult) {
    GRABRT_FORWARD_SHADING(Shad_SetMultValueLine, setMultValueLine, sm, x, channel, mult);
}
int Shad_SetFixedPatternNoiseLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, int on) {
    GRABRT_FORWARD_SHADING(Shad_SetFixedPatternNoiseLine, setFixedPatternNoiseLine, sm, x, channel, on);
}
int Shad_GetMaxLine(Fg_Struct* Fg, ShadingMaster* sm) {
    GRABRT_FORWARD_SHADING(Shad_GetMaxLine, getMaxLine, sm);
}
int Shad_GetAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    GRABRT_FORWARD_SHADING(Shad_GetAccess, getAccess, sm);
}
int Shad_FreeAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    GRABRT_FORWARD_SHADING(Shad_FreeAccess, freeAccess, sm);
}
int Shad_WriteActLine(Fg_Struct* Fg, ShadingMaster* sm, int line) {
    GRABRT_FORWARD_SHADING(Shad_WriteActLine, writeActLine, sm, line);
}

uint64_t Fg_getEventMask(Fg_Struct* Fg, const char* name) {
    try {
        return forwardOnly<uint64_t>(
            Fg, [](const AppletEntries& e) { return e.getEventMask; }, uint64_t{0}, uint64_t{0}, uint64_t{0},
            name);
    } catch (...) {
        return 0;
    }
}

const char* Fg_getEventName(Fg_Struct* Fg, uint64_t mask) {
    return guardPtr([&] {
        return forwardOnly<const char*>(
            Fg, [](const AppletEntries& e) { return e.getEventName; }, nullptr, nullptr, nullptr, mask);
    });
}

}  // extern "C"
