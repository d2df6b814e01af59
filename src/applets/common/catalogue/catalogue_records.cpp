// createUserParameters, written once: the static records of every port from the applet's tables, the
// direct-register records of the loaded design and copies of selected raw design parameters of the host.
#include "catalogue_records.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "design_info.h"
#include "parameter_info.h"
#include "raw_tree.h"

namespace {

// Per port, each of these names becomes a top-level group, made by createDirectRegisterRecords and
// createRawParameterRecords respectively.
constexpr const char* kDirectRegisterGroup = "Direct Register Access";
constexpr const char* kRawParameterGroup = "Direct DS Access";

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Enters a record under its port and id; a refused record (null) is not entered.
void enter(RegisterInfoMap& registers, int port, int id, RegisterInfo* reg) {
    // Assigning under the port and id replaces whatever was entered there before.
    if (reg != nullptr) {
        registers[port][id] = reg;
    }
}

// Adds one record under parent according to the row's kind, and returns null when the info refuses
// it. The 32-bit kinds narrow their wide bounds to unsigned int.
RegisterInfo* addStaticRecord(Fg_ParameterInfo& info, RegisterInfo* parent, const CatalogueParam& p,
                              int port) {
    switch (p.kind) {
        case ParamKind::UInt:
            return info.addInfoUInt(parent, p.displayName, p.fgName, static_cast<unsigned int>(p.u.from),
                                    static_cast<unsigned int>(p.u.to), static_cast<unsigned int>(p.u.steps),
                                    p.access, p.range, p.visibility, p.unit, p.id, port);
        case ParamKind::UInt64:
            return info.addInfoUInt64(parent, p.displayName, p.fgName, p.u.from, p.u.to, p.u.steps, p.access,
                                      p.range, p.visibility, p.unit, p.id, port);
        case ParamKind::Double:
            return info.addInfoDouble(parent, p.displayName, p.fgName, p.d.from, p.d.to, p.d.steps, p.access,
                                      p.range, p.visibility, p.unit, p.id, port);
        case ParamKind::String:
            return info.addInfoString(parent, p.displayName, p.fgName, p.fileExt, p.access, p.range,
                                      p.visibility, p.unit, p.id, port);
        case ParamKind::UIntField:
            return info.addInfoUIntField(
                parent, p.displayName, p.fgName, p.fieldSize, static_cast<unsigned int>(p.u.from),
                static_cast<unsigned int>(p.u.to), static_cast<unsigned int>(p.u.steps), p.access, p.range,
                p.visibility, p.unit, p.id, port);
        case ParamKind::DoubleField:
            return info.addInfoDoubleField(parent, p.displayName, p.fgName, p.fieldSize, p.d.from, p.d.to,
                                           p.d.steps, p.access, p.range, p.visibility, p.unit, p.id, port);
        case ParamKind::Enum: {
            // The table that enumTableFor gives for this port. Without a table the enum record is
            // still made, but with zero entries.
            const EnumTable* table = enumTableFor(p, port);
            const int count = table != nullptr ? static_cast<int>(table->entries.size()) : 0;
            RegisterInfo* reg = info.addInfoEnum(parent, p.displayName, p.fgName, count, p.access, p.range,
                                                 p.visibility, p.unit, p.id, port);
            if (reg != nullptr) {
                // One work buffer serves every entry: the record tree copies the texts.
                char buffer[256];
                for (int k = 0; k < count; ++k) {
                    const EnumField& e = table->entries[static_cast<size_t>(k)];
                    // snprintf cuts an entry name at 255 characters and always terminates it.
                    // Entry k takes the position index k and its value as int.
                    std::snprintf(buffer, sizeof buffer, "%s", orEmpty(e.name));
                    info.addEnumNameValue(reg, k, buffer, static_cast<int>(e.value), e.defName);
                }
            }
            return reg;
        }
    }
    return nullptr;
}

// Depth-first search of the host's raw tree for the leaf with `target` id. On a find, `chain` runs from the
// leaf's top-level group down to the leaf. Every record is expanded at most once, so a tree whose links
// loop back still ends.
bool findRawRecord(RegisterInfo* root, int target, std::vector<RegisterInfo*>& chain) {
    // Holds the first holder seen for each record, because emplace keeps earlier entries. The
    // callback reports true once a non-group record with the target id is found; a group with that
    // id is never taken.
    std::unordered_map<RegisterInfo*, RegisterInfo*> parent;  // record -> group that holds it (null: none)
    parent.emplace(root, nullptr);
    RegisterInfo* found = nullptr;
    walkRawTree(root, [&](RegisterInfo* record, RegisterInfo* holder) {
        parent.emplace(record, holder);
        if (!isGroup(record) && record->id == target)
            found = record;
        return found != nullptr;
    });
    if (found == nullptr) {
        return false;
    }
    // The chain is cleared only on a find, so on a miss the caller must not use it. It is rebuilt
    // from the leaf upward, each holder inserted at the front; seen stops the climb if the parent
    // links loop.
    chain.clear();
    std::unordered_set<RegisterInfo*> seen;
    for (RegisterInfo* r = found; r != nullptr && seen.insert(r).second;) {
        chain.insert(chain.begin(), r);
        auto it = parent.find(r);
        r = it != parent.end() ? it->second : nullptr;
    }
    return true;
}

// The copy of one raw leaf under `parent`, described like the raw record, with id `id` and port `port`.
RegisterInfo* copyRawRecord(Fg_ParameterInfo& info, RegisterInfo* parent, const RegisterInfo& raw, int id,
                            int port) {
    // The copy's name is the raw parameter name prefixed with DDSA_, for example Gain becomes
    // DDSA_Gain. Display name, flags and unit come from the raw record.
    const std::string sdkName = std::string("DDSA_") + orEmpty(raw.parameterName);
    const char* name = orEmpty(raw.name);
    const int access = raw.accessFlags;
    const int range = raw.rangeFlags;
    const int visibility = raw.visibilityFlags;
    switch (raw.format) {
        case REG_FORMAT_UINT:
            return info.addInfoUInt(parent, name, sdkName.c_str(), raw.u.uiReg.from, raw.u.uiReg.to,
                                    raw.u.uiReg.steps, access, range, visibility, raw.unit, id, port);
        case REG_FORMAT_INT:
            return info.addInfoInt(parent, name, sdkName.c_str(), raw.u.iReg.from, raw.u.iReg.to,
                                   raw.u.iReg.steps, access, range, visibility, raw.unit, id, port);
        case REG_FORMAT_UINT64:
            return info.addInfoUInt64(parent, name, sdkName.c_str(), raw.u.iReg64.from, raw.u.iReg64.to,
                                      raw.u.iReg64.steps, access, range, visibility, raw.unit, id, port);
        // The INT64 bounds are read from the same iReg64 members as UINT64 and converted to
        // int64_t.
        case REG_FORMAT_INT64:
            return info.addInfoInt64(parent, name, sdkName.c_str(), static_cast<int64_t>(raw.u.iReg64.from),
                                     static_cast<int64_t>(raw.u.iReg64.to),
                                     static_cast<int64_t>(raw.u.iReg64.steps), access, range, visibility,
                                     raw.unit, id, port);
        case REG_FORMAT_DOUBLE:
            return info.addInfoDouble(parent, name, sdkName.c_str(), raw.u.dReg.from, raw.u.dReg.to,
                                      raw.u.dReg.steps, access, range, visibility, raw.unit, id, port);
        case REG_FORMAT_STRING:
            return info.addInfoString(parent, name, sdkName.c_str(), raw.u.sReg.FileExtension, access, range,
                                      visibility, raw.unit, id, port);
        case REG_FORMAT_ENUM: {
            const EnumReg& e = raw.u.eReg;
            // A negative element count is treated as zero. A missing name, value or symbolic-name
            // array gives an empty name, the value 0 or a null symbolic name for each entry.
            const int count = e.nrOfElements > 0 ? e.nrOfElements : 0;
            RegisterInfo* reg = info.addInfoEnum(parent, name, sdkName.c_str(), count, access, range,
                                                 visibility, raw.unit, id, port);
            if (reg != nullptr) {
                for (int k = 0; k < count; ++k) {
                    const char* entryName = e.enumNames != nullptr ? e.enumNames[k] : nullptr;
                    const int value = e.enumValues != nullptr ? e.enumValues[k] : 0;
                    const char* defName = e.enumDefName != nullptr ? e.enumDefName[k] : nullptr;
                    info.addEnumNameValue(reg, k, orEmpty(entryName), value, defName);
                }
            }
            return reg;
        }
        // A format outside these cases gives no copy, and enter then skips it.
        default:
            return nullptr;
    }
}

// A private copy of a text, released by the record tree with the record (texts there are new[] arrays).
char* copyText(const char* text) {
    // The length includes the terminating zero. The only caller passes a non-null text.
    const size_t len = std::char_traits<char>::length(text) + 1;
    char* copy = new char[len];
    std::char_traits<char>::copy(copy, text, len);
    return copy;
}

}  // namespace

// Gives the all-ones value of a register width: 0 for no width, the uint64_t maximum from 64 bits
// up, which also avoids shifting by 64 or more, and otherwise 2^width - 1, for example width 12
// gives 4095.
uint64_t directRegisterMaximum(int width) {
    if (width <= 0) {
        return 0;
    }
    if (width >= 64) {
        return std::numeric_limits<uint64_t>::max();
    }
    return (uint64_t{1} << width) - 1;
}

// Makes one port's records. Groups are made lazily, so a group with no member row never gets a
// record here. groupRecord starts empty on each call, so every port gets its own group tree.
void createStaticRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const CatalogueTables& tables,
                         int port) {
    const size_t nrOfGroups = tables.groups.size();
    std::vector<RegisterInfo*> groupRecord(nrOfGroups, nullptr);
    std::vector<bool> made(nrOfGroups, false);

    // A group is made just before its first member (a member group counts), its ancestors before it.
    auto ensureGroup = [&](auto& self, int g) -> RegisterInfo* {
        if (g < 0 || static_cast<size_t>(g) >= nrOfGroups) {
            return nullptr;
        }
        if (made[static_cast<size_t>(g)]) {
            return groupRecord[static_cast<size_t>(g)];
        }
        made[static_cast<size_t>(g)] = true;  // also stops a parent loop in a bad table
        const CatalogueGroup& group = tables.groups[static_cast<size_t>(g)];
        RegisterInfo* parent = nullptr;
        if (group.parent >= 0) {
            parent = self(self, group.parent);
            // When an ancestor cannot be made, this group stays marked made with a null record, so
            // every later member of it is skipped as well.
            if (parent == nullptr) {
                return nullptr;
            }
        }
        RegisterInfo* reg = info.addGroupInfo(port, parent, group.name);
        groupRecord[static_cast<size_t>(g)] = reg;
        return reg;
    };

    for (const CatalogueParam& p : tables.params) {
        // A row whose group cannot be made, or whose index is invalid, gets no record.
        RegisterInfo* parent = ensureGroup(ensureGroup, p.group);
        if (parent == nullptr) {
            continue;
        }
        enter(registers, port, p.id, addStaticRecord(info, parent, p, port));
    }
}

void createDirectRegisterRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const DesignInfo* design,
                                 int port) {
    // The group is made before the list is read, so a port whose design lists no direct registers
    // still gets an empty Direct Register Access group. design is used only when the list is not
    // empty.
    RegisterInfo* group = info.addGroupInfo(port, nullptr, kDirectRegisterGroup);
    const std::vector<DirectRegister> listed = listedDirectRegisters(design);
    if (group == nullptr || listed.empty()) {
        return;
    }
    for (const DirectRegister& r : listed) {
        const std::string& name = r.name;
        const int reg = r.registerId;
        const std::string sdkName = "DRA_" + name;
        // For example, a register named Ctrl with width 12 is shown as Ctrl (12) and listed as
        // DRA_Ctrl.
        const std::string displayName = name + " (" + std::to_string(design->registerWidth(reg)) + ")";
        // A nonzero direction gives access 7, otherwise 1.
        const int access = design->registerDirection(reg) != 0 ? 7 : 1;
        const int width = design->registerWidth(reg);
        const int id = reg + kDirectRegisterIdOffset;
        RegisterInfo* record = nullptr;
        // Widths above 32 need a UInt64 record. From 32 down, the maximum fits unsigned int
        // exactly, for example 4294967295 at width 32.
        if (width > 32) {
            record = info.addInfoUInt64(group, displayName.c_str(), sdkName.c_str(), 0,
                                        directRegisterMaximum(width), 1, access, 1, 1, nullptr, id, port);
        } else {
            record = info.addInfoUInt(group, displayName.c_str(), sdkName.c_str(), 0,
                                      static_cast<unsigned int>(directRegisterMaximum(width)), 1, access, 1,
                                      1, nullptr, id, port);
        }
        enter(registers, port, id, record);
    }
}

// Each inspect value is a record id. Subtracting kRawParameterIdOffset gives the raw leaf's id in
// the host tree; the subtraction is done in 64 bits before narrowing. For example, offset + 17
// looks up leaf 17, and the copy keeps the id offset + 17.
void createRawParameterRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers,
                               const StringToIntMap& inspectParameters, RegisterInfo* rawTree, int port) {
    RegisterInfo* group = info.addGroupInfo(port, nullptr, kRawParameterGroup);
    if (group == nullptr || rawTree == nullptr) {
        return;
    }
    // Within one port, leaves under the same raw group share one copied group, because copies are
    // remembered here.
    std::unordered_map<const RegisterInfo*, RegisterInfo*> copiedGroups;  // raw group -> its copy
    std::vector<RegisterInfo*> chain;
    for (const auto& [key, value] : inspectParameters) {
        const int target = static_cast<int>(static_cast<int64_t>(value) - kRawParameterIdOffset);
        if (!findRawRecord(rawTree, target, chain)) {
            continue;
        }
        const RegisterInfo& leaf = *chain.back();
        if (!isValueFormat(leaf.format)) {
            continue;
        }
        RegisterInfo* current = group;
        // i + 1 < chain.size() leaves the leaf out, so only the groups above it are copied or
        // reused, top down.
        for (size_t i = 0; i + 1 < chain.size() && current != nullptr; ++i) {
            const RegisterInfo* raw = chain[i];
            auto it = copiedGroups.find(raw);
            if (it != copiedGroups.end()) {
                current = it->second;
                continue;
            }
            RegisterInfo* copy = info.addGroupInfo(port, current, orEmpty(raw->name));
            // A refused group copy is not remembered, and current becomes null. The loop then
            // ends, the entry is skipped, and a later entry tries to make that group again.
            if (copy != nullptr) {
                copy->parameterName = raw->parameterName != nullptr ? copyText(raw->parameterName) : nullptr;
                copiedGroups.emplace(raw, copy);
            }
            current = copy;
        }
        if (current == nullptr) {
            continue;
        }
        // The copy is entered under the inspect value, not under the raw id.
        enter(registers, port, value, copyRawRecord(info, current, leaf, value, port));
    }
}

// For each port, in order: the static records, then the direct registers if draEnabled, then the
// raw copies if any are requested. The raw tree is requested again for each port.
void createCatalogueRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const CatalogueTables& tables,
                            const InternalMaps& maps, const CatalogueSources& sources) {
    const StringToIntMap& inspect = maps.map_inspect_parameter_name_parameter_id;
    for (int port = 0; port < tables.nrOfPorts; ++port) {
        createStaticRecords(info, registers, tables, port);
        if (sources.draEnabled) {
            createDirectRegisterRecords(info, registers, sources.design, port);
        }
        if (!inspect.empty()) {
            // A source without a rawTree getter gives a null tree, and createRawParameterRecords
            // then makes only its empty group.
            RegisterInfo* rawTree = sources.rawTree ? sources.rawTree() : nullptr;
            createRawParameterRecords(info, registers, inspect, rawTree, port);
        }
    }
}
