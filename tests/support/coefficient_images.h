// The shading coefficient images the applet libraries hand their design, kept in memory. A test executable
// that exports its symbols (ENABLE_EXPORTS) and includes this header in one of its sources defines its own
// IoWriteTiff, which the applet libraries bind to ahead of the image library's: a coefficient image
// ("/tmp/coef-" names, one channel of 8 or 16 bits) keeps its first rows here, by name, and is not written;
// every other image goes to the library's writer.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vexaiolibrt.h"

namespace vexa::test {

// The first rows of a coefficient image, as the applet handed them over: bytes, `width` of them a row.
struct CoefficientImage {
    unsigned width = 0;
    std::vector<uint8_t> rows;
};
constexpr unsigned kCoefficientRowsKept = 2;

inline std::map<std::string, CoefficientImage>& coefficientImages() {
    static std::map<std::string, CoefficientImage> images;
    return images;
}

using WriteTiff = int (*)(const char*, const void*, unsigned int, unsigned int, unsigned int, unsigned int);

inline WriteTiff libraryTiffWriter() {
    static const WriteTiff writer = [] {
        void* library = dlopen(VEXA_LIB_DIR "/libvexaiolibrt.so", RTLD_NOW);
        return library != nullptr ? reinterpret_cast<WriteTiff>(dlsym(library, "IoWriteTiff")) : nullptr;
    }();
    return writer;
}

}  // namespace vexa::test

extern "C" int IoWriteTiff(const char* filename, const void* data, unsigned int width, unsigned int height,
                           unsigned int bitsPerSample, unsigned int samplesPerPixel) {
    if (filename != nullptr && data != nullptr && std::string_view(filename).starts_with("/tmp/coef-") &&
        (bitsPerSample == 8 || bitsPerSample == 16) && samplesPerPixel == 1) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const unsigned rowBytes = width * (bitsPerSample / 8);
        const size_t kept = size_t{rowBytes} * std::min(height, vexa::test::kCoefficientRowsKept);
        vexa::test::coefficientImages()[filename] = {rowBytes, std::vector<uint8_t>(bytes, bytes + kept)};
        return 0;
    }
    const vexa::test::WriteTiff writer = vexa::test::libraryTiffWriter();
    return writer != nullptr ? writer(filename, data, width, height, bitsPerSample, samplesPerPixel) : -1;
}
