// Value tables of the image and trigger parameters: the setters accept a value only if a row holds it
// (searched in row order), and the parameter records list the same rows.
#pragma once

#include <cstdint>
#include <span>

#include "vexa/register_info.h"

namespace vexa::tables {

inline constexpr EnumField cxp_pixel_format_mono8[] = {{"Mono8", 257, "Mono8"}};
inline constexpr EnumField CXPTriggerPacketMode[] = {{"Standard", 0, "FG_STANDARD"},
                                                     {"Rising Edge Only", 1, "FG_RISING_EDGE_ONLY"}};
inline constexpr EnumField FormatGray8Only[] = {{"Gray 8bit", 3, "FG_GRAY"}};
inline constexpr EnumField cxp_pixel_format_bayer8[] = {{"BayerGR8", 0x311, "BayerGR8"},
                                                        {"BayerRG8", 0x321, "BayerRG8"},
                                                        {"BayerGB8", 0x331, "BayerGB8"},
                                                        {"BayerBG8", 0x341, "BayerBG8"}};
inline constexpr EnumField FormatColor24Only[] = {{"Color 24bit", 2, "FG_COL24"}};
inline constexpr EnumField AlignmentModesBoth[] = {{"Left Aligned", 1, "FG_LEFT_ALIGNED"},
                                                   {"Right Aligned", 0, "FG_RIGHT_ALIGNED"}};
inline constexpr EnumField AreaTriggerModes[] = {
    {"Generator", 1, "ATM_GENERATOR"}, {"External", 2, "ATM_EXTERNAL"}, {"Software", 4, "ATM_SOFTWARE"}};
inline constexpr EnumField AreaTriggerModesPlusSync[] = {{"Generator", 1, "ATM_GENERATOR"},
                                                         {"External", 2, "ATM_EXTERNAL"},
                                                         {"Software", 4, "ATM_SOFTWARE"},
                                                         {"Synchronized", 3, "ATM_SYNCHRONIZED"}};
inline constexpr EnumField TriggerStates[] = {
    {"Active", 0, "TS_ACTIVE"}, {"Async Stop", 1, "TS_ASYNC_STOP"}, {"Sync Stop", 2, "TS_SYNC_STOP"}};
inline constexpr EnumField OnOff[] = {{"On", 1, "FG_ON"}, {"Off", 0, "FG_OFF"}};
inline constexpr EnumField Apply[] = {{"Apply", 1, "FG_APPLY"}};
inline constexpr EnumField BusyFlag[] = {{"Busy Flag is set", 1, "IS_BUSY"},
                                         {"Busy Flag is not set", 0, "IS_NOT_BUSY"}};
inline constexpr EnumField AcqLutTypes[] = {{"Processor", 3, "LUT_TYPE_PROCESSING"},
                                            {"User file", 0, "LUT_TYPE_CUSTOM"}};

inline constexpr EnumField YesNo[] = {{"Yes", 1, "FG_YES"}, {"No", 0, "FG_NO"}};
inline constexpr EnumField LookupTableImplementations[] = {{"Full LUT", 0, "LUT_IMPLEMENTATION_FULL_LUT"},
                                                           {"KneeLUT", 1, "LUT_IMPLEMENTATION_KNEELUT"}};

// True when a row of the table holds the value.
constexpr bool contains(std::span<const EnumField> table, uint32_t value) {
    for (const EnumField& row : table)
        if (row.value == value)
            return true;
    return false;
}

}  // namespace vexa::tables
