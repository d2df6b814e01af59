/*
 * Turns a line-oriented text description into an fpga_design_s. parseDesign splits the text into
 * lines and tokenize breaks each line into tokens. Parser then sends each token list, by its first
 * word, to the handler for design, group, param, entry, register or event lines. Any failure is
 * thrown as ParseError and becomes one error string with a line prefix. Parser keeps state across
 * lines: the header must come first, declared groups and parameter paths are remembered for
 * duplicate and reference checks, and an enum parameter stays open so the entry lines right after
 * it attach to it. After a successful parse, finish() builds the C-facing views, which point into
 * the parsed strings and vectors.
 */
#include "design.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

namespace palrt {
namespace {

// Thrown inside the parser with the reason; turned into the error text by parseDesign.
struct ParseError {
    std::string reason;
};

// Every parse error leaves through here, and parseDesign catches the ParseError, so no handler
// needs its own error return value.
[[noreturn]] void fail(std::string reason) {
    throw ParseError{std::move(reason)};
}

// Only printable ASCII from space to tilde passes, so a tab inside quotes and every byte at or
// above 0x80 are rejected, whether char is signed or not.
bool isPrintable(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// Splits one line into tokens: blanks separate, double quotes group, '#' at a token start ends the line.
std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // '#' starts a comment only where a token would begin; inside a token such as a#b it is
        // kept as text, and inside quotes it is ordinary content.
        if (c == '#') {
            break;
        }
        std::string token;
        // A quoted token may hold blanks and may be empty; the quotes themselves are not stored.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        fail("bad escape in quoted token");
                    }
                    q = line[i++];
                }
                if (!isPrintable(q)) {
                    fail("control character in token");
                }
                token.push_back(q);
            }
            if (!closed) {
                fail("unterminated quote");
            }
            // The closing quote must end the token, so "ab"c fails instead of being joined into
            // one token.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                fail("text after closing quote");
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                char t = line[i++];
                // A quote that does not open a token, as in ab"c, is an error rather than the
                // start of a quoted part.
                if (t == '"') {
                    fail("quote inside token");
                }
                if (!isPrintable(t)) {
                    fail("control character in token");
                }
                token.push_back(t);
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

void checkName(const std::string& name, const char* what) {
    // The limit is counted in bytes, and the message spells out the 1..255 range that
    // kMaxNameBytes holds.
    if (name.empty() || name.size() > kMaxNameBytes) {
        fail(std::string(what) + " must be 1 to 255 bytes");
    }
}

std::uint64_t parseUnsigned(std::string_view s, std::uint64_t maxValue, const char* what) {
    int base = 10;
    // Hex needs at least one digit after the prefix. "0x1F" parses as 31 in base 16, while a bare
    // "0x" stays base 10, stops at the x and fails as bad. No sign is accepted, since from_chars
    // takes none for unsigned types.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // Out of range is tested first, so an overlong number such as 99999999999999999999 reports a
    // range error rather than bad syntax.
    if (ec == std::errc::result_out_of_range) {
        fail(std::string(what) + " out of range");
    }
    // The whole string must be consumed: "12ab" stops after 12 and fails.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) {
        fail(std::string("bad ") + what);
    }
    if (v > maxValue) {
        fail(std::string(what) + " out of range");
    }
    return v;
}

std::int64_t parseSigned(std::string_view s, std::int64_t minValue, std::int64_t maxValue, const char* what) {
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    // The magnitude is read with no cap and the sign is applied afterwards, so the range checks
    // run on the final signed value.
    std::uint64_t magnitude = parseUnsigned(s, std::numeric_limits<std::uint64_t>::max(), what);
    std::int64_t v;
    if (negative) {
        // A negative value may reach 2^63, one more than the largest positive int64.
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1u) {
            fail(std::string(what) + " out of range");
        }
        // Negating magnitude - 1 and then subtracting one avoids overflow: for 9223372036854775808
        // it computes -9223372036854775807 - 1, the int64 minimum.
        v = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    } else {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(std::string(what) + " out of range");
        }
        v = static_cast<std::int64_t>(magnitude);
    }
    if (v < minValue || v > maxValue) {
        fail(std::string(what) + " out of range");
    }
    return v;
}

double parseDouble(std::string_view s, const char* what) {
    double v = 0;
    // chars_format::general accepts fixed and exponent forms but no hex prefix and no leading
    // plus; a value that overflows double, such as 1e999, returns an error code and fails as bad.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars can read inf and nan, so isfinite rejects those spellings.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) {
        fail(std::string("bad ") + what);
    }
    return v;
}

// Only the three field types carry several elements; parseInitial uses this to decide whether a
// value may be a comma list.
bool isFieldType(HapParamType t) {
    return t == HAP_PARAM_U32_FIELD || t == HAP_PARAM_U64_FIELD || t == HAP_PARAM_DOUBLE_FIELD;
}

// The scalar type that one element (or the scalar itself) is parsed as.
enum class Elem { U32, I32, U64, I64, Double, Enum, None };

// Field types map to the same element as their scalar form; a string has no numeric element and
// yields None.
Elem elementOf(HapParamType t) {
    switch (t) {
        case HAP_PARAM_U32:
        case HAP_PARAM_U32_FIELD:
            return Elem::U32;
        case HAP_PARAM_I32:
            return Elem::I32;
        case HAP_PARAM_U64:
        case HAP_PARAM_U64_FIELD:
            return Elem::U64;
        case HAP_PARAM_I64:
            return Elem::I64;
        case HAP_PARAM_DOUBLE:
        case HAP_PARAM_DOUBLE_FIELD:
            return Elem::Double;
        case HAP_PARAM_ENUM:
            return Elem::Enum;
        case HAP_PARAM_STRING:
            break;
    }
    return Elem::None;
}

// Enum values and entry values share the int32 range. Unsigned kinds are stored in u, signed kinds
// in i and doubles in d.
hap_number parseNumber(std::string_view s, Elem e, const char* what) {
    hap_number n{};
    switch (e) {
        case Elem::U32:
            n.u = parseUnsigned(s, std::numeric_limits<std::uint32_t>::max(), what);
            break;
        case Elem::U64:
            n.u = parseUnsigned(s, std::numeric_limits<std::uint64_t>::max(), what);
            break;
        case Elem::I32:
        case Elem::Enum:
            n.i = parseSigned(s, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max(), what);
            break;
        case Elem::I64:
            n.i = parseSigned(s, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max(), what);
            break;
        case Elem::Double:
            n.d = parseDouble(s, what);
            break;
        case Elem::None:
            fail(std::string(what) + " not allowed for this type");
    }
    return n;
}

// Supplies a parameter's default max, the top of its element range; for None nothing is set.
hap_number largestOf(Elem e) {
    hap_number n{};
    switch (e) {
        case Elem::U32:
            n.u = std::numeric_limits<std::uint32_t>::max();
            break;
        case Elem::U64:
            n.u = std::numeric_limits<std::uint64_t>::max();
            break;
        case Elem::I32:
        case Elem::Enum:
            n.i = std::numeric_limits<std::int32_t>::max();
            break;
        case Elem::I64:
            n.i = std::numeric_limits<std::int64_t>::max();
            break;
        case Elem::Double:
            n.d = std::numeric_limits<double>::max();
            break;
        case Elem::None:
            break;
    }
    return n;
}

// Parses "u32", "double[4]" and the like; sets type and count.
void parseType(const std::string& token, Parameter& p) {
    std::string_view base = token;
    std::size_t bracket = token.find('[');
    bool field = bracket != std::string::npos;
    if (field) {
        // Needs a closing bracket at the end and at least one character between the brackets. For
        // "u32[4]" the bracket is at 3 and the size is 6, leaving count text "4"; "u32[]" fails
        // because 3 + 2 is not below 5.
        if (token.back() != ']' || bracket + 2 >= token.size()) {
            fail("bad field type");
        }
        base = std::string_view(token).substr(0, bracket);
        std::string_view count = std::string_view(token).substr(bracket + 1, token.size() - bracket - 2);
        // The count is capped at kMaxFieldElements; a scalar type keeps the Parameter default
        // count of 1.
        p.count = static_cast<unsigned>(parseUnsigned(count, kMaxFieldElements, "field element count"));
        if (p.count == 0) {
            fail("field element count must be at least 1");
        }
    }
    if (base == "u32") {
        p.type = field ? HAP_PARAM_U32_FIELD : HAP_PARAM_U32;
    } else if (base == "u64") {
        p.type = field ? HAP_PARAM_U64_FIELD : HAP_PARAM_U64;
    } else if (base == "double") {
        p.type = field ? HAP_PARAM_DOUBLE_FIELD : HAP_PARAM_DOUBLE;
    } else if (!field && base == "i32") {
        p.type = HAP_PARAM_I32;
    } else if (!field && base == "i64") {
        p.type = HAP_PARAM_I64;
    } else if (!field && base == "string") {
        p.type = HAP_PARAM_STRING;
    } else if (!field && base == "enum") {
        p.type = HAP_PARAM_ENUM;
    } else {
        fail("unknown parameter type '" + token + "'");
    }
}

// Fills the design it was given from the token lists of one description: line() is called for
// every non-empty line in order, then end() once.
class Parser {
  public:
    explicit Parser(fpga_design_s& d) : d_(d) {}

    // t is never empty here, because parseDesign skips lines without tokens.
    void line(std::vector<std::string>& t) {
        if (!headerSeen_) {
            // The header must be the first non-empty line and consist of exactly these two tokens.
            if (t.size() != 2 || t[0] != "vexa-design" || t[1] != "1") {
                fail("first line must be 'vexa-design 1'");
            }
            headerSeen_ = true;
            return;
        }
        // Any line other than entry ends an open enum, so all of its entries must directly follow
        // the enum param. Blank and comment lines do not interrupt it, since they never reach
        // here.
        if (t[0] != "entry") {
            closeEnum();
        }
        if (t[0] == "design") {
            design(t);
        } else if (t[0] == "group") {
            group(t);
        } else if (t[0] == "param") {
            param(t);
        } else if (t[0] == "entry") {
            entry(t);
        } else if (t[0] == "register") {
            reg(t);
        } else if (t[0] == "event") {
            event(t);
        } else {
            fail("unknown line '" + t[0] + "'");
        }
    }

    void end() {
        if (!headerSeen_) {
            fail("no 'vexa-design 1' header");
        }
        // An enum on the last line still needs its entry check and default value.
        closeEnum();
        // The default group is added only when some parameter lacked group= and no group of that
        // name was declared. It is appended after the declared groups and still counts toward
        // kMaxGroups.
        if (needDefaultGroup_ && !groupSet_.count(kDefaultGroup)) {
            if (d_.groups.size() >= kMaxGroups) {
                fail("too many groups");
            }
            d_.groups.push_back(kDefaultGroup);
        }
    }

  private:
    static constexpr const char* kDefaultGroup = "Parameters";

    void design(const std::vector<std::string>& t) {
        if (t.size() != 2) {
            fail("design needs one name");
        }
        // At most one design line is allowed; without one the name stays empty.
        if (designSeen_) {
            fail("second design line");
        }
        checkName(t[1], "design name");
        designSeen_ = true;
        d_.name = t[1];
    }

    void group(const std::vector<std::string>& t) {
        if (t.size() != 2) {
            fail("group needs one group path");
        }
        const std::string& path = t[1];
        checkName(path, "group path");
        // Rejects empty segments: "/a", "a/" and "a//b" all fail.
        if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
            fail("empty group path segment");
        }
        if (groupSet_.count(path)) {
            fail("group '" + path + "' declared twice");
        }
        // The parent is everything before the last slash, so "a/b/c" needs "a/b" declared on an
        // earlier line, which in turn needed "a".
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos && !groupSet_.count(path.substr(0, slash))) {
            fail("parent of group '" + path + "' not declared");
        }
        if (d_.groups.size() >= kMaxGroups) {
            fail("too many groups");
        }
        groupSet_.insert(path);
        d_.groups.push_back(path);
    }

    void param(const std::vector<std::string>& t) {
        if (t.size() < 3) {
            fail("param needs a path and a type");
        }
        // The limit is checked before any parsing, so the parameter count never passes
        // kMaxParameters.
        if (d_.parameters.size() >= kMaxParameters) {
            fail("too many parameters");
        }
        Parameter p;
        p.path = t[1];
        checkName(p.path, "parameter path");
        if (pathSet_.count(p.path)) {
            fail("parameter '" + p.path + "' declared twice");
        }
        parseType(t[2], p);
        // Element counts are summed over all parameters and capped at kMaxTotalElements; four
        // fields of 1048576 elements exactly fill it.
        if (totalElements_ + p.count > kMaxTotalElements) {
            fail("too many field elements in the design");
        }
        Elem e = elementOf(p.type);
        // max defaults to the largest value of the element type, while min and step stay zero
        // unless given.
        p.max = largestOf(e);
        std::set<std::string> keys;
        // The value key is only remembered here and parsed after all keys, once initial has been
        // sized to count.
        const std::string* valueText = nullptr;
        for (std::size_t i = 3; i < t.size(); ++i) {
            std::size_t eq = t[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected key=value, got '" + t[i] + "'");
            }
            std::string key = t[i].substr(0, eq);
            std::string_view val = std::string_view(t[i]).substr(eq + 1);
            // Each key may appear once per parameter.
            if (!keys.insert(key).second) {
                fail("key '" + key + "' given twice");
            }
            // Strings and enums take no min, max or step.
            bool numeric = p.type != HAP_PARAM_STRING && p.type != HAP_PARAM_ENUM;
            if (key == "value") {
                valueText = &t[i];
            } else if (key == "min" || key == "max" || key == "step") {
                if (!numeric) {
                    fail(key + " not allowed for this type");
                }
                // Parsed with the parameter's element type: for u32, max=0x10 gives 16 and min=-1
                // fails as bad. The key name serves as the error label.
                hap_number n = parseNumber(val, e, key.c_str());
                (key == "min" ? p.min : key == "max" ? p.max : p.step) = n;
            } else if (key == "access") {
                // The three access words map to 1, 3 and 7; without the key, accessFlags keeps its
                // default of 7, the same as rwc.
                if (val == "ro") {
                    p.accessFlags = 1;
                } else if (val == "rw") {
                    p.accessFlags = 3;
                } else if (val == "rwc") {
                    p.accessFlags = 7;
                } else {
                    fail("access must be ro, rw or rwc");
                }
            } else if (key == "group") {
                // The group must be declared on an earlier line, so a parameter that names a later
                // group fails.
                p.group = std::string(val);
                if (!groupSet_.count(p.group)) {
                    fail("group '" + p.group + "' not declared");
                }
            } else if (key == "unit") {
                // hasUnit records that the key was present even when its text is empty, so
                // finish() hands out an empty string rather than null.
                p.unit = std::string(val);
                p.hasUnit = true;
            } else if (key == "ext") {
                if (p.type != HAP_PARAM_STRING) {
                    fail("ext is only for string parameters");
                }
                p.fileExtension = std::string(val);
                p.hasFileExtension = true;
            } else {
                fail("unknown key '" + key + "'");
            }
        }
        // Parameters without group= go to the default group, which end() adds if needed.
        if (p.group.empty()) {
            p.group = kDefaultGroup;
            needDefaultGroup_ = true;
        }
        if (p.type == HAP_PARAM_STRING) {
            if (valueText) {
                // Skips the six characters of "value=" in the stored token; the text is kept as
                // written, with no number check.
                p.initialText = valueText->substr(6);
            }
        } else {
            hap_number zero{};
            // Numeric parameters get count elements, zero unless value= gives others; enums get
            // one, which closeEnum checks later.
            p.initial.assign(p.count, zero);
            if (valueText) {
                parseInitial(std::string_view(*valueText).substr(6), e, p);
            }
        }
        totalElements_ += p.count;
        pathSet_.insert(p.path);
        bool isEnum = p.type == HAP_PARAM_ENUM;
        // Recorded for every parameter but read only by closeEnum for the enum just pushed.
        // closeEnum has already run for any earlier enum, because line() calls it before param.
        enumHasValue_ = valueText != nullptr;
        d_.parameters.push_back(std::move(p));
        // Opened after push_back so entry() and closeEnum() can reach this parameter as
        // parameters.back().
        if (isEnum) {
            openEnum_ = true;
        }
    }

    static void parseInitial(std::string_view text, Elem e, Parameter& p) {
        // Scalars, including enums, take the whole text as one number.
        if (!isFieldType(p.type)) {
            p.initial[0] = parseNumber(text, e, "value");
            return;
        }
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t comma = text.find(',', start);
            parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
            if (comma == std::string_view::npos) {
                break;
            }
            // Stopping once the parts outnumber the elements keeps a long comma list from being
            // split in full.
            if (parts.size() > p.count) {
                fail("more values than field elements");
            }
            start = comma + 1;
        }
        if (parts.size() > p.count) {
            fail("more values than field elements");
        }
        // A field value is either one number copied to every element or one number per element.
        // With count 4, "7" sets all four to 7, "1,2,3,4" sets each one, and "1,2" fails. An empty
        // text gives one empty part, which fails as a bad value.
        if (parts.size() == 1) {
            hap_number n = parseNumber(parts[0], e, "value");
            for (auto& x : p.initial) {
                x = n;
            }
        } else if (parts.size() == p.count) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                p.initial[i] = parseNumber(parts[i], e, "value");
            }
        } else {
            fail("field value needs one number or one per element");
        }
    }

    void entry(const std::vector<std::string>& t) {
        // openEnum_ is true only while the previous line was the enum param or one of its entries.
        if (!openEnum_) {
            fail("entry without an enum parameter before it");
        }
        if (t.size() != 3 && t.size() != 4) {
            fail("entry needs a value, a display name and an optional symbolic name");
        }
        Parameter& p = d_.parameters.back();
        if (p.entries.size() >= kMaxEnumEntries) {
            fail("too many enum entries");
        }
        EnumEntry en;
        // Entry values use the int32 range of enums and must differ within one enum.
        en.value = parseNumber(t[1], Elem::Enum, "entry value").i;
        for (const auto& other : p.entries) {
            if (other.value == en.value) {
                fail("entry value given twice");
            }
        }
        en.name = t[2];
        checkName(en.name, "entry name");
        // The optional fourth token is a symbolic name; hasDefName lets finish() pass null when it
        // is absent.
        if (t.size() == 4) {
            en.defName = t[3];
            checkName(en.defName, "entry symbolic name");
            en.hasDefName = true;
        }
        p.entries.push_back(std::move(en));
    }

    // Called before every non-entry line and from end(); it does nothing unless an enum is open.
    void closeEnum() {
        if (!openEnum_) {
            return;
        }
        openEnum_ = false;
        Parameter& p = d_.parameters.back();
        if (p.entries.empty()) {
            fail("enum '" + p.path + "' has no entry");
        }
        // When value= was given, the initial value must match an entry. Otherwise it becomes the
        // first entry's value, so entries 5 then 7 with no value give 5.
        bool found = false;
        for (const auto& en : p.entries) {
            found = found || en.value == p.initial[0].i;
        }
        if (!found) {
            if (enumHasValue_) {
                fail("value of enum '" + p.path + "' is none of its entries");
            }
            p.initial[0].i = p.entries.front().value;
        }
    }

    void reg(const std::vector<std::string>& t) {
        if (t.size() != 5) {
            fail("register needs a number, a name, a width and a direction");
        }
        if (d_.registers.size() >= kMaxRegisters) {
            fail("too many registers");
        }
        Register r;
        // Register numbers run from 1 to the int32 maximum, so the cast to int cannot overflow.
        r.id = static_cast<int>(
            parseUnsigned(t[1], std::numeric_limits<std::int32_t>::max(), "register number"));
        if (r.id == 0) {
            fail("register number must be at least 1");
        }
        r.name = t[2];
        checkName(r.name, "register name");
        // Width is capped at 64 and zero is rejected below, leaving the range 1..64.
        r.width = static_cast<int>(parseUnsigned(t[3], 64, "register width"));
        if (r.width == 0) {
            fail("register width must be 1 to 64");
        }
        // The directions ro, rw and wo are stored as 0, 1 and 2.
        if (t[4] == "ro") {
            r.direction = 0;
        } else if (t[4] == "rw") {
            r.direction = 1;
        } else if (t[4] == "wo") {
            r.direction = 2;
        } else {
            fail("register direction must be ro, rw or wo");
        }
        // Both the number and the name must be unique across registers; duplicates are checked
        // only after every field has parsed.
        if (d_.registerById.count(r.id)) {
            fail("register number given twice");
        }
        if (d_.registerByName.count(r.name)) {
            fail("register name given twice");
        }
        // Both maps store the index the register gets from the push_back below, which is the
        // current size.
        d_.registerById[r.id] = d_.registers.size();
        d_.registerByName[r.name] = d_.registers.size();
        d_.registers.push_back(std::move(r));
    }

    void event(const std::vector<std::string>& t) {
        if (t.size() != 4) {
            fail("event needs an index, a name and a firmware flag");
        }
        // The index selects a slot of the fixed events array, so any value above kMaxEventIndex
        // fails as out of range before the array is touched.
        int index = static_cast<int>(parseUnsigned(t[1], kMaxEventIndex, "event index"));
        Event& ev = d_.events[index];
        if (ev.present) {
            fail("event index given twice");
        }
        checkName(t[2], "event name");
        int firmware;
        if (t[3] == "1") {
            firmware = 1;
        } else if (t[3] == "0") {
            firmware = 0;
        } else {
            fail("event firmware flag must be 0 or 1");
        }
        ev.present = true;
        ev.name = t[2];
        // The slot index is also the event's bit, and it fits uint8_t because it is at most 127.
        ev.data.bit = static_cast<std::uint8_t>(index);
        ev.data.is_firmware_event = firmware;
    }

    fpga_design_s& d_;
    bool headerSeen_ = false;
    bool designSeen_ = false;
    // Set while the last parameter is an enum whose entry lines may still follow.
    bool openEnum_ = false;
    bool enumHasValue_ = false;
    // Set once any parameter falls back to the default group.
    bool needDefaultGroup_ = false;
    // Running sum of count across parameters, checked against kMaxTotalElements.
    std::size_t totalElements_ = 0;
    // Mirrors groups for membership lookups; pathSet_ below holds parameter paths for duplicate
    // checks.
    std::set<std::string, std::less<>> groupSet_;
    std::set<std::string, std::less<>> pathSet_;
};

}  // namespace

// Rejects oversize input before allocating. A ParseError becomes error text, and the partly filled
// design is freed by its unique_ptr. Other exceptions, such as bad_alloc, propagate out of this
// function.
std::unique_ptr<fpga_design_s> parseDesign(std::string_view text, std::string& error) {
    if (text.size() > kMaxDescriptionBytes) {
        error = "description larger than 64 MiB";
        return nullptr;
    }
    auto design = std::make_unique<fpga_design_s>();
    Parser parser(*design);
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    try {
        while (pos < text.size()) {
            ++lineNo;
            std::size_t nl = text.find('\n', pos);
            std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
            pos = nl == std::string_view::npos ? text.size() : nl + 1;
            // A trailing carriage return is dropped, so CRLF text parses like LF text.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            std::vector<std::string> tokens = tokenize(line);
            // Blank and comment-only lines produce no tokens and are skipped, though they still
            // count toward lineNo.
            if (!tokens.empty()) {
                parser.line(tokens);
            }
        }
        // Errors from end() concern the whole text, so lineNo is reset and they carry no line
        // prefix; an empty text fails there with the header message.
        lineNo = 0;
        parser.end();
    } catch (const ParseError& e) {
        error = lineNo ? "line " + std::to_string(lineNo) + ": " + e.reason : e.reason;
        return nullptr;
    }
    // Views are built only after parsing ends, when parameters no longer grow or move.
    design->finish();
    return design;
}

}  // namespace palrt

// Rebuilds the C views from scratch. Every pointer in them refers into strings and vectors of this
// object, so they stay valid only while parameters and events are left unchanged.
void fpga_design_s::finish() {
    parameterViews.clear();
    entryViews.clear();
    parameterViews.reserve(parameters.size());
    // Each parameter gets one entry list, possibly empty, so entryViews and parameterViews stay
    // index-aligned.
    entryViews.reserve(parameters.size());
    for (const auto& p : parameters) {
        hap_parameter v{};
        v.path = p.path.c_str();
        v.type = p.type;
        v.count = p.count;
        // String parameters never size initial, so they get a null initial. Every parameter gets a
        // non-null initialText, empty unless value= set it.
        v.initial = p.initial.empty() ? nullptr : p.initial.data();
        v.initialText = p.initialText.c_str();
        v.min = p.min;
        v.max = p.max;
        v.step = p.step;
        v.accessFlags = p.accessFlags;
        v.group = p.group.c_str();
        v.unit = p.hasUnit ? p.unit.c_str() : nullptr;
        v.fileExtension = p.hasFileExtension ? p.fileExtension.c_str() : nullptr;
        std::vector<hap_enum_entry> entries;
        for (const auto& en : p.entries) {
            entries.push_back({en.value, en.name.c_str(), en.hasDefName ? en.defName.c_str() : nullptr});
        }
        entryViews.push_back(std::move(entries));
        v.nrOfEntries = static_cast<unsigned>(entryViews.back().size());
        // A parameter without entries, which includes every non-enum, gets a null entries pointer
        // and a count of 0.
        v.entries = entryViews.back().empty() ? nullptr : entryViews.back().data();
        parameterViews.push_back(v);
    }
    for (auto& ev : events) {
        // Absent event slots get a null name; HapGetEvent returns null for them anyway.
        ev.data.name = ev.present ? ev.name.c_str() : nullptr;
    }
}
