// Applets Grab1x4FrameBayer10 and Grab1x2FrameBayer12 on the stand-in host, each suite run on both libraries:
// one Bayer area camera with the phase and depth of its pixel format, output paths of 24, 30 and 48 bits, a
// lookup table per colour and the white balance. The start refusal and Info, the numbers in which the two
// differ (table size and bits, simulator speed, the line and its packing), the region through the entry
// points, the default values as the design receives them, the colour table file, and configuration files
// loaded into a freshly started library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "packed_region_load.h"
#include "vexa/applet_exports.h"

namespace {

using vexa::test::designU32;
using vexa::test::hasLine;
using vexa::test::readFile;
using vexa::test::sectionLines;

// What the two libraries differ in.
struct Twin {
    const char* name;
    const char* versionString;
    const char* versionStringDetail;
    const char* description;
    const char* tags;
    uint32_t lineLimit;        // x offset + width
    uint32_t packUnit;         // pixels per group of the frame buffer's line (0: lines not packed)
    uint32_t lutEntries;       // entries of each colour table
    uint32_t lutBits;          // bits of the pixels, of the tables and of their entries
    double pixelFrequencyMax;  // MHz, the simulator's fastest
    // The start's 40 MHz as pixel-frequency mode runs it (whole active clocks), saved in the other modes.
    const char* savedStartPixelFrequency;
    const char* depthSelector;
    uint32_t deepestFormat;  // the deepest RG format and its selector value
    uint32_t deepestSelect;
    uint32_t foreignFormat;           // a Bayer value the library does not take
    uint32_t gammaIndex, gammaEntry;  // gamma 2: the entry at that index
};
const Twin kTwins[] = {
    {"Grab1x4FrameBayer10", "3.0.2.4", "3.0.2.4.20170809.085319",
     "Basic Design with support of FlowDMA technology, 10 bit image processing (per color component), white "
     "balancing and lookup table for one CoaXPress Bayer area scan camera with 4 ports (25GB/s) and "
     "supported "
     "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,interface=cxp,lag=4", 16368,
     25, 1024, 10, 2500.0, "40", "Device1_Process0_To10Bit_Enable10Bit_SelectSource", 802, 1, 787, 256, 512},
    {"Grab1x2FrameBayer12", "3.0.2.3", "3.0.2.3.20170809.085134",
     "Basic Design with support of FlowDMA technology, 12 bit image processing (per color component), white "
     "balancing and lookup table for one CoaXPress Bayer area scan camera with 2 ports (12.5GB/s) and "
     "supported "
     "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
     "class=standard,family=acquisition,type=single,sensortype=area,color=Bayer,interface=cxp,lag=2", 16384,
     0, 4096, 12, 1500.0, "39.75", "Device1_Process0_12BitSelector_PixelFormat_SelectSource", 803, 2, 0x344,
     1024, 2048},
};

void PrintTo(const Twin& twin, std::ostream* os) {
    *os << twin.name;
}

constexpr int kWidth = 100, kHeight = 200, kXOffset = 300, kYOffset = 400, kFormat = 700, kAlignment = 4010;
constexpr int kPixelFormat = 200368, kPixelFrequency = 30106, kSimulatorMode = 200328;
constexpr int kLutType = 110017, kLutSave = 110021, kGain = 300002, kGamma = 300003, kInvert = 300005;
constexpr int kRed = 300009, kGreen = 300010, kBlue = 300011;

std::string proc(const std::string& tail) {
    return "Device1_Process0_" + tail;
}
const std::string kWhitePhase = proc("Bayer_White_BayerInit");
const std::string kBayerPhase = proc("Bayer_Bayer_BayerInit");

struct Grabber : vexa::test::AppletSession {
    explicit Grabber(const Twin& twin) : AppletSession(twin.name, 0) {}
};

// "<tail>=<value>" of the logged writes to the paths `paths`, in call order, from entry `from` on.
std::vector<std::string> writesTo(const std::vector<std::string>& paths, size_t from = 0) {
    std::vector<std::string> writes;
    for (size_t i = from; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        for (const std::string& p : paths)
            if (p == w->path)
                writes.push_back(p.substr(17) + "=" + w->text);
    }
    return writes;
}

class BayerOneCamera : public vexa::test::AppletTest, public ::testing::WithParamInterface<Twin> {
  protected:
    std::string tempName(const char* stem) const { return vexa::test::tempConfigName(GetParam().name, stem); }
    std::vector<std::string> savedSection(Grabber& g, const char* stem) const {
        return vexa::test::savedPortSection(g.fg, GetParam().name, stem);
    }
};

INSTANTIATE_TEST_SUITE_P(Twins, BayerOneCamera, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------------------

TEST_P(BayerOneCamera, StartRefusalAndInfo) {
    const Twin& t = GetParam();
    vexa::test::expectFlagBitZeroRefused(t.name);
    // The designs report no colour camera, though their DMA carries RGB.
    vexa::test::expectAppletInfo(t.name,
                                 {.description = t.description,
                                  .tags = t.tags,
                                  .friendlyName = t.name,
                                  .versionStringDetail = t.versionStringDetail,
                                  .dmaDataType = DMA_DATATYPE_RGB24,
                                  .versionString = t.versionString},
                                 vexa::test::kOneCameraInfo, 1, false, false);
    const vexa::test::EnumNameCase names[] = {{"FG_COL30", 5},
                                              {"BayerBG10", 834},
                                              {"BayerGR12", t.lutBits == 12 ? 787 : FG_ERR_INVALID_PARAMETER},
                                              {"NOT_INPUT_BYPASS", 11},
                                              {"AreaTriggerModesPlusSync", FG_ERR_INVALID_PARAMETER},
                                              {"fg_col30", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(t.name, names);
}

// The numbers of the camera's depth: pixel depth and table bits, the three tables' size with their curve and
// element bounds, the processing gain's bound, the simulator's fastest pixel frequency.
TEST_P(BayerOneCamera, TableSizeAndDepth) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int id : {4000, 300007, 300008}) EXPECT_EQ(g.getU32(id, 0), t.lutBits) << id;
    char hap[64] = {};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_EQ(std::string(hap), std::string(t.name) + ".hap");
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 135);
    EXPECT_DOUBLE_EQ(g.record(0, kPixelFrequency)->u.dReg.to, t.pixelFrequencyMax);
    EXPECT_DOUBLE_EQ(g.record(0, kGain)->u.dReg.to, t.lutEntries);

    const int last = static_cast<int>(t.lutEntries) - 1;
    for (const char* colour : {"R", "G", "B"})
        vexa::test::expectIdentityTable(proc(std::string("LookupTable_") + colour + "_LUTcontent"),
                                        static_cast<int>(t.lutEntries));
    std::vector<uint32_t> run;
    EXPECT_EQ(g.lutRun(kRed, t.lutEntries - 24, 24, 0, run), 0);
    EXPECT_EQ(run.back(), t.lutEntries - 1);
    EXPECT_EQ(g.lutRun(kRed, t.lutEntries - 24, 25, 0, run), FG_ERR_INVALID_PARAMETER);
    struct Element {
        uint32_t value, index;
        int result;
    } elements[] = {{t.lutEntries - 1, t.lutEntries - 1, 0},
                    {t.lutEntries, 0, FG_ERR_VALUE_REJECTED},
                    {0, t.lutEntries, FG_ERR_VALUE_REJECTED}};
    for (const Element& e : elements)
        EXPECT_EQ(g.setEntry(kGreen, e.value, e.index, 0), e.result) << e.value << " at " << e.index;

    EXPECT_EQ(g.setDouble(kGain, t.lutEntries, 0), 0);
    EXPECT_EQ(g.setDouble(kGain, t.lutEntries + 0.5, 0), FG_ERR_VALUE_REJECTED);
    ASSERT_EQ(g.setDouble(kGain, 1.0, 0), 0);
    ASSERT_EQ(g.setDouble(kGamma, 2.0, 0), 0);
    for (int id : {kRed, kGreen, kBlue}) EXPECT_EQ(g.entry(id, t.gammaIndex, 0), t.gammaEntry) << id;
    // A curve value beyond any table entry saturates at the top.
    ASSERT_EQ(g.setDouble(kGain, t.lutEntries, 0), 0);
    ASSERT_EQ(g.setDouble(kGamma, 0.01, 0), 0);
    EXPECT_EQ(g.entry(kRed, t.lutEntries - 1, 0), static_cast<uint32_t>(last));
    ASSERT_EQ(g.setDouble(kGain, 1.0, 0), 0);
    ASSERT_EQ(g.setDouble(kGamma, 1.0, 0), 0);
    ASSERT_EQ(g.setU32(kInvert, 1, 0), 0);
    EXPECT_EQ(g.entry(kBlue, 0, 0), static_cast<uint32_t>(last));
    EXPECT_EQ(g.setU32(kInvert, 2, 0), FG_ERR_VALUE_REJECTED);
}

// The pixel format writes the phase to both Bayer stages, then the depth selector; the offsets' parity turns
// the phase; a format of the other library is refused with nothing written.
TEST_P(BayerOneCamera, PixelFormatPhaseAndDepth) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::vector<std::string> paths = {kWhitePhase, kBayerPhase, t.depthSelector};
    ASSERT_EQ(g.setU32(kYOffset, 1, 0), 0);
    GrabTest_ClearWrites();
    ASSERT_EQ(g.setU32(kPixelFormat, t.deepestFormat, 0), 0);
    const std::string select =
        std::string(t.depthSelector).substr(17) + "=" + std::to_string(t.deepestSelect);
    EXPECT_EQ(writesTo(paths),
              (std::vector<std::string>{"Bayer_White_BayerInit=0", "Bayer_Bayer_BayerInit=0", select}))
        << "RG (base 2) on an odd line";

    GrabTest_ClearWrites();
    EXPECT_EQ(g.setU32(kPixelFormat, t.foreignFormat, 0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_EQ(g.getU32(kPixelFormat, 0), t.deepestFormat);
    ASSERT_EQ(g.setU32(kYOffset, 2, 0), 0);
    EXPECT_EQ(designU32(kWhitePhase), 2u);
    EXPECT_EQ(designU32(kBayerPhase), 2u);
}

// The output format picks one of the three paths: the selector first, then the discard switches of the
// 16-, 8- and 10-bit paths; a gray format is refused with nothing written.
TEST_P(BayerOneCamera, OutputFormatPaths) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::vector<std::string> paths = {proc("OutputFormat_FG_FORMAT_SelectSource"),
                                            proc("OutputFormat_VirtualTrash16Bit_EnableTrash_Value"),
                                            proc("OutputFormat_VirtualTrash8Bit_EnableTrash_Value"),
                                            proc("OutputFormat_VirtualTrash10Bit_EnableTrash_Value")};
    struct Case {
        uint32_t format;
        int result;
        std::vector<std::string> writes;
    } cases[] = {
        {5,
         0,
         {"OutputFormat_FG_FORMAT_SelectSource=2", "OutputFormat_VirtualTrash16Bit_EnableTrash_Value=1",
          "OutputFormat_VirtualTrash8Bit_EnableTrash_Value=1",
          "OutputFormat_VirtualTrash10Bit_EnableTrash_Value=0"}},
        {6,
         0,
         {"OutputFormat_FG_FORMAT_SelectSource=0", "OutputFormat_VirtualTrash16Bit_EnableTrash_Value=0",
          "OutputFormat_VirtualTrash8Bit_EnableTrash_Value=1",
          "OutputFormat_VirtualTrash10Bit_EnableTrash_Value=1"}},
        {3, FG_ERR_VALUE_REJECTED, {}},
    };
    for (const Case& c : cases) {
        GrabTest_ClearWrites();
        EXPECT_EQ(g.setU32(kFormat, c.format, 0), c.result) << c.format;
        EXPECT_EQ(writesTo(paths), c.writes) << c.format;
    }
    EXPECT_EQ(g.getU32(kFormat, 0), 6u);
}

// The region through the entry points: on the 10-bit design the frame buffer takes whole groups of 25 pixels
// and the region stage cuts the pixels before the x offset; the 12-bit design stores from the offset itself.
// Refused values write nothing and leave the reads and a save at the values in force; a failed write of the
// second bank's y offset leaves the cache, the phase and the height's bound untouched.
TEST_P(BayerOneCamera, RegionReachesTheDesign) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const bool packed = t.packUnit != 0;
    EXPECT_EQ(g.record(0, kXOffset)->u.uiReg.to, t.lineLimit - 1024);
    EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_0_XLength")), packed ? 1025u : 1024u);
    if (packed) {
        EXPECT_EQ(designU32(proc("ROI_X_Length")), 1024u);
    }

    ASSERT_EQ(g.setU32(kXOffset, 48, 0), 0);
    struct Expect {
        const char* tail;
        uint32_t packedValue, plainValue;
    } expected[] = {{"Buffer_0_DRAM_A_0_XLength", 1050, 1024},
                    {"Buffer_0_DRAM_A_1_XLength", 1050, 1024},
                    {"Buffer_0_DRAM_A_0_XOffset", 25, 48},
                    {"Buffer_0_DRAM_A_1_XOffset", 25, 48}};
    for (const Expect& e : expected)
        EXPECT_EQ(designU32(proc(e.tail)), packed ? e.packedValue : e.plainValue) << e.tail;
    if (packed) {
        EXPECT_EQ(designU32(proc("ROI_X_Offset")), 23u);
    }
    EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, t.lineLimit - 48);

    GrabTest_ClearWrites();
    struct Refused {
        int id;
        uint32_t value;
        int result;
    } refused[] = {{kWidth, 20, FG_ERR_VALUE_REJECTED},
                   {kWidth, 40, FG_ERR_STEP},
                   {kWidth, t.lineLimit - 32, FG_ERR_VALUE_REJECTED},
                   {kXOffset, 8, FG_ERR_STEP},
                   {kXOffset, t.lineLimit - 1008, FG_ERR_VALUE_REJECTED},
                   {kHeight, 1, FG_ERR_VALUE_REJECTED}};
    for (const Refused& r : refused)
        EXPECT_EQ(g.setU32(r.id, r.value, 0), r.result) << r.id << " " << r.value;
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_EQ(g.setU32(kWidth, t.lineLimit - 48, 0), 0) << "the widest region behind the offset";
    EXPECT_EQ(g.setU32(kWidth, 1024, 0), 0);
    const std::vector<std::string> saved = savedSection(g, "region");
    EXPECT_TRUE(hasLine(saved, "FG_XOFFSET=48;"));
    EXPECT_TRUE(hasLine(saved, "FG_WIDTH=1024;"));

    GrabTest_InjectFailure("Fg_setParameterWithType", proc("Buffer_0_DRAM_A_1_YOffset").c_str(), 1, 0, -1);
    EXPECT_NE(g.setU32(kYOffset, 1, 0), 0);
    EXPECT_EQ(g.getU32(kYOffset, 0), 0u);
    EXPECT_EQ(designU32(kWhitePhase), 3u) << "BayerGR8 at even offsets";
    EXPECT_EQ(g.record(0, kHeight)->u.uiReg.to, 65535u);
    ASSERT_EQ(g.setU32(kYOffset, 1, 0), 0);
    EXPECT_EQ(designU32(kWhitePhase), 1u);
    EXPECT_EQ(g.record(0, kHeight)->u.uiReg.to, 65534u);
}

// The default values reach the design in list order: the pixel format's phase and depth, the offsets' phase,
// then the output path and the bit alignment; a save right after the start holds the 80 keys.
TEST_P(BayerOneCamera, DefaultsAsOrderedWrites) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::vector<std::string> paths = {kWhitePhase,
                                            kBayerPhase,
                                            t.depthSelector,
                                            proc("OutputFormat_FG_FORMAT_SelectSource"),
                                            proc("OutputFormat_VirtualTrash16Bit_EnableTrash_Value"),
                                            proc("OutputFormat_VirtualTrash8Bit_EnableTrash_Value"),
                                            proc("OutputFormat_VirtualTrash10Bit_EnableTrash_Value"),
                                            proc("OutputFormat_FG_BITALIGNMENT_Value")};
    const std::string select = std::string(t.depthSelector).substr(17) + "=0";
    EXPECT_EQ(
        writesTo(paths),
        (std::vector<std::string>{
            "Bayer_White_BayerInit=3", "Bayer_Bayer_BayerInit=3", select, "Bayer_White_BayerInit=3",
            "Bayer_Bayer_BayerInit=3", "Bayer_White_BayerInit=3", "Bayer_Bayer_BayerInit=3",
            "OutputFormat_FG_FORMAT_SelectSource=1", "OutputFormat_VirtualTrash16Bit_EnableTrash_Value=1",
            "OutputFormat_VirtualTrash8Bit_EnableTrash_Value=0",
            "OutputFormat_VirtualTrash10Bit_EnableTrash_Value=1", "OutputFormat_FG_BITALIGNMENT_Value=1"}));
    struct U {
        int id;
        uint32_t value;
    } u32s[] = {{kPixelFormat, 785}, {kFormat, 2}, {4010, 1},   {kSimulatorMode, 2}, {kLutType, 3},
                {300200, 1},         {300201, 2},  {300232, 6}, {300233, 7},         {300234, 5},
                {300247, 5},         {200337, 4},  {300236, 0}, {kWidth, 1024},      {kHeight, 1024}};
    for (const U& c : u32s) EXPECT_EQ(g.getU32(c.id, 0), c.value) << c.id;
    for (int id : {13000, 13010, 13030}) EXPECT_DOUBLE_EQ(g.getDouble(id, 0), 1.0) << id;

    const std::vector<std::string> saved = savedSection(g, "defaults");
    EXPECT_EQ(saved.size(), 80u);
    const std::string frequency =
        std::string("FG_CAMERASIMULATOR_PIXEL_FREQUENCY=") + t.savedStartPixelFrequency + ";";
    for (const std::string& line :
         {std::string("FG_PIXELFORMAT=785;"), std::string("FG_FORMAT=2;"), frequency,
          std::string("FG_CAMERASIMULATOR_ACTIVE=0;"), std::string("FG_SCALINGFACTOR_GREEN=1;"),
          std::string("FG_TRIGGER_PULSEFORMGEN0_WIDTH=4000;"),
          std::string("FG_TRIGGER_PULSEFORMGEN1_WIDTH=4;"), std::string("FG_TRIGGEROUT_SELECT7=5;"),
          std::string("FG_TRIGGEROUT_STATS_SOURCE=0;")})
        EXPECT_TRUE(hasLine(saved, line)) << line;
}

// The table file of the three colours: sections "[red]", "[green]" and "[blue]" with the ids 0, 1 and 2, each
// of the library's table size; the processing curve with gain 2 is at full scale from the middle on.
TEST_P(BayerOneCamera, ColourTableFile) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    ASSERT_EQ(g.setDouble(kGain, 2.0, 0), 0);
    const std::string lut = tempName("table");
    ASSERT_EQ(g.setText(kLutSave, lut.c_str(), 0), 0);
    const std::string text = readFile(lut);
    std::remove(lut.c_str());
    const std::string count = "nrOfElements=" + std::to_string(t.lutEntries) + ";";
    size_t at = 0;
    for (const char* section : {"[red]", "[green]", "[blue]"}) {
        SCOPED_TRACE(section);
        at = text.find(section, at);
        ASSERT_NE(at, std::string::npos);
        const size_t next = text.find('[', at + 1);
        const std::string body = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const std::string id = std::string("id=") +
                               std::to_string(section[1] == 'r'   ? 0
                                              : section[1] == 'g' ? 1
                                                                  : 2) +
                               ";";
        EXPECT_NE(body.find(id), std::string::npos) << id;
        EXPECT_NE(body.find(count), std::string::npos);
        const uint32_t half = t.lutEntries / 2, top = t.lutEntries - 1;
        EXPECT_NE(body.find("\n" + std::to_string(half - 1) + "," + std::to_string(top - 1) + ";"),
                  std::string::npos);
        EXPECT_NE(body.find("\n" + std::to_string(half) + "," + std::to_string(top) + ";"),
                  std::string::npos);
        at += 1;
    }
}

// Changed settings saved, loaded into a freshly started library and saved again give the same 80 keys; the
// loaded pixel format, output path, white balance, region and curve reach the design.
TEST_P(BayerOneCamera, ConfigurationRoundTripOfAllKeys) {
    const Twin& t = GetParam();
    const std::string first = tempName("first");
    const std::string second = tempName("second");
    {
        Grabber g(t);
        ASSERT_NE(g.fg, nullptr) << g.err;
        struct U {
            int id;
            uint32_t value;
        } u32s[] = {{kPixelFormat, t.deepestFormat},
                    {kWidth, 1008},
                    {kXOffset, 48},
                    {kHeight, 700},
                    {kYOffset, 13},
                    {200369, 1},
                    {600, 5000},
                    {kFormat, 5},
                    {4010, 0},
                    {30099, 1},
                    {200326, 1},
                    {200356, 17},
                    {200327, 0},
                    {200355, 8},
                    {25110, 4},
                    {25111, 2},
                    {kInvert, 1},
                    {300200, 2},
                    {300201, 0},
                    {8110, 5},
                    {8116, 1},
                    {300205, 3},
                    {300206, 1},
                    {300243, 7},
                    {300213, 2},
                    {300214, 1},
                    {300228, 4},
                    {300229, 2},
                    {200338, 3},
                    {200333, 9},
                    {300234, 2},
                    {300235, 9},
                    {300244, 0},
                    {300245, 1},
                    {300246, 10},
                    {300247, 11},
                    {300236, 2},
                    {30102, 2000}};
        struct D {
            int id;
            double value;
        } doubles[] = {{90, 20.0},    {300204, 0.048}, {300230, 16.0}, {300231, 400.0},
                       {300226, 8.0}, {kGain, 2.0},    {kGamma, 0.5},  {300004, 0.25},
                       {13030, 1.5},  {13000, 0.75},   {13010, 2.25},  {200352, 20.0}};
        for (const U& c : u32s) EXPECT_EQ(g.setU32(c.id, c.value, 0), 0) << c.id;
        for (const D& c : doubles) EXPECT_EQ(g.setDouble(c.id, c.value, 0), 0) << c.id;
        EXPECT_EQ(designU32(proc("OutputFormat_FG_BITALIGNMENT_Value")), 0u);
        ASSERT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);
    }
    GrabTest_Reset();
    {
        Grabber fresh(t);
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, first.c_str()), 0);
        ASSERT_EQ(Fg_saveConfig(fresh.fg, second.c_str()), 0);
        EXPECT_EQ(designU32(kWhitePhase), 0u) << "RG (base 2) on an odd line";
        EXPECT_EQ(designU32(kBayerPhase), 0u);
        EXPECT_EQ(designU32(t.depthSelector), t.deepestSelect);
        EXPECT_EQ(designU32(proc("OutputFormat_FG_FORMAT_SelectSource")), 2u);
        EXPECT_EQ(designU32(proc("OutputFormat_VirtualTrash10Bit_EnableTrash_Value")), 0u);
        EXPECT_EQ(designU32(proc("OutputFormat_FG_BITALIGNMENT_Value")), 0u);
        EXPECT_DOUBLE_EQ(vexa::test::designDouble(proc("Bayer_White_BlueCoefficient")), 2.25);
        EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_1_XLength")), t.packUnit != 0 ? 1050u : 1008u);
        EXPECT_EQ(designU32(proc("Buffer_0_DRAM_A_1_YOffset")), 13u);
        EXPECT_EQ(fresh.record(0, kWidth)->u.uiReg.to, t.lineLimit - 48);
        EXPECT_EQ(fresh.getU32(300247, 0), 11u);
        EXPECT_EQ(fresh.entry(kRed, t.lutEntries - 1, 0), 0u) << "the loaded curve is inverted";
    }
    const std::vector<std::string> saved = sectionLines(readFile(first), "[Port A]");
    EXPECT_EQ(saved.size(), 80u);
    EXPECT_EQ(saved, sectionLines(readFile(second), "[Port A]"));
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// A file whose pixel format is the other library's and whose output format no path carries: the load goes on,
// both keep the values in force before it, the design keeps its phase, depth and path, and a save holds them.
TEST_P(BayerOneCamera, LoadedFormatsNoPathCarriesKeepTheFormatsInForce) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    ASSERT_EQ(g.setU32(kPixelFormat, t.deepestFormat, 0), 0);
    ASSERT_EQ(g.setU32(kFormat, 6, 0), 0);
    const std::string name = tempName("formats");
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    std::string text = readFile(name);
    const std::string pixelFormat = "FG_PIXELFORMAT=" + std::to_string(t.deepestFormat) + ";";
    ASSERT_NE(text.find(pixelFormat), std::string::npos);
    text.replace(text.find(pixelFormat), pixelFormat.size(),
                 "FG_PIXELFORMAT=" + std::to_string(t.foreignFormat) + ";");
    ASSERT_NE(text.find("FG_FORMAT=6;"), std::string::npos);
    text.replace(text.find("FG_FORMAT=6;"), 12, "FG_FORMAT=3;");
    vexa::test::writeFile(name, text);

    GrabTest_ClearWrites();
    EXPECT_EQ(Fg_loadConfig(g.fg, name.c_str()), 0);
    std::remove(name.c_str());
    EXPECT_EQ(g.getU32(kPixelFormat, 0), t.deepestFormat);
    EXPECT_EQ(g.getU32(kFormat, 0), 6u);
    EXPECT_EQ(designU32(t.depthSelector), t.deepestSelect);
    EXPECT_EQ(designU32(kWhitePhase), 2u);
    EXPECT_EQ(designU32(proc("OutputFormat_FG_FORMAT_SelectSource")), 0u);
    const std::vector<std::string> saved = savedSection(g, "kept");
    EXPECT_TRUE(hasLine(saved, pixelFormat));
    EXPECT_TRUE(hasLine(saved, "FG_FORMAT=6;"));
}

// ---------------------------------------------------------------------------------------------------------
// Refused and failing values, set directly or loaded from a file.

// The design holds what the reads answer: the phase of the pixel format and offsets in force on both Bayer
// stages, the format's depth on the selector, the output path of the output format, the line of the width
// and x offset (packed in groups on the 10-bit design).
void expectDesignHoldsTheValuesInForce(Grabber& g, const Twin& t) {
    const uint32_t format = g.getU32(kPixelFormat, 0);
    const uint32_t x = g.getU32(kXOffset, 0), y = g.getU32(kYOffset, 0), width = g.getU32(kWidth, 0);
    ASSERT_TRUE(format == 785 || format == t.deepestFormat) << format;
    const uint32_t base = format == 785 ? 3 : 2;  // GR, RG
    const uint32_t phase = base ^ (x & 1) ^ ((y & 1) << 1);
    EXPECT_EQ(designU32(kWhitePhase), phase);
    EXPECT_EQ(designU32(kBayerPhase), phase);
    EXPECT_EQ(designU32(t.depthSelector), format == 785 ? 0u : t.deepestSelect);

    struct Path {
        uint32_t format, select, trash16, trash8, trash10;
    } paths[] = {{2, 1, 1, 0, 1}, {5, 2, 1, 1, 0}, {6, 0, 0, 1, 1}};
    const uint32_t output = g.getU32(kFormat, 0);
    for (const Path& p : paths) {
        if (p.format != output)
            continue;
        EXPECT_EQ(designU32(proc("OutputFormat_FG_FORMAT_SelectSource")), p.select) << output;
        EXPECT_EQ(designU32(proc("OutputFormat_VirtualTrash16Bit_EnableTrash_Value")), p.trash16) << output;
        EXPECT_EQ(designU32(proc("OutputFormat_VirtualTrash8Bit_EnableTrash_Value")), p.trash8) << output;
        EXPECT_EQ(designU32(proc("OutputFormat_VirtualTrash10Bit_EnableTrash_Value")), p.trash10) << output;
    }
    EXPECT_EQ(designU32(proc("OutputFormat_FG_BITALIGNMENT_Value")), g.getU32(kAlignment, 0));

    const uint32_t unit = t.packUnit, cut = unit != 0 ? x % unit : 0;
    const uint32_t length = unit != 0 ? (width + cut + unit - 1) / unit * unit : width;
    const uint32_t height = g.getU32(kHeight, 0);
    for (const char* bank : {"Buffer_0_DRAM_A_0_", "Buffer_0_DRAM_A_1_"}) {
        EXPECT_EQ(designU32(proc(std::string(bank) + "XOffset")), x - cut) << bank;
        EXPECT_EQ(designU32(proc(std::string(bank) + "XLength")), length) << bank;
        EXPECT_EQ(designU32(proc(std::string(bank) + "YOffset")), y) << bank;
        EXPECT_EQ(designU32(proc(std::string(bank) + "YLength")), height) << bank;
    }
    if (unit != 0) {
        EXPECT_EQ(designU32(proc("ROI_X_Offset")), cut);
        EXPECT_EQ(designU32(proc("ROI_X_Length")), width);
    }
}

// A pixel format, output format, bit alignment or x offset whose design write fails: the read and a save
// answer the value in force, and the next y offset writes the phase of the format in force.
TEST_P(BayerOneCamera, AFailedWriteLeavesTheReadsTheSaveAndTheNextPhase) {
    const Twin& t = GetParam();
    struct Case {
        int id;
        uint32_t value;
        std::string failingWrite;
        const char* key;
        uint32_t inForce;
    };
    const Case cases[] = {
        {kPixelFormat, t.deepestFormat, t.depthSelector, "FG_PIXELFORMAT", 785},
        {kPixelFormat, t.deepestFormat, kBayerPhase, "FG_PIXELFORMAT", 785},
        {kFormat, 5, proc("OutputFormat_VirtualTrash8Bit_EnableTrash_Value"), "FG_FORMAT", 2},
        {kXOffset, 48, proc("Buffer_0_DRAM_A_1_XOffset"), "FG_XOFFSET", 0},
        {kAlignment, 0, proc("OutputFormat_FG_BITALIGNMENT_Value"), "FG_BITALIGNMENT", 1},
    };
    Grabber g(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingWrite);
        g.restart();
        ASSERT_NE(g.fg, nullptr) << g.err;
        GrabTest_InjectFailure("Fg_setParameterWithType", c.failingWrite.c_str(), 1, 0, -99);
        EXPECT_EQ(g.setU32(c.id, c.value, 0), -99);
        EXPECT_EQ(g.getU32(c.id, 0), c.inForce);
        EXPECT_TRUE(
            hasLine(savedSection(g, "failed"), std::string(c.key) + "=" + std::to_string(c.inForce) + ";"));
        EXPECT_EQ(g.record(0, kWidth)->u.uiReg.to, t.lineLimit)
            << "the width's bound of the x offset in force";
        ASSERT_EQ(g.setU32(kYOffset, 1, 0), 0);
        EXPECT_EQ(designU32(kWhitePhase), 1u) << "GR (base 3) on an odd line";
        EXPECT_EQ(designU32(kBayerPhase), 1u);
    }
}

// A file with the deepest format, the 30-bit output, x offset 48, width 1008, an odd y offset and height 700,
// loaded while one of the writes of its values fails once: the value keeps the one in force, and afterwards
// the design holds what the reads answer and the save writes.
TEST_P(BayerOneCamera, ALoadedValueWhoseWriteFailsKeepsTheValueInForceInTheDesign) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (const auto& [id, value] : {std::pair<int, uint32_t>{kPixelFormat, t.deepestFormat},
                                    {kFormat, 5},
                                    {kAlignment, 0},
                                    {kWidth, 1008},
                                    {kXOffset, 48},
                                    {kHeight, 700},
                                    {kYOffset, 13}})
        ASSERT_EQ(g.setU32(id, value, 0), 0) << id;
    const std::string file = tempName("failing");
    ASSERT_EQ(Fg_saveConfig(g.fg, file.c_str()), 0);

    struct Case {
        std::string failingWrite;
        const char* key;
        uint32_t inForce;
    };
    const Case cases[] = {
        {t.depthSelector, "FG_PIXELFORMAT", 785},
        {kWhitePhase, "FG_PIXELFORMAT", 785},
        {proc("OutputFormat_VirtualTrash16Bit_EnableTrash_Value"), "FG_FORMAT", 2},
        {proc("OutputFormat_FG_BITALIGNMENT_Value"), "FG_BITALIGNMENT", 1},
        {proc("Buffer_0_DRAM_A_1_XOffset"), "FG_XOFFSET", 0},
        {proc("Buffer_0_DRAM_A_1_YOffset"), "FG_YOFFSET", 0},
        {proc("Buffer_0_DRAM_A_1_YLength"), "FG_HEIGHT", 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingWrite);
        g.restart();
        ASSERT_NE(g.fg, nullptr) << g.err;
        GrabTest_InjectFailure("Fg_setParameterWithType", c.failingWrite.c_str(), 1, 0, -99);
        EXPECT_EQ(Fg_loadConfig(g.fg, file.c_str()), FG_ERR_CONFIG_LOAD) << "the key is not applied";
        GrabTest_ClearFailures();
        EXPECT_TRUE(
            hasLine(savedSection(g, "kept"), std::string(c.key) + "=" + std::to_string(c.inForce) + ";"));
        EXPECT_EQ(g.getU32(kWidth, 0), 1008u) << "the other values are loaded";
        expectDesignHoldsTheValuesInForce(g, t);
    }
    std::remove(file.c_str());
    if (t.packUnit != 0) {
        g.restart();
        vexa::test::expectPackedRegionKeptAfterFailedLoadWrite(g, t.name, t.lineLimit);
    }
}

// A file that misses a key changes nothing; values the library refuses (off the x offset's step, above the
// white balance's or the processing gain's range) keep the values in force. Either way the save afterwards
// is the save before the load, and the design holds the values in force.
TEST_P(BayerOneCamera, MissingKeysAndRefusedValuesKeepTheValuesInForce) {
    const Twin& t = GetParam();
    Grabber g(t);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::string before = tempName("before");
    ASSERT_EQ(Fg_saveConfig(g.fg, before.c_str()), 0);
    const std::string saved = readFile(before);
    struct Case {
        const char* key;
        const char* value;  // null: the line removed
        int result;
    };
    const Case cases[] = {
        {"FG_TRIGGEROUT_STATS_SOURCE", nullptr, FG_ERR_CONFIG_LOAD},
        {"FG_AREATRIGGERMODE", nullptr, FG_ERR_CONFIG_LOAD},
        {"FG_XOFFSET", "8", 0},
        {"FG_SCALINGFACTOR_RED", "4.5", 0},
        {"FG_PROCESSING_GAIN", "5000", 0},
    };
    const std::string edited = tempName("edited");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value != nullptr ? c.value : "(none)"));
        vexa::test::writeFile(edited, vexa::test::withKey(saved, c.key, c.value));
        ASSERT_NE(vexa::test::readFile(edited), saved);
        const size_t writes = GrabTest_WriteCount();
        EXPECT_EQ(Fg_loadConfig(g.fg, edited.c_str()), c.result);
        if (c.result != 0) {
            EXPECT_EQ(GrabTest_WriteCount(), writes) << "nothing applied";
        }
        const std::string after = tempName("after");
        ASSERT_EQ(Fg_saveConfig(g.fg, after.c_str()), 0);
        EXPECT_EQ(sectionLines(readFile(after), "[Port A]"), sectionLines(saved, "[Port A]"));
        std::remove(after.c_str());
        expectDesignHoldsTheValuesInForce(g, t);
    }
    std::remove(edited.c_str());
    std::remove(before.c_str());
}

TEST_P(BayerOneCamera, GenApiDescriptionLoads) {
    Grabber g(GetParam());
    ASSERT_NE(g.fg, nullptr) << g.err;
    vexa::test::expectGenApiOfPorts(g.fg, 1);
}

}  // namespace
