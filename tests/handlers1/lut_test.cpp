// Lookup table: the processing curve's documented tables, runs of entries, user files and the type switch.
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "h1_fixture.h"
#include "lut.h"
#include "temp_file.h"

using namespace h1;

namespace {

// Port 1's table path in the design, compared with the recorded write paths.
const std::string kLut1 = "Device1_Process1_LookupTable_LookupTable_LUTcontent";

std::vector<uint32_t> curve(double offset, double gain, double gamma, uint32_t invert, uint32_t size = 256,
                            uint32_t bits = 8) {
    // The table is prefilled with 12345, so any entry the calculation leaves untouched shows up as
    // a mismatch.
    std::vector<uint32_t> t(size, 12345);
    calculateLutCurve(t.data(), size, bits, offset, gain, gamma, invert);
    return t;
}

// Entries i < from are `low(i)`, the rest `high`.
std::vector<uint32_t> split(uint32_t from, uint32_t (*low)(uint32_t), uint32_t high) {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) t[i] = i < from ? low(i) : high;
    return t;
}

// A run of `count` 32-bit entries from `index`.
FieldParameterAccess uint32Run(uint32_t* values, unsigned index, unsigned count) {
    // Value-initialising the structure leaves every field that is not set here at zero.
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_UINT32_T;
    access.index = index;
    access.count = count;
    access.p_uint32_t = values;
    return access;
}

using vexa::test::TempFile;

// Entry i of the curve by the rule as written, with pow for every entry: (i / (size - 1) + offset) * gain
// in extended precision, below zero 0, else pow(that, 1 / gamma) * top + 0.5 cut to 0 .. top (a power from
// 2^31 on counts as above top), then top - entry when inverted.
uint32_t plainEntry(uint32_t i, uint32_t size, uint32_t bits, double offset, double gain, double gamma,
                    uint32_t invert) {
    // The largest entry value, for example (1 << 8) - 1 = 255 for an 8-bit table.
    const int64_t top = (int64_t{1} << bits) - 1;
    // For example, i = 128 in a 256-entry table with offset 0 and gain 2 gives b = 256 / 255.
    const long double b = ((long double)i / (long double)(size - 1) + offset) * gain;
    int64_t v = 0;
    // A NaN base is not below zero either, so it goes on into pow and is caught by the NaN check.
    if (!(b < 0)) {
        const long double x = (long double)std::pow(double(b), 1.0 / gamma) * (long double)top + 0.5L;
        // Returning before the inversion makes NaN curves 0 even when inverted, as in the
        // documented "gain not a number inverted" case.
        if (std::isnan(x) || x == -INFINITY)
            return 0;
        // Powers of 2^31 or more become top + 1. That clamps to top, or to 0 once inverted, since
        // top - (top + 1) = -1.
        v = x >= 2147483648.0L ? top + 1 : x <= -2147483648.0L ? -1 : static_cast<int64_t>(x);
    }
    // Only invert 1 inverts. Invert 2 leaves the curve as it is.
    if (invert == 1)
        v = top - v;
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, top));
}

std::vector<uint32_t> plainCurve(double offset, double gain, double gamma, uint32_t invert,
                                 uint32_t size = 256, uint32_t bits = 8) {
    std::vector<uint32_t> t(size);
    for (uint32_t i = 0; i < size; ++i) t[i] = plainEntry(i, size, bits, offset, gain, gamma, invert);
    return t;
}

// A table section of `count` entries (i * 7) % 256, one of them replaced by `last` when given.
std::string lutSection(const std::string& section, uint32_t count, int64_t last = -1) {
    // The header of one section, followed by one "index,value;" line per entry, starting at index
    // 0.
    std::string s =
        "\n\n" + section + "\n\nid=3;\nnrOfElements=" + std::to_string(count) + ";\nformat=0;\nnumber=0;\n";
    for (uint32_t i = 0; i < count; ++i) {
        // For example, lutSection("[gray]", 10, 256) writes (i * 7) % 256 for entries 0..8 and 256
        // as entry 9.
        const int64_t v = last >= 0 && i + 1 == count ? last : (i * 7) % 256;
        s += std::to_string(i) + "," + std::to_string(v) + ";\n";
    }
    return s;
}

std::string lutFile(uint32_t count) {
    // A file header and one gray section, which are the parts the loader accepts.
    return "# Lut data file v1.1\n\n" + lutSection("[gray]", count);
}

}  // namespace

// For example, with gamma 0 the exponent 1 / gamma is infinite. Bases below 1 give 0, and only
// entry 255 (base 1) gives 255. With gain 2, every base from i = 128 on is above 1 and goes to
// 255. With offset -1, every base is at or below 0, so entries are 0, and inverted they are 255.
TEST(ProcessingCurve, DocumentedTables) {
    struct Case {
        const char* what;
        double offset, gain, gamma;
        uint32_t invert;
        std::vector<uint32_t> table;
    };
    // Captureless lambdas convert to the function pointer that split takes.
    const auto zero = [](uint32_t) -> uint32_t { return 0; };
    const auto same = [](uint32_t i) { return i; };
    const auto twice = [](uint32_t i) { return 2 * i; };
    const Case cases[] = {
        {"identity", 0, 1, 1, 0, split(256, same, 0)},
        {"inverted identity", 0, 1, 1, 1,
         split(
             256, [](uint32_t i) { return 255 - i; }, 0)},
        {"gain 2", 0, 2, 1, 0, split(128, twice, 255)},
        {"offset -1", -1, 1, 1, 0, split(256, zero, 0)},
        {"offset -1 inverted", -1, 1, 1, 1, split(0, zero, 255)},
        {"gamma 0", 0, 1, 0, 0, split(255, zero, 255)},
        {"gamma 0 gain 2", 0, 2, 0, 0, split(128, zero, 255)},
        {"gamma -1", 0, 1, -1, 0, split(0, zero, 255)},
        {"gamma -1 inverted", 0, 1, -1, 1, split(256, zero, 0)},
        {"offset not a number", kNaN, 1, 1, 0, split(256, zero, 0)},
        {"gain not a number inverted", 0, kNaN, 1, 1, split(256, zero, 0)},
        {"invert 2 does not invert", 0, 1, 1, 2, split(256, same, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(curve(c.offset, c.gain, c.gamma, c.invert), c.table);
    }
}

// Entries whose power lies far beyond the 32-bit range count as the largest value.
TEST(ProcessingCurve, HugePowers) {
    // With an exponent of 1000, entry 255's power is 2^1000. The entry still clamps to 255, or to
    // 0 inverted, and pow(0, 1000) keeps entry 0 at 0.
    const auto plain = curve(0, 2, 0.001, 0);
    const auto inverted = curve(0, 2, 0.001, 1);
    for (uint32_t i = 128; i < 256; ++i) {
        EXPECT_EQ(plain[i], 255u) << i;
        EXPECT_EQ(inverted[i], 0u) << i;
    }
    EXPECT_EQ(plain[0], 0u);
}

TEST(ProcessingCurve, WiderTables) {
    // Gamma 2 is the square root. Entry 1 is sqrt(4095) + 0.5 ≈ 64.5, cut to 64. Entries 1023 and
    // 1024 fall on either side of 2047.75 + 0.5, giving 2047 and 2048.
    const auto t12 = curve(0, 1, 2, 0, 4096, 12);
    EXPECT_EQ(t12[1023], 2047u);
    EXPECT_EQ(t12[1024], 2048u);
    EXPECT_EQ(t12[1], 64u);
    // With gain 2, entry 2047 is 4094, and entry 2048 would be 4096 but clamps to 4095.
    const auto g2 = curve(0, 2, 1, 0, 4096, 12);
    EXPECT_EQ(g2[2047], 4094u);
    EXPECT_EQ(g2[2048], 4095u);
    // An inverted 10-bit identity runs from 1023 down to 0.
    const auto t10 = curve(0, 1, 1, 1, 1024, 10);
    EXPECT_EQ(t10[0], 1023u);
    EXPECT_EQ(t10[1023], 0u);
}

// The 4096-entry table of 12 bits: entry i = pow((i / 4095 + offset) * gain, 1 / gamma) * 4095 + 0.5, cut
// to 0 .. 4095, inverted as 4095 - entry.
TEST(ProcessingCurve, TwelveBitTables) {
    const auto table = [](uint32_t (*entry)(uint32_t)) {
        std::vector<uint32_t> t(4096);
        for (uint32_t i = 0; i < 4096; ++i) t[i] = entry(i);
        return t;
    };
    struct Case {
        const char* what;
        double offset, gain, gamma;
        uint32_t invert;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"identity", 0, 1, 1, 0, table([](uint32_t i) { return i; })},
        {"inverted identity", 0, 1, 1, 1, table([](uint32_t i) { return 4095 - i; })},
        {"gain 2", 0, 2, 1, 0, table([](uint32_t i) { return std::min(2 * i, 4095u); })},
        {"gain 2 inverted", 0, 2, 1, 1, table([](uint32_t i) { return 4095 - std::min(2 * i, 4095u); })},
        {"offset -1", -1, 1, 1, 0, table([](uint32_t) { return 0u; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(curve(c.offset, c.gain, c.gamma, c.invert, 4096, 12), c.expected);
    }
    // Gamma 2: the square root.
    const auto gamma2 = curve(0, 1, 2, 0, 4096, 12);
    // Entry 1024 is sqrt(1024 / 4095) * 4095 + 0.5 ≈ 2048.25, so it becomes 2048.
    EXPECT_EQ((std::vector<uint32_t>{gamma2[0], gamma2[1], gamma2[1023], gamma2[1024], gamma2[4095]}),
              (std::vector<uint32_t>{0, 64, 2047, 2048, 4095}));
}

// The computed tables equal the rule entry by entry, bit for bit, for every table size and around the
// gamma of 1 (whose tables are computed without pow).
TEST(ProcessingCurve, EqualsThePlainRule) {
    // The two neighbours of 1.0 go through pow, and 1.0 itself does not. Zero, negative and huge
    // gammas, together with -0.0 offsets and gains, cover the edge cases of the rule.
    const double gammas[] = {
        1.0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0), 2.2, 0.45, 0.0, -1.0, -2.2, 1000.0, -1000.0};
    const double offsets[] = {0.0, -0.0, -0.25, 0.5, 1.0};
    const double gains[] = {1.0, 0.0, -0.0, 0.5, 2.75, 4095.0};
    const struct { uint32_t size, bits; } tables[] = {{256, 8}, {1024, 10}, {4096, 12}};
    for (const auto& t : tables)
        for (double gamma : gammas)
            for (double offset : offsets)
                for (double gain : gains)
                    for (uint32_t invert : {0u, 1u}) {
                        SCOPED_TRACE(testing::Message()
                                     << t.size << " entries, gamma " << gamma << ", offset " << offset
                                     << ", gain " << gain << ", invert " << invert);
                        // ASSERT stops at the first differing combination, so a mismatch is
                        // reported once rather than for every remaining combination.
                        ASSERT_EQ(curve(offset, gain, gamma, invert, t.size, t.bits),
                                  plainCurve(offset, gain, gamma, invert, t.size, t.bits));
                    }
}

// A curve already computed, for the port or another one, is taken again only while its entries are
// unchanged: entries written, a file loaded or another curve computed since make the curve computed anew.
TEST(LookupTable, ACurveIsTakenAgainOnlyWhileItsEntriesAreUnchanged) {
    const auto setEntry = [](Context& ctx, int port) {
        // The value 7 goes to entry 10, where the gain-2 curve holds 20, so the port's entries no
        // longer match that curve.
        FieldParameterInt one{7, 10};
        set_sdk_param_FG_LUT_VALUE(ctx, port, &one, true);
    };
    const auto setRun = [](Context& ctx, int port) {
        // Entries 9 and 10 become 7, which differs from the gain-2 values 18 and 20.
        uint32_t values[] = {7, 7};
        const FieldParameterAccess access = uint32Run(values, 9, 2);
        set_sdk_param_FG_LUT_VALUE(ctx, port, &access, true);
    };
    const auto setGain = [](double gain) {
        // Storing the gain and recomputing only rewrites the table while the type is the
        // processing curve, which is the default type.
        return [gain](Context& ctx, int port) {
            ctx.cache(port).FG_PROCESSING_GAIN = gain;
            updateLutProcessing(ctx, port);
        };
    };
    TempFile file(lutFile(256));
    // Loading the file under the user type and then returning to the curve type leaves a
    // file-replaced table behind the port's earlier curve.
    const auto loadFile = [&file](Context& ctx, int port) {
        ctx.cache(port).FG_LUT_CUSTOM_FILE = file.path;
        set_sdk_param_FG_LUT_TYPE(ctx, port, LUT_TYPE_CUSTOM, true);
        set_sdk_param_FG_LUT_TYPE(ctx, port, LUT_TYPE_PROCESSING, true);
    };
    using Step = std::function<void(Context&, int)>;
    struct Case {
        const char* what;
        int changedPort;  // the port whose entries `change` changes after port 0's curve of gain 2
        Step change;
        int port;  // then the curve of gain 2 is written to this port
    };
    const Case cases[] = {
        {"the same curve on another port", 0, nullptr, 1},
        {"the same curve again", 0, nullptr, 0},
        {"an entry of the port written", 0, setEntry, 0},
        {"an entry of another port written", 0, setEntry, 1},
        {"a run of the port written", 0, setRun, 0},
        {"a run of another port written", 0, setRun, 1},
        {"a file loaded into the port", 0, loadFile, 0},
        {"another curve on the port", 0, setGain(3.0), 0},
        {"an entry of a port sharing the curve written", 1, setEntry, 0},
    };
    const std::vector<uint32_t> gain2 = plainCurve(0, 2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context ctx;
        // Port 0 always gets the gain-2 curve first, so each case either reuses it or must detect
        // that it has gone stale.
        setGain(2.0)(ctx, 0);
        if (c.changedPort != 0)
            setGain(2.0)(ctx, c.changedPort);
        std::vector<uint32_t> changed;
        if (c.change) {
            c.change(ctx, c.changedPort);
            const auto& t = ctx.cache(c.changedPort).FG_LUT_VALUE;
            // The changed port's entries are recorded so the final step can be checked not to
            // disturb them.
            changed.assign(t.begin(), t.begin() + 256);
        }
        // Clearing the log leaves only the final curve's writes to count.
        ctx.clearLog();
        setGain(2.0)(ctx, c.port);
        const auto& t = ctx.cache(c.port).FG_LUT_VALUE;
        EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + 256), gain2);
        const auto writes = ctx.writes();
        // Whether the curve is reused or computed anew, exactly one write of all 256 gain-2
        // entries reaches the target port's table.
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].path, cam(c.port, "LookupTable_LookupTable_LUTcontent"));
        EXPECT_EQ(writes[0].elements, std::vector<uint64_t>(gain2.begin(), gain2.end()));
        // When another port was changed, its own entries must still be the changed ones
        // afterwards.
        if (c.change && c.changedPort != c.port) {
            const auto& other = ctx.cache(c.changedPort).FG_LUT_VALUE;
            EXPECT_EQ(std::vector<uint32_t>(other.begin(), other.begin() + 256), changed);
        }
    }
}

TEST(LookupTable, TypeSwitchWritesTheTableAndFlipsTheRecords) {
    Context ctx;
    // With default settings, the curve type writes the identity table of 256 entries to port 1 in
    // a single structure write.
    set_sdk_param_FG_LUT_TYPE(ctx, 1, LUT_TYPE_PROCESSING, true);
    ASSERT_EQ(ctx.writes().size(), 1u);
    const auto writes = ctx.writes();
    const auto& a = writes[0];
    EXPECT_EQ(a.path, kLut1);
    EXPECT_EQ(a.type, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
    EXPECT_EQ(a.dma, 1);
    EXPECT_EQ(a.index, 0u);
    EXPECT_EQ(a.count, 256u);
    for (uint64_t i = 0; i < 256; ++i) EXPECT_EQ(a.elements[i], i);

    // User file with an empty name: nothing read or written (an entry written before stays), the records
    // flip.
    ctx.cache(1).FG_LUT_VALUE[5] = 200;
    ctx.clearLog();
    // Record 300000's flags become 7, and records 300002..300005 become 1. Under the curve type
    // those four hold 7, as the missing-file context shows.
    set_sdk_param_FG_LUT_TYPE(ctx, 1, LUT_TYPE_CUSTOM, true);
    EXPECT_TRUE(ctx.log().empty());
    EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[5], 200u);
    EXPECT_EQ(ctx.flags(1, 300000), 7);
    for (int id : {300002, 300003, 300004, 300005}) EXPECT_EQ(ctx.flags(1, id), 1);

    // A missing file keeps the type and the flags.
    Context missing;
    missing.cache(0).FG_LUT_CUSTOM_FILE = "/nonexistent/h1.lut";
    // A missing file is refused before the type changes, so the type stays the curve and the four
    // records keep 7.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_TYPE(missing, 0, LUT_TYPE_CUSTOM, true); }),
              FG_ERR_FILE_NOT_USABLE);
    EXPECT_EQ(missing.cache(0).FG_LUT_TYPE, LUT_TYPE_PROCESSING);
    for (int id : {300002, 300003, 300004, 300005}) EXPECT_EQ(missing.flags(0, id), 7);
    // 1 is not an accepted type value.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_TYPE(missing, 0, 1, true); }), FG_ERR_VALUE_REJECTED);

    // A failing write restores the type and the table the design still holds, and leaves the flags.
    Context failing;
    failing.cache(2).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    failing.cache(2).FG_PROCESSING_GAIN = 2.0;
    failing.cache(2).FG_LUT_VALUE[100] = 100;
    failing.failWrite("Device1_Process2_LookupTable_LookupTable_LUTcontent", -21);
    // Switching to the curve would write the gain-2 table, where entry 100 is 200. When the write
    // fails with -21, the user type and entry 100's value of 100 come back, and the flags stay at
    // 7.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_TYPE(failing, 2, LUT_TYPE_PROCESSING, true); }), -21);
    EXPECT_EQ(failing.cache(2).FG_LUT_TYPE, LUT_TYPE_CUSTOM);
    EXPECT_EQ(failing.cache(2).FG_LUT_VALUE[100], 100u);
    EXPECT_EQ(failing.flags(2, 300002), 7);
}

TEST(LookupTable, UserFilesFillTheirEntriesOnly) {
    // 300 entries exceed the table, so only 256 are taken. With 10 entries, entries 0..9 become (i
    // * 7) % 256 and entries 10..255 keep 99.
    for (uint32_t count : {300u, 256u, 10u}) {
        SCOPED_TRACE(count);
        TempFile file(lutFile(count));
        Context ctx;
        ctx.cache(1).FG_LUT_VALUE.fill(99);
        ctx.cache(1).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        loadLutFile(ctx, 1, file.path.c_str());
        const auto& t = ctx.cache(1).FG_LUT_VALUE;
        for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(t[i], i < count ? (i * 7) % 256 : 99u) << i;
        // Even a short file produces a single write of the full 256 entries.
        ASSERT_EQ(ctx.writes().size(), 1u);
        EXPECT_EQ(ctx.writes()[0].count, 256u);

        // Saving writes all 256 entries; reading the saved file gives the same table.
        TempFile saved("");
        // The empty temporary file is overwritten by the save.
        saveLutFile(ctx, 1, saved.path.c_str());
        Context reread;
        reread.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        loadLutFile(reread, 0, saved.path.c_str());
        EXPECT_TRUE(std::equal(t.begin(), t.begin() + 256, reread.cache(0).FG_LUT_VALUE.begin()));
    }
    // Outside the user-file type, or without a name, a load does nothing.
    Context ctx;
    // Under the default curve type, even a missing path is ignored. Under the user type, an empty
    // or null name is ignored too, so the log stays empty.
    loadLutFile(ctx, 0, "/nonexistent/h1.lut");
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    loadLutFile(ctx, 0, "");
    loadLutFile(ctx, 0, nullptr);
    EXPECT_TRUE(ctx.log().empty());
    // Only a real name under the user type reaches the file. A missing file gives
    // FG_ERR_FILE_NOT_USABLE, and an unwritable save path gives FG_ERR_FILE_WRITE.
    EXPECT_EQ(codeOf([&] { loadLutFile(ctx, 0, "/nonexistent/h1.lut"); }), FG_ERR_FILE_NOT_USABLE);
    EXPECT_EQ(codeOf([&] { saveLutFile(ctx, 0, "/nonexistent/dir/h1.lut"); }), FG_ERR_FILE_WRITE);
    EXPECT_NO_THROW(saveLutFile(ctx, 0, ""));
}

TEST(LookupTable, RunsOfEntries) {
    struct Case {
        const char* what;
        FgParamTypes vtype;
        unsigned index, count;
        std::vector<uint32_t> values;
        int code;
    };
    // 250 + 6 ends exactly at the table's end, and 251 + 6 would pass it. Index 256 is refused
    // even with an empty run. An element of 256 is above the 8-bit maximum and refuses the whole
    // run. Double elements give a different code from null elements.
    const Case cases[] = {
        {"last six", FG_PARAM_TYPE_UINT32_T, 250, 6, {1, 2, 3, 4, 5, 6}, 0},
        {"one past the end", FG_PARAM_TYPE_UINT32_T, 251, 6, {1, 2, 3, 4, 5, 6}, FG_ERR_VALUE_REJECTED},
        {"index 256", FG_PARAM_TYPE_UINT32_T, 256, 0, {}, FG_ERR_VALUE_REJECTED},
        {"count 257", FG_PARAM_TYPE_UINT32_T, 0, 257, std::vector<uint32_t>(257, 0), FG_ERR_VALUE_REJECTED},
        {"third element 256", FG_PARAM_TYPE_INT32_T, 10, 3, {1, 2, 256}, FG_ERR_VALUE_REJECTED},
        {"empty run", FG_PARAM_TYPE_UINT32_T, 5, 0, {}, 0},
        {"double elements", FG_PARAM_TYPE_DOUBLE, 0, 1, {1, 0}, FG_ERR_INVALID_PARAMETER},
        {"null elements", FG_PARAM_TYPE_UINT32_T, 0, 2, {}, FG_ERR_VALUE_REJECTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context ctx;
        FieldParameterAccess access{};
        access.vtype = c.vtype;
        access.index = c.index;
        access.count = c.count;
        std::vector<uint32_t> values = c.values;
        // An empty value list passes a null pointer. That is accepted only with count 0, as in the
        // empty run.
        access.p_uint32_t = values.empty() ? nullptr : values.data();
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE(ctx, 1, &access, true); }), c.code);
        const auto& t = ctx.cache(1).FG_LUT_VALUE;
        for (unsigned i = 0; i < 256; ++i) {
            // Entries outside an accepted run, and all entries after a refusal, keep the fresh
            // context's 0.
            const bool inRun = c.code == 0 && i >= c.index && i < c.index + c.count;
            ASSERT_EQ(t[i], inRun ? values[i - c.index] : 0u) << i;
        }
        // An accepted run, even an empty one, writes once, with the run's own index and count.
        ASSERT_EQ(ctx.writes().size(), c.code ? 0u : 1u);
        if (c.code == 0) {
            EXPECT_EQ(ctx.writes()[0].path, kLut1);
            EXPECT_EQ(ctx.writes()[0].index, c.index);
            EXPECT_EQ(ctx.writes()[0].count, c.count);
        }
    }
    Context ctx;
    const FieldParameterAccess* noRun = nullptr;
    const FieldParameterInt* noElement = nullptr;
    // Each pointer type selects its own overload, and a null pointer is refused in both.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE(ctx, 0, noRun, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE(ctx, 0, noElement, true); }), FG_ERR_VALUE_REJECTED);

    // A failing write puts the old entries back.
    uint32_t values[] = {7, 8};
    const FieldParameterAccess access = uint32Run(values, 3, 2);
    ctx.cache(1).FG_LUT_VALUE[3] = 33;
    ctx.failWrite(kLut1, -6);
    // The failed write restores entry 3 to 33 and entry 4 to 0. With the last argument false, the
    // same failure raises no exception.
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_LUT_VALUE(ctx, 1, &access, true); }), -6);
    EXPECT_NO_THROW(set_sdk_param_FG_LUT_VALUE(ctx, 1, &access, false));
    EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[3], 33u);
    EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[4], 0u);
}

TEST(LookupTable, UpdateWritesOnlyForTheProcessor) {
    Context ctx;
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    // Under the user type, the update writes nothing.
    updateLutProcessing(ctx, 0);
    EXPECT_TRUE(ctx.log().empty());
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_PROCESSING;
    ctx.cache(0).FG_PROCESSING_INVERT = 1;
    // The inverted default curve runs from 255 at entry 0 down to 0 at entry 255.
    updateLutProcessing(ctx, 0);
    ASSERT_EQ(ctx.writes().size(), 1u);
    EXPECT_EQ(ctx.writes()[0].elements[0], 255u);
    EXPECT_EQ(ctx.writes()[0].elements[255], 0u);

    char name[32] = "x";
    ctx.cache(0).FG_LUT_CUSTOM_FILE = "a.lut";
    // The getter copies the cached name over the buffer's "x".
    get_sdk_param_FG_LUT_CUSTOM_FILE(ctx, 0, name);
    EXPECT_STREQ(name, "a.lut");
}

TEST(LookupTable, RunsOfElementStructuresReachTheCache) {
    Context ctx;
    // The elements' own index fields are 0, yet the values land at the run's positions 20 and 21.
    FieldParameterInt elements[] = {{7, 0}, {9, 0}};
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_STRUCT_FIELDPARAMINT;
    access.index = 20;
    access.count = 2;
    access.ptr = elements;
    set_sdk_param_FG_LUT_VALUE(ctx, 1, &access, true);
    EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[20], 7u);
    EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[21], 9u);
    // The design's stored table holds the new value as well as the cache.
    EXPECT_EQ(ctx.field(kLut1)[21], 9u);
}

// Reads of entries: runs converted entry by entry into the caller's element type, or one element.
TEST(LookupTable, ReadsConvertEntryByEntry) {
    Context ctx;
    // The cache holds 255 - i, so every position is told apart by its value.
    for (uint32_t i = 0; i < 256; ++i) ctx.cache(0).FG_LUT_VALUE[i] = 255 - i;
    std::vector<uint32_t> u32(4);
    // The 64-bit buffer starts with all bits set, and both 64-bit types must overwrite it with the
    // same four values.
    std::vector<uint64_t> u64(4, ~uint64_t{0});
    std::vector<double> dbl(4, -1.0);
    const auto read = [&](FgParamTypes vtype, void* elements, unsigned index, unsigned count) {
        FieldParameterAccess access{};
        access.vtype = vtype;
        access.index = index;
        access.count = count;
        access.ptr = elements;
        return codeOf(
            [&] { get_sdk_param_FG_LUT_VALUE(ctx, 0, &access, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS); });
    };
    ASSERT_EQ(read(FG_PARAM_TYPE_UINT32_T, u32.data(), 252, 4), 0);
    EXPECT_EQ(u32, (std::vector<uint32_t>{3, 2, 1, 0}));
    for (FgParamTypes t : {FG_PARAM_TYPE_INT64_T, FG_PARAM_TYPE_UINT64_T}) {
        ASSERT_EQ(read(t, u64.data(), 0, 4), 0);
        EXPECT_EQ(u64, (std::vector<uint64_t>{255, 254, 253, 252}));
    }
    // Index 10 reads 255 - 10 = 245 down to 242, converted to double.
    ASSERT_EQ(read(FG_PARAM_TYPE_DOUBLE, dbl.data(), 10, 4), 0);
    EXPECT_EQ(dbl, (std::vector<double>{245, 244, 243, 242}));

    struct Refused {
        const char* what;
        FgParamTypes vtype;
        void* elements;
        unsigned index, count;
    };
    // Text and structure element types, a run of 253 + 4 past the end, index 256 even with count
    // 0, and null elements are all refused with the same code.
    const Refused refused[] = {
        {"text elements", FG_PARAM_TYPE_CHAR_PTR, u32.data(), 0, 4},
        {"structure elements", FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, u32.data(), 0, 1},
        {"past the end", FG_PARAM_TYPE_UINT32_T, u32.data(), 253, 4},
        {"index 256", FG_PARAM_TYPE_UINT32_T, u32.data(), 256, 0},
        {"no elements", FG_PARAM_TYPE_UINT32_T, nullptr, 0, 4},
    };
    for (const Refused& r : refused)
        EXPECT_EQ(read(r.vtype, r.elements, r.index, r.count), FG_ERR_INVALID_PARAMETER) << r.what;
    EXPECT_EQ(
        codeOf([&] { get_sdk_param_FG_LUT_VALUE(ctx, 0, nullptr, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS); }),
        FG_ERR_INVALID_PARAMETER);

    FieldParameterInt one{0, 255};
    // The element holds value 0 and index 255, and entry 255 reads 255 - 255 = 0. Index 256 is
    // refused.
    get_sdk_param_FG_LUT_VALUE(ctx, 0, &one, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
    EXPECT_EQ(one.value, 0u);
    one.index = 256;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_LUT_VALUE(ctx, 0, &one, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT); }),
              FG_ERR_INVALID_PARAMETER);
}

// A file that holds no gray table, or an entry above the largest value, is refused before anything changes.
TEST(LookupTable, FilesWithoutAUsableGrayTableChangeNothing) {
    // A directory gives a path that exists but holds no table.
    char dirName[] = "/tmp/h1lutdirXXXXXX";
    ASSERT_NE(mkdtemp(dirName), nullptr);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"colour file", "# Lut data file v1.1" + lutSection("[red]", 256) + lutSection("[green]", 256) +
                            lutSection("[blue]", 256)},
        {"other text", "hello\n"},
        {"empty gray table", "# Lut data file v1.1\n\n" + lutSection("[gray]", 0)},
        {"entry 256", "# Lut data file v1.1\n\n" + lutSection("[gray]", 10, 256)},
        {"negative entry", "# Lut data file v1.1\n\n" + lutSection("[gray]", 10, 4294967295u)},
    };
    const auto refuses = [](const char* what, const std::string& path) {
        SCOPED_TRACE(what);
        Context ctx;
        ctx.cache(1).FG_LUT_VALUE.fill(99);
        ctx.cache(1).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
        // Every refusal returns FG_ERR_FILE_WRITE, logs no access, and leaves entry 0 at 99.
        EXPECT_EQ(codeOf([&] { loadLutFile(ctx, 1, path.c_str()); }), FG_ERR_FILE_WRITE);
        EXPECT_TRUE(ctx.log().empty());
        EXPECT_EQ(ctx.cache(1).FG_LUT_VALUE[0], 99u);
    };
    for (const Case& c : cases) {
        TempFile file(c.text);
        refuses(c.what, file.path);
    }
    refuses("directory", dirName);
    rmdir(dirName);
}

// A failed write of a loaded file puts back the table the design still holds.
TEST(LookupTable, FailedFileWriteRestoresTheTable) {
    TempFile file(lutFile(256));
    Context ctx;
    ctx.cache(0).FG_LUT_VALUE.fill(5);
    ctx.cache(0).FG_LUT_TYPE = LUT_TYPE_CUSTOM;
    ctx.failWrite("Device1_Process0_LookupTable_LookupTable_LUTcontent", -17);
    // The file would set entry 1 to 7. After the write fails with -17, the prefilled 5 is back.
    EXPECT_EQ(codeOf([&] { loadLutFile(ctx, 0, file.path.c_str()); }), -17);
    EXPECT_EQ(ctx.cache(0).FG_LUT_VALUE[1], 5u);
}
