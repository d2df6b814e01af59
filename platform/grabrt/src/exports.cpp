// The exported Fg_* / Shad_* names. Each serves both kinds of handle: an inner handle (handed to an applet by
// Fg_InitHandle*) is served from its simulated design; an application-side structure (from GrabHost_Open) is
// forwarded to the applet's export of the same name. No exception leaves these functions.
#include <dlfcn.h>

#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "state.h"
#include "vexa_hw_test.h"

using namespace grabrt;

namespace {

// Returned by the forward-only int exports when they are given an inner handle, because inner
// handles do not serve those calls.
constexpr int kErrNotImplemented = -2130;

// Keeps exceptions from crossing the C boundary. std::bad_alloc becomes kErrNoMemory and anything
// else becomes kErrUnexpected. The return type follows f, so frameindex_t callers get the same
// codes widened to that type.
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

// The pointer counterpart of guardInt. Every exception becomes null, so a caller cannot tell an
// allocation failure from any other failure.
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
    // The lock is held for the whole call of f. The optional tells "not an inner handle" (empty)
    // apart from f's own result, so a lambda that itself returns an optional yields a nested
    // optional.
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
    // The entry table is copied under the lock, and the applet's export is called only after this
    // function returns. That means the export runs without the state lock held, even if it calls
    // these exports on its inner handle.
    State& s = state();
    std::lock_guard lock(s.mutex);
    AppHandle* a = findApp(s, fg);
    if (!a) {
        return false;
    }
    out = a->entries;
    return true;
}

// Calls the applet's export `member` of an application-side structure: `invalid` when fg is none, `missing`
// when the applet lacks the export.
template <typename R, typename M, typename... A>
R forward(Fg_Struct* fg, M AppletEntries::*member, R invalid, R missing, A... args) {
    // A null entry means the applet library lacks that export, and the call answers `missing`.
    AppletEntries e;
    if (!appEntries(fg, e)) {
        return invalid;
    }
    auto fn = e.*member;
    return fn ? fn(fg, args...) : missing;
}

// Serves an inner handle with inner(state, handle) under the lock; anything else goes to the applet's export.
template <typename R, typename Inner, typename M, typename... A>
R serve(Fg_Struct* fg, Inner&& inner, M AppletEntries::*member, A... args) {
    // The inner-handle check comes first. A pointer that is neither kind of handle ends in forward
    // and gets kErrInvalidGrabber converted to R, and a missing applet export gets kErrMissing.
    if (auto r = onInner(fg, std::forward<Inner>(inner))) {
        return *r;
    }
    return forward<R>(fg, member, R{kErrInvalidGrabber}, R{kErrMissing}, args...);
}

// Stores code as the handle's last error, which Fg_getLastErrorNumber reports for inner handles,
// and passes it through as the return value.
int failWith(InnerHandle& h, int code) {
    h.lastError = code;
    return code;
}

// The start of a call on one DMA channel: the failure rules for `function`, then the channel's range. 0 to go
// on, else the code, stored as the handle's last error.
int dmaCallRefused(State& s, InnerHandle& h, const char* function, long long dma) {
    // The failure rules are checked before the range, so an injected code wins even for an index
    // that is out of range. dma is a long long, so an unsigned DmaIndex of 4294967295 stays large
    // instead of becoming -1, and a negative CamPort stays negative; both are refused with
    // kErrInvalid.
    if (int code = 0; injected(s, function, nullptr, code)) {
        return failWith(h, code);
    }
    return dma >= 0 && dma < kDmaCount ? 0 : failWith(h, kErrInvalid);
}

// While acquiring, the counter is the number of milliseconds since start, capped at limit only
// when limit is above 0. For example, 250 ms after start with limit 100 it answers 100, and with
// limit 0 it answers 250. After a stop it answers the frozen value.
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

// The entry owns its path and text strings, and w.path and w.text point into them. The pointers
// handed out by GrabTest_Write therefore live exactly as long as the entry does.
void logWrite(State& s, const InnerHandle& h, const std::string& path, int id, unsigned dma,
              FgParamTypes type, Access&& a) {
    LogEntry& e = s.log.emplace_back();
    e.path = path;
    e.text = std::move(a.text);
    e.run = std::move(a.run);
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
    IntValue v;
    if (!takeInteger(value, type, v)) {
        return a;
    }
    out = v.bits();
    a.number = out;
    a.text = v.negative ? std::to_string(v.s) : std::to_string(v.u);
    a.result = v.negative ? kErrRejected : 0;
    return a;
}

// An (id, dma) pair that was never written or preset falls back to hostParameterDefault(id). A
// type that putInteger cannot fill gives kErrInvalid.
int hostRead(const InnerHandle& h, int id, unsigned dma, void* value, FgParamTypes type) {
    auto it = h.hostParams.find({id, dma});
    std::uint64_t v = it == h.hostParams.end() ? hostParameterDefault(id) : it->second;
    return putInteger(v, type, value) ? 0 : kErrInvalid;
}

// A null value fails before anything is logged. An id that is neither a design parameter nor a
// host parameter consults only path-less failure rules and is not logged either. Every other call
// is logged, whether it fails or not.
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
    // A static empty string, so the path reference below stays valid for host parameters, which
    // log the path "".
    static const std::string kHostPath;
    const std::string& path = p ? p->path : kHostPath;
    Access a;
    // On an injected failure the value is still formatted, through a copy of the parameter or a
    // discarded host value. The log therefore shows what would have been written, while the store,
    // the host map and the design's reaction stay untouched.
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
        // The design reacts, for example to a queue clear, only after a write that succeeded.
        a = SimDesign::write(*p, value, type);
        if (a.result == 0) {
            h.design->reactTo(*p);
        }
    } else {
        std::uint64_t v = 0;
        a = hostWrite(value, type, v);
        if (a.result == 0) {
            // Host values are stored per (id, DMA index) and only when the write was accepted.
            h.hostParams[{id, dma}] = v;
        }
    }
    // rc is read before `a` is moved into the log.
    const int rc = a.result;
    logWrite(s, h, path, id, dma, type, std::move(a));
    return rc ? failWith(h, rc) : 0;
}

// The failure rules are consulted even for unknown ids, with no path. After that, a design id
// reads from the store, a host id reads per DMA index, and any other id gives kErrInvalid.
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

// There is no handle yet to hold an error, so failures go to initError(). An injected rule is
// checked before the null-design test.
Fg_Struct* initHandleLocked(const char* function, const char* hapName, DSdevice* hwhandle,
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
    // Each remembered preset is looked up by path in the new design, and presets for paths this
    // design lacks are skipped. The host presets are then copied as a whole map.
    for (const auto& [path, preset] : s.presets) {
        if (SimParameter* p = h->design->byId(h->design->idOf(path))) {
            applyPreset(preset, *p);
        }
    }
    h->hostParams = s.hostPresets;
    if (hwhandle) {
        int n = HapGetNrOfRegister(design);
        // Register indexes run from 1 to n inclusive. Each register's name is turned back into its
        // id, and that id is defined on the board with the design's bit range. Without a board, no
        // registers are defined.
        for (int i = 1; i <= n; ++i) {
            int reg = HapGetRegisterByName(design, HapGetRegisterName(design, i));
            VexaHwDefineRegister(hwhandle, reg, HapGetRegisterBitRange(design, reg));
        }
    }
    // The address is taken before the move. Moving the unique_ptr does not move the InnerHandle,
    // so the registry key still points at the handle's own fg.
    Fg_Struct* fg = &h->fg;
    s.inner.emplace(fg, std::move(h));
    return fg;
}

// A failure leaves its code for Fg_getLastErrorNumber(NULL).
[[maybe_unused]] Fg_Struct* initHandle(const char* function, const char* hapName, DSdevice* hwhandle,
                                       fpga_design* design, int flags) noexcept {
    try {
        return initHandleLocked(function, hapName, hwhandle, design, flags);
    } catch (const std::bad_alloc&) {
        initError() = kErrNoMemory;
    } catch (...) {
        initError() = kErrUnexpected;
    }
    return nullptr;
}

}  // namespace

extern "C" {

#ifndef GRABRT_OMIT_Fg_InitHandleSlaveAware
Fg_Struct* Fg_InitHandleSlaveAware(const char* hapName, DSdevice* hwhandle, fpga_design* design, int flags) {
    return initHandle("Fg_InitHandleSlaveAware", hapName, hwhandle, design, flags);
}
#endif

#ifndef GRABRT_OMIT_Fg_InitHandle
// flags -1 marks a handle made by Fg_InitHandle, and GrabTest_InnerFlags reports it.
Fg_Struct* Fg_InitHandle(const char* hapName, DSdevice* hwhandle, fpga_design* design) {
    return initHandle("Fg_InitHandle", hapName, hwhandle, design, -1);
}
#endif

int Fg_getAppletId(Fg_Struct* Fg, const char* Appletname) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg,
            [](State& s, InnerHandle& h) {
                int code = 0;
                // An inner handle answers 0 unless a failure rule applies.
                return injected(s, "Fg_getAppletId", nullptr, code) ? failWith(h, code) : 0;
            },
            &AppletEntries::getAppletId, Appletname);
    });
}

#ifndef GRABRT_OMIT_Fg_setParameterWithType
int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg, [&](State& s, InnerHandle& h) { return innerSet(s, h, Parameter, Value, DmaIndex, type); },
            &AppletEntries::setParameterWithType, Parameter, Value, DmaIndex, type);
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getParameterWithType
int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg, [&](State& s, InnerHandle& h) { return innerGet(s, h, Parameter, Value, DmaIndex, type); },
            &AppletEntries::getParameterWithType, Parameter, Value, DmaIndex, type);
    });
}
#endif

#ifndef GRABRT_OMIT_Fg_getParameterIdByName
int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg,
            [&](State& s, InnerHandle& h) {
                // A null name skips any path-limited rule and answers 0 without being recorded. An
                // unknown non-null name enters unknownNames only the first time the set accepts
                // it, which keeps the order of first asking.
                std::string n = name ? name : "";
                if (int code = 0; injected(s, "Fg_getParameterIdByName", name ? &n : nullptr, code)) {
                    return failWith(h, code);
                }
                int id = name ? h.design->idOf(n) : 0;
                if (name && id == 0 && s.unknownNameSet.insert(n).second) {
                    s.unknownNames.push_back(n);
                }
                return id;
            },
            &AppletEntries::getParameterIdByName, name);
    });
}
#endif

frameindex_t Fg_getStatusEx(Fg_Struct* Fg, int Param, frameindex_t Data, unsigned int DmaIndex,
                            dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        return serve<frameindex_t>(
            Fg,
            [&](State& s, InnerHandle& h) -> frameindex_t {
                // Param and Data are not used for inner handles, so every query answers the
                // picture counter.
                if (int rc = dmaCallRefused(s, h, "Fg_getStatusEx", DmaIndex)) {
                    return rc;
                }
                return counterOf(h.dma[DmaIndex]);
            },
            &AppletEntries::getStatusEx, Param, Data, DmaIndex, pMem);
    });
}

#ifndef GRABRT_OMIT_Fg_AcquireEx
int Fg_AcquireEx(Fg_Struct* Fg, int CamPort, frameindex_t PicCount, int nFlag, dma_mem* memHandle) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg,
            [&](State& s, InnerHandle& h) {
                if (int rc = dmaCallRefused(s, h, "Fg_AcquireEx", CamPort)) {
                    return rc;
                }
                // The counter restarts at 0 even when the channel is already acquiring. A PicCount
                // of 0 or less leaves it uncapped, because counterOf clamps only when limit is
                // above 0.
                DmaState& d = h.dma[CamPort];
                d.acquiring = true;
                d.start = std::chrono::steady_clock::now();
                d.limit = PicCount;
                d.frozen = 0;
                return 0;
            },
            &AppletEntries::acquireEx, CamPort, PicCount, nFlag, memHandle);
    });
}
#endif

int Fg_stopAcquireEx(Fg_Struct* Fg, int CamPort, dma_mem* memHandle, int nFlag) {
    return guardInt([&]() -> int {
        return serve<int>(
            Fg,
            [&](State& s, InnerHandle& h) {
                if (int rc = dmaCallRefused(s, h, "Fg_stopAcquireEx", CamPort)) {
                    return rc;
                }
                DmaState& d = h.dma[CamPort];
                // The count is frozen before acquiring is cleared. counterOf reads acquiring, so
                // clearing it first would freeze the old frozen value instead of the current
                // count.
                d.frozen = counterOf(d);
                d.acquiring = false;
                return 0;
            },
            &AppletEntries::stopAcquireEx, CamPort, memHandle, nFlag);
    });
}

frameindex_t Fg_getLastPicNumberEx(Fg_Struct* Fg, int CamPort, dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        return serve<frameindex_t>(
            Fg,
            [&](State& s, InnerHandle& h) -> frameindex_t {
                if (int rc = dmaCallRefused(s, h, "Fg_getLastPicNumberEx", CamPort)) {
                    return rc;
                }
                return counterOf(h.dma[CamPort]);
            },
            &AppletEntries::getLastPicNumberEx, CamPort, pMem);
    });
}

frameindex_t Fg_getLastPicNumberBlockingEx(Fg_Struct* Fg, frameindex_t PicNr, int CamPort, int Timeout,
                                           dma_mem* pMem) {
    return guardInt([&]() -> frameindex_t {
        // The deadline is fixed once, and a negative or zero Timeout means the first round that
        // finds the counter short times out immediately. For example, PicNr 5 on a counter started
        // 2 ms ago loops in steps of about 1 ms until the counter reaches 5.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(Timeout > 0 ? Timeout : 0);
        bool first = true;
        while (true) {
            // Checked under the lock each round; the wait itself holds no lock. An empty answer means "not
            // yet".
            auto r = onInner(Fg, [&](State& s, InnerHandle& h) -> std::optional<frameindex_t> {
                // The range and the failure rules are checked only in the first round, so the
                // later rounds compare only the counter and the deadline.
                if (first) {
                    if (int rc = dmaCallRefused(s, h, "Fg_getLastPicNumberBlockingEx", CamPort)) {
                        return rc;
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
                // On the first round, a pointer that is not an inner handle falls through to the
                // applet's export.
                break;
            }
            if (*r) {
                return **r;
            }
            first = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return forward<frameindex_t>(Fg, &AppletEntries::getLastPicNumberBlockingEx, kErrInvalidGrabber,
                                     kErrMissing, PicNr, CamPort, Timeout, pMem);
    });
}

#ifndef GRABRT_OMIT_Fg_FreeGrabber
int Fg_FreeGrabber(Fg_Struct* Fg) {
    return guardInt([&]() -> int {
        State& s = state();
        std::unique_ptr<AppHandle> app;
        {
            std::lock_guard lock(s.mutex);
            // An inner handle is erased even when a failure rule hands back a code, so a failed
            // free still frees it.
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
            // Without the applet's export, the structure stays registered and nothing is released.
            if (!a->second->entries.freeGrabber) {
                return kErrMissing;  // the applet object cannot be freed without the applet's Fg_FreeGrabber
            }
            // The entry is taken out of the registry under the lock, so later calls with this
            // pointer get kErrInvalidGrabber. The applet's free then runs without the lock.
            app = std::move(a->second);
            s.apps.erase(a);
        }
        // The applet's Fg_FreeGrabber runs before dlclose because its code lives in that library.
        // The board is released last.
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
        // A null pointer always reports the calling thread's last init failure and is never
        // forwarded.
        if (!Fg) {
            return initError();
        }
        // For inner handles this is the code of the last failed call. A successful call does not
        // reset it.
        return serve<int>(
            Fg, [](State&, InnerHandle& h) { return h.lastError; }, &AppletEntries::getLastErrorNumber);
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
                // The tree belongs to the design and lives as long as the inner handle. CamPort
                // does not select anything for inner handles.
                return h.design->rawTree();
            })) {
            return *r;
        }
        return forward<RegisterInfo*>(Fg, &AppletEntries::getParameterInfo, nullptr, nullptr, CamPort);
    });
}
#endif

}  // extern "C"

// ---- Forwarded only (an applet never calls these on its inner handle) ----

namespace {

// The lock is released before forward takes it again, so the two steps are separate critical
// sections.
bool isInner(const Fg_Struct* fg) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return findInner(s, fg) != nullptr;
}

// `invalid` for an unknown structure, `onInner` for an inner handle, `missing` when the applet lacks the
// export.
template <typename R, typename M, typename... A>
R forwardOnly(Fg_Struct* fg, M AppletEntries::*member, R invalid, R onInner, R missing, A... args) {
    // An inner handle gets the fixed `onInner` answer without any applet call.
    return isInner(fg) ? onInner : forward<R>(fg, member, invalid, missing, args...);
}

// An int export that an inner handle does not serve, with the usual answers.
template <typename M, typename... A>
int forwardInt(Fg_Struct* fg, M AppletEntries::*member, A... args) noexcept {
    // For ints, an unknown pointer gives kErrInvalidGrabber, an inner handle kErrNotImplemented,
    // and a missing export kErrMissing.
    return guardInt([&] {
        return forwardOnly<int>(fg, member, kErrInvalidGrabber, kErrNotImplemented, kErrMissing, args...);
    });
}

// A pointer export that an inner handle does not serve: null for every failure.
template <typename R, typename M, typename... A>
R* forwardPtr(Fg_Struct* fg, M AppletEntries::*member, A... args) noexcept {
    // Unknown pointer, inner handle, missing export and exception all give null, so a caller
    // cannot tell them apart.
    return guardPtr([&] { return forwardOnly<R*>(fg, member, nullptr, nullptr, nullptr, args...); });
}

}  // namespace

extern "C" {

int Fg_getNrOfParameter(Fg_Struct* Fg) {
    return forwardInt(Fg, &AppletEntries::getNrOfParameter);
}

const char* Fg_getParameterName(Fg_Struct* Fg, int index) {
    // Forwards the applet's answer for `index` as it is. Any failure gives null.
    return forwardPtr<const char>(Fg, &AppletEntries::getParameterName, index);
}

int Fg_getParameterId(Fg_Struct* Fg, int index) {
    return forwardInt(Fg, &AppletEntries::getParameterId, index);
}

int Fg_saveConfig(Fg_Struct* Fg, const char* Filename) {
    return forwardInt(Fg, &AppletEntries::saveConfig, Filename);
}

int Fg_loadConfig(Fg_Struct* Fg, const char* Filename) {
    return forwardInt(Fg, &AppletEntries::loadConfig, Filename);
}

int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize) {
    return forwardInt(Fg, &AppletEntries::getParameterInfoXML, port, infoBuffer, infoBufferSize);
}

ShadingMaster* Fg_AllocShading(Fg_Struct* Fg, int set, int port) {
    // A ShadingMaster comes only from the applet. It is null for an inner handle or when the
    // applet lacks the export.
    return forwardPtr<ShadingMaster>(Fg, &AppletEntries::allocShading, set, port);
}

int Fg_FreeShading(Fg_Struct* Fg, ShadingMaster* sm) {
    // The Shad_* exports below forward the same way, passing sm through to the applet untouched.
    return forwardInt(Fg, &AppletEntries::freeShading, sm);
}
int Shad_SetSubValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float sub) {
    return forwardInt(Fg, &AppletEntries::setSubValueLine, sm, x, channel, sub);
}
int Shad_SetMultValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float mult) {
    return forwardInt(Fg, &AppletEntries::setMultValueLine, sm, x, channel, mult);
}
int Shad_SetFixedPatternNoiseLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, int on) {
    return forwardInt(Fg, &AppletEntries::setFixedPatternNoiseLine, sm, x, channel, on);
}
int Shad_GetMaxLine(Fg_Struct* Fg, ShadingMaster* sm) {
    return forwardInt(Fg, &AppletEntries::getMaxLine, sm);
}
int Shad_GetAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    return forwardInt(Fg, &AppletEntries::getAccess, sm);
}
int Shad_FreeAccess(Fg_Struct* Fg, ShadingMaster* sm) {
    return forwardInt(Fg, &AppletEntries::freeAccess, sm);
}
int Shad_WriteActLine(Fg_Struct* Fg, ShadingMaster* sm, int line) {
    return forwardInt(Fg, &AppletEntries::writeActLine, sm, line);
}

uint64_t Fg_getEventMask(Fg_Struct* Fg, const char* name) {
    // guardInt is not used here, because its negative error codes would turn into huge masks once
    // converted to uint64_t. Every failure and every exception gives 0 instead.
    try {
        return forwardOnly<uint64_t>(Fg, &AppletEntries::getEventMask, 0, 0, 0, name);
    } catch (...) {
        return 0;
    }
}

const char* Fg_getEventName(Fg_Struct* Fg, uint64_t mask) {
    // The mask goes unchanged to the applet, and every failure answers null.
    return forwardPtr<const char>(Fg, &AppletEntries::getEventName, mask);
}

}  // extern "C"
