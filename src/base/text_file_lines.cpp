#include "text_file_lines.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>

namespace vexa::textfile {

namespace {
locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

LineReader::LineReader(FILE* file) : mFile(file) {
    if (mFile != nullptr) {
        std::rewind(mFile);
    }
}

bool LineReader::next(std::string_view& line) {
    if (mFile == nullptr) {
        return false;
    }
    const ssize_t n = getline(&mBuffer, &mCapacity, mFile);
    if (n < 0) {
        return false;
    }
    line = std::string_view(mBuffer, static_cast<size_t>(n));
    return true;
}

bool isSectionLine(std::string_view line) {
    const size_t pos = line.find_first_not_of(" \t");
    return pos != std::string_view::npos && line[pos] == '[';
}

bool canOpenForReading(const char* filename) {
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

double toDouble(const char* text, const char** end) {
    char* e = nullptr;
    const double v = strtod_l(text, &e, cLocale());
    if (end != nullptr) {
        *end = e;
    }
    return v;
}

}  // namespace vexa::textfile
