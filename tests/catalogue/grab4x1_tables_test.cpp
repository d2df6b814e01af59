// The Grab4x1FrameMono8 catalogue lists checked against each other and against the published conventions
// (flags, units, steps, group sizes, enumeration order), so that a transcription slip in one list fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_check.h"
#include "grab4x1_catalogue.h"

namespace {

using cattest::tables;

// Looks the name up in the catalogue. A miss adds a non-fatal failure naming the parameter and
// returns an empty placeholder record, so callers can still read its fields and fail on their own
// comparison instead of dereferencing null.
const CatalogueParam& param(const char* name) {
    const CatalogueParam* p = findParam(tables(), std::string_view(name));
    EXPECT_NE(p, nullptr) << name;
    // Static, so the returned reference stays valid after the call returns.
    static const CatalogueParam none{"", "", 0, ParamKind::UInt, 0};
    return p != nullptr ? *p : none;
}

// Takes a plain function pointer, so only captureless lambdas convert to it. The result is a
// sorted set, so comparisons against the expected sets ignore list order.
std::set<std::string> namesWhere(bool (*pred)(const CatalogueParam&)) {
    std::set<std::string> out;
    for (const CatalogueParam& p : tables().params) {
        if (pred(p)) {
            out.insert(p.fgName);
        }
    }
    return out;
}

// Each text from catalogueProblems becomes its own failure. An empty list passes, and every
// mismatch between the lists is reported in one run rather than only the first.
TEST(Grab4x1Tables, ListsAgree) {
    const std::vector<std::string> problems = catalogueProblems(tables());
    for (const std::string& p : problems) {
        ADD_FAILURE() << p;
    }
}

TEST(Grab4x1Tables, EveryListedNameHasARecordExceptTheSevenNameOnlyOnes) {
    const std::set<std::string> nameOnly = {"FG_TRANSFER_LEN",    "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS",
                                            "FG_NR_OF_CAMS",      "FG_DMA_PORT",        "FG_CAM_PORT",
                                            "FG_APC_STOP_TIMEOUT"};
    // Collects the names that findParam cannot resolve, meaning names with no record. Each of
    // these must also carry an empty description.
    std::set<std::string> withoutRecord;
    for (const CatalogueName& n : tables().names) {
        if (findParam(tables(), std::string_view(n.name)) == nullptr) {
            withoutRecord.insert(n.name);
            EXPECT_STREQ(n.description, "") << n.name;
        }
    }
    EXPECT_EQ(withoutRecord, nameOnly);
    // 113 listed names minus the 7 name-only ones leaves the 106 records checked on the next line.
    EXPECT_EQ(tables().names.size(), 113u);
    EXPECT_EQ(tables().params.size(), 106u);
}

TEST(Grab4x1Tables, ListPositionsAndIds) {
    struct Case {
        size_t position;
        const char* name;
        int id;
    };
    // Positions index the names list, not the records. FG_TRANSFER_LEN at position 22 is name-only
    // yet still has an id, 5210.
    const Case cases[] = {{0, "FG_PIXELFORMAT", 200368},
                          {2, "FG_TIMEOUT", 600},
                          {9, "FG_CAMSTATUS", 2000},
                          {22, "FG_TRANSFER_LEN", 5210},
                          {28, "FG_APC_STOP_TIMEOUT", 601},
                          {29, "FG_WIDTH", 100},
                          {59, "FG_LUT_VALUE", 300001},
                          {60, "FG_LUT_CUSTOM_FILE", 300000},
                          {68, "FG_TRIGGER_FRAMESPERSECOND", 90},
                          {112, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249}};
    for (const Case& c : cases) {
        // ASSERT stops the test before an out-of-range position could be used to index the list.
        ASSERT_LT(c.position, tables().names.size());
        EXPECT_STREQ(tables().names[c.position].name, c.name) << c.position;
        EXPECT_EQ(tables().names[c.position].id, c.id) << c.name;
    }
}

TEST(Grab4x1Tables, KindCounts) {
    // std::map value-initializes a missing kind to zero. The seven expected counts
    // (39+1+21+37+5+1+2) add up to the 106 records.
    std::map<ParamKind, int> counts;
    for (const CatalogueParam& p : tables().params) {
        ++counts[p.kind];
    }
    EXPECT_EQ(counts[ParamKind::UInt], 39);
    EXPECT_EQ(counts[ParamKind::UInt64], 1);
    EXPECT_EQ(counts[ParamKind::Double], 21);
    EXPECT_EQ(counts[ParamKind::Enum], 37);
    EXPECT_EQ(counts[ParamKind::String], 5);
    EXPECT_EQ(counts[ParamKind::UIntField], 1);
    EXPECT_EQ(counts[ParamKind::DoubleField], 2);
}

TEST(Grab4x1Tables, FlagConventions) {
    // Collects the names whose range flag is 2.
    EXPECT_EQ(namesWhere([](const CatalogueParam& p) { return p.range == 2; }),
              (std::set<std::string>{"FG_WIDTH",
                                     "FG_HEIGHT",
                                     "FG_XOFFSET",
                                     "FG_YOFFSET",
                                     "FG_TRIGGERIN_DOWNSCALE",
                                     "FG_TRIGGERIN_DOWNSCALE_PHASE",
                                     "FG_SENDSOFTWARETRIGGER",
                                     "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL",
                                     "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE",
                                     "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
                                     "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE",
                                     "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
                                     "FG_TRIGGER_FRAMESPERSECOND",
                                     "FG_CAMERASIMULATOR_WIDTH",
                                     "FG_CAMERASIMULATOR_LINE_GAP",
                                     "FG_CAMERASIMULATOR_HEIGHT",
                                     "FG_CAMERASIMULATOR_FRAME_GAP",
                                     "FG_CAMERASIMULATOR_PATTERN_OFFSET",
                                     "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
                                     "FG_CAMERASIMULATOR_LINERATE",
                                     "FG_CAMERASIMULATOR_FRAMERATE"}));
    // Collects the names whose access flag is 3.
    EXPECT_EQ(namesWhere([](const CatalogueParam& p) { return p.access == 3; }),
              (std::set<std::string>{"FG_WIDTH", "FG_HEIGHT", "FG_XOFFSET", "FG_YOFFSET", "FG_FORMAT"}));
    // Integer records whose from, to and steps are all zero. Only the UInt and UInt64 kinds are
    // tested, because the u bounds are read only for these kinds.
    EXPECT_EQ(namesWhere([](const CatalogueParam& p) {
                  return (p.kind == ParamKind::UInt || p.kind == ParamKind::UInt64) && p.u.steps == 0 &&
                         p.u.from == 0 && p.u.to == 0;
              }),
              (std::set<std::string>{"FG_LUT_IN_BITS", "FG_LUT_OUT_BITS", "FG_APPLET_VERSION",
                                     "FG_APPLET_REVISION", "FG_DMASTATUS"}));
    // The unit is compared byte for byte with strcmp, so a record with the same symbol in another
    // encoding would not match.
    EXPECT_EQ(namesWhere([](const CatalogueParam& p) { return std::strcmp(p.unit, "\xB5s") == 0; }),
              (std::set<std::string>{"FG_TRIGGERIN_DEBOUNCE", "FG_TRIGGER_PULSEFORMGEN0_DELAY",
                                     "FG_TRIGGER_PULSEFORMGEN0_WIDTH", "FG_TRIGGER_PULSEFORMGEN1_DELAY",
                                     "FG_TRIGGER_PULSEFORMGEN1_WIDTH"}));
    // Only one enumeration has a separate table for port 0. In EnumerationsKeepStoredOrder that
    // table lacks the value 3, which ports 1 and 3 list last.
    EXPECT_EQ(namesWhere([](const CatalogueParam& p) {
                  return p.kind == ParamKind::Enum && p.enumsPort0 != nullptr;
              }),
              (std::set<std::string>{"FG_AREATRIGGERMODE"}));
    // Every record is expected to have visibility 1; a failure names the record.
    for (const CatalogueParam& p : tables().params) {
        EXPECT_EQ(p.visibility, 1) << p.fgName;
    }
}

TEST(Grab4x1Tables, GroupSizes) {
    // Direct members (parameters and groups) of each group, in list order.
    const int expected[] = {2, 4, 10, 3, 9, 3, 3, 1, 2, 4, 4, 9, 3, 7, 2, 2, 5, 3, 4, 3, 15, 20};
    const auto& groups = tables().groups;
    // ASSERT so that the loop over expected never runs past its end.
    ASSERT_EQ(groups.size(), std::size(expected));
    // Each nested group adds one to its parent's count, and each record adds one to its own
    // group's count. Top-level groups (parent below zero) count toward nothing. The expected sizes
    // total 118, which is 106 records plus 12 nested groups.
    std::vector<int> members(groups.size(), 0);
    for (const CatalogueGroup& g : groups) {
        if (g.parent >= 0) {
            // The parent and group indices must be below groups.size(), since they index members
            // without a bounds check.
            ++members[static_cast<size_t>(g.parent)];
        }
    }
    for (const CatalogueParam& p : tables().params) {
        ++members[static_cast<size_t>(p.group)];
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(members[g], expected[g]) << groups[g].name;
    }
}

TEST(Grab4x1Tables, UnusualBounds) {
    // Values returned by param are read without a null check; a missing name yields the
    // placeholder, whose fields read as zero.
    EXPECT_EQ(param("FG_YOFFSET").u.to, 16777216u);
    EXPECT_EQ(param("FG_XOFFSET").u.to, 16368u);
    EXPECT_EQ(param("FG_TRIGGERIN_DOWNSCALE").u.to, 2147483647u);
    EXPECT_EQ(param("FG_TRIGGERIN_DOWNSCALE_PHASE").u.to, 4294967294u);
    EXPECT_EQ(param("FG_TIMEOUT").u.from, 2u);
    EXPECT_EQ(param("FG_TIMEOUT").u.to, 2147483646u);
    // A 64-bit bound, so the comparison uses an unsigned long long literal.
    EXPECT_EQ(param("FG_SYSTEMMONITOR_FPGA_DNA").u.to, 144115188075855871ull);
    // EXPECT_EQ on doubles is exact equality, so each literal must match the stored value bit for
    // bit.
    EXPECT_EQ(param("FG_TRIGGER_FRAMESPERSECOND").d.from, 0.0291038304567337);
    EXPECT_EQ(param("FG_TRIGGER_FRAMESPERSECOND").d.steps, 2.220446049250313e-16);
    EXPECT_EQ(param("FG_TRIGGERIN_DEBOUNCE").d.steps, 0.024);
    EXPECT_EQ(param("FG_TRIGGER_PULSEFORMGEN1_WIDTH").d.from, 1.0);
    // For field kinds, fieldSize gives the element count: 4 voltage channels and 256 LUT values.
    EXPECT_EQ(param("FG_SYSTEMMONITOR_CHANNEL_VOLTAGE").fieldSize, 4);
    EXPECT_EQ(param("FG_LUT_VALUE").fieldSize, 256);
    EXPECT_STREQ(param("FG_HAP_FILE").fileExt, "*.hap");
    EXPECT_STREQ(param("FG_LUT_SAVE_FILE").fileExt, "*.lut");
    // EXPECT_STREQ treats null and "" as different, so this requires an empty string, not a null
    // pointer.
    EXPECT_STREQ(param("FG_APPLET_ID").fileExt, "");
}

TEST(Grab4x1Tables, EnumerationsKeepStoredOrder) {
    struct Case {
        const char* param;
        int port;
        std::vector<unsigned int> values;
    };
    // Expected values are listed in table order, not sorted. For example, FG_PROCESSING_INVERT
    // stores 1 before 0.
    const Case cases[] = {
        {"FG_PROCESSING_INVERT", 0, {1, 0}},
        {"FG_LUT_TYPE", 0, {3, 0}},
        {"FG_TRIGGEROUT_SELECT0", 2, {0, 1, 4, 5, 6, 7, 10, 11}},
        {"FG_AREATRIGGERMODE", 0, {1, 2, 4}},
        {"FG_AREATRIGGERMODE", 1, {1, 2, 4, 3}},
        {"FG_AREATRIGGERMODE", 3, {1, 2, 4, 3}},
        {"FG_TRIGGERIN_POLARITY", 0, {1, 0}},
        {"FG_CAMERASIMULATOR_TRIGGER_MODE", 0, {0, 8, 9}},
        {"FG_PIXELFORMAT", 0, {257}},
    };
    for (const Case& c : cases) {
        // The port argument selects a per-port table where one exists. The ASSERT also stops the
        // test when param returned the placeholder and no table is found.
        const EnumTable* t = enumTableFor(param(c.param), c.port);
        ASSERT_NE(t, nullptr) << c.param;
        std::vector<unsigned int> values;
        for (const EnumField& e : t->entries) {
            values.push_back(e.value);
        }
        // Compares the whole vector, so a sorted or reordered table fails here.
        EXPECT_EQ(values, c.values) << c.param << " port " << c.port;
    }
}

TEST(Grab4x1Tables, SymbolicEnumerationNames) {
    std::set<std::string> defNames;
    for (const EnumTable* t : tables().enumTables) {
        for (const EnumField& e : t->entries) {
            defNames.insert(e.defName);
        }
    }
    // Counts the distinct tables in the list and the distinct symbolic names across all 21 tables.
    EXPECT_EQ(tables().enumTables.size(), 21u);
    EXPECT_EQ(defNames.size(), 53u);
    // Info resolves these names; each stands for one value across all tables.
    std::map<std::string, unsigned int> values;
    for (const EnumTable* t : tables().enumTables) {
        for (const EnumField& e : t->entries) {
            // emplace keeps the first value seen for a name. A later entry with the same name but
            // a different value then fails the check below it.
            auto [it, added] = values.emplace(e.defName, e.value);
            EXPECT_EQ(it->second, e.value) << e.defName;
        }
    }
    // Spot checks made through values.at, which throws if the name never occurred in any table.
    EXPECT_EQ(values.at("FG_OFF"), 0u);
    EXPECT_EQ(values.at("Mono8"), 257u);
    EXPECT_EQ(values.at("ATM_SYNCHRONIZED"), 3u);
    EXPECT_EQ(values.at("NOT_INPUT_BYPASS"), 11u);
    EXPECT_EQ(values.at("TRGINSRC_7"), 7u);
}

TEST(Grab4x1Tables, Descriptions) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"FG_WIDTH", "Image width of the acquisition ROI."},
        {"FG_TIMEOUT",
         "Internal framegrabber image timeout. This is independend of the runtime timeout value."},
        {"FG_LUT_TYPE", "Enables the LUT to be load with custom values or use the applet's processor."},
        {"FG_TRIGGERIN_BYPASS_SRC", "Select the trigger input source for external trigger mode."},
        {"FG_TRIGGERCAMERA_GPO5", "Select the output source."},
        {"FG_TRIGGEROUT_SELECT1",
         "Select the output source. Note the differing pin allocation for each camera."},
        {"FG_TRIGGERQUEUE_MODE",
         "Enable or disable the trigger queue and output frequency limitation specified by "
         "FG_TRIGGER_FRAMESPERSEC."},
    };
    for (const Case& c : cases) {
        // findName searches the names list, so descriptions of name-only parameters can also be
        // looked up.
        const CatalogueName* n = findName(tables(), c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_STREQ(n->description, c.text);
    }
    size_t longest = 0;
    const char* longestName = "";
    for (const CatalogueName& n : tables().names) {
        // Strict greater-than keeps the first name among descriptions of equal length. strlen
        // counts bytes, so the 225 below is a byte count.
        if (std::strlen(n.description) > longest) {
            longest = std::strlen(n.description);
            longestName = n.name;
        }
    }
    EXPECT_EQ(longest, 225u);
    EXPECT_STREQ(longestName, "FG_CAMSTATUS_EXTENDED");
}

}  // namespace
