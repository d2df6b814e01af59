// Configuration loads of every product applet: after a load that reports 0 the design holds what the loaded
// values describe, as the saving instance's design holds them, whatever the loading instance held before;
// the user lookup tables that no file names keep what the loading instance held. Each case gives the saving
// and the loading instance their own history of accepted calls, on every port.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "applet_library.h"
#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "lut_tables.h"
#include "temp_file.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::Entries;
using vexa::test::expectHeld;
using vexa::test::heldTables;
using vexa::test::tableFile;
using vexa::test::Tables;
using vexa::test::tablesOf;
using vexa::test::TempFile;

constexpr int kLutType = 110017;
constexpr int kLutCustomFile = 300000;
constexpr int kProcessingGain = 300002;
constexpr uint32_t kLutCustom = 0;
constexpr uint32_t kLutProcessing = 3;

// The lookup-table contents of the newest instance's design, port by port.
std::vector<std::string> designTables(int ports) {
    std::vector<std::string> contents;
    for (int port = 0; port < ports; ++port) {
        for (const char* rest : {"LookupTable_LookupTable_LUTcontent", "LookupTable_R_LUTcontent",
                                 "LookupTable_G_LUTcontent", "LookupTable_B_LUTcontent"}) {
            const std::string path = vexa::test::processPath(port, rest);
            if (const char* text = GrabTest_ValueText(path.c_str()))
                contents.push_back(path + "=" + text);
        }
    }
    return contents;
}

// The tables of two designs are the same (a difference shows the start of both tables).
void expectSameTables(const std::vector<std::string>& loaded, const std::vector<std::string>& expected) {
    ASSERT_EQ(loaded.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(loaded[k] == expected[k]) << "loaded   " << loaded[k].substr(0, 120) << "...\nexpected "
                                              << expected[k].substr(0, 120) << "...";
}

// The tables `under` with the first `count` entries of each replaced by those of `over`.
std::vector<std::string> leadingEntriesOver(const std::vector<std::string>& under,
                                            const std::vector<std::string>& over, uint32_t count) {
    std::vector<std::string> tables = under;
    for (size_t k = 0; k < tables.size() && k < over.size(); ++k) {
        // Entry i ends at the (i + 1)-th comma, the last one at the end of the text.
        size_t endUnder = tables[k].find('='), endOver = over[k].find('=');
        for (uint32_t i = 0; i < count && endOver != std::string::npos; ++i) {
            endUnder = tables[k].find(',', endUnder + 1);
            endOver = over[k].find(',', endOver + 1);
        }
        tables[k] =
            over[k].substr(0, endOver) + (endUnder == std::string::npos ? "" : tables[k].substr(endUnder));
    }
    return tables;
}

class LoadDesign : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
    }
    void TearDown() override { GrabTest_Reset(); }
};

// The history of one instance, given the applet's tables, a table file of full size and a shorter one.
struct History {
    const Tables& tables;
    const std::string& fullFile;
    const std::string& shortFile;
};
using Step = std::function<void(AppletSession&, int port, const History&)>;

void setU32(AppletSession& g, int id, uint32_t v, int port) {
    EXPECT_EQ(g.setU32(id, v, port), 0) << id << " port " << port;
}
void setGain(AppletSession& g, double v, int port) {
    EXPECT_EQ(g.setDouble(kProcessingGain, v, port), 0) << "port " << port;
}
// Entries written one by one into every channel.
void writeEntries(AppletSession& g, int port, const History& h) {
    for (const char* name : h.tables.names)
        for (uint32_t index : {0u, 1u, h.tables.size - 1})
            EXPECT_EQ(g.setEntry(Fg_getParameterIdByName(g.fg, name), h.tables.top / 3, index, port), 0)
                << name;
}

// A configuration carries a user table only through the table file it names: the tables a curve or a named
// file describes load as the saving instance holds them, and the user-file type without a file name keeps the
// loading instance's tables.
TEST_F(LoadDesign, LookupTablesAreWhatTheFileDescribes) {
    struct Case {
        const char* what;
        Step saving;        // the saving instance's history
        Step loading;       // the loading instance's history before the load
        uint32_t fromFile;  // the leading entries of each table as saved; the others the loading instance's
    };
    constexpr uint32_t kSaved = UINT32_MAX;
    constexpr uint32_t kKept = 0;
    constexpr uint32_t kShortFile = 10;
    const Case cases[] = {
        {"the user-file type without a file, over entries written one by one",
         [](AppletSession& g, int port, const History&) {
             setU32(g, kLutType, kLutCustom, port);
             setGain(g, 2.0, port);
         },
         [](AppletSession& g, int port, const History& h) {
             setU32(g, kLutType, kLutCustom, port);
             writeEntries(g, port, h);
         },
         kKept},
        {"the user-file type without a file, over another curve",
         [](AppletSession& g, int port, const History&) {
             setGain(g, 0.5, port);
             setU32(g, kLutType, kLutCustom, port);
             setGain(g, 3.0, port);
         },
         [](AppletSession& g, int port, const History&) { setGain(g, 2.0, port); }, kKept},
        {"a table file, over another curve",
         [](AppletSession& g, int port, const History& h) {
             EXPECT_EQ(g.setText(kLutCustomFile, h.fullFile.c_str(), port), 0);
             setU32(g, kLutType, kLutCustom, port);
         },
         [](AppletSession& g, int port, const History&) { setGain(g, 2.0, port); }, kSaved},
        {"a table file, over entries written one by one under the user-file type",
         [](AppletSession& g, int port, const History& h) {
             setU32(g, kLutType, kLutCustom, port);
             EXPECT_EQ(g.setText(kLutCustomFile, h.fullFile.c_str(), port), 0);
         },
         [](AppletSession& g, int port, const History& h) {
             setU32(g, kLutType, kLutCustom, port);
             writeEntries(g, port, h);
         },
         kSaved},
        {"a shorter table file, over another curve",
         [](AppletSession& g, int port, const History& h) {
             EXPECT_EQ(g.setText(kLutCustomFile, h.shortFile.c_str(), port), 0);
             setU32(g, kLutType, kLutCustom, port);
         },
         [](AppletSession& g, int port, const History&) { setGain(g, 2.0, port); }, kShortFile},
        {"a table file, its name emptied since under the user-file type",
         [](AppletSession& g, int port, const History& h) {
             setU32(g, kLutType, kLutCustom, port);
             EXPECT_EQ(g.setText(kLutCustomFile, h.fullFile.c_str(), port), 0);
             EXPECT_EQ(g.setText(kLutCustomFile, "", port), 0);
         },
         [](AppletSession& g, int port, const History&) { setGain(g, 2.0, port); }, kKept},
        {"the curve in force, over entries written one by one",
         [](AppletSession& g, int port, const History&) { setGain(g, 2.0, port); },
         [](AppletSession& g, int port, const History& h) {
             setGain(g, 2.0, port);
             writeEntries(g, port, h);
             setU32(g, kLutType, kLutProcessing, port);
             writeEntries(g, port, h);
         },
         kSaved},
    };
    for (const std::string& applet : robustness::builtApplets()) {
        const int ports = GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(applet + ": " + c.what);
            GrabTest_Reset();
            const std::string config = vexa::test::tempConfigName("load-design", applet.c_str());
            std::vector<std::string> saved;
            std::unique_ptr<TempFile> fullFile, shortFile;
            {
                AppletSession g(applet.c_str(), 0);
                ASSERT_NE(g.fg, nullptr) << g.err;
                const Tables tables = tablesOf(g);
                ASSERT_GT(tables.size, 10u);
                fullFile = std::make_unique<TempFile>(tableFile(tables, tables.size));
                shortFile = std::make_unique<TempFile>(tableFile(tables, 10));
                const History h{tables, fullFile->path, shortFile->path};
                for (int port = 0; port < ports; ++port) c.saving(g, port, h);
                ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
                saved = designTables(ports);
            }
            GrabTest_Reset();
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            const Tables tables = tablesOf(g);
            const History h{tables, fullFile->path, shortFile->path};
            for (int port = 0; port < ports; ++port) c.loading(g, port, h);
            const std::vector<std::string> before = designTables(ports);
            ASSERT_EQ(Fg_loadConfig(g.fg, config.c_str()), 0);
            expectSameTables(designTables(ports), leadingEntriesOver(before, saved, c.fromFile));
            std::remove(config.c_str());
        }
    }
}

// The user-file type changes a port's tables only through a file: over the curve, and over entries written
// one by one, selecting it without a file name, selecting it again, giving the empty name again and loading
// the port's own saved configuration leave the tables as they are; a shorter file replaces its own entries.
TEST_F(LoadDesign, UserTablesChangeOnlyThroughAFile) {
    using Call = std::function<void(AppletSession&, const std::string& config)>;
    const struct {
        const char* what;
        Call call;
    } keeping[] = {
        {"the user-file type again",
         [](AppletSession& g, const std::string&) { setU32(g, kLutType, kLutCustom, 0); }},
        {"the empty file name again",
         [](AppletSession& g, const std::string&) { EXPECT_EQ(g.setText(kLutCustomFile, "", 0), 0); }},
        {"the port's own configuration loaded",
         [](AppletSession& g, const std::string& config) {
             ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
             EXPECT_EQ(Fg_loadConfig(g.fg, config.c_str()), 0);
         }},
    };
    for (const std::string& applet : vexa::test::productApplets()) {
        SCOPED_TRACE(applet);
        GrabTest_Reset();
        const std::string config = vexa::test::tempConfigName("user-tables", applet.c_str());
        AppletSession g(applet.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        const Tables t = tablesOf(g);
        ASSERT_GE(t.size, 256u);
        setGain(g, 2.0, 0);
        const Entries curve = heldTables(g, t, 0).cached;
        setU32(g, kLutType, kLutCustom, 0);
        expectHeld(g, t, curve);

        Entries written = curve;
        for (size_t k = 0; k < t.names.size(); ++k)
            for (uint32_t i = 0; i < 256; ++i) {
                EXPECT_EQ(g.setEntry(Fg_getParameterIdByName(g.fg, t.names[k]), 200, i, 0), 0);
                written[k][i] = 200;
            }
        for (const auto& c : keeping) {
            SCOPED_TRACE(c.what);
            c.call(g, config);
            expectHeld(g, t, written);
        }

        // A file of 10 entries per table over the curve.
        setU32(g, kLutType, kLutProcessing, 0);
        const TempFile shortFile(tableFile(t, 10));
        EXPECT_EQ(g.setText(kLutCustomFile, shortFile.path.c_str(), 0), 0);
        expectHeld(g, t, curve);
        setU32(g, kLutType, kLutCustom, 0);
        Entries overCurve = curve;
        for (size_t k = 0; k < t.names.size(); ++k)
            for (uint32_t i = 0; i < 10; ++i) overCurve[k][i] = (7 * i + uint32_t(k) + 1) % (t.top + 1);
        expectHeld(g, t, overCurve);
        std::remove(config.c_str());
    }
}

// A load whose table type cannot be applied leaves the port's tables as they were, in the caches and in the
// design, reports -5000 and names the type in its log: a table file that is gone, one with an entry above the
// table's largest value, one without an entry (all refused before anything is written), and a curve whose
// last table write fails over entries written one by one.
TEST_F(LoadDesign, TablesALoadCannotApplyStayAsTheyWere) {
    enum class File { Gone, EntryTooLarge, NoEntry };
    struct Case {
        const char* what;
        bool userType;        // the file's type is the user-file type with the table file, else the curve
        File file;            // the table file the configuration names
        bool lastTableFails;  // the last table's write fails once
    };
    const Case cases[] = {
        {"a table file that is gone", true, File::Gone, false},
        {"a table file with an entry above the largest value", true, File::EntryTooLarge, false},
        {"a table file of key lines without an entry", true, File::NoEntry, false},
        {"a curve whose last table write fails", false, File::Gone, true},
    };
    for (const std::string& applet : vexa::test::productApplets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(applet + ": " + c.what);
            GrabTest_Reset();
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            const Tables t = tablesOf(g);
            setGain(g, 2.0, 0);
            setU32(g, kLutType, kLutCustom, 0);
            for (const char* name : t.names)
                for (uint32_t i : {0u, 5u, t.size - 1})
                    EXPECT_EQ(g.setEntry(Fg_getParameterIdByName(g.fg, name), 200, i, 0), 0);
            const Entries before = heldTables(g, t, 0).cached;

            // Port A's section names the table file, or the curve.
            std::string table = tableFile(t, 10);
            table.replace(table.find("\n0,1;\n"), 6, "\n0," + std::to_string(t.top + 1) + ";\n");
            const TempFile tableWithTooLarge(table);
            const TempFile tableWithoutEntry(vexa::test::tableFileWith(t, t.size, [](size_t) { return ""; }));
            const std::string tableName = c.file == File::EntryTooLarge ? tableWithTooLarge.path
                                          : c.file == File::NoEntry     ? tableWithoutEntry.path
                                                                        : "/nonexistent/vexa-gone.lut";
            const std::string config = vexa::test::tempConfigName("tables-not-applied", applet.c_str());
            ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
            std::string text = vexa::test::readFile(config);
            const auto edit = [&](const std::string& line, const std::string& by) {
                const size_t at = text.find(line);
                ASSERT_NE(at, std::string::npos) << line;
                text.replace(at, line.size(), by);
            };
            if (c.userType)
                edit("FG_LUT_CUSTOM_FILE='';", "FG_LUT_CUSTOM_FILE='" + tableName + "';");
            else
                edit("FG_LUT_TYPE=0;", "FG_LUT_TYPE=3;");
            std::ofstream(config) << text;

            const std::string log = config + ".log";
            setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
            if (c.lastTableFails)
                GrabTest_InjectFailure("Fg_setParameterWithType",
                                       vexa::test::processPath(0, t.contents.back()).c_str(), 1, 0, -99);
            EXPECT_EQ(Fg_loadConfig(g.fg, config.c_str()), FG_ERR_CONFIG_LOAD);
            GrabTest_ClearFailures();
            unsetenv("VEXA_CONFIG_LOG");
            EXPECT_NE(vexa::test::readFile(log).find("FG_LUT_TYPE"), std::string::npos);
            expectHeld(g, t, before);
            std::remove(config.c_str());
            std::remove(log.c_str());
        }
    }
}

// A table write that fails part-way during a load (a colour table in the design, the next one refused)
// keeps the tables in force: the design then holds what the port's values describe, as a fresh instance
// given them holds it, not the tables written for the refused ones.
TEST_F(LoadDesign, LookupTablesOfATableWriteFailingPartWay) {
    for (const std::string& applet : robustness::builtApplets()) {
        SCOPED_TRACE(applet);
        GrabTest_Reset();
        const int ports = GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        const std::string config = vexa::test::tempConfigName("load-tables", applet.c_str());
        const std::string kept = vexa::test::tempConfigName("load-tables-kept", applet.c_str());
        {
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            setGain(g, 2.0, 0);
            ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
        }
        GrabTest_Reset();
        std::vector<std::string> loaded;
        {
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            setGain(g, 0.5, 0);
            const bool colour = Fg_getParameterIdByName(g.fg, "FG_LUT_VALUE_RED") > 0;
            const std::string last = vexa::test::processPath(
                0, colour ? "LookupTable_B_LUTcontent" : "LookupTable_LookupTable_LUTcontent");
            GrabTest_InjectFailure("Fg_setParameterWithType", last.c_str(), 1, 0, -99);
            EXPECT_EQ(Fg_loadConfig(g.fg, config.c_str()), FG_ERR_CONFIG_LOAD) << "the type is not applied";
            GrabTest_ClearFailures();
            loaded = designTables(ports);
            ASSERT_EQ(Fg_saveConfig(g.fg, kept.c_str()), 0);
        }
        GrabTest_Reset();
        AppletSession fresh(applet.c_str(), 0);
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, kept.c_str()), 0);
        expectSameTables(loaded, designTables(ports));
        std::remove(config.c_str());
        std::remove(kept.c_str());
    }
}

// The line window of a line-scan port: frame-buffer bank lines, the trigger's window and the image height.
constexpr int kHeight = 200;
constexpr int kYOffset = 400;
constexpr int kImageTriggerMode = 8104;
constexpr int kMultiBufferHeight = 110067;
constexpr uint32_t kMultiBuffer = 8;      // image trigger mode with the multi-buffer height
constexpr uint32_t kExternalTrigger = 2;  // image trigger mode of one image per trigger

std::vector<std::string> lineWindow() {
    std::vector<std::string> values;
    for (const char* path :
         {"Device1_Process0_Buffer_0_DRAM_A_0_YLength", "Device1_Process0_Trigger_Trigger_YOffset",
          "Device1_Process0_Trigger_Trigger_YLength", "Device1_Process0_ImageHeight_ImageHeight"}) {
        const char* text = GrabTest_ValueText(path);
        values.push_back(std::string(path) + "=" + (text != nullptr ? text : "none"));
    }
    return values;
}

// A line-window key whose setter fails part-way during a load keeps its value in force, and the design then
// holds the window that value gives (as a fresh instance given the port's values holds it), not the writes
// made for the refused one.
TEST_F(LoadDesign, LineWindowOfAKeyFailingPartWay) {
    struct Case {
        const char* what;
        const char* failingPath;
        unsigned nth;  // the failing call among the load's writes of that path
    };
    // The height, y offset, image trigger mode and multi-buffer height load in this order; each writes the
    // trigger's window, twice its y offset (0, then the offset), and all but the last end with the image
    // height.
    const Case cases[] = {
        {"image trigger mode", "Device1_Process0_ImageHeight_ImageHeight", 3},
        {"multi-buffer height", "Device1_Process0_Trigger_Trigger_YOffset", 8},
    };
    const uint32_t saved[] = {500, 100, kMultiBuffer, 300};  // height, y offset, mode, multi-buffer height
    const uint32_t before[] = {600, 200, kExternalTrigger, 400};
    const int ids[] = {kHeight, kYOffset, kImageTriggerMode, kMultiBufferHeight};
    for (const std::string& applet : robustness::builtApplets()) {
        if (GrabHost_Info(applet.c_str(), nullptr, GET_IS_AREA, 0, 0, nullptr, nullptr) != 0)
            continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(applet + ": " + c.what);
            GrabTest_Reset();
            const std::string config = vexa::test::tempConfigName("load-window", applet.c_str());
            {
                AppletSession g(applet.c_str(), 0);
                ASSERT_NE(g.fg, nullptr) << g.err;
                for (size_t k = 0; k < std::size(ids); ++k) setU32(g, ids[k], saved[k], 0);
                ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
            }
            GrabTest_Reset();
            std::vector<std::string> loaded;
            uint32_t kept[std::size(ids)] = {};
            {
                AppletSession g(applet.c_str(), 0);
                ASSERT_NE(g.fg, nullptr) << g.err;
                for (size_t k = 0; k < std::size(ids); ++k) setU32(g, ids[k], before[k], 0);
                GrabTest_InjectFailure("Fg_setParameterWithType", c.failingPath, c.nth, 0, -99);
                EXPECT_EQ(Fg_loadConfig(g.fg, config.c_str()), FG_ERR_CONFIG_LOAD)
                    << "the key is not applied";
                GrabTest_ClearFailures();
                loaded = lineWindow();
                for (size_t k = 0; k < std::size(ids); ++k) kept[k] = g.getU32(ids[k], 0);
            }
            GrabTest_Reset();
            AppletSession fresh(applet.c_str(), 0);
            ASSERT_NE(fresh.fg, nullptr) << fresh.err;
            for (size_t k = 0; k < std::size(ids); ++k) setU32(fresh, ids[k], kept[k], 0);
            EXPECT_EQ(loaded, lineWindow());
            std::remove(config.c_str());
        }
    }
}

}  // namespace
