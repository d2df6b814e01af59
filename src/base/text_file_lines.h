// Line-by-line reading of the configuration and lookup-table files: lines of any length, line feed kept,
// embedded zero bytes kept; numbers converted in the C locale whatever the process locale is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vexa::textfile {

class LineReader {
  public:
    // Reads `file` from its start.
    explicit LineReader(FILE* file);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() { std::free(mBuffer); }

    // The next line, line feed included; false at the end of the file.
    bool next(std::string_view& line);

  private:
    FILE* mFile;
    char* mBuffer = nullptr;
    size_t mCapacity = 0;
};

// A section line: its first character other than a blank or a tab is '['.
bool isSectionLine(std::string_view line);

// Largest configuration or lookup-table file that is read (16 MiB). A larger file is refused before it is
// read, and so is a file that grows past the size while it is read.
inline constexpr size_t kMaxFileSize = size_t{16} << 20;

// The file can be opened for reading (false for a null name). Opening never waits: a FIFO without a writer
// counts as openable, and a directory does too.
bool canOpenForReading(const char* filename);

// Opens `filename` (O_RDONLY, or O_RDWR when `forWriting`) without waiting on a FIFO or a device, and keeps
// it only when it is a regular file of at most kMaxFileSize bytes. The descriptor, or -1 (null name, not
// openable, not a regular file, too large).
int openRegularFile(const char* filename, bool forWriting = false);

// Conversions in the C locale of the leading number of `text` (leading blanks skipped).
long long toLongLong(const char* text, const char** end = nullptr);
unsigned long long toULongLong(const char* text, const char** end = nullptr);
double toDouble(const char* text, const char** end = nullptr);

// The whole number at the start of `text`, as both readers take an integer value: an optional '+' or '-',
// decimal digits read in full (never cut), and a fraction of zeros after a '.' ("1024.0", "17.", "-1.000"),
// which is part of the number. A '.' followed by zeros and then another digit ("1.5", "1.05") is no fraction
// of zeros: the number ends before the point. What comes after the number is the caller's to judge.
struct WholeNumber {
    size_t length = 0;      // characters of `text` the number takes; 0 when no digit follows the sign
    bool in32Bits = false;  // from -2147483648 to 4294967295
    uint32_t bits = 0;      // when in32Bits: the number, a negative one as the signed form of its bits
};
WholeNumber leadingWholeNumber(std::string_view text);

}  // namespace vexa::textfile
