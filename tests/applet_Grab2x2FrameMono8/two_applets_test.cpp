// Two different applet libraries in one process next to the host runtime: each grabber structure reaches its
// own applet, and each applet reaches the host's store on its own inner handle, although all three export the
// same entry-point names.
#include <gtest/gtest.h>

#include <cstdint>

#include "grabrt_host.h"
#include "grabrt_test.h"

namespace {

TEST(TwoApplets, SameExportNamesStayApart) {
    GrabTest_Reset();
    int err = 0;
    Fg_Struct* four = GrabHost_Open("Grab4x1FrameMono8", VEXA_LIB_DIR, 0, &err);
    ASSERT_NE(four, nullptr) << err;
    Fg_Struct* two = GrabHost_Open("Grab2x2FrameMono8", VEXA_LIB_DIR, 0, &err);
    ASSERT_NE(two, nullptr) << err;
    EXPECT_NE(four->dll, two->dll);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 2);

    // Each structure is answered by its own applet's tables.
    EXPECT_EQ(Fg_getNrOfParameter(four), 113);
    EXPECT_EQ(Fg_getNrOfParameter(two), 135);

    // DMA 3 exists only on the four-port applet.
    const int width = Fg_getParameterIdByName(four, "FG_WIDTH");
    ASSERT_GT(width, 0);
    ASSERT_EQ(Fg_getParameterIdByName(two, "FG_WIDTH"), width);
    uint32_t value = 0;
    EXPECT_EQ(Fg_getParameterWithType(four, width, &value, 3, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(Fg_getParameterWithType(two, width, &value, 3, FG_PARAM_TYPE_UINT32_T), -2070);

    // A write through each applet lands on that applet's own inner handle.
    ASSERT_EQ(Fg_getParameterWithType(four, width, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    GrabTest_ClearWrites();
    ASSERT_EQ(Fg_setParameterWithType(four, width, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    const size_t fourWrites = GrabTest_WriteCount();
    ASSERT_GT(fourWrites, 0u);
    ASSERT_EQ(Fg_getParameterWithType(two, width, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    ASSERT_EQ(Fg_setParameterWithType(two, width, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    ASSERT_GT(GrabTest_WriteCount(), fourWrites);
    EXPECT_NE(GrabTest_Write(0)->handle, GrabTest_Write(fourWrites)->handle);

    EXPECT_EQ(Fg_FreeGrabber(four), 0);
    EXPECT_EQ(Fg_getParameterWithType(two, width, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(Fg_FreeGrabber(two), 0);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
}

}  // namespace
