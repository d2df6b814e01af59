// One test applet's tables in-process (compiled once per variant, VEXA_APPLET_VARIANT): the order of the
// design paths resolved at start with an interleaved group and an optional entry, and the catalogue checks
// of the applets' own descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_check.h"
#include "engine/applet_table.h"
#include "engine/design_paths.h"

using namespace vexa::engine;

// The host sees the id requests in this order: each path of the interleaved group for both ports before the
// next, the board entry only where the applet has that option, then the per-port group port by port.
TEST(EngineTables, DesignPathsKeepTheListOrderWithOptionalEntries) {
    std::vector<std::string> expected = {
        "Device1_Process0_Camera_Camera_TxTriggerPacketMode",
        "Device1_Process1_Camera_Camera_TxTriggerPacketMode",
        "Device1_Process0_Test_Mark",
        "Device1_Process1_Test_Mark",
    };
    if (VEXA_APPLET_VARIANT == 0)
        expected.push_back("Device1_Process0_Test_Board");
    expected.push_back("Device1_Process0_Test_Step");
    expected.push_back("Device1_Process1_Test_Step");
    EXPECT_EQ(designPathList(thisAppletTable()), expected);
}

TEST(EngineTables, OwnDescriptionsMustNameListedParametersOnce) {
    EXPECT_TRUE(catalogueProblems(*thisAppletTable().catalogue).empty());

    constexpr CatalogueName kNames[] = {{"FG_WIDTH", 100, "Width."}};
    const OwnDescription sound[] = {{"FG_WIDTH", "Line width."}};
    const OwnDescription unlisted[] = {{"FG_HEIGHT", "Height."}};
    const OwnDescription twice[] = {{"FG_WIDTH", "a"}, {"FG_WIDTH", "b"}};
    const OwnDescription noText[] = {{"FG_WIDTH", nullptr}};
    const struct {
        std::span<const OwnDescription> own;
        size_t problems;
    } cases[] = {{sound, 0}, {unlisted, 1}, {twice, 1}, {noText, 1}};
    for (const auto& c : cases) {
        const CatalogueTables tables{.appletName = "T",
                                     .nrOfPorts = 1,
                                     .groups = {},
                                     .params = {},
                                     .names = kNames,
                                     .enumTables = {},
                                     .dmaProcesses = {},
                                     .portEvents = {},
                                     .ownDescriptions = c.own};
        EXPECT_EQ(catalogueProblems(tables).size(), c.problems) << c.own.front().name;
        if (c.problems == 0) {
            EXPECT_STREQ(descriptionOf(tables, kNames[0]), "Line width.");
        }
    }
}
