// Applets Grab2x2ScanMono12 and Grab2x1ScanMono12 on the stand-in host, each suite run on both libraries: two
// gray 12-bit line-scan cameras with the gray output path, a 4096-entry lookup table and the line trigger.
// Info, the start values and defaults, the region's minimum width and the other numbers in which the twins
// differ, the output path and the buffer status end to end, the 12-bit table, configuration files loaded into
// a fresh applet, and both libraries in one process: independent, each refusing the other's configuration.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "config_round_trip.h"
#include "vexa/applet_exports.h"

namespace {

using vexa::test::designU32;
using vexa::test::lastWrite;
using vexa::test::readFile;
using vexa::test::sectionLines;

// What the twins differ in.
struct Twin {
    const char* name;
    uint32_t widthMin;
    uint32_t xOffsetMax;  // of the catalogue record
    const char* versionString;
    const char* versionStringDetail;
    const char* links;  // "2 ports" or "1 port" in the description
    const char* lag;
};
// Order matters: the test that loads both libraries in one process takes the first entry as the
// two-link library and the second as the one-link one.
const Twin kTwins[] = {
    {"Grab2x2ScanMono12", 32, 16352, "3.0.2.4", "3.0.2.4.20170809.082732", "2 ports", "lag=2"},
    {"Grab2x1ScanMono12", 16, 16368, "3.0.2.3", "3.0.2.3.20170809.082424", "1 port", "lag=1"},
};

// Builds a design path from a port index, e.g. process(1, "Overflow_OverflowOccurred") gives
// "Device1_Process1_Overflow_OverflowOccurred". The port number is used directly as the process
// number, but the digital-output check further down reads a Process2 path.
std::string process(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}

// Parameter id of a single table entry, used by lutRun, setEntry and entry. Its indices run 0 to
// 4095 on each port.
constexpr int kLutValue = 300001;

// Starts the twin's library through AppletSession. Flags 0 applies the defaults; flags 1 leaves
// the start values and writes no table.
struct Grabber : vexa::test::AppletSession {
    explicit Grabber(const Twin& twin, int flags = 0) : AppletSession(twin.name, flags) {}
    // Reads count entries starting at index into out and returns the library's code. For example,
    // index 4000 allows at most 96 entries (4000 + 96 = 4096), and 97 is refused.
    int lutRead(uint32_t index, uint32_t count, int port, std::vector<uint32_t>& out) {
        return lutRun(kLutValue, index, count, port, out);
    }
    // Reads a text parameter into a zeroed 1024-byte buffer, expects it to succeed, and returns
    // everything up to the first NUL. Id 24108 gives the applet's ".hap" file name.
    std::string text(int id, int port) {
        char buffer[1024] = {};
        EXPECT_EQ(Fg_getParameterWithType(fg, id, buffer, port, FG_PARAM_TYPE_CHAR_PTR), 0) << id;
        return buffer;
    }
};

class ScanMono12 : public vexa::test::AppletTest, public ::testing::WithParamInterface<Twin> {};

// Each case is named after the twin, so a failure shows which library it ran against.
INSTANTIATE_TEST_SUITE_P(Twins, ScanMono12, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& info) {
                             return std::string(info.param.name);
                         });

constexpr int kWidth = 100;
constexpr int kXOffset = 300;
constexpr int kFormat = 700;
constexpr int kBitAlignment = 4010;
constexpr int kPixelFormat = 200368;
constexpr int kPixelFrequency = 30106;
constexpr int kLinePeriod = 96;
constexpr int kLineExposure = 10030;
constexpr int kDigitalOutput = 14020;

// ---------------------------------------------------------------------------------------------------------

TEST_P(ScanMono12, InfoAnswersEveryCode) {
    const Twin& t = GetParam();
    // Only the link count differs between the twins' descriptions; the rest of the sentence must
    // match exactly.
    const std::string description =
        std::string(
            "Basic Design with support of FlowDMA technology, 12 bit image processing "
            "and lookup table for two CoaXPress grayscale line scan cameras with ") +
        t.links + " and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).";
    // The tag list ends with the twin's lag entry, "lag=2" or "lag=1".
    const std::string tags =
        std::string("class=standard,family=acquisition,type=dual,sensortype=line,color=gray,interface=cxp,") +
        t.lag;
    // Index 2 and -1 of the DMA data type are refused because there are exactly two DMAs. Info
    // code 4100 must report FG_ERR_NOT_IMPLEMENTED rather than FG_ERR_INVALID_PARAMETER.
    const vexa::test::InfoCase own[] = {
        {GET_ISCAM_COLOR, 0, 0, nullptr},
        {GET_IS_AREA, 0, 0, nullptr},
        {GET_NR_OF_PORTS, 0, 2, nullptr},
        {GET_NR_OF_DMAS, 0, 2, nullptr},
        {GET_INFO_NR_OF_PROCESSES, 0, 2, nullptr},
        {GET_IS_ADVANCED_BASIC_DESIGN, 0, 1, nullptr},
        {GET_BOARD_TYPE, 0, 2647, nullptr},
        {GET_VERSION, 0, 0x30000, nullptr},
        {GET_INFO_CATEGORY, 0, 0, "BasicDesigns:Line"},
        {GET_INFO_DESCRIPTION, 0, 0, description.c_str()},
        {GET_INFO_TAGS, 0, 0, tags.c_str()},
        {GET_INFO_FRIENDLY_NAME, 0, 0, t.name},
        {GET_INFO_VERSIONSTRING, 0, 0, t.versionString},
        {GET_INFO_VERSIONSTRING_DETAIL, 0, 0, t.versionStringDetail},
        {GET_INFO_DMA_DATATYPE, 0, DMA_DATATYPE_GRAY8, nullptr},
        {GET_INFO_DMA_DATATYPE, 1, DMA_DATATYPE_GRAY8, nullptr},
        {GET_INFO_DMA_DATATYPE, 2, FG_ERR_INVALID_PARAMETER, nullptr},
        {GET_INFO_DMA_DATATYPE, -1, FG_ERR_INVALID_PARAMETER, nullptr},
        {GET_INFO_PROCESS_CAMERA_PORT, 1, 1, nullptr},
        {GET_INFO_NR_OF_PROCESS_CHANNELS, 2, FG_ERR_INVALID_PARAMETER, nullptr},
        {static_cast<AppletInfos>(4100), 0, FG_ERR_NOT_IMPLEMENTED, nullptr},
    };
    vexa::test::expectInfo(t.name, own);
    // Name lookup is case-sensitive ("fg_gray12" is refused), and colour names are refused by
    // these gray-only applets.
    const vexa::test::EnumNameCase names[] = {
        {"Mono8", 257},
        {"Mono10", 258},
        {"Mono12", 259},
        {"FG_GRAY", 3},
        {"FG_GRAY10", 21},
        {"FG_GRAY12", 22},
        {"FG_GRAY16", 1},
        {"FG_LEFT_ALIGNED", 1},
        {"FG_RIGHT_ALIGNED", 0},
        {"TRGINSOFTWARE", -1},
        {"ASYNC_GATED", 5},
        {"FG_APPLY", 1},
        {"RGB8", FG_ERR_INVALID_PARAMETER},
        {"FG_COL24", FG_ERR_INVALID_PARAMETER},
        {"fg_gray12", FG_ERR_INVALID_PARAMETER},
    };
    vexa::test::expectEnumNames(t.name, names);
}

// After the defaults: Mono8 to the 8-bit gray output, left aligned, the identity table over 12 bits, the
// simulator in line-rate mode with its 12-pixel bound; without them the start values hold and no table is
// written.
TEST_P(ScanMono12, StartValuesAndDefaults) {
    const Twin& t = GetParam();
    for (int flags : {0, 1}) {
        SCOPED_TRACE(flags);
        // Resets the host record before each start, so lastWrite and design values reflect only
        // this start.
        GrabTest_Reset();
        Grabber g(t, flags);
        ASSERT_NE(g.fg, nullptr) << g.err;
        for (int port : {0, 1}) {
            EXPECT_EQ(g.getU32(kPixelFormat, port), 257u);
            EXPECT_EQ(g.getU32(kFormat, port), 3u);
            EXPECT_EQ(g.getU32(kBitAlignment, port), 1u);
            EXPECT_EQ(g.getU32(200328, port), 1u) << "line-rate mode";
            EXPECT_EQ(g.getU32(kWidth, port), 1024u);
            EXPECT_DOUBLE_EQ(g.getDouble(kLinePeriod, port), 200.0);
            EXPECT_DOUBLE_EQ(g.getDouble(kLineExposure, port), 19.0);
            EXPECT_EQ(g.getU32(kDigitalOutput, port), 3u);
            for (int id : {4000, 300007, 300008}) EXPECT_EQ(g.getU32(id, port), 12u) << id;
            EXPECT_EQ(g.getU32(300006, port), 0u);
            EXPECT_EQ(g.text(24108, port), std::string(t.name) + ".hap");
            // The parameter count does not depend on the port; it is checked once per port.
            EXPECT_EQ(Fg_getNrOfParameter(g.fg), 99);
            RegisterInfo* frequency = g.record(port, kPixelFrequency);
            ASSERT_NE(frequency, nullptr);
            // Outside pixel-frequency mode, the record's upper bound and the reported value are
            // both 1500.
            EXPECT_EQ(frequency->u.dReg.to, 1500.0);
            EXPECT_EQ(g.getDouble(kPixelFrequency, port), 1500.0) << "outside pixel-frequency mode";
            std::vector<uint32_t> table;
            ASSERT_EQ(g.lutRead(0, 4096, port, table), 0);
            // i steps through 0, 455, …, 4095, ten samples that include the last entry. With
            // defaults the table is the identity; without them every sample is 0.
            for (uint32_t i = 0; i < 4096; i += 455) EXPECT_EQ(table[i], flags == 0 ? i : 0u) << i;
            EXPECT_EQ(table[4095], flags == 0 ? 4095u : 0u);
            if (flags == 0) {
                EXPECT_EQ(designU32(process(port, "OutputFormat_FG_FORMAT_SelectSource")), 1u);
                // 1024 pixels at 16 pixels per line-mirror word give 64 words.
                EXPECT_EQ(designU32(process(port, "LineMirrorX_Memory_Mem3_XLength")), 64u);
            } else {
                EXPECT_EQ(lastWrite(process(port, "LookupTable_LookupTable_LUTcontent")), nullptr);
            }
        }
    }
}

// The twins' region: the smallest width and the x offset's record bound as the catalogue makes them (no
// defaults applied), with the width written to both banks and, in words of 16 pixels, to the four
// line-mirror memories.
TEST_P(ScanMono12, RegionOfTheTwin) {
    const Twin& t = GetParam();
    // Flags 1 skips the defaults, so the records show the bounds exactly as the catalogue builds
    // them.
    Grabber g(t, 1);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        RegisterInfo* width = g.record(port, kWidth);
        RegisterInfo* xOffset = g.record(port, kXOffset);
        ASSERT_NE(width, nullptr);
        ASSERT_NE(xOffset, nullptr);
        EXPECT_EQ(width->u.uiReg.from, t.widthMin);
        EXPECT_EQ(xOffset->u.uiReg.to, t.xOffsetMax);
        // Width 16 is accepted only by the twin whose minimum is 16; the other rejects it as below
        // its bound.
        EXPECT_EQ(g.setU32(kWidth, 16, port), t.widthMin == 16 ? 0 : FG_ERR_VALUE_REJECTED);
        // 40 lies above both minimums but is not a multiple of 16, so it fails the step check
        // instead of the bound.
        EXPECT_EQ(g.setU32(kWidth, 40, port), FG_ERR_STEP);
        ASSERT_EQ(g.setU32(kWidth, t.widthMin, port), 0);
        // Width plus offset may reach 16384 but not go past it. With the offset at 16384 -
        // widthMin, widening by 16 on the next line breaks that limit and is rejected.
        EXPECT_EQ(g.setU32(kXOffset, 16384 - t.widthMin, port), 0);
        EXPECT_EQ(g.setU32(kWidth, t.widthMin + 16, port), FG_ERR_VALUE_REJECTED);
        // The offset returns to 0 first; otherwise the 16384-pixel width on the next line would
        // exceed the limit.
        ASSERT_EQ(g.setU32(kXOffset, 0, port), 0);
        ASSERT_EQ(g.setU32(kWidth, 16384, port), 0);
        for (const char* bank : {"Buffer_0_DRAM_A_0_XLength", "Buffer_0_DRAM_A_1_XLength"})
            EXPECT_EQ(designU32(process(port, bank)), 16384u);
        // 16384 pixels over 16-pixel words give 1024 words per memory. The address generator gets
        // 1023 (words minus one).
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(designU32(process(port, "LineMirrorX_Memory_Mem" + std::to_string(k) + "_XLength")),
                      1024u);
        EXPECT_EQ(designU32(process(port, "LineMirrorX_AddrGen_LineWidthMinus1_Value")), 1023u);
        // The bound is read through the record pointer fetched before the writes, so the record is
        // updated in place: 16384 - 16384 = 0.
        EXPECT_EQ(xOffset->u.uiReg.to, 0u);
        EXPECT_EQ(g.setU32(kXOffset, 16, port), FG_ERR_VALUE_REJECTED);
    }
}

// Output format, pixel format and alignment reach their selectors; the fill level is the fuller bank's, 100
// on overflow, and the extended status follows it.
TEST_P(ScanMono12, OutputPathAndBufferStatus) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Only port 1 is exercised, which makes sure the second process's selectors are the ones
    // reached.
    const int port = 1;
    struct Case {
        int id;
        uint32_t value;
        const char* path;
        uint32_t design;
    } cases[] = {{kFormat, 22, "OutputFormat_FG_FORMAT_SelectSource", 3},
                 {kFormat, 1, "OutputFormat_FG_FORMAT_SelectSource", 0},
                 {kPixelFormat, 259, "12BitSelector_PixelFormat_SelectSource", 2},
                 {kBitAlignment, 0, "OutputFormat_FG_BITALIGNMENT_Value", 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(g.setU32(c.id, c.value, port), 0) << c.id;
        EXPECT_EQ(designU32(process(port, c.path)), c.design) << c.path;
        EXPECT_EQ(g.getU32(c.id, port), c.value);
    }
    // Formats 8 and RGB8 (1025) are outside these gray applets' lists and are rejected.
    EXPECT_EQ(g.setU32(kFormat, 8, port), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.setU32(kPixelFormat, 1025, port), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(g.getU32(4000, port), 12u) << "the pixel depth whatever the output";

    struct Status {
        uint32_t overflow, bank0, bank1, fill, status;
    } states[] = {{0, 30, 70, 70, 129}, {0, 70, 30, 70, 129}, {1, 30, 70, 100, 225}, {0, 24, 0, 24, 1}};
    for (const Status& s : states) {
        GrabTest_PresetU32(process(port, "Overflow_OverflowOccurred").c_str(), s.overflow);
        GrabTest_PresetU32(process(port, "Buffer_0_DRAM_A_0_FillLevel").c_str(), s.bank0);
        GrabTest_PresetU32(process(port, "Buffer_0_DRAM_A_1_FillLevel").c_str(), s.bank1);
        EXPECT_EQ(g.getU32(110086, port), s.fill);
        EXPECT_EQ(g.getU32(2050, port), s.status);
        EXPECT_EQ(g.getU32(2000, port), 1u);
    }
}

// The 4096-entry table: element and run bounds, the processing gain up to 4096, and the colour ids absent.
TEST_P(ScanMono12, TwelveBitLookupTable) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        // 4095 is the largest index and also the largest value of a 12-bit entry.
        EXPECT_EQ(g.setEntry(kLutValue, 4095, 4095, port), 0);
        EXPECT_EQ(g.entry(kLutValue, 4095, port), 4095u);
        EXPECT_EQ(g.setEntry(kLutValue, 4096, 100, port), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(g.setEntry(kLutValue, 1, 4096, port), FG_ERR_VALUE_REJECTED);
        // Entry 100 still holds the identity value, since the refused writes before it changed
        // nothing.
        EXPECT_EQ(g.entry(kLutValue, 100, port), 100u);
        std::vector<uint32_t> run;
        // Entries 4000 to 4095 are exactly 96, and the last of them is the 4095 written above.
        EXPECT_EQ(g.lutRead(4000, 96, port, run), 0);
        EXPECT_EQ(run[95], 4095u);
        EXPECT_EQ(g.lutRead(4000, 97, port, run), FG_ERR_INVALID_PARAMETER);
        EXPECT_EQ(g.setDouble(300002, 4096.0, port), 0);
        // With gain 4096, entry 1 scales to 4096, which is clipped to the 4095 maximum.
        EXPECT_EQ(g.entry(kLutValue, 1, port), 4095u) << "gain 4096 saturates from entry 1";
        EXPECT_EQ(g.setDouble(300002, 4096.5, port), FG_ERR_VALUE_REJECTED);
        double gain = 0;
        // Ids 13000 and 300009 belong to colour applets; both reading and writing them is refused
        // here.
        for (int id : {13000, 300009}) {
            EXPECT_EQ(Fg_getParameterWithType(g.fg, id, &gain, port, FG_PARAM_TYPE_DOUBLE),
                      FG_ERR_INVALID_PARAMETER);
            EXPECT_EQ(g.setDouble(id, 1.0, port), FG_ERR_INVALID_PARAMETER);
        }
        EXPECT_EQ(g.setText(110021, "", port), 0) << "an empty name writes no file";
    }
}

// Every key changed on both ports, saved, loaded into a fresh applet and saved again: the same 63 keys per
// port, the loaded values in the caches and the design; the gray formats and the processing curve among them.
TEST_P(ScanMono12, ConfigurationRoundTripOfAllKeysOnBothPorts) {
    using vexa::test::PortDouble;
    using vexa::test::PortU32;
    // Each entry gives a parameter id and its values for port 0 and port 1, so the two ports
    // differ and cross-port mix-ups show.
    std::vector<PortU32> u32s = {
        {kPixelFormat, {259, 258}},  // Mono12, Mono10
        {kFormat, {22, 1}},          // 12 and 16 bits
    };
    // The line-scan keys shared with the other suites are appended after this applet's own format
    // keys.
    u32s.insert(u32s.end(), std::begin(vexa::test::kLineScanU32), std::end(vexa::test::kLineScanU32));
    std::vector<PortDouble> doubles = {
        {300004, {0.25, 0.0}},  // processing offset
        {300003, {2.0, 1.0}},   // gamma
    };
    doubles.insert(doubles.end(), std::begin(vexa::test::kLineScanDoubles),
                   std::end(vexa::test::kLineScanDoubles));
    // By their use here, a and b are the texts of the first and second saves. The first lambda
    // runs on the original session before saving; the second runs its checks on the fresh session
    // after loading.
    const auto [a, b] = vexa::test::configurationRoundTrip(
        GetParam().name, u32s, doubles,
        [](vexa::test::AppletSession& g) { ASSERT_EQ(g.setU32(kDigitalOutput, 2, 1), 0); },
        [](vexa::test::AppletSession& fresh) {
            for (int port : {0, 1}) EXPECT_EQ(fresh.getU32(kDigitalOutput, port), 2u);
            // Port 0: offset 0.25, gain 2, gamma 2, inverted: entry 0 is 4095 - sqrt(0.5) * 4095; port 1: the
            // identity.
            EXPECT_EQ(fresh.entry(kLutValue, 0, 0), 4095u - 2896u);
            EXPECT_EQ(fresh.entry(kLutValue, 1234, 1), 1234u);
            // Port 0's FG_GRAY12 gives output selector 3, matching the output-path test; port 1's
            // Mono10 gives 12-bit selector 1.
            EXPECT_EQ(designU32(process(0, "OutputFormat_FG_FORMAT_SelectSource")), 3u);
            EXPECT_EQ(designU32(process(1, "12BitSelector_PixelFormat_SelectSource")), 1u);
            EXPECT_EQ(designU32(process(0, "Buffer_0_DRAM_A_1_XOffset")), 64u);
            EXPECT_EQ(designU32(process(0, "LineMirrorX_Memory_Mem2_XLength")), 128u);
            EXPECT_DOUBLE_EQ(vexa::test::designDouble(process(0, "Trigger_Trigger_ExsyncExposure")), 1048.5);
            EXPECT_EQ(designU32(process(0, "Trigger_Trigger_ImgTrgInSource")), 4u)
                << "the software trigger's code";
        });
    for (const char* section : {"[Port A]", "[Port B]"}) {
        const std::vector<std::string> saved = sectionLines(a, section);
        // Each port section holds exactly 63 keys in a fixed order. The rfind calls at position 0
        // test that keys 10, 27 and 62 start with the given names.
        ASSERT_EQ(saved.size(), 63u) << section;
        EXPECT_EQ(saved, sectionLines(b, section)) << section;
        EXPECT_EQ(saved[10].rfind("FG_FORMAT=", 0), 0u) << saved[10];
        EXPECT_EQ(saved[27].rfind("FG_LUT_TYPE=", 0), 0u) << saved[27];
        EXPECT_EQ(saved[62].rfind("FG_DIGIO_INPUT=", 0), 0u) << saved[62];
    }
}

// Port 0's defaults reach the design in the order of the default list, all before port 1's.
TEST_P(ScanMono12, DefaultsAsOrderedWrites) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The first write of each of these design parameters, in the order the defaults come.
    const std::vector<std::string> expected = {
        "12BitSelector_PixelFormat_SelectSource",  // pixel format
        "Camera_Camera_TxTriggerPacketMode",
        "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor",
        "Buffer_0_DRAM_A_0_XLength",  // width
        "Buffer_0_DRAM_A_0_YLength",  // height
        "Buffer_0_DRAM_A_0_XOffset",
        "LineMirrorX_Enable_SelectSource",
        "OutputFormat_FG_FORMAT_SelectSource",
        "OutputFormat_FG_BITALIGNMENT_Value",
        "CameraSimulator_Enable_SelectSource",
        "LookupTable_LookupTable_LUTcontent",
        "Trigger_Trigger_LineTriggerMode",
        "Trigger_Trigger_LineTrgDebouncingTime",
        "Trigger_Trigger_EncoderABMode",
        "Trigger_Trigger_EncoderCompensationCount",
        "Trigger_Trigger_ExsyncPeriod",
        "Trigger_Trigger_ExsyncExposure",
        "Trigger_Trigger_ExsyncPolarity",
        "Trigger_Trigger_Exsync2Delay",
        "Trigger_Trigger_ImgTriggerMode",
        "Trigger_Trigger_ImgTrgDebouncingTime",
        "Trigger_Trigger_FlashPolarity",
        "Trigger_Trigger_SoftwareTrgInput",
    };
    // For each default path, the loop finds the index of its first write; at stays at the write
    // count when the path was never written, which makes the assertion fail. Indices must not
    // decrease along the default list.
    for (int port : {0, 1}) {
        size_t last = 0;
        std::vector<size_t> first;
        for (const std::string& tail : expected) {
            const std::string path = process(port, tail);
            size_t at = GrabTest_WriteCount();
            for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
                if (path == GrabTest_Write(i)->path) {
                    at = i;
                    break;
                }
            ASSERT_LT(at, GrabTest_WriteCount()) << path;
            EXPECT_GE(at, last) << path;
            last = at;
            first.push_back(at);
        }
        // The digital outputs are checked under Device1_Process2, a path outside process(port);
        // its last write must be 1.
        if (port == 1) {
            const GrabTestWrite* out = lastWrite("Device1_Process2_Trigger_SetOut3_Mode");
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->number, 1u);
        }
    }
    // Port 0 is complete before port 1 starts.
    const std::string port0Last = process(0, "Trigger_Trigger_SoftwareTrgInput");
    const std::string port1First = process(1, "12BitSelector_PixelFormat_SelectSource");
    // a ends at port 0's last write of its final default; b is the first write of port 1's first
    // default. Checking a < b shows port 0 finished before port 1 began.
    size_t a = 0, b = 0;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        if (port0Last == GrabTest_Write(i)->path)
            a = i;
        if (b == 0 && port1First == GrabTest_Write(i)->path)
            b = i;
    }
    EXPECT_LT(a, b);
}

TEST_P(ScanMono12, GenApiDescriptionLoads) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    // Both ports must appear in the GenApi description.
    vexa::test::expectGenApiOfPorts(g.fg, 2);
}

// Both libraries in one process: each keeps its own values and design, and refuses the other's file.
TEST(ScanMono12Twins, IndependentInOneProcessAndRefusingEachOthersConfiguration) {
    // Reset once only: both libraries write to the same host record during this test.
    GrabTest_Reset();
    Grabber two(kTwins[0]);
    Grabber one(kTwins[1]);
    ASSERT_NE(two.fg, nullptr) << two.err;
    ASSERT_NE(one.fg, nullptr) << one.err;
    // The same width gets different answers from the two libraries, showing each keeps its own
    // bounds; the rejected write leaves the two-link library at 1024.
    EXPECT_EQ(one.setU32(kWidth, 16, 0), 0);
    EXPECT_EQ(two.setU32(kWidth, 16, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(two.getU32(kWidth, 0), 1024u);
    // A write to id 600 on one library's port 1 must leave the other library's value at its
    // 1000000 start value.
    ASSERT_EQ(two.setU32(600, 4321, 1), 0);
    EXPECT_EQ(one.getU32(600, 1), 1000000u);
    EXPECT_EQ(two.text(24108, 0), "Grab2x2ScanMono12.hap");
    EXPECT_EQ(one.text(24108, 0), "Grab2x1ScanMono12.hap");

    const std::string fromTwo = vexa::test::tempConfigName("scanmono12", "two");
    const std::string fromOne = vexa::test::tempConfigName("scanmono12", "one");
    ASSERT_EQ(Fg_saveConfig(two.fg, fromTwo.c_str()), 0);
    ASSERT_EQ(Fg_saveConfig(one.fg, fromOne.c_str()), 0);
    // The header names each applet and its version.
    for (const auto& [file, type, version] :
         {std::tuple{fromTwo, "Typ='Grab2x2ScanMono12';", "Version='2.4';"},
          std::tuple{fromOne, "Typ='Grab2x1ScanMono12';", "Version='2.3';"}}) {
        const std::string text = readFile(file);
        EXPECT_NE(text.find(type), std::string::npos) << file;
        EXPECT_NE(text.find(version), std::string::npos) << file;
    }
    // Each library refuses the other's file with FG_ERR_CONFIG_LOAD. The next lines check that the
    // refused load changed no value.
    EXPECT_EQ(Fg_loadConfig(one.fg, fromTwo.c_str()), FG_ERR_CONFIG_LOAD);
    EXPECT_EQ(Fg_loadConfig(two.fg, fromOne.c_str()), FG_ERR_CONFIG_LOAD);
    EXPECT_EQ(one.getU32(600, 1), 1000000u) << "a refused file changes nothing";
    EXPECT_EQ(one.getU32(kWidth, 0), 16u);
    // Each library's own file still loads after the refusals.
    EXPECT_EQ(Fg_loadConfig(two.fg, fromTwo.c_str()), 0);
    EXPECT_EQ(Fg_loadConfig(one.fg, fromOne.c_str()), 0);
    std::remove(fromTwo.c_str());
    std::remove(fromOne.c_str());
}

}  // namespace
