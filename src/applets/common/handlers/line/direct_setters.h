// The setters of the line-scan families that check one value, cache it and write one design parameter,
// described once per parameter as a row and run by one routine.
#pragma once

#include <cstdint>
#include <span>

#include "handler_context.h"
#include "line_family.h"
#include "vexa/register_info.h"

namespace vexa::handlers::line {

// Input code of a trigger input source: sources 0 to 3 are codes 0 to 3, sources 4 to 7 codes 5 to 8, and
// the software trigger (TRGINSOFTWARE, all bits set) is code 4.
constexpr uint32_t inputCode(uint32_t source) {
    if (source == 4294967295u)
        return 4;
    return source < 4 ? source : source + 1;
}
// Output polarities are written inverted: FG_LOW (0) is 1, FG_HIGH (1) is 0.
constexpr uint32_t inverted(uint32_t value) {
    return value == 0 ? 1 : 0;
}

// An unsigned parameter: accepted when a row of `table` holds the value or, for an empty table, when it lies
// in from..to; the design parameter `path` receives code(value), or the value itself without a code. Its
// cached value is a member of the cache part `Part`: LineCache, or TriggerCache for the software trigger
// pulse, which the area trigger caches too.
template <class Part>
struct ValueParam {
    uint32_t Part::*member;
    std::span<const EnumField> table;
    uint32_t from = 0;
    uint32_t to = 0;
    const char* path = "";
    uint32_t (*code)(uint32_t) = nullptr;
};

// A time in microseconds: accepted in from..to (NaN never), written as a double exactly as accepted.
struct TimeParam {
    double LineCache::*member;
    double from;
    double to;
    const char* path;
};

// The setter pattern for one such parameter. Returns true when the value was cached and written; a refused
// value changes nothing (-6000), a failed write restores the cache; either code is thrown with throwOnError
// set.
template <class Part>
bool setValue(HandlerContext& ctx, int port, const ValueParam<Part>& param, uint32_t value,
              bool throwOnError);
bool setTime(HandlerContext& ctx, int port, const TimeParam& param, double value, bool throwOnError);

}  // namespace vexa::handlers::line
