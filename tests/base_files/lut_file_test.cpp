/*
 * Checks Fg_LutFileParser on real files in a scratch directory. saveLutToFile writes one table
 * under [gray] or three under [red], [green] and [blue], each as id, nrOfElements, format and
 * number key lines followed by one index,value; line per entry. getLutFromFile finds the named
 * section, allocates an array of the section's count and fills it from the entry lines. ReadTable
 * starts every field at 77, so a failed read can be seen to leave the table untouched, and it
 * frees the array the read hands over. The table-driven cases pin down which malformed lines are
 * skipped and which fail the whole read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_test_support.h"
#include "lut_file_parser.h"
#include "text_file_lines.h"

namespace {

using filetest::readFile;
using filetest::writeFile;

// A table read from a file, released at the end.
struct ReadTable : LookupTable_s {
    // Fields in the order lut, id, nrOfElements, format, number; 77 only marks that no read has
    // written them.
    ReadTable() : LookupTable_s{nullptr, 77, 77, 77, 77} {}
    // Frees the array a read stored in lut; a table never filled holds nullptr, which delete[]
    // ignores.
    ~ReadTable() { delete[] lut; }
    std::vector<uint32_t> entries() const {
        return lut != nullptr ? std::vector<uint32_t>(lut, lut + nrOfElements) : std::vector<uint32_t>();
    }
};

// The returned table points into the buffer of entries, so the vector must outlive it and must not
// be resized meanwhile.
LookupTable_s table(std::vector<uint32_t>& entries, uint32_t id, uint32_t format = 0, uint8_t number = 0) {
    return LookupTable_s{entries.data(), id, static_cast<uint32_t>(entries.size()), format, number};
}

class LutFileTest : public ::testing::Test {
  protected:
    std::string name(const std::string& base = "table.lut") const { return dir.path(base); }
    filetest::ScratchDir dir;
};

TEST_F(LutFileTest, OneTableFileIsByteExactAndReadsBack) {
    std::vector<uint32_t> entries = {0, 1, 0x80000000u, 0xFFFFFFFFu};
    const LookupTable_s lut = table(entries, 3);
    {
        Fg_LutFileParser parser;
        ASSERT_EQ(parser.saveLutToFile(name().c_str(), &lut), 0);
    }
    // Values are written as signed 32-bit numbers: 0x80000000 becomes -2147483648 and 0xFFFFFFFF
    // becomes -1; the one-table form puts three empty lines between header and section.
    EXPECT_EQ(readFile(name()),
              "# Lut data file v1.1\n\n\n\n[gray]\n\n"
              "id=3;\nnrOfElements=4;\nformat=0;\nnumber=0;\n"
              "0,0;\n1,1;\n2,-2147483648;\n3,-1;\n");

    Fg_LutFileParser parser;
    EXPECT_TRUE(parser.checkFileExist(name().c_str()));
    ReadTable read;
    // The section is named with its brackets.
    ASSERT_EQ(parser.getLutFromFile(name().c_str(), &read, "[gray]"), 0);
    EXPECT_EQ(read.id, 3u);
    EXPECT_EQ(read.nrOfElements, 4u);
    EXPECT_EQ(read.format, 0u);
    EXPECT_EQ(read.number, 0u);
    EXPECT_EQ(read.entries(), entries);

    // A second read into the same table releases the first array.
    ASSERT_EQ(parser.getLutFromFile(name().c_str(), &read, "[gray]"), 0);
    EXPECT_EQ(read.entries(), entries);
}

TEST_F(LutFileTest, FullTableWithoutExtensionRoundTrips) {
    // Entries run from 255 down to 0, so a reversed or shifted read would show.
    std::vector<uint32_t> entries(256);
    for (uint32_t i = 0; i < entries.size(); ++i) {
        entries[i] = 255 - i;
    }
    // Format 5 and number 9 check that those keys also read back, here for a file name without an
    // extension.
    const LookupTable_s lut = table(entries, 3, 5, 9);
    const std::string file = name("table");
    ASSERT_EQ(Fg_LutFileParser().saveLutToFile(file.c_str(), &lut), 0);
    ReadTable read;
    ASSERT_EQ(Fg_LutFileParser().getLutFromFile(file.c_str(), &read, "[gray]"), 0);
    EXPECT_EQ(read.entries(), entries);
    EXPECT_EQ(read.format, 5u);
    EXPECT_EQ(read.number, 9u);
}

TEST_F(LutFileTest, ThreeTableFileIsByteExactAndEachTableKeepsItsOwnKeys) {
    std::vector<uint32_t> r = {10, 11}, g = {20, 21, 22}, b = {30};
    const LookupTable_s red = table(r, 1), green = table(g, 2, 1), blue = table(b, 4, 0, 2);
    ASSERT_EQ(Fg_LutFileParser().saveLutToFile(name().c_str(), &red, &green, &blue), 0);
    // Each section follows two line breaks and carries its own four key lines, so ids, formats and
    // numbers cannot leak between tables.
    EXPECT_EQ(readFile(name()),
              "# Lut data file v1.1"
              "\n\n[red]\n\nid=1;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,10;\n1,11;\n"
              "\n\n[green]\n\nid=2;\nnrOfElements=3;\nformat=1;\nnumber=0;\n0,20;\n1,21;\n2,22;\n"
              "\n\n[blue]\n\nid=4;\nnrOfElements=1;\nformat=0;\nnumber=2;\n0,30;\n");

    ReadTable rr, gg, bb;
    ASSERT_EQ(Fg_LutFileParser().getLutFromFile(name().c_str(), &rr, &gg, &bb), 0);
    EXPECT_EQ(rr.entries(), r);
    EXPECT_EQ(gg.entries(), g);
    EXPECT_EQ(bb.entries(), b);
    EXPECT_EQ(gg.id, 2u);
    EXPECT_EQ(gg.format, 1u);
    EXPECT_EQ(bb.id, 4u);
    EXPECT_EQ(bb.number, 2u);
}

TEST_F(LutFileTest, ReadCases) {
    const std::string head = "# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nformat=0;\nnumber=0;\n";
    struct Case {
        const char* what;
        std::string text;
        int result;
        std::vector<uint32_t> entries;  // expected when the read succeeds
    };
    // The reading rules: the count must be 1 to 65536; entries land at their index and unset ones
    // stay 0; an index outside the table, a later line for a filled index and a malformed value
    // are skipped; a value is a decimal integer with optional sign and fraction of zeros, from
    // -2^31 to 2^32-1, negatives kept in two's complement (-1.0 gives 4294967295); a value out of
    // range fails the read, as does a section without one usable entry; reading stops at the next
    // section.
    const std::vector<Case> cases = {
        {"carriage-return line ends",
         "# Lut data file v1.1\r\n\r\n[gray]\r\n\r\nid=3;\r\nnrOfElements=3;\r\n0,7;\r\n1,8;\r\n2,9;\r\n",
         0,
         {7, 8, 9}},
        {"a missing entry stays 0 and the later entries keep their places",
         head + "nrOfElements=16;\n" +
             [] {
                 // Lines for indices 0 to 15 with value 100 plus the index, leaving out index 5,
                 // which must then read as 0.
                 std::string s;
                 for (int i = 0; i < 16; ++i) {
                     if (i != 5) {
                         s += std::to_string(i) + "," + std::to_string(100 + i) + ";\n";
                     }
                 }
                 return s;
             }(),
         0,
         {100, 101, 102, 103, 104, 0, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115}},
        {"a short section takes nothing from the next one",
         head + "nrOfElements=3;\n0,1;\n1,2;\n\n\n[red]\n\nid=1;\nnrOfElements=3;\n0,5;\n1,6;\n2,7;\n",
         0,
         {1, 2, 0}},
        {"entry lines indented with blanks and tabs",
         head + "nrOfElements=4;\n 0,7;\n\t1,8;\n \t 2,9;\n   3 , 10;\n",
         0,
         {7, 8, 9, 0}},
        {"the first line of an index counts", head + "nrOfElements=2;\n0,1;\n0,9;\n1,2;\n", 0, {1, 2}},
        {"an index out of the table is ignored",
         head + "nrOfElements=2;\n0,1;\n7,9;\n-1,4;\n1,2;\n",
         0,
         {1, 2}},
        {"entry text after 255 characters is no entry line",
         head + "nrOfElements=2;\n#" + std::string(254, ' ') + "1,99;\n0,4;\n1,5;\n",
         0,
         {4, 5}},
        {"a missing count: no table", head + "0,1;\n", -1, {}},
        {"a count of 0: no table", head + "nrOfElements=0;\n0,1;\n", -1, {}},
        {"no such section: no table",
         "# Lut data file v1.1\n\n[red]\n\nid=3;\nnrOfElements=2;\n0,1;\n",
         -1,
         {}},
        {"key lines without an entry: no table", head + "nrOfElements=2;\n", -1, {}},
        {"entries only beyond the count or below 0: no table",
         head + "nrOfElements=2;\n2,1;\n9,1;\n-1,1;\n",
         -1,
         {}},
        {"values with text set apart after them",
         head + "nrOfElements=5;\n0,7 ;\n1,8; note\n2,+9;\n3, 10;\n4,11,12;\n",
         0,
         {7, 8, 9, 10, 11}},
        {"the values of 32 bits at both ends",
         head + "nrOfElements=2;\n0,4294967295;\n1,-2147483648;\n",
         0,
         {4294967295u, 2147483648u}},
        {"values that run into letters or a fraction other than zeros are no entries",
         head + "nrOfElements=4;\n0,17abc;\n1,1.5;\n2,1.0;\n3,3;\n",
         0,
         {0, 0, 1, 3}},
        {"values that run into signs or marks are no entries",
         head + "nrOfElements=6;\n0,17-3;\n1,17/2;\n2,17+1;\n3,17%;\n4,17#x;\n5,5\t;\n",
         0,
         {0, 0, 0, 0, 0, 5}},
        {"whole numbers written with a fraction of zeros",
         head + "nrOfElements=5;\n0,1.0;\n1,17.;\n2,5.000 ;\n3,-1.0; note\n4,+0.0;\n",
         0,
         {1, 17, 5, 4294967295u, 0}},
        {"fractions other than zeros and exponents are no entries",
         head + "nrOfElements=7;\n0,1.5;\n1,1e3;\n2,1.05;\n3,1.0e3;\n4,17.0x;\n5,1..0;\n6,6;\n",
         0,
         {0, 0, 0, 0, 0, 0, 6}},
        {"a fraction of zeros beyond 32 bits", head + "nrOfElements=1;\n0,4294967296.0;\n0,5;\n", -1, {}},
        {"a line of an index without a number leaves the index to a later line",
         head + "nrOfElements=2;\n0,x;\n0,4;\n1,5;\n",
         0,
         {4, 5}},
        {"an index beyond 32 bits is no index of the table",
         head + "nrOfElements=2;\n4294967296,9;\n0,1;\n1,2;\n",
         0,
         {1, 2}},
        {"letter values: no table", head + "nrOfElements=2;\n0,abc;\n1,x;\n", -1, {}},
        {"hexadecimal values: no table", head + "nrOfElements=2;\n0,0x1F;\n1,0x0;\n", -1, {}},
        {"empty values: no table", head + "nrOfElements=2;\n0,;\n1,", -1, {}},
        {"a value of 2^32 + 17", head + "nrOfElements=2;\n0,4294967313;\n1,5;\n", -1, {}},
        {"a value below -2^31", head + "nrOfElements=2;\n0,5;\n1,-2147483649;\n", -1, {}},
        {"a value beyond 64 bits", head + "nrOfElements=1;\n0,99999999999999999999999;\n", -1, {}},
        {"the largest count", head + "nrOfElements=65536;\n65535,1;\n", 0,
         [] {
             // 65536 is the largest count accepted; only its last entry is set.
             std::vector<uint32_t> v(65536, 0);
             v.back() = 1;
             return v;
         }()},
        {"a count above the bound", head + "nrOfElements=65537;\n", -1, {}},
        {"a count of 2^32-1", head + "nrOfElements=4294967295;\n", -1, {}},
        {"a negative count", head + "nrOfElements=-1;\n", -1, {}},
        {"a count of 2^32 + 1", head + "nrOfElements=4294967297;\n0,1;\n", -1, {}},
        {"a count beyond 64 bits", head + "nrOfElements=99999999999999999999999;\n0,1;\n", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is rewritten for each case, and each read goes into a fresh table.
        writeFile(name(), c.text);
        ReadTable read;
        EXPECT_EQ(Fg_LutFileParser().getLutFromFile(name().c_str(), &read, "[gray]"), c.result);
        if (c.result == 0) {
            EXPECT_EQ(read.nrOfElements, c.entries.size());
            EXPECT_EQ(read.entries(), c.entries);
        } else {
            // A failed read leaves lut null and the 77 markers in place.
            EXPECT_EQ(read.lut, nullptr);
            EXPECT_EQ(read.nrOfElements, 77u);  // untouched
            EXPECT_EQ(read.id, 77u);
        }
    }
}

// A value beyond 32 bits fails the read only inside the table the caller fills; beyond it the line is
// skipped.
TEST_F(LutFileTest, AValueBeyond32BitsOutsideTheUsableTableIsSkipped) {
    // The file has no header line; the section alone is enough to read it.
    writeFile(name(), "[gray]\nid=3;\nnrOfElements=4;\n0,1;\n1,2;\n3,4294967313;\n");
    ReadTable inside;
    // The last argument bounds the indices filled: with 4, index 3 falls inside and its value
    // beyond 32 bits fails the read; with 2, indices 2 and 3 are skipped, yet the array keeps the
    // file's four elements.
    EXPECT_EQ(Fg_LutFileParser().getLutFromFile(name().c_str(), &inside, "[gray]", 4), -1);
    EXPECT_EQ(inside.lut, nullptr);
    ReadTable outside;
    ASSERT_EQ(Fg_LutFileParser().getLutFromFile(name().c_str(), &outside, "[gray]", 2), 0);
    EXPECT_EQ(outside.entries(), (std::vector<uint32_t>{1, 2, 0, 0}));
}

TEST_F(LutFileTest, NumberKeepsTheLowEightBits) {
    // number=257 keeps 257 mod 256, that is 1, while format takes its full value.
    writeFile(name(), "[gray]\nid=3;\nnrOfElements=1;\nformat=2;\nnumber=257;\n0,1;\n");
    ReadTable read;
    ASSERT_EQ(Fg_LutFileParser().getLutFromFile(name().c_str(), &read, "[gray]"), 0);
    EXPECT_EQ(read.number, 1u);
    EXPECT_EQ(read.format, 2u);
}

TEST_F(LutFileTest, Failures) {
    Fg_LutFileParser parser;
    ReadTable read;
    EXPECT_FALSE(parser.checkFileExist(name("missing.lut").c_str()));
    // A missing file fails and leaves the table untouched.
    EXPECT_EQ(parser.getLutFromFile(name("missing.lut").c_str(), &read, "[gray]"), -1);
    EXPECT_EQ(read.lut, nullptr);
    EXPECT_EQ(read.id, 77u);

    std::vector<uint32_t> entries = {1, 2};
    const LookupTable_s lut = table(entries, 3);
    // A path into a missing directory and a null name both fail.
    EXPECT_EQ(parser.saveLutToFile(name("missing/table.lut").c_str(), &lut), -1);
    EXPECT_EQ(parser.saveLutToFile(nullptr, &lut), -1);

    // A table with entries but no array writes nothing.
    const LookupTable_s empty{nullptr, 3, 4, 0, 0};
    EXPECT_EQ(parser.saveLutToFile(name().c_str(), &empty), -1);
    EXPECT_FALSE(parser.checkFileExist(name().c_str()));
    // With three tables, one bad table fails the whole save, so no file is left even though the
    // other tables are valid.
    EXPECT_EQ(parser.saveLutToFile(name().c_str(), &lut, &empty, &lut), -1);
    EXPECT_FALSE(parser.checkFileExist(name().c_str()));
}

// Only regular files are read, up to the documented size; nothing else is waited on or read.
TEST_F(LutFileTest, ReadsRegularFilesOfBoundedSizeOnly) {
    const filetest::NotRegularFiles special(dir, ".lut");
    // The FIFO, directory and link must all exist, or the cases below would test nothing.
    ASSERT_TRUE(special.ok);
    const std::string table = "[gray]\nid=3;\nnrOfElements=1;\n0,5;\n";
    const std::string large = name("large.lut");
    // The table text followed by zero bytes up to one byte above the bound; the file of exactly
    // kMaxFileSize must still read.
    ASSERT_TRUE(filetest::writeSizedFile(large, table, vexa::textfile::kMaxFileSize + 1));
    const std::string largest = name("largest.lut");
    ASSERT_TRUE(filetest::writeSizedFile(largest, table, vexa::textfile::kMaxFileSize));

    struct Case {
        const char* what;
        std::string file;
        bool exists;
        int result;
    };
    const Case cases[] = {
        {"a FIFO without a writer", special.fifo, true, -1},
        {"a directory", special.directory, true, -1},
        {"a link to an endless device", special.endless, true, -1},
        {"a file above the size", large, true, -1},
        {"a file of the largest size", largest, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fg_LutFileParser parser;
        // checkFileExist answers true for every one of these names, so the refusal comes from the
        // read itself; opening the FIFO for reading would block until a writer appeared.
        EXPECT_EQ(parser.checkFileExist(c.file.c_str()), c.exists);
        ReadTable read;
        EXPECT_EQ(parser.getLutFromFile(c.file.c_str(), &read, "[gray]"), c.result);
        EXPECT_EQ(read.entries(), c.result == 0 ? std::vector<uint32_t>{5} : std::vector<uint32_t>{});
    }
}

TEST_F(LutFileTest, WritesThatCannotReachTheDiskFail) {
    // Writes to /dev/full fail with no space left, so the save must notice the failed write and
    // return -1.
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    std::vector<uint32_t> entries(16, 1);
    const LookupTable_s lut = table(entries, 3);
    EXPECT_EQ(Fg_LutFileParser().saveLutToFile("/dev/full", &lut), -1);
}

}  // namespace
