// Lookup tables over three channels: the curve written to red, green and blue in order, runs and entries per
// channel, reads, colour table files, the tables' sizes and the processing gain's bound from the applet.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "colour_fixture.h"
#include "engine/setters.h"
#include "lut.h"
#include "lut_file_parser.h"
#include "temp_file.h"

using namespace colour_test;

namespace {

// Design paths of the three channels' tables, in red, green, blue order; index k here matches
// kChannels[k], so tests that compare writes[k].path with cam(port, kContent[k]) also check that
// the channels are written in that order.
const char* const kContent[] = {"LookupTable_R_LUTcontent", "LookupTable_G_LUTcontent",
                                "LookupTable_B_LUTcontent"};

// One row per colour channel so each test can loop over all three; run and element take the same
// overloaded setter name, and the function-pointer type picks the overload: FieldParameterAccess*
// for a run, FieldParameterInt* for a single entry.
struct Channel {
    const char* name;
    LutTable ImageCache::*cache;
    void (*run)(HandlerContext&, int, const FieldParameterAccess*, bool);
    void (*element)(HandlerContext&, int, const FieldParameterInt*, bool);
    void (*get)(HandlerContext&, int, void*, FgParamTypes);
};
const Channel kChannels[] = {
    {"red", &ImageCache::FG_LUT_VALUE_RED, set_sdk_param_FG_LUT_VALUE_RED, set_sdk_param_FG_LUT_VALUE_RED,
     get_sdk_param_FG_LUT_VALUE_RED},
    {"green", &ImageCache::FG_LUT_VALUE_GREEN, set_sdk_param_FG_LUT_VALUE_GREEN,
     set_sdk_param_FG_LUT_VALUE_GREEN, get_sdk_param_FG_LUT_VALUE_GREEN},
    {"blue", &ImageCache::FG_LUT_VALUE_BLUE, set_sdk_param_FG_LUT_VALUE_BLUE, set_sdk_param_FG_LUT_VALUE_BLUE,
     get_sdk_param_FG_LUT_VALUE_BLUE},
};

// Reaches the channel's cached table through the member pointer, so a test can compare the cache
// with what the design received.
LutTable& table(Context& ctx, int port, int channel) {
    return ctx.cache(port).*(kChannels[channel].cache);
}

// Presets every channel to a marker value, so entries the handlers left alone stand out; e.g. 99
// survives in green past a 100-entry section.
void fillAll(Context& ctx, int port, uint32_t value) {
    for (int k = 0; k < 3; ++k) table(ctx, port, k).fill(value);
}

using vexa::test::TempFile;

// A table section with `count` entries value(i).
std::string section(const std::string& name, uint32_t count, uint32_t (*value)(uint32_t)) {
    // Section header, with count as nrOfElements; each following line is "i,value(i);", e.g.
    // "5,5;" for red.
    std::string s =
        "\n\n" + name + "\n\nid=0;\nnrOfElements=" + std::to_string(count) + ";\nformat=0;\nnumber=0;\n";
    for (uint32_t i = 0; i < count; ++i) s += std::to_string(i) + "," + std::to_string(value(i)) + ";\n";
    return s;
}
// Value functions for the three sections; all stay within 0..255, so they fit the default 8-bit
// table.
uint32_t red(uint32_t i) {
    return i % 256;
}
uint32_t green(uint32_t i) {
    // Green differs from red so a mixed-up channel is caught; e.g. i = 100 gives 300 % 256 = 44.
    return (i * 3) % 256;
}
uint32_t blue(uint32_t i) {
    // Falling ramp, e.g. i = 1 gives 254.
    return 255 - i % 256;
}
// greenCount varies only the green section: 100 leaves entries 100..255 untouched, and 300 gives
// more entries than the 256-entry table holds.
std::string colourFile(uint32_t greenCount = 256) {
    return "# Lut data file v1.1" + section("[red]", 256, red) + section("[green]", greenCount, green) +
           section("[blue]", 256, blue);
}

}  // namespace

// The curve's worked values: one curve, computed once, written to red, green and blue in that order.
TEST(ColourLut, CurveWrittenToTheThreeChannelsInOrder) {
    // Only the listed input/output pairs are checked, not the whole table.
    struct Case {
        const char* what;
        double offset, gain, gamma;
        uint32_t invert;
        std::vector<std::pair<uint32_t, uint32_t>> entries;  // input, output
    };
    // The gamma 2 outputs agree with 255·(x/255)^(1/2) rounded, e.g. 128 gives 180.7, so 181. Gain
    // 2 saturates: 127 gives 254 but 128 gives 255. Offset -1 drives every entry to 0, and gain
    // 256 saturates any input from 1 up.
    const Case cases[] = {
        {"identity", 0, 1, 1, 0, {{0, 0}, {1, 1}, {128, 128}, {255, 255}}},
        {"gain 2", 0, 2, 1, 0, {{0, 0}, {1, 2}, {64, 128}, {127, 254}, {128, 255}, {200, 255}, {255, 255}}},
        {"gamma 2", 0, 1, 2, 0, {{1, 16}, {16, 64}, {64, 128}, {128, 181}, {255, 255}}},
        {"invert", 0, 1, 1, 1, {{0, 255}, {1, 254}, {200, 55}, {255, 0}}},
        {"offset 0.5 inverted", 0.5, 1, 1, 1, {{0, 127}, {128, 0}, {255, 0}}},
        {"offset -1", -1, 1, 1, 0, {{0, 0}, {128, 0}, {255, 0}}},
        {"gain 256 gamma 0.25", 0, 256, 0.25, 0, {{0, 0}, {1, 255}, {2, 255}, {255, 255}}},
    };
    // A fresh context per case, so the three writes counted belong to this curve alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context ctx;
        // The type is preset to custom and the curve parameters are written straight into the
        // cache; switching to processing at the next step then computes the curve and writes it to
        // all three channels.
        ctx.cache(1).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        ctx.cache(1).FG_PROCESSING_OFFSET = c.offset;
        ctx.cache(1).FG_PROCESSING_GAIN = c.gain;
        ctx.cache(1).FG_PROCESSING_GAMMA = c.gamma;
        ctx.cache(1).FG_PROCESSING_INVERT = c.invert;
        set_sdk_param_FG_LUT_TYPE(ctx, 1, LUT_TYPE_PROCESSING, true);
        const auto writes = ctx.writes();
        ASSERT_EQ(writes.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(writes[k].path, cam(1, kContent[k]));
            EXPECT_EQ(writes[k].type, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
            EXPECT_EQ(writes[k].dma, 1);
            // 256 is the default lutSize of colourTraits.
            ASSERT_EQ(writes[k].count, 256u);
            for (const auto& [in, out] : c.entries) {
                EXPECT_EQ(writes[k].elements[in], out) << kChannels[k].name << " " << in;
                // The cache must hold the same entry the design was sent.
                EXPECT_EQ(table(ctx, 1, k)[in], out) << kChannels[k].name << " " << in;
            }
        }
    }
    // The channels hold one curve: an entry written to one channel afterwards changes that channel only.
    for (int k = 0; k < 3; ++k) {
        // Entry 10 of channel k gets 7; the other channels must still read 10, the identity value
        // of the curve at the fixture's starting parameters.
        SCOPED_TRACE(kChannels[k].name);
        Context ctx;
        set_sdk_param_FG_LUT_TYPE(ctx, 1, LUT_TYPE_PROCESSING, true);
        // Fields are value then index, as tooLarge and pastEnd further down show: value 7 at index
        // 10.
        const FieldParameterInt one{7, 10};
        kChannels[k].element(ctx, 1, &one, true);
        for (int other = 0; other < 3; ++other) {
            FieldParameterInt read{0, 10};
            kChannels[other].get(ctx, 1, &read, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
            EXPECT_EQ(read.value, other == k ? 7u : 10u) << kChannels[other].name;
        }
    }
}

// A write failing part-way through red, green and blue puts back the channels not yet in the design; the
// setter that ran the curve puts back its own value.
TEST(ColourLut, FailurePartWayRestoresTheChannelsNotWritten) {
    // Worked case failing = 1: red is written with 200 (gain 2 applied to 100), green's write
    // fails, so green and blue keep 7 and the log holds two writes.
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(kChannels[failing].name);
        Context ctx;
        fillAll(ctx, 0, 7);
        ctx.failWrite(cam(0, kContent[failing]), -21);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_PROCESSING_GAIN(ctx, 0, 2.0, true); }), -21);
        // The gain setter puts back its old value, 1.0.
        EXPECT_EQ(ctx.cache(0).FG_PROCESSING_GAIN, 1.0);
        EXPECT_EQ(ctx.writes().size(), static_cast<size_t>(failing + 1));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(table(ctx, 0, k)[100], k < failing ? 200u : 7u) << kChannels[k].name;
        // Every cached table equals the design's.
        for (int k = 0; k < failing; ++k) EXPECT_EQ(ctx.field(cam(0, kContent[k]))[100], 200u);
    }
    // The type setter keeps its old type and flags.
    Context ctx;
    // Same failure through the type setter: green's write fails, so the type stays custom. Blue,
    // never filled, keeps 0 at entry 255, and record 300000 keeps the fixture's flags 7.
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    ctx.failWrite(cam(0, kContent[1]), -3);
    set_sdk_param_FG_LUT_TYPE(ctx, 0, LUT_TYPE_PROCESSING, false);
    EXPECT_EQ(ctx.cache(0).FG_LUT_TYPE, LUT_TYPE_CUSTOM);
    EXPECT_EQ(table(ctx, 0, 2)[255], 0u);
    EXPECT_EQ(ctx.flags(0, 300000), 7);
}

// Runs and single entries of each channel: checked, cached and written to that channel only.
TEST(ColourLut, RunsAndEntriesPerChannel) {
    // One run given to a channel's run setter, with the code it must answer.
    struct RunCase {
        const char* what;
        FgParamTypes vtype;
        unsigned index, count;
        std::vector<uint32_t> values;
        int code;
    };
    // Edges: 250 + 6 ends exactly at 256 and 250 + 7 passes it by one. Index 256 is refused even
    // with count 0, while index 0 with count 0 is accepted and still makes one write. 300 is above
    // the 8-bit largest value, and double elements are refused as an invalid parameter.
    const RunCase runs[] = {
        {"last six", FG_PARAM_TYPE_UINT32_T, 250, 6, {1, 2, 3, 4, 5, 255}, 0},
        {"seven from 250", FG_PARAM_TYPE_UINT32_T, 250, 7, std::vector<uint32_t>(7, 1),
         FG_ERR_VALUE_REJECTED},
        {"index 256 count 0", FG_PARAM_TYPE_UINT32_T, 256, 0, {}, FG_ERR_VALUE_REJECTED},
        {"index 0 count 0", FG_PARAM_TYPE_UINT32_T, 0, 0, {}, 0},
        {"second value 300", FG_PARAM_TYPE_INT32_T, 3, 3, {1, 300, 2}, FG_ERR_VALUE_REJECTED},
        {"double elements", FG_PARAM_TYPE_DOUBLE, 0, 1, {0, 0}, FG_ERR_INVALID_PARAMETER},
    };
    // A single entry with the code it must answer.
    struct ElementCase {
        FieldParameterInt element;
        int code;
    };
    // Value 256 is too large, 255 at index 255 is the largest allowed pair, and index 256 is past
    // the end.
    const ElementCase elements[] = {
        {{256, 0}, FG_ERR_VALUE_REJECTED}, {{255, 255}, 0}, {{1, 256}, FG_ERR_VALUE_REJECTED}};
    for (int k = 0; k < 3; ++k) {
        const Channel& ch = kChannels[k];
        SCOPED_TRACE(ch.name);
        for (const RunCase& c : runs) {
            SCOPED_TRACE(c.what);
            Context ctx;
            // Copied so p_uint32_t points at storage the test owns; an empty run passes nullptr.
            std::vector<uint32_t> values = c.values;
            FieldParameterAccess access{};
            access.vtype = c.vtype;
            access.index = c.index;
            access.count = c.count;
            access.p_uint32_t = values.empty() ? nullptr : values.data();
            EXPECT_EQ(codeOf([&] { ch.run(ctx, 1, &access, true); }), c.code);
            // A refused run makes no write at all.
            ASSERT_EQ(ctx.writes().size(), c.code == 0 ? 1u : 0u);
            if (c.code == 0) {
                EXPECT_EQ(ctx.writes()[0].path, cam(1, kContent[k]));
            }
            for (int other = 0; other < 3; ++other)
                for (unsigned i = 0; i < 256; ++i) {
                    // Only channel k's entries inside [index, index + count) may change; for "last
                    // six", entries 250..255 become 1, 2, 3, 4, 5, 255 and every other entry of
                    // every channel stays the fresh context's 0.
                    const bool inRun = other == k && c.code == 0 && i >= c.index && i < c.index + c.count;
                    // values is indexed only when inRun holds, so i - c.index stays inside the
                    // run.
                    ASSERT_EQ(table(ctx, 1, other)[i], inRun ? values[i - c.index] : 0u) << other << " " << i;
                }
        }
        for (const ElementCase& c : elements) {
            Context ctx;
            EXPECT_EQ(codeOf([&] { ch.element(ctx, 0, &c.element, true); }), c.code);
            ASSERT_EQ(ctx.writes().size(), c.code == 0 ? 1u : 0u);
            if (c.code == 0) {
                EXPECT_EQ(ctx.writes()[0].path, cam(0, kContent[k]));
                EXPECT_EQ(ctx.writes()[0].type, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
                EXPECT_EQ(table(ctx, 0, k)[c.element.index], c.element.value);
            }
        }
        // A failing write puts the old entries back.
        Context ctx;
        // Entry 4 gets 44 first, so the two failing writes below must restore a non-zero entry as
        // well as a zero one.
        table(ctx, 0, k)[4] = 44;
        ctx.failWrite(cam(0, kContent[k]), -9);
        const FieldParameterInt one{5, 4};
        EXPECT_EQ(codeOf([&] { ch.element(ctx, 0, &one, true); }), -9);
        // The run writes 1, 2 to entries 3 and 4; after the failure entry 3 is 0 again and entry 4
        // is 44 again.
        uint32_t run[] = {1, 2};
        FieldParameterAccess access{FG_PARAM_TYPE_UINT32_T, 3, 2, {}};
        access.p_uint32_t = run;
        EXPECT_EQ(codeOf([&] { ch.run(ctx, 0, &access, true); }), -9);
        EXPECT_EQ(table(ctx, 0, k)[3], 0u);
        EXPECT_EQ(table(ctx, 0, k)[4], 44u);

        // Reads answer the channel's cache, converted entry by entry.
        table(ctx, 0, k)[10] = 200;
        // -1 marks both slots, so the read must overwrite each: index 9 count 2 returns entries 9
        // and 10 as 0.0 and 200.0.
        std::vector<double> d(2, -1.0);
        FieldParameterAccess read{FG_PARAM_TYPE_DOUBLE, 9, 2, {}};
        read.p_double = d.data();
        ch.get(ctx, 0, &read, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
        EXPECT_EQ(d, (std::vector<double>{0.0, 200.0}));
    }
}

// A gray applet has no green or blue channel.
TEST(ColourLut, ChannelsTheAppletDoesNotHaveNameNoParameter) {
    // Built without colourTraits; both the setter and the getter refuse with
    // FG_ERR_INVALID_PARAMETER and log nothing.
    vexa::test::FakeContext gray;
    const FieldParameterInt one{1, 1};
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_GREEN(gray, 0, &one, true); }),
              FG_ERR_INVALID_PARAMETER);
    FieldParameterInt read{0, 1};
    EXPECT_EQ(
        codeOf([&] { get_sdk_param_FG_LUT_VALUE_BLUE(gray, 0, &read, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT); }),
        FG_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(gray.log().empty());
}

// Colour table files: "[red]", "[green]" and "[blue]" with ids 0, 1 and 2; each channel takes the entries its
// section gives, up to the table's size; a file without the three tables or with an entry above the largest
// value changes nothing.
TEST(ColourLut, ColourFilesLoadAndSave) {
    // Short, exact and long green sections.
    for (uint32_t greenCount : {100u, 256u, 300u}) {
        SCOPED_TRACE(greenCount);
        TempFile file(colourFile(greenCount));
        Context ctx;
        fillAll(ctx, 1, 99);
        ctx.cache(1).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        // The load writes each channel's full 256 entries, even where its section is shorter.
        loadLutFile(ctx, 1, file.path.c_str());
        const auto writes = ctx.writes();
        ASSERT_EQ(writes.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(writes[k].path, cam(1, kContent[k]));
            EXPECT_EQ(writes[k].count, 256u);
        }
        for (uint32_t i = 0; i < 256; ++i) {
            ASSERT_EQ(table(ctx, 1, 0)[i], red(i));
            // Past a 100-entry section green keeps the marker 99; a 300-entry section fills all
            // 256 entries.
            ASSERT_EQ(table(ctx, 1, 1)[i], i < greenCount ? green(i) : 99u) << i;
            ASSERT_EQ(table(ctx, 1, 2)[i], blue(i));
        }

        // Round trip: the saved file is parsed back with Fg_LutFileParser, whose tables must carry
        // ids 0, 1 and 2 and the cached entries.
        TempFile saved("");
        saveLutFile(ctx, 1, saved.path.c_str());
        LookupTable_s tables[3] = {};
        Fg_LutFileParser parser;
        ASSERT_EQ(parser.getLutFromFile(saved.path.c_str(), &tables[0], &tables[1], &tables[2]), 0);
        for (uint32_t k = 0; k < 3; ++k) {
            // The parser's lut array is handed to unique_ptr<uint32_t[]>, which releases it with
            // delete[].
            std::unique_ptr<uint32_t[]> entries(tables[k].lut);
            EXPECT_EQ(tables[k].id, k);
            ASSERT_EQ(tables[k].nrOfElements, 256u);
            EXPECT_TRUE(
                std::equal(entries.get(), entries.get() + 256, table(ctx, 1, static_cast<int>(k)).begin()));
        }
    }

    // Three files to refuse: only a "[gray]" section, no "[blue]" section, and blue entry 17 set
    // to 256, one above the 8-bit largest value.
    const std::string refused[] = {
        "# Lut data file v1.1\n\n" + section("[gray]", 256, red),
        "# Lut data file v1.1" + section("[red]", 256, red) + section("[green]", 256, green),
        "# Lut data file v1.1" + section("[red]", 256, red) + section("[green]", 256, green) +
            section("[blue]", 256, [](uint32_t i) { return i == 17 ? 256u : i; }),
    };
    for (const std::string& text : refused) {
        TempFile file(text);
        Context ctx;
        fillAll(ctx, 0, 99);
        ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        // Each is refused with FG_ERR_FILE_WRITE before any write, so every table keeps 99.
        EXPECT_EQ(codeOf([&] { loadLutFile(ctx, 0, file.path.c_str()); }), FG_ERR_FILE_WRITE);
        EXPECT_TRUE(ctx.log().empty());
        for (int k = 0; k < 3; ++k) EXPECT_EQ(table(ctx, 0, k)[0], 99u);
    }

    // A failed write keeps the file's values where the design took them, and the old ones after.
    TempFile file(colourFile());
    // Blue's write fails: red and green keep the file's values (green(1) = 3) and blue keeps 99,
    // and the stored file name stays empty.
    Context ctx;
    fillAll(ctx, 0, 99);
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    ctx.failWrite(cam(0, kContent[2]), -4);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_CUSTOM_FILE(ctx, 0, file.path.c_str(), true); }), -4);
    EXPECT_EQ(ctx.cache(0).FG_LUT_CUSTOM_FILE, "");
    EXPECT_EQ(table(ctx, 0, 1)[1], green(1));
    EXPECT_EQ(table(ctx, 0, 2)[1], 99u);
}

// Tables of 1024 and 4096 entries: the bounds of runs, entries, curve and files follow the applet's numbers.
TEST(ColourLut, TableSizeAndBitsFromTheApplet) {
    // Table sizes paired with their bit widths; size - 1 is the largest value for that width, e.g.
    // 2^10 - 1 = 1023.
    for (const auto& [size, bits] : {std::pair{1024u, 10u}, std::pair{4096u, 12u}}) {
        SCOPED_TRACE(size);
        Context ctx(colourTraits(size, bits));
        set_sdk_param_FG_LUT_TYPE(ctx, 0, LUT_TYPE_PROCESSING, true);
        ASSERT_EQ(ctx.writes().size(), 3u);
        EXPECT_EQ(ctx.writes()[2].count, size);
        // The identity curve's last entry equals size - 1.
        EXPECT_EQ(ctx.writes()[2].elements[size - 1], size - 1);

        // The largest entry at the last index is accepted; one more in value or in index is
        // refused.
        const FieldParameterInt last{size - 1, size - 1};
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_GREEN(ctx, 0, &last, true); }), 0);
        const FieldParameterInt tooLarge{size, 0};
        const FieldParameterInt pastEnd{0, size};
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_GREEN(ctx, 0, &tooLarge, true); }),
                  FG_ERR_VALUE_REJECTED);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_GREEN(ctx, 0, &pastEnd, true); }),
                  FG_ERR_VALUE_REJECTED);
        std::vector<uint32_t> all(size, size - 1);
        FieldParameterAccess run{FG_PARAM_TYPE_UINT32_T, 0, size, {}};
        run.p_uint32_t = all.data();
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_RED(ctx, 0, &run, true); }), 0);
        // A run one entry longer than the table is refused.
        run.count = size + 1;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE_RED(ctx, 0, &run, true); }), FG_ERR_VALUE_REJECTED);

        // Saved and loaded again: every entry of every channel comes back.
        TempFile saved("");
        // Saved from port 0 and loaded into port 1 of a new context with the same size, so the
        // file alone carries the entries across.
        saveLutFile(ctx, 0, saved.path.c_str());
        Context again(colourTraits(size, bits));
        again.cache(1).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        loadLutFile(again, 1, saved.path.c_str());
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::equal(table(ctx, 0, k).begin(), table(ctx, 0, k).begin() + size,
                                   table(again, 1, k).begin()))
                << k;
        }
    }
}

// The processing gain's upper bound is the applet's.
TEST(ColourLut, ProcessingGainBoundFromTheApplet) {
    // Bound and value given to the gain setter, with the code it must answer.
    struct Case {
        double bound, value;
        int code;
    };
    // The bound itself is accepted; 256.5, 1025 and NaN are refused.
    const Case cases[] = {{256, 256, 0},   {256, 256.5, FG_ERR_VALUE_REJECTED},
                          {1024, 1024, 0}, {1024, 1025, FG_ERR_VALUE_REJECTED},
                          {4096, 4096, 0}, {4096, NAN, FG_ERR_VALUE_REJECTED}};
    for (const Case& c : cases) {
        AppletTraits t = colourTraits();
        // Only processingGainMax changes from the fixture's traits.
        t.image.processingGainMax = c.bound;
        Context ctx(t);
        ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_PROCESSING_GAIN(ctx, 0, c.value, true); }), c.code)
            << c.bound << " " << c.value;
    }
}
