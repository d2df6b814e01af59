// The loaded design and its parser (format: docs/DESIGN_FORMAT.md).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "palrt.h"

namespace palrt {

inline constexpr std::size_t kMaxDescriptionBytes = 64u << 20;
inline constexpr std::size_t kMaxParameters = 100000;
inline constexpr std::size_t kMaxGroups = 10000;
inline constexpr std::size_t kMaxRegisters = 65536;
inline constexpr int kMaxEventIndex = 127;
inline constexpr std::size_t kMaxEnumEntries = 256;
inline constexpr std::size_t kMaxFieldElements = 1u << 20;
inline constexpr std::size_t kMaxTotalElements = 4u << 20;
inline constexpr std::size_t kMaxNameBytes = 255;

struct EnumEntry {
    std::int64_t value = 0;
    std::string name;
    std::string defName;
    bool hasDefName = false;
};

struct Parameter {
    std::string path;
    HapParamType type = HAP_PARAM_U32;
    unsigned count = 1;
    std::vector<hap_number> initial;
    std::string initialText;
    hap_number min{}, max{}, step{};
    int accessFlags = 7;
    std::string group;
    std::string unit;
    bool hasUnit = false;
    std::string fileExtension;
    bool hasFileExtension = false;
    std::vector<EnumEntry> entries;
};

struct Register {
    int id = 0;
    std::string name;
    int width = 0;
    int direction = 0;
};

struct Event {
    bool present = false;
    std::string name;
    hap_event_data data{};
};

}  // namespace palrt

// The design handle handed out by the loaders. Filled once by the parser, read only afterwards.
struct fpga_design_s {
    std::string name;
    std::vector<palrt::Parameter> parameters;
    std::vector<std::string> groups;
    std::vector<palrt::Register> registers;
    std::map<std::string, std::size_t, std::less<>> registerByName;
    std::map<int, std::size_t> registerById;
    palrt::Event events[palrt::kMaxEventIndex + 1];

    // C views handed to callers; built by finish() once nothing moves any more.
    std::vector<hap_parameter> parameterViews;
    std::vector<std::vector<hap_enum_entry>> entryViews;

    void finish();
};

namespace palrt {

// Parses a description. Returns the design, or null with a reason ("line N: ...") in `error`.
std::unique_ptr<fpga_design_s> parseDesign(std::string_view text, std::string& error);

}  // namespace palrt
