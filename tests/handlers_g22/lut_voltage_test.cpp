// Saving port 1's lookup table to a lookup-table file, and the FPGA core voltage read of both ports.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/setters.h"
#include "g22_fixture.h"
#include "lut_file_parser.h"
#include "status.h"

using namespace g22;

namespace {

// A fresh directory under /tmp for one test, removed with everything in it when the object goes
// out of scope.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char name[] = "/tmp/g22-lut-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX of name in place, so name has to be a writable
        // array and not a string literal; the result is copied into path before name goes away.
        path = mkdtemp(name);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

}  // namespace

TEST(LutSaveFile, PortOneSavesItsOwnTable) {
    TempDir dir;
    Context ctx;
    // The two ports get mirrored tables, entry i against 255 - i, so reading 255 at entry 0 shows
    // the file holds port 1's table and not port 0's.
    for (uint32_t i = 0; i < 256; ++i) {
        ctx.cache(0).FG_LUT_VALUE[i] = i;
        ctx.cache(1).FG_LUT_VALUE[i] = 255 - i;
    }
    const std::string file = (dir.path / "port1.txt").string();
    set_sdk_param_FG_LUT_SAVE_FILE(ctx, 1, file.c_str(), true);
    EXPECT_EQ(ctx.cache(1).FG_LUT_SAVE_FILE, file);
    // Saving stores the name and writes the file; no design register is read or written.
    EXPECT_TRUE(ctx.log().empty());

    LookupTable_s table{};
    Fg_LutFileParser parser;
    ASSERT_EQ(parser.getLutFromFile(file.c_str(), &table, "[gray]"), 0);
    // The unique_ptr takes ownership of the parsed entries so they are released with delete[] when
    // the test ends.
    std::unique_ptr<uint32_t[]> entries(table.lut);
    EXPECT_EQ(table.id, 3u);
    EXPECT_EQ(table.nrOfElements, 256u);
    EXPECT_EQ(table.format, 0u);
    EXPECT_EQ(table.number, 0u);
    for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(entries[i], 255 - i) << i;
}

TEST(LutSaveFile, EmptyNameWritesNothingAndAnUnwritableFileIsReported) {
    TempDir dir;
    Context ctx;
    // An empty name is accepted without an error code and leaves the directory empty.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_SAVE_FILE(ctx, 1, "", true); }), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    set_sdk_param_FG_LUT_SAVE_FILE(ctx, 1, (dir.path / "kept.txt").c_str(), true);
    // The directory "missing" is never created, so the file cannot be opened for writing.
    const std::string unwritable = (dir.path / "missing" / "lut.txt").string();
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_SAVE_FILE(ctx, 1, unwritable.c_str(), true); }),
              FG_ERR_FILE_WRITE);
    // After the failed save the cache still names the last file that was written.
    EXPECT_EQ(ctx.cache(1).FG_LUT_SAVE_FILE, (dir.path / "kept.txt").string());
    // With throwOnError false the same failure is not thrown.
    EXPECT_NO_THROW(set_sdk_param_FG_LUT_SAVE_FILE(ctx, 1, unwritable.c_str(), false));
}

TEST(FpgaCoreVoltage, ReadAsADoubleWithThePortAsDmaIndex) {
    Context ctx;
    // Both ports read the same Process0 register; only the DMA index of the read differs.
    ctx.presetDouble("Device1_Process0_BoardStatus_FpgaVccInt", 0.998);
    for (int port : {0, 1}) {
        ctx.clearLog();
        double volts = 0;
        get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(ctx, port, &volts);
        EXPECT_EQ(volts, 0.998);
        ASSERT_EQ(ctx.reads().size(), 1u);
        EXPECT_EQ(ctx.reads()[0].dma, port);
        EXPECT_EQ(ctx.reads()[0].type, FG_PARAM_TYPE_DOUBLE);
    }
    ctx.clearLog();
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(ctx, 0, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
    // A null result pointer is refused before any register is read.
    EXPECT_TRUE(ctx.log().empty());
    // The read's failure code -12 is passed on unchanged as the thrown code.
    ctx.failRead("Device1_Process0_BoardStatus_FpgaVccInt", -12);
    double volts = 0;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(ctx, 0, &volts); }), -12);
}
