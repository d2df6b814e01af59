// Test interface (grabrt_test.h).
#include <cstring>
#include <new>

#include "state.h"

using namespace grabrt;

namespace {

// The most recently created live inner handle whose design has `path`, and the parameter.
SimParameter* newestWith(State& s, const std::string& path) {
    InnerHandle* best = nullptr;
    SimParameter* param = nullptr;
    for (auto& [fg, h] : s.inner) {
        SimParameter* p = h->design->byId(h->design->idOf(path));
        // The highest serial wins. When no handle's design has the path, best stays null and the
        // result is null.
        if (p && (!best || h->serial > best->serial)) {
            best = h.get();
            param = p;
        }
    }
    return param;
}

// Byte size of a preset value of a non-array type. A result of 0 makes makePreset reject the type;
// CHAR_PTR and FIELDPARAMACCESS are handled before this is asked.
std::size_t scalarSize(FgParamTypes type) {
    switch (type) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T:
            return 4;
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
        case FG_PARAM_TYPE_DOUBLE:
            return 8;
        case FG_PARAM_TYPE_SIZE_T:
            return sizeof(std::size_t);
        case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT:
            return sizeof(FieldParameterInt);
        case FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE:
            return sizeof(FieldParameterDouble);
        default:
            return 0;
    }
}

// Copies a caller's value into a preset; false for a type that cannot be preset.
bool makePreset(FgParamTypes type, const void* value, Preset& out) {
    out.type = type;
    if (type == FG_PARAM_TYPE_CHAR_PTR) {
        out.text = static_cast<const char*>(value);
        return true;
    }
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
        FieldParameterAccess fa;
        std::memcpy(&fa, value, sizeof fa);
        // Element size follows the descriptor's value type: FIELDPARAMINT elements take their
        // struct size, 32-bit integers take 4, and every other vtype takes 8. For example, count 3
        // of UINT32_T copies 12 bytes.
        const std::size_t element = fa.vtype == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT ? sizeof(FieldParameterInt)
                                    : fa.vtype == FG_PARAM_TYPE_INT32_T || fa.vtype == FG_PARAM_TYPE_UINT32_T
                                        ? 4
                                        : 8;
        // With count 0 a null ptr is accepted and no element is copied.
        if (fa.count > 0 && !fa.ptr) {
            return false;
        }
        // The whole descriptor is kept, including its pointer, which applyPreset later replaces
        // with the copied elements.
        out.bytes.assign(reinterpret_cast<const unsigned char*>(&fa),
                         reinterpret_cast<const unsigned char*>(&fa) + sizeof fa);
        const auto* first = static_cast<const unsigned char*>(fa.ptr);
        out.elements.assign(first, first + element * fa.count);
        return true;
    }
    std::size_t size = scalarSize(type);
    if (size == 0) {
        return false;
    }
    const auto* first = static_cast<const unsigned char*>(value);
    out.bytes.assign(first, first + size);
    return true;
}

}  // namespace

extern "C" {

// Only the test-side records go. Live handles keep their stored values, the host parameters
// already copied into them, and their DMA state.
void GrabTest_Reset(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.log.clear();
    s.rules.clear();
    s.presets.clear();
    s.hostPresets.clear();
    s.unknownNames.clear();
    s.unknownNameSet.clear();
}

size_t GrabTest_UnknownNameCount(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.unknownNames.size();
}

const char* GrabTest_UnknownName(size_t index) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return index < s.unknownNames.size() ? s.unknownNames[index].c_str() : nullptr;
}

int GrabTest_PresetValue(const char* path, FgParamTypes type, const void* value) {
    try {
        if (!path || !value) {
            return kErrInvalid;
        }
        Preset preset;
        if (!makePreset(type, value, preset)) {
            return kErrInvalid;
        }
        State& s = state();
        std::lock_guard lock(s.mutex);
        int rc = kErrInvalid;
        bool found = false;
        // The value reaches every live inner handle whose design has the path, not only the newest
        // one.
        for (auto& [fg, h] : s.inner) {
            if (SimParameter* p = h->design->byId(h->design->idOf(path))) {
                int r = applyPreset(preset, *p);
                // The first non-zero result sticks: results 0, -6000, -2070 give -6000. With no
                // handle having the path, rc stays kErrInvalid, yet the preset is still kept for
                // later handles.
                rc = found && rc ? rc : r;
                found = true;
            }
        }
        // The preset is kept only when no live handle had the path or every live handle took the
        // value.
        if (!found || rc == 0) {
            s.presets.emplace_back(path, std::move(preset));
        }
        return rc;
    } catch (...) {
        return kErrNoMemory;
    }
}

int GrabTest_PresetU32(const char* path, uint32_t value) {
    return GrabTest_PresetValue(path, FG_PARAM_TYPE_UINT32_T, &value);
}

int GrabTest_PresetText(const char* path, const char* text) {
    return GrabTest_PresetValue(path, FG_PARAM_TYPE_CHAR_PTR, text);
}

void GrabTest_PresetHostParameter(int id, unsigned int dma, uint64_t value) {
    try {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // Each (id, dma) pair is set both for handles made later and in every live handle. An
        // allocation failure is dropped because the function reports nothing.
        s.hostPresets[{id, dma}] = value;
        for (auto& [fg, h] : s.inner) {
            h->hostParams[{id, dma}] = value;
        }
    } catch (...) {
    }
}

int GrabTest_GetValue(const char* path, FgParamTypes type, void* value) {
    try {
        if (!path) {
            return kErrInvalid;
        }
        State& s = state();
        std::lock_guard lock(s.mutex);
        // Only the newest live handle that has the path is read, so older handles with the same
        // path are never consulted.
        const SimParameter* p = newestWith(s, path);
        return p ? SimDesign::read(*p, value, type) : kErrInvalid;
    } catch (...) {
        return kErrNoMemory;
    }
}

const char* GrabTest_ValueText(const char* path) {
    try {
        if (!path) {
            return nullptr;
        }
        // The returned pointer refers to this thread's buffer and stays valid until the same
        // thread calls again.
        thread_local std::string text;
        State& s = state();
        std::lock_guard lock(s.mutex);
        const SimParameter* p = newestWith(s, path);
        if (!p) {
            return nullptr;
        }
        text = SimDesign::valueText(*p);
        return text.c_str();
    } catch (...) {
        return nullptr;
    }
}

const char* GrabTest_DesignValues(const Fg_Struct* fg) {
    try {
        thread_local std::string text;
        State& s = state();
        std::lock_guard lock(s.mutex);
        const InnerHandle* h = findInner(s, fg);
        // An application handle is mapped to the inner handle on the same board. If several share
        // it, the last match in the map's address order is used.
        if (const AppHandle* app = h ? nullptr : findApp(s, fg)) {
            for (const auto& [inner, candidate] : s.inner) {
                if (candidate->board == app->board.get()) {
                    h = candidate.get();
                }
            }
        }
        if (!h) {
            return nullptr;
        }
        // One "path=value" line per parameter, in description order.
        text.clear();
        for (const SimParameter& p : h->design->parameters()) {
            text.append(p.path).append(1, '=').append(SimDesign::valueText(p)).append(1, '\n');
        }
        return text.c_str();
    } catch (...) {
        return nullptr;
    }
}

int GrabTest_IdOf(const char* path) {
    try {
        if (!path) {
            return 0;
        }
        State& s = state();
        std::lock_guard lock(s.mutex);
        InnerHandle* best = nullptr;
        for (auto& [fg, h] : s.inner) {
            // The id is taken from the newest handle whose design knows the path, then asked of
            // that handle again.
            if (h->design->idOf(path) && (!best || h->serial > best->serial)) {
                best = h.get();
            }
        }
        return best ? best->design->idOf(path) : 0;
    } catch (...) {
        return 0;
    }
}

size_t GrabTest_WriteCount(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.log.size();
}

const GrabTestWrite* GrabTest_Write(size_t index) {
    try {
        State& s = state();
        std::lock_guard lock(s.mutex);
        // Reading an entry may turn its stored run into text once. The pointer stays valid until
        // the entry is removed by GrabTest_ClearWrites or GrabTest_Reset.
        return index < s.log.size() ? &s.log[index].written() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void GrabTest_ClearWrites(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

void GrabTest_InjectFailure(const char* function, const char* path, unsigned int nth, int sticky, int code) {
    try {
        Rule r;
        r.anyFunction = function == nullptr;
        r.function = function ? function : "";
        r.anyPath = path == nullptr;
        r.path = path ? path : "";
        // nth is one-based: 0 and 1 both fail the first matching call, and 3 lets two matching
        // calls pass first.
        r.remaining = nth > 0 ? nth - 1 : 0;
        r.sticky = sticky != 0;
        r.code = code;
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.rules.push_back(std::move(r));
    } catch (...) {
    }
}

void GrabTest_ClearFailures(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.rules.clear();
}

void GrabTest_SetPictureNumber(unsigned int dma, frameindex_t number) {
    // A dma index at or beyond kDmaCount is ignored. Otherwise every live inner handle stops its
    // acquisition on that DMA and holds the counter at number.
    if (dma >= static_cast<unsigned>(kDmaCount)) {
        return;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& [fg, h] : s.inner) {
        h->dma[dma].acquiring = false;
        h->dma[dma].frozen = number;
    }
}

int GrabTest_InnerHandleCount(void) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.inner.size());
}

const char* GrabTest_InnerHapName(const Fg_Struct* inner) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    InnerHandle* h = findInner(s, inner);
    // The name points into the handle and lasts only while the handle lives.
    return h ? h->hapName.c_str() : nullptr;
}

int GrabTest_InnerFlags(const Fg_Struct* inner) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    InnerHandle* h = findInner(s, inner);
    return h ? h->flags : 0;
}

}  // extern "C"
