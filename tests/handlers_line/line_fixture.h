// Shared set-up of the line-scan family tests: named sets of the numbers the families take, a recording
// context with the records the families edit (catalogue start flags and bounds), and short names for design
// paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fake_context.h"
#include "vexa/fg_errors.h"

namespace line_test {

// The numbers the line families take, as inputs of these tests: an applet's own numbers live inside its
// library, out of a test's reach, so each set here is named by what it is. The applets themselves are checked
// through their exports over the build's list: their banks, mirror memories, pixels per mirror word and
// widest line in tests/config_order, their camera simulators in tests/simulator_applets.
struct LineNumbers {
    const char* name;  // what the set is
    int ports;
    uint32_t banks;
    uint32_t mirrors;
    uint32_t pixelsPerMirrorWord;
    uint32_t widthMin;
    uint32_t widthStep;
    // The design process of the board's digital I/O: the one after the camera processes.
    int triggerProcess() const { return ports; }
};

inline constexpr LineNumbers kTwoCamerasOneBank{
    "two cameras, one bank, 2 mirrors of 4 pixels, widths from 8 in steps of 4", 2, 1, 2, 4, 8, 4};
inline constexpr LineNumbers kTwoCamerasTwoBanks{
    "two cameras, two banks, 4 mirrors of 16 pixels, widths from 32 in steps of 16", 2, 2, 4, 16, 32, 16};
inline constexpr LineNumbers kTwoCamerasTwoBanksFrom16{
    "two cameras, two banks, 4 mirrors of 16 pixels, widths from 16 in steps of 16", 2, 2, 4, 16, 16, 16};
inline constexpr LineNumbers kOneCameraThreeBanks{
    "one camera, three banks, 8 mirrors of 16 pixels, widths from 32 in steps of 16", 1, 3, 8, 16, 32, 16};
inline constexpr LineNumbers kOneCameraTwoBanks{
    "one camera, two banks, 4 mirrors of 32 pixels, widths from 64 in steps of 32", 1, 2, 4, 32, 64, 32};

// Every set, for the tests that run over all of them.
inline constexpr LineNumbers kLineNumberSets[] = {kTwoCamerasOneBank, kTwoCamerasTwoBanks,
                                                  kTwoCamerasTwoBanksFrom16, kOneCameraThreeBanks,
                                                  kOneCameraTwoBanks};

// Camera simulators by pixels per 8 ns clock, as inputs of these tests like the sets above: the fastest pixel
// rate in pixels per second and the pixel frequency in MHz that the getter reports outside pixel-frequency
// mode.
struct Simulator {
    uint32_t pixelsPerClock;
    double maxPixelFrequency;
    double reportedOutsidePixelFrequencyMode;
};
inline const Simulator kSimulator4{4, 4 / 8e-9, 499.99999999999994};
inline const Simulator kSimulator12{12, 1.5e9, 1500.0};
inline const Simulator kSimulator16{16, 16 / 8e-9, 1999.9999999999998};
inline const Simulator kSimulator20{20, 2.5e9, 2500.0};

inline AppletTraits traitsOf(const LineNumbers& a) {
    AppletTraits t;
    t.nrOfPorts = a.ports;
    t.image.roiWidthMin = a.widthMin;
    t.image.roiWidthStep = a.widthStep;
    t.image.roiXOffsetStep = a.widthStep;
    t.image.roiWidthLimit = 16384;
    t.trigger.triggerProcess = a.triggerProcess();
    t.image.frameBufferBanks = static_cast<int>(a.banks);
    t.line.mirrorMemories = a.mirrors;
    t.line.pixelsPerMirrorWord = a.pixelsPerMirrorWord;
    return t;
}

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The port the trigger tests drive, and access flags that no setter writes.
inline constexpr int kPort = 1;
inline constexpr int kUntouched = 3;

// Record ids the families edit.
inline constexpr int kLineInputRecords[] = {8112, 8115, 110063, 24040, 24050, 9110};
inline constexpr int kEncoderRecords[] = {110065, 9100, 9120, 200370, 200371};
inline constexpr int kImageInputRecords[] = {8113, 8116, 8118, 110064};
inline constexpr int kIdAsyncHeight = 110067;
inline constexpr int kIdLineExposure = 10030;

inline void addRecords(vexa::test::FakeContext& ctx, int port) {
    for (int id : kLineInputRecords) ctx.addRecord(port, id, 7);
    for (int id : kEncoderRecords) ctx.addRecord(port, id, 7);
    for (int id : kImageInputRecords) ctx.addRecord(port, id, 7);
    ctx.addRecord(port, kIdAsyncHeight, 7);
    ctx.addDoubleRecord(port, kIdLineExposure, 0.512, 1048.0);
    ctx.addUIntRecord(port, 100, 8, 16384);
    ctx.addUIntRecord(port, 300, 0, 16376);
}

// The ports of a set with their records (two cameras with one bank unless said otherwise).
struct Context : vexa::test::FakeContext {
    explicit Context(const LineNumbers& a = kTwoCamerasOneBank, bool withRecords = true)
        : vexa::test::FakeContext(traitsOf(a), a.ports) {
        if (withRecords)
            for (int p = 0; p < a.ports; ++p) addRecords(*this, p);
    }
    const RegisterInfo& rec(int port, int id) { return *record(port, id); }
};

// "Device1_Process<port>_<tail>" and "Device1_Process<port>_Trigger_Trigger_<tail>".
inline std::string proc(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}
inline std::string trg(int port, const std::string& tail) {
    return proc(port, "Trigger_Trigger_" + tail);
}
// A write trace entry of a double write, as the recording context prints it.
inline std::string wd(const std::string& path, const std::string& printed) {
    return path + "=" + printed;
}

using vexa::test::codeOf;
using vexa::test::w;

using Set = vexa::test::SetterCall;
using vexa::test::dbl;
using vexa::test::u32;

// A setter that writes one design parameter: accepted values with what the design receives, refused values.
struct ValueRow {
    const char* name;
    Set set;
    std::string path;  // of port kRowPort
    std::vector<std::pair<double, double>> written;
    std::vector<double> rejected;
    std::function<double(PortCache&)> cache;
};
inline constexpr int kRowPort = 1;

// Each accepted value is cached and written once, exactly, with the port as DMA index; each refused value is
// -6000 with nothing written or cached (dropped without throwOnError); a failing write restores the cache and
// is thrown, or dropped without throwOnError.
inline void checkValueRow(const ValueRow& row) {
    SCOPED_TRACE(row.name);
    for (const auto& [value, design] : row.written) {
        SCOPED_TRACE(value);
        Context ctx;
        ASSERT_EQ(codeOf([&] { row.set(ctx, kRowPort, value, true); }), 0);
        const auto writes = ctx.writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].path, row.path);
        EXPECT_EQ(writes[0].dma, kRowPort);
        if (writes[0].type == FG_PARAM_TYPE_DOUBLE)
            EXPECT_EQ(writes[0].dvalue, design);
        else
            EXPECT_EQ(writes[0].value, static_cast<uint64_t>(design));
        EXPECT_EQ(row.cache(ctx.cache(kRowPort)), value);
    }
    for (double value : row.rejected) {
        SCOPED_TRACE(value);
        Context ctx;
        const double before = row.cache(ctx.cache(kRowPort));
        EXPECT_EQ(codeOf([&] { row.set(ctx, kRowPort, value, true); }), FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(codeOf([&] { row.set(ctx, kRowPort, value, false); }), 0);
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(row.cache(ctx.cache(kRowPort)), before);
    }
    Context ctx;
    const double before = row.cache(ctx.cache(kRowPort));
    double value = row.written.front().first;
    for (const auto& accepted : row.written)
        if (accepted.first != before) {
            value = accepted.first;
            break;
        }
    ctx.failWrite(row.path, -77);
    EXPECT_EQ(codeOf([&] { row.set(ctx, kRowPort, value, true); }), -77);
    EXPECT_EQ(row.cache(ctx.cache(kRowPort)), before);
    EXPECT_EQ(codeOf([&] { row.set(ctx, kRowPort, value, false); }), 0);
    EXPECT_EQ(row.cache(ctx.cache(kRowPort)), before);
}

}  // namespace line_test
