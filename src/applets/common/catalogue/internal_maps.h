// The applet object's lookup maps (names, ids, list positions, DMA processes, descriptions, events) and the
// generic initInternalMaps that builds them once at start from an applet's CatalogueTables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue_tables.h"
#include "vexa/register_info.h"

class DesignInfo;
namespace vexa::templates::platform {
class PropertiesFile;
}

using IntToIntMap = std::map<int, int>;
using StringToIntMap = std::map<std::string, int, std::less<>>;  // looked up without a copy of the name
using IntToStringMap = std::map<int, std::string>;
using StringToStringMap = std::map<std::string, std::string>;
using EventNameToEventIdMap = std::map<std::string, uint64_t>;
using EventIdToEventNameMap = std::map<uint64_t, std::string>;

// Id offsets of the two optional parameter ranges.
inline constexpr int kDirectRegisterIdOffset = 1000000;
inline constexpr int kRawParameterIdOffset = 2000000;

// The maps, named as the applet object's members; empty until buildInternalMaps, read-only afterwards.
struct InternalMaps {
    IntToIntMap map_dma_process;
    StringToIntMap map_parameter_name_parameter_id;
    StringToIntMap map_inspect_parameter_name_parameter_id;  // "DDSA_" name -> host id + 2000000
    IntToStringMap map_parameter_index_parameter_name;
    std::vector<StringToStringMap> map_parameter_name_parameter_description;  // one map per port
    EventNameToEventIdMap map_event_name_event_id;
    EventIdToEventNameMap map_event_id_event_name;
};

// What the start hands to the map and record builders besides the tables.
struct CatalogueSources {
    // The loaded design (registers and events); null acts as a design without registers or events.
    const DesignInfo* design = nullptr;
    // Direct register access (the object's draEnabled, from VEXA_ENABLE_DRA).
    bool draEnabled = false;
    // Value of the environment variable VEXA_ENABLE_DDSA at start (null when unset); see isSwitchOn.
    const char* ddsaSwitch = nullptr;
    // The host's raw parameter record tree of port 0 (getUnwrappedParameterInfo), asked only when needed;
    // may return null. Unset acts as no tree.
    std::function<RegisterInfo*()> rawTree;
    // The host's id of a raw parameter name (getParameterIdByName); 0 means no such parameter.
    // Unset acts as "no such parameter".
    std::function<int(const char*)> hostIdByName;
    // The object's property store (sections on, case-sensitive keys) and its section name ("none").
    vexa::templates::platform::PropertiesFile* inspectProperties = nullptr;
    std::string dllBaseName = "none";
};

// True when an environment switch value turns its feature on: the whole value, lower-cased, equals "yes",
// "true", "on" or "1" (no blanks trimmed). Null (unset) is false.
bool isSwitchOn(const char* value);

// initInternalMaps: fills every map of `maps` (which must be empty) in the fixed order: raw parameter
// marking, DMA map, standard names, direct register names, raw parameter names, list positions,
// descriptions of every port, event names and masks. Reports nothing.
void buildInternalMaps(InternalMaps& maps, const CatalogueTables& tables, const CatalogueSources& sources);

// A design register listed as the parameter "DRA_" + name, with the parameter id registerId +
// kDirectRegisterIdOffset.
struct DirectRegister {
    std::string name;
    int registerId = 0;
};

// The design's registers (null: none) in register order, leaving out those whose id is not 1 to 999,999:
// their parameter id would lie outside the direct-register range (from 2,000,000 on it is a raw design
// parameter's, near 2^31 it wraps negative), so writes meant for them would reach something else.
std::vector<DirectRegister> listedDirectRegisters(const DesignInfo* design);

// The single steps, for the applet's own order and for tests.
void markRawParameters(const CatalogueSources& sources);
void buildEventMaps(InternalMaps& maps, const CatalogueTables& tables, const DesignInfo* design);
