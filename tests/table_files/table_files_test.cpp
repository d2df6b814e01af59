// Lookup-table files of every product applet, through the exports: a file from which no entry of a table can
// be read changes nothing, files with entries load as before, and a save that fails leaves the earlier file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "lut_tables.h"
#include "product_applets.h"
#include "temp_file.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::Entries;
using vexa::test::expectHeld;
using vexa::test::tableFileWith;
using vexa::test::Tables;
using vexa::test::TempFile;

constexpr uint32_t kLutCustom = 0;

class TableFiles : public vexa::test::AppletTest {};

int idOf(AppletSession& g, const char* name) {
    return Fg_getParameterIdByName(g.fg, name);
}

std::string customFile(AppletSession& g) {
    std::vector<char> name(4096, '\0');
    EXPECT_EQ(
        Fg_getParameterWithType(g.fg, idOf(g, "FG_LUT_CUSTOM_FILE"), name.data(), 0, FG_PARAM_TYPE_CHAR_PTR),
        0);
    return name.data();
}

// Entry lines "<i>,<value>;" for the indices given.
std::string entryLines(std::initializer_list<long long> indices, uint32_t value) {
    std::string lines;
    for (long long i : indices) lines += std::to_string(i) + "," + std::to_string(value) + ";\n";
    return lines;
}

// A table file that no table can be read from is refused with -5001 by the user-file setter and changes
// nothing: not the cached tables, not the design's, not the file name in force. A file with entries loads as
// before: a sparse one sets the entries it lacks to 0, a short one replaces its own entries only.
TEST_F(TableFiles, FilesWithoutAnEntryChangeNothingAndFilesWithEntriesLoad) {
    for (const std::string& applet : vexa::test::productApplets()) {
        SCOPED_TRACE(applet);
        GrabTest_Reset();
        AppletSession g(applet.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        const Tables t = vexa::test::tablesOf(g);
        ASSERT_GT(t.size, 10u);
        const int fileId = idOf(g, "FG_LUT_CUSTOM_FILE");
        ASSERT_EQ(g.setU32(idOf(g, "FG_LUT_TYPE"), kLutCustom, 0), 0);
        const TempFile full(vexa::test::tableFile(t, t.size));
        ASSERT_EQ(g.setText(fileId, full.path.c_str(), 0), 0);
        Entries before(t.names.size(), std::vector<uint32_t>(t.size));
        for (size_t k = 0; k < before.size(); ++k)
            for (uint32_t i = 0; i < t.size; ++i) before[k][i] = vexa::test::tableFileEntry(t, k, i);
        expectHeld(g, t, before);

        const auto each = [&](std::string lines) { return [lines](size_t) { return lines; }; };
        std::vector<std::pair<const char*, std::string>> refused = {
            {"letters only", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n"},
            {"a single word", "table"},
            {"the header and key lines alone", tableFileWith(t, t.size, each(""))},
            {"indices all beyond the table",
             tableFileWith(t, t.size, each(entryLines({t.size, t.size + 1, t.size + 100}, 1)))},
            {"a count above the table, its entries all beyond the table",
             tableFileWith(t, t.size + 100, each(entryLines({t.size, t.size + 1, t.size + 99}, 1)))},
            {"indices all negative", tableFileWith(t, t.size, each(entryLines({-1, -2, -256}, 1)))},
            {"a count of 0 with entries", tableFileWith(t, 0, each(entryLines({0, 1, 2}, 1)))},
        };
        if (t.sections.size() == 3)
            refused.emplace_back("a colour file with one section without an entry",
                                 tableFileWith(t, t.size, [&](size_t k) {
                                     return k == 1 ? std::string() : entryLines({0, 1}, 1);
                                 }));
        for (const auto& [what, text] : refused) {
            SCOPED_TRACE(what);
            ASSERT_EQ(g.setText(fileId, full.path.c_str(), 0), 0);
            const TempFile file(text);
            const size_t writes = GrabTest_WriteCount();
            EXPECT_EQ(g.setText(fileId, file.path.c_str(), 0), FG_ERR_FILE_WRITE);
            EXPECT_EQ(GrabTest_WriteCount(), writes) << "nothing written to the design";
            expectHeld(g, t, before);
            EXPECT_EQ(customFile(g), full.path);
        }

        // A sparse file: the entries it lacks read as 0.
        const TempFile sparse(
            tableFileWith(t, t.size, each(entryLines({0}, 3) + entryLines({t.size - 1}, 5))));
        ASSERT_EQ(g.setText(fileId, sparse.path.c_str(), 0), 0);
        Entries expected(t.names.size(), std::vector<uint32_t>(t.size, 0));
        for (auto& table : expected) {
            table.front() = 3;
            table.back() = 5;
        }
        expectHeld(g, t, expected);
        // A short file: its own 10 entries replace those of the table, the others stay.
        const TempFile shortFile(vexa::test::tableFile(t, 10));
        ASSERT_EQ(g.setText(fileId, shortFile.path.c_str(), 0), 0);
        for (size_t k = 0; k < expected.size(); ++k)
            for (uint32_t i = 0; i < 10; ++i) expected[k][i] = vexa::test::tableFileEntry(t, k, i);
        expectHeld(g, t, expected);
    }
}

// The process may write no file beyond `bytes` while the object lives; a write past the limit fails (the
// signal that would end the process is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = ::getrlimit(RLIMIT_FSIZE, &old_) == 0;
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    void (*handler_)(int) = SIG_DFL;
    bool ok_ = false;
};

// A table save that cannot be written whole (a file-size limit below the table file's size) is -5001 and
// leaves the earlier file as it was, with no other file beside it; without the limit the same save replaces
// it.
TEST_F(TableFiles, AFailedSaveLeavesTheEarlierFile) {
    for (const std::string& applet : vexa::test::productApplets()) {
        SCOPED_TRACE(applet);
        GrabTest_Reset();
        AppletSession g(applet.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        char dirName[] = "/tmp/vexa-table-save-XXXXXX";
        ASSERT_NE(::mkdtemp(dirName), nullptr);
        const std::filesystem::path dir(dirName);
        const std::string file = (dir / "table.lut").string();
        const int saveId = idOf(g, "FG_LUT_SAVE_FILE");
        const int gainId = idOf(g, "FG_PROCESSING_GAIN");

        ASSERT_EQ(g.setDouble(gainId, 2.0, 0), 0);
        ASSERT_EQ(g.setText(saveId, file.c_str(), 0), 0);
        const std::string earlier = vexa::test::readFile(file);
        ASSERT_GT(earlier.size(), 1024u);
        ASSERT_EQ(g.setDouble(gainId, 0.5, 0), 0);
        {
            const FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.ok());
            EXPECT_EQ(g.setText(saveId, file.c_str(), 0), FG_ERR_FILE_WRITE);
        }
        EXPECT_TRUE(vexa::test::readFile(file) == earlier) << "the earlier file is whole";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"table.lut"});

        EXPECT_EQ(g.setText(saveId, file.c_str(), 0), 0);
        EXPECT_FALSE(vexa::test::readFile(file) == earlier) << "the new table saved";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
