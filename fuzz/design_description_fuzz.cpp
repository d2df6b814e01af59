// Fuzzes the design description reader: any input is either refused with a reason or loaded into a design
// whose every answer can be read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "palrt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fpga_design* d = HapLoadDesignFromBuffer(data, size, 1);
    if (!d) {
        if (std::strlen(HapGetLastError()) == 0) {
            __builtin_trap();  // a refusal always has a reason
        }
        return 0;
    }
    size_t sink = std::strlen(HapGetDesignName(d));
    for (int i = 0; i < HapGetNrOfParameter(d); ++i) {
        const hap_parameter* p = HapGetParameter(d, i);
        sink += std::strlen(p->path) + std::strlen(p->group) + std::strlen(p->initialText);
        if (p->type != HAP_PARAM_STRING) {
            sink += p->initial[p->count - 1].u & 1;
        }
        for (unsigned e = 0; e < p->nrOfEntries; ++e) {
            sink += std::strlen(p->entries[e].name);
        }
    }
    for (int i = 0; i < HapGetNrOfGroup(d); ++i) {
        sink += std::strlen(HapGetGroup(d, i));
    }
    for (int i = 1; i <= HapGetNrOfRegister(d); ++i) {
        int reg = HapGetRegisterByName(d, HapGetRegisterName(d, i));
        sink += static_cast<size_t>(HapGetRegisterBitRange(d, reg) + HapGetRegisterDirection(d, reg));
    }
    for (int i = 0; i < 130; ++i) {
        if (hap_event_data* e = HapGetEvent(d, i)) {
            sink += std::strlen(e->name);
        }
    }
    HapUnloadHapFile(d);
    return static_cast<int>(sink & 0);
}
