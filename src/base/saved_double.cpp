// The saved form of a double: to_chars and from_chars, which no locale touches.
#include "saved_double.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace vexa::configfile {

// Tries precisions from 12 up to `most` and keeps the first text that reads back as `value`; with
// SavedDigits::Twelve the loop runs once, and with Exact a value such as 0.1 stops at 12 digits
// because "0.1" already reads back exactly.
SavedDouble::SavedDouble(double value, SavedDigits digits) {
    const int most = digits == SavedDigits::Exact ? kExactDigits : kSavedDigits;
    for (int precision = kSavedDigits; precision <= most; ++precision) {
        // One byte of the 32 is held back so that the terminator written after the loop always
        // fits.
        const auto r = std::to_chars(text_.data(), text_.data() + text_.size() - 1, value,
                                     std::chars_format::general, precision);
        // A failed conversion leaves the text empty, and the check below then ends the loop.
        size_ = r.ec == std::errc() ? static_cast<size_t>(r.ptr - text_.data()) : 0;
        double back = 0.0;
        // A text that cannot be read back also ends the search, keeping that text rather than
        // trying more digits.
        if (size_ == 0 || std::from_chars(text_.data(), text_.data() + size_, back).ec != std::errc() ||
            back == value)
            break;
    }
    text_[size_] = '\0';
}

// Round-trips `value` through its 12-digit text, so 0.1 + 0.2 comes back as exactly 0.3, the value
// a load would see.
double savedValue(double value) {
    const SavedDouble text(value);
    double back = value;
    if (text.empty() ||
        std::from_chars(text.view().data(), text.view().data() + text.view().size(), back).ec != std::errc())
        return value;
    return back;
}

std::vector<double> savedNeighbours(double value) {
    // "d.ddddddddddde±x": the 12 digits as one integer and the exponent of the first.
    char text[32];
    // Eleven digits after the point give the 12 significant digits: 1.5 prints as
    // "1.50000000000e+00", so `digits` becomes 150000000000 and `exponent` 0.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kSavedDigits - 1);
    // Infinity and NaN print without an 'e', so `mark` stays at the end and the function answers
    // empty.
    const char* mark = written.ec == std::errc() ? std::find(text, written.ptr, 'e') : written.ptr;
    int64_t digits = 0;
    int exponent = 0;
    for (const char* c = text; c != mark; ++c)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + (*c - '0');
    if (mark == written.ptr ||
        std::from_chars(mark + 1 + (mark[1] == '+'), written.ptr, exponent).ec != std::errc())
        return {};
    // The digit loop skipped the '-', so the sign is put back on each neighbour here.
    const int64_t sign = text[0] == '-' ? -1 : 1;
    std::vector<double> near;
    constexpr int64_t kLeast = 100000000000;  // the smallest 12-digit integer
    for (const int64_t unit : {0, -1, 1}) {
        int64_t m = digits + unit;
        int shift = exponent - (kSavedDigits - 1);
        // For 1.0 the unit below gives 99999999999, which becomes 999999999999 with shift -12,
        // that is 0.999999999999, the 12-digit value next below 1.
        if (m < kLeast) {  // below a power of ten the 12th digit is one decade smaller
            m = m * 10 + 9;
            --shift;
        }
        const std::string t = std::to_string(sign * m) + "e" + std::to_string(shift);
        double back = 0.0;
        if (std::from_chars(t.data(), t.data() + t.size(), back).ec == std::errc())
            near.push_back(back);
    }
    return near;
}

}  // namespace vexa::configfile
