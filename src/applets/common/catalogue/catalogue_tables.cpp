// Lookups over an applet's catalogue tables.
#include "catalogue_tables.h"

// Scans the rows in table order, so the first row with the id wins and a later duplicate is never
// returned. The pointer refers into the applet's constant table; null means no row has the id.
const CatalogueParam* findParam(const CatalogueTables& tables, int id) {
    for (const CatalogueParam& p : tables.params) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// The SDK name must match in full and in the same letter case; the first such row wins.
const CatalogueParam* findParam(const CatalogueTables& tables, std::string_view fgName) {
    for (const CatalogueParam& p : tables.params) {
        if (fgName == p.fgName) {
            return &p;
        }
    }
    return nullptr;
}

const CatalogueName* findName(const CatalogueTables& tables, std::string_view name) {
    for (const CatalogueName& n : tables.names) {
        if (name == n.name) {
            return &n;
        }
    }
    return nullptr;
}

// An own text replaces the standard one only when both names are non-null and equal; the first
// matching own row wins. Otherwise the name's own description is returned, which may be null.
const char* descriptionOf(const CatalogueTables& tables, const CatalogueName& name) {
    for (const OwnDescription& own : tables.ownDescriptions) {
        if (own.name != nullptr && name.name != nullptr && std::string_view(own.name) == name.name) {
            return own.text;
        }
    }
    return name.description;
}

// For example, port 0 with no port-0 table falls back to `enums`, as every other port does.
const EnumTable* enumTableFor(const CatalogueParam& param, int port) {
    if (param.kind != ParamKind::Enum) {
        return nullptr;
    }
    if (port == 0 && param.enumsPort0 != nullptr) {
        return param.enumsPort0;
    }
    return param.enums;
}

// Searches the stored order, so a value listed twice yields its first entry.
const EnumField* findEnumEntry(const EnumTable& table, unsigned int value) {
    for (const EnumField& e : table.entries) {
        if (e.value == value) {
            return &e;
        }
    }
    return nullptr;
}
