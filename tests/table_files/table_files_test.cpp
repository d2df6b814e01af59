// Lookup-table files of every product applet, through the exports: a file from which no entry of a table can
// be read changes nothing, files with entries load as before, and a save that fails leaves the earlier file.
// Table and configuration saves keep the file they write: its owner and group, its other names, the file a
// link names, and its earlier text when the save fails.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "lut_tables.h"
#include "product_applets.h"
#include "resource_limit.h"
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

// A table file that no table can be read from (no entry line whose value is a decimal number) or with a value
// beyond 32 bits is refused with -5001 by the user-file setter and changes nothing: not the cached tables,
// not the design's, not the file name in force. A file with entries loads as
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
            {"values that are letters", tableFileWith(t, t.size, each("0,abc;\n1,x;\n2,e;\n"))},
            {"hexadecimal values", tableFileWith(t, t.size, each("0,0x1F;\n1,0x0;\n"))},
            {"empty values", tableFileWith(t, t.size, each("0,;\n1, ;\n2,"))},
            {"a value of 2^32 + 17", tableFileWith(t, t.size, each("0,4294967313;\n1,1;\n"))},
        };
        if (t.sections.size() == 3)
            refused.emplace_back("a colour file with one section without an entry",
                                 tableFileWith(t, t.size, [&](size_t k) {
                                     return k == 1 ? std::string() : entryLines({0, 1}, 1);
                                 }));
        if (t.sections.size() == 3)
            refused.emplace_back("a colour file with one section of hexadecimal values",
                                 tableFileWith(t, t.size, [&](size_t k) {
                                     return k == 1 ? std::string("0,0x1F;\n1,0x2;\n") : entryLines({0, 1}, 1);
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
    explicit FileSizeLimit(rlim_t bytes)
        : handler_(std::signal(SIGXFSZ, SIG_IGN)), limit_(RLIMIT_FSIZE, bytes) {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, handler_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return limit_.ok(); }

  private:
    void (*handler_)(int);
    vexa::test::ResourceLimit limit_;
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

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 1234;
constexpr gid_t kSharedGroup = 4321;
constexpr uid_t kSaversOwn = static_cast<uid_t>(-1);  // a file of the saver's user and group
constexpr int kNotSaved = -1;                         // the child could not be set up
constexpr int kNoMount = -2;                          // the child may not mount

// Runs `save` on `name` in a child process and answers its result: with the file `bound` mounted over `name`
// in a mount namespace of its own when one is given; as the unprivileged user 65534, a member of
// kSharedGroup, when `asNobody` and the test runs as root (otherwise as the test's user); under a file-size
// limit of 1 KiB when `limited`.
int saveInChild(const std::function<int(const char*)>& save, const std::string& name,
                const std::string& bound, bool asNobody, bool limited) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return kNotSaved;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const auto answer = [&](int result) {
            std::_Exit(::write(pipeEnds[1], &result, sizeof result) == sizeof result ? 0 : 1);
        };
        if (!bound.empty() && (::unshare(CLONE_NEWNS) != 0 ||
                               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                               ::mount(bound.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0))
            answer(kNoMount);
        const gid_t groups[] = {kSharedGroup};
        if (asNobody && ::geteuid() == 0 &&
            (::setgroups(1, groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            answer(kNotSaved);
        std::optional<FileSizeLimit> limit;
        if (limited && !limit.emplace(1024).ok())
            answer(kNotSaved);
        answer(save(name.c_str()));
    }
    ::close(pipeEnds[1]);
    int result = kNotSaved;
    if (pid < 0 || ::read(pipeEnds[0], &result, sizeof result) != sizeof result)
        result = kNotSaved;
    ::close(pipeEnds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return result;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Configuration and table saves that must not or cannot rename a new file over their target write it in
// place, keeping what the target is: its owner and group, its other names, the file a link names, and, when
// the save fails, its earlier text whole.
TEST_F(TableFiles, SavesKeepTheFileTheyWrite) {
    const bool root = ::geteuid() == 0;
    const std::string applet = vexa::test::productApplets().front();
    SCOPED_TRACE(applet);
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int saveId = idOf(g, "FG_LUT_SAVE_FILE");
    const std::pair<const char*, std::function<int(const char*)>> savers[] = {
        {"configuration save", [&](const char* name) { return Fg_saveConfig(g.fg, name); }},
        {"table save", [&](const char* name) { return g.setText(saveId, name, 0); }},
    };

    enum Target {
        kFile,
        kSecondName,     // a hard link "other.qcf" beside it
        kLinkToMissing,  // a link to "made.qcf", not there yet
        kMountedOver,    // "bound.qcf" mounted over it while the child saves
    };
    struct Case {
        const char* what;
        mode_t folderMode;  // of the folder holding the target, a folder of the test's user
        Target target;
        uid_t owner;  // and group, of the earlier file
        gid_t group;
        mode_t fileMode;
        bool asNobody;
        bool limited;  // under a file-size limit below the saved file's size
        int result;
    };
    const Case cases[] = {
        {"a folder the saver may not write, a file-size limit", 0555, kFile, kSaversOwn, kSaversOwn, 0644,
         true, true, FG_ERR_FILE_WRITE},
        {"a group's file of another owner, saved by root", 0755, kFile, kOtherUser, kSharedGroup, 0664, false,
         false, 0},
        {"a group's file of another owner, saved by a member", 0777, kFile, kOtherUser, kSharedGroup, 0664,
         true, false, 0},
        {"a file with a second name", 0755, kSecondName, kSaversOwn, kSaversOwn, 0644, false, false, 0},
        {"a link to a file not there yet", 0755, kLinkToMissing, kSaversOwn, kSaversOwn, 0644, false, false,
         0},
        {"another's shared file in a sticky folder", 01777, kFile, kOtherUser, kSharedGroup, 0666, true,
         false, 0},
        {"a file mounted over the name, which no rename replaces", 0755, kMountedOver, kSaversOwn, kSaversOwn,
         0644, false, false, 0},
    };
    const std::string earlier = "earlier text\n";
    std::vector<std::string> skipped;
    for (const auto& [saverName, save] : savers) {
        SCOPED_TRACE(saverName);
        char baseName[] = "/tmp/vexa-saves-XXXXXX";
        ASSERT_NE(::mkdtemp(baseName), nullptr);
        const std::string base = baseName;
        ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
        ASSERT_EQ(save((base + "/reference.qcf").c_str()), 0);
        const std::string saved = vexa::test::readFile(base + "/reference.qcf");
        ASSERT_GT(saved.size(), 1024u);

        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.owner != kSaversOwn && !root) {
                skipped.push_back(c.what);
                continue;
            }
            const std::string folder = base + "/" + std::to_string(&c - cases);
            ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
            const std::string name = folder + "/saved.qcf";
            std::string file = name;  // the file the save writes
            std::string bound;
            if (c.target == kLinkToMissing) {
                file = folder + "/made.qcf";
                ASSERT_EQ(::symlink("made.qcf", name.c_str()), 0);
            } else {
                if (c.target == kMountedOver) {
                    vexa::test::writeFile(name, "");
                    file = bound = folder + "/bound.qcf";
                }
                vexa::test::writeFile(file, earlier);
                const bool nobodys = c.owner == kSaversOwn && c.asNobody && root;
                if (c.owner != kSaversOwn || nobodys) {
                    ASSERT_EQ(::chown(file.c_str(), nobodys ? kNobody : c.owner, nobodys ? kNobody : c.group),
                              0);
                }
                ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
                if (c.target == kSecondName) {
                    ASSERT_EQ(::link(file.c_str(), (folder + "/other.qcf").c_str()), 0);
                }
            }
            ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
            struct stat before {};
            const bool existed = ::stat(file.c_str(), &before) == 0;
            std::vector<std::string> names = namesIn(folder);

            const int result = saveInChild(save, name, bound, c.asNobody, c.limited);
            ::chmod(folder.c_str(), 0755);
            if (result == kNoMount) {
                skipped.push_back(c.what);
                continue;
            }
            EXPECT_EQ(result, c.result);
            EXPECT_TRUE(vexa::test::readFile(file) == (c.result == 0 ? saved : earlier))
                << (c.result == 0 ? "the file saved" : "the earlier file whole");
            struct stat after {};
            const bool there = ::stat(file.c_str(), &after) == 0;
            EXPECT_TRUE(there) << "the file saved is there";
            if (existed && there) {
                EXPECT_EQ(after.st_uid, before.st_uid);
                EXPECT_EQ(after.st_gid, before.st_gid);
                EXPECT_EQ(after.st_mode, before.st_mode);
            }
            if (c.target == kSecondName) {
                EXPECT_TRUE(vexa::test::readFile(folder + "/other.qcf") == saved) << "the other name";
            }
            if (c.target == kLinkToMissing) {
                std::error_code ec;
                EXPECT_EQ(std::filesystem::read_symlink(name, ec), "made.qcf") << "still the link";
                names.push_back("made.qcf");
                std::sort(names.begin(), names.end());
            }
            EXPECT_EQ(namesIn(folder), names) << "no other file left beside it";
        }
        std::filesystem::remove_all(base);
    }
    if (!skipped.empty())
        GTEST_SKIP() << "not run here (files of another owner need root, a mounted file a process that may "
                        "mount): "
                     << skipped.front() << (skipped.size() > 1 ? " ..." : "");
}

}  // namespace
