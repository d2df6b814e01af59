// Image trigger, software trigger, flash and digital I/O: the image trigger modes as ordered writes with
// their access flags, the deferred multi-buffer height, the line window, the one-value setters, and the
// board's digital outputs and input on every port.
#include "line/image_trigger.h"
#include "line_fixture.h"

using namespace line_test;
using namespace vexa::handlers::line;

namespace {

// One row per accepted image trigger mode. It holds the value the design receives in
// ImgTriggerMode, the MaxGatedHeight written next, the YLength the line window gets, and the
// access flags expected afterwards on the image input records and on the multi-buffer height
// record.
struct ImageModeRow {
    uint32_t mode;
    uint32_t design;
    uint32_t maxGatedHeight;
    uint32_t lineCount;  // with height 1024 and multi-buffer height 5000
    int inputAccess;
    int asyncHeightAccess;
};
// Modes 1, 3, 4, 7 and 9 are missing here and are refused below. Worked rows: mode 8 takes the
// cached multi-buffer height 5000 as its line count and gives record 110067 flags 7. Mode 6 writes
// gate 1 and the fixed count 65535. Modes 0, 2 and 5 use the image height 1024.
const ImageModeRow kImageModes[] = {{0, 0, 0, 1024, 1, 1},
                                    {2, 1, 0, 1024, 7, 1},
                                    {8, 1, 0, 5000, 7, 7},
                                    {5, 2, 0, 1024, 7, 1},
                                    {6, 2, 1, 65535, 7, 1}};

// Builds the four writes of the line window in the order the setters issue them. YOffset is first
// zeroed, then YLength gets the line count, then YOffset gets the real offset, and last the image
// height goes to the processing path.
std::vector<std::string> window(int port, uint32_t lineCount, uint32_t yOffset, uint32_t height) {
    return {w(trg(port, "YOffset"), 0), w(trg(port, "YLength"), lineCount), w(trg(port, "YOffset"), yOffset),
            w(proc(port, "ImageHeight_ImageHeight"), height)};
}

// Each mode gets a fresh context, so every row starts from mode 0 with no earlier writes in the
// log.
TEST(ImageTriggerMode, WritesModeGateAndLineWindowInOrderAndSetsFlags) {
    for (const ImageModeRow& m : kImageModes) {
        SCOPED_TRACE(m.mode);
        Context ctx;
        // Flags 3 are never written by a setter. Any other value seen afterwards proves the mode
        // setter rewrote that record.
        for (int id : kImageInputRecords) ctx.record(kPort, id)->accessFlags = kUntouched;
        ctx.record(kPort, kIdAsyncHeight)->accessFlags = kUntouched;
        PortCache& c = ctx.cache(kPort);
        // These three cache values feed the lineCount column. Mode 8 reads the multi-buffer height
        // 5000, while the other modes read the height 1024. The offset 10 becomes the third window
        // write.
        c.FG_HEIGHT = 1024;
        c.FG_YOFFSET = 10;
        c.FG_IMGTRIGGER_ASYNC_HEIGHT = 5000;

        set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, m.mode, true);
        // The expected order is the design mode, then the gate, then the window.
        std::vector<std::string> expected = {w(trg(kPort, "ImgTriggerMode"), m.design),
                                             w(trg(kPort, "MaxGatedHeight"), m.maxGatedHeight)};
        for (const std::string& s : window(kPort, m.lineCount, 10, 1024)) expected.push_back(s);
        EXPECT_EQ(ctx.writeTrace(), expected);
        // Each write must carry the port as DMA index, not port 0.
        for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, kPort);
        for (int id : kImageInputRecords) EXPECT_EQ(ctx.flags(kPort, id), m.inputAccess) << id;
        EXPECT_EQ(ctx.flags(kPort, kIdAsyncHeight), m.asyncHeightAccess);
        EXPECT_EQ(c.FG_IMGTRIGGERMODE, m.mode);
        // 99 is not a valid mode, so the getter must overwrite it for the check to pass.
        uint32_t v = 99;
        get_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, &v);
        EXPECT_EQ(v, m.mode);
    }
}

// A refused mode returns FG_ERR_VALUE_REJECTED with throwOnError and 0 without it. Either way
// nothing is written, the cached mode stays at its start value 0, and record 8113 keeps the flags
// 7 that addRecords gave it.
TEST(ImageTriggerMode, RefusedModeChangesNothing) {
    for (uint32_t mode : {1u, 3u, 4u, 7u, 9u}) {
        SCOPED_TRACE(mode);
        Context ctx;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, mode, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, mode, false); }), 0);
        EXPECT_TRUE(ctx.writes().empty());
        EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGERMODE, 0u);
        EXPECT_EQ(ctx.flags(kPort, 8113), 7);
    }
}

TEST(ImageTriggerMode, FailedWindowWriteRestoresTheModeAndKeepsTheFlags) {
    Context ctx;
    // The image height is the sixth and last write of mode 8. The recording context logs the
    // failed attempt too, which is why six writes are counted below.
    ctx.failWrite(proc(kPort, "ImageHeight_ImageHeight"), -21);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, 8, true); }), -21);
    EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGERMODE, 0u);
    EXPECT_EQ(ctx.flags(kPort, kIdAsyncHeight), 7);
    EXPECT_EQ(ctx.writes().size(), 6u);  // the writes before the failure stay
}

// The setter runs without any records on the port. It still issues all six writes: mode, gate and
// the four window writes.
TEST(ImageTriggerMode, PortWithoutRecordsStillSwitches) {
    Context ctx(kTwoCamerasOneBank, false);
    set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, 2, true);
    EXPECT_EQ(ctx.writes().size(), 6u);
}

// Outside mode 8, the multi-buffer height setter only caches its value. The mode setter later
// reads it from the cache when it builds the window.
TEST(MultiBufferHeight, IsKeptOutsideModeEightAndAppliedByTheModeSetter) {
    Context ctx;
    ctx.cache(kPort).FG_YOFFSET = 10;
    set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, 4096, true);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGER_ASYNC_HEIGHT, 4096u);

    set_sdk_param_FG_IMGTRIGGERMODE(ctx, kPort, 8, true);
    // Index 3 is the YLength write, after the mode, the gate and the zeroed YOffset.
    EXPECT_EQ(ctx.writeTrace()[3], w(trg(kPort, "YLength"), 4096));

    // In mode 8 the window follows at once; the image height is not written.
    ctx.clearLog();
    // Only the three trigger window writes follow here, because this setter leaves the image
    // height alone.
    set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, 5000, true);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(trg(kPort, "YOffset"), 0), w(trg(kPort, "YLength"), 5000),
                                        w(trg(kPort, "YOffset"), 10)}));
    uint32_t v = 0;
    get_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, &v);
    EXPECT_EQ(v, 5000u);

    // A failing YLength write returns its code, and the cache goes back to the last accepted
    // height, 5000.
    ctx.failWrite(trg(kPort, "YLength"), -4);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, 6000, true); }), -4);
    EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGER_ASYNC_HEIGHT, 5000u);
}

TEST(MultiBufferHeight, Limits) {
    // The bounds 8 and 16777216 are inclusive. In mode 0 they are only cached.
    for (uint32_t v : {8u, 16777216u}) {
        Context ctx;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, v, true); }), 0) << v;
        EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGER_ASYNC_HEIGHT, v);
    }
    for (uint32_t v : {0u, 7u, 16777217u}) {
        Context ctx;
        // The mode is forced to 8 so that an accepted value would be written. The empty write log
        // then shows each of these values is refused before any write.
        ctx.cache(kPort).FG_IMGTRIGGERMODE = 8;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(ctx, kPort, v, true); }),
                  FG_ERR_VALUE_REJECTED)
            << v;
        EXPECT_TRUE(ctx.writes().empty());
        // 1024 is the start value of the cache, not a value set by this test.
        EXPECT_EQ(ctx.cache(kPort).FG_IMGTRIGGER_ASYNC_HEIGHT, 1024u);
    }
}

// In mode 6 the offset moves only the window, which keeps the fixed line count 65535 and the
// cached height 512. 16777216 is the largest offset accepted.
TEST(ImageYOffset, MovesTheWindowOnly) {
    Context ctx;
    ctx.cache(kPort).FG_HEIGHT = 512;
    ctx.cache(kPort).FG_IMGTRIGGERMODE = 6;
    set_sdk_param_FG_YOFFSET(ctx, kPort, 16777216, true);
    EXPECT_EQ(ctx.writeTrace(), window(kPort, 65535, 16777216, 512));
    ctx.clearLog();
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_YOFFSET(ctx, kPort, 16777217, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.writes().empty());
    EXPECT_EQ(ctx.cache(kPort).FG_YOFFSET, 16777216u);
    // A write failing inside the window leaves the cached offset at its last accepted value.
    ctx.failWrite(trg(kPort, "YLength"), -6);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_YOFFSET(ctx, kPort, 20, true); }), -6);
    EXPECT_EQ(ctx.cache(kPort).FG_YOFFSET, 16777216u);
}

TEST(LineWindow, RefusesAModeOutsideTheTableBeforeWriting) {
    Context ctx;
    // The 3 passed here is a mode that kImageModes lacks, so the call is refused before the first
    // write.
    EXPECT_EQ(codeOf([&] { setTriggerHeightAndOffset(ctx, kPort, 0, 1024, 3); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.writes().empty());
}

// Each row pairs accepted inputs with what the design receives. The input source maps 4 to 5, 7 to
// 8 and 4294967295 to 4. Flash polarity is inverted, and send software trigger accepts only 1.
TEST(ImageTriggerSetters, LimitsInputCodesAndWrittenValues) {
    const std::vector<ValueRow> rows = {
        {"FG_IMGTRIGGERON",
         u32(set_sdk_param_FG_IMGTRIGGERON),
         trg(kPort, "ImgTriggerEnable"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_IMGTRIGGERON); }},
        {"FG_IMGTRIGGERINSRC",
         u32(set_sdk_param_FG_IMGTRIGGERINSRC),
         trg(kPort, "ImgTrgInSource"),
         {{0, 0}, {3, 3}, {4, 5}, {7, 8}, {4294967295.0, 4}},
         {8, 4294967294.0},
         [](PortCache& c) { return double(c.FG_IMGTRIGGERINSRC); }},
        {"FG_IMGTRIGGERINPOLARITY",
         u32(set_sdk_param_FG_IMGTRIGGERINPOLARITY),
         trg(kPort, "ImgTrgInPolarity"),
         {{1, 1}, {0, 0}},
         {2},
         [](PortCache& c) { return double(c.FG_IMGTRIGGERINPOLARITY); }},
        {"FG_IMGTRIGGERGATEDELAY",
         u32(set_sdk_param_FG_IMGTRIGGERGATEDELAY),
         trg(kPort, "ImgTrgDelay"),
         {{0, 0}, {65535, 65535}},
         {65536},
         [](PortCache& c) { return double(c.FG_IMGTRIGGERGATEDELAY); }},
        {"FG_IMGTRIGGERDEBOUNCING",
         dbl(set_sdk_param_FG_IMGTRIGGERDEBOUNCING),
         trg(kPort, "ImgTrgDebouncingTime"),
         {{0.008, 0.008}, {30.0, 30.0}, {1.003, 1.003}},
         {0.0079, 30.001, kNaN},
         [](PortCache& c) { return c.FG_IMGTRIGGERDEBOUNCING; }},
        {"FG_SETSOFTWARETRIGGER",
         u32(set_sdk_param_FG_SETSOFTWARETRIGGER),
         trg(kPort, "SoftwareTrgInput"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_SETSOFTWARETRIGGER); }},
        {"FG_FLASHON",
         u32(set_sdk_param_FG_FLASHON),
         trg(kPort, "FlashEnable"),
         {{0, 0}, {1, 1}},
         {2},
         [](PortCache& c) { return double(c.FG_FLASHON); }},
        {"FG_FLASH_POLARITY",
         u32(set_sdk_param_FG_FLASH_POLARITY),
         trg(kPort, "FlashPolarity"),
         {{0, 1}, {1, 0}},
         {2},
         [](PortCache& c) { return double(c.FG_FLASH_POLARITY); }},
        {"FG_STROBEPULSEDELAY",
         u32(set_sdk_param_FG_STROBEPULSEDELAY),
         trg(kPort, "FlashDelay"),
         {{0, 0}, {65535, 65535}},
         {65536},
         [](PortCache& c) { return double(c.FG_STROBEPULSEDELAY); }},
        // One pulse, one write: the pulse needs no pause and the value stays 1.
        {"FG_SENDSOFTWARETRIGGER",
         u32(set_sdk_param_FG_SENDSOFTWARETRIGGER),
         trg(kPort, "SoftwareTrgPulse"),
         {{1, 1}},
         {0, 2},
         [](PortCache& c) { return double(c.FG_SENDSOFTWARETRIGGER); }},
    };
    // checkValueRow runs each row in fresh contexts, covering the accepted values, the refused
    // values and a failing write.
    for (const ValueRow& row : rows) checkValueRow(row);
}

// The digital outputs are the board's: any port writes both outputs of the trigger process with its own DMA
// index, and every port's cache then holds the value.
TEST(DigitalOutput, WritesBothOutputsAndKeepsOneValueForAllPorts) {
    // Bit 0 of the value goes to SetOut3 and bit 1 to SetOut7. For example, value 2 writes out3 0
    // and out7 1.
    struct Row {
        uint32_t value, out3, out7;
    };
    const Row rows[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    // All sets, ports and values are combined, so any port can drive the board outputs.
    for (const LineNumbers& numbers : kLineNumberSets)
        for (int port = 0; port < numbers.ports; ++port)
            for (const Row& r : rows) {
                SCOPED_TRACE(testing::Message() << numbers.name << " port " << port << " value " << r.value);
                Context ctx(numbers);
                set_sdk_param_FG_DIGIO_OUTPUT(ctx, port, r.value, true);
                // The process number is triggerProcess(), which equals the port count. Two-camera
                // sets therefore use Process2 and one-camera sets Process1.
                const std::string board =
                    "Device1_Process" + std::to_string(numbers.triggerProcess()) + "_Trigger_";
                EXPECT_EQ(ctx.writeTrace(), (std::vector<std::string>{w(board + "SetOut3_Mode", r.out3),
                                                                      w(board + "SetOut7_Mode", r.out7)}));
                for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, port);
                // One write updates the cached output of every port of the set, not just the
                // calling port.
                for (int p = 0; p < numbers.ports; ++p) EXPECT_EQ(ctx.cache(p).FG_DIGIO_OUTPUT, r.value) << p;
            }
}

TEST(DigitalOutput, RefusedOrFailedValueLeavesEveryPortsCache) {
    Context ctx;
    // Value 1 is set first so the checks below can show that refused and failed values keep it.
    set_sdk_param_FG_DIGIO_OUTPUT(ctx, 0, 1, true);
    ctx.clearLog();
    // 4 is above the two-bit range 0..3.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_DIGIO_OUTPUT(ctx, 1, 4, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.writes().empty());

    // Process2 is the trigger process of the default two-camera set. The failure is on the second
    // of the two writes.
    ctx.failWrite("Device1_Process2_Trigger_SetOut7_Mode", -31);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_DIGIO_OUTPUT(ctx, 1, 2, true); }), -31);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_DIGIO_OUTPUT(ctx, 1, 2, false); }), 0);
    // Neither the refused value nor the failed one reaches any port's cache.
    for (int p = 0; p < 2; ++p) EXPECT_EQ(ctx.cache(p).FG_DIGIO_OUTPUT, 1u) << p;
}

TEST(DigitalInput, ReadsTheBoardsStatusOnEveryPort) {
    for (const LineNumbers& numbers : kLineNumberSets) {
        SCOPED_TRACE(numbers.name);
        Context ctx(numbers);
        const std::string path =
            "Device1_Process" + std::to_string(numbers.triggerProcess()) + "_Trigger_InputStatus_Status";
        // The same board status must be read on every port, each time with that port as DMA index.
        ctx.preset(path, 0xA5);
        for (int port = 0; port < numbers.ports; ++port) {
            uint32_t v = 0;
            get_sdk_param_FG_DIGIO_INPUT(ctx, port, &v);
            EXPECT_EQ(v, 0xA5u);
            EXPECT_EQ(ctx.reads().back().path, path);
            EXPECT_EQ(ctx.reads().back().dma, port);
        }
        EXPECT_EQ(codeOf([&] { get_sdk_param_FG_DIGIO_INPUT(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
        ctx.failRead(path, -13);
        uint32_t v = 0;
        EXPECT_EQ(codeOf([&] { get_sdk_param_FG_DIGIO_INPUT(ctx, 0, &v); }), -13);
    }
    // An applet that keeps its input status elsewhere names it in its numbers.
    AppletTraits t = traitsOf(kOneCameraTwoBanks);
    // {T} is replaced with the trigger process number, which is 1 for the one-camera set.
    t.line.digitalInputPath = "Device1_Process{T}_Trigger_TriggerInput_InputStatus_Status";
    vexa::test::FakeContext ctx(t, 1);
    uint32_t v = 0;
    get_sdk_param_FG_DIGIO_INPUT(ctx, 0, &v);
    EXPECT_EQ(ctx.reads().back().path, "Device1_Process1_Trigger_TriggerInput_InputStatus_Status");
}

}  // namespace
