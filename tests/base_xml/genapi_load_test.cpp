// The description of a tree holding every record kind is well formed and loads in an independent GenICam
// reader, which resolves every node the document names and reads the bounds as written.
#include <arv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "genapi_check.h"
#include "parameter_info_xml.h"
#include "test_applet.h"
#include "vexa/fg_errors.h"

namespace {

// Every record kind the add operations create, nested groups, groups sharing a name, a hidden record, the
// direct-register group and an enumeration with an entry of all bits set.
void fillEveryKind(Fg_ParameterInfo& t, int port) {
    // Four top-level groups, one of them nested three deep, cover every add operation; the tests
    // below then check which records turn into named nodes and which are left out.
    RegisterInfo* image = t.addGroupInfo(port, nullptr, "Image Format");
    t.addInfoUInt(image, "Width", "FG_WIDTH", 16, 16384, 16, 7, 1, 1, "pixel", 100, port);
    // The upper bound is the full unsigned 32-bit range, which the reader must see as 4294967295
    // and not as -1.
    t.addInfoUInt(image, "Full Range", "FG_FULL", 0, 4294967295u, 0, 3, 1, 1, nullptr, 101, port);
    t.addInfoInt(image, "X Offset", "FG_XOFFSET", -1000, 1000, 0, 3, 2, 1, "pixel", 102, port);
    // Written as -2147483647 - 1 because 2147483648 does not fit in int, so the minimum is built
    // from a literal that does.
    t.addInfoInt(image, "Shift", "FG_SHIFT", -2147483647 - 1, -1, 1, 3, 1, 1, nullptr, 0, port);
    RegisterInfo* format = t.addInfoEnum(image, "Pixel Format", "FG_FORMAT", 4, 7, 1, 1, nullptr, 103, port);
    t.addEnumNameValue(format, 0, "Gray 8 bit", 1, "FG_GRAY");
    t.addEnumNameValue(format, 1, "Gray 16 bit", 3, "FG_GRAY16");
    // An entry value of -1 sets all bits; the reader must report it as -1.
    t.addEnumNameValue(format, 2, "All", -1, "FG_ALL_BITS");
    // An entry without a symbolic name does not appear among the reader's entries, which hold only
    // the three named ones.
    t.addEnumNameValue(format, 3, "Unnamed", 7, nullptr);
    // Differs from Width only in the argument before the unit, 0 here, and its name must not
    // appear in the document.
    t.addInfoUInt(image, "Hidden", "FG_HIDDEN", 0, 1, 0, 3, 1, 0, nullptr, 104, port);

    RegisterInfo* lut = t.addGroupInfo(port, nullptr, "Lookup Table");
    t.addInfoString(lut, "Lut File", "FG_LUT_FILE", "*.txt", 3, 1, 1, nullptr, 110, port);
    // FG_LUT_VALUES is expected absent from the document; the integer and double fields below are
    // not checked by name.
    t.addInfoUIntField(lut, "Lut Values", "FG_LUT_VALUES", 256, 0, 255, 1, 3, 1, 1, nullptr, 111, port);
    t.addInfoIntField(lut, "Lut Offsets", "FG_LUT_OFFSETS", 4, -8, 8, 1, 3, 1, 1, nullptr, 112, port);
    t.addInfoDoubleField(lut, "Lut Gains", "FG_LUT_GAINS", 3, 0.0, 4.0, 0.1, 3, 1, 1, nullptr, 113, port);
    t.addInfoDouble(lut, "Gamma", "FG_GAMMA", 0.001, 4.0, 0.001, 7, 1, 1, nullptr, 114, port);

    RegisterInfo* trigger = t.addGroupInfo(port, nullptr, "Trigger");
    RegisterInfo* generator = t.addGroupInfo(port, trigger, "Pulse Form Generator 0");
    RegisterInfo* stats = t.addGroupInfo(port, generator, "Statistics");
    t.addInfoDouble(stats, "Frequency", "FG_TRIGGER_FREQUENCY", 1e-06, 1e6, 0, 1, 2, 1, "Hz", 120, port);
    // Neither FG_PULSE_COUNT nor FG_DRIFT may appear in the document.
    t.addInfoUInt64(stats, "Pulse Count", "FG_PULSE_COUNT", 0, UINT64_MAX, 1, 1, 1, 1, "pulses", 121, port);
    t.addInfoInt64(stats, "Drift", "FG_DRIFT", INT64_MIN, INT64_MAX, 1, 1, 1, 1, nullptr, 122, port);
    t.addInfoUInt(generator, "Delay", "FG_DELAY", 0, 1000, 1, 7, 1, 1, "us", 123, port);
    // A second top-level group named like the nested one; the document must still resolve the name
    // "Statistics".
    RegisterInfo* status = t.addGroupInfo(port, nullptr, "Statistics");
    t.addInfoUInt(status, "Frames", "FG_FRAMES", 0, 100, 0, 1, 1, 1, nullptr, 130, port);
    // A group and a string record, both with empty display names; FG_DESCRIPTION must still be
    // resolved.
    RegisterInfo* root = t.addGroupInfo(port, nullptr, "");
    t.addInfoString(root, "", "FG_DESCRIPTION", nullptr, 1, 1, 1, nullptr, 131, port);

    // The direct-register record DRA_Reg5 is expected absent from the document.
    RegisterInfo* dra = t.addGroupInfo(port, nullptr, "Direct Register Access");
    t.addInfoUInt(dra, "Register 5", "DRA_Reg5", 0, 4294967295u, 0, 3, 1, 1, nullptr, 1000005, port);
}

// The first call with a null buffer asks only for the size; the second fills a buffer of that
// size, and the string ends at its first NUL.
std::string documentOf(TestApplet& app, int port) {
    size_t size = 0;
    EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, port, nullptr, &size), FG_OK);
    std::vector<char> buf(size);
    EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, port, buf.data(), &size), FG_OK);
    return std::string(buf.data());
}

TEST(GenApiLoad, EveryRecordKindLoadsAndResolves) {
    TestApplet app;
    // All four ports are filled before any document is read, so each port's document must stay
    // complete next to the others.
    for (int port = 0; port < 4; ++port) {
        fillEveryKind(app.tree(), port);
    }
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE(port);
        const std::string xml = documentOf(app, port);
        const vexa::test::GenApiReport report = vexa::test::checkGenApiXml(xml);
        EXPECT_TRUE(report.ok()) << report.summary();
        for (const char* name :
             {"Root", "ImageFormat", "LookupTable", "PulseFormGenerator0", "Statistics", "FG_WIDTH",
              "FG_WIDTH_Reg", "FG_XOFFSET", "FG_SHIFT", "FG_FORMAT", "FG_FORMAT_Reg", "FG_LUT_FILE",
              "FG_GAMMA", "FG_GAMMA_Reg", "FG_TRIGGER_FREQUENCY", "FG_DELAY", "FG_FRAMES", "FG_DESCRIPTION",
              "DevicePort"}) {
            // Each listed name must resolve in the checker, including generated register nodes
            // such as FG_WIDTH_Reg and the DevicePort.
            EXPECT_NE(std::find(report.names.begin(), report.names.end(), name), report.names.end()) << name;
        }
        // The group "Trigger" holds no leaf of its own and gives no category.
        for (const char* name :
             {"Trigger", "FG_HIDDEN", "FG_LUT_VALUES", "FG_PULSE_COUNT", "FG_DRIFT", "DRA_Reg5"}) {
            EXPECT_EQ(std::find(report.names.begin(), report.names.end(), name), report.names.end()) << name;
        }
    }
}

// The reader takes the written bounds as the numbers the records hold, signed ones included.
TEST(GenApiLoad, ReaderSeesTheRecordBounds) {
    TestApplet app;
    fillEveryKind(app.tree(), 0);
    const std::string xml = documentOf(app, 0);
    // A second, independent reader parses the same text; a null device is enough for reading
    // bounds.
    ArvGc* gc = arv_gc_new(nullptr, xml.data(), xml.size());
    ASSERT_NE(gc, nullptr);

    const struct {
        const char* name;
        int64_t min;
        int64_t max;
    } integers[] = {
        {"FG_WIDTH", 16, 16384},
        {"FG_FULL", 0, 4294967295},
        {"FG_XOFFSET", -1000, 1000},
        {"FG_SHIFT", INT32_MIN, -1},
    };
    for (const auto& c : integers) {
        ArvGcNode* node = arv_gc_get_node(gc, c.name);
        ASSERT_TRUE(node != nullptr && ARV_IS_GC_INTEGER(node)) << c.name;
        GError* error = nullptr;
        EXPECT_EQ(arv_gc_integer_get_min(ARV_GC_INTEGER(node), &error), c.min) << c.name;
        EXPECT_EQ(arv_gc_integer_get_max(ARV_GC_INTEGER(node), &error), c.max) << c.name;
        EXPECT_EQ(error, nullptr) << c.name;
        // Clears any error left so the next record starts with a null error.
        g_clear_error(&error);
    }

    ArvGcNode* gamma = arv_gc_get_node(gc, "FG_GAMMA");
    ASSERT_TRUE(gamma != nullptr && ARV_IS_GC_FLOAT(gamma));
    GError* error = nullptr;
    EXPECT_DOUBLE_EQ(arv_gc_float_get_min(ARV_GC_FLOAT(gamma), &error), 0.001);
    EXPECT_DOUBLE_EQ(arv_gc_float_get_max(ARV_GC_FLOAT(gamma), &error), 4.0);
    EXPECT_EQ(error, nullptr);
    g_clear_error(&error);

    ArvGcNode* format = arv_gc_get_node(gc, "FG_FORMAT");
    ASSERT_TRUE(format != nullptr && ARV_IS_GC_ENUMERATION(format));
    const GSList* entries = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(format));
    std::vector<std::pair<std::string, int64_t>> seen;
    for (const GSList* e = entries; e != nullptr; e = e->next) {
        ArvGcEnumEntry* entry = ARV_GC_ENUM_ENTRY(e->data);
        GError* entryError = nullptr;
        seen.emplace_back(arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(entry)),
                          arv_gc_enum_entry_get_value(entry, &entryError));
        g_clear_error(&entryError);
    }
    // Sorted by value because the reader's entry order is not part of what is checked.
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"FG_ALL_BITS", -1}, {"FG_GRAY", 1}, {"FG_GRAY16", 3}};
    EXPECT_EQ(seen, expected);
    // Frees the reader's tree once all nodes taken from it are no longer used.
    g_object_unref(gc);
}

// The checker itself tells broken documents apart.
TEST(GenApiCheck, FindsBrokenDocuments) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<RegisterDescription ModelName=\"M\" VendorName=\"V\" "
        "StandardNameSpace=\"None\" SchemaMajorVersion=\"1\" SchemaMinorVersion=\"0\" "
        "SchemaSubMinorVersion=\"1\" "
        "MajorVersion=\"1\" MinorVersion=\"0\" SubMinorVersion=\"0\" ProductGuid=\"0\" VersionGuid=\"0\" "
        "xmlns=\"http://www.genicam.org/GenApi/Version_1_0\">\n";
    const std::string tail = "<Port Name=\"DevicePort\"></Port>\n</RegisterDescription>\n";
    // A bare Root category between head and tail is the smallest document the checker accepts.
    const std::string sound = "<Category Name='Root' NameSpace='Standard'>\n</Category>\n";

    const vexa::test::GenApiReport good = vexa::test::checkGenApiXml(head + sound + tail);
    EXPECT_TRUE(good.ok()) << good.summary();

    // A pFeature that names no node must be reported as exactly that one unresolved name.
    const vexa::test::GenApiReport dangling = vexa::test::checkGenApiXml(
        head + "<Category Name='Root' NameSpace='Standard'>\n<pFeature>Missing</pFeature>\n</Category>\n" +
        tail);
    EXPECT_FALSE(dangling.ok());
    EXPECT_EQ(dangling.unresolved, std::vector<std::string>{"Missing"});

    const vexa::test::GenApiReport malformed =
        vexa::test::checkGenApiXml(head + "<Category Name='Root'>\n<pFeature>A</Category>\n" + tail);
    EXPECT_FALSE(malformed.wellFormed);
    EXPECT_FALSE(malformed.ok());

    // Well formed but without a Root category, the document is still rejected.
    const vexa::test::GenApiReport noRoot = vexa::test::checkGenApiXml(head + tail);
    EXPECT_FALSE(noRoot.ok());
}

}  // namespace
