// Value tables of the line-scan trigger, encoder, image trigger and mirroring parameters: a setter accepts a
// value only if a row holds it (searched in row order), and the parameter records list the same rows.
// OnOff and Apply are shared with the area families (value_tables.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "handlers/signal_tables.h"
#include "handlers/value_tables.h"
#include "vexa/register_info.h"

namespace vexa::tables {

inline constexpr EnumField LineTriggerModes[] = {{"Grabber controlled", 1, "GRABBER_CONTROLLED"},
                                                 {"Async External Trigger", 2, "ASYNC_TRIGGER"},
                                                 {"Gated, Grabber controlled", 6, "GRABBER_CONTROLLED_GATED"},
                                                 {"Gated, External Triggered", 5, "ASYNC_GATED"}};

// The trigger inputs of the board, as the area trigger input offers them; the image trigger adds the software
// trigger.
inline constexpr const auto& LineTrgInSource = TriggerInSource;
inline constexpr const auto& ShaftEncoderInSource = TriggerInSource;
inline constexpr auto ImageTrgInSource = [] {
    std::array<EnumField, std::size(TriggerInSource) + 1> rows{};
    std::copy(std::begin(TriggerInSource), std::end(TriggerInSource), rows.begin());
    rows.back() = {"Software Trigger", 4294967295u, "TRGINSOFTWARE"};
    return rows;
}();

// Input polarities give "Low Active" 1; output polarities and the software trigger level give it 0.
inline constexpr EnumField HighOnZero[] = {{"Low Active", 1, "HIGH_ON_ZERO_LOW"},
                                           {"High Active", 0, "HIGH_ON_ZERO_HIGH"}};
inline constexpr EnumField LowOnZero[] = {{"Low Active", 0, "FG_LOW"}, {"High Active", 1, "FG_HIGH"}};

inline constexpr EnumField ShaftEncoderMode[] = {
    {"Filter x1", 1, "FILTER_X1"}, {"Filter x2", 2, "FILTER_X2"}, {"Filter x4", 3, "FILTER_X4"}};
inline constexpr EnumField ShaftEncoderLeadSource[] = {{"Source A", 0, "SOURCE_A"},
                                                       {"Source B", 1, "SOURCE_B"}};

inline constexpr EnumField ImageTriggerModesWithMultiBuffer[] = {
    {"Free Run", 0, "FREE_RUN"},
    {"Async External Trigger", 2, "ASYNC_TRIGGER"},
    {"Async Multi Buffer External Trigger", 8, "ASYNC_TRIGGER_MULTIFRAME"},
    {"Gated, External Triggered", 5, "ASYNC_GATED"},
    {"Gated Multi Buffer, External Triggered", 6, "ASYNC_GATED_MULTIFRAME"}};

inline constexpr EnumField FalseTrue[] = {{"False", 0, "FG_FALSE"}, {"True", 1, "FG_TRUE"}};

}  // namespace vexa::tables
