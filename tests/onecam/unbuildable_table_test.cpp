// Building an applet's tables can fail (here: more trigger outputs than the shared blocks have). Std_entry
// and Info then answer an error code; nothing escapes the library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "vexa/applet_exports.h"
#include "vexa/fg_errors.h"

TEST(UnbuildableTable, EntryPointsAnswerAnErrorCode) {
    void* lib = dlopen(VEXA_UNBUILDABLE_APPLET, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto entry = reinterpret_cast<decltype(&Std_entry)>(dlsym(lib, "Std_entry"));
    auto info = reinterpret_cast<decltype(&Info)>(dlsym(lib, "Info"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(info, nullptr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int err = 0;
        EXPECT_EQ(entry(nullptr, &err, 0), nullptr);
        EXPECT_EQ(err, FG_ERR_INIT_FAILED);
        EXPECT_EQ(entry(nullptr, nullptr, 0), nullptr);
        EXPECT_EQ(info(GET_INFO_TAGS, 0, 0, nullptr, nullptr), FG_ERR_INIT_FAILED);
    }
    dlclose(lib);
}
