// Applet Grab2x2FrameBayer8 on the stand-in host: two Bayer cameras with white balance and a lookup table per
// colour. Start with and without defaults, Info, the dispatch of both ports, configuration files loaded into
// a fresh applet, the defaults as design writes, and the trigger outputs beside Grab2x2FrameMono8's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "applet_session.h"
#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "vexa/applet_exports.h"

namespace {

constexpr char kApplet[] = "Grab2x2FrameBayer8";
constexpr char kPrefix[] = "bayer8";

using namespace vexa::test;
const auto process = processPath;

class Bayer8 : public OneAppletTest<kApplet, kPrefix> {};

// Both phase parameters of a port.
std::pair<uint32_t, uint32_t> phases(int port) {
    return {designU32(process(port, "Bayer_White_BayerInit")),
            designU32(process(port, "Bayer_Bayer_BayerInit"))};
}

constexpr int kGreenGain = 13030;
constexpr int kRedGain = 13000;
constexpr int kBlueGain = 13010;
constexpr int kRedTable = 300009;
constexpr int kGreenTable = 300010;
constexpr int kBlueTable = 300011;

// ---------------------------------------------------------------------------------------------------------

TEST_F(Bayer8, DefaultsGiveIdentityTablesUnitGainsAndThePhaseOfBayerGr) {
    // A Grabber built with no argument starts the applet with its defaults applied; Grabber(1) in
    // the next test starts it without them.
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        // 785 is the value named BayerGR8 in the enum-name table of InfoAnswersEveryCode, and 2
        // for id 700 is FG_COL24.
        EXPECT_EQ(g.getU32(200368, port), 785u);
        EXPECT_EQ(g.getU32(700, port), 2u);
        EXPECT_EQ(g.getU32(110017, port), 3u);
        // Each gain reads back 1.0 from the parameter cache, and the matching design coefficient
        // also holds 1.0, so the default reached both.
        for (int id : {kGreenGain, kRedGain, kBlueGain}) EXPECT_DOUBLE_EQ(g.getDouble(id, port), 1.0) << id;
        for (const char* colour : {"Green", "Red", "Blue"})
            EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_") + colour + "Coefficient"), 1.0);
        // All three colour tables hold the identity curve in the design; the check after the loop
        // reads one cached entry, where index 200 maps to 200.
        for (const char* table :
             {"LookupTable_R_LUTcontent", "LookupTable_G_LUTcontent", "LookupTable_B_LUTcontent"})
            expectIdentityTable(process(port, table));
        EXPECT_EQ(g.entry(kBlueTable, 200, port), 200u);
        // The default format GR with both offsets even gives phase 3 in both registers; the later
        // tests derive the other phases from this base.
        EXPECT_EQ(phases(port), std::make_pair(3u, 3u)) << "GR with even offsets";
        // The upper bound of 30106, the frequency that the simulator test of Grab2x2FrameMono8
        // also checks, is 1500 after the start whether or not defaults are applied.
        RegisterInfo* frequency = g.record(port, 30106);
        ASSERT_NE(frequency, nullptr);
        EXPECT_DOUBLE_EQ(frequency->u.dReg.to, 1500.0);
    }
}

TEST_F(Bayer8, WithoutDefaultsTheStartValuesHoldAndNothingIsApplied) {
    // Passing 1 starts the applet without its defaults: the cache keeps its start values and the
    // design sees no write to the phase or table registers.
    Grabber g(1);
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        EXPECT_EQ(g.getU32(200368, port), 785u);
        EXPECT_EQ(g.getU32(100, port), 1024u);
        EXPECT_EQ(g.getU32(200, port), 1024u);
        EXPECT_EQ(g.entry(kRedTable, 255, port), 0u) << "tables start empty";
        EXPECT_DOUBLE_EQ(g.getDouble(kBlueGain, port), 1.0);
        // lastWrite gives null for a path that was never written, which shows that no default
        // reached the design.
        EXPECT_EQ(lastWrite(process(port, "Bayer_White_BayerInit")), nullptr);
        EXPECT_EQ(lastWrite(process(port, "LookupTable_G_LUTcontent")), nullptr);
        RegisterInfo* frequency = g.record(port, 30106);
        ASSERT_NE(frequency, nullptr);
        EXPECT_DOUBLE_EQ(frequency->u.dReg.to, 1500.0);
    }
}

TEST_F(Bayer8, InfoAnswersEveryCode) {
    vexa::test::expectTwoCameraAreaInfo(
        kApplet,
        {.description =
             "BasicDesign with support of FlowDMA technology, 8 bit image processing (per color component), "
             "white "
             "balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5GB/s) "
             "and "
             "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
         .tags =
             "class=standard,family=acquisition,type=dual,sensortype=area,color=Bayer,interface=cxp,lag=2",
         .friendlyName = "Grab2x2FrameBayer8",
         .versionStringDetail = "3.0.2.4.20170809.082511",
         .dmaDataType = DMA_DATATYPE_RGB24});
    // Each name must resolve to its number. Mono8 and FG_MEAN_VALUE are names of Grab2x2FrameMono8
    // but not of this applet, and "fg_on" has no match, so all three give
    // FG_ERR_INVALID_PARAMETER.
    const vexa::test::EnumNameCase names[] = {{"BayerGR8", 785},
                                              {"BayerBG8", 833},
                                              {"FG_COL24", 2},
                                              {"ATM_SYNCHRONIZED", 3},
                                              {"NOT_INPUT_BYPASS", 11},
                                              {"fg_on", FG_ERR_INVALID_PARAMETER},
                                              {"Mono8", FG_ERR_INVALID_PARAMETER},
                                              {"FG_MEAN_VALUE", FG_ERR_INVALID_PARAMETER}};
    vexa::test::expectEnumNames(kApplet, names);
    uint32_t size = 0;
    const void* icon = nullptr;
    // The icon query fills in the size and a pointer to the data; the first four bytes must be the
    // PNG signature.
    ASSERT_EQ(GrabHost_Info(kApplet, nullptr, GET_PNG_ICON, 0, 0, &size, &icon), 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::memcmp(icon, "\x89PNG", 4), 0);
}

TEST_F(Bayer8, DispatchServesTheSameIdsOnBothPortsAndRefusesDmaTwo) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // This grabber has 131 parameters, four fewer than the 135 of Grab2x2FrameMono8.
    EXPECT_EQ(Fg_getNrOfParameter(g.fg), 131);
    // Writes of 1 (as an unsigned value; the colour table as its entry 1): a handler refuses a value outside
    // its table, read-only ids are -12, and the ids Grab2x2FrameMono8 has beyond these are unknown here.
    struct Case {
        int id;
        int result;
    } cases[] = {{110017, FG_ERR_VALUE_REJECTED},
                 {300007, -12},
                 {24114, -12},
                 {4000, -12},
                 {300202, -12},
                 {200349, -12},
                 {3050, -12},
                 {300001, -2070},
                 {110016, -2070},
                 {300109, -2070},
                 {1, -2070}};
    // On each port, a gain of 1.0 and entry 1 set to its identity value 1 are accepted before the
    // refusals are tried. The code -2070 is the one that the Mono8 description test gives for an
    // unknown name, FG_ERR_INVALID_PARAMETER.
    for (int port : {0, 1}) {
        EXPECT_EQ(g.setDouble(kGreenGain, 1.0, port), 0);
        EXPECT_EQ(g.setEntry(kRedTable, 1, 1, port), 0);
        for (const Case& c : cases) EXPECT_EQ(g.setU32(c.id, 1, port), c.result) << c.id << " port " << port;
        // 300007 refused the write of 1 above and still reads 8.
        EXPECT_EQ(g.getU32(300007, port), 8u) << "LUT in bits";
        char hap[64] = {};
        // The applet's file name is read as text into a zeroed 64-byte buffer.
        ASSERT_EQ(Fg_getParameterWithType(g.fg, 24108, hap, port, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_STREQ(hap, "Grab2x2FrameBayer8.hap");
        // For 24114 the buffer is both input and output: it goes in holding a parameter name and
        // comes back holding that parameter's description.
        char description[256] = "FG_SCALINGFACTOR_RED";
        ASSERT_EQ(Fg_getParameterWithType(g.fg, 24114, description, port, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_STREQ(description, "Red gain of the Bayer white balancing.");
    }
    // Index 2 lies beyond the two ports, so set and get are both refused, for a gain, a plain id
    // and a table id alike.
    for (int id : {kGreenGain, 100, kBlueTable}) {
        double value = 1.0;
        EXPECT_EQ(Fg_setParameterWithType(g.fg, id, &value, 2, FG_PARAM_TYPE_DOUBLE),
                  FG_ERR_INVALID_PARAMETER);
        EXPECT_EQ(Fg_getParameterWithType(g.fg, id, &value, 2, FG_PARAM_TYPE_DOUBLE),
                  FG_ERR_INVALID_PARAMETER);
    }
}

// The colour parameters of each port reach that port's process, and nothing of the other port.
TEST_F(Bayer8, ColourWritesReachTheirPortsProcess) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    for (int port : {0, 1}) {
        // The other port is 1 when port is 0, and 0 when port is 1.
        const int other = 1 - port;
        ASSERT_EQ(g.setDouble(kRedGain, 2.5, port), 0);
        // 3.9990234375 is 4 − 1/1024. It is accepted, while 4.0 further down is refused, and that
        // refusal leaves the earlier 2.5 in place.
        ASSERT_EQ(g.setDouble(kGreenGain, 3.9990234375, port), 0);
        ASSERT_EQ(g.setDouble(kBlueGain, 0.0, port), 0);
        EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_RedCoefficient")), 2.5);
        EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_GreenCoefficient")), 3.9990234375);
        EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_BlueCoefficient")), 0.0);
        // On the port 0 pass, port 1 still has its default 1.0. On the port 1 pass, port 0 keeps
        // the 2.5 from its own pass, so no write crossed over.
        EXPECT_DOUBLE_EQ(designDouble(process(other, "Bayer_White_RedCoefficient")), port == 0 ? 1.0 : 2.5);
        EXPECT_EQ(g.setDouble(kRedGain, 4.0, port), FG_ERR_VALUE_REJECTED);
        EXPECT_DOUBLE_EQ(g.getDouble(kRedGain, port), 2.5);

        // Table indices run from 0 to 255: index 255 takes a value, index 256 is refused, and
        // entry 0 keeps its identity value 0.
        ASSERT_EQ(g.setEntry(kGreenTable, 255, 255, port), 0);
        EXPECT_EQ(g.entry(kGreenTable, 255, port), 255u);
        EXPECT_EQ(g.setEntry(kGreenTable, 256, 0, port), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(g.entry(kGreenTable, 0, port), 0u);

        // The y offset's parity turns the phase: BayerRG8 (base 2) at an odd line is phase 0.
        ASSERT_EQ(g.setU32(200, 1000, port), 0);
        ASSERT_EQ(g.setU32(400, 1, port), 0);
        // Format 785 (GR, base 3) at the odd offset gives 1. With RG (base 2) giving 0 here, and
        // GB 0 → 2 and BG 1 → 3 in the round-trip test, every case checked fits the rule that an
        // odd y offset turns base b into b XOR 2.
        EXPECT_EQ(phases(port), std::make_pair(1u, 1u));
        ASSERT_EQ(g.setU32(200368, 801, port), 0);
        EXPECT_EQ(phases(port), std::make_pair(0u, 0u));
        // The refused gray value leaves 801 in place.
        EXPECT_EQ(g.setU32(200368, 257, port), FG_ERR_VALUE_REJECTED) << "a gray format";
        EXPECT_EQ(g.getU32(200368, port), 801u);
        // 700 accepts only its 24-bit colour value 2; 3 is refused.
        EXPECT_EQ(g.setU32(700, 3, port), FG_ERR_VALUE_REJECTED) << "only 24-bit colour";
    }
}

// A run of index/value records reaches a colour table of the port's design and its cache alike.
TEST_F(Bayer8, RecordRunReachesTheDesignAndTheCache) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The helper gets the red table id, port 1's design path of that table, and port 1.
    expectRecordRunReachesTable(g, kRedTable, process(1, "LookupTable_R_LUTcontent"), 1);
}

// Saved from changed settings, loaded into a fresh applet and saved again: the same 76 keys of each port, the
// gains as keys 33 to 35, and the loaded gains and phase in the design.
TEST_F(Bayer8, ConfigurationRoundTripOfAllKeysOnBothPorts) {
    // There are two temporary files: the first save, and the save made after loading it.
    const std::string first = vexa::test::tempConfigName("bayer8", "first");
    const std::string second = vexa::test::tempConfigName("bayer8", "second");
    struct Gains {
        // Each port gets different gains, so an exchange of the two sections would show.
        // 3.9990234375 is the value whose exact text is checked at the end.
        double green, red, blue;
    } gains[] = {{0.5, 1.75, 3.0}, {2.0, 0.25, 3.9990234375}};
    {
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        for (int port : {0, 1}) {
            ASSERT_EQ(g.setDouble(kGreenGain, gains[port].green, port), 0);
            ASSERT_EQ(g.setDouble(kRedGain, gains[port].red, port), 0);
            ASSERT_EQ(g.setDouble(kBlueGain, gains[port].blue, port), 0);
            // Port 0 gets 817 (GB) and port 1 gets 833 (BayerBG8). With the odd y offset 3, they
            // give phases 2 and 3 after the load.
            ASSERT_EQ(g.setU32(200368, port == 0 ? 817u : 833u, port), 0);
            ASSERT_EQ(g.setU32(200, 1000, port), 0);
            ASSERT_EQ(g.setU32(400, 3, port), 0);
            // Mode 3 is the synchronized mode, which only port 1 accepts, so port 0 is given 4.
            ASSERT_EQ(g.setU32(300200, port == 0 ? 4u : 3u, port), 0);
            // 300002 set to 2.0 shapes the tables, so after the load red entry 64 reads 128.
            ASSERT_EQ(g.setDouble(300002, 2.0, port), 0);
            ASSERT_EQ(g.setU32(300234, 9, port), 0);
        }
        // The save runs inside the scope, while the first grabber is still alive.
        ASSERT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);
    }
    // The host is reset between the two grabbers, so the design values checked next come only from
    // the load into the fresh grabber.
    GrabTest_Reset();
    {
        Grabber fresh;
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, first.c_str()), 0);
        for (int port : {0, 1}) {
            EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_GreenCoefficient")), gains[port].green);
            EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_RedCoefficient")), gains[port].red);
            EXPECT_DOUBLE_EQ(designDouble(process(port, "Bayer_White_BlueCoefficient")), gains[port].blue);
            // GB (0) and BG (1) at an odd line.
            const uint32_t phase = port == 0 ? 2u : 3u;
            EXPECT_EQ(phases(port), std::make_pair(phase, phase)) << port;
            // 64 × 2 = 128, from the 2.0 set on 300002 before the save.
            EXPECT_EQ(fresh.entry(kRedTable, 64, port), 128u) << "the curve of gain 2";
        }
        EXPECT_EQ(fresh.getU32(300200, 1), 3u) << "synchronized mode loaded on port 1";
        ASSERT_EQ(Fg_saveConfig(fresh.fg, second.c_str()), 0);
    }
    const std::string a = readFile(first);
    const std::string b = readFile(second);
    // Each section must have 76 lines in both files, and the key order is fixed: 0-based indices
    // 26 and 32 to 34 hold the table type and the green, red and blue gains.
    for (const char* section : {"[Port A]", "[Port B]"}) {
        const std::vector<std::string> saved = sectionLines(a, section);
        ASSERT_EQ(saved.size(), 76u) << section;
        EXPECT_EQ(saved, sectionLines(b, section)) << section;
        // rfind(prefix, 0) == 0 tests whether the line starts with the prefix.
        EXPECT_EQ(saved[26].rfind("FG_LUT_TYPE=", 0), 0u) << saved[26];
        EXPECT_EQ(saved[32].rfind("FG_SCALINGFACTOR_GREEN=", 0), 0u) << saved[32];
        EXPECT_EQ(saved[33].rfind("FG_SCALINGFACTOR_RED=", 0), 0u) << saved[33];
        EXPECT_EQ(saved[34].rfind("FG_SCALINGFACTOR_BLUE=", 0), 0u) << saved[34];
    }
    // The value is written with all its decimal digits, and the line ends with a semicolon.
    EXPECT_EQ(sectionLines(a, "[Port B]")[34], "FG_SCALINGFACTOR_BLUE=3.9990234375;");
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// A saved x offset of 9 is refused when the file is read; the phase then follows the offsets that were kept.
TEST_F(Bayer8, LoadedPhaseFollowsTheOffsetsKept) {
    const std::string name = vexa::test::tempConfigName("bayer8", "offset");
    {
        Grabber g;
        ASSERT_NE(g.fg, nullptr) << g.err;
        // The defaults are saved, so port A's x offset is 0 in the file.
        ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    }
    std::string text = readFile(name);
    // The search starts at "[Port A]", so port A's key is the one edited, not port B's.
    const size_t key = text.find("FG_XOFFSET=0;", text.find("[Port A]"));
    ASSERT_NE(key, std::string::npos);
    text.replace(key, std::string("FG_XOFFSET=0;").size(), "FG_XOFFSET=9;");
    // The edited text is written back over the same file before the fresh grabber loads it.
    std::ofstream(name) << text;
    GrabTest_Reset();
    Grabber fresh;
    ASSERT_NE(fresh.fg, nullptr) << fresh.err;
    // The load result is not checked; only the values that were applied are looked at.
    Fg_loadConfig(fresh.fg, name.c_str());
    // 300 still reads 0 because the offset of 9 was refused. With both offsets even, the phase
    // stays at GR's base value 3.
    EXPECT_EQ(fresh.getU32(300, 0), 0u);
    EXPECT_EQ(phases(0), std::make_pair(3u, 3u));
    std::remove(name.c_str());
}

// Port 0's defaults as design writes, in order: the phase of the pixel format, the region with the phase
// again after each offset, the tables, the gains (green, red, blue), then the trigger.
TEST_F(Bayer8, DefaultsReachTheDesignInListOrder) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    std::vector<std::string> order;
    // Collects the writes to the Bayer, table and buffer registers of process 0 and to one trigger
    // output register. Consecutive repeats of a path are dropped, so a run of writes counts once,
    // while repeats that are not adjacent, such as the phase after each offset, are kept.
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const std::string path = GrabTest_Write(i)->path;
        if (path.rfind("Device1_Process0_Bayer_", 0) == 0 ||
            path.rfind("Device1_Process0_LookupTable_", 0) == 0 ||
            path.rfind("Device1_Process0_Buffer_0_DRAM_A_0_", 0) == 0 ||
            path == "Device1_Process2_Trigger_TriggerCam0_TriggerOutput_Select3_Select_Select")
            if (order.empty() || order.back() != path)
                order.push_back(path);
    }
    const std::vector<std::string> expected = {
        "Device1_Process0_Bayer_White_BayerInit",
        "Device1_Process0_Bayer_Bayer_BayerInit",
        "Device1_Process0_Buffer_0_DRAM_A_0_XLength",
        "Device1_Process0_Buffer_0_DRAM_A_0_YLength",
        "Device1_Process0_Buffer_0_DRAM_A_0_XOffset",
        "Device1_Process0_Bayer_White_BayerInit",
        "Device1_Process0_Bayer_Bayer_BayerInit",
        "Device1_Process0_Buffer_0_DRAM_A_0_YOffset",
        "Device1_Process0_Bayer_White_BayerInit",
        "Device1_Process0_Bayer_Bayer_BayerInit",
        "Device1_Process0_LookupTable_R_LUTcontent",
        "Device1_Process0_LookupTable_G_LUTcontent",
        "Device1_Process0_LookupTable_B_LUTcontent",
        "Device1_Process0_Bayer_White_GreenCoefficient",
        "Device1_Process0_Bayer_White_RedCoefficient",
        "Device1_Process0_Bayer_White_BlueCoefficient",
        "Device1_Process2_Trigger_TriggerCam0_TriggerOutput_Select3_Select_Select",
    };
    // The start routine switches the outputs before the defaults; compare from the pixel format on.
    const auto first = std::find(order.begin(), order.end(), expected.front());
    ASSERT_NE(first, order.end());
    std::vector<std::string> defaults(first, order.end());
    // Only as many entries as expected are compared, so later writes don't matter; if fewer were
    // recorded, the equality fails.
    defaults.resize(std::min(defaults.size(), expected.size()));
    EXPECT_EQ(defaults, expected);
}

// The trigger outputs of both ports are switched off and on with the same writes as Grab2x2FrameMono8's.
TEST_F(Bayer8, TriggerOutputWritesEqualTheGrayApplets) {
    // Starts the named applet without defaults, writes trigger mode 4 on port 0 and 10 to 300232
    // on port 1, then returns each process 2 trigger write as its path, text and DMA index.
    auto triggerWrites = [](const char* applet) {
        // The reset runs first, so each run's write log holds only the writes of its own grabber.
        GrabTest_Reset();
        Grabber g(1, applet);
        EXPECT_NE(g.fg, nullptr) << g.err;
        uint32_t mode = 4;
        EXPECT_EQ(g.setU32(300200, mode, 0), 0);
        EXPECT_EQ(g.setU32(300232, 10, 1), 0);
        std::vector<std::string> writes;
        for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
            const GrabTestWrite* w = GrabTest_Write(i);
            if (std::string(w->path).rfind("Device1_Process2_Trigger_", 0) == 0)
                writes.push_back(std::string(w->path) + "=" + w->text + " dma " + std::to_string(w->dma));
        }
        return writes;
    };
    const std::vector<std::string> gray = triggerWrites("Grab2x2FrameMono8");
    const std::vector<std::string> bayer = triggerWrites(kApplet);
    // Requiring more than 26 writes keeps two empty lists from passing the equality.
    EXPECT_GT(bayer.size(), 26u);
    EXPECT_EQ(bayer, gray);
}

TEST_F(Bayer8, GenApiDescriptionOfBothPortsLoads) {
    Grabber g;
    ASSERT_NE(g.fg, nullptr) << g.err;
    // The GenApi description is checked for two ports.
    vexa::test::expectGenApiOfPorts(g.fg, 2);
}

}  // namespace
