// The exported entry points: object lookup, forwarding to the host, 64-bit clearing, exceptions at the C
// boundary, shading results and teardown.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "host_library.h"
#include "test_wrapper.h"
#include "vexa/applet_exports.h"
#include "vexa/fg_errors.h"

namespace {

// A fixed non-null board address handed to the host's init and to initHandles. These tests only
// pass it on.
DSdevice* const kBoard = reinterpret_cast<DSdevice*>(0x4000);

// ---- No grabber structure, or no object in it ----

struct MissingObjectCase {
    // Names the entry point in failure messages.
    const char* name;
    // Wraps one entry point and widens its result to intptr_t, so int codes, returned pointers and
    // the 64-bit event mask fit in one table.
    std::function<intptr_t(Fg_Struct*)> call;
    // The error code for calls that return an int. For calls that return a pointer or the event
    // mask, 0 means null or no mask.
    intptr_t expected;
};

// Turns a returned pointer into a number, so a null result compares equal to an expected 0.
intptr_t ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

// One row per exported entry point except Std_entry and Info, which take no grabber structure: 29
// rows.
const MissingObjectCase kMissingObjectCases[] = {
    {"Fg_getAppletId", [](Fg_Struct* fg) { return intptr_t{Fg_getAppletId(fg, "x")}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_setParameterWithType",
     [](Fg_Struct* fg) {
         // A real value pointer, so the refusal can only come from the missing grabber or object.
         uint32_t v = 1;
         return intptr_t{Fg_setParameterWithType(fg, 1, &v, 0, FG_PARAM_TYPE_UINT32_T)};
     },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getParameterWithType",
     [](Fg_Struct* fg) {
         uint64_t v = 0;
         return intptr_t{Fg_getParameterWithType(fg, 1, &v, 0, FG_PARAM_TYPE_UINT64_T)};
     },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getNrOfParameter", [](Fg_Struct* fg) { return intptr_t{Fg_getNrOfParameter(fg)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getParameterName", [](Fg_Struct* fg) { return ptr(Fg_getParameterName(fg, 0)); }, 0},
    {"Fg_getParameterId", [](Fg_Struct* fg) { return intptr_t{Fg_getParameterId(fg, 0)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getParameterIdByName",
     [](Fg_Struct* fg) { return intptr_t{Fg_getParameterIdByName(fg, "FG_WIDTH")}; }, FG_ERR_INVALID_GRABBER},
    {"Fg_getStatusEx", [](Fg_Struct* fg) { return intptr_t{Fg_getStatusEx(fg, 0, 0, 0, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_saveConfig", [](Fg_Struct* fg) { return intptr_t{Fg_saveConfig(fg, "a.qcf")}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_loadConfig", [](Fg_Struct* fg) { return intptr_t{Fg_loadConfig(fg, "a.qcf")}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_AcquireEx", [](Fg_Struct* fg) { return intptr_t{Fg_AcquireEx(fg, 0, 1, 0, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_stopAcquireEx", [](Fg_Struct* fg) { return intptr_t{Fg_stopAcquireEx(fg, 0, nullptr, 0)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getLastPicNumberEx", [](Fg_Struct* fg) { return intptr_t{Fg_getLastPicNumberEx(fg, 0, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getLastPicNumberBlockingEx",
     [](Fg_Struct* fg) { return intptr_t{Fg_getLastPicNumberBlockingEx(fg, 1, 0, 1, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_FreeGrabber", [](Fg_Struct* fg) { return intptr_t{Fg_FreeGrabber(fg)}; }, FG_ERR_INVALID_GRABBER},
    {"Fg_getLastErrorNumber", [](Fg_Struct* fg) { return intptr_t{Fg_getLastErrorNumber(fg)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getParameterInfo", [](Fg_Struct* fg) { return ptr(Fg_getParameterInfo(fg, 0)); }, 0},
    {"Fg_getParameterInfoXML",
     [](Fg_Struct* fg) {
         // A valid size pointer, so the only reason to refuse is the missing grabber or object.
         size_t size = 0;
         return intptr_t{Fg_getParameterInfoXML(fg, 0, nullptr, &size)};
     },
     FG_ERR_INVALID_GRABBER},
    {"Fg_AllocShading", [](Fg_Struct* fg) { return ptr(Fg_AllocShading(fg, 0, 0)); }, 0},
    {"Fg_FreeShading", [](Fg_Struct* fg) { return intptr_t{Fg_FreeShading(fg, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_SetSubValueLine",
     [](Fg_Struct* fg) { return intptr_t{Shad_SetSubValueLine(fg, nullptr, 0, 0, 1.f)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_SetMultValueLine",
     [](Fg_Struct* fg) { return intptr_t{Shad_SetMultValueLine(fg, nullptr, 0, 0, 1.f)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_SetFixedPatternNoiseLine",
     [](Fg_Struct* fg) { return intptr_t{Shad_SetFixedPatternNoiseLine(fg, nullptr, 0, 0, 1)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_GetMaxLine", [](Fg_Struct* fg) { return intptr_t{Shad_GetMaxLine(fg, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_GetAccess", [](Fg_Struct* fg) { return intptr_t{Shad_GetAccess(fg, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_FreeAccess", [](Fg_Struct* fg) { return intptr_t{Shad_FreeAccess(fg, nullptr)}; },
     FG_ERR_INVALID_GRABBER},
    {"Shad_WriteActLine", [](Fg_Struct* fg) { return intptr_t{Shad_WriteActLine(fg, nullptr, 0)}; },
     FG_ERR_INVALID_GRABBER},
    {"Fg_getEventMask", [](Fg_Struct* fg) { return static_cast<intptr_t>(Fg_getEventMask(fg, "x")); }, 0},
    {"Fg_getEventName", [](Fg_Struct* fg) { return ptr(Fg_getEventName(fg, 1)); }, 0},
};

TEST(EntryPoints, MissingGrabberOrObjectAnswersWithoutCallingAnything) {
    // Value-initialised, so Master is null: a structure that exists but holds no object.
    Fg_Struct empty{};
    for (const MissingObjectCase& c : kMissingObjectCases) {
        EXPECT_EQ(c.call(nullptr), c.expected) << c.name << " with no grabber structure";
        EXPECT_EQ(c.call(&empty), c.expected) << c.name << " with no object in Master";
    }
}

// ---- Calls that reach the object's slots (no host needed) ----

class EntryPointsOnObject : public ::testing::Test {
  protected:
    // Master carries the object as the entry points see it. From here on, Fg_FreeGrabber deletes
    // it, not the fixture.
    void SetUp() override { fg_.Master = FgDsWrapper::asMaster(obj_); }
    // Master is checked because a test may already have freed the grabber; freeing twice would
    // only return an error.
    void TearDown() override {
        if (fg_.Master != nullptr) {
            Fg_FreeGrabber(&fg_);
        }
    }
    TestWrapper* obj_ = new TestWrapper;
    Fg_Struct fg_{};
};

// value starts as all ones. For the 64-bit types the entry point clears it before the handler
// writes its 32 bits, so only kValue32 remains. For UINT32 the top half stays 0xFFFFFFFF, giving
// 0xFFFFFFFF00000000 | kValue32.
TEST_F(EntryPointsOnObject, ReadsOf64BitTypesStartFromZero) {
    struct Case {
        FgParamTypes type;
        uint64_t expected;
    };
    const Case cases[] = {
        {FG_PARAM_TYPE_UINT64_T, TestWrapper::kValue32},
        {FG_PARAM_TYPE_INT64_T, TestWrapper::kValue32},
        // Other types are the handler's business: the bytes above its 32 bits stay as they were.
        {FG_PARAM_TYPE_UINT32_T, 0xFFFFFFFF00000000ull | TestWrapper::kValue32},
    };
    for (const Case& c : cases) {
        uint64_t value = ~uint64_t{0};
        EXPECT_EQ(Fg_getParameterWithType(&fg_, TestWrapper::kId32, &value, 0, c.type), 0);
        EXPECT_EQ(value, c.expected) << "type " << c.type;
    }
    // A null value reaches the slot untouched.
    EXPECT_EQ(Fg_getParameterWithType(&fg_, TestWrapper::kId32, nullptr, 0, FG_PARAM_TYPE_UINT64_T), 0);
}

// An out-of-memory exception from a handler must come back as FG_ERR_NOT_ENOUGH_MEMORY, and a
// thrown int as FG_ERR_INIT_FAILED. Each is also stored as the last error.
TEST_F(EntryPointsOnObject, ExceptionsBecomeCodesAndLastErrors) {
    uint64_t value = 0;
    EXPECT_EQ(Fg_getParameterWithType(&fg_, TestWrapper::kIdOutOfMemory, &value, 0, FG_PARAM_TYPE_UINT32_T),
              FG_ERR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(Fg_setParameterWithType(&fg_, TestWrapper::kIdThrowsInt, &value, 0, FG_PARAM_TYPE_UINT32_T),
              FG_ERR_INIT_FAILED);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_INIT_FAILED);
    // The last error is cleared here, so the FG_ERR_INIT_FAILED read after the null name was
    // stored by that name lookup itself.
    obj_->setError(0);
    EXPECT_EQ(Fg_getParameterName(&fg_, 0), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_INIT_FAILED);
}

TEST_F(EntryPointsOnObject, ShadingWithoutImplementationStoresItsResult) {
    struct Case {
        const char* name;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"Fg_FreeShading", [&] { return Fg_FreeShading(&fg_, nullptr); }},
        {"Shad_SetSubValueLine", [&] { return Shad_SetSubValueLine(&fg_, nullptr, 1, 0, 0.5f); }},
        {"Shad_SetMultValueLine", [&] { return Shad_SetMultValueLine(&fg_, nullptr, 1, 0, 2.f); }},
        {"Shad_SetFixedPatternNoiseLine",
         [&] { return Shad_SetFixedPatternNoiseLine(&fg_, nullptr, 1, 0, 1); }},
        {"Shad_GetMaxLine", [&] { return Shad_GetMaxLine(&fg_, nullptr); }},
        {"Shad_GetAccess", [&] { return Shad_GetAccess(&fg_, nullptr); }},
        {"Shad_FreeAccess", [&] { return Shad_FreeAccess(&fg_, nullptr); }},
        {"Shad_WriteActLine", [&] { return Shad_WriteActLine(&fg_, nullptr, 0); }},
    };
    for (const Case& c : cases) {
        // Clearing before each row shows that each call stores its own FG_ERR_NOT_IMPLEMENTED
        // rather than inheriting the previous row's.
        obj_->setError(0);
        EXPECT_EQ(c.call(), FG_ERR_NOT_IMPLEMENTED) << c.name;
        EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_NOT_IMPLEMENTED) << c.name;
    }
    // Allocation returns null and records FG_ERR_SHADING_ALLOC, a different code from the other
    // shading calls.
    EXPECT_EQ(Fg_AllocShading(&fg_, 0, 0), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_SHADING_ALLOC);
}

TEST_F(EntryPointsOnObject, QueriesLeaveTheLastErrorAlone) {
    // A planted -77 must survive the count and info queries. Reading it twice shows that reading
    // does not reset it either.
    obj_->setError(-77);
    EXPECT_EQ(Fg_getNrOfParameter(&fg_), 7);
    EXPECT_EQ(Fg_getParameterInfo(&fg_, 0), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), -77);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), -77);
}

TEST_F(EntryPointsOnObject, ForwardingWithoutHostGivesMinus12) {
    // With no host bound, a forwarded call gives FG_ERR_NOT_AVAILABLE, the -12 of the test name,
    // and stores it.
    EXPECT_EQ(Fg_AcquireEx(&fg_, 0, 1, 0, nullptr), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_NOT_AVAILABLE);
    obj_->setError(0);
    EXPECT_EQ(Fg_getLastPicNumberEx(&fg_, 0, nullptr), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_NOT_AVAILABLE);
}

TEST_F(EntryPointsOnObject, DescriptionOfAPortOutsideTheTreesIsRefused) {
    // A negative port and ports from 4 up are refused, and each refusal is stored as the last
    // error.
    for (int port : {-1, 4, 1000}) {
        size_t size = 0;
        obj_->setError(0);
        EXPECT_EQ(Fg_getParameterInfoXML(&fg_, port, nullptr, &size), FG_ERR_INVALID_PARAMETER) << port;
        EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_INVALID_PARAMETER);
    }
    // A null size pointer is refused even for the valid port 0.
    EXPECT_EQ(Fg_getParameterInfoXML(&fg_, 0, nullptr, nullptr), FG_ERR_INVALID_PARAMETER);
}

// The second free sees a null Master, answers FG_ERR_INVALID_GRABBER and deletes nothing.
// sDestroyed proves the object went exactly once.
TEST(EntryPoints, FreeGrabberDeletesOnceAndClearsMaster) {
    const int destroyedBefore = TestWrapper::sDestroyed;
    Fg_Struct fg{};
    fg.Master = FgDsWrapper::asMaster(new TestWrapper);
    EXPECT_EQ(Fg_FreeGrabber(&fg), 0);
    EXPECT_EQ(fg.Master, nullptr);
    EXPECT_EQ(TestWrapper::sDestroyed, destroyedBefore + 1);
    EXPECT_EQ(Fg_FreeGrabber(&fg), FG_ERR_INVALID_GRABBER);
    EXPECT_EQ(TestWrapper::sDestroyed, destroyedBefore + 1);
}

// ---- On the stand-in host ----

class EntryPointsOnHost : public ::testing::Test {
  protected:
    // Loads the host variant, binds the object to it, opens an inner handle with the test design,
    // then hands the design to initHandles. A load refused because "another host" is already
    // loaded marks the test as skipped; any other failure is a test failure.
    bool startOn(const std::string& variant) {
        if (!host_.load(variant)) {
            if (host_.why().rfind("another host", 0) == 0) {
                skip_ = true;
            } else {
                ADD_FAILURE() << host_.why();
            }
            return false;
        }
        // The object is attached before binding, so TearDown frees it even when binding or init
        // fails below.
        obj_ = new TestWrapper;
        fg_.Master = FgDsWrapper::asMaster(obj_);
        if (obj_->initializeDllFunctions("libgrabrt5.so") != 0) {
            ADD_FAILURE() << "host not bound";
            return false;
        }
        fpga_design* design = loadTestDesign();
        // If init fails, initHandles has not yet taken the design, so it is unloaded here.
        if (obj_->runFgInit("TestWrapper.hap", kBoard, design, 0) != 0) {
            HapUnloadHapFile(design);
            ADD_FAILURE() << "no inner handle";
            return false;
        }
        obj_->initHandles(kBoard, design);
        // Gives port 0 a group named "Image", which the parameter-info test expects as the head of
        // that port's tree.
        obj_->parameterInfo()->addGroupInfo(0, nullptr, "Image");
        return true;
    }
    void TearDown() override {
        if (fg_.Master != nullptr) {
            Fg_FreeGrabber(&fg_);
        }
    }

    HostLibrary host_;
    TestWrapper* obj_ = nullptr;
    Fg_Struct fg_{};
    bool skip_ = false;
};

// A macro, not a function, because GTEST_SKIP and return must act on the test body that uses it.
#define START_ON(variant)                    \
    do {                                     \
        if (!startOn(variant)) {             \
            if (skip_)                       \
                GTEST_SKIP() << host_.why(); \
            return;                          \
        }                                    \
    } while (0)

TEST_F(EntryPointsOnHost, ForwardedCallsPassArgumentsAndResults) {
    START_ON("");
    // The host answers 17 for DMA 1 and 42 for DMA 2. The calls below check that each argument
    // reaches the host in its place.
    host_.setPictureNumber(1, 17);
    host_.setPictureNumber(2, 42);
    // Each successful forward must reset the planted -5 to 0.
    obj_->setError(-5);
    EXPECT_EQ(Fg_getLastPicNumberEx(&fg_, 1, nullptr), 17);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), 0);
    EXPECT_EQ(Fg_getStatusEx(&fg_, 0, 0, 2, nullptr), 42);
    EXPECT_EQ(Fg_getLastPicNumberBlockingEx(&fg_, 10, 1, 1, nullptr), 17);
    obj_->setError(-5);
    EXPECT_EQ(Fg_getAppletId(&fg_, "TestWrapper"), 0);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), 0);
    EXPECT_EQ(Fg_AcquireEx(&fg_, 3, 0, 0, nullptr), 0);
    EXPECT_EQ(Fg_stopAcquireEx(&fg_, 3, nullptr, 0), 0);
}

TEST_F(EntryPointsOnHost, FailedForwardStoresTheHostsErrorNumber) {
    START_ON("");
    // The host's Fg_AcquireEx is made to fail with -2. The result and the stored last error must
    // both equal the host's own last error.
    host_.injectFailure("Fg_AcquireEx", nullptr, 1, 0, -2);
    EXPECT_EQ(Fg_AcquireEx(&fg_, 0, 1, 0, nullptr), -2);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), obj_->Fg_getLastErrorNumberDs());
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), -2);
}

TEST_F(EntryPointsOnHost, MissingHostEntryPointGivesMinus12) {
    // This variant lacks Fg_AcquireEx, so the forward answers FG_ERR_NOT_AVAILABLE instead of
    // calling through.
    START_ON("no_acquire");
    EXPECT_EQ(Fg_AcquireEx(&fg_, 0, 1, 0, nullptr), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fg_getLastErrorNumber(&fg_), FG_ERR_NOT_AVAILABLE);
}

TEST_F(EntryPointsOnHost, ConfigurationCallsGetTheInnerHandle) {
    START_ON("");
    // The applet's configuration work must receive the host's inner handle, not the outer fg_. The
    // value is cleared between calls, so load has to set it itself.
    EXPECT_EQ(Fg_saveConfig(&fg_, "unused.qcf"), 0);
    EXPECT_EQ(obj_->lastConfigFg, obj_->grabrtFg());
    obj_->lastConfigFg = nullptr;
    EXPECT_EQ(Fg_loadConfig(&fg_, "unused.qcf"), 0);
    EXPECT_EQ(obj_->lastConfigFg, obj_->grabrtFg());
}

TEST_F(EntryPointsOnHost, ParameterInfoIsTheAppletsOwnTreeWithinItsPorts) {
    START_ON("");
    RegisterInfo* head = Fg_getParameterInfo(&fg_, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->name, "Image");
    // Ports 3, 4 and -1 all give null, even with the host's entry point present.
    EXPECT_EQ(Fg_getParameterInfo(&fg_, 3), nullptr);
    EXPECT_EQ(Fg_getParameterInfo(&fg_, 4), nullptr);
    EXPECT_EQ(Fg_getParameterInfo(&fg_, -1), nullptr);
}

TEST_F(EntryPointsOnHost, ParameterInfoNeedsTheHostsEntryPoint) {
    START_ON("no_param_info");
    EXPECT_EQ(Fg_getParameterInfo(&fg_, 0), nullptr);
}

// Holds one way the host can answer the release of the grabber.
struct TeardownCase {
    const char* name;
    const char* variant;
    int injectedCode;  // 0: the host's release succeeds
    // Fg_FreeGrabber's expected result.
    int expected;
    // How many of the host's inner handles the free should release.
    int innerHandlesReleased;
};

// Lets gtest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const TeardownCase& c) {
    return os << c.name;
}

class Teardown : public EntryPointsOnHost, public ::testing::WithParamInterface<TeardownCase> {};

// Whatever the host answers, the object is deleted exactly once and Master is cleared. A second
// free is then refused.
TEST_P(Teardown, FreesTheObjectWhateverTheHostAnswers) {
    const TeardownCase& c = GetParam();
    START_ON(c.variant);
    const int destroyedBefore = TestWrapper::sDestroyed;
    const int handlesBefore = host_.innerHandleCount();
    if (c.injectedCode != 0) {
        host_.injectFailure("Fg_FreeGrabber", nullptr, 1, 0, c.injectedCode);
    }
    EXPECT_EQ(Fg_FreeGrabber(&fg_), c.expected);
    EXPECT_EQ(fg_.Master, nullptr);
    EXPECT_EQ(TestWrapper::sDestroyed, destroyedBefore + 1);
    EXPECT_EQ(host_.innerHandleCount(), handlesBefore - c.innerHandlesReleased);
    EXPECT_EQ(Fg_FreeGrabber(&fg_), FG_ERR_INVALID_GRABBER);
}

// Three cases. A release that succeeds returns 0 and drops one handle. With -2001 injected, that
// code is passed through while the count still drops by one. A host with no release entry point
// returns 0 and keeps its handle.
INSTANTIATE_TEST_SUITE_P(Variants, Teardown,
                         ::testing::Values(TeardownCase{"HostReleases", "", 0, 0, 1},
                                           TeardownCase{"HostReleaseFails", "", -2001, -2001, 1},
                                           TeardownCase{"HostWithoutRelease", "no_free_grabber", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
