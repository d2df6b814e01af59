// Fg_LutFileParser: reader and writer of lookup-table files.
//
// One-table file:   "# Lut data file v1.1\n\n\n\n[gray]\n\n" then the key lines "id=..;", "nrOfElements=..;",
//                   "format=..;", "number=..;" and one entry line "i,value;" per entry.
// Three-table file: "# Lut data file v1.1", then per table red, green, blue: "\n\n[red]\n\n" (resp. green,
//                   blue), its four key lines and its entry lines.
// Entries are written as signed decimal 32-bit integers and read back to the same bits.
//
// Reading: lines may be of any length; keys and entries are taken only from the table's own section (from
// its section line to the next line starting with '['); an entry line is "index,value;" with the index at
// the start of the line (after any blanks or tabs) and a decimal integer as its value, which may carry a
// fraction of zeros ("1.0", "17."; blanks and a sign before it allowed, and text after it that a blank, ';'
// or ',' sets apart: "7;", " -1 ;", "7; note"). A line whose value is no such number (letters, "0x1F",
// "1.5", "1e3", "17abc", nothing) is no entry line, and an entry whose line is missing stays 0. Numbers are
// read in full, never cut to 32 bits: an entry value from -2147483648 to 4294967295 gives the entry's bits,
// any other one fails the read when its index lies in the caller's table; an index beyond 32 bits lies
// outside every table; the count is bounded as it stands in the file. A table whose section gives no entry
// count above 0, or not one entry line for an index below its count, is no table: the read fails. Only a
// regular file of at most vexa::textfile::kMaxFileSize (16 MiB) is read; a FIFO, a device or a directory is
// refused without waiting on it.
//
// Writing: a save replaces its file only when it is complete (vexa::textfile::ReplacingFile, as the
// configuration save): a save that fails leaves the earlier file whole and no temporary file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "replacing_file.h"

struct LookupTable_s {
    // nrOfElements entries. After getLutFromFile the array was allocated with new[] and belongs to the
    // caller, who releases it with delete[].
    uint32_t* lut;
    uint32_t id;
    uint32_t nrOfElements;
    uint32_t format;
    uint8_t number;
};
typedef LookupTable_s LookupTable;

class Fg_LutFileParser {
  public:
    // Largest entry count a file may give (a table over 16-bit pixel values); a larger count fails the read
    // before anything is allocated.
    static constexpr uint32_t kMaxLutElements = 1u << 16;

    Fg_LutFileParser() = default;
    Fg_LutFileParser(const Fg_LutFileParser&) = delete;
    Fg_LutFileParser& operator=(const Fg_LutFileParser&) = delete;
    // Closes the file held for reading; an uncommitted save is dropped.
    ~Fg_LutFileParser();

    // Always true: any name is accepted.
    static bool checkFileType(const char* fileName);
    // True when the file can be opened for reading.
    static bool checkFileExist(const char* filename);
    // Starts a save of the file: the lines are kept until commitSaveFile puts them in its place (through a
    // temporary file beside it, or in place). False for a name that cannot be saved to.
    bool setSaveFile(const char* filename);
    // Finishes the save: true when every line was written and the file replaced; false, with the file as it
    // was and no temporary file left, otherwise.
    bool commitSaveFile();

    // key, separator, value, ";\n" to the save. 0, or -1 when no save is open or the write failed (the save
    // then fails; lines are buffered, so a failure of the file may show only at commitSaveFile).
    int writeLutFileValue(const char* key, const char* value, const char* separator);
    int writeIntKey(const char* key, int value, const char* separator);

    // The value of the first line inside `section` (the whole file when section is null) that contains
    // `key`: the second token when the line is split at the separator characters. 0, or -1 with the value
    // "Error" when there is none.
    int parseKeyFromLine(const char* key, std::string& value, const char* separator, const char* section);
    // Leading decimal integer in the C locale (0 when none); always 0.
    static int getIntValue(const char* text, int& value);

    // Saves one table (section "[gray]"). 0, or -1 when the file cannot be created or written, or the table
    // has entries but no array; on -1 the file is as it was.
    int saveLutToFile(const char* filename, const LookupTable_s* lut);
    // Saves three tables (sections "[red]", "[green]", "[blue]"). 0 or -1.
    int saveLutToFile(const char* filename, const LookupTable_s* red, const LookupTable_s* green,
                      const LookupTable_s* blue);

    // Reads one table from `section` (for instance "[gray]"). A non-null lut->lut is released with delete[]
    // first. 0 with lut->lut holding nrOfElements entries (new[], the caller releases it); -1 when the file
    // cannot be opened, its entry count is missing, 0 or above kMaxLutElements, no entry for an index
    // below the count and below `usable` (the size of the table the caller fills) can be read, or such an
    // entry's value lies beyond 32 bits, with lut->lut null and the other fields unchanged. The keys id,
    // format and number read as 0 when missing from the section; entries missing read as 0.
    int getLutFromFile(const char* filename, LookupTable_s* lut, const char* section,
                       uint32_t usable = kMaxLutElements);
    // Reads "[red]", "[green]" and "[blue]" into the three tables; 0, or the first failing table's -1.
    int getLutFromFile(const char* filename, LookupTable_s* red, LookupTable_s* green, LookupTable_s* blue);

  private:
    bool setOpenFile(const char* filename, bool readOnly);
    void closeFile();
    int writeLutFileHeader(const char* text);
    int writeIntInt(int key, int value, const char* separator);
    int writeTable(const LookupTable_s* lut);
    int parseIntKey(const char* key, int& value, const char* separator, const char* section);
    // Fills the entries of `section` below nbElement; the count of those filled below `usable`, or 0 when
    // one of those has a value beyond 32 bits.
    uint32_t parseIntInt(uint32_t* lutTable, uint32_t nbElement, const char* section, uint32_t usable);

    FILE* mConfigFile = nullptr;          // the file held for reading
    vexa::textfile::ReplacingFile mSave;  // the file of a save, until commitSaveFile
    bool mWriteFailed = false;
};
