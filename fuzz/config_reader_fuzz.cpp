// Configuration file reader: every reader over an arbitrary file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config_file_parser.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFile file("config", ".qcf", data, size);
    if (!file.written()) {
        return 0;
    }

    Fg_ConfigFileParser parser(nullptr, file.name(), true);
    std::string text;
    char buffer[Fg_ConfigFileParser::kValueSize];
    parser.parseKeyFromLine("Hersteller", buffer);
    parser.parseKeyFromLine("Typ", text);
    int i = 0;
    parser.parseIntKeyFromHeader("AktivePort", i);
    for (int port = 0; port < 4; ++port) {
        uint64_t u = 0;
        double d = 0;
        parser.parseIntKeySection(port, "FG_WIDTH", i);
        parser.parseUInt64KeySection(port, "FG_WIDTH", u);
        parser.parseDoubleKeySection(port, "FG_TRIGGER_FRAMESPERSECOND", d);
        uint32_t u32 = 0;
        parser.readU32KeySection(port, "FG_HEIGHT", u32);
        parser.readDoubleKeySection(port, "FG_TRIGGER_FRAMESPERSECOND", d);
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", buffer);
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", text);
    }
    return 0;
}
