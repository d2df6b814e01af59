// Configuration file reader: every reader over an arbitrary file, and the number a load takes of each key of
// the port sections (readU32KeySection) compared with a plain reading of the rules; any difference traps.
//
// The rules, as config_file_parser.h states them: a port's keys are the lines of the first section whose
// section line contains "[Port A]" (to "[Port D]"), up to the next section line; a key line's key is its text
// before its first '=', and of equal keys the first line counts. Its value is a quoted text up to the quote
// that closes the field, or else the first run of characters other than '=', ';' and '\''. A key without
// such a line, or whose value holds "Error", is missing; otherwise the value, blanks and tabs around it
// aside, must be a whole number (reference::wholeNumber): its 32 bits are read, a number beyond them is out
// of range, and anything else is no number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config_file_parser.h"
#include "reference_reading.h"
#include "scratch_file.h"

namespace {

using reference::expect;
using Number = Fg_ConfigFileParser::Number;
using Lines = std::optional<std::vector<std::string_view>>;

// The closing quote of a quoted value is followed by nothing but blanks, tabs and at most one ';'.
bool closesField(std::string_view after) {
    int semicolons = 0;
    for (char c : after) {
        if (c == ';') {
            ++semicolons;
        } else if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return semicolons <= 1;
}

// The value of a key line from the text after its '='.
std::string_view keyValue(std::string_view rest) {
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    if (!rest.empty() && rest.front() == '\'') {
        // Quoted: up to the last quote when it closes the field, else up to the first quote or ';'.
        const std::string_view body = rest.substr(1);
        const size_t last = body.rfind('\'');
        if (last != std::string_view::npos && closesField(body.substr(last + 1))) {
            return body.substr(0, last);
        }
        return body.substr(0, body.find_first_of("';"));
    }
    const size_t start = rest.find_first_not_of("=;'");
    if (start == std::string_view::npos) {
        return {};
    }
    return rest.substr(start, rest.find_first_of("=;'", start) - start);
}

// The keys of a section, each once, in file order.
std::vector<std::string_view> keysOf(const std::vector<std::string_view>& body) {
    std::vector<std::string_view> keys;
    for (std::string_view line : body) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, eq);
        bool seen = false;
        for (std::string_view k : keys) {
            seen = seen || k == key;
        }
        if (!seen) {
            keys.push_back(key);
        }
    }
    return keys;
}

struct ExpectedNumber {
    Number kind = Number::Missing;
    uint32_t value = 0;
};

// What readU32KeySection gives for `key` in a port's section.
ExpectedNumber expectedU32(const Lines& body, std::string_view key) {
    if (!body) {
        return {};
    }
    for (std::string_view line : *body) {
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.substr(0, eq) != key) {
            continue;
        }
        std::string_view value = keyValue(line.substr(eq + 1));
        if (value.find("Error") != std::string_view::npos) {
            return {};
        }
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.remove_suffix(1);
        }
        const reference::WholeNumber number = reference::wholeNumber(value);
        switch (number.kind) {
            case reference::Whole::Bits:
                return {Number::Read, number.bits};
            case reference::Whole::Beyond32Bits:
                return {Number::OutOfRange, 0};
            case reference::Whole::NotANumber:
                return {Number::NotANumber, 0};
        }
    }
    return {};
}

// Keys looked up per port: a few more keep a long file cheap.
constexpr size_t kKeysPerPort = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("config", ".qcf", data, size);
    if (!file.written()) {
        return 0;
    }

    Fg_ConfigFileParser parser(nullptr, file.name(), true);
    std::string text;
    char buffer[Fg_ConfigFileParser::kValueSize];
    parser.parseKeyFromLine("Hersteller", buffer);
    parser.parseKeyFromLine("Typ", text);
    int i = 0;
    parser.parseIntKeyFromHeader("AktivePort", i);
    for (int port = 0; port < 4; ++port) {
        uint64_t u = 0;
        double d = 0;
        parser.parseIntKeySection(port, "FG_WIDTH", i);
        parser.parseUInt64KeySection(port, "FG_WIDTH", u);
        parser.parseDoubleKeySection(port, "FG_TRIGGER_FRAMESPERSECOND", d);
        parser.readDoubleKeySection(port, "FG_TRIGGER_FRAMESPERSECOND", d);
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", buffer);
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", text);
    }

    // Each key of each port section, and one the file may not have, read as a load reads an integer.
    const std::vector<std::string_view> lines =
        reference::lines(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int port = 0; port < 4; ++port) {
        const Lines body = reference::section(lines, Fg_ConfigFileParser::getPortString(port));
        std::vector<std::string_view> keys = body ? keysOf(*body) : std::vector<std::string_view>();
        if (keys.size() > kKeysPerPort) {
            keys.resize(kKeysPerPort);
        }
        keys.push_back("FG_HEIGHT");
        for (std::string_view key : keys) {
            const std::string name(key);
            if (name.find('\0') != std::string::npos) {
                continue;  // no C text can name it
            }
            const ExpectedNumber expected = expectedU32(body, key);
            uint32_t value = 0xA5A5A5A5u;
            expect(parser.readU32KeySection(port, name.c_str(), value) == expected.kind);
            expect(value == (expected.kind == Number::Read ? expected.value : 0xA5A5A5A5u));
        }
    }
    return 0;
}
