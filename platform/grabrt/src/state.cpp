#include "state.h"

#include <cstring>

namespace grabrt {

State& state() {
    static State* s = new State();
    return *s;
}

int& initError() {
    thread_local int code = 0;
    return code;
}

InnerHandle* findInner(State& s, const Fg_Struct* fg) {
    auto it = s.inner.find(fg);
    return it == s.inner.end() ? nullptr : it->second.get();
}

AppHandle* findApp(State& s, const Fg_Struct* fg) {
    auto it = s.apps.find(fg);
    return it == s.apps.end() ? nullptr : it->second.get();
}

// Rules are tried in the order they were added. A matching rule that still has calls to skip
// counts down by one and lets the search go on, so a later rule can still fail the same call. For
// example, nth 3 stores remaining 2, and the third matching call fails.
bool injected(State& s, const char* function, const std::string* path, int& code) {
    for (Rule& r : s.rules) {
        if (r.spent || (!r.anyFunction && r.function != function) ||
            (!r.anyPath && (!path || r.path != *path))) {
            continue;
        }
        if (r.remaining > 0) {
            --r.remaining;
            continue;
        }
        if (!r.sticky) {
            r.spent = true;
        }
        code = r.code;
        return true;
    }
    return false;
}

int applyPreset(const Preset& preset, SimParameter& p) {
    if (preset.type == FG_PARAM_TYPE_CHAR_PTR) {
        return SimDesign::write(p, preset.text.c_str(), preset.type).result;
    }
    if (preset.type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
        FieldParameterAccess fa;
        std::memcpy(&fa, preset.bytes.data(), sizeof fa);
        // The stored descriptor still holds the caller's pointer from preset time, so it is
        // pointed at the preset's own copy of the elements instead.
        fa.ptr = const_cast<unsigned char*>(preset.elements.data());
        return SimDesign::write(p, &fa, preset.type).result;
    }
    return SimDesign::write(p, preset.bytes.data(), preset.type).result;
}

bool isHostParameter(int id) {
    switch (id) {
        case 600:
        case 601:
        case 3050:
        case 3060:
        case 3070:
        case 3080:
        case 3090:
        case 5210:
        case 24092:
            return true;
        default:
            return false;
    }
}

const GrabTestWrite& LogEntry::written() {
    if (run) {
        text = runText(*run);
        run.reset();
        w.text = text.c_str();
    }
    return w;
}

std::uint64_t hostParameterDefault(int id) {
    return id == 600 ? 1000000u : 0u;
}

}  // namespace grabrt
