// Lookup-table file reader: one-table reads (into a full table and into a short one) and the three-table read
// over an arbitrary file, each compared with a plain reading of the table-file rules; any difference traps.
//
// The rules, as lut_file_parser.h states them: a table is read from the lines of its section. Its count is
// the leading number of the second field of the first line that names "nrOfElements" (fields split at '=' and
// '\''), and must lie from 1 to 65536. An entry line starts, after blanks or tabs, with its index and a ',';
// an index at or beyond the count is no index of the table, and only the first line that gives an index a
// value counts. The value is the second field of the line split at ',', whose first word (after white space,
// up to white space, ';' or ',') must be a whole number (reference::wholeNumber): anything else leaves the
// index to a later line. A value beyond 32 bits refuses the table when its index lies in the caller's table
// and is skipped beyond it. A table with no entry inside the caller's table is refused; entries not given are
// 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lut_file_parser.h"
#include "reference_reading.h"
#include "scratch_file.h"

namespace {

using reference::expect;

// White space as the C locale has it.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The k-th (from 0) run of characters of `line` that are not in `separators`; empty when there is none.
std::string_view field(std::string_view line, std::string_view separators, int k) {
    size_t pos = 0;
    for (;;) {
        while (pos < line.size() && separators.find(line[pos]) != std::string_view::npos) {
            ++pos;
        }
        size_t end = pos;
        while (end < line.size() && separators.find(line[end]) == std::string_view::npos) {
            ++end;
        }
        if (k-- == 0) {
            return line.substr(pos, end - pos);
        }
        pos = end;
    }
}

std::string_view skipWhiteSpace(std::string_view text) {
    while (!text.empty() && kWhiteSpace.find(text.front()) != std::string_view::npos) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view leadingDigits(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && reference::isDigit(text[n])) {
        ++n;
    }
    return text.substr(0, n);
}

// The section's entry count when it is one a table may have.
std::optional<uint32_t> entryCount(const std::vector<std::string_view>& body) {
    for (std::string_view line : body) {
        if (line.find("nrOfElements") == std::string_view::npos) {
            continue;
        }
        std::string_view text = skipWhiteSpace(field(line, "='", 1));
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        const std::optional<uint64_t> n =
            reference::decimalAtMost(leadingDigits(text), Fg_LutFileParser::kMaxLutElements);
        if (!n || *n == 0 || negative) {
            return std::nullopt;
        }
        return static_cast<uint32_t>(*n);
    }
    return std::nullopt;
}

// The table a section holds for a caller whose table has `usable` entries; none when the read is refused.
using Expected = std::optional<std::vector<uint32_t>>;
Expected expectedTable(const std::optional<std::vector<std::string_view>>& body, uint32_t usable) {
    if (!body) {
        return std::nullopt;
    }
    const std::optional<uint32_t> count = entryCount(*body);
    if (!count) {
        return std::nullopt;
    }
    std::vector<uint32_t> table(*count, 0);
    std::vector<bool> given(*count, false);
    bool anyUsable = false;
    for (std::string_view line : *body) {
        const std::string_view indented = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        const std::string_view digits = leadingDigits(indented);
        if (digits.empty() || digits.size() == indented.size() || indented[digits.size()] != ',') {
            continue;
        }
        const std::optional<uint64_t> index = reference::decimalAtMost(digits, *count - 1);
        if (!index || given[*index]) {
            continue;
        }
        const std::string_view value = skipWhiteSpace(field(line, ",", 1));
        const reference::WholeNumber number =
            reference::wholeNumber(value.substr(0, value.find_first_of(" \t\n\v\f\r;,")));
        if (number.kind == reference::Whole::NotANumber) {
            continue;
        }
        if (number.kind == reference::Whole::Beyond32Bits) {
            if (*index < usable) {
                return std::nullopt;
            }
            continue;
        }
        table[*index] = number.bits;
        given[*index] = true;
        anyUsable = anyUsable || *index < usable;
    }
    if (!anyUsable) {
        return std::nullopt;
    }
    return table;
}

// A table the reader fills; its array goes with it.
struct Table {
    LookupTable_s t{nullptr, 0, 0, 0, 0};
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() { delete[] t.lut; }
};

// The table read is the one expected; a refused read leaves no array and the count as it was.
void expectTable(const Table& table, const Expected& expected) {
    if (!expected) {
        expect(table.t.lut == nullptr && table.t.nrOfElements == 0);
        return;
    }
    expect(table.t.lut != nullptr && table.t.nrOfElements == expected->size());
    expect(std::equal(expected->begin(), expected->end(), table.t.lut));
}

// The size of the short table a caller fills in the second read: a count above it puts entries beyond the
// caller's table.
constexpr uint32_t kShortTable = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("lut", ".lut", data, size);
    if (!file.written()) {
        return 0;
    }
    const std::vector<std::string_view> lines =
        reference::lines(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto gray = reference::section(lines, "[gray]");

    Fg_LutFileParser parser;
    {
        Table full;
        const int rc = parser.getLutFromFile(file.name(), &full.t, "[gray]");
        const Expected expected = expectedTable(gray, Fg_LutFileParser::kMaxLutElements);
        expect((rc == 0) == expected.has_value());
        expectTable(full, expected);
    }
    {
        Table part;
        const int rc = parser.getLutFromFile(file.name(), &part.t, "[gray]", kShortTable);
        const Expected expected = expectedTable(gray, kShortTable);
        expect((rc == 0) == expected.has_value());
        expectTable(part, expected);
    }
    {
        // The three tables are read in turn until one is refused; those not read keep no array.
        Table red;
        Table green;
        Table blue;
        const int rc = parser.getLutFromFile(file.name(), &red.t, &green.t, &blue.t);
        const Expected none;
        const Expected r =
            expectedTable(reference::section(lines, "[red]"), Fg_LutFileParser::kMaxLutElements);
        const Expected g =
            r ? expectedTable(reference::section(lines, "[green]"), Fg_LutFileParser::kMaxLutElements) : none;
        const Expected b =
            g ? expectedTable(reference::section(lines, "[blue]"), Fg_LutFileParser::kMaxLutElements) : none;
        expect((rc == 0) == b.has_value());
        expectTable(red, r);
        expectTable(green, g);
        expectTable(blue, b);
    }
    return 0;
}
