// Every applet started and freed many times in one process: no inner handle, board or object is left
// behind, and resident memory stays flat (LeakSanitizer checks the rest in the sanitizer build).
#include <gtest/gtest.h>

#include <string>

#include "applet_library.h"
#include "vexa/fg_errors.h"

namespace robustness {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // freed memory is held in quarantine: resident size says nothing
#else
constexpr bool kSanitized = false;
#endif

class StartFree : public ::testing::TestWithParam<std::string> {};

void startAndFree(const std::string& applet) {
    int err = 0;
    Fg_Struct* fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << "start failed with " << err;
    uint32_t width = 0;
    ASSERT_EQ(Fg_getParameterWithType(fg, Fg_getParameterIdByName(fg, "FG_WIDTH"), &width, 0,
                                      FG_PARAM_TYPE_UINT32_T),
              0);
    ASSERT_EQ(Fg_FreeGrabber(fg), 0);
}

TEST_P(StartFree, RepeatedStartsKeepMemoryFlat) {
    GrabTest_Reset();
    // The library stays loaded, so what is measured is the applet object and its design, not the loader.
    AppletLibrary lib(GetParam());
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    constexpr int kWarmUp = 20;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(startAndFree(GetParam()));
    const long rssAfterWarmUp = statusKiB("VmRSS");
    for (int i = kWarmUp; i < VEXA_START_FREE_CYCLES; ++i) {
        ASSERT_NO_FATAL_FAILURE(startAndFree(GetParam())) << "cycle " << i;
        GrabTest_ClearWrites();  // the host's write log is not the applet's memory
    }
    const long rssAtEnd = statusKiB("VmRSS");
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
    RecordProperty("rss_after_warm_up_kib", std::to_string(rssAfterWarmUp));
    RecordProperty("rss_at_end_kib", std::to_string(rssAtEnd));
    std::printf("%s: %d cycles, VmRSS %ld KiB after warm-up, %ld KiB at the end\n", GetParam().c_str(),
                VEXA_START_FREE_CYCLES, rssAfterWarmUp, rssAtEnd);
    if (!kSanitized && rssAfterWarmUp > 0) {
        // Generous for allocator caching; a leak of a few KiB per start would not fit.
        EXPECT_LT(rssAtEnd - rssAfterWarmUp, 4096) << "resident memory grew";
    }
    GrabTest_Reset();
}

INSTANTIATE_TEST_SUITE_P(Robustness, StartFree, ::testing::ValuesIn(builtApplets()), appletParamName);

}  // namespace
}  // namespace robustness
