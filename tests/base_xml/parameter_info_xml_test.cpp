// The GenApi XML description: document layout, templates per record kind, categories, filters, and the size
// query and copy protocol of Fg_getParameterInfoXML.
#include "parameter_info_xml.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "test_applet.h"
#include "vexa/fg_errors.h"

namespace {

// Builds one port's description straight from the applet's tree, outside the size and copy
// protocol. The XmlProtocol tests compare the protocol's output with this result.
std::string build(TestApplet& app, int port = 0) {
    return ParameterInfoBuilderXML(app.tree(), app, port).build();
}

bool has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

// The part of the document between the header and the categories.
std::string descriptions(const std::string& doc) {
    // The header ends with the schema location line; descriptions start right after it and run up
    // to the Root category.
    const std::string headerEnd = "GenApiSchema_Version_1_0.xsd\">\n";
    const size_t start = doc.find(headerEnd) + headerEnd.size();
    return doc.substr(start, doc.find("<Category Name='Root'") - start);
}

// The categories part, up to the port node.
std::string categories(const std::string& doc) {
    // The categories run from Root up to the port node, which closes the document.
    const size_t start = doc.find("<Category Name='Root'");
    return doc.substr(start, doc.find("<Port Name=") - start);
}

TEST(ParameterInfoXml, WholeDocumentOfOneRecord) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "Image");
    // Access 3 gives RW; the unit pixel never appears in the document, and id 100 becomes the
    // register address.
    t.addInfoUInt(g, "Width", "FG_WIDTH", 16, 16384, 16, 3, 1, 1, "pixel", 100, 0);

    // Register node before feature node; the id gives the Address, with length 4 and Sign Signed
    // even for an unsigned record. Each description ends with a newline and then a carriage
    // return. Root lists the top-level group, and that group's category lists the feature by its
    // parameter name.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "\n"
        "<RegisterDescription\n"
        "ModelName=\"Grab4x1FrameMono8\"\n"
        "VendorName=\"Corvane\"\n"
        "StandardNameSpace=\"None\"\n"
        "SchemaMajorVersion=\"1\"\n"
        "SchemaMinorVersion=\"0\"\n"
        "SchemaSubMinorVersion=\"1\"\n"
        "MajorVersion=\"1\"\n"
        "MinorVersion=\"0\"\n"
        "SubMinorVersion=\"0\"\n"
        "ProductGuid=\"0\"\n"
        "VersionGuid=\"0\"\n"
        "xmlns=\"http://www.genicam.org/GenApi/Version_1_0\"\n"
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "xsi:schemaLocation=\"http://www.genicam.org/GenApi/Version_1_0 GenApiSchema_Version_1_0.xsd\">\n"
        "<IntReg Name=\"FG_WIDTH_Reg\">\n"
        "<Address>100</Address>\n"
        "<Length>4</Length>\n"
        "<AccessMode>RW</AccessMode>\n"
        "<pPort>DevicePort</pPort>\n"
        "<Sign>Signed</Sign>\n"
        "<Endianess>LittleEndian</Endianess>\n"
        "</IntReg>\n"
        "<Integer Name='FG_WIDTH'>\n"
        "<Description>Width</Description>\n"
        "<pValue>FG_WIDTH_Reg</pValue>\n"
        "<Min>16</Min>\n"
        "<Max>16384</Max>\n"
        "<Inc>16</Inc>\n"
        "</Integer>\n\r"
        "<Category Name='Root' NameSpace='Standard' >\n"
        "<pFeature>Image</pFeature>\n"
        "</Category>\n"
        "<Category Name='Image'  >\n"
        "<pFeature>FG_WIDTH</pFeature>\n"
        "</Category>\n"
        "<Port Name=\"DevicePort\"></Port>\n"
        "</RegisterDescription>\n";
    EXPECT_EQ(build(app), expected);
}

TEST(ParameterInfoXml, IntegerBoundsAreWrittenAsTheNumbersTheyStandFor) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "G");
    // A step of 0 leaves out the Inc line, as the FG_OFFSET expectation shows.
    t.addInfoInt(g, "Offset", "FG_OFFSET", -1000, 1000, 0, 3, 1, 1, nullptr, 7, 0);
    t.addInfoInt(g, "Neg", "FG_NEG", INT_MIN, -1, -2, 3, 1, 1, nullptr, 8, 0);
    t.addInfoUInt(g, "Full", "FG_FULL", 0, UINT_MAX, 1, 3, 1, 1, nullptr, 9, 0);
    const std::string d = descriptions(build(app));

    EXPECT_TRUE(
        has(d,
            "<Integer Name='FG_OFFSET'>\n<Description>Offset</Description>\n<pValue>FG_OFFSET_Reg</pValue>\n"
            "<Min>-1000</Min>\n<Max>1000</Max>\n</Integer>\n\r"));
    // INT_MIN and a negative step are printed as signed 32-bit values.
    EXPECT_TRUE(has(d, "<Min>-2147483648</Min>\n<Max>-1</Max>\n<Inc>-2</Inc>\n"));
    // UINT_MAX is printed as 4294967295.
    EXPECT_TRUE(has(d, "<Min>0</Min>\n<Max>4294967295</Max>\n<Inc>1</Inc>\n"));
    // No bound may appear as a negative value written as an unsigned 64-bit number.
    EXPECT_FALSE(has(d, "18446744073709"));
}

TEST(ParameterInfoXml, FloatRegisterWithoutStepAndRecordWithoutAddress) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "G");
    // Id 0 gives a register without an Address line, and access 1 gives mode RO; neither the step
    // 0.5 nor the unit Hz is written.
    t.addInfoDouble(g, "Rate", "FG_RATE", 0.001, 4000, 0.5, 1, 1, 1, "Hz", 0, 0);
    const std::string d = descriptions(build(app));
    // Floats use length 8, no Sign line, double quotes around the feature name, and never an Inc
    // line.
    EXPECT_EQ(d,
              "<FloatReg Name=\"FG_RATE_Reg\">\n"
              "<Length>8</Length>\n"
              "<AccessMode>RO</AccessMode>\n"
              "<pPort>DevicePort</pPort>\n"
              "<Endianess>LittleEndian</Endianess>\n"
              "</FloatReg>\n"
              "<Float Name=\"FG_RATE\">\n"
              "<Description>Rate</Description>\n"
              "<pValue>FG_RATE_Reg</pValue>\n"
              "<Min>0.001</Min>\n"
              "<Max>4000</Max>\n"
              "</Float>\n\r");
}

TEST(ParameterInfoXml, AccessModeFromReadAndWriteFlags) {
    const struct {
        int flags;
        const char* mode;
    } cases[] = {{1, "RO"}, {3, "RW"}, {7, "RW"}, {2, "WO"}, {6, "WO"}, {5, "RO"}, {4, ""}, {0, ""}};
    for (const auto& c : cases) {
        TestApplet app;
        RegisterInfo* g = app.tree().addGroupInfo(0, nullptr, "G");
        // A string record is written as a single StringReg named by its parameter name without the
        // _Reg suffix, with length 4096 and no feature node.
        app.tree().addInfoString(g, "", "FG_S", nullptr, c.flags, 1, 1, nullptr, 3, 0);
        EXPECT_EQ(descriptions(build(app)),
                  std::string("<StringReg Name=\"FG_S\">\n<Address>3</Address>\n<Length>4096</Length>\n"
                              "<AccessMode>") +
                      c.mode + "</AccessMode>\n<pPort>DevicePort</pPort>\n</StringReg>\n\r")
            << c.flags;
    }
}

TEST(ParameterInfoXml, EnumerationEntriesInAscendingSignedOrder) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "G");
    // Seven entries, all filled below; access 7 gives RW.
    RegisterInfo* en = t.addInfoEnum(g, "Mode", "FG_MODE", 7, 7, 1, 1, nullptr, 40, 0);
    t.addEnumNameValue(en, 0, "One", 1, "FG_ONE");
    t.addEnumNameValue(en, 1, "Two", 2, "FG_TWO");
    t.addEnumNameValue(en, 2, "Four", 4, "FG_FOUR");
    t.addEnumNameValue(en, 3, "Three", 3, "FG_THREE");
    // An entry without a symbolic name is left out of the document.
    t.addEnumNameValue(en, 4, "Hidden", 9, nullptr);
    // 0xFFFFFFFF passed as int is -1, so it sorts first.
    t.addEnumNameValue(en, 5, "All", static_cast<int>(0xFFFFFFFFu), "FG_ALL");
    // Value 2 appears twice, and the expected list keeps only FG_TWO_B, the later entry.
    t.addEnumNameValue(en, 6, "Two again", 2, "FG_TWO_B");
    const std::string d = descriptions(build(app));

    std::string entries;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int>>{
             {"FG_ALL", -1}, {"FG_ONE", 1}, {"FG_TWO_B", 2}, {"FG_THREE", 3}, {"FG_FOUR", 4}}) {
        entries += std::string("<EnumEntry Name=\"") + name + "\">\n<Value>" + std::to_string(value) +
                   "</Value>\n</EnumEntry>\n";
    }
    // For an enumeration the feature node comes first, then a blank line, then an IntReg with Sign
    // Unsigned.
    EXPECT_EQ(d, "<Enumeration Name='FG_MODE'>\n<Description>Mode</Description>\n" + entries +
                     "<pValue>FG_MODE_Reg</pValue>\n</Enumeration>\n\n"
                     "<IntReg Name=\"FG_MODE_Reg\">\n<Address>40</Address>\n<Length>4</Length>\n"
                     "<AccessMode>RW</AccessMode>\n<pPort>DevicePort</pPort>\n<Sign>Unsigned</Sign>\n"
                     "<Endianess>LittleEndian</Endianess>\n</IntReg>\n\r");
}

TEST(ParameterInfoXml, RecordsLeftOut) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "Visible");
    RegisterInfo* dra = t.addGroupInfo(0, nullptr, "Direct Register Access");
    RegisterInfo* inDra = t.addGroupInfo(0, dra, "Inner");
    RegisterInfo* kinds = t.addGroupInfo(0, nullptr, "Kinds");
    // Visibility 0 leaves this record out.
    t.addInfoUInt(g, "Hidden", "FG_HIDDEN", 0, 1, 0, 3, 1, 0, nullptr, 1, 0);
    // A leaf directly under the group named Direct Register Access, left out.
    t.addInfoUInt(dra, "Reg", "DRA_REG", 0, 1, 0, 3, 1, 1, nullptr, 1000001, 0);
    t.addInfoUInt(inDra, "Inner", "FG_INNER", 0, 1, 0, 3, 1, 1, nullptr, 2,
                  0);  // only the direct parent counts
    // 64-bit records and field records are not described at all.
    t.addInfoUInt64(kinds, "U64", "FG_U64", 0, 1, 0, 3, 1, 1, nullptr, 3, 0);
    t.addInfoInt64(kinds, "I64", "FG_I64", 0, 1, 0, 3, 1, 1, nullptr, 4, 0);
    t.addInfoUIntField(kinds, "UF", "FG_UF", 4, 0, 1, 0, 3, 1, 1, nullptr, 5, 0);
    t.addInfoIntField(kinds, "IF", "FG_IF", 4, 0, 1, 0, 3, 1, 1, nullptr, 6, 0);
    t.addInfoDoubleField(kinds, "DF", "FG_DF", 4, 0, 1, 0, 3, 1, 1, nullptr, 7, 0);
    const std::string doc = build(app);

    // Neither the register nor the feature of a left-out record shows up anywhere, including the
    // categories.
    for (const char* name : {"FG_HIDDEN", "DRA_REG", "FG_U64", "FG_I64", "FG_UF", "FG_IF", "FG_DF"}) {
        EXPECT_FALSE(has(doc, name)) << name;
    }
    EXPECT_EQ(descriptions(doc),
              "<IntReg Name=\"FG_INNER_Reg\">\n<Address>2</Address>\n<Length>4</Length>\n"
              "<AccessMode>RW</AccessMode>\n<pPort>DevicePort</pPort>\n<Sign>Signed</Sign>\n"
              "<Endianess>LittleEndian</Endianess>\n</IntReg>\n<Integer Name='FG_INNER'>\n"
              "<Description>Inner</Description>\n<pValue>FG_INNER_Reg</pValue>\n"
              "<Min>0</Min>\n<Max>1</Max>\n</Integer>\n\r");
    // Groups without a written leaf give no category.
    EXPECT_EQ(categories(doc),
              "<Category Name='Root' NameSpace='Standard' >\n<pFeature>Inner</pFeature>\n</Category>\n"
              "<Category Name='Inner'  >\n<pFeature>FG_INNER</pFeature>\n</Category>\n");
}

TEST(ParameterInfoXml, CategoriesAreFlatAndMergedByName) {
    TestApplet app;
    Fg_ParameterInfo& t = app.tree();
    // Added first, so described last.
    RegisterInfo* a = t.addGroupInfo(0, nullptr, "Acquisition");
    RegisterInfo* aStats = t.addGroupInfo(0, a, "Statistics");
    // A group with an empty name puts its leaves straight into Root.
    RegisterInfo* unnamed = t.addGroupInfo(0, a, "");
    RegisterInfo* trigger = t.addGroupInfo(0, nullptr, "Trigger");
    RegisterInfo* gen = t.addGroupInfo(0, trigger, "Pulse Form Generator 0");
    // Deep Group holds only a group and no leaf, so it gets no category of its own.
    RegisterInfo* deep = t.addGroupInfo(0, gen, "Deep Group");
    RegisterInfo* tStats = t.addGroupInfo(0, deep, "Statistics");
    t.addInfoUInt(aStats, "", "FG_A_STAT", 0, 1, 0, 1, 1, 1, nullptr, 1, 0);
    t.addInfoUInt(unnamed, "", "FG_ROOTED", 0, 1, 0, 1, 1, 1, nullptr, 2, 0);
    t.addInfoUInt(tStats, "", "FG_T_STAT", 0, 1, 0, 1, 1, 1, nullptr, 3, 0);
    t.addInfoUInt(gen, "", "FG_PULSE", 0, 1, 0, 1, 1, 1, nullptr, 4, 0);
    t.addInfoUInt(trigger, "", "FG_TRIGGER", 0, 1, 0, 1, 1, 1, nullptr, 5, 0);
    const std::string doc = build(app);

    // Every category with a written leaf is listed flat in Root under its filtered name, deeper
    // ones before the groups that contain them. The two Statistics groups share one category
    // holding FG_T_STAT and then FG_A_STAT.
    EXPECT_EQ(categories(doc),
              "<Category Name='Root' NameSpace='Standard' >\n"
              "<pFeature>Statistics</pFeature>\n"
              "<pFeature>PulseFormGenerator0</pFeature>\n"
              "<pFeature>Trigger</pFeature>\n"
              "<pFeature>FG_ROOTED</pFeature>\n"
              "</Category>\n"
              "<Category Name='Statistics'  >\n"
              "<pFeature>FG_T_STAT</pFeature>\n"
              "<pFeature>FG_A_STAT</pFeature>\n"
              "</Category>\n"
              "<Category Name='PulseFormGenerator0'  >\n"
              "<pFeature>FG_PULSE</pFeature>\n"
              "</Category>\n"
              "<Category Name='Trigger'  >\n"
              "<pFeature>FG_TRIGGER</pFeature>\n"
              "</Category>\n");
    // No description line for an empty display name; the categories follow every description.
    EXPECT_FALSE(has(doc, "<Description>"));
    // The last feature node ends before the first category starts.
    EXPECT_LT(doc.rfind("</Integer>"), doc.find("<Category"));
}

TEST(ParameterInfoXml, SpecialCharactersEscapedInNamesAndRemovedFromFeatures) {
    // The model name goes through the same escaping as the other attribute texts.
    TestApplet app("Model <\"&'>");
    Fg_ParameterInfo& t = app.tree();
    RegisterInfo* g = t.addGroupInfo(0, nullptr, "In & Out");
    t.addInfoUInt(g, "a<b>&\"c'", "FG_<X>&\"Y'", 0, 1, 0, 3, 1, 1, nullptr, 1, 0);
    const std::string doc = build(app);
    // All five XML special characters become entity references inside attributes.
    EXPECT_TRUE(has(doc, "ModelName=\"Model &lt;&quot;&amp;&apos;&gt;\"\n"));
    EXPECT_TRUE(has(doc, "<IntReg Name=\"FG_&lt;X&gt;&amp;&quot;Y&apos;_Reg\">\n"));
    EXPECT_TRUE(has(doc, "<Integer Name='FG_&lt;X&gt;&amp;&quot;Y&apos;'>\n"));
    EXPECT_TRUE(has(doc, "<Description>a&lt;b&gt;&amp;&quot;c&apos;</Description>\n"));
    // Category names and features use the name filter instead, which drops the special characters
    // and the spaces.
    EXPECT_TRUE(has(doc, "<Category Name='InOut'  >\n<pFeature>FG_XY</pFeature>\n"));
}

TEST(ParameterInfoXml, TextFilters) {
    const struct {
        const char* in;
        const char* string;
        const char* name;
        const char* nameTwice;
    } cases[] = {
        {"Pulse Form Generator 0", "Pulse Form Generator 0", "PulseFormGenerator0", "PulseFormGenerator0"},
        {"FG_WIDTH", "FG_WIDTH", "FG_WIDTH", "FG_WIDTH"},
        {"_1abc", "_1abc", "1abc", "abc"},
        {"9lives", "9lives", "lives", "lives"},
        {"a<b>&\"c'd", "a&lt;b&gt;&amp;&quot;c&apos;d", "abcd", "abcd"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gre", "Gre"},
        {"", "", "", ""},
    };
    // Each case gives the input, its string-filtered form, and its name-filtered form after one
    // and two passes. The name filter drops only a first character that cannot start a name, so
    // _1abc loses its underscore but keeps the digit, which the second pass removes. Bytes above
    // 0x7F are dropped by the name filter and kept by the string filter.
    for (const auto& c : cases) {
        EXPECT_EQ(xmlStringFilter(c.in), c.string) << c.in;
        EXPECT_EQ(xmlNameFilter(c.in), c.name) << c.in;
        EXPECT_EQ(xmlNameFilter(xmlNameFilter(c.in)), c.nameTwice) << c.in;
    }
}

// Doubles: 12 significant digits, shortest of fixed and exponent notation, a decimal point whatever the
// process's locale says.
class CommaLocale : public ::testing::Test {
  protected:
    // A facet with a comma decimal point and dot thousands separators grouped by three, so C++
    // formatting that used the global locale would show commas and grouping.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    void SetUp() override {
        // Installs the comma facet as the global C++ locale and keeps the old one for TearDown.
        previousCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        // A null name queries the current C locale without changing it.
        if (const char* previous = std::setlocale(LC_ALL, nullptr)) {
            previousC_ = previous;
        }
        // Also switches the C library locale, which governs printf-family formatting.
        cLocaleSet_ = setCommaCLocale();
    }
    void TearDown() override {
        // Restores the C locale and then the C++ global locale, so later tests run under the
        // previous settings.
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }

    // A German C library locale; when none is installed, one is compiled into a temporary directory.
    static bool setCommaCLocale() {
        // Installed locales are tried first; the French locale also uses a comma decimal point.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                return true;
            }
        }
        // Static, so the locale is compiled at most once per process and reused by later runs of
        // this fixture.
        static std::string dir;
        if (dir.empty()) {
            char tmpl[] = "/tmp/vexa-locale-XXXXXX";
            if (mkdtemp(tmpl) == nullptr) {
                return false;
            }
            dir = tmpl;
            // The output of localedef is discarded, and a nonzero status ends the attempt.
            const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
            if (std::system(cmd.c_str()) != 0) {
                return false;
            }
        }
        // LOCPATH makes the C library look for locales in the temporary directory.
        setenv("LOCPATH", dir.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }

    std::locale previousCpp_;
    std::string previousC_ = "C";
    bool cLocaleSet_ = false;
};

TEST_F(CommaLocale, DoublesInCNotation) {
    char probe[16];
    // Formats 1.5 with the C library to see whether the comma locale is really active.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (cLocaleSet_) {
        EXPECT_STREQ(probe, "1,5");  // the locale really is in effect
    } else {
        // Without a comma C locale the run continues and checks only the C++ side.
        std::printf("no comma-decimal C library locale available; checking the C++ locale only\n");
    }
    const struct {
        double from;
        double to;
        const char* minLine;
        const char* maxLine;
    } cases[] = {
        {0.001, 4000, "<Min>0.001</Min>", "<Max>4000</Max>"},
        {1e-06, 2.220446049250313e-16, "<Min>1e-06</Min>", "<Max>2.22044604925e-16</Max>"},
        {-1234567.891, 123456789012345.0, "<Min>-1234567.891</Min>", "<Max>1.23456789012e+14</Max>"},
        {0.1 + 0.2, 1.0 / 3.0, "<Min>0.3</Min>", "<Max>0.333333333333</Max>"},
    };
    // Up to 12 significant digits with a point, not a comma: 1/3 prints as 0.333333333333, 0.1 +
    // 0.2 as 0.3, 123456789012345 as 1.23456789012e+14, and 1e-06 stays in exponent form.
    for (const auto& c : cases) {
        TestApplet app;
        RegisterInfo* g = app.tree().addGroupInfo(0, nullptr, "G");
        app.tree().addInfoDouble(g, "D", "FG_D", c.from, c.to, 0, 3, 1, 1, nullptr, 1, 0);
        const std::string doc = build(app);
        EXPECT_TRUE(has(doc, std::string(c.minLine) + "\n" + c.maxLine + "\n")) << doc;
    }
    TestApplet app;
    RegisterInfo* g = app.tree().addGroupInfo(0, nullptr, "G");
    // Integers under the same locale must not pick up the thousands separator, so 123456 and
    // 1000000 appear ungrouped.
    app.tree().addInfoUInt(g, "U", "FG_U", 1000, 1000000, 1000, 3, 1, 1, nullptr, 123456, 0);
    const std::string doc = build(app);
    EXPECT_TRUE(has(doc, "<Address>123456</Address>\n"));
    EXPECT_TRUE(has(doc, "<Min>1000</Min>\n<Max>1000000</Max>\n<Inc>1000</Inc>\n"));
}

// Size query and copy protocol of the applet object's Fg_getParameterInfoXML.
class XmlProtocol : public ::testing::Test {
  protected:
    // Every protocol test starts with one group and one leaf on port 0 and keeps the directly
    // built document as its reference.
    void SetUp() override {
        RegisterInfo* g = app.tree().addGroupInfo(0, nullptr, "Image");
        app.tree().addInfoUInt(g, "Width", "FG_WIDTH", 16, 16384, 16, 3, 1, 1, "pixel", 100, 0);
        document = build(app);
    }
    TestApplet app;
    std::string document;
};

TEST_F(XmlProtocol, SizeQueryThenCopy) {
    for (size_t preset : {size_t{0}, size_t{5}, SIZE_MAX}) {
        size_t size = preset;
        // presetError(-1) shows that a successful call resets the last error to FG_OK instead of
        // leaving it untouched.
        app.presetError(-1);
        // A null buffer asks for the size; whatever size came in, the answer is the document
        // length plus one for the terminator.
        EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), FG_OK);
        EXPECT_EQ(size, document.size() + 1);
        EXPECT_EQ(app.lastError(), FG_OK);
    }

    // Exactly the reported size.
    size_t size = document.size() + 1;
    std::vector<char> buf(size, 'x');
    app.presetError(-1);
    // A buffer of exactly length plus one is accepted and filled with the terminated document.
    EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(app.lastError(), FG_OK);
    EXPECT_EQ(size, document.size() + 1);
    EXPECT_EQ(std::string(buf.data()), document);

    // Larger: the rest of the buffer is zero-filled.
    size = document.size() + 64;
    buf.assign(size, 'x');
    // With a larger buffer, the size is set back to what the document needs, length + 1.
    EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(size, document.size() + 1);
    EXPECT_EQ(std::string(buf.data()), document);
    // From the terminator on, every byte of the larger buffer must be zero instead of the earlier
    // 'x'.
    for (size_t i = document.size(); i < buf.size(); ++i) {
        ASSERT_EQ(buf[i], 0) << i;
    }
}

TEST_F(XmlProtocol, RefusedCallsLeaveBufferAndSize) {
    struct Case {
        const char* what;
        int port;
        bool withBuffer;
        size_t size;
        bool nullSize;
        int expected;
    };
    // length excludes the terminator, so a buffer of length bytes is one byte short. A too-small
    // buffer is reported before missing records: size 0 on port 1 gives BUFFER_TOO_SMALL, while
    // 4096 gives INVALID_CONFIGURATION.
    const size_t length = document.size();
    const Case cases[] = {
        {"one byte short", 0, true, length, false, FG_ERR_BUFFER_TOO_SMALL},
        {"tiny buffer", 0, true, 1, false, FG_ERR_BUFFER_TOO_SMALL},
        {"size 0 with records", 0, true, 0, false, FG_ERR_BUFFER_TOO_SMALL},
        {"size 0, port without records", 1, true, 0, false, FG_ERR_BUFFER_TOO_SMALL},
        {"port without records", 1, true, 4096, false, FG_ERR_INVALID_CONFIGURATION},
        {"size query, port without records", 3, false, 0, false, FG_ERR_INVALID_CONFIGURATION},
        {"port -1", -1, true, 4096, false, FG_ERR_INVALID_PARAMETER},
        {"port 4", 4, false, 0, false, FG_ERR_INVALID_PARAMETER},
        {"port INT_MAX", INT_MAX, true, 4096, false, FG_ERR_INVALID_PARAMETER},
        {"null size, size query", 0, false, 0, true, FG_ERR_INVALID_PARAMETER},
        {"null size, buffer", 0, true, 0, true, FG_ERR_INVALID_PARAMETER},
    };
    // Ports outside 0..3 and a null size pointer give INVALID_PARAMETER.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> buf(8192, 'x');
        size_t size = c.size;
        // presetError(0) lets the check see that each refusal records its own code as the last
        // error.
        app.presetError(0);
        const int result = app.Fg_getParameterInfoXML(nullptr, c.port, c.withBuffer ? buf.data() : nullptr,
                                                      c.nullSize ? nullptr : &size);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(app.lastError(), c.expected);
        // A refused call writes neither the size nor a single byte of the buffer.
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(std::string(buf.begin(), buf.end()), std::string(8192, 'x'));
    }
}

// The copy after a size query may reuse the document the size query built; every change of the records in
// between must still reach the copy.
TEST_F(XmlProtocol, CopyAfterSizeQueryReflectsRecordChangesInBetween) {
    struct Case {
        const char* what;
        // Each change is applied between the size query and the copy, on a fresh applet.
        void (*change)(Fg_ParameterInfo& tree);
    };
    const Case cases[] = {
        {"record added",
         [](Fg_ParameterInfo& tree) {
             tree.addInfoUInt(tree.getRegisterInfo(0), "Height", "FG_HEIGHT", 1, 8192, 1, 3, 1, 1, "pixel",
                              200, 0);
         }},
        {"enumeration entry set",
         [](Fg_ParameterInfo& tree) {
             // The enumeration was added with an empty entry before the size query.
             RegisterInfo* e = tree.getRegisterInfo(0)->u.gReg.elements[1];
             // Filling an entry must reach the copy without a call to noteChange.
             tree.addEnumNameValue(e, 0, "Mono8", 1, "MONO8");
         }},
        {"bound edited in place",
         [](Fg_ParameterInfo& tree) {
             // A direct write to a record bypasses the tree's operations, so noteChange is called
             // to mark the kept document stale.
             tree.getRegisterInfo(0)->u.gReg.elements[0]->u.uiReg.to = 4096;
             tree.noteChange();
         }},
        {"access edited in place",
         [](Fg_ParameterInfo& tree) {
             tree.getRegisterInfo(0)->u.gReg.elements[0]->accessFlags = 1;
             tree.noteChange();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApplet fresh;
        RegisterInfo* g = fresh.tree().addGroupInfo(0, nullptr, "Image");
        fresh.tree().addInfoUInt(g, "Width", "FG_WIDTH", 16, 16384, 16, 3, 1, 1, "pixel", 100, 0);
        // The enumeration with one empty entry is elements[1], the record one case fills.
        fresh.tree().addInfoEnum(g, "Format", "FG_FORMAT", 1, 3, 1, 1, nullptr, 300, 0);
        // before matches the document the size query may keep.
        const std::string before = build(fresh);

        size_t size = 0;
        ASSERT_EQ(fresh.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), FG_OK);
        c.change(fresh.tree());
        const std::string after = build(fresh);
        // Makes sure each change really alters the document; otherwise the copy check would prove
        // nothing.
        ASSERT_NE(after, before);

        std::vector<char> buf(after.size() + 1);
        size = buf.size();
        ASSERT_EQ(fresh.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
        EXPECT_EQ(std::string(buf.data()), after);
        // The returned size follows the new document, not the size query's answer.
        EXPECT_EQ(size, after.size() + 1);
    }
}

// Copies without a size query just before, and a refused copy between size query and copy.
TEST_F(XmlProtocol, CopiesOutsideTheUsualOrderGetTheCurrentDocument) {
    std::vector<char> buf(document.size() + 64);
    size_t size = buf.size();
    // A copy with no size query before it still returns the current document.
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(std::string(buf.data()), document);

    // A second copy after the first one used the kept document up; then one after a change.
    size = buf.size();
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(std::string(buf.data()), document);
    // The field is edited in place, so noteChange is needed before the next copy.
    app.tree().getRegisterInfo(0)->u.gReg.elements[0]->u.uiReg.from = 32;
    app.tree().noteChange();
    const std::string changed = build(app);
    size = buf.size();
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(std::string(buf.data()), changed);

    // Size query, a copy refused for its size, a change, the copy again.
    size = 0;
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), FG_OK);
    size_t shortSize = 8;
    // This copy is refused for its size between the size query and the real copy; the change that
    // follows must still reach the real copy.
    EXPECT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &shortSize), FG_ERR_BUFFER_TOO_SMALL);
    app.tree().getRegisterInfo(0)->u.gReg.elements[0]->u.uiReg.from = 64;
    app.tree().noteChange();
    const std::string changedAgain = build(app);
    size = buf.size();
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(std::string(buf.data()), changedAgain);

    // Another port's size query in between keeps each port's own document.
    RegisterInfo* g1 = app.tree().addGroupInfo(1, nullptr, "Other");
    app.tree().addInfoUInt(g1, "Lines", "FG_LINES", 1, 10, 1, 3, 1, 1, nullptr, 101, 1);
    size = 0;
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, nullptr, &size), FG_OK);
    // A size query on port 1, between port 0's size query and copy, must not replace port 0's
    // document.
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 1, nullptr, &size), FG_OK);
    size = buf.size();
    ASSERT_EQ(app.Fg_getParameterInfoXML(nullptr, 0, buf.data(), &size), FG_OK);
    EXPECT_EQ(std::string(buf.data()), changedAgain);
}

}  // namespace
