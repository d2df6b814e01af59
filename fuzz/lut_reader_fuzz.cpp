// Lookup-table file reader: one-table and three-table reads over an arbitrary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lut_file_parser.h"

namespace {
const std::string& scratchName() {
    static const std::string name = "/tmp/vexa-lut-fuzz-" + std::to_string(::getpid()) + ".lut";
    return name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& name = scratchName();
    FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    LookupTable_s gray{nullptr, 0, 0, 0, 0};
    LookupTable_s red{nullptr, 0, 0, 0, 0};
    LookupTable_s green{nullptr, 0, 0, 0, 0};
    LookupTable_s blue{nullptr, 0, 0, 0, 0};
    {
        Fg_LutFileParser parser;
        if (parser.getLutFromFile(name.c_str(), &gray, "[gray]") == 0) {
            // Touch every entry the table claims to have.
            volatile uint32_t sum = 0;
            for (uint32_t i = 0; i < gray.nrOfElements; ++i) {
                sum = sum + gray.lut[i];
            }
        }
        parser.getLutFromFile(name.c_str(), &red, &green, &blue);
    }
    for (LookupTable_s* t : {&gray, &red, &green, &blue}) {
        delete[] t->lut;
    }
    ::unlink(name.c_str());
    return 0;
}
