// The fuzzer's input written to a file of this process, for readers that take a file name. The file goes when
// the object does.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class ScratchFile {
  public:
    // Named "/tmp/vexa-<kind>-fuzz-<pid><extension>".
    ScratchFile(const char* kind, const char* extension, const uint8_t* data, size_t size)
        : name_("/tmp/vexa-" + std::string(kind) + "-fuzz-" + std::to_string(::getpid()) + extension) {
        FILE* f = std::fopen(name_.c_str(), "wb");
        if (f == nullptr) {
            return;
        }
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        written_ = true;
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() {
        if (written_) {
            ::unlink(name_.c_str());
        }
    }

    // False when the file could not be created.
    bool written() const { return written_; }
    const char* name() const { return name_.c_str(); }

  private:
    std::string name_;
    bool written_ = false;
};
