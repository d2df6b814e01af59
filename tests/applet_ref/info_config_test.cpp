// Info answers, configuration save and load, default values and the GenApi description of every port.
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "applet_ref_fixture.h"
#include "applet_session.h"
#include "genapi_check.h"
#include "text_files.h"

using namespace applet_ref;

namespace {

// Forwards to GrabHost_Info for kApplet with a null second argument. vptr and vptrptr default to
// null, so integer-only codes need just the code and two integers.
int info(AppletInfos cmd, int arg1 = 0, int arg2 = 0, void* vptr = nullptr, const void** vptrptr = nullptr) {
    return GrabHost_Info(kApplet, nullptr, cmd, arg1, arg2, vptr, vptrptr);
}

using vexa::test::readFile;
using vexa::test::writeFile;

// Keys of one port section ("[Port A]" ...), in file order.
std::vector<std::string> keysOfSection(const std::string& file, int port) {
    // The header is built from the port index, so 0 gives "[Port A]" and 3 gives "[Port D]". The
    // key is the text before '='. A line without '=' is kept whole, because find returns npos and
    // substr then runs to the end.
    std::vector<std::string> keys;
    for (const std::string& line :
         vexa::test::sectionLines(file, std::string("[Port ") + char('A' + port) + "]"))
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

// The process id keeps the paths of separate test processes apart. For example pid 1234 with
// "_a.qcf" gives "/tmp/applet_ref_1234_a.qcf".
std::string tempPath(const char* name) {
    return std::string("/tmp/applet_ref_") + std::to_string(getpid()) + name;
}

}  // namespace

// Unknown codes 0 and 4353 give -2130. Indices past the fourth process, DMA or port, or negative
// ones, give -2070. For instance the process-channel count is 1 for index 3 and -2070 for index 4,
// and channel 1 of process 2 is refused because each process has one channel.
TEST(AppletRefInfo, AnswersEveryCode) {
    struct Case {
        AppletInfos code;
        int arg1, arg2;
        int result;
    };
    const Case cases[] = {
        {GET_ISCAM_COLOR, 0, 0, 0},
        {GET_IS_SMART_DESIGN, 0, 0, 0},
        {GET_HAP_NAME, 0, 0, 0},
        {GET_PX_TYPE, 0, 0, 0},
        {GET_IS_CUSTOM, 0, 0, 0},
        {GET_IS_MEDIUM, 0, 0, 0},
        {GET_IS_FULL, 0, 0, 0},
        {GET_IS_ADVANCED_BASIC_DESIGN, 0, 0, 1},
        {GET_IS_AREA, 0, 0, 1},
        {GET_NR_OF_PORTS, 0, 0, 4},
        {GET_NR_OF_CAMS, 0, 0, 4},
        {GET_NR_OF_DMAS, 0, 0, 4},
        {GET_INFO_NR_OF_PROCESSES, 0, 0, 4},
        {GET_VERSION, 0, 0, 0x30000},
        {GET_BOARD_TYPE, 0, 0, 2647},
        {GET_INFO_NR_OF_PROCESS_CHANNELS, 3, 0, 1},
        {GET_INFO_NR_OF_PROCESS_CHANNELS, 4, 0, -2070},
        {GET_INFO_NR_OF_PROCESS_CAMERAS, 0, 0, 1},
        {GET_INFO_NR_OF_PROCESS_CAMERAS, -1, 0, -2070},
        {GET_INFO_PROCESS_CHANNEL_DMA, 2, 0, 2},
        {GET_INFO_PROCESS_CHANNEL_DMA, 2, 1, -2070},
        {GET_INFO_PROCESS_CAMERA_PORT, 3, 0, 3},
        {GET_INFO_PROCESS_CAMERA_PORT, 4, 0, -2070},
        {GET_INFO_DMA_DIRECTION, 1, 0, 1},
        {GET_INFO_DMA_DIRECTION, 4, 0, -2070},
        {GET_INFO_DMA_DATATYPE, 3, 0, DMA_DATATYPE_GRAY8},
        {GET_INFO_DMA_DATATYPE, 4, 0, -2070},
        {GET_INFO_DMA_DATATYPE, -1, 0, -2070},
        {static_cast<AppletInfos>(0), 0, 0, -2130},
        {static_cast<AppletInfos>(4353), 0, 0, -2130},
    };
    for (const Case& c : cases) {
        // The slot starts at a non-null sentinel that is never dereferenced, so a code writing
        // anything through vptrptr, null included, shows up as a changed slot.
        void* untouched = reinterpret_cast<void*>(0x1);
        const void* slot = untouched;
        EXPECT_EQ(info(c.code, c.arg1, c.arg2, nullptr, &slot), c.result) << c.code << " " << c.arg1;
        EXPECT_EQ(slot, untouched) << "code " << c.code << " wrote vptrptr";
    }
}

// Text codes answer through vptrptr and must leave vptr at its preset 0x55. A null expected text
// stands for an id of 36 characters with dashes at 8, 13, 18 and 23, the UUID layout.
TEST(AppletRefInfo, TextsBlobsAndHandles) {
    struct Text {
        AppletInfos code;
        const char* text;  // null: a 36-character UUID
    };
    const Text texts[] = {
        {GET_INFO_DESCRIPTION,
         "BasicDesign with support of FlowDMA technology, 8 bit image processing and lookup table for four "
         "CoaXPress grayscale area scan cameras with 1 port (6.25GB/s) and supported transfer speed of CXP-1 "
         "(1.250 Gbps) to CXP-6 (6.250 Gbps)."},
        {GET_INFO_CATEGORY, "BasicDesigns:Area"},
        {GET_INFO_TAGS,
         "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1"},
        {GET_INFO_FRIENDLY_NAME, "Grab4x1FrameMono8"},
        {GET_INFO_VERSIONSTRING, "3.0.2.4"},
        {GET_INFO_VERSIONSTRING_DETAIL, "3.0.2.4.20170809.083541"},
        {GET_HAP_ID, nullptr},
        {GET_BITSTREAM_ID, nullptr},
    };
    for (const Text& t : texts) {
        uint32_t vptr = 0x55;
        const void* out = nullptr;
        ASSERT_EQ(info(t.code, 0, 0, &vptr, &out), 0) << t.code;
        EXPECT_EQ(vptr, 0x55u) << "code " << t.code << " wrote vptr";
        ASSERT_NE(out, nullptr);
        const char* text = static_cast<const char*>(out);
        if (t.text != nullptr) {
            EXPECT_STREQ(text, t.text);
        } else {
            ASSERT_EQ(std::strlen(text), 36u) << text;
            for (int dash : {8, 13, 18, 23}) EXPECT_EQ(text[dash], '-') << text;
        }
    }

    uint32_t size = 0;
    const void* icon = nullptr;
    // The icon's byte count comes back through vptr and its data through vptrptr, and the call
    // must succeed with non-zero arg1 and arg2.
    ASSERT_EQ(info(GET_PNG_ICON, 7, 9, &size, &icon), 0);
    ASSERT_GT(size, 8u);
    // After the 8-byte PNG signature come the IHDR chunk's length and type, so the big-endian
    // width starts at offset 16 and the height at 20. Their low bytes at 19 and 23 read 32, and
    // the colour type sits at 25.
    EXPECT_EQ(std::memcmp(icon, "\x89PNG\r\n\x1a\n", 8), 0);
    const auto* png = static_cast<const unsigned char*>(icon);
    EXPECT_EQ(png[19], 32);  // IHDR width
    EXPECT_EQ(png[23], 32);  // IHDR height
    EXPECT_EQ(png[25], 6);   // colour type RGBA

    const void* hap = nullptr;
    // The size variable is reused for the design's length, and the embedded text must equal the
    // source .hap file byte for byte.
    ASSERT_EQ(info(GET_EMBEDDED_HAP, 0, 0, &size, &hap), 0);
    const std::string embedded(static_cast<const char*>(hap), size);
    EXPECT_EQ(embedded, readFile(VEXA_SOURCE_DIR "/src/applets/Grab4x1FrameMono8/Grab4x1FrameMono8.hap"));

    // Resolving enumeration names: exact and case-sensitive.
    EXPECT_EQ(info(GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>("FG_OFF")), 0);
    // The name travels in vptr, and the answer is the enumeration's value. The lower-case "fg_off"
    // and a null pointer both give -2070.
    EXPECT_EQ(info(GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>("NOT_INPUT_BYPASS")), 11);
    EXPECT_EQ(info(GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>("Mono8")), 257);
    EXPECT_EQ(info(GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>("fg_off")), -2070);
    EXPECT_EQ(info(GET_INFO_RESOLVE_ENUM, 0, 0, nullptr), -2070);

    // The handles of the latest start.
    clearSwitches();
    int err = 0;
    // The handle codes report the handles of the most recent open, so they are queried after
    // GrabHost_Open and before the grabber is freed. The device handle must be the grabber's
    // board.
    Fg_Struct* fg = GrabHost_Open(kApplet, nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    void* device = nullptr;
    void* design = nullptr;
    ASSERT_EQ(info(GET_INFO_DEVICE_HANDLE, 0, 0, &device), 0);
    ASSERT_EQ(info(GET_INFO_DESIGN_HANDLE, 0, 0, &design), 0);
    EXPECT_EQ(device, GrabHost_Board(fg));
    EXPECT_NE(design, nullptr);
    Fg_FreeGrabber(fg);
}

TEST_F(AppletRef, LookupsByIndexNameAndEvent) {
    // With 113 parameters the valid indices are 0 to 112. Index 113 returns null and leaves -2070
    // as the last error, and a negative index yields -2070 as the id.
    ASSERT_EQ(Fg_getNrOfParameter(fg), 113);
    EXPECT_STREQ(Fg_getParameterName(fg, 0), "FG_PIXELFORMAT");
    EXPECT_STREQ(Fg_getParameterName(fg, 112), "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR");
    EXPECT_EQ(Fg_getParameterName(fg, 113), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -2070);
    EXPECT_EQ(Fg_getParameterId(fg, 0), 200368);
    EXPECT_EQ(Fg_getParameterId(fg, 22), 5210);
    EXPECT_EQ(Fg_getParameterId(fg, -1), -2070);
    // Each event name maps to one bit, so FG_OVERFLOW_CAM2 is bit 2. A null name gives mask 0 and
    // error -2070. The value 3, which has two bits set, names no event.
    EXPECT_EQ(Fg_getEventMask(fg, "FG_OVERFLOW_CAM2"), uint64_t{1} << 2);
    EXPECT_EQ(Fg_getEventMask(fg, nullptr), 0u);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -2070);
    EXPECT_STREQ(Fg_getEventName(fg, uint64_t{1} << 3), "FG_OVERFLOW_CAM3");
    EXPECT_EQ(Fg_getEventName(fg, 3), nullptr);
}

// The default values as the applet defines them, read back through the getters of every port.
TEST_F(AppletRef, DefaultsAreAppliedToEveryPort) {
    struct U {
        int id;
        uint32_t value;
    };
    // Pairs of parameter id and expected default, checked identically on each of the kPorts ports.
    const U u32[] = {{200368, 257}, {200369, 0}, {600, 1000000}, {100, 1024}, {200, 1024}, {300, 0},
                     {400, 0},      {700, 3},    {4010, 1},      {30099, 0},  {200326, 3}, {200356, 0},
                     {200327, 1},   {200328, 2}, {200355, 0},    {25110, 1},  {25111, 0},  {110017, 3},
                     {300200, 1},   {300201, 2}, {8110, 0},      {8116, 0},   {300205, 1}, {300206, 0},
                     {300243, 0},   {300208, 1}, {300213, 1},    {300214, 0}, {300216, 1}, {300217, 0},
                     {300220, 1},   {300221, 0}, {200338, 0},    {200330, 4}, {200331, 4}, {200332, 4},
                     {200333, 4},   {200334, 4}, {200335, 4},    {200336, 4}, {200337, 4}, {300232, 6},
                     {300233, 7},   {300236, 0}};
    struct D {
        int id;
        double value;
    };
    // Compared within 1e-9, because values such as 1.008 have no exact binary form.
    const D dbl[] = {{90, 8.0},        {300204, 1.008}, {300218, 0.0},
                     {300219, 4000.0}, {300222, 0.0},   {300223, 4.0}};
    for (int port = 0; port < kPorts; ++port) {
        for (const U& c : u32) EXPECT_EQ(getU32(c.id, port), c.value) << c.id << " port " << port;
        for (const D& c : dbl) EXPECT_NEAR(getDouble(c.id, port), c.value, 1e-9) << c.id << " port " << port;
    }
}

TEST(AppletRefStart, FlagsBitZeroSkipsTheDefaults) {
    clearSwitches();
    GrabTest_Reset();
    int err = 0;
    Fg_Struct* fg = GrabHost_Open(kApplet, nullptr, 1, &err);
    ASSERT_NE(fg, nullptr) << err;
    // With flags bit 0 set, no write may touch the XLength path of buffer 0, yet the start still
    // writes other registers and a getter still succeeds.
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
        EXPECT_EQ(std::strstr(GrabTest_Write(i)->path, "Buffer_0_DRAM_A_0_XLength"), nullptr)
            << "a default was applied";
    EXPECT_GT(GrabTest_WriteCount(), 0u) << "the start routines still run";
    double max = 0;
    ASSERT_EQ(Fg_getParameterWithType(fg, 300219, &max, 0, FG_PARAM_TYPE_DOUBLE), 0);
    Fg_FreeGrabber(fg);

    GrabTest_Reset();
    fg = GrabHost_Open(kApplet, nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    int widths = 0;
    // With flags 0, that default is written once per port, giving kPorts matching writes.
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
        widths += std::strstr(GrabTest_Write(i)->path, "Buffer_0_DRAM_A_0_XLength") != nullptr;
    EXPECT_EQ(widths, kPorts);
    Fg_FreeGrabber(fg);
}

TEST(AppletRefStart, HostInitErrorAndMissingExternalDesignFailTheStart) {
    clearSwitches();
    GrabTest_Reset();
    // The injected host-init failure of -777 must come back in err, with no grabber and no inner
    // handle left open.
    GrabTest_InjectFailure("Fg_InitHandleSlaveAware", nullptr, 1, 0, -777);
    int err = 0;
    EXPECT_EQ(GrabHost_Open(kApplet, nullptr, 0, &err), nullptr);
    EXPECT_EQ(err, -777);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
    GrabTest_Reset();

    // An external design is loaded from the working directory, whatever the switch's value.
    char cwd[4096];
    // The working directory is saved so it can be restored, because the test then changes into a
    // per-process temporary directory.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string dir = tempPath("_hapdir");
    ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    setenv("__VEXA_FORCE_EXTERNAL_HAP", "", 1);
    // With the switch set but no design file in the working directory, the start fails with -100.
    EXPECT_EQ(GrabHost_Open(kApplet, nullptr, 0, &err), nullptr);
    EXPECT_EQ(err, -100);

    std::string design = readFile(VEXA_SOURCE_DIR "/src/applets/Grab4x1FrameMono8/Grab4x1FrameMono8.hap");
    const std::string from = "FpgaTemperature double value=52.5";
    ASSERT_NE(design.find(from), std::string::npos);
    // The copy differs only in one value, so reading id 200341 as 61.25 rather than 52.5 shows
    // that the start loaded the file from the working directory.
    design.replace(design.find(from), from.size(), "FpgaTemperature double value=61.25");
    writeFile("Grab4x1FrameMono8.hap", design);
    Fg_Struct* fg = GrabHost_Open(kApplet, nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << err;
    double t = 0;
    ASSERT_EQ(Fg_getParameterWithType(fg, 200341, &t, 0, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_DOUBLE_EQ(t, 61.25);
    Fg_FreeGrabber(fg);
    // The switch is unset before later tests run. The file is deleted and the old directory
    // restored before rmdir, which fails on a non-empty directory.
    unsetenv("__VEXA_FORCE_EXTERNAL_HAP");
    std::remove("Grab4x1FrameMono8.hap");
    ASSERT_EQ(chdir(cwd), 0);
    rmdir(dir.c_str());
}

// ---------------------------------------------------------------------------------------------------------
// Configuration files.

class AppletRefConfig : public AppletRef {
  protected:
    // Both files are removed before the base teardown. Removing a file that no save created simply
    // fails.
    void TearDown() override {
        std::remove(fileA.c_str());
        std::remove(fileB.c_str());
        AppletRef::TearDown();
    }
    // Distinct values on each port for keys the setters take in their default state.
    void setDistinctValues() {
        // Values depend on the port, so a load that mixes up ports shows up. For example id 100
        // gets 512, 528, 544 and 560 on ports 0 to 3.
        for (int port = 0; port < kPorts; ++port) {
            const uint32_t p = static_cast<uint32_t>(port);
            ASSERT_EQ(setU32(100, 512 + 16 * p, port), 0);
            ASSERT_EQ(setU32(200, 600 + p, port), 0);
            ASSERT_EQ(setU32(300, 16 * p, port), 0);
            ASSERT_EQ(setU32(400, 3 * p, port), 0);
            ASSERT_EQ(setU32(600, 100 + p, port), 0);
            ASSERT_EQ(setU32(4010, port % 2, port), 0);
            ASSERT_EQ(setU32(200369, port % 2, port), 0);
            ASSERT_EQ(setU32(30099, 1, port), 0);
            ASSERT_EQ(setU32(200326, 1 + port % 3, port), 0);
            ASSERT_EQ(setU32(200356, 10 + p, port), 0);
            ASSERT_EQ(setU32(25110, 2 + p, port), 0);
            ASSERT_EQ(setU32(25111, 1, port), 0);
            ASSERT_EQ(setDouble(300002, 1.5 + port, port), 0);
            ASSERT_EQ(setDouble(300003, 0.5 + port, port), 0);
            ASSERT_EQ(setU32(300005, 1, port), 0);
            ASSERT_EQ(setU32(8110, p, port), 0);
            ASSERT_EQ(setU32(8116, 1, port), 0);
            ASSERT_EQ(setU32(300243, 7 - p, port), 0);
            ASSERT_EQ(setU32(300205, 5 + p, port), 0);
            ASSERT_EQ(setU32(300206, p, port), 0);
            ASSERT_EQ(setU32(300213, 2 + p, port), 0);
            ASSERT_EQ(setDouble(90, 20.0 + port, port), 0);
            ASSERT_EQ(setU32(300216, 3, port), 0);
            ASSERT_EQ(setU32(300217, p % 3, port), 0);
            ASSERT_EQ(setDouble(300218, 8.0 * (port + 1), port), 0);
            ASSERT_EQ(setDouble(300219, 80.0 + 8 * port, port), 0);
            ASSERT_EQ(setDouble(300223, 16.0 + 8 * port, port), 0);
            ASSERT_EQ(setU32(200338, 1, port), 0);
            // Each port raises only its own id 200330 + p to 5, leaving the other three at their
            // default 4.
            ASSERT_EQ(setU32(200330 + p, 5, port), 0);
            ASSERT_EQ(setU32(300232, 10, port), 0);
            ASSERT_EQ(setU32(300236, 1, port), 0);
            ASSERT_EQ(setU32(300200, port == 0 ? 2 : 3, port), 0);
        }
        // 300204 is changed on port 3 alone, so its key must round-trip only in port D's section.
        ASSERT_EQ(setDouble(300204, 0.72, 3), 0);
    }
    std::string fileA = tempPath("_a.qcf");
    std::string fileB = tempPath("_b.qcf");
};

TEST_F(AppletRefConfig, EveryKeyOfEveryPortRoundTrips) {
    setDistinctValues();
    ASSERT_EQ(Fg_saveConfig(fg, fileA.c_str()), 0);
    const std::string saved = readFile(fileA);
    for (int port = 0; port < kPorts; ++port) {
        const auto keys = keysOfSection(saved, port);
        // Every section lists the same 63 keys, from FG_PIXELFORMAT to FG_TRIGGEROUT_STATS_SOURCE.
        ASSERT_EQ(keys.size(), 63u) << "port " << port;
        EXPECT_EQ(keys.front(), "FG_PIXELFORMAT");
        EXPECT_EQ(keys.back(), "FG_TRIGGEROUT_STATS_SOURCE");
    }

    Fg_FreeGrabber(fg);
    // Reopening starts from the defaults, so after loading fileA a second save must reproduce the
    // first save's text exactly. Spot checks then read port D's width 560 and port C's 300200
    // value 3.
    fg = open();
    ASSERT_NE(fg, nullptr);
    ASSERT_EQ(Fg_loadConfig(fg, fileA.c_str()), 0);
    ASSERT_EQ(Fg_saveConfig(fg, fileB.c_str()), 0);
    EXPECT_EQ(readFile(fileB), saved);
    EXPECT_EQ(getU32(100, 3), 512u + 48u);
    EXPECT_EQ(getU32(300200, 2), 3u);
}

TEST_F(AppletRefConfig, RejectedAndMissingValuesKeepThePortAsItWas) {
    ASSERT_EQ(Fg_saveConfig(fg, fileA.c_str()), 0);
    std::string text = readFile(fileA);

    // A width off its step in port B: the load completes, the width keeps its pre-load value.
    std::string edited = text;
    const size_t portB = edited.find("[Port B]");
    const size_t width = edited.find("FG_WIDTH=", portB);
    // Everything from "FG_WIDTH=" up to the next ';' is replaced, turning the entry into
    // FG_WIDTH=1000.
    edited.replace(width, edited.find(';', width) - width, "FG_WIDTH=1000");
    writeFile(fileB, edited);
    // The width is first set to 256, which differs from the file's value, so keeping the pre-load
    // value can be told apart from reloading the saved one.
    ASSERT_EQ(setU32(100, 256, 1), 0);
    EXPECT_EQ(Fg_loadConfig(fg, fileB.c_str()), 0);
    EXPECT_EQ(getU32(100, 1), 256u);

    // A key missing from port C's section is not taken from port D's: the load fails, port C is unchanged.
    edited = text;
    const size_t portC = edited.find("[Port C]");
    const size_t src = edited.find("FG_TRIGGERIN_SRC=", portC);
    // The erase runs through the newline, so the whole line goes, key and value alike.
    edited.erase(src, edited.find('\n', src) + 1 - src);
    writeFile(fileB, edited);
    // Port C's value 300 differs from the saved one, so any partial application by the failed
    // load, which returns -5000, would show.
    ASSERT_EQ(setU32(200, 300, 2), 0);
    EXPECT_EQ(Fg_loadConfig(fg, fileB.c_str()), -5000);
    EXPECT_EQ(getU32(200, 2), 300u) << "port C took values of a failed load";

    // A path in a directory that does not exist makes the load return -2076.
    EXPECT_EQ(Fg_loadConfig(fg, "/nonexistent/dir/x.qcf"), -2076);
}

TEST_F(AppletRefConfig, ASaveThatCannotReadADerivedValueWithoutCacheFails) {
    ASSERT_EQ(Fg_saveConfig(fg, fileA.c_str()), 0);
    const std::string before = readFile(fileA);
    ASSERT_EQ(setU32(200328, 0, 1), 0);  // pixel-frequency mode: the active parts are read from the design
    // The injected read failure must make the save return non-zero, and fileA must still hold the
    // text of the earlier save.
    GrabTest_InjectFailure("Fg_getParameterWithType",
                           "Device1_Process1_CameraSimulator_PixelFrequency_ActivePixel_Number", 1, 1, -99);
    EXPECT_NE(Fg_saveConfig(fg, fileA.c_str()), 0);
    EXPECT_EQ(readFile(fileA), before) << "a failed save changed the old file";
    GrabTest_ClearFailures();

    // A failing read of a value that has a cache writes the cache.
    GrabTest_InjectFailure("Fg_getParameterWithType",
                           "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period", 1, 1, -99);
    // This save succeeds despite the failing read, and port C's section, index 2, still lists all
    // 63 keys.
    ASSERT_EQ(Fg_saveConfig(fg, fileA.c_str()), 0);
    EXPECT_EQ(keysOfSection(readFile(fileA), 2).size(), 63u);
}

TEST_F(AppletRef, GenApiDescriptionOfEveryPortLoads) {
    vexa::test::expectGenApiOfPorts(fg, kPorts);
}
