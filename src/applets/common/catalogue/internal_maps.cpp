// initInternalMaps, written once: names, ids, list positions, DMA processes, descriptions, event masks, and
// the names of direct registers and selected raw design parameters.
#include "internal_maps.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "design_info.h"
#include "raw_tree.h"
#include "templates/properties_file.h"

namespace {

constexpr int kMaxEvents = 64;

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

bool isSwitchWord(const std::string& word) {
    return word == "yes" || word == "true" || word == "on" || word == "1";
}

// A stored property value that selects a raw parameter: "yes", "true", "on" or "1" in any letter case.
bool isSelected(const std::string& value) {
    std::string lower;
    lower.reserve(value.size());
    for (char c : value) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return isSwitchWord(lower);
}

int offsetId(int id, int offset) {
    return static_cast<int>(static_cast<int64_t>(id) + offset);
}

int hostId(const CatalogueSources& sources, const std::string& name) {
    return sources.hostIdByName ? sources.hostIdByName(name.c_str()) : 0;
}

}  // namespace

bool isSwitchOn(const char* value) {
    if (value == nullptr) {
        return false;
    }
    std::string lower;
    for (const char* c = value; *c != '\0'; ++c) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    }
    return isSwitchWord(lower);
}

void markRawParameters(const CatalogueSources& sources) {
    if (!isSwitchOn(sources.ddsaSwitch) || sources.inspectProperties == nullptr || !sources.rawTree) {
        return;
    }
    RegisterInfo* root = sources.rawTree();
    if (root == nullptr) {
        return;
    }
    walkRawTree(root, [&](RegisterInfo* record, RegisterInfo*) {
        if (isValueFormat(record->format) && record->parameterName != nullptr)
            sources.inspectProperties->setProperty(sources.dllBaseName + "::" + record->parameterName, "On");
        return false;
    });
}

void buildEventMaps(InternalMaps& maps, const CatalogueTables& tables, const DesignInfo* design) {
    if (design == nullptr) {
        return;
    }
    DesignEvent event;
    int count = 0;
    while (count < kMaxEvents && design->event(count, event)) {
        ++count;
    }
    for (int port = 0; port < tables.nrOfPorts; ++port) {
        // Firmware events under their own names; run again before each port's own names.
        uint64_t mask = 1;
        for (int i = 0; i < count; ++i, mask <<= 1) {
            if (design->event(i, event) && event.isFirmwareEvent == 1 && event.name != nullptr) {
                maps.map_event_name_event_id[event.name] = mask;
                maps.map_event_id_event_name[mask] = event.name;
            }
        }
        // The port's design events under their standard names: the first event of that name counts.
        for (const PortEventName& alias : tables.portEvents) {
            if (alias.port != port) {
                continue;
            }
            mask = 1;
            for (int i = 0; i < count; ++i, mask <<= 1) {
                if (design->event(i, event) && event.name != nullptr &&
                    std::strcmp(event.name, alias.designName) == 0) {
                    maps.map_event_name_event_id[alias.standardName] = mask;
                    maps.map_event_id_event_name[mask] = alias.standardName;
                    break;
                }
            }
        }
    }
}

std::vector<DirectRegister> listedDirectRegisters(const DesignInfo* design) {
    std::vector<DirectRegister> listed;
    const int n = design != nullptr ? design->registerCount() : 0;
    for (int i = 1; i <= n; ++i) {
        DirectRegister r{orEmpty(design->registerName(i)), 0};
        r.registerId = design->registerId(r.name.c_str());
        if (r.registerId > 0 && r.registerId < kDirectRegisterIdOffset) {
            listed.push_back(std::move(r));
        }
    }
    return listed;
}

void buildInternalMaps(InternalMaps& maps, const CatalogueTables& tables, const CatalogueSources& sources) {
    // 1. Raw design parameters selected by the switch are marked in the property store.
    markRawParameters(sources);

    // 2. DMA index -> process.
    for (const DmaProcess& dp : tables.dmaProcesses) {
        maps.map_dma_process[dp.dma] = dp.process;
    }

    // 3. Standard names -> ids.
    for (const CatalogueName& n : tables.names) {
        maps.map_parameter_name_parameter_id[n.name] = n.id;
    }

    // 4. Direct register names -> register id + 1000000.
    const DesignInfo* design = sources.design;
    const std::vector<DirectRegister> registers =
        sources.draEnabled ? listedDirectRegisters(design) : std::vector<DirectRegister>();
    for (const DirectRegister& r : registers) {
        maps.map_parameter_name_parameter_id["DRA_" + r.name] = r.registerId + kDirectRegisterIdOffset;
    }

    // 5. Raw design parameter names -> host id + 2000000, for the selected names the host knows.
    if (sources.inspectProperties != nullptr) {
        auto& store = *sources.inspectProperties;
        for (const std::string& name : store.getSectionPropertyNames(sources.dllBaseName)) {
            if (!isSelected(store.property(sources.dllBaseName + "::" + name))) {
                continue;
            }
            const int id = hostId(sources, name);
            if (id != 0) {
                maps.map_inspect_parameter_name_parameter_id["DDSA_" + name] =
                    offsetId(id, kRawParameterIdOffset);
            }
        }
    }

    // 6. List positions: the standard names in list order, then the direct registers in register order, then
    //    the raw design parameters in name order, without gaps.
    int position = 0;
    for (const CatalogueName& n : tables.names) {
        maps.map_parameter_index_parameter_name[position++] = n.name;
    }
    for (const DirectRegister& r : registers) {
        maps.map_parameter_index_parameter_name[position++] = "DRA_" + r.name;
    }
    for (const auto& entry : maps.map_inspect_parameter_name_parameter_id) {
        maps.map_parameter_index_parameter_name[position++] = entry.first;
    }

    // 7. Descriptions, the same texts on every port.
    maps.map_parameter_name_parameter_description.resize(static_cast<size_t>(tables.nrOfPorts));
    for (StringToStringMap& descriptions : maps.map_parameter_name_parameter_description) {
        for (const CatalogueName& n : tables.names) {
            descriptions[n.name] = orEmpty(descriptionOf(tables, n));
        }
    }

    // 8. Event names and masks.
    buildEventMaps(maps, tables, design);
}
