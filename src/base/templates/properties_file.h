// PropertiesFile: a string property store with optional sections ("section::name") and case folding,
// guarded by its own recursive mutex.
#pragma once

#include <map>
#include <set>
#include <string>

#include "templates/recursive_mutex.h"

namespace vexa::templates::platform {

class PropertiesFile {
  public:
    using StringSet = std::set<std::string>;
    static constexpr int FLAG_NO_CACHE = 1;

    PropertiesFile(bool useSections, bool caseSensitive);

    // Replaces the two flags; keys already stored keep their form.
    void setFlags(bool useSections, bool caseSensitive);
    // Stores the value under the (folded) key; false when the key is refused (empty, or without a section
    // and a name while sections are used).
    bool setProperty(const std::string& key, const std::string& value);
    // The stored value, or an empty string when there is none; *found tells which, when given.
    const std::string& property(const std::string& key, bool* found = nullptr);
    // The names stored under the section, folded as stored; empty when sections are not used.
    StringSet getSectionPropertyNames(const std::string& section);

  private:
    std::string fold(const std::string& key) const;

    std::map<std::string, std::string> properties;
    bool useSections;
    bool caseSensitive;
    RecursiveMutex mutex;
    const std::string sNullString;
};

}  // namespace vexa::templates::platform
