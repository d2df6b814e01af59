// The wrapper base on the stand-in host: binding, the inner handle and its fallbacks, error numbers, the
// services on the inner handle and the process-wide handle slots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host_library.h"
#include "test_wrapper.h"
#include "vexa/fg_errors.h"

namespace {

DSdevice* board(uintptr_t n) {
    return reinterpret_cast<DSdevice*>(n * 0x1000);
}

class WrapperOnHost : public ::testing::Test {
  protected:
    // Loads a host build; a conflicting host already in the process skips the case, a missing file fails it.
    bool loadHost(const std::string& variant) {
        // On success HostLibrary::load has already reset the host's test state.
        if (host_.load(variant)) {
            return true;
        }
        // The prefix matches the message HostLibrary::load sets when a different host build is
        // resident, which is the only case that counts as a skip.
        if (host_.why().rfind("another host", 0) == 0) {
            skipped_ = true;
            return false;
        }
        ADD_FAILURE() << host_.why();
        return false;
    }

    // Binds the wrapper and gets an inner handle on a fresh design, which the wrapper owns afterwards.
    static int start(TestWrapper& w, DSdevice* hw, int flags = 0, fpga_design** designOut = nullptr) {
        int rc = w.initializeDllFunctions("libgrabrt5.so");
        if (rc != 0) {
            return rc;
        }
        fpga_design* design = loadTestDesign();
        if (design == nullptr) {
            return FG_ERR_INIT_FAILED;
        }
        // The design still belongs to the caller here, so a failed init must unload it.
        rc = w.runFgInit("TestWrapper.hap", hw, design, flags);
        if (rc != 0) {
            HapUnloadHapFile(design);
            return rc;
        }
        // From here the wrapper owns the design; designOut only lets a test compare it with the
        // slots.
        w.initHandles(hw, design);
        if (designOut != nullptr) {
            *designOut = design;
        }
        return 0;
    }

    HostLibrary host_;
    bool skipped_ = false;
};

// The do/while makes the macro a single statement; after a failure it returns from the test body,
// after a skip GTEST_SKIP ends it.
#define LOAD_HOST(variant)                   \
    do {                                     \
        if (!loadHost(variant)) {            \
            if (skipped_)                    \
                GTEST_SKIP() << host_.why(); \
            return;                          \
        }                                    \
    } while (0)

// Binding to a library that is not installed must fail without any fallback lookup in the process.
TEST(WrapperBinding, MissingHostLibraryGives2031AndNoInnerHandle) {
    TestWrapper w;
    EXPECT_EQ(w.initializeDllFunctions("libgrabrt5_not_installed.so"), FG_ERR_DLL_NOT_LOADED);
    EXPECT_EQ(w.Fg_getLastErrorNumber(), FG_ERR_DLL_NOT_LOADED);
    // Without the host's handle nothing may be looked up in the process at large.
    w.setError(0);
    // Even with a board and no design, an unbound wrapper reports the bind error, not an init
    // error.
    EXPECT_EQ(w.runFgInit("TestWrapper.hap", board(1), nullptr, 0), FG_ERR_DLL_NOT_LOADED);
    EXPECT_EQ(w.Fg_getLastErrorNumber(), FG_ERR_DLL_NOT_LOADED);
    EXPECT_EQ(w.grabrtFg(), nullptr);
    // With no inner handle the forwarded error number is FG_ERR_NOT_AVAILABLE.
    EXPECT_EQ(w.Fg_getLastErrorNumberDs(), FG_ERR_NOT_AVAILABLE);
}

// ---- Which init function gives the inner handle ----

struct InitCase {
    const char* name;
    const char* variant;
    int bindResult;  // initializeDllFunctions
    int initResult;  // runFgInit
    // Holds 0x5 for the full host, which passes the start flags on, and -1 when the fallback made
    // the handle.
    int innerFlags;  // flags the host saw; -1: the handle came from "Fg_InitHandle"
};

std::ostream& operator<<(std::ostream& os, const InitCase& c) {
    return os << c.name;
}

class WrapperInit : public WrapperOnHost, public ::testing::WithParamInterface<InitCase> {};

TEST_P(WrapperInit, ChoosesInitFunction) {
    const InitCase& c = GetParam();
    LOAD_HOST(c.variant);
    constexpr int kFlags = 0x5;
    TestWrapper w;
    ASSERT_EQ(w.initializeDllFunctions("libgrabrt5.so"), c.bindResult);
    EXPECT_EQ(w.Fg_getLastErrorNumber(), c.bindResult);
    if (c.bindResult != 0) {
        return;
    }
    fpga_design* design = loadTestDesign();
    ASSERT_NE(design, nullptr);
    // Taken right before init so the check below proves exactly one inner handle was made.
    const int handlesBefore = host_.innerHandleCount();
    EXPECT_EQ(w.runFgInit("TestWrapper.hap", board(1), design, kFlags), c.initResult);
    EXPECT_EQ(w.Fg_getLastErrorNumber(), c.initResult);
    // initHandles never ran, so the design is still the test's to unload.
    if (c.initResult != 0) {
        EXPECT_EQ(w.grabrtFg(), nullptr);
        HapUnloadHapFile(design);
        return;
    }
    w.initHandles(board(1), design);
    ASSERT_NE(w.grabrtFg(), nullptr);
    EXPECT_EQ(host_.innerFlags(w.grabrtFg()), c.innerFlags);
    EXPECT_STREQ(host_.innerHapName(w.grabrtFg()), "TestWrapper.hap");
    EXPECT_EQ(host_.innerHandleCount(), handlesBefore + 1);
    // A successful start fills the process-wide slots with this board and design.
    EXPECT_EQ(FgDsWrapper::accessDeviceHandle(nullptr), board(1));
    EXPECT_EQ(FgDsWrapper::accessDesignHandle(nullptr), design);
    EXPECT_EQ(w.boardHandle(), board(1));
    EXPECT_EQ(w.designHandle(), design);
}

// The full build uses the flag-aware init; no_slave_aware falls back; no_init binds but cannot
// start; no_param_access cannot bind at all, so the case ends after the bind check.
INSTANTIATE_TEST_SUITE_P(
    Variants, WrapperInit,
    ::testing::Values(InitCase{"SlaveAwareGetsFlags", "", 0, 0, 0x5},
                      InitCase{"FallbackToInitHandleWithoutFlags", "no_slave_aware", 0, 0, -1},
                      InitCase{"NoInitFunction", "no_init", 0, FG_ERR_DLL_NOT_LOADED, 0},
                      InitCase{"NoParameterAccess", "no_param_access", FG_ERR_DLL_NOT_LOADED, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A host init that answers null always fails the start ----

struct NullInitCase {
    const char* name;
    const char* variant;
    const char* initFunction;
    int hostCode;  // what the failing init leaves as the host's last error
    int expected;
};

std::ostream& operator<<(std::ostream& os, const NullInitCase& c) {
    return os << c.name;
}

class WrapperNullInit : public WrapperOnHost, public ::testing::WithParamInterface<NullInitCase> {};

// injectFailure makes the named host init answer null and leave hostCode as the host's last error.
TEST_P(WrapperNullInit, FailsWithHostErrorOrMinus100) {
    const NullInitCase& c = GetParam();
    LOAD_HOST(c.variant);
    // Captured first so the test can prove a failed start leaves the slots untouched.
    DSdevice* const deviceBefore = FgDsWrapper::accessDeviceHandle(nullptr);
    fpga_design* const designBefore = FgDsWrapper::accessDesignHandle(nullptr);
    TestWrapper w;
    ASSERT_EQ(w.initializeDllFunctions("libgrabrt5.so"), 0);
    fpga_design* design = loadTestDesign();
    ASSERT_NE(design, nullptr);
    host_.injectFailure(c.initFunction, nullptr, 1, 0, c.hostCode);
    EXPECT_EQ(w.runFgInit("TestWrapper.hap", board(2), design, 0), c.expected);
    EXPECT_EQ(w.Fg_getLastErrorNumber(), c.expected);
    EXPECT_EQ(w.grabrtFg(), nullptr);
    EXPECT_EQ(FgDsWrapper::accessDeviceHandle(nullptr), deviceBefore);
    EXPECT_EQ(FgDsWrapper::accessDesignHandle(nullptr), designBefore);
    HapUnloadHapFile(design);
}

// A negative host code is passed through as the start result; a positive one, or a host build that
// cannot report its last error, yields FG_ERR_INIT_FAILED.
INSTANTIATE_TEST_SUITE_P(
    Variants, WrapperNullInit,
    ::testing::Values(
        NullInitCase{"HostErrorNumber", "", "Fg_InitHandleSlaveAware", -2070, -2070},
        // A host error number that is not negative still fails the start.
        NullInitCase{"HostAnswersPositive", "", "Fg_InitHandleSlaveAware", 7, FG_ERR_INIT_FAILED},
        NullInitCase{"FallbackHostErrorNumber", "no_slave_aware", "Fg_InitHandle", -2001, -2001},
        NullInitCase{"NoHostErrorNumber", "no_last_error", "Fg_InitHandleSlaveAware", -2070,
                     FG_ERR_INIT_FAILED}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Services on the inner handle ----

TEST_F(WrapperOnHost, ServicesReachTheDesignThroughTheInnerHandle) {
    LOAD_HOST("");
    TestWrapper w;
    ASSERT_EQ(start(w, board(3)), 0);
    const char* const path = "Device1_Process0_Size_Width";
    // The wrapper must return the id the host itself assigns to the path; an unknown path gives 0.
    const int id = w.getParameterIdByName(path);
    EXPECT_EQ(id, host_.idOf(path));
    EXPECT_NE(id, 0);
    EXPECT_EQ(w.getParameterIdByName("Device1_Process0_No_Such_Path"), 0);

    const uint32_t written = 512;
    // The host's text for the design value confirms the write reached the design, not only the
    // wrapper.
    EXPECT_EQ(w.setUnwrappedParameterWithType(id, &written, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_STREQ(host_.valueText(path), "512");
    uint32_t read = 0;
    EXPECT_EQ(w.getUnwrappedParameterWithType(id, &read, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(read, 512u);

    RegisterInfo* raw = w.getUnwrappedParameterInfo();
    ASSERT_NE(raw, nullptr);
    // The raw tree the host hands out has a group record at its root.
    EXPECT_EQ(raw->format, REG_FORMAT_GROUP);
    // A host call that fails leaves its own error number for the inner handle.
    EXPECT_EQ(w.Fg_getLastErrorNumberDs(), 0);
    // A null buffer fails in the host, and the forwarded error number then reports the host's
    // code.
    EXPECT_EQ(w.getUnwrappedParameterWithType(id, nullptr, 0, FG_PARAM_TYPE_UINT32_T),
              FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(w.Fg_getLastErrorNumberDs(), FG_ERR_INVALID_PARAMETER);
}

// Bound but never started: every service reports FG_ERR_NOT_AVAILABLE, the raw tree is null, and
// so is the forwarded error number.
TEST_F(WrapperOnHost, ServicesWithoutInnerHandleGiveMinus12) {
    LOAD_HOST("");
    TestWrapper w;
    ASSERT_EQ(w.initializeDllFunctions("libgrabrt5.so"), 0);
    uint32_t value = 1;
    EXPECT_EQ(w.getParameterIdByName("Device1_Process0_Size_Width"), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(w.setUnwrappedParameterWithType(1, &value, 0, FG_PARAM_TYPE_UINT32_T), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(w.getUnwrappedParameterWithType(1, &value, 0, FG_PARAM_TYPE_UINT32_T), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(w.setUnwrappedParameter(1, &value, 0), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(w.getUnwrappedParameter(1, &value, 0), FG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(w.getUnwrappedParameterInfo(), nullptr);
    EXPECT_EQ(w.Fg_getLastErrorNumberDs(), FG_ERR_NOT_AVAILABLE);
}

// The start succeeds without the host's error entry point, yet the forwarded error number cannot
// be read.
TEST_F(WrapperOnHost, HostWithoutErrorNumberGivesMinus12ForForwardedCalls) {
    LOAD_HOST("no_last_error");
    TestWrapper w;
    ASSERT_EQ(start(w, board(4)), 0);
    EXPECT_EQ(w.Fg_getLastErrorNumberDs(), FG_ERR_NOT_AVAILABLE);
}

TEST_F(WrapperOnHost, HostWithoutRawTreeGivesNoRawTree) {
    LOAD_HOST("no_param_info");
    TestWrapper w;
    ASSERT_EQ(start(w, board(5)), 0);
    EXPECT_EQ(w.getUnwrappedParameterInfo(), nullptr);
}

// ---- Process-wide handle slots ----

TEST_F(WrapperOnHost, HandleSlotsKeepTheLatestStartAcrossObjects) {
    LOAD_HOST("");
    // Allocated on the heap so the test chooses the order in which the objects are destroyed.
    auto* first = new TestWrapper;
    auto* second = new TestWrapper;
    fpga_design* firstDesign = nullptr;
    fpga_design* secondDesign = nullptr;
    ASSERT_EQ(start(*first, board(6), 0, &firstDesign), 0);
    EXPECT_EQ(FgDsWrapper::accessDeviceHandle(nullptr), board(6));
    EXPECT_EQ(FgDsWrapper::accessDesignHandle(nullptr), firstDesign);
    // The second start overwrites the slots with board 7 and its design.
    ASSERT_EQ(start(*second, board(7), 0, &secondDesign), 0);

    // Destroying the objects leaves the slots alone; a null argument never clears them.
    delete second;
    // Destroying the object that made the latest start still leaves its board and design in the
    // slots.
    EXPECT_EQ(FgDsWrapper::accessDeviceHandle(nullptr), board(7));
    EXPECT_EQ(FgDsWrapper::accessDesignHandle(nullptr), secondDesign);
    delete first;
    EXPECT_EQ(FgDsWrapper::accessDeviceHandle(nullptr), board(7));
    EXPECT_EQ(FgDsWrapper::accessDesignHandle(nullptr), secondDesign);
}

}  // namespace
