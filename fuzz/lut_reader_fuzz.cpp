// Lookup-table file reader: one-table and three-table reads over an arbitrary file.
#include <cstddef>
#include <cstdint>

#include "lut_file_parser.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("lut", ".lut", data, size);
    if (!file.written()) {
        return 0;
    }

    LookupTable_s gray{nullptr, 0, 0, 0, 0};
    LookupTable_s red{nullptr, 0, 0, 0, 0};
    LookupTable_s green{nullptr, 0, 0, 0, 0};
    LookupTable_s blue{nullptr, 0, 0, 0, 0};
    {
        Fg_LutFileParser parser;
        if (parser.getLutFromFile(file.name(), &gray, "[gray]") == 0) {
            // A table read has a count within the bound, however large the file's count text is.
            if (gray.nrOfElements == 0 || gray.nrOfElements > Fg_LutFileParser::kMaxLutElements) {
                __builtin_trap();
            }
            // Touch every entry the table claims to have.
            volatile uint32_t sum = 0;
            for (uint32_t i = 0; i < gray.nrOfElements; ++i) {
                sum = sum + gray.lut[i];
            }
        }
        parser.getLutFromFile(file.name(), &red, &green, &blue);
    }
    for (LookupTable_s* t : {&gray, &red, &green, &blue}) {
        delete[] t->lut;
    }
    return 0;
}
