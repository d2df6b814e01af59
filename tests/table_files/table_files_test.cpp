// Lookup-table files of every product applet, through the exports: a file from which no entry of a table can
// be read changes nothing, files with entries load as before, and a save that fails leaves the earlier file.
// Table and configuration saves keep the file they write: its owner and group, its other names, the file a
// link names, and its earlier text when the save fails.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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
constexpr uid_t kFolderOwner = 4321;
constexpr gid_t kSharedGroup = 4321;
constexpr uid_t kSaversOwn = static_cast<uid_t>(-1);  // a file of the saver's user and group
constexpr int kNotSaved = -1;                         // the child could not be set up, or did not end itself
constexpr int kNoMount = -2;                          // the child may not mount

template <typename T>
bool sendTo(int fd, const T& value) {
    return ::write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

template <typename T>
bool receiveFrom(int fd, T& value) {
    auto* bytes = reinterpret_cast<char*>(&value);
    for (size_t done = 0; done < sizeof value;) {
        const ssize_t n = ::read(fd, bytes + done, sizeof value - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A forked child running `body` with the reading end of a pipe from the test (`in`) and the writing end of
// one to it (`out`); it ends with _Exit, so that nothing of the test process runs twice. One still running
// when the object ends is killed.
class Child {
  public:
    explicit Child(const std::function<void(int in, int out)>& body) {
        int down[2];
        int up[2];
        if (::pipe(down) != 0)
            return;
        if (::pipe(up) != 0) {
            ::close(down[0]);
            ::close(down[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(down[1]);
            ::close(up[0]);
            body(down[0], up[1]);
            std::_Exit(0);
        }
        ::close(down[0]);
        ::close(up[1]);
        to_ = down[1];
        from_ = up[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
        finish();
    }
    bool started() const { return pid_ > 0; }
    int to() const { return to_; }
    int from() const { return from_; }
    void closeInput() { closeEnd(to_); }
    // Closes the pipe to the child and waits for it; true when it ended itself (not by a signal).
    bool finish() {
        closeEnd(to_);
        int status = 0;
        const bool exited = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status);
        pid_ = -1;
        closeEnd(from_);
        return exited;
    }

  private:
    static void closeEnd(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

// Runs `save` on `name` in a child process and answers its result (kNotSaved for a save still waiting after
// 10 s, which the child's alarm ends): with the file `bound` mounted over `name`
// in a mount namespace of its own when one is given; as the unprivileged user 65534, a member of
// kSharedGroup, when `asNobody` and the test runs as root (otherwise as the test's user); under a file-size
// limit of 1 KiB when `limited`, with the signal of that limit left as it was (a save must not raise it).
int saveInChild(const std::function<int(const char*)>& save, const std::string& name,
                const std::string& bound, bool asNobody, bool limited) {
    Child child([&](int, int out) {
        const auto answer = [&](int result) { std::_Exit(sendTo(out, result) ? 0 : 1); };
        if (!bound.empty() && (::unshare(CLONE_NEWNS) != 0 ||
                               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                               ::mount(bound.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0))
            answer(kNoMount);
        const gid_t groups[] = {kSharedGroup};
        if (asNobody && ::geteuid() == 0 &&
            (::setgroups(1, groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            answer(kNotSaved);
        std::optional<vexa::test::ResourceLimit> limit;
        if (limited && !limit.emplace(RLIMIT_FSIZE, 1024).ok())
            answer(kNotSaved);
        ::alarm(10);
        answer(save(name.c_str()));
    });
    int result = kNotSaved;
    if (!child.started() || !receiveFrom(child.from(), result))
        result = kNotSaved;
    return child.finish() ? result : kNotSaved;
}

using Saver = std::pair<const char*, std::function<int(const char*)>>;

// The configuration save and the table save of the session.
std::vector<Saver> saversOf(AppletSession& g) {
    const int saveId = idOf(g, "FG_LUT_SAVE_FILE");
    return {
        {"configuration save", [&g](const char* name) { return Fg_saveConfig(g.fg, name); }},
        {"table save", [&g, saveId](const char* name) { return g.setText(saveId, name, 0); }},
    };
}

// A folder of its own in /tmp, mode 0755, removed with everything in it when the object ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        char name[] = "/tmp/vexa-saves-XXXXXX";
        if (::mkdtemp(name) != nullptr) {
            path = name;
            ::chmod(name, 0755);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An ACL in the form the kernel keeps it ("system.posix_acl_access", or "system.posix_acl_default" for the
// files made in a folder): the owner and `user` may read and write, the owning group read, others nothing
// (the mode shows 0660: the group bits are the mask).
std::string aclGrantingWrite(uid_t user) {
    struct Entry {
        uint16_t tag;
        uint16_t perm;
        uint32_t id;
    };
    constexpr uint32_t kVersion = 2;
    constexpr uint32_t kNoId = static_cast<uint32_t>(-1);
    const Entry entries[] = {
        {0x01, 6, kNoId}, {0x02, 6, user}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
    std::string acl(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return acl;
}

// The value of the extended attribute `name` of `path`, or nullopt.
std::optional<std::string> attributeOf(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0)
        return std::nullopt;
    value.resize(static_cast<size_t>(n));
    return value;
}

// Configuration and table saves that must not or cannot rename a new file over their target write it in
// place, keeping what the target is: its owner and group, its other names, the file a link names, and, when
// the save fails, its earlier text whole. A save through a new file gives it the target's ACL and extended
// attributes; one beyond the process's file-size limit is refused before anything is written, and the
// signal of that limit never ends the process.
TEST_F(TableFiles, SavesKeepTheFileTheyWrite) {
    const bool root = ::geteuid() == 0;
    const std::string applet = vexa::test::productApplets().front();
    SCOPED_TRACE(applet);
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    enum Target {
        kFile,
        kSecondName,     // a hard link "other.qcf" beside it
        kLinkToMissing,  // a link to "made.qcf", not there yet
        kMountedOver,    // "bound.qcf" mounted over it while the child saves
        kWithAcl,        // a file with an access ACL that lets kOtherUser write, and a "user." attribute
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
        {"a file-size limit on the usual path", 0755, kFile, kSaversOwn, kSaversOwn, 0644, false, true,
         FG_ERR_FILE_WRITE},
        {"a file with an access ACL and a user attribute", 0755, kWithAcl, kSaversOwn, kSaversOwn, 0640,
         false, false, 0},
    };
    const std::string acl = aclGrantingWrite(kOtherUser);
    const std::string note = "kept";
    const std::string earlier = "earlier text\n";
    std::vector<std::string> skipped;
    for (const auto& [saverName, save] : saversOf(g)) {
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
                if (c.target == kWithAcl &&
                    (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
                     ::setxattr(file.c_str(), "user.note", note.data(), note.size(), 0) != 0)) {
                    ASSERT_EQ(errno, ENOTSUP) << "an ACL and a user attribute set";
                    skipped.push_back(c.what);
                    continue;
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
            if (c.target == kWithAcl) {
                EXPECT_EQ(attributeOf(file, "system.posix_acl_access"), std::optional<std::string>(acl))
                    << "the ACL kept";
                EXPECT_EQ(attributeOf(file, "user.note"), std::optional<std::string>(note))
                    << "the attribute kept";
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
                        "mount, an ACL a file system that keeps them): "
                     << skipped.front() << (skipped.size() > 1 ? " ..." : "");
}

// A save never follows a link that another user planted in a sticky folder everyone may write: a link there
// is followed only when it belongs to the saving user or to the folder's owner, also in the middle of the
// name, whatever the system's own setting. A refused save answers -5001 and writes nothing: a root-only file
// keeps its text, a file a link names in a root-only folder is not made, the link stays.
TEST_F(TableFiles, SavesFollowNoOtherUsersLinkInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not run here: links and folders of other users need root to make";
    const std::string applet = vexa::test::productApplets().front();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;

    constexpr uid_t kRoot = 0;  // the saver
    enum Link {
        kToFile,     // "link.qcf" names the root-only file
        kToMissing,  // "link.qcf" names a file not there yet in the root-only folder
        kToFolder,   // "folder" names the root-only folder, saved as "folder/secret.qcf"
    };
    struct Case {
        const char* what;
        mode_t mode;  // of the shared folder holding the link
        uid_t folderOwner;
        uid_t linkOwner;
        Link link;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link to a root-only file in root's sticky folder", 01777, kRoot, kOtherUser, kToFile,
         false},
        {"another user's link to a missing file in a root-only folder", 01777, kRoot, kOtherUser, kToMissing,
         false},
        {"another user's link in the middle of the name", 01777, kRoot, kOtherUser, kToFolder, false},
        {"a third user's link in another user's sticky folder", 01777, kFolderOwner, kOtherUser, kToFile,
         false},
        {"the saver's own link in another user's sticky folder", 01777, kFolderOwner, kRoot, kToFile, true},
        {"the folder owner's link to a missing file", 01777, kFolderOwner, kFolderOwner, kToMissing, true},
        {"the folder owner's link in the middle of the name", 01777, kFolderOwner, kFolderOwner, kToFolder,
         true},
        {"another user's link in a folder everyone may write, not sticky", 0777, kRoot, kOtherUser, kToFile,
         true},
        {"another user's link in a sticky folder only its group may write", 01775, kRoot, kOtherUser, kToFile,
         true},
    };
    const std::string earlier = "earlier text\n";
    for (const auto& [saverName, save] : saversOf(g)) {
        SCOPED_TRACE(saverName);
        const ScratchFolder base;
        ASSERT_FALSE(base.path.empty());
        ASSERT_EQ(save((base.path + "/reference.qcf").c_str()), 0);
        const std::string saved = vexa::test::readFile(base.path + "/reference.qcf");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string dir = base.path + "/" + std::to_string(&c - cases);
            const std::string secret = dir + "/private";
            const std::string shared = dir + "/shared";
            ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
            ASSERT_EQ(::mkdir(secret.c_str(), 0700), 0);
            vexa::test::writeFile(secret + "/secret.qcf", earlier);
            ASSERT_EQ(::chmod((secret + "/secret.qcf").c_str(), 0600), 0);
            ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
            ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(shared.c_str(), c.mode), 0);

            const std::string link = shared + (c.link == kToFolder ? "/folder" : "/link.qcf");
            const std::string linkText = c.link == kToFile      ? secret + "/secret.qcf"
                                         : c.link == kToMissing ? secret + "/made.qcf"
                                                                : secret;
            const std::string name = c.link == kToFolder ? link + "/secret.qcf" : link;
            const std::string file = c.link == kToMissing ? secret + "/made.qcf" : secret + "/secret.qcf";
            ASSERT_EQ(::symlink(linkText.c_str(), link.c_str()), 0);
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
            std::vector<std::string> secretNames = namesIn(secret);
            const std::vector<std::string> sharedNames = namesIn(shared);

            EXPECT_EQ(save(name.c_str()), c.followed ? 0 : FG_ERR_FILE_WRITE);
            if (c.followed) {
                EXPECT_TRUE(vexa::test::readFile(file) == saved) << "saved through the link";
            } else if (c.link == kToMissing) {
                EXPECT_FALSE(std::filesystem::exists(file)) << "no file made through the link";
            } else {
                EXPECT_EQ(vexa::test::readFile(file), earlier) << "the root-only file keeps its text";
            }
            std::error_code ec;
            EXPECT_EQ(std::filesystem::read_symlink(link, ec).string(), linkText) << "the link stays";
            if (c.followed && c.link == kToMissing) {
                secretNames.push_back("made.qcf");
                std::sort(secretNames.begin(), secretNames.end());
            }
            EXPECT_EQ(namesIn(secret), secretNames) << "no other file in the root-only folder";
            EXPECT_EQ(namesIn(shared), sharedNames) << "no file in the shared folder";
        }
    }
}

// A second user watching the folder of a root-only 0600 file opens none of the temporary files that saves of
// it make, even under a umask that lets everyone write new files.
TEST_F(TableFiles, AnotherUserOpensNoTemporaryFileOfASave) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not run here: a second user needs root to become";
    const std::string applet = vexa::test::productApplets().front();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    constexpr int kSaves = 100;  // of each saver
    const ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string target = folder.path + "/secret.qcf";
    vexa::test::writeFile(target, "earlier text\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);

    struct Seen {
        int created = 0;
        int opened = 0;
    };
    // The watcher opens every file as it appears, for reading and writing or else for reading.
    Child watcher([&](int in, int out) {
        int fd = -1;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            (fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0 ||
            ::inotify_add_watch(fd, folder.path.c_str(), IN_CREATE) < 0) {
            sendTo(out, false);
            std::_Exit(1);
        }
        sendTo(out, true);
        Seen seen;
        const auto openNew = [&] {
            alignas(inotify_event) char events[4096];
            ssize_t n;
            while ((n = ::read(fd, events, sizeof events)) > 0) {
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                    if (event->len == 0)
                        continue;
                    ++seen.created;
                    const std::string path = folder.path + "/" + event->name;
                    int file = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                    if (file < 0)
                        file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                    if (file >= 0) {
                        ++seen.opened;
                        ::close(file);
                    }
                }
            }
        };
        for (;;) {
            pollfd waits[] = {{fd, POLLIN, 0}, {in, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                break;
            openNew();
            if (waits[1].revents != 0)
                break;  // the saves are done
        }
        openNew();
        std::_Exit(sendTo(out, seen) ? 0 : 1);
    });
    bool watching = false;
    ASSERT_TRUE(watcher.started() && receiveFrom(watcher.from(), watching) && watching);

    const mode_t umask = ::umask(0);
    for (const auto& [saverName, save] : saversOf(g)) {
        SCOPED_TRACE(saverName);
        for (int i = 0; i < kSaves; ++i) ASSERT_EQ(save(target.c_str()), 0);
    }
    ::umask(umask);
    watcher.closeInput();  // ends the watch
    Seen seen;
    ASSERT_TRUE(receiveFrom(watcher.from(), seen));
    EXPECT_TRUE(watcher.finish());
    EXPECT_GE(seen.created, 2 * kSaves) << "the watcher saw every temporary file";
    EXPECT_EQ(seen.opened, 0) << "temporary files the other user opened";
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Two processes saving different texts at once to a file with a second name, which is written in place,
// leave one whole save after each round.
TEST_F(TableFiles, SavesAtOnceInPlaceLeaveOneWholeSave) {
    const std::string applet = vexa::test::productApplets().front();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int gainId = idOf(g, "FG_PROCESSING_GAIN");
    constexpr int kRounds = 300;
    constexpr double kGains[] = {2.0, 0.5};
    for (const auto& [saverName, save] : saversOf(g)) {
        SCOPED_TRACE(saverName);
        const ScratchFolder folder;
        ASSERT_FALSE(folder.path.empty());
        std::vector<std::string> texts;
        for (double gain : kGains) {
            const std::string reference = folder.path + "/reference.qcf";
            ASSERT_EQ(g.setDouble(gainId, gain, 0), 0);
            ASSERT_EQ(save(reference.c_str()), 0);
            texts.push_back(vexa::test::readFile(reference));
        }
        ASSERT_NE(texts[0].size(), texts[1].size());
        const std::string target = folder.path + "/saved.qcf";
        vexa::test::writeFile(target, "earlier text\n");
        ASSERT_EQ(::link(target.c_str(), (folder.path + "/other.qcf").c_str()), 0);

        std::vector<std::unique_ptr<Child>> savers;
        for (double gain : kGains) {
            savers.push_back(std::make_unique<Child>([&, gain](int in, int out) {
                const bool set = g.setDouble(gainId, gain, 0) == 0;
                char go = 0;
                for (int round = 0; round < kRounds && receiveFrom(in, go); ++round)
                    if (!sendTo(out, set ? save(target.c_str()) : kNotSaved))
                        break;
            }));
            ASSERT_TRUE(savers.back()->started());
        }
        int mixed = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (auto& saver : savers) ASSERT_TRUE(sendTo(saver->to(), 'g'));
            for (auto& saver : savers) {
                int result = kNotSaved;
                ASSERT_TRUE(receiveFrom(saver->from(), result));
                ASSERT_EQ(result, 0);
            }
            const std::string text = vexa::test::readFile(target);
            if (text != texts[0] && text != texts[1])
                ++mixed;
        }
        for (auto& saver : savers) EXPECT_TRUE(saver->finish());
        EXPECT_EQ(mixed, 0) << "rounds of " << kRounds << " that left no whole save";
    }
}

// A save written in place gives up when another process holds a lock on the file for long (any process that
// may read it can): each saver answers -5001 within a few seconds, the file and its other name keep their
// text and nothing is left beside them; once the lock is gone the same save writes the file.
TEST_F(TableFiles, InPlaceSavesGiveUpOnALockHeldElsewhere) {
    const std::string applet = vexa::test::productApplets().front();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (const auto& [saverName, save] : saversOf(g)) {
        SCOPED_TRACE(saverName);
        const ScratchFolder folder;
        ASSERT_FALSE(folder.path.empty());
        ASSERT_EQ(save((folder.path + "/reference.qcf").c_str()), 0);
        const std::string saved = vexa::test::readFile(folder.path + "/reference.qcf");
        const std::string target = folder.path + "/saved.qcf";
        const std::string other = folder.path + "/other.qcf";
        const std::string earlier = "earlier text\n";
        vexa::test::writeFile(target, earlier);
        ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
        const std::vector<std::string> names = namesIn(folder.path);

        // Holds a shared lock on the file until the test closes the pipe to it.
        Child holder([&](int in, int out) {
            const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            sendTo(out, fd >= 0 && ::flock(fd, LOCK_SH) == 0);
            char c;
            (void)!::read(in, &c, 1);
        });
        bool locked = false;
        ASSERT_TRUE(holder.started() && receiveFrom(holder.from(), locked) && locked);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(saveInChild(save, target, "", false, false), FG_ERR_FILE_WRITE);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the save gave up";
        EXPECT_EQ(vexa::test::readFile(target), earlier);
        EXPECT_EQ(vexa::test::readFile(other), earlier);
        EXPECT_EQ(namesIn(folder.path), names) << "nothing left beside the file";

        EXPECT_TRUE(holder.finish());
        EXPECT_EQ(save(target.c_str()), 0);
        EXPECT_TRUE(vexa::test::readFile(other) == saved) << "saved once the lock is gone";
    }
}

// A new file gets the mode and access ACL that an open making it with mode 0666 gives in its folder: in a
// folder with a default ACL, that ACL limited by 0666 whatever the umask (here 0660 with another user's
// entry); elsewhere 0666 less the umask.
TEST_F(TableFiles, NewFilesGetTheModeAndAclOfAnOpen) {
    const std::string applet = vexa::test::productApplets().front();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        const char* what;
        bool defaultAcl;  // the folder's, granting kOtherUser write
        mode_t mode;      // of a file an open makes there under umask 022
    };
    const Case cases[] = {
        {"a folder with a default ACL", true, 0660},
        {"a folder without a default ACL", false, 0644},
    };
    const std::string acl = aclGrantingWrite(kOtherUser);
    struct Umask {
        const mode_t earlier = ::umask(022);
        ~Umask() { ::umask(earlier); }
    } umask;
    std::vector<std::string> skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder;
        ASSERT_FALSE(folder.path.empty());
        if (c.defaultAcl &&
            ::setxattr(folder.path.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
            ASSERT_EQ(errno, ENOTSUP) << "a default ACL set";
            skipped.push_back(c.what);
            continue;
        }
        const std::string opened = folder.path + "/opened.qcf";
        const int fd = ::open(opened.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ::close(fd);
        struct stat byOpen {};
        ASSERT_EQ(::stat(opened.c_str(), &byOpen), 0);
        ASSERT_EQ(byOpen.st_mode & 07777, c.mode);
        for (const auto& [saverName, save] : saversOf(g)) {
            SCOPED_TRACE(saverName);
            const std::string name = folder.path + "/" + saverName + ".qcf";
            ASSERT_EQ(save(name.c_str()), 0);
            struct stat st {};
            ASSERT_EQ(::stat(name.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            EXPECT_EQ(attributeOf(name, "system.posix_acl_access"),
                      attributeOf(opened, "system.posix_acl_access"))
                << "the access ACL an open gives";
        }
    }
    if (!skipped.empty())
        GTEST_SKIP() << "not run here (a default ACL needs a file system that keeps ACLs): "
                     << skipped.front();
}

}  // namespace
