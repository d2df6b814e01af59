/*
 * Builds and owns, per port, a tree of parameter descriptions made of groups and typed leaves
 * (integer, 64-bit, double, field, enum and string) stored as RegisterInfo records. Each record is
 * made through createRecord, which puts it in the port's allRegInfo list at once; that list owns
 * the records, and destroy walks it to free each record's texts and payload arrays. Groups without
 * a parent form a doubly linked top-level list per port headed by mGlobRegInfo, which
 * getRegisterInfo and getNextRegisterInfo walk; every other record sits in its parent group's
 * elements array. Records can be added only until finalize marks the port, and init empties the
 * port and opens it again.
 */
#include "parameter_info.h"

#include <cstring>
#include <new>

#include "vexa/fg_errors.h"

namespace {

// Private copy of a caller's text; null stays null.
char* copyText(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    // The +1 keeps the terminating zero, so the copy is a complete C string; "abc" gives 4 bytes.
    const size_t len = std::strlen(text) + 1;
    char* copy = new char[len];
    std::memcpy(copy, text, len);
    return copy;
}

// Unlike copyText, it returns null instead of throwing when memory runs out, and it expects
// non-null text; addEnumNameValue passes "" for a null name and turns a null result into an error
// code.
char* copyTextNoThrow(const char* text) {
    const size_t len = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[len];
    if (copy != nullptr) {
        std::memcpy(copy, text, len);
    }
    return copy;
}

void releaseText(const char* text) {
    // delete[] on null does nothing, so texts left null by copyText or by the zeroed record need
    // no check.
    delete[] text;
}

bool isGroup(const RegisterInfo* reg) {
    // Only a non-null group record can take children; addGroupInfo and addLeaf check parents with
    // this.
    return reg != nullptr && reg->format == REG_FORMAT_GROUP;
}

}  // namespace

// Each port's list is still empty here, so init only sets the head to null and opens the port for
// adding.
Fg_ParameterInfo::Fg_ParameterInfo() : mGlobRegInfo{}, groupAutoIndex(0), allRegInfo{}, allRegFinalized{} {
    for (int port = 0; port < kPortCount; ++port) {
        init(port);
    }
}

Fg_ParameterInfo::~Fg_ParameterInfo() {
    // Every port's records are released, together with the texts and arrays they hold.
    for (int port = 0; port < kPortCount; ++port) {
        destroy(port);
    }
}

// Adding needs a port in 0..kPortCount-1 that has not been finalized.
bool Fg_ParameterInfo::canAdd(int port) const {
    return port >= 0 && port < kPortCount && !allRegFinalized[port];
}

void Fg_ParameterInfo::init(int port) {
    // Records are released first, because the head pointer only points into records that the list
    // owns.
    destroy(port);
    mGlobRegInfo[port] = nullptr;
    allRegFinalized[port] = false;
}

void Fg_ParameterInfo::destroy(int port) {
    // Walks the owning list rather than the tree, so each record is freed once, whatever its group
    // or depth.
    for (RegisterInfo* reg : allRegInfo[port]) {
        releaseText(reg->name);
        releaseText(reg->parentName);
        releaseText(reg->parameterName);
        releaseText(reg->unit);
        switch (reg->format) {
            case REG_FORMAT_ENUM:
                // nrOfElements is set only after all three arrays exist (see addInfoEnum), so this
                // loop never reads an array that was not allocated; null names are fine for
                // delete[].
                for (int i = 0; i < reg->u.eReg.nrOfElements; ++i) {
                    delete[] reg->u.eReg.enumNames[i];
                    delete[] reg->u.eReg.enumDefName[i];
                }
                delete[] reg->u.eReg.enumNames;
                delete[] reg->u.eReg.enumValues;
                delete[] reg->u.eReg.enumDefName;
                break;
            case REG_FORMAT_STRING:
                delete[] reg->u.sReg.FileExtension;
                break;
            case REG_FORMAT_GROUP:
                // The children are records of the same list and go on their own turn.
                delete[] reg->u.gReg.elements;
                break;
            default:
                break;
        }
        delete reg;
    }
    // The vector is left empty so that a later init or the destructor has nothing left to free a
    // second time.
    allRegInfo[port].clear();
}

void Fg_ParameterInfo::finalize(int port) {
    // An out-of-range port is ignored; after this, canAdd refuses every add for the port until
    // init.
    if (port >= 0 && port < kPortCount) {
        noteChange();
        allRegFinalized[port] = true;
    }
}

RegisterInfo* Fg_ParameterInfo::getRegisterInfo(int Port) {
    if (Port < 0 || Port >= kPortCount) {
        return nullptr;
    }
    return mGlobRegInfo[Port];
}

RegisterInfo* Fg_ParameterInfo::getNextRegisterInfo(RegisterInfo* reg, int Port) {
    if (reg != nullptr) {
        // Follows only the top-level chain; a group's children are reached through its elements
        // array, never through next.
        return reg->next;
    }
    return getRegisterInfo(Port);
}

// A zeroed record owned by the port's list from the start, so that a failure while it is being filled
// leaves nothing behind that the destructor would not release.
RegisterInfo* Fg_ParameterInfo::createRecord(int port) {
    noteChange();
    // Reserving before the allocation means push_back cannot throw once the record exists, so a
    // bad_alloc here leaks nothing and no record is ever left without an owner.
    allRegInfo[port].reserve(allRegInfo[port].size() + 1);
    auto* reg = new RegisterInfo;
    std::memset(reg, 0, sizeof *reg);  // the whole union too, not only its first member
    allRegInfo[port].push_back(reg);
    reg->port = port;
    return reg;
}

// Appends `child` to the group `parent`; the child array grows by exactly one entry.
void Fg_ParameterInfo::appendChild(RegisterInfo* parent, RegisterInfo* child) {
    GroupReg& group = parent->u.gReg;
    const int count = group.nrOfElements + 1;
    // Builds an array one slot larger, copies the old pointers, puts the child at the group's
    // autoIndex and counts it. For example, a group with 2 children and autoIndex 2 gets a 3-slot
    // array with the child at index 2, and then autoIndex and nrOfElements both become 3. The old
    // array is freed only after this, so a failed allocation leaves the group as it was.
    auto** elements = new RegisterInfo*[count];
    for (int i = 0; i < group.nrOfElements; ++i) {
        elements[i] = group.elements[i];
    }
    child->index = group.autoIndex;
    elements[child->index] = child;
    ++group.autoIndex;
    group.nrOfElements = count;
    delete[] group.elements;
    group.elements = elements;
}

RegisterInfo* Fg_ParameterInfo::addGroupInfo(int port, RegisterInfo* parent, const char* name) {
    if (!canAdd(port)) {
        return nullptr;
    }
    // A null parent makes a top-level group; a parent that is not a group is refused before any
    // record is made.
    if (parent != nullptr && !isGroup(parent)) {
        return nullptr;
    }
    RegisterInfo* reg = createRecord(port);
    reg->format = REG_FORMAT_GROUP;
    reg->name = copyText(name);
    if (parent == nullptr) {
        // New top-level groups go in front. Adding A and then B gives head B, with B->next A and
        // A->previous B, so a walk from the head meets the latest group first.
        if (mGlobRegInfo[port] != nullptr) {
            mGlobRegInfo[port]->previous = reg;
            reg->next = mGlobRegInfo[port];
        }
        mGlobRegInfo[port] = reg;
        return reg;
    }
    // A child group stores one more depth than its parent and a copy of the parent's name, and it
    // joins the parent's elements array, not the top-level list.
    reg->depth = parent->depth + 1;
    reg->parentName = copyText(parent->name);
    appendChild(parent, reg);
    return reg;
}

// The part every leaf shares; the caller writes the payload and then links the record into its parent.
RegisterInfo* Fg_ParameterInfo::addLeaf(REG_FORMAT format, RegisterInfo* parent, const char* name,
                                        const char* paramName, int accessFlags, int rangeFlags,
                                        int visibilityFlags, const char* unit, int id, int port) {
    // A leaf needs a group parent; unlike addGroupInfo, a null parent is refused here.
    if (!canAdd(port) || !isGroup(parent)) {
        return nullptr;
    }
    RegisterInfo* reg = createRecord(port);
    reg->format = format;
    reg->name = copyText(name);
    reg->parameterName = copyText(paramName);
    reg->unit = copyText(unit);
    reg->accessFlags = accessFlags;
    reg->rangeFlags = rangeFlags;
    reg->visibilityFlags = visibilityFlags;
    reg->id = id;
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt(RegisterInfo* parent, const char* name, const char* paramName,
                                            unsigned int from, unsigned int to, unsigned int steps,
                                            int accessFlags, int rangeFlags, int visibilityFlags,
                                            const char* unit, int id, int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_UINT, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    // addLeaf refused the port or the parent, and no record was made.
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.uiReg.from = from;
    reg->u.uiReg.to = to;
    reg->u.uiReg.steps = steps;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoInt(RegisterInfo* parent, const char* name, const char* paramName,
                                           int from, int to, int steps, int accessFlags, int rangeFlags,
                                           int visibilityFlags, const char* unit, int id, int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_INT, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.iReg.from = from;
    reg->u.iReg.to = to;
    reg->u.iReg.steps = steps;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt64(RegisterInfo* parent, const char* name, const char* paramName,
                                              uint64_t from, uint64_t to, uint64_t steps, int accessFlags,
                                              int rangeFlags, int visibilityFlags, const char* unit, int id,
                                              int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_UINT64, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.iReg64.from = from;
    reg->u.iReg64.to = to;
    reg->u.iReg64.steps = steps;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoInt64(RegisterInfo* parent, const char* name, const char* paramName,
                                             int64_t from, int64_t to, int64_t steps, int accessFlags,
                                             int rangeFlags, int visibilityFlags, const char* unit, int id,
                                             int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_INT64, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    // The 64-bit payload holds the two's-complement bits of the signed bounds.
    reg->u.iReg64.from = static_cast<uint64_t>(from);
    reg->u.iReg64.to = static_cast<uint64_t>(to);
    reg->u.iReg64.steps = static_cast<uint64_t>(steps);
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoDouble(RegisterInfo* parent, const char* name, const char* paramName,
                                              double from, double to, double steps, int accessFlags,
                                              int rangeFlags, int visibilityFlags, const char* unit, int id,
                                              int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_DOUBLE, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.dReg.from = from;
    reg->u.dReg.to = to;
    reg->u.dReg.steps = steps;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoUIntField(RegisterInfo* parent, const char* name,
                                                 const char* paramName, int size, unsigned int from,
                                                 unsigned int to, unsigned int steps, int accessFlags,
                                                 int rangeFlags, int visibilityFlags, const char* unit,
                                                 int id, int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_UINTFIELD, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.uifReg.from = from;
    reg->u.uifReg.to = to;
    reg->u.uifReg.nrOfElements = size;
    reg->u.uifReg.index = 0;
    // The field starts at its first element (index 0), with the lower bound as its value; size
    // becomes the element count.
    reg->u.uifReg.value = from;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoIntField(RegisterInfo* parent, const char* name, const char* paramName,
                                                int size, int from, int to, int steps, int accessFlags,
                                                int rangeFlags, int visibilityFlags, const char* unit, int id,
                                                int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_INTFIELD, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.ifReg.from = from;
    reg->u.ifReg.to = to;
    reg->u.ifReg.nrOfElements = size;
    reg->u.ifReg.index = 0;
    reg->u.ifReg.value = from;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoDoubleField(RegisterInfo* parent, const char* name,
                                                   const char* paramName, int size, double from, double to,
                                                   double steps, int accessFlags, int rangeFlags,
                                                   int visibilityFlags, const char* unit, int id, int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_DOUBLEFIELD, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    reg->u.dfReg.from = from;
    reg->u.dfReg.to = to;
    reg->u.dfReg.nrOfElements = size;
    reg->u.dfReg.index = 0;
    reg->u.dfReg.value = from;
    appendChild(parent, reg);
    return reg;
}

RegisterInfo* Fg_ParameterInfo::addInfoEnum(RegisterInfo* parent, const char* name, const char* paramName,
                                            int nrOfElements, int accessFlags, int rangeFlags,
                                            int visibilityFlags, const char* unit, int id, int port) {
    // A negative count is refused before a record is made; a count of 0 gives empty arrays.
    if (nrOfElements < 0) {
        return nullptr;
    }
    RegisterInfo* reg = addLeaf(REG_FORMAT_ENUM, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    // Each array is stored as soon as it exists, so the count only covers entries that are there.
    EnumReg& e = reg->u.eReg;
    e.enumNames = new char* [nrOfElements] {};
    e.enumDefName = new char* [nrOfElements] {};
    e.enumValues = new int[nrOfElements]{};
    e.nrOfElements = nrOfElements;
    appendChild(parent, reg);
    return reg;
}

int Fg_ParameterInfo::addEnumNameValue(RegisterInfo* reg, int element, const char* name, int value,
                                       const char* defname) {
    // element must lie in 0..nrOfElements-1 of an enum record; an enum made with 3 entries takes
    // 0, 1 or 2.
    if (reg == nullptr || reg->format != REG_FORMAT_ENUM || element < 0 ||
        element >= reg->u.eReg.nrOfElements) {
        return FG_ERR_INVALID_PARAMETER;
    }
    noteChange();
    EnumReg& e = reg->u.eReg;
    // The old texts are freed and nulled first, so if the copy below fails, the slot holds nulls
    // that destroy can release rather than pointers that were already freed.
    delete[] e.enumNames[element];
    e.enumNames[element] = nullptr;
    delete[] e.enumDefName[element];
    e.enumDefName[element] = nullptr;

    e.enumNames[element] = copyTextNoThrow(name != nullptr ? name : "");
    // Out of memory: the name stays null, the default name stays null, the value keeps its earlier
    // setting, and the caller gets an error code.
    if (e.enumNames[element] == nullptr) {
        return FG_ERR_BUFFER_TOO_SMALL;
    }
    e.enumValues[element] = value;
    if (defname != nullptr) {
        // The default name is optional; without it, the slot stays null.
        e.enumDefName[element] = copyText(defname);
    }
    return 0;
}

RegisterInfo* Fg_ParameterInfo::addInfoString(RegisterInfo* parent, const char* name, const char* paramName,
                                              const char* fileExt, int accessFlags, int rangeFlags,
                                              int visibilityFlags, const char* unit, int id, int port) {
    RegisterInfo* reg = addLeaf(REG_FORMAT_STRING, parent, name, paramName, accessFlags, rangeFlags,
                                visibilityFlags, unit, id, port);
    if (reg == nullptr) {
        return nullptr;
    }
    // The string value starts empty with length 0; only the file extension is copied from the
    // caller.
    reg->u.sReg.string = nullptr;
    reg->u.sReg.strLen = 0;
    reg->u.sReg.FileExtension = copyText(fileExt);
    appendChild(parent, reg);
    return reg;
}
