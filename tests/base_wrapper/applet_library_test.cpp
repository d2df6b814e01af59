// An applet library as the host sees it: exactly the entry points leave it, and a call from the application
// travels host -> applet export -> applet object -> host inner handle and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grabrt_test.h"

namespace {

// Runs the configured nm on the library's dynamic table, keeping defined symbols only. A line that
// doesn't split into address, kind and name is skipped. A version suffix after '@' is cut, so
// "Fg_AcquireEx@@V1" counts as "Fg_AcquireEx". If the pipe can't be opened, the set is empty,
// which fails the equality checks below rather than passing them.
std::set<std::string> definedDynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    const std::string command = std::string(VEXA_NM) + " -D --defined-only " + library;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) {
            names.insert(name.substr(0, name.find('@')));
        }
    }
    pclose(pipe);
    return names;
}

// The entry points the host looks up, and nothing else: every other symbol stays inside the library.
const std::set<std::string>& entryPoints() {
    // Built once on first use. The size check in the first test guards this list, since a
    // duplicated entry would silently shrink the set rather than show as an error.
    static const std::set<std::string> names = {
        "Std_entry",
        "Info",
        "Fg_getAppletId",
        "Fg_setParameterWithType",
        "Fg_getParameterWithType",
        "Fg_getNrOfParameter",
        "Fg_getParameterName",
        "Fg_getParameterId",
        "Fg_getParameterIdByName",
        "Fg_getStatusEx",
        "Fg_saveConfig",
        "Fg_loadConfig",
        "Fg_AcquireEx",
        "Fg_stopAcquireEx",
        "Fg_getLastPicNumberEx",
        "Fg_getLastPicNumberBlockingEx",
        "Fg_FreeGrabber",
        "Fg_getLastErrorNumber",
        "Fg_getParameterInfo",
        "Fg_getParameterInfoXML",
        "Fg_AllocShading",
        "Fg_FreeShading",
        "Shad_SetSubValueLine",
        "Shad_SetMultValueLine",
        "Shad_SetFixedPatternNoiseLine",
        "Shad_GetMaxLine",
        "Shad_GetAccess",
        "Shad_FreeAccess",
        "Shad_WriteActLine",
        "Fg_getEventMask",
        "Fg_getEventName",
    };
    return names;
}

// The product libraries of the build, as file names separated by commas.
std::vector<std::string> productLibraries() {
    std::vector<std::string> files;
    // Empty pieces, such as the one after a trailing comma in "a.so,", are skipped, so that list
    // yields one file.
    std::istringstream list(VEXA_PRODUCT_APPLET_FILES);
    for (std::string file; std::getline(list, file, ',');) {
        if (!file.empty()) {
            files.push_back(file);
        }
    }
    return files;
}

// The libraries of README.md's table of applets, from its rows "| `lib<AppletName>.so` | ...".
std::set<std::string> readmeLibraries() {
    std::ifstream readme(VEXA_SOURCE_DIR "/README.md");
    std::set<std::string> names;
    for (std::string line; std::getline(readme, line);) {
        // A row counts only if it starts with "| `lib" and holds ".so` |". For "| `libX.so` |
        // ...", end is 7, and substr(3, 7) gives "libX.so", the same form as the built file names.
        const size_t end = line.find(".so` |");
        if (line.rfind("| `lib", 0) == 0 && end != std::string::npos)
            names.insert(line.substr(3, end + 3 - 3));
    }
    return names;
}

TEST(AppletLibrary, ExportsExactlyTheEntryPoints) {
    ASSERT_EQ(entryPoints().size(), 31u);
    // The test applet must export exactly the entry-point set too, not only the product libraries.
    EXPECT_EQ(definedDynamicSymbols(VEXA_TEST_APPLET), entryPoints());
    const std::vector<std::string> products = productLibraries();
    std::set<std::string> built;
    // Only the part after the last slash is compared with README. A path without a slash gives
    // npos + 1, which wraps to 0, so the whole string is kept.
    for (const std::string& library : products) built.insert(library.substr(library.rfind('/') + 1));
    EXPECT_EQ(built, readmeLibraries()) << "README.md lists every product library of the build, and no other";
    for (const std::string& library : products) {
        EXPECT_EQ(definedDynamicSymbols(library), entryPoints()) << library;
    }
}

TEST(AppletLibrary, CallsTravelThroughHostAppletAndInnerHandle) {
    // Reset first, so the handle and write counts below cover this test's calls only.
    GrabTest_Reset();
    // err starts non-zero, so seeing 0 afterwards proves the open wrote it.
    int err = 1;
    Fg_Struct* fg = GrabHost_Open("BaseWrapperTestApplet", nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << "error " << err;
    EXPECT_EQ(err, 0);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 1);

    const int id = Fg_getParameterIdByName(fg, "FG_WIDTH");
    EXPECT_EQ(id, 100);
    const uint32_t width = 512;
    // One typed set must reach the host as exactly one write: the register path with the decimal
    // text "512".
    EXPECT_EQ(Fg_setParameterWithType(fg, id, &width, 0, FG_PARAM_TYPE_UINT32_T), 0);
    ASSERT_EQ(GrabTest_WriteCount(), 1u);
    EXPECT_STREQ(GrabTest_Write(0)->path, "Device1_Process0_Size_Width");
    EXPECT_STREQ(GrabTest_Write(0)->text, "512");

    // All bits start set, so reading 512 back through a 64-bit type also shows the upper half was
    // cleared.
    uint64_t read = ~uint64_t{0};
    EXPECT_EQ(Fg_getParameterWithType(fg, id, &read, 0, FG_PARAM_TYPE_UINT64_T), 0);
    EXPECT_EQ(read, 512u);

    // A picture number planted on the host side for DMA 0 must come back unchanged through the
    // applet's export.
    GrabTest_SetPictureNumber(0, 17);
    EXPECT_EQ(Fg_getLastPicNumberEx(fg, 0, nullptr), 17);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);

    RegisterInfo* head = Fg_getParameterInfo(fg, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->name, "Image Format");

    // Freeing the grabber must release the one inner handle opened above, taking the count back to
    // 0.
    EXPECT_EQ(Fg_FreeGrabber(fg), 0);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
}

}  // namespace
