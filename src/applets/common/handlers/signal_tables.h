// Value tables of the trigger input, pulse-form generator output and trigger output parameters: the setters
// accept a value only if a row holds it (searched in row order), and the parameter records list the same
// rows.
#pragma once

#include <cstdint>
#include <span>

#include "value_tables.h"
#include "vexa/register_info.h"

namespace vexa::tables {

inline constexpr EnumField TriggerInSource[] = {
    {"Trigger Source 0", 0, "TRGINSRC_0"}, {"Trigger Source 1", 1, "TRGINSRC_1"},
    {"Trigger Source 2", 2, "TRGINSRC_2"}, {"Trigger Source 3", 3, "TRGINSRC_3"},
    {"Trigger Source 4", 4, "TRGINSRC_4"}, {"Trigger Source 5", 5, "TRGINSRC_5"},
    {"Trigger Source 6", 6, "TRGINSRC_6"}, {"Trigger Source 7", 7, "TRGINSRC_7"}};
inline constexpr EnumField TriggerPolarity[] = {{"Low Active", 1, "LOW_ACTIVE"},
                                                {"High Active", 0, "HIGH_ACTIVE"}};

// Sources of the camera control, camera trigger and trigger outputs with two pulse-form generators.
inline constexpr EnumField TriggerOutSelection_Gen2[] = {{"Pulse Generator 0", 0, "PULSEGEN0"},
                                                         {"Pulse Generator 1", 1, "PULSEGEN1"},
                                                         {"Gnd", 4, "GND"},
                                                         {"Vcc", 5, "VCC"},
                                                         {"Not Pulse Generator 0", 6, "NOT_PULSEGEN0"},
                                                         {"Not Pulse Generator 1", 7, "NOT_PULSEGEN1"},
                                                         {"Input Bypass", 10, "INPUT_BYPASS"},
                                                         {"Not Input Bypass", 11, "NOT_INPUT_BYPASS"}};
inline constexpr EnumField TriggerOutStatsSources_Gen2[] = {{"Pulse Generator 0", 0, "PULSEGEN0"},
                                                            {"Pulse Generator 1", 1, "PULSEGEN1"}};

// What an output selection puts into the output's two registers: the multiplexer input and the inversion.
struct OutputRoute {
    uint32_t value;   // the selection (a row value of the selection table)
    uint32_t select;  // source index written to the output's select register
    uint32_t invert;  // 1: the source is inverted
};
inline constexpr OutputRoute TriggerOutSelection_Gen2_Routes[] = {
    {0, 0, 0}, {1, 1, 0}, {4, 3, 0}, {5, 3, 1}, {6, 0, 1}, {7, 1, 1}, {10, 2, 0}, {11, 2, 1}};

// Sources of the camera control, camera trigger and trigger outputs with four pulse-form generators.
inline constexpr EnumField TriggerOutSelection_Gen4[] = {{"Pulse Generator 0", 0, "PULSEGEN0"},
                                                         {"Pulse Generator 1", 1, "PULSEGEN1"},
                                                         {"Pulse Generator 2", 2, "PULSEGEN2"},
                                                         {"Pulse Generator 3", 3, "PULSEGEN3"},
                                                         {"Gnd", 4, "GND"},
                                                         {"Vcc", 5, "VCC"},
                                                         {"Not Pulse Generator 0", 6, "NOT_PULSEGEN0"},
                                                         {"Not Pulse Generator 1", 7, "NOT_PULSEGEN1"},
                                                         {"Not Pulse Generator 2", 8, "NOT_PULSEGEN2"},
                                                         {"Not Pulse Generator 3", 9, "NOT_PULSEGEN3"},
                                                         {"Input Bypass", 10, "INPUT_BYPASS"},
                                                         {"Not Input Bypass", 11, "NOT_INPUT_BYPASS"}};
inline constexpr std::span<const EnumField> TriggerOutStatsSources_Gen4{TriggerOutSelection_Gen4, 4};
inline constexpr OutputRoute TriggerOutSelection_Gen4_Routes[] = {
    {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 5, 0},  {5, 5, 1},
    {6, 0, 1}, {7, 1, 1}, {8, 2, 1}, {9, 3, 1}, {10, 4, 0}, {11, 4, 1}};

// The route of a selection, or null when no row holds it.
constexpr const OutputRoute* findRoute(std::span<const OutputRoute> routes, uint32_t value) {
    for (const OutputRoute& r : routes)
        if (r.value == value)
            return &r;
    return nullptr;
}

}  // namespace vexa::tables
