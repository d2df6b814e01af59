// Consistency checks of an applet's catalogue tables.
#include "catalogue_check.h"

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace {

// Puts the text in double quotes, or gives (null) for a null pointer, so that a message can still
// name a row whose name is missing.
std::string quoted(const char* text) {
    return text != nullptr ? std::string("\"") + text + "\"" : "(null)";
}

// The kind tests below decide which bounds and extra fields a parameter row must carry. Only the
// two field kinds need a field size.
bool isField(ParamKind kind) {
    return kind == ParamKind::UIntField || kind == ParamKind::DoubleField;
}
// The 32-bit kinds keep their bounds in the same wide members as UInt64, so the range check below
// has to test them against the uint32_t maximum.
bool isUInt32(ParamKind kind) {
    return kind == ParamKind::UInt || kind == ParamKind::UIntField;
}
bool isUIntKind(ParamKind kind) {
    return isUInt32(kind) || kind == ParamKind::UInt64;
}
bool isDoubleKind(ParamKind kind) {
    return kind == ParamKind::Double || kind == ParamKind::DoubleField;
}

// Reports an empty table, each entry without a display or symbolic name, and each value that
// occurs again within this one table. An entry with a null name is still tested for a repeated
// value.
void checkEnumTable(const EnumTable& t, std::vector<std::string>& problems) {
    std::set<unsigned int> values;
    if (t.entries.empty()) {
        problems.push_back("enumeration table " + quoted(t.name) + " has no entries");
    }
    for (const EnumField& e : t.entries) {
        if (e.name == nullptr || e.defName == nullptr) {
            problems.push_back("enumeration table " + quoted(t.name) + " has an entry without a name");
        }
        if (!values.insert(e.value).second) {
            problems.push_back("enumeration table " + quoted(t.name) + " holds value " +
                               std::to_string(e.value) + " twice");
        }
    }
}

}  // namespace

// Runs every check and never stops at the first problem, so one call lists all of them. The later
// checks depend on the earlier ones: the parameter rows are looked up in nameIds from the name
// check, and their tables in listedTables from the enumeration check.
std::vector<std::string> catalogueProblems(const CatalogueTables& tables) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& text) { problems.push_back(text); };

    // Names: unique texts and ids, below the ranges of direct registers and raw design parameters.
    std::map<std::string_view, int> nameIds;
    std::set<int> listedIds;
    for (const CatalogueName& n : tables.names) {
        // A null row is skipped and never enters nameIds, so any parameter row under that name is
        // also reported as not in the name list.
        if (n.name == nullptr || n.description == nullptr) {
            problem("a list name or description is null");
            continue;
        }
        // For a repeated name, emplace keeps the first id. Parameter rows are then compared
        // against that first id.
        if (!nameIds.emplace(n.name, n.id).second) {
            problem("name " + quoted(n.name) + " is listed twice");
        }
        if (!listedIds.insert(n.id).second) {
            problem("id " + std::to_string(n.id) + " of " + quoted(n.name) + " is listed twice");
        }
        // Ids 1 to 999999 pass, so for example 0 and 1000000 are both reported.
        if (n.id <= 0 || n.id >= 1000000) {
            problem("id " + std::to_string(n.id) + " of " + quoted(n.name) + " is outside 1 to 999999");
        }
    }

    // Own descriptions: each for a listed name, once, with a text.
    std::set<std::string_view> ownDescribed;
    for (const OwnDescription& own : tables.ownDescriptions) {
        if (own.name == nullptr || own.text == nullptr) {
            problem("an own description has a null name or text");
            continue;
        }
        // A description passes only when its name was entered by the name check.
        if (!nameIds.contains(own.name)) {
            problem("own description of " + quoted(own.name) + " names no listed parameter");
        }
        if (!ownDescribed.insert(own.name).second) {
            problem("name " + quoted(own.name) + " has two own descriptions");
        }
    }

    // Enumeration tables: listed once each, entries complete, one value per symbolic name over all tables.
    std::set<const EnumTable*> listedTables;
    std::map<std::string_view, unsigned int> defNames;
    for (const EnumTable* t : tables.enumTables) {
        if (t == nullptr) {
            problem("the enumeration table list holds null");
            continue;
        }
        // A table that is listed twice is also checked twice by checkEnumTable, so its entry
        // problems appear twice as well.
        if (!listedTables.insert(t).second) {
            problem("enumeration table " + quoted(t->name) + " is listed twice");
        }
        checkEnumTable(*t, problems);
        for (const EnumField& e : t->entries) {
            if (e.defName == nullptr) {
                continue;
            }
            // The first value seen for a symbolic name sticks. The same name with the same value
            // in several tables is accepted; a different value is reported, whether it comes from
            // another table or from the same one.
            auto [it, added] = defNames.emplace(e.defName, e.value);
            if (!added && it->second != e.value) {
                problem("symbolic name " + quoted(e.defName) + " has two values");
            }
        }
    }

    // Groups: parents before children.
    const int nrOfGroups = static_cast<int>(tables.groups.size());
    for (int g = 0; g < nrOfGroups; ++g) {
        const CatalogueGroup& group = tables.groups[static_cast<size_t>(g)];
        if (group.name == nullptr) {
            problem("group " + std::to_string(g) + " has no name");
        }
        // A parent's index must be below the group's own index, and any negative parent passes as
        // a top-level group. For example, group 2 with parent 2 or 3 is reported.
        if (group.parent >= g) {
            problem("group " + quoted(group.name) + " stands before its parent");
        }
    }

    // Parameters.
    std::set<std::string_view> fgNames;
    std::set<int> ids;
    std::vector<int> creationOrder;
    std::vector<bool> made(static_cast<size_t>(nrOfGroups), false);
    // Simulates how records are made: ancestors first, then the group, each group once, with its
    // index appended to creationOrder. An index outside the list, such as the parent -1 of a
    // top-level group, ends the climb.
    auto create = [&](auto& self, int g) -> void {
        if (g < 0 || g >= nrOfGroups || made[static_cast<size_t>(g)]) {
            return;
        }
        self(self, tables.groups[static_cast<size_t>(g)].parent);
        made[static_cast<size_t>(g)] = true;
        creationOrder.push_back(g);
    };
    for (const CatalogueParam& p : tables.params) {
        const std::string row = quoted(p.fgName);
        // A row with a null text is skipped entirely, so it leaves no entry in fgNames or ids and
        // makes no group.
        if (p.fgName == nullptr || p.displayName == nullptr || p.unit == nullptr) {
            problem("parameter " + row + " has a null name or unit");
            continue;
        }
        if (!fgNames.insert(p.fgName).second) {
            problem("parameter " + row + " has two rows");
        }
        if (!ids.insert(p.id).second) {
            problem("parameter " + row + " shares id " + std::to_string(p.id));
        }
        // The row must be in the name list under the same id. A name listed with 5 but used with 6
        // is reported with both numbers.
        auto listed = nameIds.find(p.fgName);
        if (listed == nameIds.end()) {
            problem("parameter " + row + " is not in the name list");
        } else if (listed->second != p.id) {
            problem("parameter " + row + " has id " + std::to_string(p.id) + " but is listed with " +
                    std::to_string(listed->second));
        }
        if (p.group < 0 || p.group >= nrOfGroups) {
            problem("parameter " + row + " names no group");
        } else {
            // Only a valid group index takes part in the creation order, so a row without a valid
            // group leaves its group possibly uncreated.
            create(create, p.group);
        }
        // Only the access values 1, 3 and 7 and the range values 1 and 2 pass.
        if (p.access != 1 && p.access != 3 && p.access != 7) {
            problem("parameter " + row + " has access flags " + std::to_string(p.access));
        }
        if (p.range != 1 && p.range != 2) {
            problem("parameter " + row + " has range flags " + std::to_string(p.range));
        }
        // Matters because addStaticRecord narrows these bounds to unsigned int.
        if (isUInt32(p.kind) && (p.u.from > std::numeric_limits<uint32_t>::max() ||
                                 p.u.to > std::numeric_limits<uint32_t>::max() ||
                                 p.u.steps > std::numeric_limits<uint32_t>::max())) {
            problem("parameter " + row + " has bounds beyond 32 bits");
        }
        // The double test is written as !(from <= to), so a NaN bound is also reported.
        if ((isUIntKind(p.kind) && p.u.from > p.u.to) || (isDoubleKind(p.kind) && !(p.d.from <= p.d.to))) {
            problem("parameter " + row + " has from above to");
        }
        // The field size must be positive exactly for the field kinds: UInt with size 4 fails, and
        // so does UIntField with size 0.
        if (isField(p.kind) != (p.fieldSize > 0)) {
            problem("parameter " + row + " has a field size that does not match its kind");
        }
        // addStaticRecord passes fileExt straight on for String rows.
        if (p.kind == ParamKind::String && p.fileExt == nullptr) {
            problem("parameter " + row + " has a null file extension");
        }
        const bool isEnum = p.kind == ParamKind::Enum;
        // An Enum row needs its main table and may have a port-0 table; any other kind must carry
        // neither.
        if (isEnum != (p.enums != nullptr) || (!isEnum && p.enumsPort0 != nullptr)) {
            problem("parameter " + row + " has enumeration tables that do not match its kind");
        }
        // listedTables holds only the non-null entries of the table list, so a table used here but
        // never listed is reported.
        for (const EnumTable* t : {p.enums, p.enumsPort0}) {
            if (t != nullptr && listedTables.count(t) == 0) {
                problem("parameter " + row + " uses enumeration table " + quoted(t->name) +
                        " that is not in the table list");
            }
        }
    }

    // Every group is created (it has a member) and the creation order is the list order.
    if (static_cast<int>(creationOrder.size()) != nrOfGroups) {
        problem("a group has no member and is never created");
    }
    // Only the first mismatch is reported. For example, if group 1 (top-level) gets the first
    // member and group 0 comes later, the order is [1, 0] and group 1 is reported at position 0.
    for (size_t i = 0; i < creationOrder.size(); ++i) {
        if (creationOrder[i] != static_cast<int>(i)) {
            problem("group " + quoted(tables.groups[static_cast<size_t>(creationOrder[i])].name) +
                    " is created at position " + std::to_string(i) + ", listed at " +
                    std::to_string(creationOrder[i]));
            break;
        }
    }

    // DMA processes and port events.
    std::set<int> dmas;
    // Only repeated DMA numbers are reported; the DMA numbers themselves are not checked against
    // any bound.
    for (const DmaProcess& dp : tables.dmaProcesses) {
        if (!dmas.insert(dp.dma).second) {
            problem("DMA " + std::to_string(dp.dma) + " is listed twice");
        }
    }
    // Each event needs a port from 0 to nrOfPorts - 1 and both of its names.
    for (const PortEventName& e : tables.portEvents) {
        if (e.port < 0 || e.port >= tables.nrOfPorts || e.designName == nullptr ||
            e.standardName == nullptr) {
            problem("a port event names no port or no name");
        }
    }
    return problems;
}
