// An applet library opened through the stand-in host for black-box tests, and the helpers those tests share:
// the design's logged writes and stored values, the record tree the host reads, configuration files and the
// Info answers.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "genapi_check.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "host_parameters.h"
#include "text_files.h"

namespace vexa::test {

struct AppletSession : HostParameters {
    AppletSession(const char* applet, int flags) : applet_(applet), flags_(flags) {
        fg = GrabHost_Open(applet, nullptr, flags, &err);
    }
    ~AppletSession() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    // The applet freed and started again on a fresh host store, as a new process would find it.
    void restart() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
        GrabTest_Reset();
        fg = GrabHost_Open(applet_, nullptr, flags_, &err);
    }
    AppletSession(const AppletSession&) = delete;
    AppletSession& operator=(const AppletSession&) = delete;

    int setText(int id, const char* v, int port) {
        return Fg_setParameterWithType(fg, id, v, port, FG_PARAM_TYPE_CHAR_PTR);
    }
    // One entry of a lookup table, written or read with the single-element structure.
    int setEntry(int id, uint32_t value, unsigned int index, int port) {
        FieldParameterInt e{value, index};
        return Fg_setParameterWithType(fg, id, &e, port, FG_PARAM_TYPE_UINT32_T);
    }
    uint32_t entry(int id, unsigned int index, int port) {
        FieldParameterInt e{0xdeadbeef, index};
        EXPECT_EQ(Fg_getParameterWithType(fg, id, &e, port, FG_PARAM_TYPE_UINT32_T), 0) << id;
        return e.value;
    }
    // A run of `count` entries of a lookup table from `index` on, read with the field-access structure.
    int lutRun(int id, uint32_t index, uint32_t count, int port, std::vector<uint32_t>& out) {
        out.assign(count, 0);
        FieldParameterAccess access{};
        access.vtype = FG_PARAM_TYPE_UINT32_T;
        access.index = index;
        access.count = count;
        access.p_uint32_t = out.data();
        return Fg_getParameterWithType(fg, id, &access, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
    }
    // The port's record of a parameter id, found in the record tree the host reads.
    RegisterInfo* record(int port, int id) {
        std::function<RegisterInfo*(RegisterInfo*)> find = [&](RegisterInfo* r) -> RegisterInfo* {
            for (; r != nullptr; r = r->next) {
                if (r->format != REG_FORMAT_GROUP) {
                    if (r->id == id)
                        return r;
                    continue;
                }
                for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
                    RegisterInfo* e = r->u.gReg.elements[i];
                    RegisterInfo* hit = e->format == REG_FORMAT_GROUP ? find(e) : (e->id == id ? e : nullptr);
                    if (hit != nullptr)
                        return hit;
                }
            }
            return nullptr;
        };
        return find(Fg_getParameterInfo(fg, port));
    }

    int err = 0;

  private:
    const char* applet_;
    int flags_;
};

// A test that starts with neither direct register access nor raw design parameters and a fresh host log.
class AppletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        GrabTest_Reset();
    }
    void TearDown() override {
        GrabTest_Reset();
        unsetenv("VEXA_ENABLE_DRA");
    }
};

// A start with flag bit 0 set is refused with -2070 before anything is opened or written; other flags start.
inline void expectFlagBitZeroRefused(const char* applet) {
    AppletSession refused(applet, 1);
    EXPECT_EQ(refused.fg, nullptr);
    EXPECT_EQ(refused.err, FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(GrabTest_WriteCount(), 0u) << "no design loaded, nothing written";
    AppletSession other(applet, 2);
    EXPECT_NE(other.fg, nullptr) << other.err;
}

// The last logged write of a design path, or null.
inline const GrabTestWrite* lastWrite(const std::string& path) {
    for (size_t i = GrabTest_WriteCount(); i-- > 0;) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (path == w->path)
            return w;
    }
    return nullptr;
}

// The design process of the area trigger, "Device1_Process<T>_Trigger_TriggerCam<port>_...": the process
// whose design has port 0's trigger camera, -1 when there is none.
inline int triggerProcessOf(const Fg_Struct* fg) {
    const char* values = GrabTest_DesignValues(fg);
    std::istringstream design(values != nullptr ? values : "");
    const std::string process = "Device1_Process";
    for (std::string line; std::getline(design, line);) {
        const size_t number = process.size(), end = line.find('_', number);
        if (line.rfind(process, 0) == 0 && end != std::string::npos && end > number &&
            line.find_first_not_of("0123456789", number) == end &&
            line.compare(end, 20, "_Trigger_TriggerCam0") == 0)
            return std::stoi(line.substr(number, end - number));
    }
    return -1;
}

// The logged writes from `first` on, "path=value" each.
inline std::vector<std::string> writesFrom(size_t first) {
    std::vector<std::string> out;
    for (size_t i = first; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        out.push_back(std::string(w->path) + "=" + w->text);
    }
    return out;
}

// The design's stored value of an unsigned parameter (0xdeadbeef and a test failure when there is none).
inline uint32_t designU32(const std::string& path) {
    uint32_t v = 0xdeadbeef;
    EXPECT_EQ(GrabTest_GetValue(path.c_str(), FG_PARAM_TYPE_UINT32_T, &v), 0) << path;
    return v;
}

// "Device1_Process<port>_<rest>": a design path of a camera process.
inline std::string processPath(int port, const char* rest) {
    std::string path = "Device1_Process";
    path.append(std::to_string(port)).append(1, '_').append(rest);
    return path;
}

// The design's stored value of a double parameter (-1.0 and a test failure when there is none).
inline double designDouble(const std::string& path) {
    double v = -1.0;
    EXPECT_EQ(GrabTest_GetValue(path.c_str(), FG_PARAM_TYPE_DOUBLE, &v), 0) << path;
    return v;
}

// Entry i of the design's table `path` holds i: the curve of offset 0, gain 1, gamma 1, no inversion.
inline void expectIdentityTable(const std::string& path, int entries = 256) {
    std::string identity;
    for (int i = 0; i < entries; ++i) {
        if (i > 0)
            identity += ',';
        identity += std::to_string(i);
    }
    const char* table = GrabTest_ValueText(path.c_str());
    ASSERT_NE(table, nullptr) << path;
    EXPECT_EQ(table, identity) << path;
}

// A run of index/value records written to lookup table `id` of `port` reaches the design's table `path` and
// what the applet reads back alike: entry index + i takes record i's value (the records' own indexes are not
// consulted), the entries around the run keep the identity curve of the defaults.
inline void expectRecordRunReachesTable(AppletSession& g, int id, const std::string& path, int port) {
    FieldParameterInt records[3] = {{5, 0}, {6, 0}, {7, 0}};
    FieldParameterAccess run{};
    run.vtype = FG_PARAM_TYPE_STRUCT_FIELDPARAMINT;
    run.index = 10;
    run.count = 3;
    run.ptr = records;
    ASSERT_EQ(Fg_setParameterWithType(g.fg, id, &run, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    const std::vector<uint32_t> expected = {9, 5, 6, 7, 13};
    std::vector<uint32_t> cached;
    ASSERT_EQ(g.lutRun(id, 9, 5, port, cached), 0);
    EXPECT_EQ(cached, expected);
    std::vector<uint32_t> design(expected.size());
    FieldParameterAccess read{};
    read.vtype = FG_PARAM_TYPE_UINT32_T;
    read.index = 9;
    read.count = static_cast<unsigned>(design.size());
    read.p_uint32_t = design.data();
    ASSERT_EQ(GrabTest_GetValue(path.c_str(), FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS, &read), 0) << path;
    EXPECT_EQ(design, expected) << path;
}

// The "key=value" lines of section `section` ("[Port A]") in file order.
inline std::vector<std::string> sectionLines(const std::string& text, const std::string& section) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            inside = line == section;
            continue;
        }
        if (inside && line.find('=') != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// A configuration file name of this process under /tmp, "/tmp/<prefix>-<stem>-<pid>.qcf".
inline std::string tempConfigName(const char* prefix, const char* stem) {
    return std::string("/tmp/") + prefix + "-" + stem + "-" + std::to_string(::getpid()) + ".qcf";
}

// True when `lines` hold `line`.
inline bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The "[Port A]" section of a save made now under the temporary name of `prefix` and `stem`.
inline std::vector<std::string> savedPortSection(Fg_Struct* fg, const char* prefix, const char* stem) {
    const std::string name = tempConfigName(prefix, stem);
    EXPECT_EQ(Fg_saveConfig(fg, name.c_str()), 0);
    std::vector<std::string> lines = sectionLines(readFile(name), "[Port A]");
    std::remove(name.c_str());
    return lines;
}

// The fixture of a suite of one applet: each test starts as an AppletTest; `Grabber` is a session of the
// applet (flags 0 and this applet unless given), `tempName` a temporary configuration name under the suite's
// prefix, `savedSection` the "[Port A]" section of a save made now and `proc` a path of design process 0.
template <const char* Applet, const char* Prefix>
class OneAppletTest : public AppletTest {
  public:
    struct Grabber : AppletSession {
        explicit Grabber(int flags = 0, const char* applet = Applet) : AppletSession(applet, flags) {}
    };
    static std::string tempName(const char* stem) { return tempConfigName(Prefix, stem); }
    static std::vector<std::string> savedSection(AppletSession& g, const char* stem) {
        return savedPortSection(g.fg, Prefix, stem);
    }
    static std::string proc(const std::string& tail) { return "Device1_Process0_" + tail; }
};

// A pixel frequency of port 0's camera simulator: the setter's result and the active clocks and repeat
// divisor the design holds afterwards.
struct PixelFrequencyCase {
    double mhz;
    int result;
    uint32_t active, divisor;
};
// Each frequency written in turn; with `sequenceLength`, the design's sequence length after each.
inline void expectPixelFrequencies(AppletSession& g, std::span<const PixelFrequencyCase> cases,
                                   uint32_t sequenceLength = 0) {
    const std::string simulator = "Device1_Process0_CameraSimulator_PixelFrequency_";
    for (const PixelFrequencyCase& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(g.setDouble(30106, c.mhz, 0), c.result);
        EXPECT_EQ(designU32(simulator + "ActivePixel_Number"), c.active);
        EXPECT_EQ(designU32(simulator + "RepeatPat_Divisor"), c.divisor);
        if (sequenceLength != 0) {
            EXPECT_EQ(designU32(simulator + "SequenceLength_ImageWidth"), sequenceLength);
        }
    }
}

// A value of a port-0 parameter.
struct U32Setting {
    int id;
    uint32_t value;
};
struct DoubleSetting {
    int id;
    double value;
};

// The configuration round trip of a one-port applet: the settings written and saved, the save loaded into a
// freshly started applet and saved again (then `checkLoaded` looks at the fresh applet); both saves have the
// same "[Port A]" section of `keys` lines.
inline void expectOnePortRoundTrip(const char* applet, std::span<const U32Setting> u32s,
                                   std::span<const DoubleSetting> doubles, size_t keys,
                                   const std::function<void(AppletSession&)>& checkLoaded) {
    const std::string first = tempConfigName(applet, "first");
    const std::string second = tempConfigName(applet, "second");
    {
        AppletSession g(applet, 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        for (const U32Setting& c : u32s) EXPECT_EQ(g.setU32(c.id, c.value, 0), 0) << c.id;
        for (const DoubleSetting& c : doubles) EXPECT_EQ(g.setDouble(c.id, c.value, 0), 0) << c.id;
        ASSERT_EQ(Fg_saveConfig(g.fg, first.c_str()), 0);
    }
    GrabTest_Reset();
    {
        AppletSession fresh(applet, 0);
        ASSERT_NE(fresh.fg, nullptr) << fresh.err;
        ASSERT_EQ(Fg_loadConfig(fresh.fg, first.c_str()), 0);
        ASSERT_EQ(Fg_saveConfig(fresh.fg, second.c_str()), 0);
        checkLoaded(fresh);
    }
    const std::vector<std::string> saved = sectionLines(readFile(first), "[Port A]");
    EXPECT_EQ(saved.size(), keys);
    EXPECT_EQ(saved, sectionLines(readFile(second), "[Port A]"));
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// One Info question with its expected result and, for the text answers, the expected *vptrptr text.
struct InfoCase {
    AppletInfos code;
    int arg1;
    int result;
    const char* text;  // or null
};
// The answers every applet of board 2647 gives, whatever its cameras and scan.
inline constexpr InfoCase kBoardInfo[] = {
    {GET_IS_SMART_DESIGN, 0, 0, nullptr},
    {GET_IS_ADVANCED_BASIC_DESIGN, 0, 1, nullptr},
    {GET_VERSION, 0, 0x30000, nullptr},
    {GET_HAP_NAME, 0, 0, nullptr},
    {GET_BOARD_TYPE, 0, 2647, nullptr},
    {GET_PX_TYPE, 0, 0, nullptr},
    {GET_IS_CUSTOM, 0, 0, nullptr},
    {GET_IS_MEDIUM, 0, 0, nullptr},
    {GET_IS_FULL, 0, 0, nullptr},
    {static_cast<AppletInfos>(0), 0, FG_ERR_NOT_IMPLEMENTED, nullptr},
    {static_cast<AppletInfos>(4353), 0, FG_ERR_NOT_IMPLEMENTED, nullptr},
};
// The counts, processes and DMAs of a two-camera applet.
inline constexpr InfoCase kTwoCameraInfo[] = {
    {GET_NR_OF_PORTS, 0, 2, nullptr},
    {GET_NR_OF_CAMS, 0, 2, nullptr},
    {GET_NR_OF_DMAS, 0, 2, nullptr},
    {GET_INFO_NR_OF_PROCESSES, 0, 2, nullptr},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, 1, 1, nullptr},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, 2, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, -1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_NR_OF_PROCESS_CAMERAS, 1, 1, nullptr},
    {GET_INFO_NR_OF_PROCESS_CAMERAS, 2, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_PROCESS_CHANNEL_DMA, 1, 1, nullptr},
    {GET_INFO_PROCESS_CHANNEL_DMA, 2, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_PROCESS_CAMERA_PORT, 1, 1, nullptr},
    {GET_INFO_DMA_DIRECTION, 1, 1, nullptr},
    {GET_INFO_DMA_DIRECTION, 2, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_DMA_DATATYPE, 2, FG_ERR_INVALID_PARAMETER, nullptr},
};
// The counts, process and DMA of a one-camera applet.
inline constexpr InfoCase kOneCameraInfo[] = {
    {GET_NR_OF_PORTS, 0, 1, nullptr},
    {GET_NR_OF_CAMS, 0, 1, nullptr},
    {GET_NR_OF_DMAS, 0, 1, nullptr},
    {GET_INFO_NR_OF_PROCESSES, 0, 1, nullptr},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, 0, 1, nullptr},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_NR_OF_PROCESS_CAMERAS, 0, 1, nullptr},
    {GET_INFO_NR_OF_PROCESS_CAMERAS, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_PROCESS_CHANNEL_DMA, 0, 0, nullptr},
    {GET_INFO_PROCESS_CHANNEL_DMA, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_PROCESS_CAMERA_PORT, 0, 0, nullptr},
    {GET_INFO_PROCESS_CAMERA_PORT, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_DMA_DIRECTION, 0, 1, nullptr},
    {GET_INFO_DMA_DIRECTION, 1, FG_ERR_INVALID_PARAMETER, nullptr},
    {GET_INFO_DMA_DATATYPE, 1, FG_ERR_INVALID_PARAMETER, nullptr},
};

inline void expectInfo(const char* applet, std::span<const InfoCase> cases) {
    for (const InfoCase& c : cases) {
        const void* out = nullptr;
        EXPECT_EQ(GrabHost_Info(applet, nullptr, c.code, c.arg1, 0, nullptr, &out), c.result) << c.code;
        if (c.text != nullptr) {
            ASSERT_NE(out, nullptr) << c.code;
            EXPECT_STREQ(static_cast<const char*>(out), c.text) << c.code;
        }
    }
}

// The texts of an applet and the data type of its DMAs.
struct AppletTexts {
    const char* description;
    const char* tags;
    const char* friendlyName;
    const char* versionStringDetail;
    int dmaDataType;
    const char* versionString = "3.0.2.4";
};
using TwoCameraAreaTexts = AppletTexts;

// The board's answers, the counts `counts` of `dmas` DMAs, the applet's texts (its version string
// "3.0.2.4" unless it names another) and its DMAs' data type. With
// `line` the answers of a line-scan applet (not an area applet, category "BasicDesigns:Line"), with `colour`
// those of a colour camera.
inline void expectAppletInfo(const char* applet, const AppletTexts& t, std::span<const InfoCase> counts,
                             int dmas, bool line, bool colour) {
    expectInfo(applet, kBoardInfo);
    expectInfo(applet, counts);
    const InfoCase own[] = {
        {GET_ISCAM_COLOR, 0, colour ? 1 : 0, nullptr},
        {GET_IS_AREA, 0, line ? 0 : 1, nullptr},
        {GET_INFO_CATEGORY, 0, 0, line ? "BasicDesigns:Line" : "BasicDesigns:Area"},
        {GET_INFO_DESCRIPTION, 0, 0, t.description},
        {GET_INFO_TAGS, 0, 0, t.tags},
        {GET_INFO_FRIENDLY_NAME, 0, 0, t.friendlyName},
        {GET_INFO_VERSIONSTRING, 0, 0, t.versionString},
        {GET_INFO_VERSIONSTRING_DETAIL, 0, 0, t.versionStringDetail},
    };
    expectInfo(applet, own);
    for (int dma = 0; dma < dmas; ++dma) {
        const InfoCase type[] = {{GET_INFO_DMA_DATATYPE, dma, t.dmaDataType, nullptr}};
        expectInfo(applet, type);
    }
}
inline void expectTwoCameraInfo(const char* applet, const AppletTexts& t, bool line, bool colour) {
    expectAppletInfo(applet, t, kTwoCameraInfo, 2, line, colour);
}
inline void expectTwoCameraAreaInfo(const char* applet, const AppletTexts& t) {
    expectTwoCameraInfo(applet, t, false, false);
}
// A gray one-camera area applet.
inline void expectOneCameraAreaInfo(const char* applet, const AppletTexts& t) {
    expectAppletInfo(applet, t, kOneCameraInfo, 1, false, false);
}

// Enumeration names with the value Info resolves them to (or its error code).
struct EnumNameCase {
    const char* name;
    int value;
};
inline void expectEnumNames(const char* applet, std::span<const EnumNameCase> cases) {
    for (const EnumNameCase& n : cases)
        EXPECT_EQ(
            GrabHost_Info(applet, nullptr, GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>(n.name), nullptr),
            n.value)
            << n.name;
}

// The GenApi description of every port loads, and the applet asked the design for no name it does not have.
inline void expectGenApiOfPorts(Fg_Struct* fg, int nrOfPorts) {
    for (int port = 0; port < nrOfPorts; ++port) {
        size_t size = 0;
        ASSERT_EQ(Fg_getParameterInfoXML(fg, port, nullptr, &size), 0);
        std::string xml(size, '\0');
        ASSERT_EQ(Fg_getParameterInfoXML(fg, port, xml.data(), &size), 0);
        xml.resize(size - 1);
        const GenApiReport report = checkGenApiXml(xml);
        EXPECT_TRUE(report.ok()) << "port " << port << ": " << report.summary();
    }
    EXPECT_EQ(GrabTest_UnknownNameCount(), 0u) << GrabTest_UnknownName(0);
}

}  // namespace vexa::test
