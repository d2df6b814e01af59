/*
 * Reads configuration and table files one line at a time, opens a path only when it is a regular
 * file within kMaxFileSize, and converts numbers in the C locale whatever the process locale is.
 * The three number conversions share one C locale object made on first use. leadingWholeNumber
 * scans an integer prefix with a clamp, so a huge number is flagged as outside 32 bits instead of
 * overflowing.
 */
#include "text_file_lines.h"

#include <fcntl.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vexa::textfile {

namespace {
// Created once by static initialisation and never freed, so every conversion reuses the same
// object.
locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

LineReader::LineReader(FILE* file) : mFile(file) {
    if (mFile != nullptr) {
        // Rewinding makes reading start at the first byte even if the stream was already read or
        // written.
        std::rewind(mFile);
    }
}

bool LineReader::next(std::string_view& line) {
    if (mFile == nullptr) {
        return false;
    }
    // getline grows mBuffer and updates mCapacity as needed, reusing them on every call, so the
    // returned view holds only until the next call; n counts every byte, embedded zeros too.
    const ssize_t n = getline(&mBuffer, &mCapacity, mFile);
    if (n < 0) {
        return false;
    }
    line = std::string_view(mBuffer, static_cast<size_t>(n));
    return true;
}

bool isSectionLine(std::string_view line) {
    // An empty line, or one of only blanks and tabs, gives npos and is not a section.
    const size_t pos = line.find_first_not_of(" \t");
    return pos != std::string_view::npos && line[pos] == '[';
}

bool canOpenForReading(const char* filename) {
    if (filename == nullptr) {
        return false;
    }
    // Only whether the open succeeds matters, so the descriptor is closed at once.
    const int fd = ::open(filename, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

int openRegularFile(const char* filename, bool forWriting) {
    if (filename == nullptr) {
        return -1;
    }
    // O_NONBLOCK: a FIFO or a device answers at once instead of waiting for a writer.
    const int fd = ::open(filename, (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK is cleared only after the checks, so reads on the kept regular file behave
    // normally; if F_GETFL fails the flag stays set.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

long long toLongLong(const char* text, const char** end) {
    char* e = nullptr;
    const long long v = strtoll_l(text, &e, 10, cLocale());
    if (end != nullptr) {
        *end = e;
    }
    return v;
}

unsigned long long toULongLong(const char* text, const char** end) {
    char* e = nullptr;
    const unsigned long long v = strtoull_l(text, &e, 10, cLocale());
    if (end != nullptr) {
        *end = e;
    }
    return v;
}

WholeNumber leadingWholeNumber(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++pos;
    }
    const size_t digits = pos;
    // Beyond 2^32 the exact number no longer matters: it stays outside 32 bits.
    constexpr uint64_t kBeyond = uint64_t{1} << 33;
    uint64_t n = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        n = std::min(n * 10 + static_cast<uint64_t>(text[pos] - '0'), kBeyond);
    }
    WholeNumber number;
    // Only a sign, or nothing, gives length 0.
    if (pos == digits) {
        return number;
    }
    // "17.00x": the zeros end at 'x', not a digit, so length is 5; "1.05": they end at '5', so pos
    // stays at 1.
    if (pos < text.size() && text[pos] == '.') {
        size_t end = pos + 1;
        while (end < text.size() && text[end] == '0') {
            ++end;
        }
        if (end == text.size() || !isDigit(text[end])) {
            pos = end;
        }
    }
    number.length = pos;
    // "-2147483648" gives n = 2^31, which is allowed, and bits 0x80000000; "4294967296" gives
    // false.
    number.in32Bits = negative ? n <= uint64_t{1} << 31 : n <= UINT32_MAX;
    if (number.in32Bits) {
        // Negating in 64 bits and truncating gives the two's-complement bits, e.g. -1 becomes
        // 0xFFFFFFFF.
        number.bits = negative ? static_cast<uint32_t>(-static_cast<int64_t>(n)) : static_cast<uint32_t>(n);
    }
    return number;
}

double toDouble(const char* text, const char** end) {
    char* e = nullptr;
    const double v = strtod_l(text, &e, cLocale());
    if (end != nullptr) {
        *end = e;
    }
    return v;
}

}  // namespace vexa::textfile
