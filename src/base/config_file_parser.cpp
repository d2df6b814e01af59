#include "config_file_parser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fg_log.h"
#include "text_file_lines.h"
#include "vexa/fg_errors.h"

namespace {

using vexa::textfile::isSectionLine;

constexpr const char* kError = "Error";
constexpr std::string_view kHeaderSeparators = "='";

// Writes `v` into the caller's buffer when it fits (terminator included); -8000 and "Error" (as far as it
// fits) otherwise, or when rc already reports a failure.
int copyOut(const std::string& v, int rc, char* out, size_t size) {
    if (out == nullptr || size == 0) {
        return Fg_ConfigFileParser::kKeyNotFound;
    }
    if (rc == Fg_ConfigFileParser::kOk && v.size() < size) {
        std::memcpy(out, v.data(), v.size());
        out[v.size()] = '\0';
        return rc;
    }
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

// The value of a key line, from the text after the key's '='.
std::string keyLineValue(std::string_view rest) {
    rest = trimLineEnd(rest);
    if (!rest.empty() && rest.front() == '\'') {
        // Quoted text: it ends at its closing quote, the one that ends the field ("';").
        std::string_view body = rest.substr(1);
        std::string_view field = trimBlanks(body);
        if (!field.empty() && field.back() == ';') {
            field.remove_suffix(1);
        }
        field = trimBlanks(field);
        if (!field.empty() && field.back() == '\'') {
            return std::string(field.substr(0, field.size() - 1));
        }
        const size_t q = body.find_first_of("';");
        return std::string(body.substr(0, q));
    }
    const size_t start = rest.find_first_not_of("=;'");
    if (start == std::string_view::npos) {
        return std::string();
    }
    const size_t end = rest.find_first_of("=;'", start);
    return std::string(
        rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Calls f(line) for each line of `text`, line feed included, until f returns false.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find('\n', pos);
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        if (!f(text.substr(pos, end - pos))) {
            return;
        }
        pos = end;
    }
}

}  // namespace

Fg_ConfigFileParser::Fg_ConfigFileParser(Fg_Log* lFg_Log, const char* filename, bool readOnly)
    : mFg_Log(lFg_Log) {
    if (!checkFileType(filename)) {
        return;
    }
    mConfigFile = std::fopen(filename, readOnly ? "r" : "r+");
    if (mConfigFile == nullptr) {
        return;
    }
    mHoldsText = true;
    mUpdateMode = !readOnly;
    readContents();
    if (readOnly) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
}

void Fg_ConfigFileParser::readContents() {
    mSections.clear();
    mText.clear();
    mTextStale = false;
    std::rewind(mConfigFile);
    char chunk[8192];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, mConfigFile);
        if (n == 0) {
            ok = std::ferror(mConfigFile) == 0;
            break;
        }
        if (n > kMaxReadSize - mText.size()) {
            ok = false;
            break;
        }
        mText.append(chunk, n);
    }
    std::clearerr(mConfigFile);
    std::rewind(mConfigFile);
    if (!ok) {
        mText.clear();
        return;
    }

    // The index: the sections in file order with the keys of their lines.
    const std::string_view text(mText);
    forEachLine(text, [&](std::string_view line) {
        const size_t end = static_cast<size_t>(line.data() - text.data()) + line.size();
        if (isSectionLine(line)) {
            mSections.push_back(Section{line, text.substr(end, 0), {}});
        } else if (!mSections.empty()) {
            Section& s = mSections.back();
            s.body = std::string_view(s.body.data(), end - static_cast<size_t>(s.body.data() - text.data()));
            const size_t eq = line.find('=');
            if (eq != std::string_view::npos) {
                s.keys.emplace(line.substr(0, eq), line.substr(eq + 1));
            }
        }
        return true;
    });
}

void Fg_ConfigFileParser::refreshContents() {
    if (mTextStale && mUpdateMode && mConfigFile != nullptr) {
        readContents();
    }
}

void Fg_ConfigFileParser::clearContents() {
    mSections.clear();
    mText.clear();
    mHoldsText = false;
    mUpdateMode = false;
    mTextStale = false;
}

const Fg_ConfigFileParser::Section* Fg_ConfigFileParser::findSection(const char* subsection) const {
    for (const Section& s : mSections) {
        if (s.line.find(subsection) != std::string_view::npos) {
            return &s;
        }
    }
    return nullptr;
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() {
    if (!mTempName.empty()) {
        discardSaveFile();
    } else if (mConfigFile != nullptr) {
        std::fflush(mConfigFile);
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
}

bool Fg_ConfigFileParser::checkFileType(const char* fileName) {
    return fileName != nullptr && std::strstr(fileName, ".qcf") != nullptr;
}

bool Fg_ConfigFileParser::checkFileExist(const char* filename) {
    if (filename == nullptr) {
        return false;
    }
    FILE* f = std::fopen(filename, "r");
    if (f == nullptr) {
        return false;
    }
    std::fclose(f);
    return true;
}

void Fg_ConfigFileParser::discardSaveFile() {
    if (mConfigFile != nullptr) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
    if (!mTempName.empty()) {
        ::unlink(mTempName.c_str());
        mTempName.clear();
    }
}

bool Fg_ConfigFileParser::setSaveFile(const char* filename) {
    if (!checkFileType(filename)) {
        if (mFg_Log != nullptr) {
            mFg_Log->Error("Config File is Invalid");
        }
        return false;
    }
    discardSaveFile();
    if (mConfigFile != nullptr) {
        std::fclose(mConfigFile);
        mConfigFile = nullptr;
    }
    clearContents();
    mWriteFailed = false;
    mIncomplete = false;
    mTargetName = filename;

    // An existing target must be a writable regular file, as it would be for writing it in place; a link
    // is followed, and the finished file keeps the target's permissions.
    struct stat st {};
    const bool exists = ::stat(filename, &st) == 0;
    if (exists) {
        char* resolved = ::realpath(filename, nullptr);
        if (resolved != nullptr) {
            mTargetName = resolved;
            std::free(resolved);
        }
    }
    int fd = -1;
    if (!exists || (S_ISREG(st.st_mode) && ::access(filename, W_OK) == 0)) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            std::string name = mTargetName + ".tmp" + std::to_string(::getpid()) + "." +
                               std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                mTempName = std::move(name);
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    if (fd >= 0) {
        if (exists) {
            ::fchmod(fd, st.st_mode & 07777);
        }
        mConfigFile = ::fdopen(fd, "w");
        if (mConfigFile == nullptr) {
            ::close(fd);
            discardSaveFile();
        }
    }
    if (mConfigFile == nullptr) {
        if (mFg_Log != nullptr) {
            mFg_Log->Error("Config File: fopen failed");
        }
        return false;
    }
    return true;
}

bool Fg_ConfigFileParser::commitSaveFile() {
    if (mConfigFile == nullptr || mTempName.empty()) {
        return false;
    }
    bool ok = isComplete() && std::fflush(mConfigFile) == 0 && std::ferror(mConfigFile) == 0 &&
              ::fsync(::fileno(mConfigFile)) == 0;
    if (std::fclose(mConfigFile) != 0) {
        ok = false;
    }
    mConfigFile = nullptr;
    if (ok && std::rename(mTempName.c_str(), mTargetName.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        ::unlink(mTempName.c_str());
    }
    mTempName.clear();
    return ok;
}

int Fg_ConfigFileParser::writeLine(const char* a, const char* b, const char* c, const char* d) {
    if (mConfigFile == nullptr || a == nullptr) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    mTextStale = true;
    bool ok = true;
    for (const char* part : {a, b, c, d}) {
        if (part != nullptr && std::fputs(part, mConfigFile) < 0) {
            ok = false;
        }
    }
    if (std::fflush(mConfigFile) != 0 || !ok) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    return kOk;
}

int Fg_ConfigFileParser::writeConfigFileHeader() {
    return writeLine(CameraSectionText, ConfigFileVersionText, nullptr, nullptr);
}

int Fg_ConfigFileParser::writeConfigFile(const char* key, const char* value) {
    return writeLine(key, "='", value != nullptr ? value : "", "';\n");
}

int Fg_ConfigFileParser::writeConfigFileValue(const char* key, const char* value) {
    return writeLine(key, "=", value != nullptr ? value : "", ";\n");
}

int Fg_ConfigFileParser::writeConfigFileIntKey(const char* key, int value) {
    char buf[32];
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

int Fg_ConfigFileParser::writeConfigFileDoubleKey(const char* key, double value) {
    // The C locale's "%.12g", whatever the process locale is.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 12);
    if (r.ec != std::errc()) {
        mWriteFailed = true;
        return kWriteFailed;
    }
    *r.ptr = '\0';
    return writeConfigFileValue(key, buf);
}

int Fg_ConfigFileParser::writeConfigFileByPort(int port) {
    const std::string section = getPortString(port);
    return writeLine("\n", section.c_str(), "\n", nullptr);
}

std::string Fg_ConfigFileParser::getPortString(int port) {
    std::string s = "[Port ";
    s += static_cast<char>('A' + port);
    s += ']';
    return s;
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, std::string& value) {
    refreshContents();
    bool found = false;
    if (key != nullptr) {
        forEachLine(mText, [&](std::string_view line) {
            if (line.find(key) == std::string_view::npos) {
                return true;
            }
            const size_t first = line.find_first_not_of(kHeaderSeparators);
            if (first == std::string_view::npos) {
                return true;  // no token at all
            }
            value.clear();
            const size_t firstEnd = line.find_first_of(kHeaderSeparators, first);
            if (firstEnd != std::string_view::npos) {
                const size_t second = line.find_first_not_of(kHeaderSeparators, firstEnd);
                if (second != std::string_view::npos) {
                    const size_t secondEnd = line.find_first_of(kHeaderSeparators, second);
                    value = line.substr(second, secondEnd == std::string_view::npos ? std::string_view::npos
                                                                                    : secondEnd - second);
                }
            }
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

int Fg_ConfigFileParser::parseKey(const char* subsection, const char* key, std::string& value) {
    refreshContents();
    // Only the first section whose line names `subsection` is searched; it ends at the next section line,
    // so a later section's key is not this section's.
    const Section* section = subsection != nullptr && key != nullptr ? findSection(subsection) : nullptr;
    if (section != nullptr) {
        const std::string_view k(key);
        if (k.find('=') == std::string_view::npos) {
            const auto it = section->keys.find(k);
            if (it != section->keys.end()) {
                value = keyLineValue(it->second);
                return kOk;
            }
        } else {
            // A key holding '=' is matched against the lines as written.
            bool found = false;
            forEachLine(section->body, [&](std::string_view line) {
                if (line.size() > k.size() && line.compare(0, k.size(), k) == 0 && line[k.size()] == '=') {
                    value = keyLineValue(line.substr(k.size() + 1));
                    found = true;
                }
                return !found;
            });
            if (found) {
                return kOk;
            }
        }
    }
    value = kError;
    return kKeyNotFound;
}

int Fg_ConfigFileParser::getIntValue(const char* text, int& value) {
    value = text != nullptr ? static_cast<int>(vexa::textfile::toLongLong(text)) : 0;
    return kOk;
}

int Fg_ConfigFileParser::getUInt64Value(const char* text, uint64_t& value) {
    if (text != nullptr) {
        const char* end = text;
        const unsigned long long v = vexa::textfile::toULongLong(text, &end);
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

int Fg_ConfigFileParser::parseIntKey(const char* subsection, const char* key, int& value) {
    std::string v;
    if (parseKey(subsection, key, v) != kOk || v.find(kError) != std::string::npos) {
        return kNotRead;
    }
    return getIntValue(v.c_str(), value);
}

int Fg_ConfigFileParser::parseUInt64Key(const char* subsection, const char* key, uint64_t& value) {
    std::string v;
    if (parseKey(subsection, key, v) != kOk || v.find(kError) != std::string::npos) {
        return kNotRead;
    }
    return getUInt64Value(v.c_str(), value);
}

int Fg_ConfigFileParser::parseDoubleKey(const char* subsection, const char* key, double& value) {
    std::string v;
    if (parseKey(subsection, key, v) != kOk || v.find(kError) != std::string::npos) {
        return kNotRead;
    }
    return getDoubleValue(v.c_str(), value);
}

int Fg_ConfigFileParser::parseIntKeyFromHeader(const char* key, int& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseIntKey(CameraSectionText, key, value);
}

int Fg_ConfigFileParser::parseIntKeySection(int port, const char* key, int& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseIntKey(getPortString(port).c_str(), key, value);
}

int Fg_ConfigFileParser::parseUInt64KeySection(int port, const char* key, uint64_t& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseUInt64Key(getPortString(port).c_str(), key, value);
}

int Fg_ConfigFileParser::parseDoubleKeySection(int port, const char* key, double& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseDoubleKey(getPortString(port).c_str(), key, value);
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, std::string& value) {
    if (key == nullptr) {
        return kNotRead;
    }
    return parseKey(getPortString(port).c_str(), key, value);
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, char* value, size_t valueSize) {
    if (key == nullptr) {
        return kNotRead;
    }
    std::string v;
    const int rc = parseKey(getPortString(port).c_str(), key, v);
    return copyOut(v, rc, value, valueSize);
}
