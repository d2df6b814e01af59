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

// The configuration text with the first line of `key` given `value` ("<key>=<value>;"), or without that line
// when `value` is null; the text unchanged when it has no such line.
inline std::string withKey(std::string text, const std::string& key, const char* value) {
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos)
        return text;
    const size_t end = text.find('\n', at + 1);
    const size_t length = (end == std::string::npos ? text.size() : end) - (at + 1);
    text.replace(at + 1, length, value == nullptr ? std::string() : key + "=" + value + ";");
    if (value == nullptr)
        text.erase(at + 1, 1);  // the line's own end
    return text;
}

// Replaces the value of the first line of `key` after the heading of `port`'s section ("[Port A]" for port
// 0); false, and the text unchanged, when there is none.
inline bool replacePortKey(std::string& text, int port, const std::string& key, const std::string& value) {
    const size_t section = text.find(std::string("[Port ") + char('A' + port) + "]");
    if (section == std::string::npos)
        return false;
    const size_t at = text.find("\n" + key + "=", section);
    if (at == std::string::npos)
        return false;
    const size_t from = at + key.size() + 2;
    text.replace(from, text.find(';', from) - from, value);
    return true;
}

}  // namespace vexa::test
