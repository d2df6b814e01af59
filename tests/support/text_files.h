// Whole-file reads and writes for tests that edit configuration files and design descriptions.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vexa::test {

// The file's bytes, "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's contents with `text`.
inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace vexa::test
