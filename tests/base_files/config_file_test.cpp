/*
 * Checks how the applet saves and loads configuration files, and how Fg_ConfigFileParser reads
 * keys from them. A save writes kHeader, then whatever sections the applet's onSave hook writes,
 * and replaces the target only when the save completes. A load refuses bad names, non-regular or
 * oversized files and headers that do not match the applet before it calls onLoad. Both hooks run
 * while the applet's lock is held, and the tests probe that lock from a second thread. Each test
 * gets a fresh ScratchDir and FileTestApplet from the fixture, and sets onSave or onLoad before
 * calling Fg_saveConfig or Fg_loadConfig.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "config_file_parser.h"
#include "file_test_support.h"
#include "test_applet.h"
#include "vexa/fg_errors.h"

namespace {

using filetest::readFile;
using filetest::writeFile;

// A key name of a letter and a number ("K7"), built by appending (GCC 12 at -O3 reports a false overlap for
// a literal prepended to a temporary string).
std::string numbered(char letter, size_t number) {
    // Example: numbered('D', 10) gives "D10". The locale test uses it for its keys, and the
    // lookup-order test uses it for K0 to K13.
    std::string key(1, letter);
    return key.append(std::to_string(number));
}

// The exact text a save puts before any section, so every expected file starts with it. The load
// tests also use it as a header that passes the checks: Hersteller is present, Typ matches this
// applet, and AktivePort sits in the header section in the first column.
const std::string kHeader =
    "[Kamerasektion]\n"
    "\n"
    "ConfigFileVersion=2.0;\n"
    "Hersteller='Corvane GmbH';\n"
    "Typ='Grab4x1FrameMono8';\n"
    "Version='2.4';\n"
    "LoadAppletId=0;\n"
    "AktivePort=0;\n";

class ConfigFileTest : public ::testing::Test {
  protected:
    // Maps a base name into the scratch directory. The header test passes "" to remove and
    // recreate that directory, and the in-place test passes "" to chmod it.
    std::string name(const std::string& base = "cam.qcf") const { return dir.path(base); }
    // A parser reading `text` from a fresh file.
    std::unique_ptr<Fg_ConfigFileParser> reader(const std::string& text) {
        // Every call writes the same read.qcf. A parser made earlier keeps its answers only
        // because it reads the file when it is constructed, which the rewrite test below relies
        // on.
        const std::string file = name("read.qcf");
        writeFile(file, text);
        return std::make_unique<Fg_ConfigFileParser>(nullptr, file.c_str(), true);
    }
    // Tries the applet's lock with a zero timeout on a thread started by std::launch::async, and
    // releases it at once if taken; .get() waits for that thread. Inside a hook, false means the
    // save or load holds the lock. After the call returns, true means the lock was released.
    bool otherThreadGetsLock() {
        return std::async(std::launch::async,
                          [&] {
                              const bool got = applet.lock.try_enter(0);
                              if (got) {
                                  applet.lock.leave();
                              }
                              return got;
                          })
            .get();
    }

    filetest::ScratchDir dir;
    FileTestApplet applet;
};

TEST_F(ConfigFileTest, SaveWritesHeaderThenTheAppletsSectionsUnderTheParameterLock) {
    bool lockHeld = false;
    applet.onSave = [&](Fg_ConfigFileParser& p) {
        // Records, from inside the save, whether another thread was kept out of the lock.
        lockHeld = !otherThreadGetsLock();
        p.writeConfigFileByPort(0);
        p.writeConfigFileIntKey("FG_WIDTH", -1024);
        // With the default digits this value is written as "1000", as the expected text below
        // shows.
        p.writeConfigFileDoubleKey("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 999.9999999999999);
        // The value is written in quotes, and the section-reader test shows a quoted ';' is read
        // back as part of the value.
        p.writeConfigFile("FG_LUT_CUSTOM_FILE", "/data/a;b.lut");
        // Starts the "[Port B]" section, so the two keys after it land there.
        p.writeConfigFilePortB();
        // The largest uint64_t is written in all 20 digits, 18446744073709551615.
        p.writeConfigFileUInt64Key("FG_BIG", std::numeric_limits<uint64_t>::max());
        // writeConfigFileValue puts the text after '=' as given, without quotes, unlike
        // writeConfigFile.
        p.writeConfigFileValue("FG_RAW", "7");
    };
    ASSERT_EQ(applet.Fg_saveConfig(nullptr, name().c_str()), 0);
    EXPECT_TRUE(lockHeld);
    // Once the save has returned, another thread can take the lock again.
    EXPECT_TRUE(otherThreadGetsLock());
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), 0);
    EXPECT_EQ(readFile(name()), kHeader +
                                    "\n[Port A]\n"
                                    "FG_WIDTH=-1024;\n"
                                    "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=1000;\n"
                                    "FG_LUT_CUSTOM_FILE='/data/a;b.lut';\n"
                                    "\n[Port B]\n"
                                    "FG_BIG=18446744073709551615;\n"
                                    "FG_RAW=7;\n");
    // Exactly one entry: whatever the save wrote before the final file is gone.
    EXPECT_EQ(dir.entries(), 1u);  // no temporary file left beside it
}

TEST_F(ConfigFileTest, SaveRefusals) {
    struct Case {
        const char* what;
        const char* base;  // null: a null file name
        int result;
    };
    // A name is accepted only with ".qcf" in lower case, and that ending may be followed by more:
    // "cam.qcf.bak" is saved, while "cam.QCF", "cam.txt" and "cam" are refused. A missing
    // directory is refused too.
    const Case cases[] = {
        {"null name", nullptr, FG_ERR_FILE_WRITE},
        {"no extension", "cam", FG_ERR_FILE_WRITE},
        {"other extension", "cam.txt", FG_ERR_FILE_WRITE},
        {"extension in capitals", "cam.QCF", FG_ERR_FILE_WRITE},
        {"directory missing", "missing/cam.qcf", FG_ERR_FILE_WRITE},
        {"extension with a further ending", "cam.qcf.bak", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For a null name the path stays "", and access("") fails, which matches the case
        // expecting no file.
        const std::string file = c.base != nullptr ? name(c.base) : "";
        EXPECT_EQ(applet.Fg_saveConfig(nullptr, c.base != nullptr ? file.c_str() : nullptr), c.result);
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), c.result);
        // A file exists after the save exactly when the save succeeded.
        EXPECT_EQ(::access(file.c_str(), F_OK) == 0, c.result == 0);
    }
}

TEST_F(ConfigFileTest, IncompleteSaveLeavesTheOldFileWhole) {
    const std::string old = kHeader + "\n[Port A]\nFG_WIDTH=64;\n";
    writeFile(name(), old);
    applet.onSave = [](Fg_ConfigFileParser& p) {
        p.writeConfigFileByPort(0);
        p.writeConfigFileIntKey("FG_WIDTH", 128);
        p.markIncomplete();  // a key whose value could not be had
    };
    // markIncomplete makes the whole save fail with FG_ERR_FILE_WRITE, even though the key was
    // written before the mark.
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, name().c_str()), FG_ERR_FILE_WRITE);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), FG_ERR_FILE_WRITE);
    EXPECT_EQ(readFile(name()), old);
    EXPECT_EQ(dir.entries(), 1u);

    // A save that ends early through an exception leaves the old file too.
    applet.onSave = [](Fg_ConfigFileParser& p) {
        p.writeConfigFileByPort(0);
        // The exception is not caught by Fg_saveConfig; it reaches the test as an int.
        throw -100;
    };
    EXPECT_THROW(applet.Fg_saveConfig(nullptr, name().c_str()), int);
    EXPECT_EQ(readFile(name()), old);
    EXPECT_EQ(dir.entries(), 1u);
    // The lock is released even when the save leaves by an exception.
    EXPECT_TRUE(otherThreadGetsLock());

    // A complete save replaces a longer old file wholly.
    writeFile(name(), old + std::string(5000, '#'));
    applet.onSave = [](Fg_ConfigFileParser&) {};
    EXPECT_EQ(applet.Fg_saveConfig(nullptr, name().c_str()), 0);
    // An empty onSave leaves just the header.
    EXPECT_EQ(readFile(name()), kHeader);
}

TEST_F(ConfigFileTest, LoadChecksTheHeader) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file
        const char* base;  // null: a null file name
        int result;
    };
    const std::string tail = "\n[Port A]\nFG_WIDTH=64;\n";
    // The rules these cases pin down: Hersteller only has to be present, and empty quotes pass.
    // Typ must be quoted and match the applet's type exactly, case included. AktivePort must be in
    // the header section, in the first column. CRLF line ends are refused.
    const std::vector<Case> cases = {
        {"accepted", kHeader + tail, "cam.qcf", 0},
        {"extension with a further ending", kHeader + tail, "cam.qcf.old", 0},
        {"manufacturer in empty quotes",
         "[Kamerasektion]\nHersteller='';\nTyp='Grab4x1FrameMono8';\nAktivePort=0;\n", "cam.qcf", 0},
        {"missing file", "", "cam.qcf", FG_ERR_FILE_NOT_USABLE},
        {"null name", "", nullptr, FG_ERR_FILE_NOT_USABLE},
        {"extension in capitals", kHeader + tail, "cam.QCF", FG_ERR_FILE_NOT_USABLE},
        {"no extension", kHeader + tail, "cam", FG_ERR_FILE_NOT_USABLE},
        {"no manufacturer", "[Kamerasektion]\nTyp='Grab4x1FrameMono8';\nAktivePort=0;\n", "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"no type", "[Kamerasektion]\nHersteller='x';\nAktivePort=0;\n", "cam.qcf", FG_ERR_CONFIG_LOAD},
        {"type of another applet",
         "[Kamerasektion]\nHersteller='x';\nTyp='Grab2x2FrameMono8';\nAktivePort=0;\n", "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"type differing in case",
         "[Kamerasektion]\nHersteller='x';\nTyp='grab4x1framemono8';\nAktivePort=0;\n", "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"type without quotes", "[Kamerasektion]\nHersteller='x';\nTyp=Grab4x1FrameMono8;\nAktivePort=0;\n",
         "cam.qcf", FG_ERR_CONFIG_LOAD},
        {"no active port", "[Kamerasektion]\nHersteller='x';\nTyp='Grab4x1FrameMono8';\n" + tail, "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"active port only in a port section",
         "[Kamerasektion]\nHersteller='x';\nTyp='Grab4x1FrameMono8';\n\n[Port A]\nAktivePort=0;\n", "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"indented active port",
         "[Kamerasektion]\nHersteller='x';\nTyp='Grab4x1FrameMono8';\n AktivePort=0;\n", "cam.qcf",
         FG_ERR_CONFIG_LOAD},
        {"carriage-return line ends",
         "[Kamerasektion]\r\n\r\nConfigFileVersion=2.0;\r\nHersteller='x';\r\nTyp='Grab4x1FrameMono8';\r\n"
         "AktivePort=0;\r\n",
         "cam.qcf", FG_ERR_CONFIG_LOAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory is rebuilt for each case, so no file left by an earlier case is seen by
        // the missing-file or null-name cases.
        std::filesystem::remove_all(name(""));
        std::filesystem::create_directories(name(""));
        const std::string file = c.base != nullptr ? name(c.base) : "";
        // An empty text means no file is written, which gives the missing-file case.
        if (!c.text.empty()) {
            writeFile(file, c.text);
        }
        bool called = false;
        applet.onLoad = [&](Fg_ConfigFileParser&) {
            called = true;
            return true;
        };
        EXPECT_EQ(applet.Fg_loadConfig(nullptr, c.base != nullptr ? file.c_str() : nullptr), c.result);
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), c.result);
        // onLoad runs only when every check has passed.
        EXPECT_EQ(called, c.result == 0);
    }
}

// Only a regular file up to the documented size is a configuration file; nothing else is waited on or read.
TEST_F(ConfigFileTest, LoadReadsRegularFilesOfBoundedSizeOnly) {
    // NotRegularFiles makes a FIFO, a directory and a link to an endless device, each named with
    // ".qcf" so the name check alone would pass them.
    const filetest::NotRegularFiles special(dir, ".qcf");
    ASSERT_TRUE(special.ok);
    const std::string large = name("large.qcf");
    // The file is padded to one byte above kMaxReadSize, and the next one to exactly kMaxReadSize.
    // The first is refused and the second loads, so the limit is inclusive.
    ASSERT_TRUE(filetest::writeSizedFile(large, kHeader, Fg_ConfigFileParser::kMaxReadSize + 1));
    const std::string largest = name("largest.qcf");
    ASSERT_TRUE(filetest::writeSizedFile(largest, kHeader, Fg_ConfigFileParser::kMaxReadSize));

    struct Case {
        const char* what;
        std::string file;
        int result;
    };
    const Case cases[] = {
        {"a FIFO without a writer", special.fifo, FG_ERR_FILE_NOT_USABLE},
        {"a directory", special.directory, FG_ERR_FILE_NOT_USABLE},
        {"a link to an endless device", special.endless, FG_ERR_FILE_NOT_USABLE},
        {"a file above the size", large, FG_ERR_FILE_NOT_USABLE},
        {"a file of the largest size", largest, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool called = false;
        applet.onLoad = [&](Fg_ConfigFileParser&) {
            called = true;
            return true;
        };
        EXPECT_EQ(applet.Fg_loadConfig(nullptr, c.file.c_str()), c.result);
        EXPECT_EQ(applet.Fg_getLastErrorNumber(), c.result);
        EXPECT_EQ(called, c.result == 0);
        // The lock is free again after each refused load.
        EXPECT_TRUE(otherThreadGetsLock());
    }
}

// The temporary file has a short name of its own: a target name as long as the file system allows saves.
TEST_F(ConfigFileTest, SaveUnderTheLongestFileNames) {
    applet.onSave = [](Fg_ConfigFileParser& p) {
        p.writeConfigFileByPort(0);
        p.writeConfigFileIntKey("FG_WIDTH", 64);
    };
    // Whole base names of 245, 250 and 255 characters.
    for (const size_t length : {size_t{245}, size_t{250}, size_t{255}}) {
        SCOPED_TRACE(length);
        // The 'n' run is length minus 4 because ".qcf" adds 4; for 255 that is 251 'n's plus
        // ".qcf".
        const std::string file = name(std::string(length - 4, 'n') + ".qcf");
        // The first round creates the file, and the second replaces an existing one.
        for (int round = 0; round < 2; ++round) {  // created, then replaced
            ASSERT_EQ(applet.Fg_saveConfig(nullptr, file.c_str()), 0);
            EXPECT_EQ(readFile(file), kHeader + "\n[Port A]\nFG_WIDTH=64;\n");
        }
        EXPECT_EQ(applet.Fg_loadConfig(nullptr, file.c_str()), 0);
        std::filesystem::remove(file);
        // Once the target is removed the directory is empty, so neither save left a file behind.
        EXPECT_EQ(dir.entries(), 0u);
    }
}

// Where no file can be made beside an existing target that the user may write (its directory is not
// writable), the save writes the target in place, and still only when it is complete. Run in a child
// process as an unprivileged user, since a privileged one may write any directory.
TEST_F(ConfigFileTest, SaveInPlaceWhereNoFileCanBeMadeBesideTheTarget) {
    constexpr uid_t kNobody = 65534;
    // When run as root, the child gives up root for kNobody, and the target is owned by kNobody so
    // the child may still write it.
    const bool privileged = ::geteuid() == 0;
    const std::string locked = name("locked");
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    const std::string file = locked + "/cam.qcf";
    const std::string old = kHeader + "\n[Port A]\nFG_WIDTH=32;\n" + std::string(300, '#') + "\n";
    writeFile(file, old);
    if (privileged) {
        // Lets the unprivileged child pass through the scratch directory to reach locked.
        ASSERT_EQ(::chmod(name("").c_str(), 0755), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    // Mode 0555 forbids new entries in locked, while the file inside stays writable by its owner.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

    // Exit codes: 0 all as expected, 1 a complete save failed, 2 an incomplete save succeeded.
    const auto saveTwice = [&] {
        // setgid comes first because, once setuid has dropped root, the process may no longer
        // change its group. Exit code 3 marks a failed drop.
        if (privileged && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::_Exit(3);
        }
        applet.onSave = [](Fg_ConfigFileParser& p) {
            p.writeConfigFileByPort(0);
            p.writeConfigFileIntKey("FG_WIDTH", 64);
        };
        if (applet.Fg_saveConfig(nullptr, file.c_str()) != 0) {
            std::_Exit(1);
        }
        applet.onSave = [](Fg_ConfigFileParser& p) {
            p.writeConfigFileByPort(0);
            p.writeConfigFileIntKey("FG_WIDTH", 128);
            p.markIncomplete();
        };
        std::_Exit(applet.Fg_saveConfig(nullptr, file.c_str()) == FG_ERR_FILE_WRITE ? 0 : 2);
    };
    // EXPECT_EXIT runs saveTwice in a child process, so the lost privileges and the changed hooks
    // do not reach this process. The empty pattern accepts any output.
    EXPECT_EXIT(saveTwice(), ::testing::ExitedWithCode(0), "");
    // The file now holds the first save's text. The old file was longer by its '#' line, so that
    // save also cut the file to its new length. The incomplete second save changed nothing.
    EXPECT_EQ(readFile(file), kHeader + "\n[Port A]\nFG_WIDTH=64;\n");
    ::chmod(locked.c_str(), 0755);
    // Only the target is in locked, so no temporary file was made or left.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(locked), std::filesystem::directory_iterator()), 1);
}

TEST_F(ConfigFileTest, LoadReportsTheAppletsFailureAndHoldsTheLock) {
    writeFile(name(), kHeader);
    bool lockHeld = false;
    applet.onLoad = [&](Fg_ConfigFileParser&) {
        lockHeld = !otherThreadGetsLock();
        return false;
    };
    // An onLoad that returns false turns into FG_ERR_CONFIG_LOAD, both as the result and as the
    // last error.
    EXPECT_EQ(applet.Fg_loadConfig(nullptr, name().c_str()), FG_ERR_CONFIG_LOAD);
    EXPECT_EQ(applet.Fg_getLastErrorNumber(), FG_ERR_CONFIG_LOAD);
    EXPECT_TRUE(lockHeld);
    EXPECT_TRUE(otherThreadGetsLock());
}

TEST_F(ConfigFileTest, SectionReaders) {
    // At 600 characters the value is longer than kValueSize; the fixed-buffer read near the end of
    // this test refuses it.
    const std::string longValue(600, 'v');
    // Traps in this text: FG_NOTE hides "FG_HEIGHT=9;" inside a quoted value. FG_QUOTE contains an
    // inner quote. FG_EMPTY has nothing between '=' and ';'. FG_LAST ends the file right after
    // '=', with no ';' or newline.
    auto p = reader(kHeader +
                    "\n[Port A]\n"
                    "FG_WIDTH=1024;\n"
                    "FG_WIDTHX=7;\n"
                    " FG_INDENTED=5;\n"
                    "FG_NAME='a;b=c';\n"
                    "FG_QUOTE='it's';\n"
                    "FG_EMPTY=;\n"
                    "FG_GAIN=2.5;\n"
                    "FG_BIG=18446744073709551615;\n"
                    "FG_TEXT_ERROR=Error;\n"
                    "FG_LONG='" +
                    longValue +
                    "';\n"
                    "FG_NOTE='" +
                    std::string(250, 'x') +
                    "FG_HEIGHT=9;';\n"
                    "\n[Port B]\n"
                    "FG_HEIGHT=480;\n"
                    "FG_WIDTH=640;\n"
                    "FG_LAST=");
    ASSERT_TRUE(p->isOpen());

    struct IntCase {
        int port;
        const char* key;
        int result;
        int value;  // -99: unchanged
    };
    // Result 0 means found and -1 means not found, in which case v keeps -99. Port 0 is "[Port A]"
    // and port 1 is "[Port B]".
    const IntCase ints[] = {
        {0, "FG_WIDTH", 0, 1024},      {1, "FG_WIDTH", 0, 640},
        {0, "FG_WIDTHX", 0, 7},        {0, "FG_WIDT", -1, -99},  // the start of a longer key
        {0, "FG_INDENTED", -1, -99},                             // not in the first column
        {0, "FG_HEIGHT", -1, -99},  // only in the next section, or inside a value
        {1, "FG_HEIGHT", 0, 480},      {2, "FG_WIDTH", -1, -99},  // no such section
        {0, "FG_EMPTY", 0, 0},         {1, "FG_LAST", 0, 0},      // '=' ends the file
        {0, "FG_TEXT_ERROR", -1, -99}, {0, nullptr, -1, -99},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(std::string(c.key != nullptr ? c.key : "null") + " port " + std::to_string(c.port));
        int v = -99;
        EXPECT_EQ(p->parseIntKeySection(c.port, c.key, v), c.result);
        EXPECT_EQ(v, c.value);
    }

    double d = -1;
    EXPECT_EQ(p->parseDoubleKeySection(0, "FG_GAIN", d), 0);
    EXPECT_EQ(d, 2.5);
    // FG_GAIN exists only in port A, so port 1 reports -1.
    EXPECT_EQ(p->parseDoubleKeySection(1, "FG_GAIN", d), -1);
    uint64_t u = 5;
    EXPECT_EQ(p->parseUInt64KeySection(0, "FG_BIG", u), 0);
    EXPECT_EQ(u, std::numeric_limits<uint64_t>::max());
    u = 5;
    // Unlike the int reader, which set 0 for FG_EMPTY, the uint64 reader reports success and
    // leaves the value as it was.
    EXPECT_EQ(p->parseUInt64KeySection(0, "FG_EMPTY", u), 0);
    EXPECT_EQ(u, 5u);  // no number: unchanged

    struct TextCase {
        int port;
        const char* key;
        int result;
        std::string value;
    };
    // Quotes are stripped, and a missing key gives FG_ERR_KEY_NOT_FOUND with "Error" as the text.
    // Each case is checked through the std::string overload and through the pointer-and-size
    // overload.
    const TextCase texts[] = {
        {0, "FG_NAME", 0, "a;b=c"},   {0, "FG_QUOTE", 0, "it's"},
        {0, "FG_EMPTY", 0, ""},       {0, "FG_WIDTH", 0, "1024"},
        {0, "FG_LONG", 0, longValue}, {0, "FG_HEIGHT", FG_ERR_KEY_NOT_FOUND, "Error"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.key);
        std::string s;
        EXPECT_EQ(p->parseKeySection(c.port, c.key, s), c.result);
        EXPECT_EQ(s, c.value);
        std::vector<char> buffer(1024, '\0');
        EXPECT_EQ(p->parseKeySection(c.port, c.key, buffer.data(), buffer.size()), c.result);
        EXPECT_EQ(std::string(buffer.data()), c.value);
    }
    // A value longer than the caller's buffer is refused, not cut.
    char small[Fg_ConfigFileParser::kValueSize];
    // The 600-character value does not fit kValueSize, so the read is refused and the buffer holds
    // "Error".
    EXPECT_EQ(p->parseKeySection(0, "FG_LONG", small), FG_ERR_KEY_NOT_FOUND);
    EXPECT_STREQ(small, "Error");
    // A null key gives -1 here, not FG_ERR_KEY_NOT_FOUND.
    EXPECT_EQ(p->parseKeySection(0, nullptr, small), -1);
}

// The numbers a configuration load takes: the whole value a decimal number, 32 bits for an int key (a
// negative one the signed form the writer gives the values from 2^31 on, a fraction only of zeros), a finite
// double.
TEST_F(ConfigFileTest, LoadNumberReaders) {
    using Number = Fg_ConfigFileParser::Number;
    struct Case {
        const char* text;
        Number asU32;
        uint32_t u32;  // when read
        Number asDouble;
        double dbl;  // when read
    };
    // Worked cases: "-1" is read as 4294967295 and "-2147483648" as 2147483648, the unsigned form
    // of the same 32 bits. "4294967296" is out of range for 32 bits but an exact double. "1e999"
    // and "inf" overflow a double, so they are OutOfRange there, while "nan" is NotANumber. A
    // fraction is accepted for u32 only when its digits are all zeros, as in "1." and " 1.000 ".
    const Case cases[] = {
        {"640", Number::Read, 640, Number::Read, 640.0},
        {" +640 ", Number::Read, 640, Number::Read, 640.0},
        {"4294967295", Number::Read, 4294967295u, Number::Read, 4294967295.0},
        {"-1", Number::Read, 4294967295u, Number::Read, -1.0},
        {"-2147483648", Number::Read, 2147483648u, Number::Read, -2147483648.0},
        {"4294967296", Number::OutOfRange, 0, Number::Read, 4294967296.0},
        {"4294967808", Number::OutOfRange, 0, Number::Read, 4294967808.0},
        {"-2147483649", Number::OutOfRange, 0, Number::Read, -2147483649.0},
        {"99999999999999999999", Number::OutOfRange, 0, Number::Read, 1e20},
        {"1e999", Number::NotANumber, 0, Number::OutOfRange, 0},
        {"1024.0", Number::Read, 1024, Number::Read, 1024.0},
        {"1.", Number::Read, 1, Number::Read, 1.0},
        {" 1.000 ", Number::Read, 1, Number::Read, 1.0},
        {"-1.0", Number::Read, 4294967295u, Number::Read, -1.0},
        {"4294967296.0", Number::OutOfRange, 0, Number::Read, 4294967296.0},
        {"1.5", Number::NotANumber, 0, Number::Read, 1.5},
        {"1.01", Number::NotANumber, 0, Number::Read, 1.01},
        {"1e3", Number::NotANumber, 0, Number::Read, 1000.0},
        {"1.0e3", Number::NotANumber, 0, Number::Read, 1000.0},
        {"1.0px", Number::NotANumber, 0, Number::NotANumber, 0},
        {"1..0", Number::NotANumber, 0, Number::NotANumber, 0},
        {"0.0291038304567", Number::NotANumber, 0, Number::Read, 0.0291038304567},
        {"12px", Number::NotANumber, 0, Number::NotANumber, 0},
        {"0x10", Number::NotANumber, 0, Number::NotANumber, 0},
        {"+-5", Number::NotANumber, 0, Number::NotANumber, 0},
        {"inf", Number::NotANumber, 0, Number::OutOfRange, 0},
        {"nan", Number::NotANumber, 0, Number::NotANumber, 0},
        {"", Number::NotANumber, 0, Number::NotANumber, 0},
        {"Error", Number::Missing, 0, Number::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto p = reader(kHeader + "\n[Port A]\nFG_KEY=" + c.text + ";\n");
        uint32_t u = 7;
        EXPECT_EQ(p->readU32KeySection(0, "FG_KEY", u), c.asU32);
        // On anything but Read, each reader leaves its output at 7.
        EXPECT_EQ(u, c.asU32 == Number::Read ? c.u32 : 7u);
        double d = 7.0;
        EXPECT_EQ(p->readDoubleKeySection(0, "FG_KEY", d), c.asDouble);
        EXPECT_EQ(d, c.asDouble == Number::Read ? c.dbl : 7.0);
    }
    auto p = reader(kHeader + "\n[Port A]\nFG_KEY=1;\n");
    uint32_t u = 0;
    double d = 0;
    // A wrong port, a missing key and a null key all give Missing.
    EXPECT_EQ(p->readU32KeySection(1, "FG_KEY", u), Number::Missing);
    EXPECT_EQ(p->readDoubleKeySection(0, "FG_OTHER", d), Number::Missing);
    EXPECT_EQ(p->readU32KeySection(0, nullptr, u), Number::Missing);
}

TEST_F(ConfigFileTest, HeaderReaders) {
    auto p = reader(kHeader + "\n[Port A]\nFG_WIDTH=1024;\n");
    char value[Fg_ConfigFileParser::kValueSize];
    // parseKeyFromLine reads header keys and drops the quotes.
    EXPECT_EQ(p->parseKeyFromLine("Hersteller", value), 0);
    EXPECT_STREQ(value, "Corvane GmbH");
    EXPECT_EQ(p->parseKeyFromLine("Typ", value), 0);
    EXPECT_STREQ(value, "Grab4x1FrameMono8");
    // A missing header key gives FG_ERR_KEY_NOT_FOUND and the text "Error".
    EXPECT_EQ(p->parseKeyFromLine("Seriennummer", value), FG_ERR_KEY_NOT_FOUND);
    EXPECT_STREQ(value, "Error");
    int n = -1;
    EXPECT_EQ(p->parseIntKeyFromHeader("LoadAppletId", n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p->parseIntKeyFromHeader("FG_WIDTH", n), -1);  // a port's key is not a header key
}

// The file is read once, when the parser is made: rewriting it in place afterwards changes no answer. The
// first line of a key, and the first section of a name, are the ones that count.
TEST_F(ConfigFileTest, LookupsAnswerTheFileAsItWasWhenTheParserWasMade) {
    auto p = reader(kHeader +
                    "\n[Port A]\n"
                    "FG_WIDTH=1024;\n"
                    "FG_WIDTH=2048;\n"
                    "FG_NAME='first';\n"
                    "\n[Port B]\n"
                    "FG_WIDTH=640;\n"
                    "\n[Port A]\n"
                    "FG_LATER=1;\n");
    // Rewrites the file in place with a different Typ and different values. Every lookup below
    // must still answer from the text the parser read first.
    writeFile(name("read.qcf"), "[Kamerasektion]\nTyp='Other';\n\n[Port A]\nFG_WIDTH=1;\nFG_LATER=2;\n");
    ASSERT_TRUE(p->isOpen());

    struct Case {
        int port;
        const char* key;
        int result;
        int value;  // -99: unchanged
    };
    // In port A, FG_WIDTH gives 1024, not the 2048 on the line after it.
    const Case cases[] = {
        {0, "FG_WIDTH", 0, 1024},
        {1, "FG_WIDTH", 0, 640},
        {0, "FG_LATER", -1, -99},  // only in a second section of the same name
    };
    for (int round = 0; round < 2; ++round) {  // asking again gives the same answers
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " port " + std::to_string(c.port));
            int v = -99;
            EXPECT_EQ(p->parseIntKeySection(c.port, c.key, v), c.result);
            EXPECT_EQ(v, c.value);
        }
        std::string s;
        EXPECT_EQ(p->parseKeySection(0, "FG_NAME", s), 0);
        EXPECT_EQ(s, "first");
        // parseKeyFromLine also fills a std::string.
        EXPECT_EQ(p->parseKeyFromLine("Typ", s), 0);
        EXPECT_EQ(s, "Grab4x1FrameMono8");
        int n = -1;
        EXPECT_EQ(p->parseIntKeyFromHeader("LoadAppletId", n), 0);
        EXPECT_EQ(n, 0);
    }
}

// Lookups usually follow the file's order, but any order gives the same answers: the first line of a key in
// its own section, even when the key comes again further down or in the next section.
TEST_F(ConfigFileTest, LookupsInAnyOrderAnswerTheFirstLineOfTheirSection) {
    std::string text = kHeader + "\n[Port A]\n";
    // Port A gets K0 to K11, each holding its own number.
    for (int i = 0; i < 12; ++i) {
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + ";\n";
    }
    // K3=300 and K0=100 repeat earlier keys later in port A. Port B holds K5, K3 and K12, so port
    // A's keys are also present in the next section.
    text += "K3=300;\nK0=100;\n\n[Port B]\nK5=55;\nK3=33;\nK12=12;\n";
    auto p = reader(text);
    ASSERT_TRUE(p->isOpen());

    struct Case {
        const char* what;
        std::vector<int> order;  // key numbers looked up in port A, in this order
    };
    const Case cases[] = {
        {"file order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"backwards", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"with gaps", {0, 4, 9, 10, 1, 3, 11}},
        {"again and again", {3, 3, 0, 0, 3}},
        {"missing ones between", {1, 12, 2, 13, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k : c.order) {
            const std::string key = numbered('K', k);
            int v = -99;
            // K12 lies only in port B, and K13 is nowhere, so both are -1 in port A. K3 gives 3,
            // not 300.
            EXPECT_EQ(p->parseIntKeySection(0, key.c_str(), v), k < 12 ? 0 : -1) << key;
            EXPECT_EQ(v, k < 12 ? k : -99) << key;
        }
    }
    for (int round = 0; round < 2; ++round) {  // port B between lookups of port A changes nothing
        int v = -99;
        EXPECT_EQ(p->parseIntKeySection(1, "K3", v), 0);
        EXPECT_EQ(v, 33);
        EXPECT_EQ(p->parseIntKeySection(0, "K3", v), 0);
        EXPECT_EQ(v, 3);
        // K0 is in port A but not in port B, so port B reports -1 for it.
        EXPECT_EQ(p->parseIntKeySection(1, "K0", v), -1);
        EXPECT_EQ(p->parseIntKeySection(0, "K12", v), -1);
    }
}

TEST_F(ConfigFileTest, NumbersIgnoreACommaDecimalProcessLocale) {
    // Switches the process locale to one whose decimal mark is a comma; when no such locale exists
    // the test is skipped.
    filetest::CommaLocale comma;
    if (!comma.ok()) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    // The locale name is copied now, so it can be compared after both the save and the load.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    using vexa::configfile::SavedDigits;
    struct Case {
        double value;
        const char* text;
        SavedDigits digits = SavedDigits::Twelve;
    };
    // Twelve writes at most twelve significant digits: 1/3 becomes "0.333333333333" and
    // 123456789012345 becomes "1.23456789012e+14". Exact writes digits that give back the same
    // double, so 999.9999999999999 stays whole instead of becoming "1000".
    const Case cases[] = {
        {2.5, "2.5"},
        {999.9999999999999, "1000"},
        {8.0, "8"},
        {-0.125, "-0.125"},
        {1e-7, "1e-07"},
        {123456789012345.0, "1.23456789012e+14"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333"},
        {999.9999999999999, "999.9999999999999", SavedDigits::Exact},
        {1.2345678901234e-10, "1.2345678901234e-10", SavedDigits::Exact},
        {2.5, "2.5", SavedDigits::Exact},
    };
    applet.onSave = [&](Fg_ConfigFileParser& p) {
        p.writeConfigFileByPort(0);
        for (size_t i = 0; i < std::size(cases); ++i) {
            p.writeConfigFileDoubleKey(numbered('D', i).c_str(), cases[i].value, cases[i].digits);
        }
    };
    ASSERT_EQ(applet.Fg_saveConfig(nullptr, name().c_str()), 0);
    const std::string text = readFile(name());
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each line must appear with a '.' decimal point despite the comma locale.
        EXPECT_NE(text.find("D" + std::to_string(i) + "=" + cases[i].text + ";\n"), std::string::npos)
            << cases[i].text;
    }
    std::vector<double> read(std::size(cases), -1.0);
    applet.onLoad = [&](Fg_ConfigFileParser& p) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Any key that fails to read makes the load fail.
            if (p.parseDoubleKeySection(0, numbered('D', i).c_str(), read[i]) != 0) {
                return false;
            }
        }
        return true;
    };
    ASSERT_EQ(applet.Fg_loadConfig(nullptr, name().c_str()), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        double expected = 0;
        // from_chars does not depend on the locale, so the value read back must equal the double
        // of the written text; for example, "1000" gives 1000, not 999.9999999999999.
        std::from_chars(cases[i].text, cases[i].text + std::strlen(cases[i].text), expected);
        EXPECT_EQ(read[i], expected) << cases[i].text;
    }
    // Checks the first value directly as well, without relying on from_chars.
    EXPECT_EQ(read[0], 2.5);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);  // the process locale is left alone
}

}  // namespace
