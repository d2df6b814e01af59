// Checked number conversions shared by every handler family.
//
// Some register values that the handlers derive from doubles (trigger periods in clock ticks, debounce units,
// curve entries) are computed with a 64-bit significand: the documented register values of rates such as
// 10 Hz or 1 MHz and of the debounce half steps come out only then. Pulse times are converted in double
// precision by decimalCount, which takes a count within floating-point error of a whole or half count as
// exact. Every conversion of such a value to an integer goes through toUInt32/toInt64 here; a value that is
// not a number or does not fit is rejected with -6000 before the caller changes anything.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vexa/fg_errors.h"

static_assert(std::numeric_limits<long double>::digits >= 64,
              "register values are computed with a 64-bit significand (x86 extended precision)");

namespace vexa::handlers {

using Extended = long double;

// Truncates toward zero; throws -6000 for NaN or a result outside 0 .. 2^32-1.
inline uint32_t toUInt32(Extended v) {
    if (!(v > -1.0L) || !(v < 4294967296.0L))
        throw int(FG_ERR_VALUE_REJECTED);
    return static_cast<uint32_t>(std::trunc(v));
}

// Truncates toward zero; throws -6000 for NaN or a result outside the signed 64-bit range.
inline int64_t toInt64(Extended v) {
    if (!(v > -9223372036854775809.0L) || !(v < 9223372036854775808.0L))
        throw int(FG_ERR_VALUE_REJECTED);
    return static_cast<int64_t>(std::trunc(v));
}

// Rounds half up (trunc(v + 0.5)) with the sum taken in extended precision.
inline uint32_t roundToUInt32(Extended v) {
    return toUInt32(v + 0.5L);
}

// A count derived from a decimal input (a time in microseconds times ticks per microsecond): a result within
// floating-point error of a whole or a half count is taken as exactly that count, so that 1.2 us makes 150
// ticks of 8 ns and a time saved as ticks x 0.008 us loads back as the same ticks. The count is then rounded
// half up or truncated; -6000 for NaN or a count outside 0 .. 2^32-1.
inline uint32_t decimalCount(double x, bool roundHalfUp) {
    const double halves = std::nearbyint(x * 2);
    if (std::fabs(x * 2 - halves) <= 16 * DBL_EPSILON * std::fmax(1.0, std::fabs(halves)))
        x = halves / 2;
    return toUInt32(roundHalfUp ? std::floor(x + 0.5) : x);
}

}  // namespace vexa::handlers
