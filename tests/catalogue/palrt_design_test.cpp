// The catalogue's view of a design loaded by the design runtime: registers of every width and events with
// gaps, through the same calls the applet makes at start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue_records.h"
#include "catalogue/design_info.h"
#include "catalogue/internal_maps.h"
#include "engine/applet_lists.h"
#include "palrt.h"
#include "parameter_info.h"

namespace {

// Registers 16, 17 and 3 have widths 32, 64 and 33; events stand at indices 0, 1 and 3, so index 2
// is missing.
const char kDesign[] =
    "vexa-design 1\n"
    "design CatalogueProbe\n"
    "register 16 ControlRegister 32 rw\n"
    "register 17 Timestamp 64 ro\n"
    "register 3 Wide 33 wo\n"
    "event 0 Device1_FirmwareStatus 1\n"
    "event 1 Device1_Process2_Overflow_Overflow 0\n"
    "event 3 Unreachable 1\n";

class PalrtDesign : public ::testing::Test {
  protected:
    void SetUp() override {
        // The length comes from strlen, so the terminating byte is not passed; on failure the
        // runtime's last error goes into the message.
        design = HapLoadDesignFromBuffer(kDesign, std::strlen(kDesign), 0);
        ASSERT_NE(design, nullptr) << HapGetLastError();
    }
    void TearDown() override { HapUnloadHapFile(design); }
    fpga_design* design = nullptr;
};

TEST_F(PalrtDesign, RegisterRecordsAndNames) {
    PalrtDesignInfo view(design);
    CatalogueSources sources;
    sources.design = &view;
    sources.draEnabled = true;
    // Uses the applet's own tables rather than the test tables.
    const CatalogueTables& tables = applet::catalogueTables();
    InternalMaps maps;
    buildInternalMaps(maps, tables, sources);
    // Register names follow the file's order: ControlRegister at 113, Timestamp at 114, Wide at
    // 115.
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(113), "DRA_ControlRegister");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(115), "DRA_Wide");
    // 1000000 plus register number 17.
    EXPECT_EQ(maps.map_parameter_name_parameter_id.at("DRA_Timestamp"), 1000017);

    Fg_ParameterInfo info;
    RegisterInfoMap registers;
    createCatalogueRecords(info, registers, tables, maps, sources);
    // Records are looked up by port first, then by id.
    RegisterInfo* timestamp = registers[1][1000017];
    ASSERT_NE(timestamp, nullptr);
    EXPECT_STREQ(timestamp->name, "Timestamp (64)");
    EXPECT_EQ(timestamp->format, REG_FORMAT_UINT64);
    // A 64-bit register becomes an unsigned 64-bit record reaching UINT64_MAX, and the read-only
    // one gets access flags 1.
    EXPECT_EQ(timestamp->u.iReg64.to, UINT64_MAX);
    EXPECT_EQ(timestamp->accessFlags, 1);
    RegisterInfo* wide = registers[1][1000003];
    ASSERT_NE(wide, nullptr);
    // 33 bits give 2^33 - 1 = 8589934591, and the write-only register gets access flags 7.
    EXPECT_EQ(wide->u.iReg64.to, 8589934591ull);
    EXPECT_EQ(wide->accessFlags, 7);
    // The 32-bit register stays an unsigned 32-bit record reaching 2^32 - 1 on port 3 too.
    EXPECT_EQ(registers[3][1000016]->u.uiReg.to, 4294967295u);

    // Events stop at the first missing index.
    EXPECT_EQ(maps.map_event_name_event_id.at("Device1_FirmwareStatus"), 1u);
    // The Process2 overflow event at index 1 gets the port 2 overflow name with mask 1 << 1 = 2.
    EXPECT_EQ(maps.map_event_name_event_id.at("FG_OVERFLOW_CAM2"), 2u);
    EXPECT_EQ(maps.map_event_name_event_id.count("Unreachable"), 0u);
}

// A view of no design reports no registers, no names and no events.
TEST(PalrtDesignInfo, NoDesignAnswersNothing) {
    PalrtDesignInfo view(nullptr);
    DesignEvent event;
    EXPECT_EQ(view.registerCount(), 0);
    EXPECT_EQ(view.registerName(1), nullptr);
    EXPECT_FALSE(view.event(0, event));
}

}  // namespace
