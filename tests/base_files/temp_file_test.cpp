/*
 * Checks that the applet's temporary files come out as twenty distinct, empty regular files with
 * mode 0600, named as the test's comment says. It also checks that deleting each one removes it
 * from disk, and that deleting a null name is accepted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "test_applet.h"

namespace {

// Names are "/tmp/coef-", six letters or digits, ".tiff".
TEST(TempFileTest, CreatesUniqueEmptyPrivateFilesAndRemovesThem) {
    FileTestApplet applet;
    const mode_t previousMask = ::umask(0);  // the mode must not depend on the process's mask
    std::vector<char*> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back(applet.createTempFile());
    }
    ::umask(previousMask);

    std::set<std::string> unique;
    for (char* name : names) {
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name);
        const std::string n = name;
        // The name is 10 characters of prefix, 6 random ones and 5 of suffix, which makes 21. A
        // name of any other length stops this name's checks before the substr calls.
        ASSERT_EQ(n.size(), 21u);
        EXPECT_EQ(n.substr(0, 10), "/tmp/coef-");
        EXPECT_EQ(n.substr(16), ".tiff");
        for (size_t i = 10; i < 16; ++i) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(n[i]))) << n;
        }
        struct stat st {};
        ASSERT_EQ(::stat(name, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid and
        // sticky bits are compared.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_size, 0);
        unique.insert(name);
    }
    EXPECT_EQ(unique.size(), names.size());

    for (char* name : names) {
        // The copy keeps the path usable for the existence check after the name has been handed to
        // deleteTempFile.
        const std::string copy = name;
        applet.deleteTempFile(name);
        EXPECT_NE(::access(copy.c_str(), F_OK), 0) << copy;
    }
    applet.deleteTempFile(nullptr);
}

}  // namespace
