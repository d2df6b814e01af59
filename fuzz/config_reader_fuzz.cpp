// Configuration file reader: every reader over an arbitrary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "config_file_parser.h"

namespace {
const std::string& scratchName() {
    static const std::string name = "/tmp/vexa-config-fuzz-" + std::to_string(::getpid()) + ".qcf";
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

    Fg_ConfigFileParser parser(nullptr, name.c_str(), true);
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
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", buffer);
        parser.parseKeySection(port, "FG_LUT_CUSTOM_FILE", text);
    }
    ::unlink(name.c_str());
    return 0;
}
