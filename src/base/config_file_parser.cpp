/*
 * Reads a ".qcf" configuration file into memory, indexes its sections and key lines, and answers
 * key lookups from that index; it also writes key lines to a save file or back into the file it
 * read. The constructor reads the file once, either read-only or for update. readContents then
 * builds a list of sections whose views point into mText, and each section holds its key lines in
 * file order plus an index sorted by hash. A write marks the text stale, so the next port or key
 * lookup calls refreshContents, which reads the updated file again and rebuilds every view before
 * the index is used. Port sections are found by their "[Port X]" line and cached per port until
 * the next read.
 */
#include "config_file_parser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "fg_log.h"
#include "saved_double.h"
#include "text_file_lines.h"
#include "vexa/fg_errors.h"

namespace {

using vexa::textfile::isSectionLine;

// Returned as the value of a failed lookup, and rejected when found inside a number's value by the
// parse*Key readers.
constexpr const char* kError = "Error";
// Both '=' and the quote character split a header line into tokens in parseKeyFromLine.
constexpr std::string_view kHeaderSeparators = "='";

// Writes `v` into the caller's buffer when it fits (terminator included); -8000 and "Error" (as far as it
// fits) otherwise, or when rc already reports a failure.
int copyOut(const std::string& v, int rc, char* out, size_t size) {
    // With no room for even a terminator nothing is written, but the call still reports a failure.
    if (out == nullptr || size == 0) {
        return Fg_ConfigFileParser::kKeyNotFound;
    }
    // The strict '<' keeps one byte for the terminator: a 5-character value needs size 6 or more.
    if (rc == Fg_ConfigFileParser::kOk && v.size() < size) {
        std::memcpy(out, v.data(), v.size());
        out[v.size()] = '\0';
        return rc;
    }
    // Truncated to the buffer: with size 3 the caller gets "Er".
    const size_t n = std::min(std::strlen(kError), size - 1);
    std::memcpy(out, kError, n);
    out[n] = '\0';
    return Fg_ConfigFileParser::kKeyNotFound;
}

std::string_view trimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The value of a key line, from the text after the key's '=' (a part of that text).
std::string_view keyLineValue(std::string_view rest) {
    // Strips the line feed, and a carriage return before it, so neither can end up in the value.
    rest = trimLineEnd(rest);
    if (!rest.empty() && rest.front() == '\'') {
        // Quoted text: it ends at its closing quote, the one that ends the field ("';").
        std::string_view body = rest.substr(1);
        // Example: rest "'abc' ;\n" gives body "abc' ;", then "abc' " without ';', then "abc'",
        // and finally "abc". Quotes inside the text stay, so "'a'b';" gives "a'b".
        std::string_view field = trimBlanks(body);
        if (!field.empty() && field.back() == ';') {
            field.remove_suffix(1);
        }
        field = trimBlanks(field);
        if (!field.empty() && field.back() == '\'') {
            return field.substr(0, field.size() - 1);
        }
        // With no closing quote at the end of the field, the value runs to the first quote or ';',
        // or to the end of the line.
        const size_t q = body.find_first_of("';");
        return body.substr(0, q);
    }
    // Plain value: the first run of characters other than '=', ';' and '\''.
    const auto separator = [](char c) { return c == '=' || c == ';' || c == '\''; };
    // Leading separators are skipped, so "=5;" gives "5". Blanks are not separators and stay in
    // the value.
    size_t start = 0;
    while (start < rest.size() && separator(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !separator(rest[end])) {
        ++end;
    }
    return rest.substr(start, end - start);
}

// A value as a zero-terminated text for the number conversions; short values stay on the stack.
class ValueText {
  public:
    explicit ValueText(std::string_view v) {
        // A value of 63 characters or fewer fits the 64-byte buffer with its terminator; longer
        // ones go to mLong.
        if (v.size() < sizeof mShort) {
            std::memcpy(mShort, v.data(), v.size());
            mShort[v.size()] = '\0';
        } else {
            mLong.assign(v);
        }
        // mText may point into this object's own mShort. That is why copying is deleted: a copy
        // would keep pointing at the original's buffer.
        mText = v.size() < sizeof mShort ? mShort : mLong.c_str();
    }
    ValueText(const ValueText&) = delete;
    ValueText& operator=(const ValueText&) = delete;
    const char* c_str() const { return mText; }

  private:
    char mShort[64];
    std::string mLong;
    const char* mText = nullptr;
};

// A number's text as a load takes it: the value without the blanks around it.
std::string_view numberText(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) {
        v.remove_prefix(1);
    }
    return trimBlanks(v);
}

// The result of a from_chars conversion of the whole of `v`.
Fg_ConfigFileParser::Number conversion(std::string_view v, std::from_chars_result r) {
    using Number = Fg_ConfigFileParser::Number;
    // A number too large for a double counts as out of range only when it spans the whole text.
    // Otherwise a too-large number followed by other characters is no number.
    if (r.ec == std::errc::result_out_of_range && r.ptr == v.data() + v.size()) {
        return Number::OutOfRange;
    }
    // Trailing characters the conversion did not take, such as "12abc", make the value no number.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        return Number::NotANumber;
    }
    return Number::Read;
}

// "[Port X]" of a port.
struct PortName {
    // The letter is 'A' plus the port, so port 0 gives "[Port A]" and port 2 gives "[Port C]".
    // text has no terminator, and view() uses all 8 bytes.
    explicit PortName(int port) : text{'[', 'P', 'o', 'r', 't', ' ', static_cast<char>('A' + port), ']'} {}
    std::string_view view() const { return {text, sizeof text}; }
    char text[8];
};

// Calls f(line) for each line of `text`, line feed included, until f returns false.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        // A last line without a line feed is still passed on, running to the end of the text.
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        if (!f(text.substr(pos, end - pos))) {
            return;
        }
        pos = end;
    }
}

}  // namespace

// Every early return leaves the parser holding no text, and every lookup then finds nothing.
Fg_ConfigFileParser::Fg_ConfigFileParser(Fg_Log* lFg_Log, const char* filename, bool readOnly)
    : mFg_Log(lFg_Log) {
    mPortSections.fill(kSectionUnknown);
    // Only a name containing ".qcf" anywhere is opened.
    if (!checkFileType(filename)) {
        return;
    }
    // Only a regular file of at most kMaxReadSize bytes is read: a FIFO, a device or a directory is no
    // configuration file, and opening one never waits.
    const int fd = vexa::textfile::openRegularFile(filename, !readOnly);
    if (fd < 0) {
        return;
    }
    // A read-only parser closes its descriptor at once and keeps no FILE, so its writes fail
    // unless a save file is opened.
    if (readOnly) {
        mHoldsText = readContents(fd);
        ::close(fd);
        return;
    }
    // On success the FILE owns the descriptor, so from then on it is closed through fclose and not
    // close.
    mConfigFile = ::fdopen(fd, "r+");
    if (mConfigFile == nullptr) {
        ::close(fd);
        return;
    }
    // If the read fails, the file is closed and mUpdateMode stays false, so writes and refreshes
    // have no file to use.
    mHoldsText = readContents(::fileno(mConfigFile));
    if (!mHoldsText) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
        return;
    }
    mUpdateMode = true;
    // Rewinding after the read makes later writes start at the beginning of the file.
    std::rewind(mConfigFile);
}

bool Fg_ConfigFileParser::readContents(int fd) {
    mSections.clear();
    mPortSections.fill(kSectionUnknown);
    mText.clear();
    mTextStale = false;
    // Read straight into the text from the descriptor's offset; the file's size, when known, makes it one
    // read and one more that finds the end.
    struct stat st {};
    // With a known size of N bytes the buffer gets N + 1 bytes. The first read fills N of them,
    // and the one spare byte lets the second read return 0 without another resize.
    size_t chunk = 8192;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<uint64_t>(st.st_size) <= kMaxReadSize) {
        chunk = static_cast<size_t>(st.st_size) + 1;
    }
    bool ok = true;
    size_t size = 0;
    for (;;) {
        if (size == mText.size()) {
            mText.resize(size + chunk);
            // Only the first allocation uses the file's size; any growth after it adds 8192 bytes
            // at a time.
            chunk = 8192;
        }
        const ssize_t n = ::read(fd, mText.data() + size, mText.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read error ends the loop with failure, and end of file (0) ends it with success.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        size += static_cast<size_t>(n);
        // A file that grows past kMaxReadSize while it is read fails the whole read.
        if (size > kMaxReadSize) {
            ok = false;
            break;
        }
    }
    // On failure the text is emptied, and since the section list was cleared above, the parser
    // holds no text and no sections.
    mText.resize(ok ? size : 0);
    if (!ok) {
        return false;
    }

    // The index: the sections in file order, then the key lines of each section's lines.
    const std::string_view text(mText);
    // Lines before the first section line belong to no section and are never found by a section
    // lookup.
    forEachLine(text, [&](std::string_view line) {
        const size_t end = static_cast<size_t>(line.data() - text.data()) + line.size();
        if (isSectionLine(line)) {
            // A new section's body starts as an empty view just after its section line.
            mSections.push_back(Section{line, text.substr(end, 0), {}, {}, 0});
        } else if (!mSections.empty()) {
            Section& s = mSections.back();
            // Each following line extends the body up to the end of that line, so the body ends at
            // the next section line.
            s.body = std::string_view(s.body.data(), end - static_cast<size_t>(s.body.data() - text.data()));
        }
        return true;
    });
    for (Section& s : mSections) {
        indexKeys(s);
    }
    return true;
}

void Fg_ConfigFileParser::indexKeys(Section& section) {
    std::vector<KeyLine>& keys = section.keys;
    // The reservation allows one key line per line of the body, plus one for a last line without a
    // line feed.
    keys.reserve(static_cast<size_t>(std::count(section.body.begin(), section.body.end(), '\n')) + 1);
    forEachLine(section.body, [&](std::string_view line) {
        // The key is all the text before the first '=' with its blanks as written, so "Width =5"
        // has the key "Width ", and a lookup of "Width" does not find it.
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view key = line.substr(0, eq);
            keys.push_back(KeyLine{key, line.substr(eq + 1), std::hash<std::string_view>{}(key)});
        }
        return true;
    });

    // The key lines by hash, and in file order among equal hashes.
    std::vector<std::pair<size_t, uint32_t>> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        order[i] = {keys[i].hash, static_cast<uint32_t>(i)};
    }
    // Sorting the (hash, index) pairs orders lines with equal hashes by file position, and the
    // duplicate removal below depends on that order.
    std::sort(order.begin(), order.end());
    section.byHash.resize(order.size());
    bool repeated = false;
    for (size_t i = 0; i < order.size(); ++i) {
        section.byHash[i] = order[i].second;
        repeated = repeated || (i > 0 && order[i].first == order[i - 1].first);
    }
    section.next = 0;
    // If no two hashes are equal, no two keys can be equal, so nothing needs to be dropped.
    if (!repeated) {
        return;
    }

    // A key line whose key an earlier line of the section has is dropped.
    std::vector<bool> dropped(keys.size(), false);
    // Keys are only compared within a run of equal hashes. A line is dropped when an earlier, kept
    // line of the run has the same key, so the first line with a key is the one that counts.
    for (size_t run = 0; run < order.size();) {
        size_t end = run + 1;
        while (end < order.size() && order[end].first == order[run].first) {
            ++end;
        }
        for (size_t i = run + 1; i < end; ++i) {
            for (size_t j = run; j < i && !dropped[order[i].second]; ++j) {
                if (!dropped[order[j].second] && keys[order[j].second].key == keys[order[i].second].key) {
                    dropped[order[i].second] = true;
                }
            }
        }
        run = end;
    }
    // kept maps each old key index to its index after compaction. Because the mapping keeps the
    // order, byHash stays sorted by hash when it is rebuilt from order.
    std::vector<uint32_t> kept(keys.size());
    size_t n = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        kept[i] = static_cast<uint32_t>(n);
        if (!dropped[i]) {
            keys[n++] = keys[i];
        }
    }
    keys.resize(n);
    section.byHash.clear();
    for (const auto& [hash, i] : order) {
        if (!dropped[i]) {
            section.byHash.push_back(kept[i]);
        }
    }
}

void Fg_ConfigFileParser::refreshContents() {
    if (mTextStale && mUpdateMode && mConfigFile != nullptr) {
        std::rewind(mConfigFile);  // also writes out what is buffered
        readContents(::fileno(mConfigFile));
        // After the read, the position is back at the start, as it is after the constructor.
        std::rewind(mConfigFile);
    }
}

void Fg_ConfigFileParser::clearContents() {
    mSections.clear();
    mPortSections.fill(kSectionUnknown);
    mText.clear();
    // After this the parser is no longer in update mode, so refreshContents does nothing until
    // another file is read.
    mHoldsText = false;
    mUpdateMode = false;
    mTextStale = false;
}

Fg_ConfigFileParser::Section* Fg_ConfigFileParser::findSection(std::string_view subsection) {
    for (Section& s : mSections) {
        // A section matches when its line contains the text anywhere; the first match in file
        // order is returned.
        if (s.line.find(subsection) != std::string_view::npos) {
            return &s;
        }
    }
    return nullptr;
}

Fg_ConfigFileParser::Section* Fg_ConfigFileParser::portSection(int port) {
    refreshContents();
    // Ports outside the cached range are searched again on every call.
    if (port < 0 || port >= kRememberedPorts) {
        return findSection(PortName(port).view());
    }
    int& index = mPortSections[static_cast<size_t>(port)];
    if (index == kSectionUnknown) {
        const Section* s = findSection(PortName(port).view());
        // The cache remembers a miss as kNoSection as well, so a missing port is searched only
        // once per read. readContents resets the cache whenever the views change.
        index = s != nullptr ? static_cast<int>(s - mSections.data()) : kNoSection;
    }
    return index != kNoSection ? &mSections[static_cast<size_t>(index)] : nullptr;
}

void Fg_ConfigFileParser::logError(const char* text, const char* detail, int value) {
    if (mFg_Log != nullptr)
        mFg_Log->ErrorInt(text, detail, value);
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() {
    // An uncommitted save is dropped by mSave.
    if (mConfigFile != nullptr) {
        // Writes that are still buffered reach the file before it is closed.
        std::fflush(mConfigFile);
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
}

bool Fg_ConfigFileParser::checkFileType(const char* fileName) {
    return fileName != nullptr && std::strstr(fileName, ".qcf") != nullptr;
}

bool Fg_ConfigFileParser::checkFileExist(const char* filename) {
    return vexa::textfile::canOpenForReading(filename);
}

bool Fg_ConfigFileParser::setSaveFile(const char* filename) {
    if (!checkFileType(filename)) {
        if (mFg_Log != nullptr) {
            mFg_Log->Error("Config File is Invalid");
        }
        return false;
    }
    // A save replaces the parser's update file: it is closed and the text dropped, so later
    // lookups find nothing until a file is read again.
    if (mConfigFile != nullptr) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
    clearContents();
    mWriteFailed = false;
    mIncomplete = false;
    if (!mSave.open(filename)) {
        if (mFg_Log != nullptr) {
            mFg_Log->Error("Config File: fopen failed");
        }
        return false;
    }
    return true;
}

bool Fg_ConfigFileParser::commitSaveFile() {
    return mSave.commit(isComplete());
}

int Fg_ConfigFileParser::writeLine(const char* a, const char* b, const char* c, const char* d) {
    // A save writes its own file; otherwise the lines go to the file opened for update.
    FILE* out = mSave.isOpen() ? mSave.file() : mConfigFile;
    // A null first part counts as a failed write, like having no file to write to. mWriteFailed
    // stays set until setSaveFile clears it.
    if (out == nullptr || a == nullptr) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    // The text is marked stale before writing, so even a failed write makes the next lookup read
    // the file again.
    mTextStale = true;
    // Buffered; commitSaveFile flushes and checks the whole file.
    bool ok = true;
    // Null parts after the first are skipped, and every part is tried even after one has failed.
    for (const char* part : {a, b, c, d}) {
        if (part != nullptr && std::fputs(part, out) < 0) {
            ok = false;
        }
    }
    if (!ok) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    return kOk;
}

int Fg_ConfigFileParser::writeConfigFileHeader() {
    return writeLine(CameraSectionText, ConfigFileVersionText, nullptr, nullptr);
}

int Fg_ConfigFileParser::writeConfigFile(const char* key, const char* value) {
    // The result is key='value';\n, which keyLineValue reads back as the text between the quotes.
    return writeLine(key, "='", value != nullptr ? value : "", "';\n");
}

int Fg_ConfigFileParser::writeConfigFileValue(const char* key, const char* value) {
    // The result is key=value;\n. An unquoted value is read back only up to its first '=', ';' or
    // quote.
    return writeLine(key, "=", value != nullptr ? value : "", ";\n");
}

int Fg_ConfigFileParser::writeConfigFileIntKey(const char* key, int value) {
    char buf[32];
    // The last byte is kept for the terminator; 31 characters are more than any 64-bit integer
    // needs.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return writeConfigFileValue(key, buf);
}

int Fg_ConfigFileParser::writeConfigFileUInt64Key(const char* key, uint64_t value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return writeConfigFileValue(key, buf);
}

int Fg_ConfigFileParser::writeConfigFileDoubleKey(const char* key, double value,
                                                  vexa::configfile::SavedDigits digits) {
    const vexa::configfile::SavedDouble text(value, digits);
    if (text.empty()) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    return writeConfigFileValue(key, text.c_str());
}

int Fg_ConfigFileParser::writeConfigFileByPort(int port) {
    const PortName name(port);
    // PortName has no terminator, so one is added for writeLine.
    char section[sizeof name.text + 1];
    std::memcpy(section, name.text, sizeof name.text);
    section[sizeof name.text] = '\0';
    return writeLine("\n", section, "\n", nullptr);
}

std::string Fg_ConfigFileParser::getPortString(int port) {
    return std::string(PortName(port).view());
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, std::string& value) {
    refreshContents();
    bool found = false;
    if (key != nullptr) {
        // This searches the whole text, not one section, and stops at the first line containing
        // the key anywhere.
        forEachLine(mText, [&](std::string_view line) {
            if (line.find(key) == std::string_view::npos) {
                return true;
            }
            const size_t first = line.find_first_not_of(kHeaderSeparators);
            if (first == std::string_view::npos) {
                return true;  // no token at all
            }
            value.clear();
            // The value is the second token. For "Version='3.1';\n" the first token is "Version",
            // and the second starts after "='" and ends at the next quote, giving "3.1".
            const size_t firstEnd = line.find_first_of(kHeaderSeparators, first);
            if (firstEnd != std::string_view::npos) {
                const size_t second = line.find_first_not_of(kHeaderSeparators, firstEnd);
                if (second != std::string_view::npos) {
                    const size_t secondEnd = line.find_first_of(kHeaderSeparators, second);
                    value = line.substr(second, secondEnd == std::string_view::npos ? std::string_view::npos
                                                                                    : secondEnd - second);
                }
            }
            // A matching line with only one token is still found, and the value is then left
            // empty.
            found = true;
            return false;
        });
    }
    if (found) {
        return kOk;
    }
    value = kError;
    return kKeyNotFound;
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, char* value, size_t valueSize) {
    std::string v;
    const int rc = parseKeyFromLine(key, v);
    return copyOut(v, rc, value, valueSize);
}

bool Fg_ConfigFileParser::findValue(Section* section, const char* key, std::string_view& value) {
    // Only the first section whose line names the section is searched; it ends at the next section line,
    // so a later section's key is not this section's.
    if (section == nullptr || key == nullptr) {
        return false;
    }
    const std::string_view k(key);
    // A key containing '=' cannot be one of the indexed keys, since an indexed key ends at the
    // first '='.
    if (k.find('=') == std::string_view::npos) {
        const std::vector<KeyLine>& keys = section->keys;
        // The next few key lines first (a key list read in file order, maybe with some keys left out).
        constexpr size_t kLookAhead = 4;
        // next is the index after the last key found. If the keys are read in file order, each
        // lookup is usually found within these four entries without hashing.
        for (size_t i = section->next; i < keys.size() && i < section->next + kLookAhead; ++i) {
            if (keys[i].key == k) {
                section->next = i + 1;
                value = keyLineValue(keys[i].rest);
                return true;
            }
        }
        const size_t hash = std::hash<std::string_view>{}(k);
        // byHash is sorted by hash, so lower_bound finds the first entry of the run with this
        // hash. Each entry of the run is then compared by its whole key, which sorts out hash
        // collisions.
        auto it = std::lower_bound(section->byHash.begin(), section->byHash.end(), hash,
                                   [&](uint32_t i, size_t h) { return keys[i].hash < h; });
        for (; it != section->byHash.end() && keys[*it].hash == hash; ++it) {
            if (keys[*it].key == k) {
                section->next = *it + 1;
                value = keyLineValue(keys[*it].rest);
                return true;
            }
        }
        return false;
    }
    // A key holding '=' is matched against the lines as written.
    bool found = false;
    forEachLine(section->body, [&](std::string_view line) {
        // The line must begin with the whole key followed directly by '='. Key "a=b" matches
        // "a=b=5;" and gives "5".
        if (line.size() > k.size() && line.compare(0, k.size(), k) == 0 && line[k.size()] == '=') {
            value = keyLineValue(line.substr(k.size() + 1));
            found = true;
        }
        return !found;
    });
    return found;
}

int Fg_ConfigFileParser::parseKey(Section* section, const char* key, std::string& value) {
    std::string_view v;
    if (findValue(section, key, v)) {
        value.assign(v);
        return kOk;
    }
    value = kError;
    return kKeyNotFound;
}

int Fg_ConfigFileParser::getIntValue(const char* text, int& value) {
    // The result is always kOk; a null text gives 0, and a long long is narrowed to int.
    value = text != nullptr ? static_cast<int>(vexa::textfile::toLongLong(text)) : 0;
    return kOk;
}

int Fg_ConfigFileParser::getUInt64Value(const char* text, uint64_t& value) {
    if (text != nullptr) {
        const char* end = text;
        const unsigned long long v = vexa::textfile::toULongLong(text, &end);
        // If no digits were taken, value keeps what it held before.
        if (end != text) {
            value = v;
        }
    }
    return kOk;
}

int Fg_ConfigFileParser::getDoubleValue(const char* text, double& value) {
    value = text != nullptr ? vexa::textfile::toDouble(text) : 0.0;
    return kOk;
}

int Fg_ConfigFileParser::parseIntKey(Section* section, const char* key, int& value) {
    std::string_view v;
    // A missing key, or a value containing "Error" anywhere, returns kNotRead and leaves value
    // unchanged.
    if (!findValue(section, key, v) || v.find(kError) != std::string_view::npos) {
        return kNotRead;
    }
    return getIntValue(ValueText(v).c_str(), value);
}

int Fg_ConfigFileParser::parseUInt64Key(Section* section, const char* key, uint64_t& value) {
    std::string_view v;
    if (!findValue(section, key, v) || v.find(kError) != std::string_view::npos) {
        return kNotRead;
    }
    return getUInt64Value(ValueText(v).c_str(), value);
}

int Fg_ConfigFileParser::parseDoubleKey(Section* section, const char* key, double& value) {
    std::string_view v;
    if (!findValue(section, key, v) || v.find(kError) != std::string_view::npos) {
        return kNotRead;
    }
    return getDoubleValue(ValueText(v).c_str(), value);
}

int Fg_ConfigFileParser::parseIntKeyFromHeader(const char* key, int& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    refreshContents();
    // The header is the first section whose line contains CameraSectionText.
    return parseIntKey(findSection(CameraSectionText), key, value);
}

int Fg_ConfigFileParser::parseIntKeySection(int port, const char* key, int& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseIntKey(portSection(port), key, value);
}

int Fg_ConfigFileParser::parseUInt64KeySection(int port, const char* key, uint64_t& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseUInt64Key(portSection(port), key, value);
}

int Fg_ConfigFileParser::parseDoubleKeySection(int port, const char* key, double& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseDoubleKey(portSection(port), key, value);
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, std::string& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseKey(portSection(port), key, value);
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, char* value, size_t valueSize) {
    if (key == nullptr) {
        return kNotRead;
    }
    std::string v;
    const int rc = parseKey(portSection(port), key, v);
    return copyOut(v, rc, value, valueSize);
}

bool Fg_ConfigFileParser::findNumberText(int port, const char* key, std::string_view& text) {
    std::string_view v;
    // A missing key and a value containing "Error" both count as Missing to the read*KeySection
    // callers.
    if (key == nullptr || !findValue(portSection(port), key, v) || v.find(kError) != std::string_view::npos) {
        return false;
    }
    text = numberText(v);
    return true;
}

Fg_ConfigFileParser::Number Fg_ConfigFileParser::readU32KeySection(int port, const char* key,
                                                                   uint32_t& value) {
    std::string_view v;
    if (!findNumberText(port, key, v)) {
        return Number::Missing;
    }
    // The whole text one number, a fraction of zeros allowed ("1024.0", "1."); an exponent or any other
    // fraction is no whole number.
    const vexa::textfile::WholeNumber number = vexa::textfile::leadingWholeNumber(v);
    // Example: "1024.0" is read as 1024, while "1e3" or "12 x" has a length shorter than the text
    // and is no number.
    if (number.length == 0 || number.length != v.size()) {
        return Number::NotANumber;
    }
    if (!number.in32Bits) {
        return Number::OutOfRange;
    }
    value = number.bits;  // a negative one is the signed form of its unsigned value
    return Number::Read;
}

Fg_ConfigFileParser::Number Fg_ConfigFileParser::readDoubleKeySection(int port, const char* key,
                                                                      double& value) {
    std::string_view v;
    if (!findNumberText(port, key, v)) {
        return Number::Missing;
    }
    // from_chars takes no '+'; one before a '-' stays, and is no number.
    if (v.size() > 1 && v.front() == '+' && v[1] != '-') {
        // Example: "+2.5" becomes "2.5". In "+-1" the '+' stays, and so does a lone "+", so both
        // are no number.
        v.remove_prefix(1);
    }
    double d = 0.0;
    // "1e999" spans the whole text but overflows, so it is out of range.
    const Number r = conversion(v, std::from_chars(v.data(), v.data() + v.size(), d));
    if (r != Number::Read) {
        return r;
    }
    // from_chars also reads "inf" and "nan", which no save writes.
    if (std::isnan(d)) {
        // "nan" is no number, and "inf" or "-inf" counts as out of range.
        return Number::NotANumber;
    }
    if (std::isinf(d)) {
        return Number::OutOfRange;
    }
    value = d;
    return Number::Read;
}
