// Checks a GenApi register description twice, independently of the code that wrote it:
// `xmllint --noout` must accept it as well formed, and the GenICam reader of the aravis library must load it
// and resolve every node name the document defines (Name attributes) or refers to (pFeature, pValue, pPort,
// pSelect and the other p... elements); an enumeration entry must be found among its enumeration's entries.
#pragma once

#include <string>
#include <vector>

namespace vexa::test {

struct GenApiReport {
    bool wellFormed = false;         // xmllint accepted the document
    bool loaded = false;             // aravis built a node tree from it
    std::vector<std::string> names;  // every node name defined or referred to, in document order, unique;
                                     // enumeration entries are not nodes of their own and not listed
    std::vector<std::string> unresolved;  // names aravis does not resolve ("Enumeration/Entry" for entries)
    std::string details;                  // messages of xmllint and of the checks

    bool ok() const { return wellFormed && loaded && !names.empty() && unresolved.empty(); }
    // One readable paragraph for a failed assertion.
    std::string summary() const;
};

// Runs both checks on `xml` (the document without a terminating zero).
GenApiReport checkGenApiXml(const std::string& xml);

}  // namespace vexa::test
