// The register library stand-in: one register file per board, widths, failure injection.
#include <gtest/gtest.h>

#include "vexa_hw_test.h"

namespace {

// The two ints are used only for their addresses: a() and b() cast them to DSdevice pointers,
// giving the register library two distinct board handles.
int boardA, boardB;
DSdevice* a() {
    return reinterpret_cast<DSdevice*>(&boardA);
}
DSdevice* b() {
    return reinterpret_cast<DSdevice*>(&boardB);
}

// Every test starts with board A holding register 3 at 8 bits and register 4 at 64 bits, and board
// B holding register 3 at 32 bits. TearDown releases both boards and clears injected failures, so
// no state reaches the next test.
class RegisterLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(VexaHwDefineRegister(a(), 3, 8), 0);
        ASSERT_EQ(VexaHwDefineRegister(a(), 4, 64), 0);
        ASSERT_EQ(VexaHwDefineRegister(b(), 3, 32), 0);
    }
    void TearDown() override {
        VexaHwReleaseBoard(a());
        VexaHwReleaseBoard(b());
        VexaHwClearFailures();
    }
};

TEST_F(RegisterLibrary, BoardsKeepTheirOwnRegistersCutToWidth) {
    // The same value 0x1ff goes to register 3 on both boards. A's 8-bit register keeps 0xff, while
    // B's 32-bit register keeps all of 0x1ff, showing the boards have separate register files.
    EXPECT_EQ(VexaRegisterWrite(a(), 3, 0x1ff), 0);
    EXPECT_EQ(VexaRegisterWrite(b(), 3, 0x1ff), 0);
    EXPECT_EQ(VexaRegisterWrite(a(), 4, ~uint64_t{0}), 0);
    uint64_t v = 0;
    EXPECT_EQ(VexaRegisterRead(a(), 3, &v), 0);
    EXPECT_EQ(v, 0xffu);
    EXPECT_EQ(VexaRegisterRead(b(), 3, &v), 0);
    EXPECT_EQ(v, 0x1ffu);
    EXPECT_EQ(VexaRegisterRead(a(), 4, &v), 0);
    EXPECT_EQ(v, ~uint64_t{0});
    // Reads are not counted: only the single write to A's register 3 shows.
    EXPECT_EQ(VexaHwWriteCount(a(), 3), 1u);

    // Register 5 was never defined on A, and register 4 exists only on A, so both calls report a
    // missing register.
    EXPECT_EQ(VexaRegisterRead(a(), 5, &v), VEXA_HW_ERR_NO_REGISTER);
    EXPECT_EQ(VexaRegisterWrite(b(), 4, 1), VEXA_HW_ERR_NO_REGISTER);
    EXPECT_EQ(VexaRegisterRead(nullptr, 3, &v), VEXA_HW_ERR_NO_BOARD);
    EXPECT_EQ(VexaRegisterRead(a(), 3, nullptr), VEXA_HW_ERR_ARGUMENT);
    // Widths above 64 and register number 0 are both refused at definition.
    EXPECT_EQ(VexaHwDefineRegister(a(), 6, 65), VEXA_HW_ERR_ARGUMENT);
    EXPECT_EQ(VexaHwDefineRegister(a(), 0, 8), VEXA_HW_ERR_ARGUMENT);

    // Once A is released the board itself is unknown, so the error changes from missing register
    // to missing board.
    VexaHwReleaseBoard(a());
    EXPECT_EQ(VexaRegisterRead(a(), 3, &v), VEXA_HW_ERR_NO_BOARD);
}

TEST_F(RegisterLibrary, PresetAndPeekBypassCountingAndFailures) {
    // Preset stores 0x1234, but peek returns 0x34 because the value is cut to the 8-bit width. The
    // preset adds no write count, and the injected failure, even with register 0, still fails an
    // ordinary read of register 3 but not the peek.
    EXPECT_EQ(VexaHwPresetRegister(a(), 3, 0x1234), 0);
    VexaHwInjectFailure(nullptr, 0, VEXA_HW_OP_READ | VEXA_HW_OP_WRITE, 1, 1, -9);
    uint64_t v = 0;
    EXPECT_EQ(VexaHwPeekRegister(a(), 3, &v), 0);
    EXPECT_EQ(v, 0x34u);
    EXPECT_EQ(VexaHwWriteCount(a(), 3), 0u);
    EXPECT_EQ(VexaRegisterRead(a(), 3, &v), -9);
}

TEST_F(RegisterLibrary, InjectedFailuresMatchBoardRegisterOperationAndCount) {
    // The second write to register 3 of board A fails once and changes nothing.
    VexaHwInjectFailure(a(), 3, VEXA_HW_OP_WRITE, 2, 0, -42);
    uint64_t v = 0;
    // None of these three calls matches the injection, and they do not advance its count;
    // otherwise the write on the next-but-one line would not be the second match.
    EXPECT_EQ(VexaRegisterWrite(b(), 3, 1), 0);  // other board
    EXPECT_EQ(VexaRegisterWrite(a(), 4, 1), 0);  // other register
    EXPECT_EQ(VexaRegisterRead(a(), 3, &v), 0);  // other operation
    EXPECT_EQ(VexaRegisterWrite(a(), 3, 1), 0);
    EXPECT_EQ(VexaRegisterWrite(a(), 3, 2), -42);
    EXPECT_EQ(VexaHwPeekRegister(a(), 3, &v), 0);
    // The failed write left the earlier value 1 in place.
    EXPECT_EQ(v, 1u);
    // The failure was not sticky, so the third matching write succeeds.
    EXPECT_EQ(VexaRegisterWrite(a(), 3, 2), 0);

    // A sticky read failure on any board.
    VexaHwInjectFailure(nullptr, 3, VEXA_HW_OP_READ, 1, 1, -7);
    // v is preset to 99 to show that a failing read leaves the output untouched.
    v = 99;
    EXPECT_EQ(VexaRegisterRead(a(), 3, &v), -7);
    EXPECT_EQ(VexaRegisterRead(b(), 3, &v), -7);
    EXPECT_EQ(v, 99u);
    VexaHwClearFailures();
    EXPECT_EQ(VexaRegisterRead(b(), 3, &v), 0);
}

}  // namespace
