// The lookup tables of a product applet seen through the stand-in host: which tables it has (read from the
// applet), table files for them, and the entries a port's caches and design hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"

namespace vexa::test {

// The applet's lookup tables: the gray table or the red, green and blue ones, their size and largest entry.
struct Tables {
    std::vector<const char*> names;     // parameter names
    std::vector<const char*> sections;  // their sections in a table file
    std::vector<const char*> contents;  // their design tables, after "Device1_Process<port>_"
    uint32_t size = 0;
    uint32_t top = 0;
};

inline Tables tablesOf(AppletSession& g) {
    Tables t;
    if (Fg_getParameterIdByName(g.fg, "FG_LUT_VALUE_RED") > 0) {
        t.names = {"FG_LUT_VALUE_RED", "FG_LUT_VALUE_GREEN", "FG_LUT_VALUE_BLUE"};
        t.sections = {"[red]", "[green]", "[blue]"};
        t.contents = {"LookupTable_R_LUTcontent", "LookupTable_G_LUTcontent", "LookupTable_B_LUTcontent"};
    } else {
        t.names = {"FG_LUT_VALUE"};
        t.sections = {"[gray]"};
        t.contents = {"LookupTable_LookupTable_LUTcontent"};
    }
    const RegisterInfo* r = g.record(0, Fg_getParameterIdByName(g.fg, t.names[0]));
    EXPECT_NE(r, nullptr);
    if (r != nullptr) {
        t.size = static_cast<uint32_t>(r->u.uifReg.nrOfElements);
        t.top = r->u.uifReg.to;
    }
    return t;
}

// A table file of the applet's sections, each declaring `count` entries and holding the entry lines
// `entries` gives for its channel k.
inline std::string tableFileWith(const Tables& t, uint32_t count,
                                 const std::function<std::string(size_t k)>& entries) {
    const bool colour = t.sections.size() == 3;
    std::string text = colour ? "# Lut data file v1.1" : "# Lut data file v1.1\n\n\n\n";
    for (size_t k = 0; k < t.sections.size(); ++k) {
        if (colour)
            text += "\n\n";
        text += std::string(t.sections[k]) + "\n\nid=" + std::to_string(colour ? k : 3) +
                ";\nnrOfElements=" + std::to_string(count) + ";\nformat=0;\nnumber=0;\n" + entries(k);
    }
    return text;
}

// Entry i of channel k in the files of tableFile.
inline uint32_t tableFileEntry(const Tables& t, size_t k, uint32_t i) {
    return static_cast<uint32_t>((7 * i + k + 1) % (t.top + 1));
}

// A table file of `count` entries per channel, entry i of channel k being (7 i + k + 1) mod (top + 1).
inline std::string tableFile(const Tables& t, uint32_t count) {
    return tableFileWith(t, count, [&](size_t k) {
        std::string lines;
        for (uint32_t i = 0; i < count; ++i)
            lines += std::to_string(i) + "," + std::to_string(tableFileEntry(t, k, i)) + ";\n";
        return lines;
    });
}

// A port's tables, channel by channel.
using Entries = std::vector<std::vector<uint32_t>>;

// The port's tables as the getters read them and as the design holds them.
struct Held {
    Entries cached, design;
};
inline Held heldTables(AppletSession& g, const Tables& t, int port) {
    Held held;
    for (size_t k = 0; k < t.names.size(); ++k) {
        held.cached.emplace_back();
        EXPECT_EQ(g.lutRun(Fg_getParameterIdByName(g.fg, t.names[k]), 0, t.size, port, held.cached.back()),
                  0);
        held.design.emplace_back();
        const char* text = GrabTest_ValueText(processPath(port, t.contents[k]).c_str());
        for (std::istringstream in(text != nullptr ? text : ""); !in.eof();) {
            uint32_t v = 0;
            in >> v;
            in.ignore(1);
            held.design.back().push_back(v);
        }
    }
    return held;
}

// The first entry where `tables` differ from `expected`, or "" when they are the same.
inline std::string firstDifference(const Entries& tables, const Entries& expected) {
    if (tables.size() != expected.size())
        return std::to_string(tables.size()) + " tables, expected " + std::to_string(expected.size());
    for (size_t k = 0; k < tables.size(); ++k) {
        if (tables[k].size() != expected[k].size())
            return "table " + std::to_string(k) + " of " + std::to_string(tables[k].size()) + " entries";
        for (size_t i = 0; i < tables[k].size(); ++i)
            if (tables[k][i] != expected[k][i])
                return "table " + std::to_string(k) + " entry " + std::to_string(i) + ": " +
                       std::to_string(tables[k][i]) + ", expected " + std::to_string(expected[k][i]);
    }
    return "";
}

// Port 0's tables in the caches and in the design are `expected`.
inline void expectHeld(AppletSession& g, const Tables& t, const Entries& expected) {
    const Held held = heldTables(g, t, 0);
    EXPECT_EQ(firstDifference(held.cached, expected), "") << "cache";
    EXPECT_EQ(firstDifference(held.design, expected), "") << "design";
}

}  // namespace vexa::test
