// Lookup-table files of every product applet, through the exports: a save that fails leaves the earlier file.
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
#include "product_applets.h"

namespace {

using vexa::test::AppletSession;

class TableFiles : public vexa::test::AppletTest {};

int idOf(AppletSession& g, const char* name) {
    return Fg_getParameterIdByName(g.fg, name);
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
