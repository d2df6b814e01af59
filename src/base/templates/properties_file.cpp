/*
 * Stores string properties in one map keyed by folded names, and every public call holds the
 * object's recursive mutex for its whole run. When sections are used, a key is the section and the
 * name joined by "::". setProperty and property both pass keys through fold, so a key is stored
 * and looked up in one form, and getSectionPropertyNames lists the names in that stored form.
 */
#include "templates/properties_file.h"

#include <locale>

namespace vexa::templates::platform {

namespace {
constexpr const char* kSectionSeparator = "::";
}

PropertiesFile::PropertiesFile(bool useSections, bool caseSensitive)
    : useSections(useSections), caseSensitive(caseSensitive) {}

void PropertiesFile::setFlags(bool newUseSections, bool newCaseSensitive) {
    RecursiveMutexGuard guard(&mutex);
    useSections = newUseSections;
    caseSensitive = newCaseSensitive;
}

// Uses the global locale's toupper per char, so when case is ignored "Gain" and "GAIN" name the
// same entry.
std::string PropertiesFile::fold(const std::string& key) const {
    if (caseSensitive) {
        return key;
    }
    std::string folded = key;
    const std::locale global;
    for (char& c : folded) {
        c = std::toupper(c, global);
    }
    return folded;
}

bool PropertiesFile::setProperty(const std::string& key, const std::string& value) {
    RecursiveMutexGuard guard(&mutex);
    if (key.empty()) {
        return false;
    }
    if (useSections) {
        const size_t pos = key.find(kSectionSeparator);
        // Looks only at the first "::": "::x" and "cam::" are refused, while "cam::x::y" is kept
        // with the name "x::y".
        if (pos == std::string::npos || pos == 0 || pos + 2 == key.size()) {
            return false;
        }
    }
    properties[fold(key)] = value;
    return true;
}

const std::string& PropertiesFile::property(const std::string& key, bool* found) {
    RecursiveMutexGuard guard(&mutex);
    const auto it = properties.find(fold(key));
    if (found != nullptr) {
        *found = it != properties.end();
    }
    return it != properties.end() ? it->second : sNullString;
}

PropertiesFile::StringSet PropertiesFile::getSectionPropertyNames(const std::string& section) {
    RecursiveMutexGuard guard(&mutex);
    StringSet names;
    if (!useSections) {
        return names;
    }
    const std::string folded = fold(section);
    for (const auto& entry : properties) {
        const std::string& key = entry.first;
        const size_t pos = key.find(kSectionSeparator);
        // The part before the first "::" must equal the folded section as a whole, so section
        // "cam" matches "CAM::X" but not "CAMERA::X".
        if (pos != std::string::npos && key.compare(0, pos, folded) == 0 && pos == folded.size()) {
            names.insert(key.substr(pos + 2));
        }
    }
    return names;
}

}  // namespace vexa::templates::platform
