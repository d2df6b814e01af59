// The product applets of the build, for suites that run on every one of them: the test target defines
// VEXA_APPLET_NAMES, comma-separated, from the build's applet list (vexa_product_applets).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace vexa::test {

inline std::vector<std::string> productApplets() {
    std::vector<std::string> names;
    std::stringstream list(VEXA_APPLET_NAMES);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

}  // namespace vexa::test
