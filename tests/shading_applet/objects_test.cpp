// The shading objects a grabber hands to the host, through the exported entry points: on every area applet of
// the build with shading, a grabber takes only the objects it handed out and has not freed (anything else is
// refused with -2070, and neither freed nor read nor written), a freed one also after new objects were handed
// out; a grabber freed with an object left frees that object too; and a host that allocates and frees in a
// loop does not grow the heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEXA_OBJECTS_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_OBJECTS_TEST_ASAN 1
#endif
#endif

namespace {

using vexa::test::AppletSession;

std::vector<std::string> shadingApplets() {
    return vexa::test::productAppletsWith(1, {"_Shading_ShadingBuffer_"});
}

std::string appletName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

class ForeignObjects : public vexa::test::AppletTest, public ::testing::WithParamInterface<std::string> {};

// ---- Objects the grabber does not hold

// Every entry point that takes a shading object, called through a grabber; freeing comes last and twice.
struct ObjectCall {
    const char* name;
    int (*call)(Fg_Struct*, ShadingMaster*);
};
const ObjectCall kObjectCalls[] = {
    {"Shad_GetAccess", [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_GetAccess(fg, sm); }},
    {"Shad_GetMaxLine", [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_GetMaxLine(fg, sm); }},
    {"Shad_SetSubValueLine",
     [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_SetSubValueLine(fg, sm, 0, 0, 3.0f); }},
    {"Shad_SetMultValueLine",
     [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_SetMultValueLine(fg, sm, 0, 0, 2.0f); }},
    {"Shad_SetFixedPatternNoiseLine",
     [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_SetFixedPatternNoiseLine(fg, sm, 1, 0, 1); }},
    {"Shad_WriteActLine", [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_WriteActLine(fg, sm, 0); }},
    {"Shad_FreeAccess", [](Fg_Struct* fg, ShadingMaster* sm) { return Shad_FreeAccess(fg, sm); }},
    {"Fg_FreeShading", [](Fg_Struct* fg, ShadingMaster* sm) { return Fg_FreeShading(fg, sm); }},
    {"Fg_FreeShading again", [](Fg_Struct* fg, ShadingMaster* sm) { return Fg_FreeShading(fg, sm); }},
};

// Every call through `fg` with `sm` answers -2070 (also as the last error) and writes nothing to the design.
void expectEveryCallRefused(Fg_Struct* fg, ShadingMaster* sm) {
    const size_t writes = GrabTest_WriteCount();
    for (const ObjectCall& call : kObjectCalls) {
        EXPECT_EQ(call.call(fg, sm), FG_ERR_INVALID_PARAMETER) << call.name;
        EXPECT_EQ(Fg_getLastErrorNumber(fg), FG_ERR_INVALID_PARAMETER) << call.name;
    }
    EXPECT_EQ(GrabTest_WriteCount(), writes) << "a refused call wrote to the design";
}

// What a case works with: the grabber every call goes through, a second instance of the same applet, and two
// blocks larger than an object (one on the heap, one on the test's stack) filled with kPattern. The object's
// layout is the applet's own; the host sees only the pointer.
constexpr unsigned char kPattern = 0xA5;
constexpr size_t kBlockBytes = 512;
struct Scene {
    Fg_Struct* caller;
    Fg_Struct* other;
    unsigned char* heapBlock;
    unsigned char* stackBlock;
};

bool holdsPattern(const unsigned char* block) {
    for (size_t i = 0; i < kBlockBytes; ++i)
        if (block[i] != kPattern)
            return false;
    return true;
}

// An object the caller does not hold goes on working through the grabber that holds it: line editing opens
// (it was closed), takes a line, and, with `upload`, closes again with the upload of the object's port; then
// the object frees. Without `upload` it is freed with line editing open: the upload of the whole arrays is
// the costliest step, and it shows only that the object reaches its own grabber.
void expectObjectWorks(Fg_Struct* fg, ShadingMaster* sm, bool upload) {
    const size_t before = GrabTest_WriteCount();
    EXPECT_EQ(Shad_GetAccess(fg, sm), 0) << "line editing was open already";
    EXPECT_EQ(Shad_GetMaxLine(fg, sm), 16384);
    EXPECT_EQ(Shad_SetSubValueLine(fg, sm, 0, 0, 3.0f), 0);
    EXPECT_EQ(Shad_WriteActLine(fg, sm, 0), 0);
    if (upload) {
        EXPECT_EQ(Shad_FreeAccess(fg, sm), 0);
        EXPECT_GT(GrabTest_WriteCount(), before) << "closing access uploads";
    }
    EXPECT_EQ(Fg_FreeShading(fg, sm), 0);
}

// A pointer the caller does not hold, as a careless host comes by it, and a live object beside it (if any)
// that must go on working through `owner` (with the upload when `upload`).
struct Wrong {
    ShadingMaster* pointer;
    Fg_Struct* owner = nullptr;
    ShadingMaster* live = nullptr;
    bool upload = false;
};

// An object of `freer` freed, then one of the caller allocated and kept: the heap hands a freed block out
// again at once, so unless the freed object's block stays taken, the new object sits where the freed one did.
Wrong freedThenAllocated(const Scene& s, Fg_Struct* freer) {
    ShadingMaster* freed = Fg_AllocShading(freer, 0, 0);
    EXPECT_NE(freed, nullptr);
    EXPECT_EQ(Fg_FreeShading(freer, freed), 0);
    return {freed, s.caller, Fg_AllocShading(s.caller, 0, 0)};
}

struct ForeignCase {
    const char* what;
    Wrong (*wrong)(const Scene&);
    bool (*untouched)(const Scene&);  // the pointed-to memory is as it was (null: not checked)
};
const ForeignCase kForeignCases[] = {
    {"null", [](const Scene&) { return Wrong{nullptr}; }, nullptr},
    {"freed already",
     [](const Scene& s) {
         ShadingMaster* sm = Fg_AllocShading(s.caller, 0, 0);
         EXPECT_NE(sm, nullptr);
         EXPECT_EQ(Fg_FreeShading(s.caller, sm), 0);
         return Wrong{sm};
     },
     nullptr},
    {"freed, then another object allocated", [](const Scene& s) { return freedThenAllocated(s, s.caller); },
     nullptr},
    {"another grabber's, freed, then an object allocated",
     [](const Scene& s) { return freedThenAllocated(s, s.other); }, nullptr},
    {"never handed out, on the heap",
     [](const Scene& s) { return Wrong{reinterpret_cast<ShadingMaster*>(s.heapBlock)}; },
     [](const Scene& s) { return holdsPattern(s.heapBlock); }},
    {"never handed out, on the stack",
     [](const Scene& s) { return Wrong{reinterpret_cast<ShadingMaster*>(s.stackBlock)}; },
     [](const Scene& s) { return holdsPattern(s.stackBlock); }},
    {"another grabber's",
     [](const Scene& s) {
         ShadingMaster* sm = Fg_AllocShading(s.other, 0, 0);
         return Wrong{sm, s.other, sm, true};
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Applets, ForeignObjects, ::testing::ValuesIn(shadingApplets()), appletName);

TEST_P(ForeignObjects, AreRefusedAndLeftAlone) {
    AppletSession caller(GetParam().c_str(), 0), other(GetParam().c_str(), 0);
    ASSERT_NE(caller.fg, nullptr) << caller.err;
    ASSERT_NE(other.fg, nullptr) << other.err;
    std::vector<unsigned char> heapBlock(kBlockBytes, kPattern);
    alignas(alignof(std::max_align_t)) unsigned char stackBlock[kBlockBytes];
    std::memset(stackBlock, kPattern, sizeof stackBlock);
    const Scene scene{caller.fg, other.fg, heapBlock.data(), stackBlock};

    for (const ForeignCase& c : kForeignCases) {
        SCOPED_TRACE(c.what);
        const Wrong w = c.wrong(scene);
        if (w.owner != nullptr) {
            ASSERT_NE(w.live, nullptr);
        }
        expectEveryCallRefused(caller.fg, w.pointer);
        if (c.untouched != nullptr) {
            EXPECT_TRUE(c.untouched(scene)) << "the block was written";
        }
        if (w.owner != nullptr)
            expectObjectWorks(w.owner, w.live, w.upload);
    }
}

// ---- Objects the host leaves at Fg_FreeGrabber

using LeftObjects = vexa::test::AppletTest;
constexpr const char* kEightBitApplet = "Grab2x2FrameMono8";

#ifndef VEXA_OBJECTS_TEST_ASAN
// Resident size of this process in KiB (0 when unknown).
long residentKiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
    std::fclose(f);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// For the test's length, blocks of any size come from the process's heap and freed ones stay there: the
// coefficient arrays a start's first object fills (two of 128 MiB) are then the same pages in every cycle,
// not fresh ones the system must hand out again, which on a loaded machine costs seconds a cycle. An object
// left behind still shows: the heap can only grow around it.
class HeapKeepsFreedBlocks {
  public:
    HeapKeepsFreedBlocks() {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
    ~HeapKeepsFreedBlocks() {
        mallopt(M_MMAP_MAX, kMmapMax);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    }
    HeapKeepsFreedBlocks(const HeapKeepsFreedBlocks&) = delete;
    HeapKeepsFreedBlocks& operator=(const HeapKeepsFreedBlocks&) = delete;

  private:
    static constexpr int kMmapMax = 65536, kTrimThreshold = 128 * 1024;  // the C library's defaults
};
#endif

// Start, one object, free the grabber without freeing the object: 150 times. An object left costs a line
// buffer of about 256 KiB, so a leak would grow the resident size by some 38 MiB. The objects are kept by the
// code every applet with shading shares; one applet shows it, an 8-bit one (the smallest coefficient arrays).
TEST_F(LeftObjects, AreFreedWithTheGrabber) {
    const auto cycle = [] {
        AppletSession g(kEightBitApplet, 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        ASSERT_NE(Fg_AllocShading(g.fg, 0, 0), nullptr);
        GrabTest_ClearWrites();  // the host's write log is not the applet's memory
    };
#ifdef VEXA_OBJECTS_TEST_ASAN
    // Not a looser check: under the address sanitizer freed memory waits in its quarantine, so the resident
    // size says nothing, and its leak check at the end of the process reports the object of any cycle left
    // behind; a few cycles give it those objects.
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(cycle()) << "cycle " << i;
    GTEST_SKIP() << "resident size not measured under the address sanitizer; its leak check covers this";
#else
    const HeapKeepsFreedBlocks heap;
    constexpr int kWarmUp = 10, kCycles = 150;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
    const long rssAfterWarmUp = residentKiB();
    ASSERT_GT(rssAfterWarmUp, 0);
    for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle()) << "cycle " << i;
    const long rssAtEnd = residentKiB();
    std::printf("%d cycles, resident %ld KiB after warm-up, %ld KiB at the end\n", kCycles, rssAfterWarmUp,
                rssAtEnd);
    // Generous for the allocator's caching, and a fifth of what the leak would cost.
    EXPECT_LT(rssAtEnd - rssAfterWarmUp, 8192) << "resident size grew";
#endif
}

// ---- Objects a host frees in a loop

using FreedObjects = vexa::test::AppletTest;

#ifndef VEXA_OBJECTS_TEST_ASAN
// Bytes the process's heap has handed out and not taken back, in its own blocks and in blocks of their own
// pages.
size_t heapBytesInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
#endif

// A host that allocates and frees in a loop on one grabber, and keeps using the objects it freed: every call
// with an object freed in the last hundred cycles is refused and touches nothing, nor the object of the
// cycle, which frees; at the end a new object works through all of this. What a grabber keeps of a freed
// object so that its pointer stays refused goes again after the grabber's next 128 allocations (the guide's
// bound), so the heap does not grow with the loop. The objects are kept by the code every applet with shading
// shares; one applet shows it, an 8-bit one (the cheapest allocation: each one resets both coefficient arrays
// of the port).
TEST_F(FreedObjects, StayRefusedAndTheHeapStaysFlat) {
    AppletSession g(kEightBitApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Beyond the bound before the heap is measured, so that the grabber lets freed objects go again.
    constexpr size_t kLongAgo = 100, kWarmUp = 130, kCycles = 100;
    std::vector<ShadingMaster*> freed;  // in the order freed
    freed.reserve(kWarmUp + kCycles);   // not grown while the heap is measured
    const auto allocateAmongFreed = [&] {
        ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
        EXPECT_NE(sm, nullptr);
        for (size_t back = 1; back <= std::min(freed.size(), kLongAgo); ++back) {
            SCOPED_TRACE(::testing::Message() << "the object freed " << back << " cycles before");
            expectEveryCallRefused(g.fg, freed[freed.size() - back]);
        }
        return sm;
    };
    const auto cycle = [&] {
        ShadingMaster* sm = allocateAmongFreed();
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Fg_FreeShading(g.fg, sm), 0);
        freed.push_back(sm);
    };
    for (size_t i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(cycle()) << "cycle " << i;
#ifndef VEXA_OBJECTS_TEST_ASAN
    const size_t inUseAfterWarmUp = heapBytesInUse();
    for (size_t i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle()) << "cycle " << i;
    const size_t inUseAtEnd = heapBytesInUse();
    std::printf("%zu cycles, heap in use %zu bytes after warm-up, %zu at the end\n", kCycles,
                inUseAfterWarmUp, inUseAtEnd);
    // An object is over a hundred bytes: less than a sixth of one a cycle is allocator noise, not objects.
    EXPECT_LT(static_cast<long long>(inUseAtEnd) - static_cast<long long>(inUseAfterWarmUp),
              16LL * static_cast<long long>(kCycles))
        << "the heap grew with the loop";
#endif
    ShadingMaster* sm = allocateAmongFreed();
    ASSERT_NE(sm, nullptr);
    expectObjectWorks(g.fg, sm, true);
#ifdef VEXA_OBJECTS_TEST_ASAN
    // Not a looser check: under the address sanitizer freed blocks wait in its own quarantine, so the heap
    // says nothing, and its leak check at the end of the process reports what the grabber would not let go.
    GTEST_SKIP() << "heap size not measured under the address sanitizer; its leak check covers this";
#endif
}

}  // namespace
