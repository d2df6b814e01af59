// A scratch file in /tmp holding a given text, removed again when the object ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vexa::test {

struct TempFile {
    std::string path;
    explicit TempFile(const std::string& text) {
        char name[] = "/tmp/vexa-tableXXXXXX";
        const int fd = mkstemp(name);
        path = name;
        if (fd >= 0)
            close(fd);
        std::ofstream(path) << text;
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { std::remove(path.c_str()); }
};

}  // namespace vexa::test
