// Plain reference readings of what the file readers promise, for the fuzz targets to compare the readers
// against on every input. Written straight from the rules the readers' headers state, slow and simple on
// purpose, and sharing no code with the readers: a reader that breaks a rule answers differently from these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace reference {

// A difference between a reader and its reference ends the run, so that the fuzzer keeps the input.
inline void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The lines of `text`: each ends after its line feed; the last one may have none.
inline std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

// A section line: its first character other than a blank or a tab is '['.
inline bool isSectionLine(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') {
            return c == '[';
        }
    }
    return false;
}

// The lines of the first section whose section line contains `name`, up to the next section line; none when
// no section line contains it.
inline std::optional<std::vector<std::string_view>> section(const std::vector<std::string_view>& all,
                                                            std::string_view name) {
    size_t i = 0;
    while (i < all.size() && !(isSectionLine(all[i]) && all[i].find(name) != std::string_view::npos)) {
        ++i;
    }
    if (i == all.size()) {
        return std::nullopt;
    }
    std::vector<std::string_view> body;
    for (++i; i < all.size() && !isSectionLine(all[i]); ++i) {
        body.push_back(all[i]);
    }
    return body;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a text of decimal digits when it is at most `limit` (below 10^19); none when it is larger.
inline std::optional<uint64_t> decimalAtMost(std::string_view digits, uint64_t limit) {
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    if (digits.size() > 19) {
        return std::nullopt;
    }
    uint64_t n = 0;
    for (char c : digits) {
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > limit) {
        return std::nullopt;
    }
    return n;
}

// What a word gives as a whole number of 32 bits.
enum class Whole { Bits, Beyond32Bits, NotANumber };
struct WholeNumber {
    Whole kind = Whole::NotANumber;
    uint32_t bits = 0;
};

// The whole of `word` read as a whole number: an optional '+' or '-', at least one decimal digit, and
// optionally a '.' with nothing but zeros after it ("17", "-1", "1.0", "17.", "+5.000"); anything else is
// no number. 0 to 4294967295 give their bits, -2147483648 to -1 those of their 32-bit signed form; any
// other number is beyond 32 bits.
inline WholeNumber wholeNumber(std::string_view word) {
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    size_t digits = 0;
    while (digits < word.size() && isDigit(word[digits])) {
        ++digits;
    }
    if (digits == 0) {
        return {};
    }
    const std::string_view rest = word.substr(digits);
    if (!rest.empty() && (rest.front() != '.' || rest.find_first_not_of('0', 1) != std::string_view::npos)) {
        return {};
    }
    const std::optional<uint64_t> n =
        decimalAtMost(word.substr(0, digits), negative ? 1ull << 31 : 0xFFFFFFFFull);
    if (!n) {
        return {Whole::Beyond32Bits, 0};
    }
    return {Whole::Bits, static_cast<uint32_t>(negative ? (1ull << 32) - *n : *n)};
}

}  // namespace reference
