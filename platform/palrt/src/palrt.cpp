// C entry points of the design runtime. No exception leaves them.
#include "palrt.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "design.h"

namespace {

// Each thread keeps its own last error, and the pointer from HapGetLastError stays valid until
// that thread's next call that sets it.
thread_local std::string tLastError;

// Shared by both loaders. On success the error is cleared and ownership passes to the caller, who
// frees the design with HapUnloadHapFile. Parse, allocation and other failures all return null and
// leave a reason.
fpga_design* load(std::string_view text) {
    try {
        std::string error;
        auto design = palrt::parseDesign(text, error);
        if (!design) {
            tLastError = error;
            return nullptr;
        }
        tLastError.clear();
        return design.release();
    } catch (const std::bad_alloc&) {
        tLastError = "out of memory";
    } catch (...) {
        tLastError = "unexpected failure";
    }
    return nullptr;
}

// Looks up a register by its declared number, not its position; returns null for a null design or
// an unknown number.
const palrt::Register* registerOf(fpga_design* design, int reg) {
    if (!design) {
        return nullptr;
    }
    auto it = design->registerById.find(reg);
    return it == design->registerById.end() ? nullptr : &design->registers[it->second];
}

}  // namespace

extern "C" {

fpga_design* HapLoadDesignFromBuffer(const void* buffer, size_t size, int /*flags*/) {
    // A null buffer is accepted only with size 0, which parses as empty text and fails for lack of
    // a header.
    if (!buffer && size) {
        tLastError = "null buffer";
        return nullptr;
    }
    return load(std::string_view(static_cast<const char*>(buffer), buffer ? size : 0));
}

fpga_design* HapLoadHapFileWithType(const char* filename, int boardType, int /*flags*/) {
    try {
        if (!filename || !*filename) {
            tLastError = "no file name";
            return nullptr;
        }
        // Only the CXP board type is loaded.
        if (boardType != HAP_BOARD_TYPE_CXP) {
            tLastError = "board type " + std::to_string(boardType) + " not supported";
            return nullptr;
        }
        std::FILE* f = std::fopen(filename, "rb");
        if (!f) {
            tLastError = std::string("cannot open ") + filename;
            return nullptr;
        }
        std::string text;
        char chunk[65536];
        std::size_t n;
        bool tooLarge = false;
        // Reads 64 KiB at a time and stops as soon as the next chunk would pass
        // kMaxDescriptionBytes, so a larger file is never held in full; a file of exactly 64 MiB
        // still passes.
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
            if (text.size() + n > palrt::kMaxDescriptionBytes) {
                tooLarge = true;
                break;
            }
            text.append(chunk, n);
        }
        // The error flag is read before fclose, and the file is closed before any outcome is
        // reported.
        bool readError = std::ferror(f) != 0;
        std::fclose(f);
        if (tooLarge) {
            tLastError = "description larger than 64 MiB";
            return nullptr;
        }
        if (readError) {
            tLastError = std::string("cannot read ") + filename;
            return nullptr;
        }
        return load(text);
    } catch (const std::bad_alloc&) {
        tLastError = "out of memory";
    } catch (...) {
        tLastError = "unexpected failure";
    }
    return nullptr;
}

void HapUnloadHapFile(fpga_design* design) {
    delete design;
}

const char* HapGetLastError(void) {
    return tLastError.c_str();
}

hap_event_data* HapGetEvent(fpga_design* design, int index) {
    // Only slots filled by an event line are returned; the pointer refers into the design and
    // lives as long as the design does.
    if (!design || index < 0 || index > palrt::kMaxEventIndex || !design->events[index].present) {
        return nullptr;
    }
    return &design->events[index].data;
}

int HapGetNrOfRegister(fpga_design* design) {
    return design ? static_cast<int>(design->registers.size()) : 0;
}

const char* HapGetRegisterName(fpga_design* design, int index) {
    // The index here is a 1-based position in declaration order, not the register number that the
    // other register calls take.
    if (!design || index < 1 || static_cast<std::size_t>(index) > design->registers.size()) {
        return nullptr;
    }
    return design->registers[static_cast<std::size_t>(index) - 1].name.c_str();
}

int HapGetRegisterByName(fpga_design* design, const char* name) {
    if (!design || !name) {
        return -1;
    }
    auto it = design->registerByName.find(std::string_view(name));
    // Returns the register number, which HapGetRegisterBitRange and HapGetRegisterDirection
    // accept, or -1.
    return it == design->registerByName.end() ? -1 : design->registers[it->second].id;
}

int HapGetRegisterBitRange(fpga_design* design, int reg) {
    const palrt::Register* r = registerOf(design, reg);
    return r ? r->width : 0;
}

int HapGetRegisterDirection(fpga_design* design, int reg) {
    const palrt::Register* r = registerOf(design, reg);
    return r ? r->direction : -1;
}

int HapGetNrOfParameter(fpga_design* design) {
    return design ? static_cast<int>(design->parameterViews.size()) : 0;
}

const hap_parameter* HapGetParameter(fpga_design* design, int index) {
    // Parameters and groups are indexed from 0 in declaration order; when the default group is
    // added, it comes last.
    if (!design || index < 0 || static_cast<std::size_t>(index) >= design->parameterViews.size()) {
        return nullptr;
    }
    return &design->parameterViews[static_cast<std::size_t>(index)];
}

int HapGetNrOfGroup(fpga_design* design) {
    return design ? static_cast<int>(design->groups.size()) : 0;
}

const char* HapGetGroup(fpga_design* design, int index) {
    if (!design || index < 0 || static_cast<std::size_t>(index) >= design->groups.size()) {
        return nullptr;
    }
    return design->groups[static_cast<std::size_t>(index)].c_str();
}

const char* HapGetDesignName(fpga_design* design) {
    return design ? design->name.c_str() : "";
}

}  // extern "C"
