// Temporary coefficient files of the shading applets.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "fg_ds_wrapper.h"

namespace {
constexpr size_t kTempNameSize = 32;
constexpr const char* kTempTemplate = "/tmp/coef-XXXXXX.tiff";
constexpr int kTempSuffixLength = 5;  // ".tiff"
}  // namespace

char* FgDsWrapper::createTempFile() {
    char* name = new (std::nothrow) char[kTempNameSize];
    if (name == nullptr) {
        return nullptr;
    }
    std::snprintf(name, kTempNameSize, "%s", kTempTemplate);
    // The C library creates the file exclusively with mode 0600 and retries only on a name clash.
    const int fd = ::mkstemps(name, kTempSuffixLength);
    if (fd < 0) {
        delete[] name;
        return nullptr;
    }
    ::close(fd);
    return name;
}

void FgDsWrapper::deleteTempFile(char* file) {
    if (file == nullptr) {
        return;
    }
    ::unlink(file);
    delete[] file;
}
