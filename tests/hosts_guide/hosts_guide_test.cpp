// The guide for hosts (docs/HOSTS.md) against the applets on the stand-in host: each error code of its table
// is provoked through the exports as its meaning says, each Info answer it shows is Grab2x2FrameMono8's (the
// colour and DMA data type answers every applet's), the file lines it shows are lines of the files the applet
// writes and reads, the records it says refuse a write kept for another mode (or read back the value in
// force) are exactly those of every applet, and the shading coefficients and the 64-bit reads behave as its
// sentences say. A code, an Info row or a
// file line added to the guide without a case here fails the test, as does a case whose code the guide no
// longer names.
//
// The shading coefficients are read from the images the applets hand their design, kept in memory
// (coefficient_images.h).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "coefficient_images.h"
#include "product_applets.h"
#include "resource_limit.h"
#include "temp_file.h"
#include "text_files.h"
#include "vexa/fg_errors.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::AppletTest;
using vexa::test::coefficientImages;
using vexa::test::readFile;
using vexa::test::TempFile;

constexpr const char* kApplet = "Grab2x2FrameMono8";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the guide's part under `heading` (a "## " or "### " line), up to the next heading of any
// level.
std::vector<std::string> guidePart(const std::string& heading) {
    const std::vector<std::string> lines = linesOf(readFile(VEXA_HOSTS_GUIDE));
    std::vector<std::string> part;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind("#", 0) == 0) {
            if (inside)
                break;
            inside = line == heading;
            continue;
        }
        if (inside)
            part.push_back(line);
    }
    EXPECT_FALSE(part.empty()) << "no part \"" << heading << "\" in the guide";
    return part;
}

// The text of a part as one line: its lines joined, every run of blanks one blank.
std::string partText(const std::string& heading) {
    std::string text;
    for (const std::string& line : guidePart(heading)) {
        for (char c : line + " ")
            if (c != ' ' || (!text.empty() && text.back() != ' '))
                text += c;
    }
    return text;
}

// The table rows of a part, split into their cells.
std::vector<std::vector<std::string>> tableRows(const std::vector<std::string>& part) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : part) {
        if (line.rfind("| `", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        rows.push_back(cells);
    }
    return rows;
}

// The integers of the first place in `text` (or of its start only, with `atStart`) that reads as `pattern`,
// in which each "{}" stands for an integer: digits with an optional minus. Null when no place does. (Plain
// text matching: GCC 12's sanitizer build refuses to compile std::regex.)
std::optional<std::vector<long>> readsAs(const std::string& text, const std::string& pattern,
                                         bool atStart = false) {
    std::vector<std::string> literals;
    for (size_t from = 0;;) {
        const size_t hole = pattern.find("{}", from);
        literals.push_back(pattern.substr(from, hole == std::string::npos ? std::string::npos : hole - from));
        if (hole == std::string::npos)
            break;
        from = hole + 2;
    }
    for (size_t start = 0; start <= text.size() && (start == 0 || !atStart); ++start) {
        std::vector<long> numbers;
        size_t pos = start;
        bool matches = true;
        for (size_t i = 0; matches && i < literals.size(); ++i) {
            matches = text.compare(pos, literals[i].size(), literals[i]) == 0;
            pos += literals[i].size();
            if (!matches || i + 1 == literals.size())
                continue;
            size_t end = pos + (pos < text.size() && text[pos] == '-' ? 1 : 0);
            const size_t digits = end;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            matches = end > digits;
            if (matches)
                numbers.push_back(std::stol(text.substr(pos, end - pos)));
            pos = end;
        }
        if (matches)
            return numbers;
    }
    return std::nullopt;
}

// The `quoted` words of a cell.
std::vector<std::string> quotedWords(const std::string& cell) {
    std::vector<std::string> words;
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        words.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return words;
}

// The first indented block (lines of four blanks, blank lines inside it kept) of a part.
std::vector<std::string> indentedBlock(const std::vector<std::string>& part) {
    std::vector<std::string> block;
    for (const std::string& line : part) {
        if (line.rfind("    ", 0) == 0)
            block.push_back(line.substr(4));
        else if (!block.empty() && !line.empty())
            break;
        else if (!block.empty())
            block.push_back("");
    }
    while (!block.empty() && block.back().empty()) block.pop_back();
    return block;
}

// The parameter records of a port (groups left out), read in place.
std::vector<const RegisterInfo*> parameterRecords(Fg_Struct* fg, int port) {
    std::vector<const RegisterInfo*> records;
    std::function<void(const RegisterInfo*)> walk = [&](const RegisterInfo* r) {
        if (r->format != REG_FORMAT_GROUP) {
            records.push_back(r);
            return;
        }
        for (int i = 0; i < r->u.gReg.nrOfElements; ++i) walk(r->u.gReg.elements[i]);
    };
    for (const RegisterInfo* top = Fg_getParameterInfo(fg, port); top != nullptr; top = top->next) walk(top);
    return records;
}

// ---- Error codes ----

struct Provoke {
    const char* what;
    // Returns the code the call gave; null when another suite provokes the code (named in `what`).
    std::function<int()> call;
};

int idOf(AppletSession& g, const char* name) {
    return Fg_getParameterIdByName(g.fg, name);
}

int setU32(AppletSession& g, const char* name, uint32_t value, int port = 0) {
    return Fg_setParameterWithType(g.fg, idOf(g, name), &value, port, FG_PARAM_TYPE_UINT32_T);
}

int setDouble(AppletSession& g, const char* name, double value, int port = 0) {
    return Fg_setParameterWithType(g.fg, idOf(g, name), &value, port, FG_PARAM_TYPE_DOUBLE);
}

// A software trigger on port 0 in software trigger mode, with the trigger in `state`.
int softwareTrigger(AppletSession& g, uint32_t state) {
    if (setU32(g, "FG_AREATRIGGERMODE", 4) != 0 || setU32(g, "FG_TRIGGERSTATE", state) != 0)
        return 1;
    return setU32(g, "FG_SENDSOFTWARETRIGGER", 1);
}

std::map<int, Provoke> provokingCases(AppletSession& g) {
    return {
        {0, {"a width in range and step", [&] { return setU32(g, "FG_WIDTH", 1024); }}},
        {FG_ERR_SHADING_ALLOC,
         {"a shading object for a port out of range",
          [&] { return Fg_AllocShading(g.fg, 0, 2) == nullptr ? Fg_getLastErrorNumber(g.fg) : 0; }}},
        {FG_ERR_NOT_AVAILABLE,
         {"a write of a read-only parameter", [&] { return setU32(g, "FG_HAP_FILE", 1); }}},
        {FG_ERR_SOFTWARE_TRIGGER_BUSY,
         {"a software trigger while the generator has not reached its maximum",
          [&] {
              const std::string path = "Device1_Process" +
                                       std::to_string(vexa::test::triggerProcessOf(g.fg)) +
                                       "_Trigger_TriggerCam0_Generators_Generator_MaximumReached_Status";
              GrabTest_PresetU32(path.c_str(), 0);
              return softwareTrigger(g, 0);
          }}},
        {FG_ERR_INIT_FAILED,
         {"a start whose design file cannot be loaded",
          [] {
              setenv("__VEXA_FORCE_EXTERNAL_HAP", "1", 1);
              AppletSession other(kApplet, 0);
              unsetenv("__VEXA_FORCE_EXTERNAL_HAP");
              return other.fg == nullptr ? other.err : 0;
          }}},
        {FG_ERR_BUFFER_TOO_SMALL,
         {"a description into a buffer of one byte",
          [&] {
              char one = 0;
              size_t size = 1;
              return Fg_getParameterInfoXML(g.fg, 0, &one, &size);
          }}},
        {FG_ERR_INVALID_GRABBER,
         {"a grabber structure no start handed out",
          [] {
              Fg_Struct none{};
              uint32_t v = 0;
              return Fg_getParameterWithType(&none, 100, &v, 0, FG_PARAM_TYPE_UINT32_T);
          }}},
        {FG_ERR_NOT_ENOUGH_MEMORY, {"base_wrapper_entry_points_test (allocations made to fail)", nullptr}},
        {FG_ERR_DLL_NOT_LOADED,
         {"a start of an applet library that is not there",
          [] {
              AppletSession none("NoSuchApplet", 0);
              return none.fg == nullptr ? none.err : 0;
          }}},
        {FG_ERR_INVALID_PARAMETER,
         {"a name no parameter has", [&] { return Fg_getParameterIdByName(g.fg, "FG_NO_SUCH_NAME"); }}},
        {FG_ERR_INVALID_CONFIGURATION,
         {"the description of a port without records",
          [&] {
              size_t size = 0;
              return Fg_getParameterInfoXML(g.fg, 3, nullptr, &size);
          }}},
        {FG_ERR_FILE_NOT_USABLE,
         {"a configuration file that is not there",
          [&] { return Fg_loadConfig(g.fg, "/tmp/hosts-guide-no-such-file.qcf"); }}},
        {FG_ERR_PULSE_TOO_LONG_0,
         {"a downscale that makes a pulse longer than the trigger period",
          [&] {
              setU32(g, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 4);
              setDouble(g, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", 400000.0);
              return setU32(g, "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 1);
          }}},
        {FG_ERR_PULSE_TOO_LONG_1,
         {"a pulse width longer than the trigger period",
          [&] { return setDouble(g, "FG_TRIGGER_PULSEFORMGEN0_WIDTH", 200000.0); }}},
        {FG_ERR_NOT_IMPLEMENTED,
         {"an Info code the applet does not answer",
          [] {
              return GrabHost_Info(kApplet, nullptr, static_cast<AppletInfos>(12345), 0, 0, nullptr, nullptr);
          }}},
        {FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE,
         {"a software trigger in the generator mode",
          [&] {
              setU32(g, "FG_AREATRIGGERMODE", 1);
              return setU32(g, "FG_SENDSOFTWARETRIGGER", 1);
          }}},
        {FG_ERR_SOFTWARE_TRIGGER_NOT_ACTIVE,
         {"a software trigger in the asynchronous stop", [&] { return softwareTrigger(g, 1); }}},
        {FG_ERR_CONFIG_LOAD,
         {"a configuration file of another applet, or without a Hersteller or an AktivePort line, or with a "
          "key missing from a port",
          [&] {
              const std::string name = "/tmp/hosts-guide-" + std::to_string(getpid()) + ".qcf";
              if (Fg_saveConfig(g.fg, name.c_str()) != 0)
                  return 1;
              const std::string saved = readFile(name);
              int result = FG_ERR_CONFIG_LOAD;
              for (const auto& [key, value] :
                   {std::pair<const char*, const char*>{"Typ", "'Grab4x1FrameMono8'"},
                    {"Hersteller", nullptr},
                    {"AktivePort", nullptr},
                    {"FG_WIDTH", nullptr}}) {
                  vexa::test::writeFile(name, vexa::test::withKey(saved, key, value));
                  const int rc = Fg_loadConfig(g.fg, name.c_str());
                  EXPECT_EQ(rc, FG_ERR_CONFIG_LOAD) << key;
                  result = rc != FG_ERR_CONFIG_LOAD ? rc : result;
              }
              std::remove(name.c_str());
              return result;
          }}},
        {FG_ERR_FILE_WRITE,
         {"a configuration saved into a folder that is not there",
          [&] { return Fg_saveConfig(g.fg, "/tmp/hosts-guide-no-such-folder/x.qcf"); }}},
        {FG_ERR_VALUE_REJECTED, {"a width of 0", [&] { return setU32(g, "FG_WIDTH", 0); }}},
        {FG_ERR_STEP, {"a width off its step", [&] { return setU32(g, "FG_WIDTH", 1025); }}},
    };
}

class HostsGuide : public AppletTest {};

TEST_F(HostsGuide, EveryErrorCodeOfTheTableIsProvokedThroughTheHost) {
    std::set<int> named;
    for (const auto& row : tableRows(guidePart("## Error codes")))
        for (const std::string& code : quotedWords(row[0])) named.insert(std::stoi(code));
    ASSERT_FALSE(named.empty());

    for (int code : named) {
        // Each case on a fresh start.
        GrabTest_Reset();
        AppletSession g(kApplet, 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        const auto cases = provokingCases(g);
        if (code == *named.begin()) {
            std::set<int> provoked;
            for (const auto& c : cases) provoked.insert(c.first);
            EXPECT_EQ(named, provoked) << "the guide's codes and this test's cases differ";
        }
        const auto it = cases.find(code);
        if (it == cases.end() || !it->second.call)
            continue;
        EXPECT_EQ(it->second.call(), code) << it->second.what;
    }
}

// ---- Info ----

const std::map<std::string, AppletInfos>& infoCodes() {
    static const std::map<std::string, AppletInfos> codes = {
        {"GET_ISCAM_COLOR", GET_ISCAM_COLOR},
        {"GET_IS_SMART_DESIGN", GET_IS_SMART_DESIGN},
        {"GET_PNG_ICON", GET_PNG_ICON},
        {"GET_EMBEDDED_HAP", GET_EMBEDDED_HAP},
        {"GET_HAP_ID", GET_HAP_ID},
        {"GET_BITSTREAM_ID", GET_BITSTREAM_ID},
        {"GET_IS_ADVANCED_BASIC_DESIGN", GET_IS_ADVANCED_BASIC_DESIGN},
        {"GET_NR_OF_PORTS", GET_NR_OF_PORTS},
        {"GET_NR_OF_CAMS", GET_NR_OF_CAMS},
        {"GET_NR_OF_DMAS", GET_NR_OF_DMAS},
        {"GET_VERSION", GET_VERSION},
        {"GET_HAP_NAME", GET_HAP_NAME},
        {"GET_BOARD_TYPE", GET_BOARD_TYPE},
        {"GET_PX_TYPE", GET_PX_TYPE},
        {"GET_IS_CUSTOM", GET_IS_CUSTOM},
        {"GET_IS_AREA", GET_IS_AREA},
        {"GET_IS_MEDIUM", GET_IS_MEDIUM},
        {"GET_IS_FULL", GET_IS_FULL},
        {"GET_INFO_DESCRIPTION", GET_INFO_DESCRIPTION},
        {"GET_INFO_CATEGORY", GET_INFO_CATEGORY},
        {"GET_INFO_TAGS", GET_INFO_TAGS},
        {"GET_INFO_DEVICE_HANDLE", GET_INFO_DEVICE_HANDLE},
        {"GET_INFO_DESIGN_HANDLE", GET_INFO_DESIGN_HANDLE},
        {"GET_INFO_FRIENDLY_NAME", GET_INFO_FRIENDLY_NAME},
        {"GET_INFO_VERSIONSTRING", GET_INFO_VERSIONSTRING},
        {"GET_INFO_VERSIONSTRING_DETAIL", GET_INFO_VERSIONSTRING_DETAIL},
        {"GET_INFO_RESOLVE_ENUM", GET_INFO_RESOLVE_ENUM},
        {"GET_INFO_NR_OF_PROCESSES", GET_INFO_NR_OF_PROCESSES},
        {"GET_INFO_NR_OF_PROCESS_CHANNELS", GET_INFO_NR_OF_PROCESS_CHANNELS},
        {"GET_INFO_NR_OF_PROCESS_CAMERAS", GET_INFO_NR_OF_PROCESS_CAMERAS},
        {"GET_INFO_PROCESS_CHANNEL_DMA", GET_INFO_PROCESS_CHANNEL_DMA},
        {"GET_INFO_PROCESS_CAMERA_PORT", GET_INFO_PROCESS_CAMERA_PORT},
        {"GET_INFO_DMA_DIRECTION", GET_INFO_DMA_DIRECTION},
        {"GET_INFO_DMA_DATATYPE", GET_INFO_DMA_DATATYPE},
    };
    return codes;
}

// Each row of the Info table: every code it names answers as its last cell shows for Grab2x2FrameMono8 (a
// number, a "text", any text, data with its size, a handle of the start), and where the answer names -2070,
// an argument out of range (process and DMA 2, an unknown enumeration name) gets it.
TEST_F(HostsGuide, EveryInfoAnswerOfTheTableIsTheApplets) {
    // The handles are null before the first start of the process, the last start's after it.
    for (AppletInfos code : {GET_INFO_DEVICE_HANDLE, GET_INFO_DESIGN_HANDLE}) {
        void* handle = &handle;
        EXPECT_EQ(GrabHost_Info(kApplet, nullptr, code, 0, 0, &handle, nullptr), 0);
        EXPECT_EQ(handle, nullptr) << code;
    }
    AppletSession started(kApplet, 0);
    ASSERT_NE(started.fg, nullptr) << started.err;
    std::set<std::string> shown;
    for (const auto& row : tableRows(guidePart("## Info"))) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        const std::string& answer = row[1];
        const std::string& example = row[2];
        for (const std::string& name : quotedWords(row[0])) {
            SCOPED_TRACE(name);
            shown.insert(name);
            const auto code = infoCodes().find(name);
            ASSERT_NE(code, infoCodes().end()) << "not an Info code";
            const bool resolve = code->second == GET_INFO_RESOLVE_ENUM;
            uint32_t size = 0;
            void* handle = nullptr;
            const void* out = nullptr;
            void* vptr = resolve               ? const_cast<char*>("FG_ON")
                         : example == "handle" ? static_cast<void*>(&handle)
                                               : static_cast<void*>(&size);
            const int rc = GrabHost_Info(kApplet, nullptr, code->second, 0, 0, vptr, &out);
            const std::vector<std::string> words = quotedWords(example);
            const std::string word = words.size() == 1 ? words[0] : "";
            const bool number = !word.empty() && word.find_first_not_of("-0123456789") == std::string::npos;
            const bool text = word.size() >= 2 && word.front() == '"' && word.back() == '"';
            if (number) {
                EXPECT_EQ(rc, std::stoi(word));
            } else if (text) {
                ASSERT_EQ(rc, 0);
                ASSERT_NE(out, nullptr);
                EXPECT_EQ(static_cast<const char*>(out), word.substr(1, word.size() - 2));
            } else if (example == "text") {
                ASSERT_EQ(rc, 0);
                ASSERT_NE(out, nullptr);
                EXPECT_GT(std::strlen(static_cast<const char*>(out)), 0u);
            } else if (example == "data") {
                EXPECT_EQ(rc, 0);
                EXPECT_GT(size, 0u);
                EXPECT_NE(out, nullptr);
            } else if (example == "handle") {
                EXPECT_EQ(rc, 0);
                EXPECT_NE(handle, nullptr);
            } else {
                ADD_FAILURE() << "an answer this test cannot check: " << example;
            }
            if (answer.find("-2070") != std::string::npos) {
                EXPECT_EQ(GrabHost_Info(kApplet, nullptr, code->second, 2, 0,
                                        resolve ? const_cast<char*>("FG_NO_SUCH_NAME") : vptr, &out),
                          FG_ERR_INVALID_PARAMETER);
            }
        }
    }
    EXPECT_EQ(shown.size(), infoCodes().size()) << "the guide leaves Info codes out";
}

// The answer cell of the Info table's row of `code` alone; empty when there is none.
std::string infoAnswerOf(const std::string& code) {
    for (const auto& row : tableRows(guidePart("## Info")))
        if (row.size() == 3 && quotedWords(row[0]) == std::vector<std::string>{code})
            return row[1];
    return "";
}

// The GET_ISCAM_COLOR row's answer, "<n> for ... (`Applet`, ...); <n> for every other applet ...": each
// applet of the build answers the number of the part that names it, or of the part for every other applet.
TEST_F(HostsGuide, EveryAppletAnswersTheColourOfTheInfoTable) {
    const std::string answer = infoAnswerOf("GET_ISCAM_COLOR");
    ASSERT_FALSE(answer.empty()) << "no row of GET_ISCAM_COLOR alone";
    std::map<std::string, int> named;
    std::optional<int> others;
    std::istringstream parts(answer);
    for (std::string part; std::getline(parts, part, ';');) {
        const auto number =
            readsAs(part.substr(std::min(part.find_first_not_of(' '), part.size())), "{} for ", true);
        ASSERT_TRUE(number) << part;
        const int value = static_cast<int>((*number)[0]);
        for (const std::string& name : quotedWords(part)) named[name] = value;
        if (part.find("every other applet") != std::string::npos)
            others = value;
    }
    const std::vector<std::string> applets = vexa::test::productApplets();
    ASSERT_FALSE(applets.empty());
    for (const std::string& name : applets) {
        const auto it = named.find(name);
        ASSERT_TRUE(it != named.end() || others) << name << ": the guide gives no answer";
        EXPECT_EQ(GrabHost_Info(name.c_str(), nullptr, GET_ISCAM_COLOR, 0, 0, nullptr, nullptr),
                  it != named.end() ? it->second : *others)
            << name;
    }
}

// The value of each name of the DmaDataType enumeration.
const std::map<std::string, int>& dmaDataTypes() {
    static const std::map<std::string, int> types = {
        {"DMA_DATATYPE_UNDEFINED", DMA_DATATYPE_UNDEFINED},
        {"DMA_DATATYPE_BINARY", DMA_DATATYPE_BINARY},
        {"DMA_DATATYPE_GRAY8", DMA_DATATYPE_GRAY8},
        {"DMA_DATATYPE_GRAY16", DMA_DATATYPE_GRAY16},
        {"DMA_DATATYPE_BLOB", DMA_DATATYPE_BLOB},
        {"DMA_DATATYPE_GRAY8_BLOB_COMBINED", DMA_DATATYPE_GRAY8_BLOB_COMBINED},
        {"DMA_DATATYPE_GRAY16_BLOB_COMBINED", DMA_DATATYPE_GRAY16_BLOB_COMBINED},
        {"DMA_DATATYPE_GRAY8_BLOBLIGHT_COMBINED", DMA_DATATYPE_GRAY8_BLOBLIGHT_COMBINED},
        {"DMA_DATATYPE_RGB24", DMA_DATATYPE_RGB24},
        {"DMA_DATATYPE_GRAY8_16", DMA_DATATYPE_GRAY8_16},
        {"DMA_DATATYPE_RGB24_48", DMA_DATATYPE_RGB24_48},
        {"DMA_DATATYPE_GRAY8_LASERLINE_COMBINED", DMA_DATATYPE_GRAY8_LASERLINE_COMBINED},
    };
    return types;
}

// The GET_INFO_DMA_DATATYPE row's answer, "... <n> (`DMA_DATATYPE_<type>`) for `Applet`, ...; <n>
// (`DMA_DATATYPE_<type>`) for every other applet; ...": every DMA of each applet of the build answers the
// number of the part that names the applet, or of the part for every other applet, whatever output format its
// ports are set to, and each part's number is the value of the type it names.
TEST_F(HostsGuide, EveryAppletAnswersTheDmaDataTypeOfTheInfoTable) {
    const std::string answer = infoAnswerOf("GET_INFO_DMA_DATATYPE");
    ASSERT_FALSE(answer.empty()) << "no row of GET_INFO_DMA_DATATYPE alone";
    std::map<std::string, int> named;
    std::optional<int> others;
    std::istringstream parts(answer);
    for (std::string part; std::getline(parts, part, ';');) {
        part = part.substr(std::min(part.find_first_not_of(' '), part.size()));
        const auto number = readsAs(part, "{} (`DMA_DATATYPE_", true);
        if (!number)
            continue;
        const int value = static_cast<int>((*number)[0]);
        const std::vector<std::string> words = quotedWords(part);
        ASSERT_FALSE(words.empty());
        const auto type = dmaDataTypes().find(words[0]);
        ASSERT_NE(type, dmaDataTypes().end()) << words[0] << " is no DmaDataType";
        EXPECT_EQ(type->second, value) << words[0];
        for (size_t i = 1; i < words.size(); ++i)
            EXPECT_TRUE(named.emplace(words[i], value).second) << words[i] << " is named twice";
        if (part.find("every other applet") != std::string::npos)
            others = value;
    }
    ASSERT_TRUE(others) << "no part for every other applet: " << answer;
    for (const std::string& name : vexa::test::productApplets()) {
        SCOPED_TRACE(name);
        const auto it = named.find(name);
        const int expected = it != named.end() ? it->second : *others;
        GrabTest_Reset();
        AppletSession g(name.c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        const int ports = GrabHost_Info(name.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        const int dmas = GrabHost_Info(name.c_str(), nullptr, GET_NR_OF_DMAS, 0, 0, nullptr, nullptr);
        ASSERT_GT(dmas, 0);
        // Each output format of port 0's record on every port, then every DMA's answer.
        std::vector<uint32_t> formats;
        for (const RegisterInfo* r : parameterRecords(g.fg, 0))
            if (r->format == REG_FORMAT_ENUM && r->id == idOf(g, "FG_FORMAT"))
                for (int i = 0; i < r->u.eReg.nrOfElements; ++i)
                    formats.push_back(static_cast<uint32_t>(r->u.eReg.enumValues[i]));
        EXPECT_FALSE(formats.empty()) << "no output format";
        for (uint32_t format : formats) {
            for (int port = 0; port < ports; ++port)
                ASSERT_EQ(setU32(g, "FG_FORMAT", format, port), 0) << format;
            for (int dma = 0; dma < dmas; ++dma)
                EXPECT_EQ(
                    GrabHost_Info(name.c_str(), nullptr, GET_INFO_DMA_DATATYPE, dma, 0, nullptr, nullptr),
                    expected)
                    << "DMA " << dma << " with output format " << format;
        }
    }
}

// ---- The value contract ----

// A read with a 64-bit type code clears 8 bytes at the value first, also what the read would take from there:
// the index of a table entry read and the name of the description lookup.
TEST_F(HostsGuide, ASixtyFourBitReadClearsWhatItTakesFromTheValue) {
    const std::string text = partText("## The value contract");
    const auto entry = readsAs(text, "with either code reads entry {}, its `index` cleared to {}");
    const auto lookup =
        readsAs(text, "the description lookup (id {}, the name at `Value`) finds no name and answers {}");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(lookup);
    AppletSession g(kApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int lut = idOf(g, "FG_LUT_VALUE");
    const int description = static_cast<int>((*lookup)[0]);
    // Entries 0 to 3 differ from each other and from the curve of the start.
    for (uint32_t i = 0; i < 4; ++i) ASSERT_EQ(g.setEntry(lut, 40 + i, i, 0), 0);
    for (FgParamTypes type : {FG_PARAM_TYPE_INT64_T, FG_PARAM_TYPE_UINT64_T}) {
        SCOPED_TRACE(type);
        FieldParameterInt e{0xdeadbeef, 3};
        ASSERT_EQ(Fg_getParameterWithType(g.fg, lut, &e, 0, type), 0);
        EXPECT_EQ(e.value, 40 + (*entry)[0]);
        EXPECT_EQ(e.index, (*entry)[1]);
        char name[4096] = "FG_WIDTH";
        EXPECT_EQ(Fg_getParameterWithType(g.fg, description, name, 0, type), (*lookup)[1]);
    }
    // With a 32-bit code the same reads take the index and the name.
    FieldParameterInt e{0xdeadbeef, 3};
    ASSERT_EQ(Fg_getParameterWithType(g.fg, lut, &e, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(e.value, 43u);
    char name[4096] = "FG_WIDTH";
    EXPECT_EQ(Fg_getParameterWithType(g.fg, description, name, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
}

// ---- Record flags ----

// Every record of every port holds only the flags the guide's table gives: parameters access 1, 3 or 7, range
// 1 or 2, visibility 1; groups 0 in all three.
TEST_F(HostsGuide, RecordsHoldTheFlagsOfTheTable) {
    const std::vector<std::string> part = guidePart("### Record flags");
    ASSERT_NE(std::find(part.begin(), part.end(), "Groups (`REG_FORMAT_GROUP`) have 0 in all three."),
              part.end());
    AppletSession g(kApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int ports = GrabHost_Info(kApplet, nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
    std::function<void(const RegisterInfo*)> check = [&](const RegisterInfo* r) {
        SCOPED_TRACE(r->name != nullptr ? r->name : "");
        if (r->format == REG_FORMAT_GROUP) {
            EXPECT_EQ(r->accessFlags, 0);
            EXPECT_EQ(r->rangeFlags, 0);
            EXPECT_EQ(r->visibilityFlags, 0);
            for (int i = 0; i < r->u.gReg.nrOfElements; ++i) check(r->u.gReg.elements[i]);
            return;
        }
        EXPECT_TRUE(r->accessFlags == 1 || r->accessFlags == 3 || r->accessFlags == 7) << r->accessFlags;
        EXPECT_TRUE(r->rangeFlags == 1 || r->rangeFlags == 2) << r->rangeFlags;
        EXPECT_EQ(r->visibilityFlags, 1);
    };
    for (int port = 0; port < ports; ++port)
        for (const RegisterInfo* top = Fg_getParameterInfo(g.fg, port); top != nullptr; top = top->next)
            check(top);
}

// ---- Writes kept for another mode ----

bool isNumber(const RegisterInfo* r) {
    return r->format == REG_FORMAT_UINT || r->format == REG_FORMAT_ENUM || r->format == REG_FORMAT_DOUBLE;
}

// A number record's value on port 0 (NaN when the read fails).
double readNumber(AppletSession& g, const RegisterInfo* r) {
    if (r->format == REG_FORMAT_DOUBLE) {
        double v = 0.0;
        return Fg_getParameterWithType(g.fg, r->id, &v, 0, FG_PARAM_TYPE_DOUBLE) == 0 ? v : NAN;
    }
    uint32_t v = 0;
    return Fg_getParameterWithType(g.fg, r->id, &v, 0, FG_PARAM_TYPE_UINT32_T) == 0 ? v : NAN;
}

int writeNumber(AppletSession& g, const RegisterInfo* r, double value) {
    if (r->format == REG_FORMAT_DOUBLE)
        return Fg_setParameterWithType(g.fg, r->id, &value, 0, FG_PARAM_TYPE_DOUBLE);
    uint32_t v = static_cast<uint32_t>(value);
    return Fg_setParameterWithType(g.fg, r->id, &v, 0, FG_PARAM_TYPE_UINT32_T);
}

// A value other than `current` within the limits the record shows: another entry of an enumeration, the next
// step of a whole number, half-way to an end of a double's range.
std::optional<double> anotherValue(const RegisterInfo* r, double current) {
    switch (r->format) {
        case REG_FORMAT_ENUM:
            for (int i = 0; i < r->u.eReg.nrOfElements; ++i)
                if (r->u.eReg.enumValues[i] != current)
                    return r->u.eReg.enumValues[i];
            return std::nullopt;
        case REG_FORMAT_UINT: {
            const double step = std::max(1u, r->u.uiReg.steps);
            if (current + step <= r->u.uiReg.to)
                return current + step;
            if (current - step >= r->u.uiReg.from)
                return current - step;
            return std::nullopt;
        }
        case REG_FORMAT_DOUBLE:
            if (r->u.dReg.to > current)
                return (current + r->u.dReg.to) / 2;
            if (r->u.dReg.from < current)
                return (current + r->u.dReg.from) / 2;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The number records of port 0 that a mode switch turns between read-only and writable, written in the
// switch's other modes with a value they took in a mode where they are writable: those that refuse it, and
// those that take it but read back another value (the value in force). The mode switches are the writable
// enumerations, each taken through its entries from the start, and put back.
struct KeptWrites {
    std::set<std::string> refused, readInForce;
};

void addKeptWritesOf(const std::string& applet, KeptWrites& found) {
    SCOPED_TRACE(applet);
    GrabTest_Reset();
    AppletSession g(applet.c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    std::vector<const RegisterInfo*> switches;
    for (const RegisterInfo* r : parameterRecords(g.fg, 0))
        if (r->format == REG_FORMAT_ENUM && (r->accessFlags & 2) != 0 && r->u.eReg.nrOfElements > 1)
            switches.push_back(r);
    for (const RegisterInfo* s : switches) {
        const double start = readNumber(g, s);
        std::vector<int> modes;
        std::map<const RegisterInfo*, std::set<int>> writableIn, readOnlyIn;
        for (int i = 0; i < s->u.eReg.nrOfElements; ++i) {
            const int mode = s->u.eReg.enumValues[i];
            if (writeNumber(g, s, mode) != 0)
                continue;
            modes.push_back(mode);
            for (const RegisterInfo* r : parameterRecords(g.fg, 0))
                ((r->accessFlags & 2) != 0 ? writableIn : readOnlyIn)[r].insert(mode);
        }
        for (const auto& [r, own] : writableIn) {
            if (r == s || !isNumber(r) || readOnlyIn.count(r) == 0)
                continue;
            // A value the record takes in one of the modes where it is writable, then the same value in each
            // other mode of the switch.
            std::optional<int> ownMode;
            double kept = 0.0;
            for (int mode : own) {
                const std::optional<double> value =
                    writeNumber(g, s, mode) == 0 ? anotherValue(r, readNumber(g, r)) : std::nullopt;
                if (value && writeNumber(g, r, *value) == 0) {
                    ownMode = mode;
                    kept = *value;
                    break;
                }
            }
            for (int mode : modes) {
                if (!ownMode || mode == *ownMode || writeNumber(g, s, mode) != 0)
                    continue;
                if (writeNumber(g, r, kept) != 0)
                    found.refused.insert(r->parameterName);
                else if (readNumber(g, r) != kept)
                    found.readInForce.insert(r->parameterName);
            }
        }
        writeNumber(g, s, start);
    }
}

// The quoted parameter names ("FG_...") of the sentences of `text` that hold `words`.
std::set<std::string> namesWhere(const std::string& text, const std::string& words) {
    std::set<std::string> names;
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find(". ", from), text.size());
        const std::string sentence = text.substr(from, end - from);
        if (sentence.find(words) != std::string::npos)
            for (const std::string& word : quotedWords(sentence))
                if (word.rfind("FG_", 0) == 0)
                    names.insert(word);
        from = end + 2;
    }
    return names;
}

// The access flags' row says which records that a mode switch makes read-only refuse a write there (its
// sentence with -6000) and which take it but read back the value in force, not the value written (its
// sentence with "read back the rate in force"): exactly those of every applet of the build, every other such
// record taking the value and reading it back.
TEST_F(HostsGuide, WritesKeptForAnotherModeAreTakenOrRefusedAsTheFlagsRowSays) {
    std::string access;
    for (const auto& row : tableRows(guidePart("### Record flags")))
        if (row.size() == 2 && row[0] == "`accessFlags`")
            access = row[1];
    ASSERT_FALSE(access.empty()) << "no row of accessFlags";
    KeptWrites found;
    for (const std::string& applet : vexa::test::productApplets()) addKeptWritesOf(applet, found);
    EXPECT_EQ(namesWhere(access, "-6000"), found.refused);
    EXPECT_EQ(namesWhere(access, "read back the rate in force"), found.readInForce);
}

// ---- Files ----

// The indented lines of a file part are a file the applet writes: the header lines up to the first port
// section as they stand at its top, every other line in the same order further on.
void expectExcerptOf(const std::vector<std::string>& excerpt, const std::string& file) {
    const std::vector<std::string> lines = linesOf(file);
    ASSERT_FALSE(excerpt.empty());
    size_t at = 0;
    bool top = true;
    for (const std::string& line : excerpt) {
        top = top && line.rfind("[Port", 0) != 0;
        if (top) {
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(lines[at], line) << "line " << at + 1 << " of the top";
            ++at;
            continue;
        }
        if (line.empty())
            continue;
        const auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), line);
        ASSERT_NE(it, lines.end()) << "\"" << line << "\" is not in the file (in this order)";
        at = static_cast<size_t>(it - lines.begin()) + 1;
    }
}

TEST_F(HostsGuide, TheConfigurationExcerptIsWhatTheAppletSaves) {
    AppletSession g(kApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::string name = "/tmp/hosts-guide-" + std::to_string(getpid()) + ".qcf";
    ASSERT_EQ(Fg_saveConfig(g.fg, name.c_str()), 0);
    expectExcerptOf(indentedBlock(guidePart("### Configuration files (`.qcf`)")), readFile(name));
    std::remove(name.c_str());
}

TEST_F(HostsGuide, TheLookupTableExcerptIsWhatTheAppletSaves) {
    AppletSession g(kApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const std::string name = "/tmp/hosts-guide-" + std::to_string(getpid()) + ".lut";
    ASSERT_EQ(g.setText(idOf(g, "FG_LUT_SAVE_FILE"), name.c_str(), 0), 0);
    const std::vector<std::string> excerpt = indentedBlock(guidePart("### Lookup-table files"));
    const std::vector<std::string> lines = linesOf(readFile(name));
    ASSERT_GE(lines.size(), excerpt.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(excerpt.size())),
              excerpt);
    EXPECT_EQ(lines.back(), "255,255;");
    std::remove(name.c_str());
}

// The guide's rules for a table file given to FG_LUT_CUSTOM_FILE: its sparse example, a short file, and the
// files it says are refused with -5001 and change nothing.
struct TableFileCase {
    const char* what;
    const char* lines;  // below "[gray]"
    int result;
    // The table afterwards, from the identity curve of the start: entry i = i except these.
    std::map<unsigned, uint32_t> changed;
};

TEST_F(HostsGuide, TableFilesLoadOrAreRefusedAsTheGuideSays) {
    std::string part;
    for (const std::string& line : guidePart("### Lookup-table files")) part += line + " ";
    ASSERT_NE(
        part.find("`nrOfElements=256;` with the two lines `0,17;` and `1,18;` sets entries 2 to 255 to 0"),
        std::string::npos);
    std::map<unsigned, uint32_t> sparse{{0, 17}, {1, 18}};
    for (unsigned i = 2; i < 256; ++i) sparse[i] = 0;
    const TableFileCase cases[] = {
        {"the guide's sparse file", "nrOfElements=256;\n0,17;\n1,18;\n", 0, sparse},
        {"a file shorter than the table", "nrOfElements=2;\n0,17;\n1,18;\n", 0, {{0, 17}, {1, 18}}},
        {"a section of letters only", "hello world\n", FG_ERR_FILE_WRITE, {}},
        {"no nrOfElements above 0", "nrOfElements=0;\n0,17;\n", FG_ERR_FILE_WRITE, {}},
        {"nrOfElements above 65536", "nrOfElements=65537;\n0,17;\n", FG_ERR_FILE_WRITE, {}},
        {"a header alone", "id=3;\nnrOfElements=256;\nformat=0;\nnumber=0;\n", FG_ERR_FILE_WRITE, {}},
        {"indices all at or above the count or below 0",
         "nrOfElements=256;\n256,5;\n-1,4;\n",
         FG_ERR_FILE_WRITE,
         {}},
        {"indices all beyond the table's size",
         "nrOfElements=4096;\n256,5;\n4095,4;\n",
         FG_ERR_FILE_WRITE,
         {}},
        {"an entry above the table's largest value",
         "nrOfElements=256;\n0,17;\n1,256;\n",
         FG_ERR_FILE_WRITE,
         {}},
    };
    for (const TableFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        AppletSession g(kApplet, 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        const TempFile file(std::string("# Lut data file v1.1\n\n\n\n[gray]\n\n") + c.lines);
        ASSERT_EQ(setU32(g, "FG_LUT_TYPE", 0), 0);
        EXPECT_EQ(g.setText(idOf(g, "FG_LUT_CUSTOM_FILE"), file.path.c_str(), 0), c.result);
        std::vector<uint32_t> entries;
        ASSERT_EQ(g.lutRun(idOf(g, "FG_LUT_VALUE"), 0, 256, 0, entries), 0);
        std::vector<uint32_t> expected(256);
        for (unsigned i = 0; i < 256; ++i) expected[i] = c.changed.count(i) != 0 ? c.changed.at(i) : i;
        EXPECT_EQ(entries, expected);
    }
}

}  // namespace

namespace {

// ---- Shading ----

// The coefficient of pixel x of line 0 of the offsets (array 0) or the gains (array 1) of port 0, in the
// images of the last hand-over: one buffer with the offsets in file 0 and the gains in file 1, or a buffer
// per array with its even columns in file 0 and its odd ones in file 1. Each coefficient takes `bytes`, low
// byte first.
uint32_t handedOver(int array, unsigned x, unsigned bytes) {
    const std::string split = "Device1_Process0_Shading_ShadingBuffer_" + std::to_string(array) +
                              "_CoefficientFile " + std::to_string(x % 2);
    const std::string whole =
        "Device1_Process0_Shading_ShadingBuffer_CoefficientFile " + std::to_string(array);
    const GrabTestWrite* splitWrite = vexa::test::lastWrite(split);
    const GrabTestWrite* w = splitWrite != nullptr ? splitWrite : vexa::test::lastWrite(whole);
    if (w == nullptr) {
        ADD_FAILURE() << "no coefficient file of array " << array;
        return 0;
    }
    const auto image = coefficientImages().find(w->text);
    if (image == coefficientImages().end()) {
        ADD_FAILURE() << "no coefficient image " << w->text;
        return 0;
    }
    const size_t at = size_t{splitWrite != nullptr ? x / 2 : x} * bytes;
    const std::vector<uint8_t>& line = image->second.rows;
    if (at + bytes > line.size()) {
        ADD_FAILURE() << "pixel " << x << " is beyond the image's line";
        return 0;
    }
    return bytes == 2 ? line[at] | uint32_t{line[at + 1]} << 8 : line[at];
}

// A coefficient range of the guide's table: the quoted from, to and step of a cell.
struct CoefficientRange {
    double from = 0.0, to = 0.0, step = 1.0;
};

CoefficientRange rangeOf(const std::string& cell) {
    const std::vector<std::string> words = quotedWords(cell);
    EXPECT_EQ(words.size(), 3u) << cell;
    if (words.size() != 3)
        return {};
    return {std::stod(words[0]), std::stod(words[1]), std::stod(words[2])};
}

// What the guide says a line value becomes: the nearest step, clamped to the range; NaN and negative values
// 0.
double stored(float value, const CoefficientRange& r) {
    if (std::isnan(value) || value < 0.0f)
        return 0.0;
    return std::clamp(std::floor(static_cast<double>(value) / r.step + 0.5) * r.step, r.from, r.to);
}

// Line values around the steps and ends of a range, beyond its ends, and not numbers at all.
std::vector<float> probes(const CoefficientRange& r) {
    const auto f = [](double v) { return static_cast<float>(v); };
    const float inf = std::numeric_limits<float>::infinity();
    return {f(r.from),
            f(r.step),
            f(0.4 * r.step),
            f(0.6 * r.step),
            f(3.4 * r.step),
            f(1.0),
            f(r.to - 0.4 * r.step),
            f(r.to),
            f(r.to + r.step),
            f(2 * r.to),
            1e30f,
            inf,
            f(-r.step),
            -1e30f,
            -inf,
            std::numeric_limits<float>::quiet_NaN()};
}

class HostsGuideShading : public AppletTest {
  protected:
    void SetUp() override {
        AppletTest::SetUp();
        coefficientImages().clear();
    }
    void TearDown() override {
        coefficientImages().clear();
        AppletTest::TearDown();
    }
};

// Each row of the guide's coefficient table: a line of offsets and gains written by hand on each applet it
// names reaches the board as the row's from, to and step say. The rows name every applet of the build with
// shading.
TEST_F(HostsGuideShading, LineValuesBecomeTheCoefficientsOfTheTable) {
    std::set<std::string> named;
    for (const auto& row : tableRows(guidePart("## Shading"))) {
        ASSERT_EQ(row.size(), 4u) << row[0];
        const unsigned bytes = row[1].rfind("16 bits", 0) == 0 ? 2u : 1u;
        const CoefficientRange offset = rangeOf(row[2]), gain = rangeOf(row[3]);
        for (const std::string& applet : quotedWords(row[0])) {
            SCOPED_TRACE(applet);
            named.insert(applet);
            GrabTest_Reset();
            coefficientImages().clear();
            AppletSession g(applet.c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
            ASSERT_NE(sm, nullptr);
            ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
            const std::vector<float> offsets = probes(offset), gains = probes(gain);
            for (unsigned x = 0; x < offsets.size(); ++x) {
                ASSERT_EQ(Shad_SetSubValueLine(g.fg, sm, static_cast<int>(x), 0, offsets[x]), 0);
                ASSERT_EQ(Shad_SetMultValueLine(g.fg, sm, static_cast<int>(x), 0, gains[x]), 0);
            }
            ASSERT_EQ(Shad_WriteActLine(g.fg, sm, 0), 0);
            ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
            for (unsigned x = 0; x < offsets.size(); ++x) {
                EXPECT_EQ(handedOver(0, x, bytes) * offset.step, stored(offsets[x], offset))
                    << "offset " << offsets[x];
                EXPECT_EQ(handedOver(1, x, bytes) * gain.step, stored(gains[x], gain)) << "gain " << gains[x];
            }
            EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
        }
    }
    for (const std::string& applet : vexa::test::productAppletsWith(1, {"_Shading_ShadingBuffer_"}))
        EXPECT_EQ(named.count(applet), 1u) << applet << " has shading but no row";
}

// The lowest free file descriptor: as a limit on descriptors, no file can be opened.
rlim_t lowestFreeDescriptor() {
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest >= 0)
        ::close(lowest);
    return lowest < 0 ? 0 : static_cast<rlim_t>(lowest);
}

// The hand-over of Shad_FreeAccess answers the guide's code when its coefficient file cannot be created, the
// code the error table gives for it; with descriptors again it goes through.
TEST_F(HostsGuideShading, ACoefficientFileThatCannotBeCreatedAnswersTheGuidesCode) {
    const auto sentence = readsAs(partText("## Shading"), "{} when a coefficient file cannot be created");
    ASSERT_TRUE(sentence);
    const int code = static_cast<int>((*sentence)[0]);
    bool inTable = false;
    for (const auto& row : tableRows(guidePart("## Error codes")))
        inTable = inTable ||
                  (row.size() == 2 &&
                   row[1].find("a shading coefficient file that cannot be created") != std::string::npos &&
                   quotedWords(row[0]) == std::vector<std::string>{std::to_string(code)});
    EXPECT_TRUE(inTable) << "the error table gives another code";

    AppletSession g(kApplet, 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, 0);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    int result = 0;
    {
        const vexa::test::ResourceLimit none(RLIMIT_NOFILE, lowestFreeDescriptor());
        ASSERT_TRUE(none.ok());
        result = Shad_FreeAccess(g.fg, sm);
    }
    EXPECT_EQ(result, code);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    EXPECT_EQ(Shad_FreeAccess(g.fg, sm), 0);
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
}

}  // namespace
