// Simulated register files, one per board handle.
#include <map>
#include <mutex>
#include <vector>

#include "vexa_hw_test.h"

namespace {

struct Reg {
    int width = 32;
    uint64_t value = 0;
    unsigned writes = 0;
};

struct FailureRule {
    DSdevice* device;
    int reg;
    int ops;
    unsigned remaining;  // matching calls to let through before failing
    bool sticky;
    int code;
    bool spent = false;
};

std::mutex gMutex;
std::map<DSdevice*, std::map<int, Reg>>& boards() {
    static auto* b = new std::map<DSdevice*, std::map<int, Reg>>();
    return *b;
}
std::vector<FailureRule>& rules() {
    static auto* r = new std::vector<FailureRule>();
    return *r;
}

uint64_t maskOf(int width) {
    return width >= 64 ? ~uint64_t{0} : ((uint64_t{1} << width) - 1);
}

// Looks up a register; VEXA_HW_OK and the register, or an error code.
int find(DSdevice* device, int reg, Reg** out) {
    auto b = boards().find(device);
    if (!device || b == boards().end()) {
        return VEXA_HW_ERR_NO_BOARD;
    }
    auto r = b->second.find(reg);
    if (r == b->second.end()) {
        return VEXA_HW_ERR_NO_REGISTER;
    }
    *out = &r->second;
    return VEXA_HW_OK;
}

// Consults the failure rules for one call; returns the code to fail with, or 0.
int injected(DSdevice* device, int reg, int op) {
    for (auto& rule : rules()) {
        if (rule.spent || !(rule.ops & op) || (rule.device && rule.device != device) ||
            (rule.reg && rule.reg != reg)) {
            continue;
        }
        if (rule.remaining > 0) {
            --rule.remaining;
            continue;
        }
        if (!rule.sticky) {
            rule.spent = true;
        }
        return rule.code;
    }
    return 0;
}

// The register of one call, with the failure rules for `op` consulted (0: a test's look or preset, which they
// do not see); null with the code in `rc` when it fails. Called under the lock.
Reg* access(DSdevice* device, int reg, int op, int& rc) {
    Reg* r = nullptr;
    rc = find(device, reg, &r);
    if (rc == VEXA_HW_OK && op) {
        rc = injected(device, reg, op);
    }
    return rc == VEXA_HW_OK ? r : nullptr;
}

int readRegister(DSdevice* device, int reg, uint64_t* value, int op) {
    if (!value) {
        return VEXA_HW_ERR_ARGUMENT;
    }
    std::lock_guard lock(gMutex);
    int rc = VEXA_HW_OK;
    Reg* r = access(device, reg, op, rc);
    if (!r) {
        return rc;
    }
    *value = r->value;
    return VEXA_HW_OK;
}

// Keeps the value within the register's width; only a write the failure rules see (op != 0) is counted.
int writeRegister(DSdevice* device, int reg, uint64_t value, int op) {
    std::lock_guard lock(gMutex);
    int rc = VEXA_HW_OK;
    Reg* r = access(device, reg, op, rc);
    if (!r) {
        return rc;
    }
    r->value = value & maskOf(r->width);
    if (op) {
        ++r->writes;
    }
    return VEXA_HW_OK;
}

}  // namespace

extern "C" {

int VexaRegisterRead(DSdevice* device, int reg, uint64_t* value) {
    return readRegister(device, reg, value, VEXA_HW_OP_READ);
}

int VexaRegisterWrite(DSdevice* device, int reg, uint64_t value) {
    return writeRegister(device, reg, value, VEXA_HW_OP_WRITE);
}

int VexaHwDefineRegister(DSdevice* device, int reg, int width) {
    if (!device || reg <= 0 || width < 1 || width > 64) {
        return VEXA_HW_ERR_ARGUMENT;
    }
    try {
        std::lock_guard lock(gMutex);
        Reg& r = boards()[device][reg];
        r.width = width;
        r.value &= maskOf(width);
        return VEXA_HW_OK;
    } catch (...) {
        return VEXA_HW_ERR_ARGUMENT;
    }
}

void VexaHwReleaseBoard(DSdevice* device) {
    std::lock_guard lock(gMutex);
    boards().erase(device);
    auto& rs = rules();
    for (auto it = rs.begin(); it != rs.end();) {
        it = it->device == device && device ? rs.erase(it) : it + 1;
    }
}

int VexaHwPresetRegister(DSdevice* device, int reg, uint64_t value) {
    return writeRegister(device, reg, value, 0);
}

int VexaHwPeekRegister(DSdevice* device, int reg, uint64_t* value) {
    return readRegister(device, reg, value, 0);
}

unsigned VexaHwWriteCount(DSdevice* device, int reg) {
    std::lock_guard lock(gMutex);
    Reg* r = nullptr;
    return find(device, reg, &r) ? 0u : r->writes;
}

void VexaHwInjectFailure(DSdevice* device, int reg, int ops, unsigned nth, int sticky, int code) {
    try {
        std::lock_guard lock(gMutex);
        rules().push_back({device, reg, ops, nth > 0 ? nth - 1 : 0, sticky != 0, code});
    } catch (...) {
    }
}

void VexaHwClearFailures(void) {
    std::lock_guard lock(gMutex);
    rules().clear();
}

}  // extern "C"
