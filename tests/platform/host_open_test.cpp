// The host runtime stand-in's application side: opening applets, forwarding calls, freeing, Info by name; two
// applets with the same export names in one process next to the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "grabrt_test.h"
#include "vexa_hw_test.h"

namespace {

const char* kA = "vexa_test_applet_a";
const char* kB = "vexa_test_applet_b";

class HostOpen : public ::testing::Test {
  protected:
    void SetUp() override { GrabTest_Reset(); }
    void TearDown() override {
        GrabTest_Reset();
        unsetenv("VEXA_APPLET_DIR");
    }
};

TEST_F(HostOpen, OpenForwardFree) {
    int err = 1;
    Fg_Struct* fg = GrabHost_Open(kA, VEXA_LIB_DIR, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    EXPECT_EQ(err, 0);
    EXPECT_NE(fg->Master, nullptr);
    EXPECT_NE(fg->dll, nullptr);
    ASSERT_NE(GrabHost_Board(fg), nullptr);
    EXPECT_EQ(fg->hwhandle, GrabHost_Board(fg));
    EXPECT_EQ(GrabTest_InnerHandleCount(), 1);

    // application -> host -> applet -> host (inner handle) -> simulated design
    int id = Fg_getParameterIdByName(fg, "Device1_Process0_Value");
    ASSERT_GT(id, 0);
    uint32_t v = 77;
    EXPECT_EQ(Fg_setParameterWithType(fg, id, &v, 0, FG_PARAM_TYPE_UINT32_T), 0);
    uint32_t back = 0;
    EXPECT_EQ(Fg_getParameterWithType(fg, id, &back, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(back, 77u);
    ASSERT_EQ(GrabTest_WriteCount(), 1u);
    EXPECT_STREQ(GrabTest_Write(0)->path, "Device1_Process0_Value");
    EXPECT_STREQ(GrabTest_InnerHapName(GrabTest_Write(0)->handle), "TestApplet.hap");
    EXPECT_EQ(GrabTest_InnerFlags(GrabTest_Write(0)->handle), 0);

    // A host failure comes back through the applet.
    GrabTest_InjectFailure("Fg_setParameterWithType", "Device1_Process0_Value", 1, 0, -321);
    EXPECT_EQ(Fg_setParameterWithType(fg, id, &v, 0, FG_PARAM_TYPE_UINT32_T), -321);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -321);

    // The board got the design's registers.
    uint64_t r = 0;
    EXPECT_EQ(VexaRegisterWrite(GrabHost_Board(fg), 1, 5), 0);
    EXPECT_EQ(VexaRegisterRead(GrabHost_Board(fg), 1, &r), 0);
    EXPECT_EQ(r, 5u);

    // Entry points the applet does not export.
    EXPECT_EQ(Fg_AcquireEx(fg, 0, 1, 0, nullptr), -12);
    EXPECT_EQ(Fg_getParameterName(fg, 0), nullptr);

    EXPECT_EQ(Fg_FreeGrabber(fg), 0);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
    EXPECT_EQ(Fg_setParameterWithType(fg, id, &v, 0, FG_PARAM_TYPE_UINT32_T), -2001);
    EXPECT_EQ(Fg_FreeGrabber(fg), -2001);
}

TEST_F(HostOpen, TwoAppletsWithTheSameExportsStayApart) {
    int err = 0;
    Fg_Struct* a = GrabHost_Open(kA, VEXA_LIB_DIR, 0, &err);
    ASSERT_NE(a, nullptr) << err;
    Fg_Struct* b = GrabHost_Open(kB, VEXA_LIB_DIR, 0, &err);
    ASSERT_NE(b, nullptr) << err;
    EXPECT_NE(a->dll, b->dll);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 2);

    // Each structure reaches its own applet's export (the host's own answer for id -1 would be -2070).
    uint32_t v = 1;
    EXPECT_EQ(Fg_setParameterWithType(a, -1, &v, 0, FG_PARAM_TYPE_UINT32_T), -1001);
    EXPECT_EQ(Fg_setParameterWithType(b, -1, &v, 0, FG_PARAM_TYPE_UINT32_T), -1002);

    // And each applet reaches the host's store on its own inner handle.
    int id = Fg_getParameterIdByName(a, "Device1_Process0_Value");
    uint32_t va = 10, vb = 20, out = 0;
    EXPECT_EQ(Fg_setParameterWithType(a, id, &va, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(Fg_setParameterWithType(b, id, &vb, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(Fg_getParameterWithType(a, id, &out, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(out, 10u);
    EXPECT_EQ(Fg_getParameterWithType(b, id, &out, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(out, 20u);
    ASSERT_EQ(GrabTest_WriteCount(), 2u);
    EXPECT_NE(GrabTest_Write(0)->handle, GrabTest_Write(1)->handle);

    EXPECT_EQ(Fg_FreeGrabber(a), 0);
    EXPECT_EQ(Fg_getParameterWithType(b, id, &out, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(Fg_FreeGrabber(b), 0);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
}

TEST_F(HostOpen, DirectoryFromArgumentEnvironmentOrLibrary) {
    // Default: the directory libgrabrt5.so was loaded from, which is where the test applets are.
    std::string dir = GrabHost_DefaultAppletDir();
    EXPECT_EQ(dir, VEXA_LIB_DIR);
    int err = 0;
    Fg_Struct* fg = GrabHost_Open(kA, nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    EXPECT_EQ(Fg_FreeGrabber(fg), 0);

    setenv("VEXA_APPLET_DIR", "/nonexistent", 1);
    EXPECT_STREQ(GrabHost_DefaultAppletDir(), "/nonexistent");
    EXPECT_EQ(GrabHost_Open(kA, nullptr, 0, &err), nullptr);
    EXPECT_EQ(err, -2031);
    EXPECT_EQ(GrabHost_Info(kB, nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr), -2031);
    // An explicit directory wins over the environment.
    EXPECT_EQ(GrabHost_Info(kB, VEXA_LIB_DIR, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr), 2);
    EXPECT_EQ(GrabHost_Info(kA, VEXA_LIB_DIR, GET_NR_OF_CAMS, 0, 0, nullptr, nullptr), -2070);
}

TEST_F(HostOpen, FailedStartsReportTheirCode) {
    int err = 0;
    EXPECT_EQ(GrabHost_Open("vexa_no_such_applet", VEXA_LIB_DIR, 0, &err), nullptr);
    EXPECT_EQ(err, -2031);
    EXPECT_EQ(GrabHost_Open("", VEXA_LIB_DIR, 0, &err), nullptr);
    EXPECT_EQ(err, -2070);
    EXPECT_EQ(GrabHost_Open("grabrt5", VEXA_LIB_DIR, 0, &err), nullptr);  // a library without Std_entry
    EXPECT_EQ(err, -2031);

    GrabTest_InjectFailure("Fg_InitHandleSlaveAware", nullptr, 1, 0, -2222);
    EXPECT_EQ(GrabHost_Open(kA, VEXA_LIB_DIR, 0, &err), nullptr);
    EXPECT_EQ(err, -100);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
    Fg_Struct* fg = GrabHost_Open(kA, VEXA_LIB_DIR, 0, nullptr);  // err may be null
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(Fg_FreeGrabber(fg), 0);
}

}  // namespace
