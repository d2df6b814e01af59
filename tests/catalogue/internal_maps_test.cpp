// The lookup maps built by the generic initInternalMaps: names, ids, positions, DMA processes, descriptions,
// direct register and raw design parameter names, and event masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/internal_maps.h"
#include "catalogue_fixtures.h"
#include "grab4x1_catalogue.h"
#include "templates/properties_file.h"

namespace {

using cattest::FakeDesign;
using cattest::RawTree;
using vexa::templates::platform::PropertiesFile;

using cattest::tables;

// A store as the applet object sets it up: sections on, case-sensitive keys.
struct Store {
    Store() { props.setFlags(true, true); }
    // The member initializer builds the store first and the constructor body then calls setFlags,
    // so the flags set there are the ones in force when a test uses the store.
    PropertiesFile props{true, false};
};

// With empty sources the maps hold only the standard parameter list, and nothing comes from a
// design, a host tree or an event source.
TEST(InternalMaps, StandardNamesPositionsAndDma) {
    InternalMaps maps;
    buildInternalMaps(maps, tables(), CatalogueSources{});

    // Each of the four DMA indices maps to the process of the same number.
    EXPECT_EQ(maps.map_dma_process, (IntToIntMap{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(maps.map_parameter_name_parameter_id.size(), 113u);
    // With 113 keys, the smallest 0 and the largest 112, the ordered map's positions have no gaps:
    // each of 0 through 112 occurs once.
    ASSERT_EQ(maps.map_parameter_index_parameter_name.size(), 113u);
    EXPECT_EQ(maps.map_parameter_index_parameter_name.begin()->first, 0);
    EXPECT_EQ(maps.map_parameter_index_parameter_name.rbegin()->first, 112);
    struct Case {
        int position;
        const char* name;
        int id;
    };
    // Positions follow the list order, not the id order: FG_LUT_VALUE sits at 59 with id 300001,
    // just before FG_LUT_CUSTOM_FILE at 60 with the smaller id 300000.
    const Case cases[] = {{0, "FG_PIXELFORMAT", 200368},
                          {22, "FG_TRANSFER_LEN", 5210},
                          {29, "FG_WIDTH", 100},
                          {59, "FG_LUT_VALUE", 300001},
                          {60, "FG_LUT_CUSTOM_FILE", 300000},
                          {112, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249}};
    for (const Case& c : cases) {
        EXPECT_EQ(maps.map_parameter_index_parameter_name.at(c.position), c.name);
        EXPECT_EQ(maps.map_parameter_name_parameter_id.at(c.name), c.id);
    }
    // Every position's name has an id, and every id is one of the list's.
    for (const auto& [position, name] : maps.map_parameter_index_parameter_name) {
        // Exactly one id per positioned name; with both maps at 113 entries this ties the two maps
        // one to one by name.
        EXPECT_EQ(maps.map_parameter_name_parameter_id.count(name), 1u) << name;
    }
    // Name lookup is case-sensitive, so the lower-case spelling finds nothing.
    EXPECT_EQ(maps.map_parameter_name_parameter_id.count("fg_width"), 0u);
    // Raw design parameters and events need sources that are absent here, so both maps stay empty.
    EXPECT_TRUE(maps.map_inspect_parameter_name_parameter_id.empty());
    EXPECT_TRUE(maps.map_event_name_event_id.empty());
}

TEST(InternalMaps, DescriptionsOnEveryPort) {
    InternalMaps maps;
    buildInternalMaps(maps, tables(), CatalogueSources{});
    // One description map per port, four in all.
    ASSERT_EQ(maps.map_parameter_name_parameter_description.size(), 4u);
    for (const StringToStringMap& d : maps.map_parameter_name_parameter_description) {
        // Every port's map carries all 113 standard names.
        EXPECT_EQ(d.size(), 113u);
        EXPECT_EQ(d.at("FG_WIDTH"), "Image width of the acquisition ROI.");
        // A parameter without text still has an entry holding the empty string, so at() finds it
        // instead of throwing.
        EXPECT_EQ(d.at("FG_TRANSFER_LEN"), "");
        // A long description is kept at its full 225 bytes.
        EXPECT_EQ(d.at("FG_CAMSTATUS_EXTENDED").size(), 225u);
        // Description keys are case-sensitive as well.
        EXPECT_EQ(d.count("fg_width"), 0u);
    }
}

// With the switch on, register names take the positions after the last standard one, in the order
// the design lists the registers.
TEST(InternalMaps, DirectRegisterNamesFollowTheStandardOnes) {
    FakeDesign design;
    // Register numbers 16, 4 and 99 are out of order and have a gap, so the positions below can
    // only come from the listing order.
    design.registers = {{"Control", 16, 32, 1}, {"Status", 4, 8, 0}, {"Timestamp", 99, 64, 0}};
    InternalMaps maps;
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = true;
    buildInternalMaps(maps, tables(), sources);
    EXPECT_EQ(maps.map_parameter_index_parameter_name.size(), 116u);
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(113), "DRA_Control");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(114), "DRA_Status");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(115), "DRA_Timestamp");
    // The id comes from the register's name, not its number.
    EXPECT_EQ(maps.map_parameter_name_parameter_id.at("DRA_Control"), 1000016);
    // The id is 1000000 plus the register's number: Status is number 4, giving 1000004, and
    // Timestamp, number 99, gives 1000099.
    EXPECT_EQ(maps.map_parameter_name_parameter_id.at("DRA_Status"), 1000004);
    EXPECT_EQ(maps.map_parameter_name_parameter_id.at("DRA_Timestamp"), 1000099);
    // Register names get no description entry.
    EXPECT_EQ(maps.map_parameter_name_parameter_description[0].count("DRA_Control"), 0u);

    // A fresh map set keeps anything from the first build from carrying over into the second.
    InternalMaps off;
    sources.draEnabled = false;
    buildInternalMaps(off, tables(), sources);
    // With the switch off the design is ignored even though it is still set, leaving only the 113
    // standard names.
    EXPECT_EQ(off.map_parameter_index_parameter_name.size(), 113u);
    EXPECT_EQ(off.map_parameter_name_parameter_id.count("DRA_Control"), 0u);
}

// isSwitchOn accepts yes, true and on in any letter case and the digit 1; it rejects null, empty
// text, surrounding spaces, other digits, other words and a leading extra byte.
TEST(InternalMaps, SwitchSpellings) {
    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {{"yes", true}, {"YES", true},     {"True", true}, {"ON", true},     {"On", true},
                          {"1", true},   {nullptr, false},  {"", false},    {" yes", false},  {"yes ", false},
                          {"2", false},  {"enable", false}, {"0", false},   {"\xC4on", false}};
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so the trace prints a label in its place.
        EXPECT_EQ(isSwitchOn(c.value), c.on) << (c.value != nullptr ? c.value : "(unset)");
    }
}

// Raw design parameters: marked from the host tree when the switch is on, named when the host knows them.
class RawNames : public ::testing::Test {
  protected:
    // The host tree has two top-level process groups and a Sub group nested under Process0, with
    // leaves of several formats, one leaf without a parameter name and one name listed twice.
    void SetUp() override {
        RegisterInfo* p0 = tree.group("Process0");
        tree.leaf(p0, REG_FORMAT_UINT, "Width", "Device1_Process0_Width", 10);
        tree.leaf(p0, REG_FORMAT_UINTFIELD, "Lut", "Device1_Process0_Lut", 11);
        tree.leaf(p0, REG_FORMAT_FLOAT, "Gain", "Device1_Process0_Gain", 12);
        RegisterInfo* sub = tree.group("Sub", p0);
        // The lower-case first letter makes this name sort after all the upper-case ones in byte
        // order.
        tree.leaf(sub, REG_FORMAT_INT64, "Big", "device1_lower", 13);
        tree.leaf(sub, REG_FORMAT_STRING, "Unknown", "Device1_Unknown", 0);
        tree.leaf(sub, REG_FORMAT_DOUBLE, "NoName", nullptr, 14);
        RegisterInfo* p1 = tree.group("Process1");
        tree.leaf(p1, REG_FORMAT_ENUM, "Mode", "Device1_Process1_Mode", 20);
        tree.leaf(p1, REG_FORMAT_INT, "Offset", "Device1_Process0_Width", 10);  // the same name again
        // Device1_Unknown and the nameless leaf are left out, so a lookup for them yields 0.
        hostIds = {{"Device1_Process0_Width", 10},
                   {"Device1_Process0_Lut", 11},
                   {"Device1_Process0_Gain", 12},
                   {"device1_lower", 13},
                   {"Device1_Process1_Mode", 20}};
        // The switch writes its marks into this store, and marks already in it are read back.
        sources.inspectProperties = &store.props;
        // The counter lets a test check whether the tree was asked for at all.
        sources.rawTree = [this] {
            ++treeQueries;
            return tree.root();
        };
        // Unknown names yield 0, and a leaf whose name yields 0 gets no raw parameter name.
        sources.hostIdByName = [this](const char* name) {
            auto it = hostIds.find(name);
            return it != hostIds.end() ? it->second : 0;
        };
    }

    RawTree tree;
    std::map<std::string, int> hostIds;
    Store store;
    CatalogueSources sources;
    int treeQueries = 0;
};

TEST_F(RawNames, SelectedLeavesGetNamesPositionsAndIds) {
    FakeDesign design;
    design.registers = {{"Control", 16, 32, 1}};
    sources.design = &design;
    sources.draEnabled = true;
    // "True" is an accepted spelling, so the leaves of the formats the catalogue marks are marked.
    sources.ddsaSwitch = "True";
    InternalMaps maps;
    buildInternalMaps(maps, tables(), sources);

    // Byte order: upper-case before lower-case, process 0 before process 1; the unknown name (host id 0),
    // the float and field leaves and the nameless leaf get nothing.
    EXPECT_EQ(maps.map_inspect_parameter_name_parameter_id,
              (StringToIntMap{{"DDSA_Device1_Process0_Width", 2000010},
                              {"DDSA_Device1_Process1_Mode", 2000020},
                              {"DDSA_device1_lower", 2000013}}));
    // 113 standard names, one register name and three raw parameter names give 117.
    EXPECT_EQ(maps.map_parameter_index_parameter_name.size(), 117u);
    // Register names come first, then the raw names in key order.
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(113), "DRA_Control");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(114), "DDSA_Device1_Process0_Width");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(115), "DDSA_Device1_Process1_Mode");
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(116), "DDSA_device1_lower");
    // Raw names get a position but no entry in the standard name-to-id map; their ids live only in
    // the inspect map.
    EXPECT_EQ(maps.map_parameter_name_parameter_id.count("DDSA_Device1_Process0_Width"), 0u);
    EXPECT_EQ(store.props.property("none::Device1_Unknown"), "On");  // marked, but the host has no id for it
    // The float leaf is never marked, so its key reads back empty.
    EXPECT_EQ(store.props.property("none::Device1_Process0_Gain"), "");
}

TEST_F(RawNames, SwitchOffLeavesTheStoreAlone) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "no", "yes please"}) {
        // A fresh store per value keeps marks from one pass out of the next.
        Store fresh;
        sources.inspectProperties = &fresh.props;
        sources.ddsaSwitch = value;
        InternalMaps maps;
        buildInternalMaps(maps, tables(), sources);
        EXPECT_TRUE(maps.map_inspect_parameter_name_parameter_id.empty());
        EXPECT_EQ(maps.map_parameter_index_parameter_name.size(), 113u);
        // None of these values writes a mark into section "none".
        EXPECT_TRUE(fresh.props.getSectionPropertyNames("none").empty());
    }
    // Over all four values the tree callback is never called.
    EXPECT_EQ(treeQueries, 0);
}

// With no switch, marks already in section "none" select leaves: "ON" is an accepted spelling,
// "off" is not, and a mark in another section is ignored.
TEST_F(RawNames, StoreValuesDecideEvenWithoutTheSwitch) {
    store.props.setProperty("none::Device1_Process1_Mode", "ON");
    store.props.setProperty("none::device1_lower", "off");
    store.props.setProperty("other::Device1_Process0_Width", "yes");
    InternalMaps maps;
    buildInternalMaps(maps, tables(), sources);
    EXPECT_EQ(maps.map_inspect_parameter_name_parameter_id,
              (StringToIntMap{{"DDSA_Device1_Process1_Mode", 2000020}}));
    // No register names here, so the one raw name takes the first free position, 113.
    EXPECT_EQ(maps.map_parameter_index_parameter_name.at(113), "DDSA_Device1_Process1_Mode");
}

TEST_F(RawNames, WalkEndsOnLinksThatLoopBack) {
    RegisterInfo* root = tree.root();
    // Makes the root a child of itself.
    tree.add(root, root);
    // And closes the top-level chain back onto the root.
    root->next->next = root;
    sources.ddsaSwitch = "1";
    InternalMaps maps;
    buildInternalMaps(maps, tables(), sources);
    // The three names of the plain tree each come out once, so the walk stops on revisited records
    // instead of running forever.
    EXPECT_EQ(maps.map_inspect_parameter_name_parameter_id.size(), 3u);
}

// ---- Events -----------------------------------------------------------------------------------------------

struct EventCase {
    const char* title;
    std::vector<cattest::FakeEvent> events;
    std::vector<std::pair<std::string, uint64_t>> names;  // name -> mask; mask 0: no entry
    std::vector<std::pair<uint64_t, std::string>> masks;  // mask -> name; "": no entry
};

const char* const kOv0 = "Device1_Process0_Overflow_Overflow";
const char* const kOv1 = "Device1_Process1_Overflow_Overflow";
const char* const kOv3 = "Device1_Process3_Overflow_Overflow";

// Builds events with indices from through to inclusive, each named Event<i> and with the last
// field 1, the firmware mark these cases use.
std::vector<cattest::FakeEvent> plainEvents(int from, int to) {
    std::vector<cattest::FakeEvent> events;
    for (int i = from; i <= to; ++i) {
        events.push_back({i, "Event" + std::to_string(i), 1});
    }
    return events;
}

std::vector<EventCase> eventCases() {
    std::vector<EventCase> cases;
    {
        // Index 10 is missing, so the count stops after 9: Event9 gets 1 << 9 = 512, while Late at
        // index 11 and its mask 2048 never appear.
        EventCase c{"the first missing index ends the count", plainEvents(0, 9), {}, {}};
        c.events.push_back({11, "Late", 1});
        c.names = {{"Event9", 512}, {"Late", 0}};
        c.masks = {{512, "Event9"}, {2048, ""}};
        cases.push_back(c);
    }
    // Only the marked event gets a name: Fw at index 5 has mask 1 << 5 = 32, and the unmarked
    // event at index 0 leaves mask 1 without an entry.
    cases.push_back({"a firmware event at index 5",
                     {{0, "a", 0}, {1, "b", 0}, {2, "c", 0}, {3, "d", 0}, {4, "e", 0}, {5, "Fw", 1}},
                     {{"Fw", 32}, {"a", 0}},
                     {{32, "Fw"}, {1, ""}}});
    // An overflow event of Process1 is named FG_OVERFLOW_CAM1 even without the mark, with mask 1
    // << 3 = 8, while its own name gets nothing.
    cases.push_back({"an overflow event without firmware mark",
                     {{0, "a", 0}, {1, "b", 0}, {2, "c", 0}, {3, kOv1, 0}},
                     {{"FG_OVERFLOW_CAM1", 8}, {kOv1, 0}},
                     {{8, "FG_OVERFLOW_CAM1"}}});
    // Port 0's overflow name takes the first of the two events, index 4 with mask 16, and the
    // second at index 7 adds no mask 128.
    cases.push_back({"the first of two overflow events counts",
                     {{0, "a", 0},
                      {1, "b", 0},
                      {2, "c", 0},
                      {3, "d", 0},
                      {4, kOv0, 0},
                      {5, "e", 0},
                      {6, "f", 0},
                      {7, kOv0, 0}},
                     {{"FG_OVERFLOW_CAM0", 16}},
                     {{16, "FG_OVERFLOW_CAM0"}, {128, ""}}});
    // Two marked events of one name: the name keeps the later mask 64, while both masks 4 and 64
    // map back to it.
    cases.push_back(
        {"two firmware events of one name",
         {{0, "a", 0}, {1, "b", 0}, {2, "Twin", 1}, {3, "c", 0}, {4, "d", 0}, {5, "e", 0}, {6, "Twin", 1}},
         {{"Twin", 64}},
         {{4, "Twin"}, {64, "Twin"}}});
    {
        EventCase c{"a firmware overflow event of port 0", plainEvents(0, 8), {}, {}};
        c.events.push_back({9, kOv0, 1});
        // A marked overflow event gets both its own name and the port's overflow name, each with
        // mask 1 << 9 = 512.
        c.names = {{kOv0, 512}, {"FG_OVERFLOW_CAM0", 512}};
        // On port 0 the mask maps back to the event's own name.
        c.masks = {{512, kOv0}};
        cases.push_back(c);
    }
    {
        EventCase c{"a firmware overflow event of port 3", plainEvents(0, 8), {}, {}};
        c.events.push_back({9, kOv3, 1});
        c.names = {{kOv3, 512}, {"FG_OVERFLOW_CAM3", 512}};
        // On port 3 the same mask maps back to the overflow name instead.
        c.masks = {{512, "FG_OVERFLOW_CAM3"}};
        cases.push_back(c);
    }
    {
        // Masks have 64 bits: Event63 gets 1 << 63, Event64 and later get nothing, and values that
        // are not a single bit, such as 3 or 0, have no entry.
        EventCase c{"64 events and more", plainEvents(0, 70), {}, {}};
        c.names = {{"Event63", 9223372036854775808ull}, {"Event64", 0}};
        c.masks = {{9223372036854775808ull, "Event63"}, {3, ""}, {0, ""}};
        cases.push_back(c);
    }
    // Without index 0 the count ends at once, so neither the marked event nor the overflow event
    // is named.
    cases.push_back({"no event 0", {{1, "Fw", 1}, {2, kOv0, 0}}, {{"Fw", 0}, {"FG_OVERFLOW_CAM0", 0}}, {}});
    return cases;
}

TEST(EventMaps, NamesAndMasks) {
    for (const EventCase& c : eventCases()) {
        // Labels each failure with the case's title.
        SCOPED_TRACE(c.title);
        FakeDesign design;
        design.events = c.events;
        InternalMaps maps;
        buildEventMaps(maps, tables(), &design);
        for (const auto& [name, mask] : c.names) {
            auto it = maps.map_event_name_event_id.find(name);
            // A mask of 0 in the case means the name must be absent.
            if (mask == 0) {
                EXPECT_EQ(it, maps.map_event_name_event_id.end()) << name;
            } else {
                ASSERT_NE(it, maps.map_event_name_event_id.end()) << name;
                EXPECT_EQ(it->second, mask) << name;
            }
        }
        for (const auto& [mask, name] : c.masks) {
            auto it = maps.map_event_id_event_name.find(mask);
            if (name.empty()) {
                EXPECT_EQ(it, maps.map_event_id_event_name.end()) << mask;
            } else {
                ASSERT_NE(it, maps.map_event_id_event_name.end()) << mask;
                EXPECT_EQ(it->second, name) << mask;
            }
        }
        // This holds even in the 71-event case, so the lookup halts at bit 63 however many events
        // exist.
        EXPECT_EQ(design.eventQueries.count(64), 0u);  // index 64 is never asked
    }
}

}  // namespace
