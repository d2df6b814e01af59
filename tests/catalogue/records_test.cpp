// Record trees built by the generic catalogue: the static part of every port of Grab4x1FrameMono8, the
// direct-register block and the raw-design-parameter block.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "catalogue_fixtures.h"
#include "grab4x1_catalogue.h"
#include "parameter_info.h"

namespace {

using cattest::child;
using cattest::FakeDesign;
using cattest::RawTree;
using cattest::walk;

using cattest::tables;

// Follows the next links from a port's first record, so only top-level names are collected, in
// chain order.
std::vector<std::string> topLevelNames(Fg_ParameterInfo& info, int port) {
    std::vector<std::string> names;
    for (RegisterInfo* g = info.getRegisterInfo(port); g != nullptr; g = g->next) {
        names.push_back(g->name);
    }
    return names;
}

// ---- Static part ------------------------------------------------------------------------------------------

class StaticRecords : public ::testing::Test {
  protected:
    // Empty sources give only the static part, with no register block and no raw parameter block.
    void SetUp() override { createCatalogueRecords(info, registers, tables(), maps, CatalogueSources{}); }
    // Uses find rather than operator[], so asking for an absent port or id adds no entry.
    RegisterInfo* record(int port, int id) {
        auto p = registers.find(port);
        if (p == registers.end()) {
            return nullptr;
        }
        auto r = p->second.find(id);
        return r != p->second.end() ? r->second : nullptr;
    }

    Fg_ParameterInfo info;
    RegisterInfoMap registers;
    InternalMaps maps;
};

TEST_F(StaticRecords, TreeTotalsAndRegistration) {
    int groups = 0, leaves = 0, entries = 0;
    std::vector<int> entriesPerPort(4, 0);
    for (int port = 0; port < 4; ++port) {
        std::vector<RegisterInfo*> seen;
        walk(info.getRegisterInfo(port), [&](RegisterInfo* r) {
            // Every record in a port's tree carries that port's number.
            EXPECT_EQ(r->port, port);
            if (r->format == REG_FORMAT_GROUP) {
                ++groups;
                for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
                    // Each element's index equals its place in the parent group.
                    EXPECT_EQ(r->u.gReg.elements[i]->index, i) << r->name;
                }
                // Groups are counted but neither registered nor checked as leaves.
                return;
            }
            ++leaves;
            seen.push_back(r);
            if (r->format == REG_FORMAT_ENUM) {
                entries += r->u.eReg.nrOfElements;
                entriesPerPort[static_cast<size_t>(port)] += r->u.eReg.nrOfElements;
            }
            // Each leaf in the tree is the very record registered under its id for that port.
            EXPECT_EQ(record(port, r->id), r) << r->parameterName << " port " << port;
        });
        // 106 registered records per port, matching the 106 leaves seen, so the tree and the
        // registry hold the same leaves.
        ASSERT_EQ(registers[port].size(), 106u);
        for (const auto& [id, r] : registers[port]) {
            EXPECT_EQ(r->id, id);
            EXPECT_EQ(r->port, port);
        }
        EXPECT_EQ(seen.size(), 106u);
    }
    EXPECT_EQ(registers.size(), 4u);
    // Over four ports: 88 groups, 22 per port, and 424 leaves, 106 per port.
    EXPECT_EQ(groups, 88);
    EXPECT_EQ(leaves, 424);
    EXPECT_EQ(entries, 607);
    // Port 0 has one entry fewer, 151 against 152, because its area trigger mode has three entries
    // where port 3's has four.
    EXPECT_EQ(entriesPerPort, (std::vector<int>{151, 152, 152, 152}));
}

TEST_F(StaticRecords, GroupTreeOfEachPort) {
    const std::vector<std::string> topLevel = {
        "Miscellaneous",  "Camera Simulator", "Output Format", "Processing", "Lookup Table",
        "Image Selector", "Overflow",         "Trigger",       "ROI",        "CoaXPress"};
    for (int port = 0; port < 4; ++port) {
        // Every port has the same ten top-level groups in the same order.
        EXPECT_EQ(topLevelNames(info, port), topLevel) << port;
        RegisterInfo* trigger = nullptr;
        // The loop does not break, so the last group named Trigger is the one taken.
        for (RegisterInfo* g = info.getRegisterInfo(port); g != nullptr; g = g->next) {
            if (std::strcmp(g->name, "Trigger") == 0) {
                trigger = g;
            }
        }
        ASSERT_NE(trigger, nullptr);
        std::vector<std::string> members;
        for (int i = 0; i < trigger->u.gReg.nrOfElements; ++i) {
            members.push_back(trigger->u.gReg.elements[i]->name);
        }
        EXPECT_EQ(members, (std::vector<std::string>{"Trigger Input", "Sequencer", "Queue",
                                                     "Pulse Form Generator 0", "Pulse Form Generator 1",
                                                     "Camera Out Signal Mapping", "Digital Output",
                                                     "Area Trigger Mode", "Trigger State", "Frames/Sec"}));
        RegisterInfo* digitalOutput = child(trigger, "Digital Output");
        RegisterInfo* stats = child(digitalOutput, "Statistics");
        ASSERT_NE(stats, nullptr);
        // Statistics lies two levels below the top-level Trigger group and reports depth 2.
        EXPECT_EQ(stats->depth, 2);
        // parentName holds the parent's display name.
        EXPECT_STREQ(stats->parentName, "Digital Output");
        EXPECT_EQ(stats->u.gReg.nrOfElements, 7);
        EXPECT_EQ(stats->index, 0);
        // Two groups share the name Statistics; child looks them up per parent, so each is found
        // under its own parent.
        RegisterInfo* inputStats = child(child(trigger, "Trigger Input"), "Statistics");
        ASSERT_NE(inputStats, nullptr);
        EXPECT_STREQ(inputStats->parentName, "Trigger Input");
        EXPECT_STREQ(inputStats->u.gReg.elements[0]->parameterName, "FG_TRIGGERIN_STATS_PULSECOUNT");
    }
}

TEST_F(StaticRecords, RecordArguments) {
    // One row of every kind, with the values the host reads.
    struct Case {
        int id;
        REG_FORMAT format;
        const char* name;
        const char* parameterName;
        int access;
        int range;
        const char* unit;
    };
    // Fields are id, format, display name, parameter name, access flags, range flags and unit, and
    // every port must match them.
    const Case cases[] = {
        {100, REG_FORMAT_UINT, "Width", "FG_WIDTH", 3, 2, "pixel"},
        {300204, REG_FORMAT_DOUBLE, "Input Debounce", "FG_TRIGGERIN_DEBOUNCE", 7, 1, "\xB5s"},
        {200349, REG_FORMAT_UINT64, "FPGA DNA", "FG_SYSTEMMONITOR_FPGA_DNA", 1, 1, ""},
        {300001, REG_FORMAT_UINTFIELD, "LUT Values", "FG_LUT_VALUE", 7, 1, ""},
        {200350, REG_FORMAT_DOUBLEFIELD, "Channel Current", "FG_SYSTEMMONITOR_CHANNEL_CURRENT", 1, 1, "A"},
        {24108, REG_FORMAT_STRING, "HAP file", "FG_HAP_FILE", 1, 1, ""},
        {110075, REG_FORMAT_ENUM, "Software Trigger Busy", "FG_SOFTWARETRIGGER_IS_BUSY", 1, 1, ""},
        {200341, REG_FORMAT_DOUBLE, "FGPA Temperature", "FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 1, 1, "Celsius"},
        {8802, REG_FORMAT_UINT, "Software Trigger Queue Filllevel", "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 1,
         2, "pulses"},
    };
    for (int port = 0; port < 4; ++port) {
        for (const Case& c : cases) {
            RegisterInfo* r = record(port, c.id);
            ASSERT_NE(r, nullptr) << c.parameterName;
            EXPECT_EQ(r->format, c.format) << c.parameterName;
            EXPECT_STREQ(r->name, c.name);
            EXPECT_STREQ(r->parameterName, c.parameterName);
            EXPECT_EQ(r->accessFlags, c.access) << c.parameterName;
            EXPECT_EQ(r->rangeFlags, c.range) << c.parameterName;
            // Every static record has visibility flags 1.
            EXPECT_EQ(r->visibilityFlags, 1) << c.parameterName;
            // Static records never have a null unit; a parameter without one has the empty string.
            ASSERT_NE(r->unit, nullptr) << c.parameterName;
            EXPECT_STREQ(r->unit, c.unit) << c.parameterName;
        }
    }
    RegisterInfo* width = record(1, 100);
    // Width on port 1 runs from 16 to 16384 in steps of 16.
    EXPECT_EQ(width->u.uiReg.from, 16u);
    EXPECT_EQ(width->u.uiReg.to, 16384u);
    EXPECT_EQ(width->u.uiReg.steps, 16u);
    RegisterInfo* debounce = record(2, 300204);
    // Doubles are compared exactly, so the stored values must equal these literals bit for bit.
    EXPECT_EQ(debounce->u.dReg.from, 0.048);
    EXPECT_EQ(debounce->u.dReg.to, 1.512);
    EXPECT_EQ(debounce->u.dReg.steps, 0.024);
    // The unit keeps its first byte as the single byte written in the table.
    EXPECT_EQ(debounce->unit[0], '\xB5');
    // 2^57 - 1.
    EXPECT_EQ(record(0, 200349)->u.iReg64.to, 144115188075855871ull);
    // A 256-element field with values up to 255.
    EXPECT_EQ(record(0, 300001)->u.uifReg.nrOfElements, 256);
    EXPECT_EQ(record(0, 300001)->u.uifReg.to, 255u);
    EXPECT_EQ(record(3, 200350)->u.dfReg.nrOfElements, 4);
    // A field of four doubles with a lower bound of -100000.
    EXPECT_EQ(record(3, 200350)->u.dfReg.from, -100000.0);
    EXPECT_STREQ(record(0, 24108)->u.sReg.FileExtension, "*.hap");
    // A string parameter without a file filter has an empty extension, not null.
    EXPECT_STREQ(record(0, 24010)->u.sReg.FileExtension, "");
    // The step is DBL_EPSILON.
    EXPECT_EQ(record(0, 90)->u.dReg.steps, 2.220446049250313e-16);
    EXPECT_EQ(record(0, 90)->u.dReg.from, 0.0291038304567337);
}

TEST_F(StaticRecords, EnumerationEntries) {
    struct Case {
        int port;
        int id;
        std::vector<std::string> names;
        std::vector<int> values;
        std::vector<std::string> defNames;
    };
    // Entry values need not rise or follow entry order: Synchronized has 3 after Software's 4, and
    // Low Active has 1 before High Active's 0.
    const Case cases[] = {
        {0,
         300200,
         {"Generator", "External", "Software"},
         {1, 2, 4},
         {"ATM_GENERATOR", "ATM_EXTERNAL", "ATM_SOFTWARE"}},
        {3,
         300200,
         {"Generator", "External", "Software", "Synchronized"},
         {1, 2, 4, 3},
         {"ATM_GENERATOR", "ATM_EXTERNAL", "ATM_SOFTWARE", "ATM_SYNCHRONIZED"}},
        {1, 300005, {"On", "Off"}, {1, 0}, {"FG_ON", "FG_OFF"}},
        {2, 110017, {"Processor", "User file"}, {3, 0}, {"LUT_TYPE_PROCESSING", "LUT_TYPE_CUSTOM"}},
        {0, 200368, {"Mono8"}, {257}, {"Mono8"}},
        {0, 300208, {"Apply"}, {1}, {"FG_APPLY"}},
        {1, 700, {"Gray 8bit"}, {3}, {"FG_GRAY"}},
        {2,
         200338,
         {"Pulse Generator 0", "Pulse Generator 1", "Gnd", "Vcc", "Not Pulse Generator 0",
          "Not Pulse Generator 1", "Input Bypass", "Not Input Bypass"},
         {0, 1, 4, 5, 6, 7, 10, 11},
         {"PULSEGEN0", "PULSEGEN1", "GND", "VCC", "NOT_PULSEGEN0", "NOT_PULSEGEN1", "INPUT_BYPASS",
          "NOT_INPUT_BYPASS"}},
        {0,
         200355,
         {"Free Run", "Rising Edge Triggers Line", "Rising Edge Triggers Frame"},
         {0, 8, 9},
         {"SIMULATION_FREE_RUN", "RISING_EDGE_TRIGGERS_LINE", "RISING_EDGE_TRIGGERS_FRAME"}},
        {1, 300248, {"Yes", "No"}, {1, 0}, {"FG_YES", "FG_NO"}},
        {3,
         300006,
         {"Full LUT", "KneeLUT"},
         {0, 1},
         {"LUT_IMPLEMENTATION_FULL_LUT", "LUT_IMPLEMENTATION_KNEELUT"}},
        {0, 8116, {"Low Active", "High Active"}, {1, 0}, {"LOW_ACTIVE", "HIGH_ACTIVE"}},
    };
    for (const Case& c : cases) {
        RegisterInfo* r = record(c.port, c.id);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->format, REG_FORMAT_ENUM);
        const EnumReg& e = r->u.eReg;
        ASSERT_EQ(e.nrOfElements, static_cast<int>(c.values.size())) << c.id << " port " << c.port;
        for (int k = 0; k < e.nrOfElements; ++k) {
            // Names, values and definition names are parallel arrays read at the same index.
            EXPECT_EQ(e.enumNames[k], c.names[static_cast<size_t>(k)]);
            EXPECT_EQ(e.enumValues[k], c.values[static_cast<size_t>(k)]);
            EXPECT_EQ(e.enumDefName[k], c.defNames[static_cast<size_t>(k)]);
        }
    }
    // Apart from the area trigger mode, the records of a parameter differ only in their port.
    for (const auto& [id, r0] : registers[0]) {
        for (int port = 1; port < 4; ++port) {
            RegisterInfo* r = registers[port][id];
            EXPECT_EQ(r->format, r0->format);
            // Area trigger mode 300200 is skipped because its entry count depends on the port.
            if (r0->format == REG_FORMAT_ENUM && id != 300200) {
                EXPECT_EQ(r->u.eReg.nrOfElements, r0->u.eReg.nrOfElements) << id;
            }
        }
    }
}

// ---- Direct-register block --------------------------------------------------------------------------------

TEST(DirectRegisterRecords, WidthsDirectionsAndIds) {
    // Per the cases below, a last field of 0 gives access flags 1 and any other value gives 7;
    // widths run from 0 to 80.
    FakeDesign design;
    design.registers = {{"Control", 16, 32, 1}, {"Wide", 40, 33, 0}, {"Timestamp", 17, 64, 2},
                        {"Huge", 18, 80, 1},    {"Bit", 5, 1, 0},    {"Empty", 7, 0, 1}};
    Fg_ParameterInfo info;
    RegisterInfoMap registers;
    InternalMaps maps;
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = true;
    createCatalogueRecords(info, registers, tables(), maps, sources);

    struct Case {
        int registerId;
        REG_FORMAT format;
        const char* display;
        const char* sdk;
        uint64_t to;
        int access;
    };
    // Cases follow the design's order, which the group keeps: element i is case i.
    const Case cases[] = {
        {16, REG_FORMAT_UINT, "Control (32)", "DRA_Control", 4294967295ull, 7},
        {40, REG_FORMAT_UINT64, "Wide (33)", "DRA_Wide", 8589934591ull, 1},
        {17, REG_FORMAT_UINT64, "Timestamp (64)", "DRA_Timestamp", 18446744073709551615ull, 7},
        {18, REG_FORMAT_UINT64, "Huge (80)", "DRA_Huge", 18446744073709551615ull, 7},
        {5, REG_FORMAT_UINT, "Bit (1)", "DRA_Bit", 1, 1},
        {7, REG_FORMAT_UINT, "Empty (0)", "DRA_Empty", 0, 7},
    };
    for (int port = 0; port < 4; ++port) {
        // Without a raw block, the register block is the first top-level group.
        EXPECT_EQ(topLevelNames(info, port).front(), "Direct Register Access");
        RegisterInfo* group = info.getRegisterInfo(port);
        ASSERT_EQ(group->u.gReg.nrOfElements, 6);
        // Six register records join the 106 static ones; the group itself is not registered.
        EXPECT_EQ(registers[port].size(), 106u + 6u);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            // Records are registered under 1000000 plus the register number.
            RegisterInfo* r = registers[port][c.registerId + 1000000];
            ASSERT_NE(r, nullptr) << c.sdk;
            EXPECT_EQ(group->u.gReg.elements[i], r);
            EXPECT_EQ(r->format, c.format) << c.sdk;
            EXPECT_STREQ(r->name, c.display);
            EXPECT_STREQ(r->parameterName, c.sdk);
            EXPECT_EQ(r->accessFlags, c.access) << c.sdk;
            EXPECT_EQ(r->rangeFlags, 1);
            // Unlike static records, register records have a null unit.
            EXPECT_EQ(r->unit, nullptr) << c.sdk;
            EXPECT_EQ(r->port, port);
            // Every register record starts at 0 and steps by 1.
            if (c.format == REG_FORMAT_UINT) {
                EXPECT_EQ(r->u.uiReg.from, 0u);
                EXPECT_EQ(r->u.uiReg.to, c.to) << c.sdk;
                EXPECT_EQ(r->u.uiReg.steps, 1u);
            } else {
                EXPECT_EQ(r->u.iReg64.from, 0u);
                EXPECT_EQ(r->u.iReg64.to, c.to) << c.sdk;
                EXPECT_EQ(r->u.iReg64.steps, 1u);
            }
        }
    }
}

// Non-positive widths give 0, widths below 64 give 2^w - 1 (31 gives 2147483647), and 64 or more
// give all ones without a shift by 64 or more, which C++ leaves undefined.
TEST(DirectRegisterRecords, MaximumOfEveryWidthWithoutOverflow) {
    EXPECT_EQ(directRegisterMaximum(-3), 0u);
    EXPECT_EQ(directRegisterMaximum(0), 0u);
    EXPECT_EQ(directRegisterMaximum(31), 2147483647u);
    EXPECT_EQ(directRegisterMaximum(63), 9223372036854775807ull);
    EXPECT_EQ(directRegisterMaximum(64), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(directRegisterMaximum(std::numeric_limits<int>::max()), std::numeric_limits<uint64_t>::max());
}

TEST(DirectRegisterRecords, DesignWithoutRegistersLeavesAnEmptyGroup) {
    FakeDesign design;
    Fg_ParameterInfo info;
    RegisterInfoMap registers;
    InternalMaps maps;
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = true;
    createCatalogueRecords(info, registers, tables(), maps, sources);
    for (int port = 0; port < 4; ++port) {
        RegisterInfo* first = info.getRegisterInfo(port);
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->name, "Direct Register Access");
        // The group exists on every port even with no registers, holding no elements and adding no
        // registrations.
        EXPECT_EQ(first->u.gReg.nrOfElements, 0);
        EXPECT_EQ(registers[port].size(), 106u);
    }
}

// ---- Raw-design-parameter block ---------------------------------------------------------------------------

class RawRecords : public ::testing::Test {
  protected:
    // Process0 holds the CameraSimulator group with two integer leaves plus a field leaf and a
    // float leaf; Process1 holds enum, string, 64-bit and double leaves.
    void SetUp() override {
        process0 = tree.group("Process0");
        sim = tree.group("CameraSimulator", process0);
        // Only this group has a parameter name, so the test can check that its copy gets a string
        // of its own.
        sim->parameterName = "Process0_CameraSimulator";
        width = tree.leaf(sim, REG_FORMAT_UINT, "ImageWidth",
                          "Device1_Process0_CameraSimulator_Size_ImageWidth", 11);
        // ImageWidth runs from 0 to 65535 in steps of 8.
        width->u.uiReg = {0, 65535, 8, 0};
        width->unit = "pixel";
        offset =
            tree.leaf(sim, REG_FORMAT_INT, "Offset", "Device1_Process0_CameraSimulator_Offset_Value", 12);
        offset->u.iReg = {-5, 5, 1, 0};
        lut = tree.leaf(process0, REG_FORMAT_UINTFIELD, "LUT", "Device1_Process0_LookupTable_LUTcontent", 13);
        floating = tree.leaf(process0, REG_FORMAT_FLOAT, "Gain", "Device1_Process0_Gain", 14);
        process1 = tree.group("Process1");
        mode = tree.leaf(process1, REG_FORMAT_ENUM, "Mode", "Device1_Process1_Mode", 21);
        mode->u.eReg.nrOfElements = 2;
        mode->u.eReg.enumNames = enumNames;
        mode->u.eReg.enumValues = enumValues;
        mode->u.eReg.enumDefName = enumDefNames;
        mode->accessFlags = 3;
        text = tree.leaf(process1, REG_FORMAT_STRING, "File", "Device1_Process1_File", 22);
        // The field is a non-const char pointer, so the literal is cast.
        text->u.sReg.FileExtension = const_cast<char*>("tiff");
        big = tree.leaf(process1, REG_FORMAT_INT64, "Big", "Device1_Process1_Big", 23);
        // The signed lower bound -7 is stored in the unsigned 64-bit field.
        big->u.iReg64 = {static_cast<uint64_t>(-7), 7, 1, 0};
        dbl = tree.leaf(process1, REG_FORMAT_DOUBLE, "Rate", "Device1_Process1_Rate", 24);
        dbl->u.dReg = {0.5, 2.5, 0.25, 0};
        dbl->accessFlags = 1;
        dbl->rangeFlags = 2;
    }
    // Sets the inspect map directly instead of through buildInternalMaps and gives no design, so
    // only the raw parameter block is added.
    void build(const StringToIntMap& inspect) {
        maps.map_inspect_parameter_name_parameter_id = inspect;
        CatalogueSources sources;
        sources.rawTree = [this] { return tree.root(); };
        createCatalogueRecords(info, registers, tables(), maps, sources);
    }

    char* enumNames[2] = {const_cast<char*>("Off"), const_cast<char*>("On")};
    int enumValues[2] = {0, 1};
    // A null definition name lets the test check that the copy keeps null entries as null.
    char* enumDefNames[2] = {const_cast<char*>("FG_OFF"), nullptr};
    RawTree tree;
    RegisterInfo *process0, *sim, *width, *offset, *lut, *floating, *process1, *mode, *text, *big, *dbl;
    Fg_ParameterInfo info;
    RegisterInfoMap registers;
    InternalMaps maps;
};

TEST_F(RawRecords, CopiesSelectedLeavesUnderCopiedGroups) {
    // Only Gain and LUT are left out; the keys decide the order of the copies.
    build({{"DDSA_Device1_Process0_CameraSimulator_Offset_Value", 2000012},
           {"DDSA_Device1_Process0_CameraSimulator_Size_ImageWidth", 2000011},
           {"DDSA_Device1_Process1_Big", 2000023},
           {"DDSA_Device1_Process1_File", 2000022},
           {"DDSA_Device1_Process1_Mode", 2000021},
           {"DDSA_Device1_Process1_Rate", 2000024}});
    for (int port = 0; port < 4; ++port) {
        RegisterInfo* ds = info.getRegisterInfo(port);
        ASSERT_NE(ds, nullptr);
        EXPECT_STREQ(ds->name, "Direct DS Access");
        ASSERT_EQ(ds->u.gReg.nrOfElements, 2);
        RegisterInfo* p0 = ds->u.gReg.elements[0];
        EXPECT_STREQ(p0->name, "Process0");
        // The copied top-level group has a null parameter name.
        EXPECT_EQ(p0->parameterName, nullptr);
        ASSERT_EQ(p0->u.gReg.nrOfElements, 1);
        RegisterInfo* simCopy = p0->u.gReg.elements[0];
        EXPECT_STREQ(simCopy->name, "CameraSimulator");
        ASSERT_NE(simCopy->parameterName, nullptr);
        EXPECT_NE(simCopy->parameterName, sim->parameterName);  // a private copy
        EXPECT_STREQ(simCopy->parameterName, "Process0_CameraSimulator");
        // Both leaves of one raw group share one copied group, in key order of the map.
        ASSERT_EQ(simCopy->u.gReg.nrOfElements, 2);
        RegisterInfo* offsetCopy = simCopy->u.gReg.elements[0];
        RegisterInfo* widthCopy = simCopy->u.gReg.elements[1];
        EXPECT_STREQ(offsetCopy->parameterName, "DDSA_Device1_Process0_CameraSimulator_Offset_Value");
        EXPECT_EQ(offsetCopy->format, REG_FORMAT_INT);
        EXPECT_EQ(offsetCopy->u.iReg.from, -5);
        // The id comes from the map value.
        EXPECT_EQ(offsetCopy->id, 2000012);
        EXPECT_EQ(widthCopy->format, REG_FORMAT_UINT);
        EXPECT_EQ(widthCopy->u.uiReg.to, 65535u);
        EXPECT_EQ(widthCopy->u.uiReg.steps, 8u);
        EXPECT_STREQ(widthCopy->unit, "pixel");
        EXPECT_EQ(widthCopy->port, port);
        // The leaf copy is registered under that id on each port.
        EXPECT_EQ(registers[port][2000011], widthCopy);

        RegisterInfo* p1 = ds->u.gReg.elements[1];
        EXPECT_STREQ(p1->name, "Process1");
        // Process1's four leaves come out as Big, File, Mode, Rate, the key order of their names.
        ASSERT_EQ(p1->u.gReg.nrOfElements, 4);
        RegisterInfo* bigCopy = p1->u.gReg.elements[0];
        EXPECT_EQ(bigCopy->format, REG_FORMAT_INT64);
        // Reading the unsigned bound back as signed gives -7 again.
        EXPECT_EQ(static_cast<int64_t>(bigCopy->u.iReg64.from), -7);
        RegisterInfo* fileCopy = p1->u.gReg.elements[1];
        EXPECT_EQ(fileCopy->format, REG_FORMAT_STRING);
        EXPECT_STREQ(fileCopy->u.sReg.FileExtension, "tiff");
        EXPECT_EQ(fileCopy->unit, nullptr);
        RegisterInfo* modeCopy = p1->u.gReg.elements[2];
        EXPECT_EQ(modeCopy->format, REG_FORMAT_ENUM);
        EXPECT_EQ(modeCopy->accessFlags, 3);
        ASSERT_EQ(modeCopy->u.eReg.nrOfElements, 2);
        EXPECT_STREQ(modeCopy->u.eReg.enumNames[1], "On");
        EXPECT_EQ(modeCopy->u.eReg.enumValues[1], 1);
        EXPECT_STREQ(modeCopy->u.eReg.enumDefName[0], "FG_OFF");
        // The null definition name stays null in the copy.
        EXPECT_EQ(modeCopy->u.eReg.enumDefName[1], nullptr);
        RegisterInfo* rateCopy = p1->u.gReg.elements[3];
        EXPECT_EQ(rateCopy->format, REG_FORMAT_DOUBLE);
        EXPECT_EQ(rateCopy->accessFlags, 1);
        EXPECT_EQ(rateCopy->rangeFlags, 2);
        EXPECT_EQ(rateCopy->u.dReg.steps, 0.25);
        // Six leaf copies join the 106 static records; copied groups are not registered.
        EXPECT_EQ(registers[port].size(), 106u + 6u);
    }
}

// Float and field leaves and names absent from the tree yield no leaves, and no Process0 group is
// made just to hold nothing.
TEST_F(RawRecords, KindsThatAreNotCopiedMakeNoGroupEither) {
    build({{"DDSA_Device1_Process0_Gain", 2000014},
           {"DDSA_Device1_Process0_LookupTable_LUTcontent", 2000013},
           {"DDSA_Missing", 2000099}});
    for (int port = 0; port < 4; ++port) {
        RegisterInfo* ds = info.getRegisterInfo(port);
        ASSERT_NE(ds, nullptr);
        EXPECT_STREQ(ds->name, "Direct DS Access");
        EXPECT_EQ(ds->u.gReg.nrOfElements, 0);
        EXPECT_EQ(registers[port].size(), 106u);
    }
}

TEST_F(RawRecords, WalkEndsOnLinksThatLoopBack) {
    // Makes CameraSimulator hold its own ancestor Process0.
    tree.add(sim, process0);    // a group that holds its own ancestor
    process1->next = process0;  // and top-level links that run in a circle
    // Only Rate is selected, so Process1 alone is copied, with one leaf and no repeats despite the
    // loops.
    build({{"DDSA_Device1_Process1_Rate", 2000024}, {"DDSA_Missing", 2000099}});
    for (int port = 0; port < 4; ++port) {
        RegisterInfo* ds = info.getRegisterInfo(port);
        ASSERT_EQ(ds->u.gReg.nrOfElements, 1);
        RegisterInfo* p1 = ds->u.gReg.elements[0];
        EXPECT_STREQ(p1->name, "Process1");
        ASSERT_EQ(p1->u.gReg.nrOfElements, 1);
        EXPECT_EQ(p1->u.gReg.elements[0]->id, 2000024);
    }
}

// With a null tree the raw block is still added as an empty group; port 2 shows it.
TEST_F(RawRecords, MissingHostTreeLeavesAnEmptyGroup) {
    maps.map_inspect_parameter_name_parameter_id = {{"DDSA_Device1_Process1_Rate", 2000024}};
    CatalogueSources sources;
    sources.rawTree = [] { return static_cast<RegisterInfo*>(nullptr); };
    createCatalogueRecords(info, registers, tables(), maps, sources);
    EXPECT_STREQ(info.getRegisterInfo(2)->name, "Direct DS Access");
    EXPECT_EQ(info.getRegisterInfo(2)->u.gReg.nrOfElements, 0);
}

// With both sources, the raw block comes first, the register block second, then the ten static
// groups, twelve in all.
TEST_F(RawRecords, BothBlocksStandAfterTheStaticGroups) {
    FakeDesign design;
    design.registers = {{"Control", 16, 32, 1}};
    maps.map_inspect_parameter_name_parameter_id = {{"DDSA_Device1_Process1_Rate", 2000024}};
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = true;
    sources.rawTree = [this] { return tree.root(); };
    createCatalogueRecords(info, registers, tables(), maps, sources);
    for (int port = 0; port < 4; ++port) {
        const std::vector<std::string> names = topLevelNames(info, port);
        ASSERT_EQ(names.size(), 12u);
        EXPECT_EQ(names[0], "Direct DS Access");
        EXPECT_EQ(names[1], "Direct Register Access");
        EXPECT_EQ(names[2], "Miscellaneous");
        // 106 static records, one register record and one raw leaf make 108.
        EXPECT_EQ(registers[port].size(), 108u);
    }
}

}  // namespace
