// Row types of an applet's parameter catalogue: groups, parameters, enumeration tables, parameter names with
// their descriptions, DMA-to-process pairs and the per-port event names. Each applet defines one
// CatalogueTables of constant data (src/applets/<AppletName>/catalogue*.cpp); the generic code that turns it
// into record trees and lookup maps lives beside this header (catalogue_records.h, internal_maps.h).
//
// Every list is kept in the order the applet publishes it:
//   groups  - group tree, parents before children (a group is created just before its first member);
//   params  - record creation order within a port;
//   names   - parameter list order (index 0 upwards), including the name-only parameters without a record;
//   enum entries - stored order (the order of the record's entries, not value order).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "vexa/register_info.h"

// Kind of a parameter record and the record operation that makes it.
enum class ParamKind {
    UInt,         // addInfoUInt         REG_FORMAT_UINT
    UInt64,       // addInfoUInt64       REG_FORMAT_UINT64
    Double,       // addInfoDouble       REG_FORMAT_DOUBLE
    Enum,         // addInfoEnum + addEnumNameValue per entry   REG_FORMAT_ENUM
    String,       // addInfoString       REG_FORMAT_STRING
    UIntField,    // addInfoUIntField    REG_FORMAT_UINTFIELD
    DoubleField,  // addInfoDoubleField  REG_FORMAT_DOUBLEFIELD
};

// One enumeration table (EnumField_ rows: display name, value, symbolic name) in stored order.
struct EnumTable {
    const char* name;  // the table's own name, e.g. "OnOff"
    std::span<const EnumField> entries;
};

// One group of a port's record tree.
struct CatalogueGroup {
    const char* name;
    int parent = -1;  // index into CatalogueTables::groups; -1 for a top-level group
};

// Range arguments of the integer kinds (UInt and UIntField take the low 32 bits; rows are checked to fit).
struct UIntRange {
    uint64_t from = 0;
    uint64_t to = 0;
    uint64_t steps = 0;
};

// Range arguments of the double kinds.
struct DoubleRange {
    double from = 0.0;
    double to = 0.0;
    double steps = 0.0;
};

// One parameter record, the same on every port except for `enumsPort0`.
struct CatalogueParam {
    const char* fgName;       // SDK name: the record's parameterName ("FG_WIDTH")
    const char* displayName;  // the record's name ("Width")
    int id;                   // parameter id, the same on every port
    ParamKind kind;
    int group;                         // index into CatalogueTables::groups: the group that holds the record
    UIntRange u{};                     // UInt, UInt64, UIntField
    DoubleRange d{};                   // Double, DoubleField
    int access = 1;                    // accessFlags: 1 read, 3 read/write, 7 read/write/change
    int range = 1;                     // rangeFlags: 1 fixed bounds, 2 bounds that follow other parameters
    const char* unit = "";             // never null; "" when the parameter has no unit
    const EnumTable* enums = nullptr;  // Enum: the entries of the record
    const EnumTable* enumsPort0 = nullptr;  // Enum: the entries on port 0 when they differ from `enums`
    const char* fileExt = "";               // String: the file-extension filter ("" for none)
    int fieldSize = 0;                      // UIntField, DoubleField: number of elements
    int visibility = 1;                     // visibilityFlags
};

// One entry of the parameter list: name, id (one for all ports) and description (the same on every port).
struct CatalogueName {
    const char* name;
    int id;
    const char* description;
};

// DMA index and the design process that serves it.
struct DmaProcess {
    int dma;
    int process;
};

// A design event that is published under a standard name for one port, e.g. port 0's
// "Device1_Process0_Overflow_Overflow" as "FG_OVERFLOW_CAM0".
struct PortEventName {
    int port;
    const char* designName;
    const char* standardName;
};

// The text an applet gives one of its listed names in place of the name's standard description, for a
// parameter whose description differs between applets.
struct OwnDescription {
    const char* name;
    const char* text;
};

// Everything the generic catalogue code needs to know of one applet.
struct CatalogueTables {
    const char* appletName;
    int nrOfPorts;
    std::span<const CatalogueGroup> groups;
    std::span<const CatalogueParam> params;
    std::span<const CatalogueName> names;
    std::span<const EnumTable* const> enumTables;  // every table the applet has (enumeration-name lookups)
    std::span<const DmaProcess> dmaProcesses;
    std::span<const PortEventName> portEvents;
    std::span<const OwnDescription> ownDescriptions = {};  // names described unlike the standard text
};

// Row builders, one per kind, in the column order of the parameter tables.
inline constexpr double kAnyDoubleStep = 2.220446049250313e-16;  // DBL_EPSILON: any value of the range
// The unit text of microsecond parameters: the Latin-1 micro sign, then "s".
inline constexpr const char* kMicroseconds =
    "\xB5"
    "s";

constexpr CatalogueParam uintParam(const char* fgName, const char* displayName, int id, int group,
                                   uint64_t from, uint64_t to, uint64_t steps, int access, int range,
                                   const char* unit = "") {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::UInt,
            .group = group,
            .u = {from, to, steps},
            .access = access,
            .range = range,
            .unit = unit};
}
constexpr CatalogueParam uint64Param(const char* fgName, const char* displayName, int id, int group,
                                     uint64_t from, uint64_t to, uint64_t steps, int access, int range,
                                     const char* unit = "") {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::UInt64,
            .group = group,
            .u = {from, to, steps},
            .access = access,
            .range = range,
            .unit = unit};
}
constexpr CatalogueParam doubleParam(const char* fgName, const char* displayName, int id, int group,
                                     double from, double to, double steps, int access, int range,
                                     const char* unit = "") {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::Double,
            .group = group,
            .d = {from, to, steps},
            .access = access,
            .range = range,
            .unit = unit};
}
// `port0` names the table of port 0 when it differs from the other ports' `table`.
constexpr CatalogueParam enumParam(const char* fgName, const char* displayName, int id, int group, int access,
                                   int range, const EnumTable& table, const EnumTable* port0 = nullptr) {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::Enum,
            .group = group,
            .access = access,
            .range = range,
            .enums = &table,
            .enumsPort0 = port0};
}
constexpr CatalogueParam stringParam(const char* fgName, const char* displayName, int id, int group,
                                     int access, int range, const char* fileExt) {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::String,
            .group = group,
            .access = access,
            .range = range,
            .fileExt = fileExt};
}
constexpr CatalogueParam uintFieldParam(const char* fgName, const char* displayName, int id, int group,
                                        int size, uint64_t from, uint64_t to, uint64_t steps, int access,
                                        int range, const char* unit = "") {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::UIntField,
            .group = group,
            .u = {from, to, steps},
            .access = access,
            .range = range,
            .unit = unit,
            .fieldSize = size};
}
constexpr CatalogueParam doubleFieldParam(const char* fgName, const char* displayName, int id, int group,
                                          int size, double from, double to, double steps, int access,
                                          int range, const char* unit = "") {
    return {.fgName = fgName,
            .displayName = displayName,
            .id = id,
            .kind = ParamKind::DoubleField,
            .group = group,
            .d = {from, to, steps},
            .access = access,
            .range = range,
            .unit = unit,
            .fieldSize = size};
}

// The rows of several blocks as one array, in argument order (for tables built from repeated blocks).
template <size_t... N>
constexpr std::array<CatalogueParam, (N + ...)> joinParams(const std::array<CatalogueParam, N>&... blocks) {
    std::array<CatalogueParam, (N + ...)> rows{};
    size_t i = 0;
    ((std::copy(blocks.begin(), blocks.end(), rows.begin() + static_cast<std::ptrdiff_t>(i)), i += N), ...);
    return rows;
}

// Lookups over the tables (linear; the tables are small and these are not on a hot path).
const CatalogueParam* findParam(const CatalogueTables& tables, int id);
const CatalogueParam* findParam(const CatalogueTables& tables, std::string_view fgName);
const CatalogueName* findName(const CatalogueTables& tables, std::string_view name);

// The description of a listed name: the applet's own text when it has one, else the name's own.
const char* descriptionOf(const CatalogueTables& tables, const CatalogueName& name);

// The enumeration entries of a parameter on a port (null when the parameter is not an enumeration).
const EnumTable* enumTableFor(const CatalogueParam& param, int port);

// The entry of `table` with `value`, or null: the setters accept exactly the values of the record's table.
const EnumField* findEnumEntry(const EnumTable& table, unsigned int value);
