// Small helpers of the file tests: a private scratch directory, whole-file reads and writes, and a
// comma-decimal process locale.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace filetest {

class ScratchDir {
  public:
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "vexa-files-XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) {
            mPath = templ;
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    std::string path(const std::string& name) const { return (mPath / name).string(); }
    // Every file name in the directory.
    std::size_t entries() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(mPath)) {
            ++n;
        }
        return n;
    }

  private:
    std::filesystem::path mPath;
};

// Names a reader of regular files must refuse at once, made in a scratch directory (the extension appended
// to each): a FIFO without a writer, a directory, a link to an endless device.
struct NotRegularFiles {
    explicit NotRegularFiles(const ScratchDir& dir, const std::string& extension)
        : fifo(dir.path("fifo" + extension)),
          directory(dir.path("dir" + extension)),
          endless(dir.path("zero" + extension)) {
        ok = ::mkfifo(fifo.c_str(), 0600) == 0 && ::mkdir(directory.c_str(), 0700) == 0 &&
             ::symlink("/dev/zero", endless.c_str()) == 0;
    }
    std::string fifo;
    std::string directory;
    std::string endless;
    bool ok = false;
};

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file of `size` bytes that starts with `text` (the rest reads as zero bytes); false when it cannot be
// made.
inline bool writeSizedFile(const std::string& name, const std::string& text, std::size_t size) {
    writeFile(name, text);
    return ::truncate(name.c_str(), static_cast<off_t>(size)) == 0;
}

// Switches LC_NUMERIC to a locale with a decimal comma for the object's lifetime; ok() is false when the
// machine has none.
class CommaLocale {
  public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        mPrevious = previous != nullptr ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
                mOk = true;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, mPrevious.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, mPrevious.c_str()); }
    bool ok() const { return mOk; }

  private:
    std::string mPrevious;
    bool mOk = false;
};

}  // namespace filetest
