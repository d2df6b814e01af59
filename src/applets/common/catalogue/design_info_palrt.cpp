// DesignInfo over the design runtime libpalrt.
#include "design_info.h"
#include "palrt.h"

// A null handle answers 0 registers here, a null name, width 0 and direction 0 below, without
// calling libpalrt.
int PalrtDesignInfo::registerCount() const {
    return design_ != nullptr ? HapGetNrOfRegister(design_) : 0;
}

const char* PalrtDesignInfo::registerName(int number) const {
    return design_ != nullptr ? HapGetRegisterName(design_, number) : nullptr;
}

// A null name goes to libpalrt as "". A null handle gives -1, which listedDirectRegisters drops
// because it keeps only ids 1 to 999,999.
int PalrtDesignInfo::registerId(const char* name) const {
    return design_ != nullptr ? HapGetRegisterByName(design_, name != nullptr ? name : "") : -1;
}

int PalrtDesignInfo::registerWidth(int registerId) const {
    return design_ != nullptr ? HapGetRegisterBitRange(design_, registerId) : 0;
}

int PalrtDesignInfo::registerDirection(int registerId) const {
    return design_ != nullptr ? HapGetRegisterDirection(design_, registerId) : 0;
}

// `out` is left unchanged on false; buildEventMaps counts the events by raising the index until
// this returns false.
bool PalrtDesignInfo::event(int index, DesignEvent& out) const {
    const hap_event_data* e = design_ != nullptr ? HapGetEvent(design_, index) : nullptr;
    if (e == nullptr) {
        return false;
    }
    out.name = e->name;
    out.isFirmwareEvent = e->is_firmware_event;
    return true;
}
