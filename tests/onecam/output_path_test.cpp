// Output paths described by the design: the description read at start, the output format choosing a path
// with its discard switches and dynamic shift, the alignment and custom shift applying it again; and the
// region of interest cut by a frame buffer of the design's parallelism.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/onecam/onecam_traits.h"
#include "engine/port_cache.h"
#include "fake_context.h"
#include "outputpath/output_paths.h"
#include "parallelism/parallelism_roi.h"
#include "vexa/fg_errors.h"

namespace op = vexa::handlers::outputpath;
namespace par = vexa::handlers::parallelism;
using vexa::test::codeOf;
using vexa::test::w;

namespace {

// The output-path numbers with a Mono12 camera and the 8-, 12- and 16-bit outputs the cases choose among.
AppletTraits mono12Traits() {
    // Only the image's pixel-format and output-format tables are replaced. The camera becomes
    // Mono12 and the outputs Gray 8, 12 and 16; the right-alignment expectations below depend on
    // the camera's 12 bits. Every other output-path number stays as outputPathTraits returns it.
    AppletTraits t = vexa::engine::onecam::outputPathTraits();
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_mono12;
    t.image.outputFormats = vexa::tables::FormatGray8_12_16;
    return t;
}

// Every text of the output-path description and every switch, shift and select the handlers write
// sits under this prefix.
std::string fmt(const std::string& tail) {
    return "Device1_Process0_OutputFormat_" + tail;
}
// The discard switch of path i. An accepted set writes 0 to the switch of each path carrying the
// chosen format and 1 to the others, in path order, and only for paths whose flag marks them
// driven.
std::string trash(int i) {
    return fmt("Convert" + std::to_string(i) + "_VirtualTrash_EnableTrash_Value");
}
// Every accepted format, alignment or custom-shift set ends with these two writes: the shift
// first, then the index of the selected path.
const std::string kShift = fmt("DynamicShift_Shift_Value");
const std::string kSelect = fmt("FG_FORMAT_SelectSource");

// A port whose design describes the given paths ("name:flag") with the given count and bit width texts.
struct Paths : vexa::test::FakeContext {
    // Each entry is split at its first colon into a name text and a flag text. With no colon,
    // substr(0, npos) keeps the whole entry as the name and the flag text is empty, so
    // "FG_GRAY14:" and "FG_GRAY14" both give an empty flag. An empty count text becomes the number
    // of entries, so a test that wants a count of 0 must pass "0".
    explicit Paths(const std::vector<std::string>& paths, std::string count = "", std::string maxBits = "16")
        : vexa::test::FakeContext(mono12Traits(), 1) {
        presetText(fmt("FG_FORMAT_NoOfInputs"), count.empty() ? std::to_string(paths.size()) : count);
        presetText(fmt("FG_FORMAT_MaxBits"), maxBits);
        for (size_t i = 0; i < paths.size(); ++i) {
            const size_t colon = paths[i].find(':');
            presetText(fmt("FG_FORMAT_Input" + std::to_string(i)), paths[i].substr(0, colon));
            presetText(fmt("FG_FORMAT_InputFlag" + std::to_string(i)),
                       colon == std::string::npos ? "" : paths[i].substr(colon + 1));
        }
    }
    // Reads the description; the log then starts empty.
    Paths& read() {
        // Runs the reader and then drops the log it left, so a test's log and trace checks see
        // only what its own later sets do.
        op::readOutputPaths(*this, 0);
        clearLog();
        return *this;
    }
    // The table the reader fills is kept in the port-0 cache that the set handlers below are
    // given.
    const op::OutputPathTable& table() { return cache(0).outputPaths; }
};

// Paths 0, 1 and 2 carry 8-, 12- and 16-bit gray, each with flag 1 and so each with a driven
// discard switch. These indices are the select values 0, 1 and 2 that the format tests expect.
const std::vector<std::string> kGray8_12_16 = {"FG_GRAY:1", "FG_GRAY12:1", "FG_GRAY16:1"};

}  // namespace

// The count must be a single digit and the bit width exactly two digits, with white space or line
// ends allowed only around them. A bad count or a bad width gives an empty table with width 0,
// while a valid count of 0 keeps width 16. A count of 2 with one described path reads only 1 path.
TEST(OutputPathDescription, ReadIntoTheTable) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string count, maxBits;
        int paths_read, maxBitsRead;
    } cases[] = {
        {"three paths", kGray8_12_16, "", "16", 3, 16},
        {"bit width 12", {"FG_GRAY12:1"}, "", "12", 1, 12},
        {"count not a digit", kGray8_12_16, "A", "16", 0, 0},
        // Blanks and a line end around a number are padding; a sign, a blank inside or a second number is
        // not a number of the description.
        {"count with a blank after it", kGray8_12_16, "3 ", "16", 3, 16},
        {"count and bit width with line ends", kGray8_12_16, " 3\r\n", "16\n", 3, 16},
        {"bit width with blanks around it", kGray8_12_16, "", "\t16 ", 3, 16},
        {"count with a sign", kGray8_12_16, "+3", "16", 0, 0},
        {"count below 0", kGray8_12_16, "-1", "16", 0, 0},
        {"count of two numbers", kGray8_12_16, "3 3", "16", 0, 0},
        {"count beyond one digit", kGray8_12_16, "12", "16", 0, 0},
        {"count of blanks only", kGray8_12_16, " \n", "16", 0, 0},
        {"bit width with a sign", kGray8_12_16, "", "+16", 0, 0},
        {"bit width with a blank inside", kGray8_12_16, "", "1 6", 0, 0},
        {"bit width of one digit", kGray8_12_16, "", "9", 0, 0},
        {"bit width not digits", kGray8_12_16, "", "1x", 0, 0},
        {"bit width of three digits", kGray8_12_16, "", "160", 0, 0},
        {"no path", {}, "0", "16", 0, 16},
        // The count, not the paths the design goes on to name, gives the table's length.
        {"fewer paths counted than described", kGray8_12_16, "2", "16", 2, 16},
        // The paths before an unknown format stay; the count ends there.
        {"unknown format", {"FG_GRAY:1", "FG_GRAY13:1", "FG_GRAY16:1"}, "", "16", 1, 16},
        {"name with a tail", {"FG_GRAY12 ", "FG_GRAY:1"}, "", "16", 0, 16},
        {"more paths counted than described", {"FG_GRAY:0"}, "2", "16", 1, 16},
        {"colour names", {"FG_COL48", "FG_RGBX40", "FG_GRAY14"}, "", "16", 3, 16},
    };
    // Calls the reader directly rather than read(), so the check that nothing was written covers
    // the reading itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx(c.paths, c.count, c.maxBits);
        op::readOutputPaths(ctx, 0);
        EXPECT_EQ(ctx.table().noOfInputs, c.paths_read);
        EXPECT_EQ(ctx.table().maxBits, c.maxBitsRead);
        EXPECT_TRUE(ctx.writes().empty());
    }
}

// Every format name of the description with its format and bits, and names that are none of them.
TEST(OutputPathDescription, FormatNames) {
    struct Case {
        const char* name;
        bool known;
        uint32_t format;
        int bits;
    } cases[] = {
        {"FG_GRAY", true, 3, 8},
        {"FG_GRAY10", true, 21, 10},
        {"FG_GRAY12", true, 22, 12},
        {"FG_GRAY14", true, 23, 14},
        {"FG_GRAY16", true, 1, 16},
        {"FG_COL24", true, 2, 8},
        {"FG_COL30", true, 5, 10},
        {"FG_COL36", true, 7, 12},
        {"FG_COL42", true, 9, 14},
        {"FG_COL48", true, 6, 16},
        {"FG_RGBX32", true, 408, 8},
        {"FG_RGBX40", true, 410, 10},
        {"FG_RGBX48", true, 412, 12},
        {"FG_RGBX56", true, 414, 14},
        {"FG_RGBX64", true, 416, 16},
        {"FG_GRAY8", false, 0, 0},
        {"fg_gray", false, 0, 0},
        {"FG_RGBX64 ", false, 0, 0},
        {"", false, 0, 0},
    };
    // Each name becomes the only path, with flag 0. Names match exactly and by case, so
    // "FG_GRAY8", the lower-case name and a trailing blank are unknown and leave the table empty.
    // The ASSERT then keeps formats[0] from being read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx({std::string(c.name) + ":0"});
        ctx.read();
        ASSERT_EQ(ctx.table().noOfInputs, c.known ? 1 : 0);
        if (c.known) {
            EXPECT_EQ(ctx.table().formats[0].format, c.format);
            EXPECT_EQ(ctx.table().formats[0].bits, c.bits);
        }
    }
}

TEST(OutputPathDescription, FormatsBitsAndDrivenSwitches) {
    // Flags "1" and "1x" mark a path as driven; "0" and an empty flag do not. Only a driven path
    // records the id of its discard switch.
    Paths ctx({"FG_COL48:1", "FG_RGBX40:0", "FG_GRAY14:", "FG_GRAY10:1x"});
    // Gives path 0's switch the distinct id 777, so the table can be seen to hold exactly that id.
    ctx.forceId(trash(0), 777);
    ctx.read();
    const op::OutputPathTable& t = ctx.table();
    ASSERT_EQ(t.noOfInputs, 4);
    EXPECT_EQ(t.formats[0].format, 6u);
    EXPECT_EQ(t.formats[0].bits, 16);
    EXPECT_TRUE(t.formats[0].dynamicTrash);
    EXPECT_EQ(t.formats[0].dynamicTrashNameID, 777);
    EXPECT_EQ(t.formats[1].format, 410u);
    EXPECT_EQ(t.formats[1].bits, 10);
    EXPECT_FALSE(t.formats[1].dynamicTrash);
    EXPECT_EQ(t.formats[1].dynamicTrashNameID, 0);
    EXPECT_EQ(t.formats[2].format, 23u);
    EXPECT_FALSE(t.formats[2].dynamicTrash);
    // Only the first character of the flag counts.
    EXPECT_TRUE(t.formats[3].dynamicTrash);
}

// A port format that no path carries becomes the first format of the table that the applet offers.
TEST(OutputPathDescription, PortFormatThatNoPathCarries) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        uint32_t format;
    } cases[] = {
        {"carried", {"FG_GRAY16:1", "FG_GRAY:1"}, 3},
        {"first carried path", {"FG_GRAY12:1", "FG_GRAY16:1"}, 22},
        {"first path the applet offers", {"FG_COL24:1", "FG_GRAY14:0", "FG_GRAY16:1", "FG_GRAY12:1"}, 1},
        {"no path the applet offers", {"FG_COL24:1"}, 3},
        {"no path", {}, 3},
    };
    // 3 is FG_GRAY's format. The cases expect it kept when a path carries it and when no path is
    // one the applet offers. Otherwise the port takes the first offered path's format: 22 from
    // {GRAY12, GRAY16}, and 1 in the third case, because COL24 and GRAY14 are outside the applet's
    // Gray 8, 12 and 16 outputs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx(c.paths);
        ctx.read();
        EXPECT_EQ(ctx.cache(0).FG_FORMAT, c.format);
        EXPECT_TRUE(ctx.writes().empty());
    }
}

TEST(OutputPathDescription, UnreadableTextsEndTheTable) {
    // 64 characters, one more than a name may hold. Put in place of the second name, it ends the
    // table after the first path.
    const std::string overlong(64, 'G');
    struct Case {
        const char* name;
        std::string failing;  // a text whose read fails
        std::string text;     // or a text put in its place
        int paths_read;
    } cases[] = {
        {"count unreadable", fmt("FG_FORMAT_NoOfInputs"), "", 0},
        {"bit width unreadable", fmt("FG_FORMAT_MaxBits"), "", 0},
        {"second name unreadable", fmt("FG_FORMAT_Input1"), "", 1},
        {"first flag unreadable", fmt("FG_FORMAT_InputFlag0"), "", 0},
        {"name longer than 63 characters", "", overlong, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx(kGray8_12_16);
        // Either the named text's read fails with -17, or the second name is replaced by the
        // overlong text. A failed count or width read leaves no path, a failed second name keeps
        // one, and a failed first flag read drops the path that flag belongs to.
        if (!c.failing.empty())
            ctx.failRead(c.failing, -17);
        else
            ctx.presetText(fmt("FG_FORMAT_Input1"), c.text);
        op::readOutputPaths(ctx, 0);
        EXPECT_EQ(ctx.table().noOfInputs, c.paths_read);
    }
    // A driven switch the design does not have ends the table before its path.
    Paths ctx(kGray8_12_16);
    // An id of 0 stands for a switch the design lacks. Path 2 is driven (flag 1), so the table
    // ends with paths 0 and 1.
    ctx.forceId(trash(2), 0);
    op::readOutputPaths(ctx, 0);
    EXPECT_EQ(ctx.table().noOfInputs, 2);
}

// FG_FORMAT, FG_BITALIGNMENT and FG_CUSTOM_BIT_SHIFT_RIGHT on paths {GRAY, GRAY12, GRAY16}, 16 bits.
TEST(OutputFormat, SelectsThePathAndItsShift) {
    using Set = void (*)(HandlerContext&, int, uint32_t, bool);
    struct Step {
        Set set;
        uint32_t value;
    };
    // Alignment 0 is right, 1 is left and 2 is custom. The port starts at left with format 3 (gray
    // 8) and custom value 0, as the failed-write test below also expects.
    struct Case {
        const char* name;
        std::vector<Step> before;  // accepted first; the log starts after them
        Step step;
        int code;
        uint32_t shift, select;  // written on success
        std::vector<uint32_t> trash;
    } cases[] = {
        {"gray 12 left", {}, {op::set_sdk_param_FG_FORMAT, 22}, 0, 4, 1, {1, 0, 1}},
        {"gray 8 left", {}, {op::set_sdk_param_FG_FORMAT, 3}, 0, 8, 0, {0, 1, 1}},
        {"gray 16 left", {}, {op::set_sdk_param_FG_FORMAT, 1}, 0, 0, 2, {1, 1, 0}},
        {"gray 16 right",
         {{op::set_sdk_param_FG_FORMAT, 1}},
         {op::set_sdk_param_FG_BITALIGNMENT, 0},
         0,
         4,
         2,
         {1, 1, 0}},
        {"gray 8 right", {}, {op::set_sdk_param_FG_BITALIGNMENT, 0}, 0, 8, 0, {0, 1, 1}},
        {"custom 3 on gray 12",
         {{op::set_sdk_param_FG_FORMAT, 22}, {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 3}},
         {op::set_sdk_param_FG_BITALIGNMENT, 2},
         0,
         7,
         1,
         {1, 0, 1}},
        {"custom 7 on gray 8",
         {{op::set_sdk_param_FG_BITALIGNMENT, 2}},
         {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 7},
         0,
         15,
         0,
         {0, 1, 1}},
        {"custom shift out of the custom mode",
         {},
         {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 15},
         0,
         8,
         0,
         {0, 1, 1}},
        {"custom 12 on gray 12",
         {{op::set_sdk_param_FG_FORMAT, 22},
          {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 3},
          {op::set_sdk_param_FG_BITALIGNMENT, 2}},
         {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 12},
         FG_ERR_VALUE_REJECTED,
         0,
         0,
         {}},
        {"custom 8 on gray 8",
         {{op::set_sdk_param_FG_BITALIGNMENT, 2}},
         {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 8},
         FG_ERR_VALUE_REJECTED,
         0,
         0,
         {}},
        {"custom shift 16",
         {},
         {op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT, 16},
         FG_ERR_VALUE_REJECTED,
         0,
         0,
         {}},
        {"format not in the table", {}, {op::set_sdk_param_FG_FORMAT, 5}, FG_ERR_VALUE_REJECTED, 0, 0, {}},
        {"alignment 3", {}, {op::set_sdk_param_FG_BITALIGNMENT, 3}, FG_ERR_VALUE_REJECTED, 0, 0, {}},
    };
    // With width 16 and a Mono12 camera, left alignment expects 16 minus the output bits: 8, 4 and
    // 0 for gray 8, 12 and 16. Right alignment expects 4 for gray 16 and 8 for gray 8. Custom adds
    // its value to the left shift (4 + 3 = 7, 8 + 7 = 15); sums of 16 (4 + 12, 8 + 8) and the
    // value 16 itself are refused. Outside custom mode, a value of 15 is accepted without changing
    // the shift.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx(kGray8_12_16);
        ctx.read();
        // The earlier steps must all succeed, since they set the mode, format and custom value
        // that the checked step works on.
        for (const Step& s : c.before) ASSERT_EQ(codeOf([&] { s.set(ctx, 0, s.value, true); }), 0);
        // Clearing after the earlier steps leaves only the checked step's writes in the trace.
        ctx.clearLog();
        // A copy of the whole cache, used to show that a refusal leaves format, alignment and
        // custom value untouched.
        const PortCache before = ctx.cache(0);
        EXPECT_EQ(codeOf([&] { c.step.set(ctx, 0, c.step.value, true); }), c.code);
        if (c.code != 0) {
            // Refused before the first write: nothing written, every cache as before.
            EXPECT_TRUE(ctx.log().empty());
            EXPECT_EQ(ctx.cache(0).FG_FORMAT, before.FG_FORMAT);
            EXPECT_EQ(ctx.cache(0).FG_BITALIGNMENT, before.FG_BITALIGNMENT);
            EXPECT_EQ(ctx.cache(0).FG_CUSTOM_BIT_SHIFT_RIGHT, before.FG_CUSTOM_BIT_SHIFT_RIGHT);
            continue;
        }
        // The expected trace is each switch of the three driven paths in path order (0 for the
        // path carrying the format), then the shift, then the select.
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.trash.size(); ++i)
            expected.push_back(w(trash(static_cast<int>(i)), c.trash[i]));
        expected.push_back(w(kShift, c.shift));
        expected.push_back(w(kSelect, c.select));
        EXPECT_EQ(ctx.writeTrace(), expected);
    }
}

TEST(OutputFormat, RefusedWithoutAPathThatCarriesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string count, maxBits;
        uint32_t alignment;
        uint32_t format;
    } cases[] = {
        {"no path carries gray 16", {"FG_GRAY:1", "FG_GRAY12:1"}, "", "16", 1, 1},
        {"count not a digit", kGray8_12_16, "A", "16", 1, 3},
        {"bit width of one digit", kGray8_12_16, "", "9", 1, 3},
        {"no path", {}, "0", "16", 1, 3},
        // A shift below 0 is refused in every mode, never written as a huge value.
        {"12 bits above a width of 8, left", {"FG_GRAY12:1"}, "", "08", 1, 22},
        {"12 bits above a width of 8, right", {"FG_GRAY12:1"}, "", "08", 0, 22},
        {"12 bits above a width of 8, custom", {"FG_GRAY12:1"}, "", "08", 2, 22},
    };
    // In every case either no path carries the requested format or the width is below the format's
    // bits. Bit width "08" reads as 8, so a gray 12 path would need 8 - 12, a shift below zero,
    // and each alignment refuses it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths ctx(c.paths, c.count, c.maxBits);
        ctx.read();
        // The alignment is put straight into the cache, so the mode holds without any write
        // appearing in the log.
        ctx.cache(0).FG_BITALIGNMENT = c.alignment;
        const uint32_t format = ctx.cache(0).FG_FORMAT;
        EXPECT_EQ(codeOf([&] { op::set_sdk_param_FG_FORMAT(ctx, 0, c.format, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(ctx.cache(0).FG_FORMAT, format);
        // Quietly with throwing off.
        EXPECT_NO_THROW(op::set_sdk_param_FG_FORMAT(ctx, 0, c.format, false));
    }
}

// Paths 0 and 2 carry gray 12, but only paths 0 and 3 are driven. Only those two switches are
// written: 0 for the carrier, 1 for gray 16. The select goes to path 2, the last carrier.
TEST(OutputFormat, SwitchesOnlyDrivenPathsAndTheLastCarrierWins) {
    Paths ctx({"FG_GRAY12:1", "FG_GRAY:0", "FG_GRAY12:", "FG_GRAY16:1"});
    ctx.read();
    ASSERT_EQ(codeOf([&] { op::set_sdk_param_FG_FORMAT(ctx, 0, 22, true); }), 0);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(trash(0), 0), w(trash(3), 1), w(kShift, 4), w(kSelect, 2)}));
}

// Each case fails one write of the sequence. A failed switch write is reported as
// FG_ERR_DLL_NOT_LOADED whatever the write returned (-41 here), while failed shift and select
// writes pass their own codes through. All three setters write the switches, shift and select
// again, so each one meets the failure and must keep its cache value.
TEST(OutputFormat, FailedWritesRestoreTheCaches) {
    struct Case {
        std::string path;
        int code;
    } cases[] = {{trash(1), FG_ERR_DLL_NOT_LOADED}, {kShift, -42}, {kSelect, -43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Paths ctx(kGray8_12_16);
        ctx.read();
        ctx.failWrite(c.path, c.path == trash(1) ? -41 : c.code);
        EXPECT_EQ(codeOf([&] { op::set_sdk_param_FG_FORMAT(ctx, 0, 22, true); }), c.code);
        // 3 is gray 8, the format the port had before the refused set to 22.
        EXPECT_EQ(ctx.cache(0).FG_FORMAT, 3u);
        EXPECT_EQ(codeOf([&] { op::set_sdk_param_FG_BITALIGNMENT(ctx, 0, 0, true); }), c.code);
        // 1 is left alignment; the set to right (0) failed.
        EXPECT_EQ(ctx.cache(0).FG_BITALIGNMENT, 1u);
        EXPECT_EQ(codeOf([&] { op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(ctx, 0, 2, true); }), c.code);
        EXPECT_EQ(ctx.cache(0).FG_CUSTOM_BIT_SHIFT_RIGHT, 0u);
    }
}

// The getter hands back the cached custom value and refuses a null pointer with
// FG_ERR_INVALID_PARAMETER.
TEST(OutputFormat, CustomShiftGetter) {
    Paths ctx(kGray8_12_16);
    ctx.read();
    ASSERT_EQ(codeOf([&] { op::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(ctx, 0, 5, true); }), 0);
    uint32_t v = 0;
    op::get_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(ctx, 0, &v);
    EXPECT_EQ(v, 5u);
    EXPECT_EQ(codeOf([&] { op::get_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(ctx, 0, nullptr); }),
              FG_ERR_INVALID_PARAMETER);
}

// ---------------------------------------------------------------------------------------------------------
// Region of interest by the frame buffer's parallelism.

namespace {

std::string buf(const std::string& tail) {
    return "Device1_Process0_Buffer_0_" + tail;
}
// The design's parallelism text of bank 0, read by each width, x-offset and pixel-format set
// below.
const std::string kParallelism = buf("DRAM_A_0_ParallelismAtBuffer");

// Records 100 and 300 start with upper bounds 16384 and 16352. The cases show that an accepted
// x-offset set moves record 100's bound to 16384 minus the offset, and an accepted width set moves
// record 300's bound to 16384 minus the width.
struct Region : vexa::test::FakeContext {
    Region(const std::string& parallelism, uint32_t width, uint32_t xOffset)
        : vexa::test::FakeContext(mono12Traits(), 1) {
        presetText(kParallelism, parallelism);
        addUIntRecord(0, 100, 32, 16384, 7);
        addUIntRecord(0, 300, 0, 16352, 7);
        cache(0).FG_WIDTH = width;
        cache(0).FG_XOFFSET = xOffset;
    }
};

// Both banks, A_0 and then A_1, get the same line length.
std::vector<std::string> lengths(uint64_t length) {
    return {w(buf("DRAM_A_0_XLength"), length), w(buf("DRAM_A_1_XLength"), length)};
}

}  // namespace

TEST(ParallelismRegion, LineLengthColumnRangeAndBound) {
    using Set = void (*)(HandlerContext&, int, uint32_t, bool);
    struct Case {
        const char* name;
        std::string parallelism;
        uint32_t width, xOffset;  // caches before
        Set set;
        uint32_t value;
        int code;
        std::vector<std::string> writes;
        int boundId;
        uint32_t bound;
    };
    auto join = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The line length is x offset plus width, rounded up to a multiple of the parallelism: 16 +
    // 1024 = 1040 with p 8; 1024 rounds up to 43 x 24 = 1032; 16352 + 32 = 16384 rounds up to 4 x
    // 5000 = 20000. The ROI range counts 16-pixel units whatever p is: from = x / 16 and to = (x +
    // width) / 16 - 1, e.g. 1 and 64 for x 16 and width 1024. A width set writes only the range
    // end; an x-offset set writes both.
    const Case cases[] = {
        {"p 8, x 16", "8", 1024, 0, par::set_sdk_param_FG_XOFFSET, 16, 0,
         join(lengths(1040), {w(buf("XROI_ROIRange_from"), 1), w(buf("XROI_ROIRange_to"), 64)}), 100, 16368},
        {"p 24, w 1024", "24", 512, 0, par::set_sdk_param_FG_WIDTH, 1024, 0,
         join(lengths(1032), {w(buf("XROI_ROIRange_to"), 63)}), 300, 15360},
        {"p 24, x 0", "24", 1024, 32, par::set_sdk_param_FG_XOFFSET, 0, 0,
         join(lengths(1032), {w(buf("XROI_ROIRange_from"), 0), w(buf("XROI_ROIRange_to"), 63)}), 100, 16384},
        {"padding around the number", " 8\r\n", 1024, 0, par::set_sdk_param_FG_WIDTH, 48, 0,
         join(lengths(48), {w(buf("XROI_ROIRange_to"), 2)}), 300, 16336},
        {"a blank after the number", "8 ", 1024, 0, par::set_sdk_param_FG_XOFFSET, 16, 0,
         join(lengths(1040), {w(buf("XROI_ROIRange_from"), 1), w(buf("XROI_ROIRange_to"), 64)}), 100, 16368},
        {"p 5000 past the line end", "5000", 1024, 16352, par::set_sdk_param_FG_WIDTH, 32, 0,
         join(lengths(20000), {w(buf("XROI_ROIRange_to"), 1023)}), 300, 16352},
        {"width 16", "8", 1024, 0, par::set_sdk_param_FG_WIDTH, 16, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        {"width 1032", "8", 1024, 0, par::set_sdk_param_FG_WIDTH, 1032, FG_ERR_STEP, {}, 0, 0},
        {"width 48 at x 16352",
         "8",
         1024,
         16352,
         par::set_sdk_param_FG_WIDTH,
         48,
         FG_ERR_VALUE_REJECTED,
         {},
         0,
         0},
        {"x 8", "8", 1024, 0, par::set_sdk_param_FG_XOFFSET, 8, FG_ERR_STEP, {}, 0, 0},
        {"x 15360", "8", 1024, 0, par::set_sdk_param_FG_XOFFSET, 15360, 0,
         join(lengths(16384), {w(buf("XROI_ROIRange_from"), 960), w(buf("XROI_ROIRange_to"), 1023)}), 100,
         1024},
        {"x 15376", "8", 1024, 0, par::set_sdk_param_FG_XOFFSET, 15376, FG_ERR_VALUE_REJECTED, {}, 0, 0},
        // The parallelism must be a whole number from 1 up.
        {"p 0", "0", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p -8", "-8", 1024, 0, par::set_sdk_param_FG_XOFFSET, 16, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p empty", "", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p 8x", "8x", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p +8", " +8", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p 1 6", "1 6", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p blanks only", " \n", 1024, 0, par::set_sdk_param_FG_WIDTH, 512, FG_ERR_DLL_NOT_LOADED, {}, 0, 0},
        {"p beyond 32 bits",
         "4294967304",
         1024,
         0,
         par::set_sdk_param_FG_WIDTH,
         512,
         FG_ERR_DLL_NOT_LOADED,
         {},
         0,
         0},
        {"p longer than 31 characters",
         std::string(31, '0') + "8",
         1024,
         0,
         par::set_sdk_param_FG_WIDTH,
         512,
         FG_ERR_DLL_NOT_LOADED,
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region ctx(c.parallelism, c.width, c.xOffset);
        EXPECT_EQ(codeOf([&] { c.set(ctx, 0, c.value, true); }), c.code);
        EXPECT_EQ(ctx.writeTrace(), c.writes);
        // Width 16 is below the 32 that record 100 starts from. Width 1032 is a multiple of 8 but
        // not of 16, and x 8 fails the same step; width 48 at x 16352 and x 15376 with width 1024
        // both end at 16400, past 16384. Parallelism texts that are not a plain whole number from
        // 1 are refused with FG_ERR_DLL_NOT_LOADED. That includes 4294967304 (2^32 + 8) and a
        // 32-character text whose value is 8. A refusal writes nothing and keeps both caches and
        // both bounds.
        if (c.code != 0) {
            EXPECT_EQ(ctx.cache(0).FG_WIDTH, c.width);
            EXPECT_EQ(ctx.cache(0).FG_XOFFSET, c.xOffset);
            EXPECT_EQ(ctx.record(0, 100)->u.uiReg.to, 16384u);
            EXPECT_EQ(ctx.record(0, 300)->u.uiReg.to, 16352u);
        } else {
            EXPECT_EQ(ctx.record(0, c.boundId)->u.uiReg.to, c.bound);
        }
    }
}

TEST(ParallelismRegion, FailedReadOrWriteKeepsTheCache) {
    {
        Region ctx("8", 1024, 0);
        // A failed parallelism read is reported as FG_ERR_DLL_NOT_LOADED, not as its own -17, and
        // nothing is written.
        ctx.failRead(kParallelism, -17);
        EXPECT_EQ(codeOf([&] { par::set_sdk_param_FG_WIDTH(ctx, 0, 512, true); }), FG_ERR_DLL_NOT_LOADED);
        EXPECT_EQ(ctx.cache(0).FG_WIDTH, 1024u);
        EXPECT_TRUE(ctx.writes().empty());
    }
    {
        Region ctx("8", 1024, 0);
        // The range-start write fails after the line lengths were written. Its code -42 comes
        // back, and both the x-offset cache and record 100's bound keep their values.
        ctx.failWrite(buf("XROI_ROIRange_from"), -42);
        EXPECT_EQ(codeOf([&] { par::set_sdk_param_FG_XOFFSET(ctx, 0, 16, true); }), -42);
        EXPECT_EQ(ctx.cache(0).FG_XOFFSET, 0u);
        EXPECT_EQ(ctx.record(0, 100)->u.uiReg.to, 16384u);
        // Quietly with throwing off.
        EXPECT_NO_THROW(par::set_sdk_param_FG_XOFFSET(ctx, 0, 16, false));
        EXPECT_EQ(ctx.cache(0).FG_XOFFSET, 0u);
    }
}

TEST(ParallelismRegion, PixelFormatWritesTheGeometryAgain) {
    Region ctx("24", 1024, 16);
    // An accepted pixel format writes the region again from the cached geometry. x 16 + width 1024
    // = 1040 rounds up to 44 x 24 = 1056, and the range end is 1040 / 16 - 1 = 64; the range start
    // is not written.
    EXPECT_EQ(codeOf([&] { par::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 259, true); }), 0);
    std::vector<std::string> expected = lengths(1056);
    expected.push_back(w(buf("XROI_ROIRange_to"), 64));
    EXPECT_EQ(ctx.writeTrace(), expected);

    ctx.clearLog();
    // This value is refused before any write.
    EXPECT_EQ(codeOf([&] { par::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 257, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_TRUE(ctx.log().empty());

    // A parallelism of 0 makes the next set fail, so the hand-set pixel-format value must survive
    // it.
    ctx.presetText(kParallelism, "0");
    ctx.cache(0).FG_PIXELFORMAT = 1;  // a value the failed set must leave
    EXPECT_EQ(codeOf([&] { par::set_sdk_param_FG_PIXELFORMAT(ctx, 0, 259, true); }), FG_ERR_DLL_NOT_LOADED);
    EXPECT_EQ(ctx.cache(0).FG_PIXELFORMAT, 1u);
}
