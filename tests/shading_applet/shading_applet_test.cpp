// Shading of applet Grab2x2FrameMono8 through its exported entry points on the stand-in host: the order in
// which the line-editing calls must come and the codes and last errors of every wrong order, the upload that
// closing line access hands to the design, automatic shading started by parameter writes, the parameter lock
// around the shading work, and an applet without shading (Grab4x1FrameMono8) keeping the base answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "vexaiolibrt.h"

namespace {

constexpr const char* kShadingApplet = "Grab2x2FrameMono8";
constexpr const char* kPlainApplet = "Grab4x1FrameMono8";

// One logged design write.
struct Write {
    std::string path;
    std::string text;
    unsigned dma;
    FgParamTypes type;
    int result;
};

std::vector<Write> writes() {
    std::vector<Write> out;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        out.push_back({w->path, w->text, w->dma, w->type, w->result});
    }
    return out;
}

std::vector<std::string> paths(const std::vector<Write>& log) {
    std::vector<std::string> out;
    for (const Write& w : log) out.push_back(w.path);
    return out;
}

std::string processPath(int port, const std::string& rest) {
    return "Device1_Process" + std::to_string(port) + "_" + rest;
}
std::string file0(int port) {
    return processPath(port, "Shading_ShadingBuffer_CoefficientFile 0");
}
std::string file1(int port) {
    return processPath(port, "Shading_ShadingBuffer_CoefficientFile 1");
}
std::string loadCommand(int port) {
    return processPath(port, "Shading_ShadingBuffer_LoadCoefficients");
}
std::vector<std::string> uploadPaths(int port) {
    return {file0(port), file1(port), loadCommand(port)};
}

bool exists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}

// The temporary coefficient file names: "/tmp/coef-" + six letters or digits + ".tiff".
bool isCoefficientFileName(const std::string& name) {
    const std::string head = "/tmp/coef-", tail = ".tiff";
    return name.size() == head.size() + 6 + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

// Checks the three writes of one upload of `port`, all successful, and that both files are gone.
void expectUpload(const std::vector<Write>& log, int port) {
    ASSERT_EQ(paths(log), uploadPaths(port));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log[i].type, FG_PARAM_TYPE_CHAR_PTR) << log[i].path;
        EXPECT_TRUE(isCoefficientFileName(log[i].text)) << log[i].text;
        EXPECT_FALSE(exists(log[i].text)) << log[i].text << " left behind";
        EXPECT_STREQ(GrabTest_ValueText(log[i].path.c_str()), log[i].text.c_str());
    }
    EXPECT_NE(log[0].text, log[1].text);
    EXPECT_EQ(log[2].type, FG_PARAM_TYPE_UINT32_T);
    EXPECT_EQ(log[2].text, "1");
    for (const Write& w : log) {
        EXPECT_EQ(w.dma, static_cast<unsigned>(port)) << w.path;
        EXPECT_EQ(w.result, 0) << w.path;
    }
}

class Grabber {
  public:
    explicit Grabber(const char* applet) { fg = GrabHost_Open(applet, nullptr, 0, &err); }
    ~Grabber() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    int id(const char* name) { return Fg_getParameterIdByName(fg, name); }
    int set(const char* name, uint32_t v, int port) {
        return Fg_setParameterWithType(fg, id(name), &v, port, FG_PARAM_TYPE_UINT32_T);
    }
    int setText(const char* name, const std::string& v, int port) {
        return Fg_setParameterWithType(fg, id(name), v.c_str(), port, FG_PARAM_TYPE_CHAR_PTR);
    }
    uint32_t u32(const char* name, int port) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(Fg_getParameterWithType(fg, id(name), &v, port, FG_PARAM_TYPE_UINT32_T), 0) << name;
        return v;
    }
    double dbl(const char* name, int port) {
        double v = -1.0;
        EXPECT_EQ(Fg_getParameterWithType(fg, id(name), &v, port, FG_PARAM_TYPE_DOUBLE), 0) << name;
        return v;
    }
    int lastError() { return Fg_getLastErrorNumber(fg); }

    Fg_Struct* fg = nullptr;
    int err = 0;
};

class ShadingApplet : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        GrabTest_Reset();
        ASSERT_NE(g.fg, nullptr) << "start failed with " << g.err;
        GrabTest_ClearWrites();
    }
    void TearDown() override { GrabTest_Reset(); }
    Grabber g{kShadingApplet};
};

// ---- Line editing through the exports ----

// One master of port 0 through every step of its life, wrong orders included. After each call the result
// is checked, and that the export stored it as the last error.
TEST_F(ShadingApplet, CallOrderOfTheEntryPointsAndTheLastErrorsTheyStore) {
    Fg_Struct* fg = g.fg;
    ShadingMaster* sm = Fg_AllocShading(fg, 7, 0);  // any set
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(g.lastError(), 0);

    struct Step {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    const int invalid = FG_ERR_INVALID_PARAMETER, rejected = FG_ERR_VALUE_REJECTED;
    const std::vector<Step> steps = {
        // Access still closed.
        {"max line, access closed", [&] { return Shad_GetMaxLine(fg, sm); }, invalid},
        {"offset, access closed", [&] { return Shad_SetSubValueLine(fg, sm, 0, 0, 1.f); }, invalid},
        {"gain, access closed", [&] { return Shad_SetMultValueLine(fg, sm, 0, 0, 1.f); }, invalid},
        {"dead pixel, access closed", [&] { return Shad_SetFixedPatternNoiseLine(fg, sm, 0, 0, 1); },
         invalid},
        {"write line, access closed", [&] { return Shad_WriteActLine(fg, sm, 0); }, invalid},
        {"free access, access closed", [&] { return Shad_FreeAccess(fg, sm); }, invalid},
        // Null master.
        {"get access, null master", [&] { return Shad_GetAccess(fg, nullptr); }, invalid},
        {"max line, null master", [&] { return Shad_GetMaxLine(fg, nullptr); }, invalid},
        {"offset, null master", [&] { return Shad_SetSubValueLine(fg, nullptr, 0, 0, 1.f); }, invalid},
        {"write line, null master", [&] { return Shad_WriteActLine(fg, nullptr, 0); }, invalid},
        {"free access, null master", [&] { return Shad_FreeAccess(fg, nullptr); }, invalid},
        {"free, null master", [&] { return Fg_FreeShading(fg, nullptr); }, invalid},
        // Open access.
        {"get access", [&] { return Shad_GetAccess(fg, sm); }, 0},
        {"get access again", [&] { return Shad_GetAccess(fg, sm); }, invalid},
        {"max line", [&] { return Shad_GetMaxLine(fg, sm); }, 16384},
        {"offset, pixel 16384", [&] { return Shad_SetSubValueLine(fg, sm, 16384, 0, 1.f); }, invalid},
        {"gain, pixel -1", [&] { return Shad_SetMultValueLine(fg, sm, -1, 0, 1.f); }, invalid},
        {"dead pixel, channel 1", [&] { return Shad_SetFixedPatternNoiseLine(fg, sm, 0, 1, 1); }, invalid},
        {"offset, last pixel", [&] { return Shad_SetSubValueLine(fg, sm, 16383, 0, 10.f); }, 0},
        {"gain", [&] { return Shad_SetMultValueLine(fg, sm, 0, 0, 2.f); }, 0},
        {"dead pixel", [&] { return Shad_SetFixedPatternNoiseLine(fg, sm, 1, 0, 1); }, 0},
        {"write line 8192", [&] { return Shad_WriteActLine(fg, sm, 8192); }, rejected},
        {"write line 16383", [&] { return Shad_WriteActLine(fg, sm, 16383); }, rejected},
        {"write line -1", [&] { return Shad_WriteActLine(fg, sm, -1); }, rejected},
        {"write line 8191", [&] { return Shad_WriteActLine(fg, sm, 8191); }, 0},
        {"write line 0", [&] { return Shad_WriteActLine(fg, sm, 0); }, 0},
        {"free access (uploads)", [&] { return Shad_FreeAccess(fg, sm); }, 0},
        {"free access again", [&] { return Shad_FreeAccess(fg, sm); }, invalid},
        {"max line after free access", [&] { return Shad_GetMaxLine(fg, sm); }, invalid},
        // Editing can be opened again on the same master.
        {"get access once more", [&] { return Shad_GetAccess(fg, sm); }, 0},
        {"free the master with access open", [&] { return Fg_FreeShading(fg, sm); }, 0},
    };
    for (const Step& s : steps) {
        const size_t before = GrabTest_WriteCount();
        EXPECT_EQ(s.call(), s.expected) << s.what;
        EXPECT_EQ(g.lastError(), s.expected) << s.what;
        if (std::string(s.what) != "free access (uploads)") {
            EXPECT_EQ(GrabTest_WriteCount(), before) << s.what << " wrote to the design";
        }
    }
    // Exactly one upload, of port 0.
    expectUpload(writes(), 0);
}

TEST_F(ShadingApplet, AllocationRefusesPortsTheAppletDoesNotHave) {
    for (int port : {2, -1, 4}) {
        EXPECT_EQ(Fg_AllocShading(g.fg, 0, port), nullptr) << port;
        EXPECT_EQ(g.lastError(), FG_ERR_SHADING_ALLOC) << port;
    }
    // A good allocation stores 0 again.
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 1);
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(g.lastError(), 0);
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
}

// A port-1 master hands its files to the Process1 parameters with DMA index 1.
TEST_F(ShadingApplet, ClosingAccessUploadsThePortsFilesAndRemovesThem) {
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 1);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    ASSERT_EQ(Shad_SetSubValueLine(g.fg, sm, 5, 0, 3.f), 0);
    ASSERT_EQ(Shad_WriteActLine(g.fg, sm, 5), 0);
    EXPECT_EQ(Shad_FreeAccess(g.fg, sm), 0);
    expectUpload(writes(), 1);
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
}

// A design write that fails ends the upload with its code, which the export returns and stores; access is
// closed all the same and no file is left behind.
TEST_F(ShadingApplet, FailedUploadReturnsTheHostsCodeAndLeavesNoFile) {
    struct Case {
        std::string failingPath;
        std::vector<std::string> logged;  // writes the upload made, the failed one included
    };
    const std::vector<Case> cases = {
        {file0(0), {file0(0)}},
        {file1(0), {file0(0), file1(0)}},
        {loadCommand(0), uploadPaths(0)},
    };
    const int hostCode = -4242;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingPath);
        GrabTest_ClearWrites();
        ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        GrabTest_InjectFailure("Fg_setParameterWithType", c.failingPath.c_str(), 1, 0, hostCode);
        EXPECT_EQ(Shad_FreeAccess(g.fg, sm), hostCode);
        EXPECT_EQ(g.lastError(), hostCode);
        GrabTest_ClearFailures();
        const std::vector<Write> log = writes();
        EXPECT_EQ(paths(log), c.logged);
        for (const Write& w : log) {
            if (w.type == FG_PARAM_TYPE_CHAR_PTR) {
                EXPECT_FALSE(exists(w.text)) << w.text << " left behind";
            }
        }
        EXPECT_EQ(Shad_FreeAccess(g.fg, sm), FG_ERR_INVALID_PARAMETER) << "access stayed open";
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    }
}

// The shading work holds the parameter lock: parameter writes of another thread never land between the
// first write of an upload and its load command.
TEST_F(ShadingApplet, ParameterWritesWaitForTheUpload) {
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    const int noiseFilter = g.id("FG_NOISEFILTER");
    ASSERT_GT(noiseFilter, 0);
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    std::thread writer([&] {
        for (uint32_t v = 0; !stop; v ^= 1) {
            Fg_setParameterWithType(g.fg, noiseFilter, &v, 0, FG_PARAM_TYPE_UINT32_T);
            ++done;
        }
    });
    while (done == 0) std::this_thread::yield();
    const int rc = Shad_FreeAccess(g.fg, sm);
    stop = true;
    writer.join();
    EXPECT_EQ(rc, 0);

    std::vector<std::string> upload;
    bool inside = false;
    for (const Write& w : writes()) {
        if (w.path == file0(0))
            inside = true;
        if (inside)
            upload.push_back(w.path);
        if (w.path == loadCommand(0))
            inside = false;
    }
    EXPECT_EQ(upload, uploadPaths(0));
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
}

// ---- The shading parameters through the dispatcher ----

// The switches that write their design parameter at once, and the values that only the automatic shading
// reads, on both ports: a refused value writes nothing and keeps the cached value.
TEST_F(ShadingApplet, ShadingParametersReachTheirHandlersOnBothPorts) {
    struct Case {
        const char* parameter;
        uint32_t value;
        int expected;
        const char* written;  // path after "Device1_Process<n>_", or null
    };
    const std::vector<Case> cases = {
        {"FG_NOISEFILTER", 1, 0, "NoiseFilter_Select_Value"},
        {"FG_NOISEFILTER", 2, FG_ERR_VALUE_REJECTED, nullptr},
        {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 1, 0, "NoiseFilter_EnableDeadPixelReplacement_Value"},
        {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 3, FG_ERR_VALUE_REJECTED, nullptr},
        {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 255, 0, nullptr},
        {"FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 256, FG_ERR_VALUE_REJECTED, nullptr},
        {"FG_SHADING_GAIN_CORRECTION_MODE", 3, 0, nullptr},
        {"FG_SHADING_GAIN_CORRECTION_MODE", 4, FG_ERR_VALUE_REJECTED, nullptr},
        {"FG_SHADING_APPLY_SETTINGS", 0, FG_ERR_VALUE_REJECTED, nullptr},
    };
    for (int port : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.parameter) + " = " + std::to_string(c.value) + ", port " +
                         std::to_string(port));
            const uint32_t before = g.u32(c.parameter, port);
            GrabTest_ClearWrites();
            EXPECT_EQ(g.set(c.parameter, c.value, port), c.expected);
            const std::vector<Write> log = writes();
            if (c.written != nullptr) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(log[0].path, processPath(port, c.written));
                EXPECT_EQ(log[0].text, std::to_string(c.value));
                EXPECT_EQ(log[0].dma, static_cast<unsigned>(port));
            } else {
                EXPECT_TRUE(log.empty()) << log.front().path;
            }
            EXPECT_EQ(g.u32(c.parameter, port), c.expected == 0 ? c.value : before);
        }
    }
    // Text values are kept whole and read back as they were set.
    const std::string name(2000, 'n');
    ASSERT_EQ(g.setText("FG_SHADING_GRAY_FILENAME", name, 1), 0);
    std::string back(name.size() + 1, '\0');
    ASSERT_EQ(Fg_getParameterWithType(g.fg, g.id("FG_SHADING_GRAY_FILENAME"), back.data(), 1,
                                      FG_PARAM_TYPE_CHAR_PTR),
              0);
    EXPECT_EQ(back.c_str(), name);
}

// ---- Automatic shading through parameter writes ----

class AutomaticShading : public ShadingApplet {
  protected:
    void SetUp() override {
        ShadingApplet::SetUp();
        char dirTemplate[] = "/tmp/shading-applet-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dir = dirTemplate;
    }
    void TearDown() override {
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(dir.c_str());
        ShadingApplet::TearDown();
    }
    // A 4 x 2 8-bit reference image with the given samples.
    std::string image(const std::string& name, std::vector<uint8_t> samples) {
        std::string path = dir + "/" + name;
        EXPECT_EQ(IoWriteTiff(path.c_str(), samples.data(), 4, 2, 8, 1), 0);
        files.push_back(path);
        return path;
    }
    std::string textFile(const std::string& name) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("not an image\n", f);
        std::fclose(f);
        files.push_back(path);
        return path;
    }
    std::string dir;
    std::vector<std::string> files;
};

// FG_SHADING_ENABLE = FG_ON computes the port's coefficients from the named images, uploads them and then
// switches shading on; FG_SHADING_APPLY_SETTINGS only computes and uploads; FG_OFF only switches off.
TEST_F(AutomaticShading, EnableApplyAndDisableOnPortOne) {
    const int port = 1;
    ASSERT_EQ(g.setText("FG_SHADING_BLACK_FILENAME", image("black.tif", std::vector<uint8_t>(8, 20)), port),
              0);
    ASSERT_EQ(g.setText("FG_SHADING_GRAY_FILENAME",
                        image("gray.tif", {100, 200, 100, 200, 200, 100, 200, 100}), port),
              0);
    ASSERT_EQ(g.set("FG_SHADING_GAIN_CORRECTION_MODE", 1, port), 0);  // FG_MEAN_VALUE
    GrabTest_ClearWrites();

    ASSERT_EQ(g.set("FG_SHADING_ENABLE", 1, port), 0);
    EXPECT_EQ(g.lastError(), 0);
    std::vector<Write> log = writes();
    ASSERT_EQ(log.size(), 5u);
    expectUpload({log.begin(), log.begin() + 3}, port);
    EXPECT_EQ(log[3].path, processPath(port, "Shading_EnableShading_SelectSource"));
    EXPECT_EQ(log[3].text, "1");
    EXPECT_EQ(log[4].path, processPath(port, "Shading_VirtualTrash_Enable_Value"));
    EXPECT_EQ(log[4].text, "0");
    EXPECT_EQ(g.u32("FG_SHADING_ENABLE", port), 1u);
    // The mean difference of the two images, 130 of 255.
    EXPECT_NEAR(g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", port), 130.0, 1e-9);
    EXPECT_EQ(g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", 0), 255.0) << "port 0 changed";

    GrabTest_ClearWrites();
    ASSERT_EQ(g.set("FG_SHADING_APPLY_SETTINGS", 1, port), 0);
    expectUpload(writes(), port);

    GrabTest_ClearWrites();
    ASSERT_EQ(g.set("FG_SHADING_ENABLE", 0, port), 0);
    EXPECT_EQ(paths(writes()),
              (std::vector<std::string>{processPath(port, "Shading_EnableShading_SelectSource"),
                                        processPath(port, "Shading_VirtualTrash_Enable_Value")}));
    EXPECT_EQ(writes()[0].text, "0");
    EXPECT_EQ(writes()[1].text, "1");
}

// Without reference images nothing is computed or uploaded.
TEST_F(AutomaticShading, WithoutImagesNothingIsUploaded) {
    ASSERT_EQ(g.set("FG_SHADING_APPLY_SETTINGS", 1, 0), 0);
    EXPECT_TRUE(writes().empty());
    ASSERT_EQ(g.set("FG_SHADING_ENABLE", 1, 0), 0);
    EXPECT_EQ(paths(writes()),
              (std::vector<std::string>{processPath(0, "Shading_EnableShading_SelectSource"),
                                        processPath(0, "Shading_VirtualTrash_Enable_Value")}));
}

// A refused computation returns its code through the export and stores it; nothing reaches the design, the
// switch keeps its value and the normalisation value stays.
TEST_F(AutomaticShading, RefusalsLeaveTheDesignAndTheSwitchAlone) {
    struct Case {
        const char* what;
        std::string black, gray;
        uint32_t mode;
        int expected;
    };
    const std::vector<Case> cases = {
        {"missing gray image", "", dir + "/missing.tif", 0, FG_ERR_FILE_NOT_USABLE},
        {"black file is no image", textFile("black.txt"), "", 0, FG_ERR_FILE_NOT_USABLE},
        {"gray darker than black, mean mode", image("b.tif", std::vector<uint8_t>(8, 200)),
         image("g.tif", std::vector<uint8_t>(8, 50)), 1, FG_ERR_VALUE_REJECTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(g.setText("FG_SHADING_BLACK_FILENAME", c.black, 0), 0);
        ASSERT_EQ(g.setText("FG_SHADING_GRAY_FILENAME", c.gray, 0), 0);
        ASSERT_EQ(g.set("FG_SHADING_GAIN_CORRECTION_MODE", c.mode, 0), 0);
        const double normalization = g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", 0);
        GrabTest_ClearWrites();
        for (const char* parameter : {"FG_SHADING_ENABLE", "FG_SHADING_APPLY_SETTINGS"}) {
            EXPECT_EQ(g.set(parameter, 1, 0), c.expected) << parameter;
            EXPECT_EQ(g.lastError(), c.expected) << parameter;
        }
        EXPECT_TRUE(writes().empty()) << writes().front().path;
        EXPECT_EQ(g.u32("FG_SHADING_ENABLE", 0), 0u);
        EXPECT_EQ(g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", 0), normalization);
    }
}

// A configuration load whose shading step meets a failing design write leaves the design correcting with the
// reference images in force: the step's command to load the coefficients failed, so the design holds theirs
// still and is handed nothing again; the file names read back those images, and the load says that it did
// not apply the file's.
TEST_F(AutomaticShading, ALoadWhoseShadingStepFailsCorrectsWithTheImagesInForce) {
    const std::string keptBlack = image("kept-black.tif", std::vector<uint8_t>(8, 20));
    const std::string keptGray = image("kept-gray.tif", {100, 200, 100, 200, 200, 100, 200, 100});
    ASSERT_EQ(g.set("FG_SHADING_GAIN_CORRECTION_MODE", 1, 0), 0);  // FG_MEAN_VALUE
    ASSERT_EQ(g.setText("FG_SHADING_BLACK_FILENAME", image("black.tif", std::vector<uint8_t>(8, 10)), 0), 0);
    ASSERT_EQ(g.setText("FG_SHADING_GRAY_FILENAME", image("gray.tif", std::vector<uint8_t>(8, 60)), 0), 0);
    const std::string config = dir + "/shading.qcf";
    files.push_back(config);
    ASSERT_EQ(Fg_saveConfig(g.fg, config.c_str()), 0);
    ASSERT_EQ(g.setText("FG_SHADING_BLACK_FILENAME", keptBlack, 0), 0);
    ASSERT_EQ(g.setText("FG_SHADING_GRAY_FILENAME", keptGray, 0), 0);
    ASSERT_EQ(g.set("FG_SHADING_APPLY_SETTINGS", 1, 0), 0);
    const double keptNormalization = g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", 0);

    // Port 0's step uploads once during the load; its command to load the coefficients fails.
    GrabTest_ClearWrites();
    GrabTest_InjectFailure("Fg_setParameterWithType", loadCommand(0).c_str(), 1, 0, -99);
    EXPECT_EQ(Fg_loadConfig(g.fg, config.c_str()), FG_ERR_CONFIG_LOAD);
    GrabTest_ClearFailures();
    std::vector<Write> uploads;
    for (const Write& w : writes())
        if (w.path == file0(0) || w.path == file1(0) || w.path == loadCommand(0))
            uploads.push_back(w);
    ASSERT_EQ(paths(uploads), uploadPaths(0)) << "the failed upload and no other";
    EXPECT_NE(uploads[2].result, 0);
    std::string name(4096, '\0');
    ASSERT_EQ(Fg_getParameterWithType(g.fg, g.id("FG_SHADING_BLACK_FILENAME"), name.data(), 0,
                                      FG_PARAM_TYPE_CHAR_PTR),
              0);
    EXPECT_STREQ(name.c_str(), keptBlack.c_str());
    ASSERT_EQ(Fg_getParameterWithType(g.fg, g.id("FG_SHADING_GRAY_FILENAME"), name.data(), 0,
                                      FG_PARAM_TYPE_CHAR_PTR),
              0);
    EXPECT_STREQ(name.c_str(), keptGray.c_str());
    EXPECT_EQ(g.dbl("FG_SHADING_GAIN_NORMALIZATION_VALUE", 0), keptNormalization);
}

// ---- An applet without shading ----

TEST(PlainApplet, KeepsTheBaseShadingAnswers) {
    GrabTest_Reset();
    Grabber g(kPlainApplet);
    ASSERT_NE(g.fg, nullptr) << "start failed with " << g.err;
    EXPECT_EQ(Fg_AllocShading(g.fg, 0, 0), nullptr);
    EXPECT_EQ(g.lastError(), FG_ERR_SHADING_ALLOC);
    // With a shading applet a null master would be -2070.
    ShadingMaster* sm = nullptr;
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"Fg_FreeShading", [&] { return Fg_FreeShading(g.fg, sm); }},
        {"Shad_SetSubValueLine", [&] { return Shad_SetSubValueLine(g.fg, sm, 0, 0, 1.f); }},
        {"Shad_SetMultValueLine", [&] { return Shad_SetMultValueLine(g.fg, sm, 0, 0, 1.f); }},
        {"Shad_SetFixedPatternNoiseLine", [&] { return Shad_SetFixedPatternNoiseLine(g.fg, sm, 0, 0, 1); }},
        {"Shad_GetMaxLine", [&] { return Shad_GetMaxLine(g.fg, sm); }},
        {"Shad_GetAccess", [&] { return Shad_GetAccess(g.fg, sm); }},
        {"Shad_FreeAccess", [&] { return Shad_FreeAccess(g.fg, sm); }},
        {"Shad_WriteActLine", [&] { return Shad_WriteActLine(g.fg, sm, 0); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), FG_ERR_NOT_IMPLEMENTED) << name;
        EXPECT_EQ(g.lastError(), FG_ERR_NOT_IMPLEMENTED) << name;
    }
    EXPECT_EQ(g.id("FG_SHADING_ENABLE"), FG_ERR_INVALID_PARAMETER);
    GrabTest_Reset();
}

}  // namespace
