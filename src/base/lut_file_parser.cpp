#include "lut_file_parser.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "text_file_lines.h"

namespace {

using vexa::textfile::isSectionLine;
using vexa::textfile::LineReader;

constexpr const char* kError = "Error";
constexpr const char* kOneTableHeader = "# Lut data file v1.1\n\n";
constexpr const char* kThreeTableHeader = "# Lut data file v1.1";
constexpr const char* kKeySeparator = "=";
constexpr const char* kEntrySeparator = ",";
constexpr const char* kKeyReadSeparators = "='";

// Walks the lines of a section: from the line after the first section line that contains `section` to the
// next section line; the whole file when `section` is null.
template <typename F>
void forEachSectionLine(FILE* file, const char* section, F&& f) {
    LineReader reader(file);
    std::string_view line;
    bool inSection = section == nullptr;
    while (reader.next(line)) {
        if (!inSection) {
            inSection = isSectionLine(line) && line.find(section) != std::string_view::npos;
            continue;
        }
        if (section != nullptr && isSectionLine(line)) {
            return;
        }
        if (!f(line)) {
            return;
        }
    }
}

// The second token of `line` split at the characters of `separators`; empty when there is none.
std::string_view secondToken(std::string_view line, std::string_view separators) {
    const size_t first = line.find_first_not_of(separators);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t firstEnd = line.find_first_of(separators, first);
    if (firstEnd == std::string_view::npos) {
        return {};
    }
    const size_t second = line.find_first_not_of(separators, firstEnd);
    if (second == std::string_view::npos) {
        return {};
    }
    const size_t secondEnd = line.find_first_of(separators, second);
    return line.substr(second,
                       secondEnd == std::string_view::npos ? std::string_view::npos : secondEnd - second);
}

// What the value text of an entry line gives.
enum class EntryValue { Read, NotANumber, Beyond32Bits };

// The whole number at the start of an entry's value text (vexa::textfile::leadingWholeNumber), after any
// blanks: 0 to 4294967295, or -2147483648 to -1 for the values from 2^31 on (as a save writes them), give the
// entry's 32 bits, with a fraction of zeros too ("17.0"); any other number is Beyond32Bits. The number must
// be the whole value: text that runs on from it ("0x1F", "17abc", "1.5", "1e3", "17-3", "17#") makes it no
// whole number, and neither is a text without digits (letters, an empty value). Text after a blank, a ';'
// or a ',' is no part of the value ("17 ;", "17; note", "11,12;").
EntryValue entryValue(std::string_view text, uint32_t& value) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    constexpr std::string_view valueEnds = " \t\r\n\v\f;,";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    const vexa::textfile::WholeNumber number = vexa::textfile::leadingWholeNumber(text);
    if (number.length == 0) {
        return EntryValue::NotANumber;
    }
    if (number.length < text.size() && valueEnds.find(text[number.length]) == std::string_view::npos) {
        return EntryValue::NotANumber;
    }
    if (!number.in32Bits) {
        return EntryValue::Beyond32Bits;
    }
    value = number.bits;
    return EntryValue::Read;
}

}  // namespace

Fg_LutFileParser::~Fg_LutFileParser() {
    closeFile();
}

void Fg_LutFileParser::closeFile() {
    if (mConfigFile != nullptr) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
}

bool Fg_LutFileParser::checkFileType(const char*) {
    return true;
}

bool Fg_LutFileParser::checkFileExist(const char* filename) {
    return vexa::textfile::canOpenForReading(filename);
}

bool Fg_LutFileParser::setSaveFile(const char* filename) {
    closeFile();
    mWriteFailed = false;
    return mSave.open(filename);
}

bool Fg_LutFileParser::commitSaveFile() {
    return mSave.commit(!mWriteFailed);
}

bool Fg_LutFileParser::setOpenFile(const char* filename, bool readOnly) {
    closeFile();
    mSave.discard();
    // Only a regular file of a bounded size is read; a FIFO, a device or a directory is refused at once.
    const int fd = vexa::textfile::openRegularFile(filename, !readOnly);
    if (fd < 0) {
        return false;
    }
    mConfigFile = ::fdopen(fd, readOnly ? "r" : "r+");
    if (mConfigFile == nullptr) {
        ::close(fd);
    }
    return mConfigFile != nullptr;
}

int Fg_LutFileParser::writeLutFileHeader(const char* text) {
    FILE* out = mSave.file();
    if (out == nullptr || text == nullptr || std::fputs(text, out) < 0) {
        mWriteFailed = true;
        return -1;
    }
    return 0;
}

int Fg_LutFileParser::writeLutFileValue(const char* key, const char* value, const char* separator) {
    FILE* out = mSave.file();
    if (out == nullptr || key == nullptr || value == nullptr || separator == nullptr) {
        mWriteFailed = true;
        return -1;
    }
    // Buffered; commitSaveFile flushes and checks the whole file.
    if (std::fputs(key, out) < 0 || std::fputs(separator, out) < 0 || std::fputs(value, out) < 0 ||
        std::fputs(";\n", out) < 0) {
        mWriteFailed = true;
        return -1;
    }
    return 0;
}

int Fg_LutFileParser::writeIntKey(const char* key, int value, const char* separator) {
    char buf[16];
    *std::to_chars(buf, buf + sizeof buf - 1, value).ptr = '\0';
    return writeLutFileValue(key, buf, separator);
}

int Fg_LutFileParser::writeIntInt(int key, int value, const char* separator) {
    char buf[16];
    *std::to_chars(buf, buf + sizeof buf - 1, key).ptr = '\0';
    return writeIntKey(buf, value, separator);
}

int Fg_LutFileParser::writeTable(const LookupTable_s* lut) {
    writeIntKey("id", static_cast<int>(lut->id), kKeySeparator);
    writeIntKey("nrOfElements", static_cast<int>(lut->nrOfElements), kKeySeparator);
    writeIntKey("format", static_cast<int>(lut->format), kKeySeparator);
    writeIntKey("number", lut->number, kKeySeparator);
    for (uint32_t i = 0; i < lut->nrOfElements && !mWriteFailed; ++i) {
        // Entries are written as signed 32-bit numbers; reading gives back the same bits.
        writeIntInt(static_cast<int>(i), static_cast<int>(lut->lut[i]), kEntrySeparator);
    }
    return mWriteFailed ? -1 : 0;
}

namespace {
bool tableUsable(const LookupTable_s* lut) {
    return lut != nullptr && (lut->nrOfElements == 0 || lut->lut != nullptr);
}
}  // namespace

int Fg_LutFileParser::saveLutToFile(const char* filename, const LookupTable_s* lut) {
    if (!tableUsable(lut) || !setSaveFile(filename)) {
        return -1;
    }
    writeLutFileHeader(kOneTableHeader);
    writeLutFileHeader("\n\n");
    writeLutFileHeader("[gray]");
    writeLutFileHeader("\n\n");
    writeTable(lut);
    return commitSaveFile() ? 0 : -1;
}

int Fg_LutFileParser::saveLutToFile(const char* filename, const LookupTable_s* red,
                                    const LookupTable_s* green, const LookupTable_s* blue) {
    if (!tableUsable(red) || !tableUsable(green) || !tableUsable(blue) || !setSaveFile(filename)) {
        return -1;
    }
    writeLutFileHeader(kThreeTableHeader);
    const std::pair<const char*, const LookupTable_s*> tables[] = {
        {"[red]", red}, {"[green]", green}, {"[blue]", blue}};
    for (const auto& [section, table] : tables) {
        writeLutFileHeader("\n\n");
        writeLutFileHeader(section);
        writeLutFileHeader("\n\n");
        writeTable(table);
    }
    return commitSaveFile() ? 0 : -1;
}

int Fg_LutFileParser::parseKeyFromLine(const char* key, std::string& value, const char* separator,
                                       const char* section) {
    bool found = false;
    if (key != nullptr && separator != nullptr && mConfigFile != nullptr) {
        const std::string_view separators(separator);
        forEachSectionLine(mConfigFile, section, [&](std::string_view line) {
            if (line.find(key) == std::string_view::npos ||
                line.find_first_not_of(separators) == std::string_view::npos) {
                return true;
            }
            value = secondToken(line, separators);
            found = true;
            return false;
        });
    }
    if (!found) {
        value = kError;
        return -1;
    }
    return 0;
}

int Fg_LutFileParser::getIntValue(const char* text, int& value) {
    value = text != nullptr ? static_cast<int>(vexa::textfile::toLongLong(text)) : 0;
    return 0;
}

int Fg_LutFileParser::parseIntKey(const char* key, int& value, const char* separator, const char* section) {
    std::string v;
    if (parseKeyFromLine(key, v, separator, section) != 0) {
        value = 0;
        return -1;
    }
    return getIntValue(v.c_str(), value);
}

uint32_t Fg_LutFileParser::parseIntInt(uint32_t* lutTable, uint32_t nbElement, const char* section,
                                       uint32_t usable) {
    // An entry line starts with its index and a ','; the first line of each index counts.
    std::vector<bool> filled(nbElement, false);
    uint32_t remaining = nbElement;
    uint32_t filledUsable = 0;
    bool beyond = false;
    forEachSectionLine(mConfigFile, section, [&](std::string_view line) {
        if (remaining == 0) {
            return false;
        }
        // Blanks and tabs in front of the index are no part of it.
        const size_t start = std::min(line.find_first_not_of(" \t"), line.size());
        uint32_t index = 0;
        const auto r = std::from_chars(line.data() + start, line.data() + line.size(), index);
        if (r.ec != std::errc() || r.ptr == line.data() + line.size() || *r.ptr != ',') {
            return true;
        }
        if (index >= nbElement || filled[index]) {
            return true;
        }
        uint32_t v = 0;
        switch (entryValue(secondToken(line, kEntrySeparator), v)) {
            case EntryValue::Read:
                break;
            case EntryValue::NotANumber:
                return true;
            case EntryValue::Beyond32Bits:
                // No entry can hold it: inside the caller's table it fails the read, beyond it it is skipped.
                beyond = beyond || index < usable;
                return !beyond;
        }
        lutTable[index] = v;
        filled[index] = true;
        --remaining;
        filledUsable += index < usable ? 1 : 0;
        return true;
    });
    return beyond ? 0 : filledUsable;
}

int Fg_LutFileParser::getLutFromFile(const char* filename, LookupTable_s* lut, const char* section,
                                     uint32_t usable) {
    if (lut == nullptr) {
        return -1;
    }
    if (lut->lut != nullptr) {
        delete[] lut->lut;
        lut->lut = nullptr;
    }
    if (section == nullptr || !setOpenFile(filename, true)) {
        return -1;
    }
    int id = 0;
    int format = 0;
    int number = 0;
    parseIntKey("id", id, kKeyReadSeparators, section);
    parseIntKey("format", format, kKeyReadSeparators, section);
    parseIntKey("number", number, kKeyReadSeparators, section);
    // The count comes from the file: read it in full and bound it before anything is allocated. A section
    // without a count above 0, or without one entry of its table, holds no table.
    std::string countText;
    const long long count = parseKeyFromLine("nrOfElements", countText, kKeyReadSeparators, section) == 0
                                ? vexa::textfile::toLongLong(countText.c_str())
                                : 0;
    if (count <= 0 || count > kMaxLutElements) {
        return -1;
    }
    const auto nrOfElements = static_cast<uint32_t>(count);
    uint32_t* entries = new (std::nothrow) uint32_t[nrOfElements]();
    if (entries == nullptr) {
        return -1;
    }
    if (parseIntInt(entries, nrOfElements, section, usable) == 0) {
        delete[] entries;
        return -1;
    }
    lut->lut = entries;
    lut->id = static_cast<uint32_t>(id);
    lut->nrOfElements = nrOfElements;
    lut->format = static_cast<uint32_t>(format);
    lut->number = static_cast<uint8_t>(number);
    return 0;
}

int Fg_LutFileParser::getLutFromFile(const char* filename, LookupTable_s* red, LookupTable_s* green,
                                     LookupTable_s* blue) {
    int rc = getLutFromFile(filename, red, "[red]");
    if (rc == 0) {
        rc = getLutFromFile(filename, green, "[green]");
    }
    if (rc == 0) {
        rc = getLutFromFile(filename, blue, "[blue]");
    }
    return rc;
}
