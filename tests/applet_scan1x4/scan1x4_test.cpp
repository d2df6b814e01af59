// Applets Grab1x4ScanRgb24 and Grab1x4ScanMono8 on the stand-in host: one line-scan camera on four links, RGB
// with white balance and three tables or gray with one. A start with flag bit 0 is refused, Info and the
// dispatch of the one port, the line width over every frame-buffer bank and line-mirror memory, the fill
// level over every bank, configuration files loaded into a freshly started applet, the simulator's pixel
// frequency saved outside and inside pixel-frequency mode, and the defaults as design writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "vexa/applet_exports.h"

namespace {

struct Applet {
    const char* name;
    bool colour;
    int parameters;  // listed names
    size_t keys;     // configuration keys of the port section
    int banks;
    int mirrors;
    uint32_t pixelsPerMirrorWord;
    uint32_t widthMin;
    uint32_t width;                   // a width whose writes the test follows
    double fastestPixelFrequency;     // MHz, as the getter reports it
    const char* savedPixelFrequency;  // its 12-digit form in a configuration file
    int dmaDataType;
    const char* pixelFormatName;
    uint32_t pixelFormat;
    const char* formatName;
    uint32_t format;
    // A saved key whose value its setter refuses when a file gives it, the parameter's id and its value.
    const char* refusedLine;
    const char* refusingLine;
    int refusedId;
    double keptValue;
};

const Applet kApplets[] = {
    {"Grab1x4ScanRgb24",
     true,
     104,
     66,
     3,
     8,
     16,
     32,
     1024,
     1999.9999999999998,
     "2000",
     DMA_DATATYPE_RGB24,
     "RGB8",
     1025,
     "FG_COL24",
     2,
     "FG_SCALINGFACTOR_RED=1;",
     "FG_SCALINGFACTOR_RED=4;",
     13000,
     1.0},
    {"Grab1x4ScanMono8",
     false,
     99,
     63,
     2,
     4,
     32,
     64,
     64,
     2500.0,
     "2500",
     DMA_DATATYPE_GRAY8,
     "Mono8",
     257,
     "FG_GRAY",
     3,
     "FG_FORMAT=3;",
     "FG_FORMAT=2;",
     700,
     3.0},
};

std::string appletName(const ::testing::TestParamInfo<Applet>& info) {
    return info.param.name;
}

using vexa::test::designU32;
using vexa::test::lastWrite;
using vexa::test::readFile;
using vexa::test::sectionLines;
using vexa::test::writeFile;
using vexa::test::writesFrom;

constexpr int kWidth = 100, kXOffset = 300, kFillLevel = 110086, kCamStatusExtended = 2050;
constexpr int kSelectMode = 200328, kPixelFrequency = 30106;
constexpr int kLinePeriod = 96, kLineExposure = 10030, kImageTriggerSource = 8113, kDigitalOutput = 14020;

std::string process0(const std::string& tail) {
    return "Device1_Process0_" + tail;
}
std::string bank(int b, const char* reg) {
    return process0("Buffer_0_DRAM_A_" + std::to_string(b) + "_" + reg);
}

double designDouble(const std::string& path) {
    double v = -1.0;
    EXPECT_EQ(GrabTest_GetValue(path.c_str(), FG_PARAM_TYPE_DOUBLE, &v), 0) << path;
    return v;
}

struct Grabber : vexa::test::AppletSession {
    explicit Grabber(const Applet& a, int flags = 0) : AppletSession(a.name, flags) {}
};

class OneCameraLineScan : public vexa::test::AppletTest, public ::testing::WithParamInterface<Applet> {};

// ---------------------------------------------------------------------------------------------------------

TEST_P(OneCameraLineScan, FlagBitZeroRefusesTheStartAndEveryOtherStartAppliesTheDefaults) {
    const Applet& a = GetParam();
    {
        Grabber g(a, 1);
        EXPECT_EQ(g.fg, nullptr);
        EXPECT_EQ(g.err, FG_ERR_INVALID_PARAMETER);
        EXPECT_EQ(GrabTest_WriteCount(), 0u) << "no design loaded, nothing written";
    }
    Grabber g(a, 2);
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_DOUBLE_EQ(designDouble(process0("Trigger_Trigger_ExsyncExposure")), 19.0);
    EXPECT_EQ(designU32("Device1_Process1_Trigger_SetOut3_Mode"), 1u) << "the digital outputs in process 1";
    EXPECT_EQ(g.getU32(200368, 0), a.pixelFormat);
    EXPECT_EQ(g.getU32(700, 0), a.format);
    EXPECT_EQ(g.getU32(kSelectMode, 0), 1u) << "line-rate mode";
    RegisterInfo* frequency = g.record(0, kPixelFrequency);
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->u.dReg.to, a.fastestPixelFrequency);
    EXPECT_EQ(g.getDouble(kPixelFrequency, 0), a.fastestPixelFrequency);
}

TEST_P(OneCameraLineScan, InfoAnswersEveryCode) {
    const Applet& a = GetParam();
    const vexa::test::InfoCase cases[] = {
        {GET_ISCAM_COLOR, 0, a.colour ? 1 : 0, nullptr},
        {GET_IS_AREA, 0, 0, nullptr},
        {GET_NR_OF_PORTS, 0, 1, nullptr},
        {GET_NR_OF_CAMS, 0, 1, nullptr},
        {GET_NR_OF_DMAS, 0, 1, nullptr},
        {GET_BOARD_TYPE, 0, 2647, nullptr},
        {GET_INFO_CATEGORY, 0, 0, "BasicDesigns:Line"},
        {GET_INFO_FRIENDLY_NAME, 0, 0, a.name},
        {GET_INFO_VERSIONSTRING, 0, 0, "3.0.4.4"},
        {GET_INFO_NR_OF_PROCESSES, 0, 1, nullptr},
        {GET_INFO_PROCESS_CAMERA_PORT, 0, 0, nullptr},
        {GET_INFO_PROCESS_CAMERA_PORT, 1, FG_ERR_INVALID_PARAMETER, nullptr},
        {GET_INFO_DMA_DIRECTION, 1, FG_ERR_INVALID_PARAMETER, nullptr},
        {GET_INFO_DMA_DATATYPE, 0, a.dmaDataType, nullptr},
        {GET_INFO_DMA_DATATYPE, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    };
    vexa::test::expectInfo(a.name, cases);
    const vexa::test::EnumNameCase names[] = {
        {a.pixelFormatName, static_cast<int>(a.pixelFormat)},
        {a.formatName, static_cast<int>(a.format)},
        {a.colour ? "Mono8" : "RGB8", FG_ERR_INVALID_PARAMETER},
        {a.colour ? "FG_GRAY" : "FG_COL24", FG_ERR_INVALID_PARAMETER},
        {"TRGINSOFTWARE", -1},
        {"trginsoftware", FG_ERR_INVALID_PARAMETER},
        {"ASYNC_GATED_MULTIFRAME", 6},
        {"FG_APPLY", 1},
    };
    vexa::test::expectEnumNames(a.name, names);
}

TEST_P(OneCameraLineScan, OnePortOnly) {
    const Applet& a = GetParam();
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), a.parameters);
    for (int dma : {1, -1}) {
        for (int id : {kWidth, kLinePeriod, kFillLevel}) {
            double value = 64;
            EXPECT_EQ(Fg_setParameterWithType(g.fg, id, &value, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER);
            EXPECT_EQ(Fg_getParameterWithType(g.fg, id, &value, dma, FG_PARAM_TYPE_UINT32_T),
                      FG_ERR_INVALID_PARAMETER);
        }
    }
    char hap[64] = {};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_EQ(std::string(hap), std::string(a.name) + ".hap");
    EXPECT_EQ(g.getU32(4000, 0), 8u) << "pixel depth";
    // The other variant's own parameters are not this applet's.
    for (int id : a.colour ? std::vector<int>{300001} : std::vector<int>{13000, 300009})
        EXPECT_EQ(g.setU32(id, 1, 0), FG_ERR_INVALID_PARAMETER) << id;
}

// A line of w pixels: w in every bank, w / (pixels per word) words in every mirror memory, then the line
// width register; the offset's bound follows. A width below the minimum or off the step writes nothing.
TEST_P(OneCameraLineScan, WidthWritesEveryBankAndMirrorMemory) {
    const Applet& a = GetParam();
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const size_t before = GrabTest_WriteCount();
    ASSERT_EQ(g.setU32(kWidth, a.width, 0), 0);
    std::vector<std::string> expected;
    for (int b = 0; b < a.banks; ++b) expected.push_back(bank(b, "XLength") + "=" + std::to_string(a.width));
    const uint32_t words = a.width / a.pixelsPerMirrorWord;
    for (int m = 0; m < a.mirrors; ++m)
        expected.push_back(process0("LineMirrorX_Memory_Mem" + std::to_string(m) + "_XLength=") +
                           std::to_string(words));
    expected.push_back(process0("LineMirrorX_AddrGen_LineWidthMinus1_Value=") + std::to_string(words - 1));
    EXPECT_EQ(writesFrom(before), expected);
    RegisterInfo* offset = g.record(0, kXOffset);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->u.uiReg.to, 16384 - a.width);

    const size_t after = GrabTest_WriteCount();
    EXPECT_EQ(g.setU32(kWidth, a.widthMin - a.pixelsPerMirrorWord, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.setU32(kWidth, a.widthMin + a.pixelsPerMirrorWord / 2, 0), FG_ERR_STEP);
    EXPECT_EQ(GrabTest_WriteCount(), after);
    EXPECT_EQ(g.getU32(kWidth, 0), a.width);
}

// The fullest of the applet's banks; on overflow 100 without a bank read (every bank read would fail).
TEST_P(OneCameraLineScan, FillLevelOverEveryBank) {
    const Applet& a = GetParam();
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        uint32_t levels[3];
        uint32_t fill[2];  // with two and three banks
    } cases[] = {{{10, 40, 30}, {40, 40}}, {{10, 30, 40}, {30, 40}}, {{75, 0, 0}, {75, 75}}};
    for (const Case& c : cases) {
        for (int b = 0; b < a.banks; ++b)
            ASSERT_EQ(GrabTest_PresetU32(bank(b, "FillLevel").c_str(), c.levels[b]), 0);
        EXPECT_EQ(g.getU32(kFillLevel, 0), c.fill[a.banks - 2]) << c.levels[0] << "/" << c.levels[1];
    }
    ASSERT_EQ(GrabTest_PresetU32(process0("Overflow_OverflowOccurred").c_str(), 1), 0);
    for (int b = 0; b < a.banks; ++b)
        GrabTest_InjectFailure("Fg_getParameterWithType", bank(b, "FillLevel").c_str(), 1, 1, -31);
    EXPECT_EQ(g.getU32(kFillLevel, 0), 100u);
    EXPECT_EQ(g.getU32(kCamStatusExtended, 0), 225u);
    GrabTest_ClearFailures();
}

// Keys changed, saved, loaded into a freshly started applet and saved again: the same keys, the loaded
// values in the caches and the design. The exposure lies above the record's static bound in an external mode.
TEST_P(OneCameraLineScan, ConfigurationLoadsIntoAFreshApplet) {
    const Applet& a = GetParam();
    const std::string first = vexa::test::tempConfigName(a.name, "first");
    const std::string second = vexa::test::tempConfigName(a.name, "second");
    struct U32 {
        int id;
        uint32_t value;
    } ints[] = {
        {kWidth, 2 * a.widthMin},
        {200, 500},                          // height
        {kXOffset, a.widthMin},              // x offset
        {300110, 1},                         // mirroring
        {4010, 0},                           // alignment
        {200326, 1},                         // simulator pattern
        {8102, 2},                           // line trigger mode: external
        {8112, 3},                           // source A
        {9110, 1},                           // shaft encoder
        {110065, 3},                         // encoder filter
        {200371, 77},                        // compensation count
        {8104, 8},                           // image trigger mode: multi buffer
        {110067, 4096},                      // multi-buffer height
        {kImageTriggerSource, 4294967295u},  // the software trigger
        {kDigitalOutput, 2},
    };
    struct Double {
        int id;
        double value;
    } doubles[] = {{kLinePeriod, 1500.0}, {kLineExposure, 1048.5}, {110064, 2.5}, {300002, 2.0}};
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (const U32& c : ints) ASSERT_EQ(g.setU32(c.id, c.value, 0), 0) << c.id;
    for (const Double& c : doubles) ASSERT_EQ(g.setDouble(c.id, c.value, 0), 0) << c.id;
    if (a.colour) {
        ASSERT_EQ(g.setDouble(13010, 3.9990234375, 0), 0) << "blue gain";
    }
    ASSERT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);

    g.restart();
    ASSERT_NE(g.fg, nullptr) << g.err;
    ASSERT_EQ(Fg_loadConfig(g.fg, first.c_str()), 0);
    for (const U32& c : ints) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;
    for (const Double& c : doubles) EXPECT_DOUBLE_EQ(g.getDouble(c.id, 0), c.value) << c.id;
    EXPECT_DOUBLE_EQ(designDouble(process0("Trigger_Trigger_ExsyncExposure")), 1048.5);
    EXPECT_EQ(designU32(process0("Trigger_Trigger_ImgTrgInSource")), 4u) << "the software trigger's code";
    EXPECT_EQ(designU32(process0("Trigger_Trigger_EncoderCompensationCount")), 77u);
    EXPECT_EQ(designU32(bank(a.banks - 1, "XOffset")), a.widthMin);
    EXPECT_EQ(designU32("Device1_Process1_Trigger_SetOut7_Mode"), 1u);
    EXPECT_EQ(designU32("Device1_Process1_Trigger_SetOut3_Mode"), 0u);
    if (a.colour) {
        EXPECT_DOUBLE_EQ(designDouble(process0("WhiteBalance_White_BlueCoefficient")), 3.9990234375);
    }
    ASSERT_EQ(Fg_saveConfig(g.fg, second.c_str()), 0);

    const std::vector<std::string> saved = sectionLines(readFile(first), "[Port A]");
    EXPECT_EQ(saved.size(), a.keys);
    EXPECT_EQ(saved, sectionLines(readFile(second), "[Port A]"));
    EXPECT_TRUE(sectionLines(readFile(first), "[Port B]").empty());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "FG_IMGTRIGGERINSRC=-1;"), saved.end());
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// A value the setter refuses in a file (a gain above 4095/1024, a format the applet does not have) keeps the
// value before the load in the cache and the design, and the next save writes that value.
TEST_P(OneCameraLineScan, ARefusedValueInAFileKeepsThePreLoadValue) {
    const Applet& a = GetParam();
    const std::string name = vexa::test::tempConfigName(a.name, "refused");
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    std::string text = readFile(name);
    const size_t at = text.find(a.refusedLine);
    ASSERT_NE(at, std::string::npos) << a.refusedLine;
    text.replace(at, std::string(a.refusedLine).size(), a.refusingLine);
    writeFile(name, text);

    g.restart();
    ASSERT_NE(g.fg, nullptr) << g.err;
    GrabTest_ClearWrites();
    EXPECT_EQ(Fg_loadConfig(g.fg, name.c_str()), 0);
    const double kept = a.colour ? g.getDouble(a.refusedId, 0) : double(g.getU32(a.refusedId, 0));
    EXPECT_EQ(kept, a.keptValue);
    if (a.colour) {
        EXPECT_EQ(lastWrite(process0("WhiteBalance_White_RedCoefficient")), nullptr) << "nothing written";
        EXPECT_DOUBLE_EQ(designDouble(process0("WhiteBalance_White_RedCoefficient")), 1.0);
    }
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    const std::vector<std::string> saved = sectionLines(readFile(name), "[Port A]");
    EXPECT_NE(std::find(saved.begin(), saved.end(), a.refusedLine), saved.end());
    std::remove(name.c_str());
}

// The pixel frequency of the active clocks is saved in every mode (the fastest one, in its 12-digit form):
// in pixel-frequency mode as it runs, outside it as the user set it for the return to that mode, there with
// no active or passive part. It loads back into a fresh applet although its 12-digit form lies just above
// the record's bound.
TEST_P(OneCameraLineScan, PixelFrequencySavedInEveryMode) {
    const Applet& a = GetParam();
    const std::string name = vexa::test::tempConfigName(a.name, "pixelfrequency");
    const std::string frequencyKey =
        std::string("FG_CAMERASIMULATOR_PIXEL_FREQUENCY=") + a.savedPixelFrequency + ";";
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    struct Case {
        uint32_t mode;
        const char* active;
        const char* passive;
    } cases[] = {{0, "2000", "0"}, {1, "0", "0"}, {2, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(g.setU32(kSelectMode, c.mode, 0), 0);
        if (c.mode == 0) {
            ASSERT_EQ(g.setDouble(kPixelFrequency, a.fastestPixelFrequency, 0), 0);
        }
        ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
        const std::vector<std::string> saved = sectionLines(readFile(name), "[Port A]");
        ASSERT_EQ(saved.size(), a.keys);
        EXPECT_EQ(saved[21], frequencyKey);
        EXPECT_EQ(saved[14], "FG_CAMERASIMULATOR_LINE_GAP=0;");
        EXPECT_EQ(saved[25], std::string("FG_CAMERASIMULATOR_ACTIVE=") + c.active + ";");
        EXPECT_EQ(saved[26], std::string("FG_CAMERASIMULATOR_PASSIVE=") + c.passive + ";");

        Grabber fresh(a);
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, name.c_str()), 0);
        EXPECT_EQ(fresh.getU32(kSelectMode, 0), c.mode);
        EXPECT_EQ(fresh.getDouble(kPixelFrequency, 0), a.fastestPixelFrequency);
        ASSERT_EQ(fresh.setU32(kSelectMode, 0, 0), 0);
        EXPECT_EQ(designU32(process0("CameraSimulator_PixelFrequency_ActivePixel_Number")), 2000u);
    }
    std::remove(name.c_str());
}

// The port's defaults as design writes, in the order of the default list (the simulator's and the line
// window's writes left aside).
TEST_P(OneCameraLineScan, DefaultsReachTheDesignInListOrder) {
    const Applet& a = GetParam();
    Grabber g(a);
    ASSERT_NE(g.fg, nullptr) << g.err;
    std::vector<std::string> expected;
    for (int b = 0; b < a.banks; ++b) expected.push_back(bank(b, "XLength"));
    for (int m = 0; m < a.mirrors; ++m)
        expected.push_back(process0("LineMirrorX_Memory_Mem" + std::to_string(m) + "_XLength"));
    expected.push_back(process0("LineMirrorX_AddrGen_LineWidthMinus1_Value"));
    for (const char* reg : {"YLength", "XOffset"})
        for (int b = 0; b < a.banks; ++b) expected.push_back(bank(b, reg));
    expected.push_back(process0("LineMirrorX_Enable_SelectSource"));
    const std::vector<const char*> colourTail = {"WhiteBalance_White_RedCoefficient",
                                                 "WhiteBalance_White_BlueCoefficient",
                                                 "WhiteBalance_White_GreenCoefficient",
                                                 "LookupTable_R_LUTcontent",
                                                 "LookupTable_G_LUTcontent",
                                                 "LookupTable_B_LUTcontent"};
    for (const char* p :
         a.colour ? colourTail : std::vector<const char*>{"LookupTable_LookupTable_LUTcontent"})
        expected.push_back(process0(p));
    for (const char* t :
         {"LineTriggerMode",       "ExsyncEnable",         "LineTrgInSourceA", "LineTrgInPolarity",
          "LineTrgDebouncingTime", "LineTrgDownscaler",    "LineTrgPhase",     "ExsyncPeriod",
          "ExsyncExposure",        "ExsyncPolarity",       "Exsync2Delay",     "ImgTriggerMode",
          "ImgTriggerEnable",      "FlashEnable",          "ImgTrgInSource",   "ImgTrgInPolarity",
          "ImgTrgDelay",           "ImgTrgDebouncingTime", "FlashPolarity",    "FlashDelay",
          "SoftwareTrgInput"})
        expected.push_back(process0(std::string("Trigger_Trigger_") + t));
    expected.push_back("Device1_Process1_Trigger_SetOut3_Mode");
    expected.push_back("Device1_Process1_Trigger_SetOut7_Mode");

    std::vector<std::string> order;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const std::string path = GrabTest_Write(i)->path;
        if (std::find(expected.begin(), expected.end(), path) != expected.end() &&
            (order.empty() || order.back() != path))
            order.push_back(path);
    }
    EXPECT_EQ(order, expected);
    for (const char* table : {"LookupTable_R_LUTcontent", "LookupTable_LookupTable_LUTcontent"})
        if (GrabTest_ValueText(process0(table).c_str()) != nullptr) {
            EXPECT_EQ(std::string(GrabTest_ValueText(process0(table).c_str())).substr(0, 10), "0,1,2,3,4,")
                << "the identity curve";
        }
}

TEST_P(OneCameraLineScan, GenApiDescriptionLoads) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

INSTANTIATE_TEST_SUITE_P(Applets, OneCameraLineScan, ::testing::ValuesIn(kApplets), appletName);

}  // namespace
