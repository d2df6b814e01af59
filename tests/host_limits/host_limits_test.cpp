// Limits a host meets on every product applet, through the exports on the stand-in host: direct registers
// whose ids leave no room for their parameter id are not listed, and text parameters holding a file name
// keep names up to the largest text a getter copies (PATH_MAX bytes with the terminating zero), refusing
// longer ones, so that a getter never writes more.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"
#include "text_files.h"
#include "vexa/fg_errors.h"

namespace {

using vexa::test::readFile;
using vexa::test::writeFile;

// A fresh directory under /tmp that the test works in (the applet loads an external design from the working
// directory), removed with everything below it at the end.
class WorkDir {
  public:
    WorkDir() {
        char name[] = "/tmp/vexa-limits-XXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path_ = name;
        EXPECT_NE(getcwd(previous_, sizeof previous_), nullptr);
        EXPECT_EQ(chdir(path_.c_str()), 0);
    }
    ~WorkDir() {
        if (chdir(previous_) != 0)
            std::perror("chdir");
        if (std::system(("rm -rf '" + path_ + "'").c_str()) != 0)
            std::perror("rm");
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    char previous_[PATH_MAX] = {};
};

class HostLimits : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        unsetenv("__VEXA_FORCE_EXTERNAL_HAP");
        GrabTest_Reset();
    }
    void TearDown() override {
        if (fg_ != nullptr)
            Fg_FreeGrabber(fg_);
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("__VEXA_FORCE_EXTERNAL_HAP");
    }
    Fg_Struct* open() {
        int err = 0;
        fg_ = GrabHost_Open(GetParam().c_str(), nullptr, 0, &err);
        EXPECT_NE(fg_, nullptr) << err;
        return fg_;
    }
    std::string applet() const { return GetParam(); }
    int ports() const {
        return GrabHost_Info(GetParam().c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
    }
    // The applet's own design description, as it embeds it.
    std::string design() const {
        uint32_t size = 0;
        const void* data = nullptr;
        EXPECT_EQ(GrabHost_Info(GetParam().c_str(), nullptr, GET_EMBEDDED_HAP, 0, 0, &size, &data), 0);
        return data != nullptr ? std::string(static_cast<const char*>(data), size) : "";
    }

    Fg_Struct* fg_ = nullptr;
};

// Every record of the port's tree, groups included.
void forEachRecord(RegisterInfo* r, const std::function<void(const RegisterInfo&)>& visit) {
    for (; r != nullptr; r = r->next) {
        visit(*r);
        if (r->format == REG_FORMAT_GROUP)
            for (int i = 0; i < r->u.gReg.nrOfElements; ++i) forEachRecord(r->u.gReg.elements[i], visit);
    }
}

TEST_P(HostLimits, DirectRegistersWhoseIdsLeaveTheRangeAreNotListed) {
    WorkDir dir;
    std::string design = this->design();
    const size_t at = design.find("\nregister ");
    ASSERT_NE(at, std::string::npos);
    design.insert(at + 1,
                  "register 999999 LastFitting 32 rw\n"
                  "register 1000000 FirstTooLarge 32 rw\n"
                  "register 2147483647 Largest 32 rw\n");
    writeFile(applet() + ".hap", design);
    setenv("__VEXA_FORCE_EXTERNAL_HAP", "1", 1);
    setenv("VEXA_ENABLE_DRA", "1", 1);
    Fg_Struct* fg = open();
    ASSERT_NE(fg, nullptr);

    EXPECT_EQ(Fg_getParameterIdByName(fg, "DRA_LastFitting"), 1999999);
    EXPECT_EQ(Fg_getParameterIdByName(fg, "DRA_FirstTooLarge"), FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(Fg_getParameterIdByName(fg, "DRA_Largest"), FG_ERR_INVALID_PARAMETER);
    EXPECT_GT(Fg_getParameterIdByName(fg, "DRA_ControlRegister"), 1000000);

    // The list: every direct register it names has an id of the direct-register range, and the two
    // registers left out leave no gap.
    std::vector<std::string> listed;
    const int count = Fg_getNrOfParameter(fg);
    for (int i = 0; i < count; ++i) {
        const char* name = Fg_getParameterName(fg, i);
        ASSERT_NE(name, nullptr) << i;
        if (std::strncmp(name, "DRA_", 4) != 0)
            continue;
        listed.push_back(name);
        const int id = Fg_getParameterId(fg, i);
        EXPECT_GT(id, 1000000) << name;
        EXPECT_LT(id, 2000000) << name;
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"DRA_LastFitting", "DRA_ControlRegister",
                                                "DRA_StatusRegister", "DRA_Timestamp"}));

    // No record of a port carries them, nor any other direct register outside the range.
    for (int port = 0; port < ports(); ++port) {
        forEachRecord(Fg_getParameterInfo(fg, port), [&](const RegisterInfo& r) {
            if (r.parameterName == nullptr || std::strncmp(r.parameterName, "DRA_", 4) != 0)
                return;
            EXPECT_STRNE(r.parameterName, "DRA_FirstTooLarge");
            EXPECT_STRNE(r.parameterName, "DRA_Largest");
            EXPECT_GT(r.id, 1000000) << r.parameterName;
            EXPECT_LT(r.id, 2000000) << r.parameterName;
        });
    }

    // The register that fits is reached by its id.
    const uint32_t value = 0x1234;
    EXPECT_EQ(Fg_setParameterWithType(fg, 1999999, &value, 0, FG_PARAM_TYPE_UINT32_T), 0);
    uint32_t back = 0;
    EXPECT_EQ(Fg_getParameterWithType(fg, 1999999, &back, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(back, value);
}

// A path of exactly `length` characters below `base`, its directories made (components of at most 201
// characters, as the file system allows).
std::string longPath(const std::string& base, size_t length) {
    std::string path = base;
    while (length - path.size() > 256) {
        path += "/" + std::string(200, 'd');
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path.size();
    }
    return path + "/" + std::string(length - path.size() - 1, 'f');
}

// The file-name text parameters, in an order in which each can act on the file: the table is saved before
// it is loaded back.
const char* const kFileNameParameters[] = {"FG_LUT_SAVE_FILE", "FG_LUT_CUSTOM_FILE",
                                           "FG_SHADING_GRAY_FILENAME", "FG_SHADING_BLACK_FILENAME"};

// Reads a text parameter into a buffer three times the documented size, filled with a mark beforehand; the
// read may write at most PATH_MAX bytes.
std::string readText(Fg_Struct* fg, int id, int port) {
    std::vector<char> buffer(3 * PATH_MAX, '\x5a');
    EXPECT_EQ(Fg_getParameterWithType(fg, id, buffer.data(), port, FG_PARAM_TYPE_CHAR_PTR), 0) << id;
    const size_t written = strnlen(buffer.data(), buffer.size()) + 1;
    EXPECT_LE(written, size_t{PATH_MAX}) << id;
    for (size_t i = written; i < buffer.size(); ++i) {
        if (buffer[i] != '\x5a') {
            ADD_FAILURE() << "byte " << i << " written by a read of " << id;
            break;
        }
    }
    return std::string(buffer.data(), std::min(written - 1, buffer.size()));
}

TEST_P(HostLimits, FileNamesUpToTheLargestTextAreKeptWholeAndLongerOnesRefused) {
    WorkDir dir;
    Fg_Struct* fg = open();
    ASSERT_NE(fg, nullptr);
    const std::string longest = longPath(dir.path(), PATH_MAX - 1);
    ASSERT_EQ(longest.size(), size_t{PATH_MAX - 1});

    struct Refused {
        const char* what;
        std::string name;
    };
    const Refused refused[] = {{"the path limit itself", std::string(PATH_MAX, 'n')},
                               {"a path limit and one", longest + "/x"},
                               {"a hundred thousand characters", std::string(100009, 'n')}};

    int tried = 0;
    for (const char* parameter : kFileNameParameters) {
        const int id = Fg_getParameterIdByName(fg, parameter);
        if (id < 0)
            continue;  // the applet has no such parameter
        ++tried;
        for (int port = 0; port < ports(); ++port) {
            SCOPED_TRACE(std::string(parameter) + " port " + std::to_string(port));
            EXPECT_EQ(Fg_setParameterWithType(fg, id, longest.c_str(), port, FG_PARAM_TYPE_CHAR_PTR), 0);
            EXPECT_TRUE(readText(fg, id, port) == longest) << "the longest name is not kept whole";
            for (const Refused& r : refused) {
                EXPECT_EQ(Fg_setParameterWithType(fg, id, r.name.c_str(), port, FG_PARAM_TYPE_CHAR_PTR),
                          FG_ERR_VALUE_REJECTED)
                    << r.what;
                EXPECT_TRUE(readText(fg, id, port) == longest) << r.what << " replaced the name";
            }
        }
    }
    EXPECT_GE(tried, 2);
    struct stat saved {};
    EXPECT_EQ(stat(longest.c_str(), &saved), 0) << "the table was saved under the longest name";

    // A saved configuration holds the names kept; a file whose name is longer loads without taking it.
    const std::string config = dir.path() + "/limits.qcf";
    ASSERT_EQ(Fg_saveConfig(fg, config.c_str()), 0);
    std::string text = readFile(config);
    ASSERT_NE(text.find(longest), std::string::npos);
    for (size_t at = text.find(longest); at != std::string::npos; at = text.find(longest, at + PATH_MAX))
        text.replace(at, longest.size(), longest + "/x");
    writeFile(config, text);
    Fg_loadConfig(fg, config.c_str());
    for (const char* parameter : kFileNameParameters) {
        const int id = Fg_getParameterIdByName(fg, parameter);
        if (id >= 0) {
            EXPECT_TRUE(readText(fg, id, 0) == longest) << parameter << " took a longer name from the file";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProductApplets, HostLimits, ::testing::ValuesIn(vexa::test::productApplets()),
                         [](const auto& info) { return info.param; });

}  // namespace
