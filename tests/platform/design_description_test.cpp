// The design runtime stand-in: reading design descriptions and answering for the loaded design.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "palrt.h"

namespace {

// Unloads through HapUnloadHapFile when a DesignPtr leaves scope, so a design is released even
// when an ASSERT ends the test early.
struct DesignDeleter {
    void operator()(fpga_design* d) const { HapUnloadHapFile(d); }
};
using DesignPtr = std::unique_ptr<fpga_design, DesignDeleter>;

// Passes the string's bytes with an explicit length rather than relying on a terminator, and the
// last argument is 1 in every load in this file; a refused description gives a null DesignPtr,
// which the tests compare against nullptr.
DesignPtr load(const std::string& text) {
    return DesignPtr(HapLoadDesignFromBuffer(text.data(), text.size(), 1));
}

// Uses each kind of line once or more: comment, header, design name, nested groups declared parent
// first, one parameter of every scalar type, a quoted path with a space, a quoted key=value token,
// an enum followed by its entries, three field parameters, three registers (one per direction),
// and two events with a gap between indices 0 and 5. Parameter order here fixes the indices 0 to 9
// used below.
const char* kExample = R"(# a small design
vexa-design 1
design Demo
group Process0
group Process0/Sim
param Device1_Process0_Sim_Width u32 value=1024 min=16 max=65535 step=16 group=Process0/Sim unit=pixel
param Device1_Process0_Level i32 value=-5 access=ro group=Process0
param Device1_Process0_Dna u64 value=0xFFFFFFFFFFFFFFFF
param Device1_Process0_Offset i64 value=-9223372036854775808
param Device1_Process0_Rate double value=2.5e3 min=-1 max=1e9
param "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0" string ext=tiff "value=/tmp/a b"
param Device1_Process0_Mode enum value=2 group=Process0
entry 1 "Free run" FG_FREERUN
entry 2 Triggered
param Device1_Process0_Lut u32[4] value=1,2,3,4 max=255
param Device1_Process0_Current double[3] value=0.5
param Device1_Process0_Big u64[2]
register 16 Control 32 rw
register 7 Stamp 48 ro
register 9 Kick 1 wo
event 0 Device1_Process0_Overflow_Overflow 0
event 5 Firmware 1
)";

TEST(DesignDescription, ExampleLoadsWithEveryPart) {
    DesignPtr d = load(kExample);
    ASSERT_TRUE(d) << HapGetLastError();
    EXPECT_STREQ(HapGetDesignName(d.get()), "Demo");

    // Registers: numbered in description order, addressed by id.
    ASSERT_EQ(HapGetNrOfRegister(d.get()), 3);
    // Register names are found by 1-based position in description order, so 1 is Control (number
    // 16) and 3 is Kick (number 9); positions 0 and 4 lie outside the three registers and answer
    // null.
    EXPECT_STREQ(HapGetRegisterName(d.get(), 1), "Control");
    EXPECT_STREQ(HapGetRegisterName(d.get(), 3), "Kick");
    EXPECT_EQ(HapGetRegisterName(d.get(), 0), nullptr);
    EXPECT_EQ(HapGetRegisterName(d.get(), 4), nullptr);
    // Name lookup is exact, so "stamp" misses and gives -1; a hit returns the number written in
    // the description (7), not the position (2).
    EXPECT_EQ(HapGetRegisterByName(d.get(), "Stamp"), 7);
    EXPECT_EQ(HapGetRegisterByName(d.get(), "stamp"), -1);
    // Bit range and direction are keyed by register number: 7 is Stamp with 48 bits, while 2 is no
    // register's number and answers 0.
    EXPECT_EQ(HapGetRegisterBitRange(d.get(), 7), 48);
    EXPECT_EQ(HapGetRegisterBitRange(d.get(), 2), 0);
    // Direction codes follow the description words: ro gives 0 (Stamp), rw gives 1 (Control), wo
    // gives 2 (Kick).
    EXPECT_EQ(HapGetRegisterDirection(d.get(), 7), 0);
    EXPECT_EQ(HapGetRegisterDirection(d.get(), 16), 1);
    EXPECT_EQ(HapGetRegisterDirection(d.get(), 9), 2);

    // Events: by index, gaps answer null.
    hap_event_data* e0 = HapGetEvent(d.get(), 0);
    // Events are found by their declared index, not by position, so index 1 between the declared 0
    // and 5 answers null.
    ASSERT_NE(e0, nullptr);
    EXPECT_STREQ(e0->name, "Device1_Process0_Overflow_Overflow");
    EXPECT_EQ(e0->is_firmware_event, 0);
    EXPECT_EQ(HapGetEvent(d.get(), 1), nullptr);
    ASSERT_NE(HapGetEvent(d.get(), 5), nullptr);
    EXPECT_EQ(HapGetEvent(d.get(), 5)->is_firmware_event, 1);
    // Neither -1 nor 64 was declared, and both answer null instead of failing.
    EXPECT_EQ(HapGetEvent(d.get(), -1), nullptr);
    EXPECT_EQ(HapGetEvent(d.get(), 64), nullptr);

    // Groups: declared ones, then the default group for parameters without one.
    ASSERT_EQ(HapGetNrOfGroup(d.get()), 3);
    // Declared groups keep their order (0 Process0, 1 Process0/Sim), and "Parameters" is added
    // last because several parameters, such as Dna and Rate, name no group.
    EXPECT_STREQ(HapGetGroup(d.get(), 1), "Process0/Sim");
    EXPECT_STREQ(HapGetGroup(d.get(), 2), "Parameters");

    // The ten param lines give ten parameters; entry lines belong to the enum and are not counted.
    ASSERT_EQ(HapGetNrOfParameter(d.get()), 10);
    const hap_parameter* w = HapGetParameter(d.get(), 0);
    EXPECT_STREQ(w->path, "Device1_Process0_Sim_Width");
    EXPECT_EQ(w->type, HAP_PARAM_U32);
    EXPECT_EQ(w->initial[0].u, 1024u);
    EXPECT_EQ(w->min.u, 16u);
    EXPECT_EQ(w->step.u, 16u);
    EXPECT_STREQ(w->group, "Process0/Sim");
    EXPECT_STREQ(w->unit, "pixel");
    // With no access key the flags are 7, while access=ro below gives 1.
    EXPECT_EQ(w->accessFlags, 7);

    const hap_parameter* level = HapGetParameter(d.get(), 1);
    EXPECT_EQ(level->initial[0].i, -5);
    EXPECT_EQ(level->accessFlags, 1);
    // A parameter without a unit key has a null unit, not an empty string.
    EXPECT_EQ(level->unit, nullptr);
    // Hex input reaches the full u64 maximum, the decimal i64 minimum parses without overflow, and
    // 2.5e3 is read as 2500.
    EXPECT_EQ(HapGetParameter(d.get(), 2)->initial[0].u, ~uint64_t{0});
    EXPECT_EQ(HapGetParameter(d.get(), 3)->initial[0].i, INT64_MIN);
    EXPECT_DOUBLE_EQ(HapGetParameter(d.get(), 4)->initial[0].d, 2500.0);

    const hap_parameter* file = HapGetParameter(d.get(), 5);
    // The quoted path keeps its space; the quoted token "value=/tmp/a b" splits at its first '='
    // and keeps the space in initialText.
    EXPECT_STREQ(file->path, "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0");
    EXPECT_STREQ(file->initialText, "/tmp/a b");
    EXPECT_STREQ(file->fileExtension, "tiff");

    const hap_parameter* mode = HapGetParameter(d.get(), 6);
    // Entries attach to the enum declared just before them; a quoted entry name may contain
    // spaces, and an entry with no third word has a null defName.
    ASSERT_EQ(mode->nrOfEntries, 2u);
    EXPECT_STREQ(mode->entries[0].name, "Free run");
    EXPECT_STREQ(mode->entries[0].defName, "FG_FREERUN");
    EXPECT_EQ(mode->entries[1].defName, nullptr);
    EXPECT_EQ(mode->initial[0].i, 2);

    const hap_parameter* lut = HapGetParameter(d.get(), 7);
    // u32[4] gives a field type with count 4, and the four listed values fill the elements in
    // order, so element 3 is 4.
    EXPECT_EQ(lut->type, HAP_PARAM_U32_FIELD);
    ASSERT_EQ(lut->count, 4u);
    EXPECT_EQ(lut->initial[3].u, 4u);
    const hap_parameter* current = HapGetParameter(d.get(), 8);
    // A single value fills every element: double[3] value=0.5 gives 0.5 at index 2 as well.
    ASSERT_EQ(current->count, 3u);
    EXPECT_DOUBLE_EQ(current->initial[2].d, 0.5);
    EXPECT_EQ(HapGetParameter(d.get(), 9)->type, HAP_PARAM_U64_FIELD);
    // Index 10 is one past the last parameter and answers null.
    EXPECT_EQ(HapGetParameter(d.get(), 10), nullptr);
}

TEST(DesignDescription, EnumWithoutValueStartsAtItsFirstEntry) {
    // Without a value, the enum starts at its first entry in description order (7), not at the
    // smallest entry (3).
    DesignPtr d = load("vexa-design 1\nparam M enum\nentry 7 Seven\nentry 3 Three\n");
    ASSERT_TRUE(d) << HapGetLastError();
    EXPECT_EQ(HapGetParameter(d.get(), 0)->initial[0].i, 7);
}

TEST(DesignDescription, BufferNeedNotBeTerminatedAndCrLfIsAccepted) {
    std::string text = "vexa-design 1\r\nparam A u32 value=12\r\nparam B u32 value=3";
    std::string padded = text + "4 garbage that is not part of the buffer";
    // The length passed is text.size(), so the appended "4 garbage" lies outside the buffer and B
    // reads 3, not 34; \r\n endings and a final line without a newline are both accepted.
    DesignPtr d(HapLoadDesignFromBuffer(padded.data(), text.size(), 1));
    ASSERT_TRUE(d) << HapGetLastError();
    EXPECT_EQ(HapGetParameter(d.get(), 1)->initial[0].u, 3u);
}

// Every malformed description is refused with null and a reason; none may crash.
TEST(DesignDescription, MalformedDescriptionsAreRefused) {
    struct Case {
        const char* text;
        const char* reason;  // part of the expected error text
    };
    // Each text is refused for a single reason. Worked bounds: u32 value=4294967296 is 2^32, one
    // past the u32 range; u32[1048577] is one element over the 1048576 that the counts test
    // accepts per field; register 2147483648 is one past the int32 range; a register width must be
    // 1 to 64; nan, inf and 1e999 are refused as doubles; "1,," gives three values for two
    // elements.
    const Case cases[] = {
        {"", "header"},
        {"# only a comment\n", "header"},
        {"vexa-design 2\n", "vexa-design 1"},
        {"param A u32\n", "vexa-design 1"},
        {"vexa-design 1\nbogus line\n", "line 2: unknown line"},
        {"vexa-design 1\ndesign\n", "design needs"},
        {"vexa-design 1\ndesign A\ndesign B\n", "second design"},
        {"vexa-design 1\nparam A\n", "path and a type"},
        {"vexa-design 1\nparam A u16\n", "unknown parameter type"},
        {"vexa-design 1\nparam A u32[]\n", "bad field type"},
        {"vexa-design 1\nparam A u32[0]\n", "at least 1"},
        {"vexa-design 1\nparam A u32[1048577]\n", "out of range"},
        {"vexa-design 1\nparam A string[2]\n", "unknown parameter type"},
        {"vexa-design 1\nparam A u32 value=4294967296\n", "out of range"},
        {"vexa-design 1\nparam A u32 value=-1\n", "bad value"},
        {"vexa-design 1\nparam A i32 value=2147483648\n", "out of range"},
        {"vexa-design 1\nparam A i64 value=-9223372036854775809\n", "out of range"},
        {"vexa-design 1\nparam A u64 value=18446744073709551616\n", "out of range"},
        {"vexa-design 1\nparam A u32 value=12abc\n", "bad value"},
        {"vexa-design 1\nparam A u32 value=0x\n", "bad value"},
        {"vexa-design 1\nparam A u32 value=\n", "bad value"},
        {"vexa-design 1\nparam A double value=nan\n", "bad value"},
        {"vexa-design 1\nparam A double value=inf\n", "bad value"},
        {"vexa-design 1\nparam A double value=1e999\n", "bad value"},
        {"vexa-design 1\nparam A u32[3] value=1,2\n", "one per element"},
        {"vexa-design 1\nparam A u32[2] value=1,2,3\n", "more values"},
        {"vexa-design 1\nparam A u32[2] value=1,,\n", "more values"},
        {"vexa-design 1\nparam A u32[2] value=1,\n", "bad value"},
        {"vexa-design 1\nparam A u32 value=1 value=2\n", "given twice"},
        {"vexa-design 1\nparam A u32 colour=red\n", "unknown key"},
        {"vexa-design 1\nparam A u32 =3\n", "key=value"},
        {"vexa-design 1\nparam A u32 plain\n", "key=value"},
        {"vexa-design 1\nparam A u32 access=wo\n", "access must be"},
        {"vexa-design 1\nparam A u32 group=Nowhere\n", "not declared"},
        {"vexa-design 1\nparam A u32 ext=tiff\n", "only for string"},
        {"vexa-design 1\nparam A string min=1\n", "not allowed"},
        {"vexa-design 1\nparam A u32\nparam A u64\n", "declared twice"},
        {"vexa-design 1\nparam M enum\n", "has no entry"},
        {"vexa-design 1\nparam M enum value=5\nentry 1 One\n", "none of its entries"},
        {"vexa-design 1\nparam M enum\nentry 1 One\nentry 1 Uno\n", "entry value given twice"},
        {"vexa-design 1\nentry 1 One\n", "without an enum"},
        {"vexa-design 1\nparam A u32\nentry 1 One\n", "without an enum"},
        {"vexa-design 1\nparam M enum\nentry 1\n", "entry needs"},
        {"vexa-design 1\ngroup A/B\n", "parent"},
        {"vexa-design 1\ngroup A\ngroup A\n", "declared twice"},
        {"vexa-design 1\ngroup A//B\n", "empty group path segment"},
        {"vexa-design 1\ngroup /A\n", "empty group path segment"},
        {"vexa-design 1\nregister 0 R 32 rw\n", "at least 1"},
        {"vexa-design 1\nregister 1 R 0 rw\n", "1 to 64"},
        {"vexa-design 1\nregister 1 R 65 rw\n", "out of range"},
        {"vexa-design 1\nregister 1 R 32 up\n", "direction"},
        {"vexa-design 1\nregister 2147483648 R 32 rw\n", "out of range"},
        {"vexa-design 1\nregister 1 R 32 rw\nregister 1 S 32 rw\n", "number given twice"},
        {"vexa-design 1\nregister 1 R 32 rw\nregister 2 R 32 rw\n", "name given twice"},
        {"vexa-design 1\nregister 1 R 32\n", "register needs"},
        {"vexa-design 1\nevent 128 E 0\n", "out of range"},
        {"vexa-design 1\nevent 1 E 2\n", "firmware flag"},
        {"vexa-design 1\nevent 1 E 0\nevent 1 F 1\n", "index given twice"},
        {"vexa-design 1\nparam \"A u32\n", "unterminated quote"},
        {"vexa-design 1\nparam \"A\"x u32\n", "after closing quote"},
        {"vexa-design 1\nparam A\"B u32\n", "quote inside token"},
        {"vexa-design 1\nparam \"A\\n\" u32\n", "bad escape"},
        {"vexa-design 1\nparam A\x01 u32\n", "control character"},
        {"vexa-design 1\nparam \"\" u32\n", "1 to 255 bytes"},
    };
    // After each refusal, HapUnloadHapFile(nullptr) is called before HapGetLastError is read, so
    // unloading null must leave the last error text as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fpga_design* d = HapLoadDesignFromBuffer(c.text, std::strlen(c.text), 1);
        EXPECT_EQ(d, nullptr);
        HapUnloadHapFile(d);
        EXPECT_NE(std::string(HapGetLastError()).find(c.reason), std::string::npos) << HapGetLastError();
    }
}

TEST(DesignDescription, NulByteAndOverlongNamesAreRefused) {
    // The explicit length 28 keeps the NUL byte inside the string, and the load must refuse it
    // rather than end the text at that byte.
    std::string withNul("vexa-design 1\nparam A\0B u32\n", 28);
    EXPECT_EQ(HapLoadDesignFromBuffer(withNul.data(), withNul.size(), 1), nullptr);
    // The name limit is exact: 255 bytes load and 256 are refused, matching the "1 to 255 bytes"
    // reason.
    std::string longName = "vexa-design 1\nparam " + std::string(256, 'x') + " u32\n";
    EXPECT_EQ(load(longName), nullptr);
    std::string okName = "vexa-design 1\nparam " + std::string(255, 'x') + " u32\n";
    EXPECT_NE(load(okName), nullptr);
    // A null buffer with a nonzero length is refused without being read.
    EXPECT_EQ(HapLoadDesignFromBuffer(nullptr, 5, 1), nullptr);
}

// Each u64[1048576] field is within the per-field limit, but five of them make 5 * 1048576 =
// 5242880 elements, which must be refused as a total.
TEST(DesignDescription, CountsAreBounded) {
    std::string many = "vexa-design 1\n";
    for (int i = 0; i < 5; ++i) {
        many += "param F" + std::to_string(i) + " u64[1048576]\n";  // 5 Mi elements in all
    }
    EXPECT_EQ(load(many), nullptr);
    EXPECT_NE(std::string(HapGetLastError()).find("too many field elements"), std::string::npos);

    std::string entries = "vexa-design 1\nparam M enum\n";
    // 257 entries, numbered 0 to 256, must be refused as too many for one enum.
    for (int i = 0; i < 257; ++i) {
        entries += "entry " + std::to_string(i) + " E\n";
    }
    EXPECT_EQ(load(entries), nullptr);
    EXPECT_NE(std::string(HapGetLastError()).find("too many enum entries"), std::string::npos);
}

TEST(DesignDescription, FileLoadChecksBoardTypeAndFile) {
    // mkstemps with suffix length 4 keeps ".hap" at the end of the name; the descriptor is closed
    // and the file is written through ofstream.
    char name[] = "/tmp/design-XXXXXX.hap";
    int fd = mkstemps(name, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        std::ofstream out(name);
        out << "vexa-design 1\nregister 3 R 8 rw\n";
    }
    // The description has no design line and still loads, and register 3 keeps the 8 bits it
    // declares.
    DesignPtr d(HapLoadHapFileWithType(name, HAP_BOARD_TYPE_CXP, 1));
    ASSERT_TRUE(d) << HapGetLastError();
    EXPECT_EQ(HapGetRegisterBitRange(d.get(), 3), 8);

    // Board type 2648 is refused with "board type", then removing the file gives "cannot open",
    // and a null name gives null.
    EXPECT_EQ(HapLoadHapFileWithType(name, 2648, 1), nullptr);
    EXPECT_NE(std::string(HapGetLastError()).find("board type"), std::string::npos);
    std::remove(name);
    EXPECT_EQ(HapLoadHapFileWithType(name, HAP_BOARD_TYPE_CXP, 1), nullptr);
    EXPECT_NE(std::string(HapGetLastError()).find("cannot open"), std::string::npos);
    EXPECT_EQ(HapLoadHapFileWithType(nullptr, HAP_BOARD_TYPE_CXP, 1), nullptr);
}

TEST(DesignDescription, NullDesignAnswersEmpty) {
    // A null design answers as an empty one: counts are 0, lookups are null or -1, and unloading
    // null has no effect.
    EXPECT_EQ(HapGetNrOfRegister(nullptr), 0);
    EXPECT_EQ(HapGetRegisterName(nullptr, 1), nullptr);
    EXPECT_EQ(HapGetRegisterByName(nullptr, "R"), -1);
    EXPECT_EQ(HapGetEvent(nullptr, 0), nullptr);
    EXPECT_EQ(HapGetNrOfParameter(nullptr), 0);
    HapUnloadHapFile(nullptr);
}

}  // namespace
