// Fill level and extended status over the frame-buffer banks of each set of line numbers: the overflow flag
// first, then every bank in bank order, the fullest bank's level; 100 on overflow, with no bank read.
#include <algorithm>

#include "line_fixture.h"
#include "status.h"

using namespace line_test;

namespace {

// The fill level register of bank 0, 1 or 2, under process 0.
std::string fillLevel(int bank) {
    return proc(0, "Buffer_0_DRAM_A_" + std::to_string(bank) + "_FillLevel");
}
const std::string kOverflow = proc(0, "Overflow_OverflowOccurred");

// Keeps the read paths in call order, so the test checks both the order and the number of reads.
std::vector<std::string> readPaths(const Context& ctx) {
    std::vector<std::string> out;
    for (const auto& access : ctx.reads()) out.push_back(access.path);
    return out;
}

// Only the first a.banks banks count. For example, banks {10, 40, 30} give 10 with one bank, and
// 40 with two or three. With overflow set the result is 100 and only the overflow flag is read.
TEST(LineFillLevel, ReadsEveryBankOfTheAppletAndTakesTheFullest) {
    struct Case {
        uint64_t overflow;
        uint64_t banks[3];
        uint32_t fill[3];    // with 1, 2 and 3 banks
        uint32_t status[3];  // extended status with 1, 2 and 3 banks
    } cases[] = {
        {0, {10, 40, 30}, {10, 40, 40}, {1, 65, 65}},        {0, {10, 30, 40}, {10, 30, 40}, {1, 65, 65}},
        {0, {0, 24, 75}, {0, 24, 75}, {1, 1, 193}},          {0, {50, 0, 0}, {50, 50, 50}, {129, 129, 129}},
        {1, {10, 40, 30}, {100, 100, 100}, {225, 225, 225}},
    };
    for (const LineNumbers& a : kLineNumberSets)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << a.name << " overflow " << c.overflow << " banks " << c.banks[0]
                                            << "/" << c.banks[1] << "/" << c.banks[2]);
            Context ctx(a);
            ctx.preset(kOverflow, c.overflow);
            for (int k = 0; k < 3; ++k) ctx.preset(fillLevel(k), c.banks[k]);
            uint32_t fill = 0, status = 0;
            get_sdk_param_FG_FILLLEVEL(ctx, 0, &fill);
            // a.banks runs from 1 to 3, so subtracting 1 picks the matching column.
            EXPECT_EQ(fill, c.fill[a.banks - 1]);
            std::vector<std::string> expected{kOverflow};
            if (c.overflow == 0)
                for (uint32_t k = 0; k < a.banks; ++k) expected.push_back(fillLevel(static_cast<int>(k)));
            EXPECT_EQ(readPaths(ctx), expected);
            get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, 0, &status);
            EXPECT_EQ(status, c.status[a.banks - 1]);
        }
}

TEST(LineFillLevel, AFailedBankReadIsThrown) {
    // The assert makes sure bank 2 is actually read, so its failure is reached. Both getters then
    // pass the -41 on.
    ASSERT_EQ(kOneCameraThreeBanks.banks, 3u);
    Context ctx(kOneCameraThreeBanks);
    ctx.failRead(fillLevel(2), -41);
    uint32_t fill = 0;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_FILLLEVEL(ctx, 0, &fill); }), -41);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, 0, &fill); }), -41);
}

}  // namespace
