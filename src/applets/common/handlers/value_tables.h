// Value tables of the image and trigger parameters: the setters accept a value only if a row holds it
// (searched in row order), and the parameter records list the same rows.
#pragma once

#include <cstdint>
#include <span>

#include "vexa/register_info.h"

namespace vexa::tables {

// The Mono values 257, 258 and 259 are the same values PixelFormatSelector maps to selectors 0, 1
// and 2. So a Mono value a setter accepts from these tables also finds a selector row.
inline constexpr EnumField cxp_pixel_format_mono8[] = {{"Mono8", 257, "Mono8"}};
inline constexpr EnumField cxp_pixel_format_mono10[] = {{"Mono10", 258, "Mono10"}};
inline constexpr EnumField cxp_pixel_format_mono8_10_12[] = {
    {"Mono8", 257, "Mono8"}, {"Mono10", 258, "Mono10"}, {"Mono12", 259, "Mono12"}};
inline constexpr EnumField CXPTriggerPacketMode[] = {{"Standard", 0, "FG_STANDARD"},
                                                     {"Rising Edge Only", 1, "FG_RISING_EDGE_ONLY"}};
inline constexpr EnumField FormatGray8Only[] = {{"Gray 8bit", 3, "FG_GRAY"}};
// Values are distinct within each table, so the row-order search finds at most one row. The order
// only decides how the parameter records list the rows.
inline constexpr EnumField cxp_pixel_format_bayer8[] = {{"BayerGR8", 0x311, "BayerGR8"},
                                                        {"BayerRG8", 0x321, "BayerRG8"},
                                                        {"BayerGB8", 0x331, "BayerGB8"},
                                                        {"BayerBG8", 0x341, "BayerBG8"}};
inline constexpr EnumField cxp_pixel_format_rgb8[] = {{"RGB8", 1025, "RGB8"}};
inline constexpr EnumField FormatColor24Only[] = {{"Color 24bit", 2, "FG_COL24"}};
inline constexpr EnumField cxp_pixel_format_bayer8_10[] = {
    {"BayerGR8", 0x311, "BayerGR8"},   {"BayerGR10", 0x312, "BayerGR10"}, {"BayerRG8", 0x321, "BayerRG8"},
    {"BayerRG10", 0x322, "BayerRG10"}, {"BayerGB8", 0x331, "BayerGB8"},   {"BayerGB10", 0x332, "BayerGB10"},
    {"BayerBG8", 0x341, "BayerBG8"},   {"BayerBG10", 0x342, "BayerBG10"}};
inline constexpr EnumField cxp_pixel_format_bayer8_10_12[] = {
    {"BayerGR8", 0x311, "BayerGR8"}, {"BayerGR10", 0x312, "BayerGR10"}, {"BayerGR12", 0x313, "BayerGR12"},
    {"BayerRG8", 0x321, "BayerRG8"}, {"BayerRG10", 0x322, "BayerRG10"}, {"BayerRG12", 0x323, "BayerRG12"},
    {"BayerGB8", 0x331, "BayerGB8"}, {"BayerGB10", 0x332, "BayerGB10"}, {"BayerGB12", 0x333, "BayerGB12"},
    {"BayerBG8", 0x341, "BayerBG8"}, {"BayerBG10", 0x342, "BayerBG10"}, {"BayerBG12", 0x343, "BayerBG12"}};
inline constexpr EnumField FormatColor24_30_48[] = {
    {"Color 24bit", 2, "FG_COL24"}, {"Color 30bit", 5, "FG_COL30"}, {"Color 48bit", 6, "FG_COL48"}};
// Every value in FormatGray10, FormatGray8_10_12_16 and FormatGray8_12_16 (1, 3, 21, 22) has a row
// in OutputFormatSelector. A format these tables accept therefore always has an output selector.
inline constexpr EnumField FormatGray10[] = {
    {"Gray 8bit", 3, "FG_GRAY"}, {"Gray 16bit", 1, "FG_GRAY16"}, {"Gray 10bit", 21, "FG_GRAY10"}};
inline constexpr EnumField FormatGray8_10_12_16[] = {{"Gray 8bit", 3, "FG_GRAY"},
                                                     {"Gray 10bit", 21, "FG_GRAY10"},
                                                     {"Gray 12bit", 22, "FG_GRAY12"},
                                                     {"Gray 16bit", 1, "FG_GRAY16"}};
inline constexpr EnumField cxp_pixel_format_mono12[] = {{"Mono12", 259, "Mono12"}};
inline constexpr EnumField FormatGray8_12_16[] = {
    {"Gray 8bit", 3, "FG_GRAY"}, {"Gray 12bit", 22, "FG_GRAY12"}, {"Gray 16bit", 1, "FG_GRAY16"}};
// Left Aligned (1) is listed before Right Aligned (0), so the listing order is not the value
// order. Acceptance does not depend on it because the search looks at every row.
inline constexpr EnumField AlignmentModesBothWithCustom[] = {
    {"Left Aligned", 1, "FG_LEFT_ALIGNED"},
    {"Right Aligned", 0, "FG_RIGHT_ALIGNED"},
    {"Custom Bit Shift", 2, "FG_CUSTOM_BIT_SHIFT_MODE"}};
inline constexpr EnumField AlignmentModesBoth[] = {{"Left Aligned", 1, "FG_LEFT_ALIGNED"},
                                                   {"Right Aligned", 0, "FG_RIGHT_ALIGNED"}};
inline constexpr EnumField AreaTriggerModes[] = {
    {"Generator", 1, "ATM_GENERATOR"}, {"External", 2, "ATM_EXTERNAL"}, {"Software", 4, "ATM_SOFTWARE"}};
// Synchronized (3) comes after Software (4), so the rows are not sorted by value. Nothing here
// relies on sorting, since contains and findSelect scan linearly.
inline constexpr EnumField AreaTriggerModesPlusSync[] = {{"Generator", 1, "ATM_GENERATOR"},
                                                         {"External", 2, "ATM_EXTERNAL"},
                                                         {"Software", 4, "ATM_SOFTWARE"},
                                                         {"Synchronized", 3, "ATM_SYNCHRONIZED"}};
inline constexpr EnumField TriggerStates[] = {
    {"Active", 0, "TS_ACTIVE"}, {"Async Stop", 1, "TS_ASYNC_STOP"}, {"Sync Stop", 2, "TS_SYNC_STOP"}};
inline constexpr EnumField OnOff[] = {{"On", 1, "FG_ON"}, {"Off", 0, "FG_OFF"}};
// With a single row, a setter that checks against this table accepts only 1.
inline constexpr EnumField Apply[] = {{"Apply", 1, "FG_APPLY"}};
inline constexpr EnumField BusyFlag[] = {{"Busy Flag is set", 1, "IS_BUSY"},
                                         {"Busy Flag is not set", 0, "IS_NOT_BUSY"}};
inline constexpr EnumField AcqLutTypes[] = {{"Processor", 3, "LUT_TYPE_PROCESSING"},
                                            {"User file", 0, "LUT_TYPE_CUSTOM"}};

inline constexpr EnumField YesNo[] = {{"Yes", 1, "FG_YES"}, {"No", 0, "FG_NO"}};
inline constexpr EnumField LookupTableImplementations[] = {{"Full LUT", 0, "LUT_IMPLEMENTATION_FULL_LUT"},
                                                           {"KneeLUT", 1, "LUT_IMPLEMENTATION_KNEELUT"}};

// The value a setter writes to the design's selector for an accepted table value.
struct DesignSelect {
    uint32_t value;   // the table value
    uint32_t select;  // written to the selector
};
// Camera pixel format -> input path of the 12-bit selector; output format -> output selector.
inline constexpr DesignSelect PixelFormatSelector[] = {{257, 0}, {258, 1}, {259, 2}};
// For example, FG_GRAY (3) writes 1 to the output selector and FG_GRAY16 (1) writes 0. The
// selector is not the table value, so a setter must look it up rather than write the value itself.
inline constexpr DesignSelect OutputFormatSelector[] = {{1, 0}, {3, 1}, {21, 2}, {22, 3}};

// The selector value of a table value, or null when no row holds it.
constexpr const DesignSelect* findSelect(std::span<const DesignSelect> rows, uint32_t value) {
    // The first matching row wins. The returned pointer points into the caller's span, so it stays
    // valid as long as the table does; for these inline constexpr arrays that is the whole
    // program.
    for (const DesignSelect& r : rows)
        if (r.value == value)
            return &r;
    // An empty span or a value with no row gives null, and the caller must check for that before
    // reading select.
    return nullptr;
}

// True when a row of the table holds the value.
constexpr bool contains(std::span<const EnumField> table, uint32_t value) {
    // The scan is linear in row order and stops at the first match. Being constexpr, it also works
    // at compile time, e.g. contains(OnOff, 2) is false.
    for (const EnumField& row : table)
        if (row.value == value)
            return true;
    // An empty table holds no value, so every value is refused.
    return false;
}

}  // namespace vexa::tables
