// The engine's switches and numbers on two applets built from one table source: EngineTestLine, a colour
// line-scan applet whose flag bit 0 skips the defaults and whose start runs the camera simulator only, and
// EngineTestArea, a gray area-scan applet that refuses flag bit 0 and starts with steps of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"

namespace {

constexpr const char* kLine = "EngineTestLine";
constexpr const char* kArea = "EngineTestArea";
constexpr int kPacketMode = 200369;
constexpr int kPixelFrequency = 30106;
constexpr int kDescription = 24114;

struct Applet {
    Applet(const char* name, int flags) {
        GrabTest_Reset();
        fg = GrabHost_Open(name, VEXA_LIB_DIR, flags, &err);
    }
    ~Applet() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
        GrabTest_Reset();
    }
    uint32_t packetMode(int port) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(Fg_getParameterWithType(fg, kPacketMode, &v, port, FG_PARAM_TYPE_UINT32_T), 0);
        return v;
    }
    // The upper bound of the pixel-frequency record of a port, as the host reads the record tree.
    double pixelFrequencyBound(int port) {
        auto find = [](auto& self, RegisterInfo* r) -> RegisterInfo* {
            for (; r != nullptr; r = r->next) {
                if (r->format != REG_FORMAT_GROUP)
                    continue;
                for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
                    RegisterInfo* e = r->u.gReg.elements[i];
                    RegisterInfo* hit = e->format == REG_FORMAT_GROUP
                                            ? self(self, e)
                                            : (e->id == kPixelFrequency ? e : nullptr);
                    if (hit != nullptr)
                        return hit;
                }
            }
            return nullptr;
        };
        RegisterInfo* record = find(find, Fg_getParameterInfo(fg, port));
        EXPECT_NE(record, nullptr) << "port " << port;
        return record != nullptr ? record->u.dReg.to : -1.0;
    }
    std::string description(const char* name, int port) {
        std::vector<char> buffer(1024, 0);
        std::strcpy(buffer.data(), name);
        EXPECT_EQ(Fg_getParameterWithType(fg, kDescription, buffer.data(), port, FG_PARAM_TYPE_CHAR_PTR), 0)
            << name;
        return buffer.data();
    }

    Fg_Struct* fg = nullptr;
    int err = 1;
};

std::vector<std::pair<std::string, uint64_t>> designWrites() {
    std::vector<std::pair<std::string, uint64_t>> out;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        out.emplace_back(w->path, w->number);
    }
    return out;
}

}  // namespace

// Bit 0 of the start flags: the line-scan applet skips its defaults; the area applet refuses the start before
// it creates anything, and applies its defaults on every start it accepts.
TEST(EngineSwitches, FlagBit0SkipsTheDefaultsOrRefusesTheStart) {
    struct Case {
        const char* applet;
        int flags;
        int err;              // the start's code
        uint32_t packetMode;  // after the start: 1 from the defaults, 0 the start value
    };
    const Case cases[] = {
        {kLine, 0, 0, 1}, {kLine, 1, 0, 0},     {kLine, 2, 0, 1},     {kArea, 0, 0, 1},
        {kArea, 2, 0, 1}, {kArea, 1, -2070, 0}, {kArea, 3, -2070, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " flags " + std::to_string(c.flags));
        Applet a(c.applet, c.flags);
        EXPECT_EQ(a.err, c.err);
        if (c.err != 0) {
            EXPECT_EQ(a.fg, nullptr);
            EXPECT_EQ(GrabTest_InnerHandleCount(), 0) << "no inner handle may be made";
            EXPECT_EQ(GrabTest_WriteCount(), 0u);
            continue;
        }
        ASSERT_NE(a.fg, nullptr);
        for (int port = 0; port < 2; ++port) EXPECT_EQ(a.packetMode(port), c.packetMode) << "port " << port;
    }
}

// Info answers from the applets' numbers: colour flag, area or line, category and one data type per DMA.
TEST(EngineSwitches, InfoRowsFollowTheAppletsNumbers) {
    struct Case {
        const char* applet;
        AppletInfos code;
        int arg1;
        int result;
    };
    const Case cases[] = {
        {kLine, GET_ISCAM_COLOR, 0, 1},
        {kLine, GET_IS_AREA, 0, 0},
        {kLine, GET_INFO_DMA_DATATYPE, 0, DMA_DATATYPE_RGB24},
        {kLine, GET_INFO_DMA_DATATYPE, 1, DMA_DATATYPE_RGB24},
        {kLine, GET_INFO_DMA_DATATYPE, 2, -2070},
        {kLine, GET_INFO_DMA_DATATYPE, -1, -2070},
        {kLine, GET_NR_OF_DMAS, 0, 2},
        {kArea, GET_ISCAM_COLOR, 0, 0},
        {kArea, GET_IS_AREA, 0, 1},
        {kArea, GET_INFO_DMA_DATATYPE, 1, DMA_DATATYPE_GRAY8},
        {kArea, GET_INFO_DMA_DATATYPE, 2, -2070},
        {kArea, GET_INFO_DMA_DIRECTION, 2, -2070},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrabHost_Info(c.applet, VEXA_LIB_DIR, c.code, c.arg1, 0, nullptr, nullptr), c.result)
            << c.applet << " code " << c.code << " arg1 " << c.arg1;

    const struct {
        const char* applet;
        const char* category;
    } categories[] = {{kLine, "BasicDesigns:Line"}, {kArea, "BasicDesigns:Area"}};
    for (const auto& c : categories) {
        const void* text = nullptr;
        ASSERT_EQ(GrabHost_Info(c.applet, VEXA_LIB_DIR, GET_INFO_CATEGORY, 0, 0, nullptr, &text), 0);
        EXPECT_STREQ(static_cast<const char*>(text), c.category) << c.applet;
    }
}

// The line-scan start runs the camera simulator only: nothing is written to the design, and both ports get
// the simulator's pixel-frequency bound.
TEST(EngineSwitches, LineStartRunsTheSimulatorOnly) {
    Applet a(kLine, 1);
    ASSERT_NE(a.fg, nullptr) << a.err;
    EXPECT_TRUE(designWrites().empty()) << designWrites().front().first;
    for (int port = 0; port < 2; ++port) EXPECT_DOUBLE_EQ(a.pixelFrequencyBound(port), 499.99999999999994);
}

// Steps of the applet's own run in order per port, each port in its own guard: the step that fails on port 0
// skips the simulator there, port 1 still runs every step; the defaults follow all start steps.
TEST(EngineSwitches, ComposedStartStepsRunInOrderEachPortInItsOwnGuard) {
    Applet a(kArea, 0);
    ASSERT_NE(a.fg, nullptr) << a.err;
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"Device1_Process0_Test_Step", 1},
        {"Device1_Process1_Test_Step", 2},
        {"Device1_Process0_Camera_Camera_TxTriggerPacketMode", 1},
        {"Device1_Process1_Camera_Camera_TxTriggerPacketMode", 1},
    };
    EXPECT_EQ(designWrites(), expected);
    EXPECT_DOUBLE_EQ(a.pixelFrequencyBound(0), 4000.0) << "the simulator step after the failure is skipped";
    EXPECT_DOUBLE_EQ(a.pixelFrequencyBound(1), 1500.0);
}

// A name whose description differs between applets takes the applet's own text; the others keep the standard
// text.
TEST(EngineSwitches, DescriptionsTakeTheAppletsOwnText) {
    Applet line(kLine, 0);
    ASSERT_NE(line.fg, nullptr) << line.err;
    std::string standardPixelFrequency;
    for (int port = 0; port < 2; ++port) {
        EXPECT_EQ(line.description("FG_CXP_TRIGGER_PACKET_MODE", port), "Line-scan trigger packets.");
        standardPixelFrequency = line.description("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", port);
    }
    Applet area(kArea, 0);
    ASSERT_NE(area.fg, nullptr) << area.err;
    EXPECT_EQ(area.description("FG_CXP_TRIGGER_PACKET_MODE", 1),
              "Allows to send trigger rising edges only. Used for extreme trigger rates. This parameter can "
              "violate the CXP standard.");
    EXPECT_EQ(area.description("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 1), standardPixelFrequency);
    EXPECT_FALSE(standardPixelFrequency.empty());
}
