// The product applets of the build, for suites that run on every one of them: the test target defines
// VEXA_APPLET_NAMES, comma-separated, from the build's applet list (vexa_product_applets).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "grabrt_host.h"

namespace vexa::test {

inline std::vector<std::string> productApplets() {
    std::vector<std::string> names;
    std::stringstream list(VEXA_APPLET_NAMES);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

// The product applets of the build that answer GET_IS_AREA with `area` (1 area, 0 line scan) and whose own
// design, as they embed it, holds a path with each of `parts`: the applets that have what a suite tests.
// Nothing is started: Info answers it.
inline std::vector<std::string> productAppletsWith(int area, std::initializer_list<std::string_view> parts) {
    std::vector<std::string> applets;
    for (const std::string& name : productApplets()) {
        uint32_t size = 0;
        const void* data = nullptr;
        if (GrabHost_Info(name.c_str(), nullptr, GET_IS_AREA, 0, 0, nullptr, nullptr) != area ||
            GrabHost_Info(name.c_str(), nullptr, GET_EMBEDDED_HAP, 0, 0, &size, &data) != 0 ||
            data == nullptr)
            continue;
        const std::string_view design(static_cast<const char*>(data), size);
        bool all = true;
        for (std::string_view part : parts) all = all && design.find(part) != std::string_view::npos;
        if (all)
            applets.push_back(name);
    }
    return applets;
}

}  // namespace vexa::test
