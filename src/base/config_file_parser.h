// Fg_ConfigFileParser: reader and writer of configuration files (".qcf").
//
// File layout: a header section "[Kamerasektion]" with the version line and the identity keys, then one
// section per camera port, "[Port A]" for port 0 up to "[Port D]" for port 3. Key lines start in the first
// column: quoted text "key='value';" or plain value "key=value;". Numbers are written and read in the C
// locale whatever the process locale is; doubles carry 12 significant digits.
//
// Reading: the constructor reads the whole file once and indexes its sections and keys; every lookup is
// answered from memory (a port's section is found once, a key by a binary search of its section's sorted
// keys). Lines may be of any length. A key is searched only inside its own section: from the section's line
// to the next section line (a line whose first non-blank character is '['). A quoted value ends at its
// closing quote, so it may hold ';' and '='.
//
// Writing: setSaveFile starts a save that replaces the target only when commitSaveFile finds it complete
// (vexa::textfile::ReplacingFile: a temporary file beside the target, renamed over it, or the target written
// in place where a rename would change what it is or cannot be done). A parser destroyed without a commit
// writes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "replacing_file.h"
#include "saved_double.h"
#include "text_file_lines.h"
#include "vexa/fg_errors.h"

class Fg_Log;

class Fg_ConfigFileParser {
  public:
    static constexpr const char* CameraSectionText = "[Kamerasektion]\n";
    static constexpr const char* ConfigFileVersionText = "\nConfigFileVersion=2.0;\n";
    // Size of the value buffer that the char* readers assume when none is given.
    static constexpr size_t kValueSize = 256;
    // Largest configuration file that is read (16 MiB); a larger one is not opened.
    static constexpr size_t kMaxReadSize = vexa::textfile::kMaxFileSize;

    // Results.
    static constexpr int kOk = FG_OK;
    static constexpr int kKeyNotFound = FG_ERR_KEY_NOT_FOUND;  // parseKeyFromLine, parseKeySection
    static constexpr int kNotRead = -1;                        // typed readers; a null key
    static constexpr int kWriteFailed = FG_ERR_FILE_WRITE;     // writers

    // Opens `filename` for reading (read-only, or "r+" when readOnly is false) when it names a configuration
    // file that exists as a regular file of at most kMaxReadSize bytes, and reads it; otherwise (also for a
    // FIFO, a device or a directory, which are never waited on) the parser holds no file. A read-only parser
    // closes the file once it is read; an "r+" parser keeps it and reads it again after a write. The log may
    // be null.
    Fg_ConfigFileParser(Fg_Log* lFg_Log, const char* filename, bool readOnly);
    Fg_ConfigFileParser(const Fg_ConfigFileParser&) = delete;
    Fg_ConfigFileParser& operator=(const Fg_ConfigFileParser&) = delete;
    // Flushes and closes the held file; an uncommitted save file is removed.
    ~Fg_ConfigFileParser();

    // An error line "<text> >> <detail> >> <value>" in the log, when the parser has one.
    void logError(const char* text, const char* detail, int value);

    // True when the name is not null and contains ".qcf" anywhere.
    static bool checkFileType(const char* fileName);
    // True when the file can be opened for reading.
    static bool checkFileExist(const char* filename);
    bool isOpen() const { return mConfigFile != nullptr || mHoldsText || mSave.isOpen(); }

    // Saving. setSaveFile: false for a name without ".qcf" or one that cannot be saved to.
    bool setSaveFile(const char* filename);
    // Marks the save as incomplete (a key that could not be written); commitSaveFile then refuses.
    void markIncomplete() { mIncomplete = true; }
    // False once a write failed or markIncomplete was called.
    bool isComplete() const { return !mIncomplete && !mWriteFailed; }
    // Finishes the save: writes the text through a temporary file renamed over the target, or in place.
    // False, with the target untouched and no temporary file left, when the save is incomplete or any step
    // fails.
    bool commitSaveFile();

    // Writers: 0, or -5001 when nothing is open or the line could not be written (the save is then
    // incomplete). Lines are buffered: a failure of the file may show at a later line or only at
    // commitSaveFile, which then refuses. A null text value is written as the empty text.
    int writeConfigFileHeader();
    int writeConfigFile(const char* key, const char* value);        // key='value';
    int writeConfigFileValue(const char* key, const char* value);   // key=value;
    int writeConfigFileIntKey(const char* key, int value);          // %d
    int writeConfigFileUInt64Key(const char* key, uint64_t value);  // %llu
    // %.12g, or with SavedDigits::Exact the fewest digits from 12 up to 17 that read back exactly.
    int writeConfigFileDoubleKey(
        const char* key, double value,
        vexa::configfile::SavedDigits digits = vexa::configfile::SavedDigits::Twelve);
    int writeConfigFileByPort(int port);  // "\n[Port X]\n"
    int writeConfigFilePortA() { return writeConfigFileByPort(0); }
    int writeConfigFilePortB() { return writeConfigFileByPort(1); }

    // The value of the first line of the file that contains `key`: the second token when the line is
    // split at '=' and '\''. 0, or -8000 with the value "Error" when no line qualifies. The char* form
    // writes at most valueSize bytes including the terminator; a value that does not fit gives -8000.
    int parseKeyFromLine(const char* key, char* value, size_t valueSize = kValueSize);
    int parseKeyFromLine(const char* key, std::string& value);

    // Conversions in the C locale; always 0. getIntValue: leading decimal integer (0 when none);
    // getUInt64Value: leaves `value` unchanged when the text holds no number; getDoubleValue: leading
    // floating-point number (0 when none).
    static int getIntValue(const char* text, int& value);
    static int getUInt64Value(const char* text, uint64_t& value);
    static int getDoubleValue(const char* text, double& value);

    // Typed key of the header section; 0, or -1 with `value` unchanged.
    int parseIntKeyFromHeader(const char* key, int& value);

    // Keys of a port's section. Typed: 0, or -1 (null key, key not found in the section) with `value`
    // unchanged. Text: 0, -1 for a null key, or -8000 with "Error" (char* form) when the key is not in the
    // section or its value does not fit valueSize bytes.
    int parseIntKeySection(int port, const char* key, int& value);
    int parseUInt64KeySection(int port, const char* key, uint64_t& value);
    int parseDoubleKeySection(int port, const char* key, double& value);
    int parseKeySection(int port, const char* key, char* value, size_t valueSize = kValueSize);
    int parseKeySection(int port, const char* key, std::string& value);

    // How a port's key holds a number, as a configuration load takes it: Read, Missing (no key, or its value
    // holds "Error", as for the typed readers' -1), NotANumber (its text, blanks around it aside, is no
    // decimal number of the reader's kind) or OutOfRange (a number beyond the type's range).
    enum class Number { Read, Missing, NotANumber, OutOfRange };
    // The key's value as a 32-bit number, `value` changed only when Read: a decimal integer from 0 to
    // 4294967295, or from -2147483648 to -1 for the values from 2^31 on, as writeConfigFileIntKey writes
    // them; the integer may carry a fraction of zeros ("1024.0", "1.", "-1.000"). Any other fraction, and an
    // exponent, is NotANumber.
    Number readU32KeySection(int port, const char* key, uint32_t& value);
    // The key's value as a finite double, `value` changed only when Read.
    Number readDoubleKeySection(int port, const char* key, double& value);

    // "[Port " + ('A' + port) + "]".
    static std::string getPortString(int port);

  private:
    // A key line of a section: the key (the text before its '='), the text after that '=' and the key's hash.
    struct KeyLine {
        std::string_view key;
        std::string_view rest;
        size_t hash;
    };
    // A section of the file read: its section line (line feed included), the lines after it up to the
    // next section line, and the key lines of those lines in file order (of equal keys only the first line).
    // Lookups mostly follow the file's order, so each starts where the last one ended; any other key is
    // found through its hash.
    struct Section {
        std::string_view line;
        std::string_view body;
        std::vector<KeyLine> keys;
        std::vector<uint32_t> byHash;  // indices into keys, sorted by hash
        size_t next = 0;               // the key line after the last one found
    };
    // Ports whose section is remembered once found ("[Port A]" to "[Port Z]").
    static constexpr int kRememberedPorts = 26;
    static constexpr int kSectionUnknown = -2;
    static constexpr int kNoSection = -1;

    bool readContents(int fd);
    void refreshContents();
    void clearContents();
    Section* findSection(std::string_view subsection);
    Section* portSection(int port);
    static void indexKeys(Section& section);
    static bool findValue(Section* section, const char* key, std::string_view& value);
    int parseKey(Section* section, const char* key, std::string& value);
    static int parseIntKey(Section* section, const char* key, int& value);
    static int parseUInt64Key(Section* section, const char* key, uint64_t& value);
    static int parseDoubleKey(Section* section, const char* key, double& value);
    // The number text of a port's key for the load's readers; false when the key is missing or holds "Error".
    bool findNumberText(int port, const char* key, std::string_view& text);
    int writeLine(const char* a, const char* b, const char* c, const char* d);

    FILE* mConfigFile = nullptr;
    Fg_Log* mFg_Log = nullptr;
    vexa::textfile::ReplacingFile mSave;  // the file of a save, until commitSaveFile
    bool mWriteFailed = false;
    bool mIncomplete = false;
    std::string mText;                                  // the file read; the sections point into it
    std::vector<Section> mSections;                     // in file order
    std::array<int, kRememberedPorts> mPortSections{};  // index into mSections, kNoSection or kSectionUnknown
    bool mHoldsText = false;                            // a file was opened for reading
    bool mUpdateMode = false;                           // "r+": writes go to the file read
    bool mTextStale = false;                            // "r+": written since it was read
};
