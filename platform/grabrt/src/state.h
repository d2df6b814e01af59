// Process-wide state of the host runtime stand-in: the registries of both kinds of handle, the write log, the
// failure rules and the presets. Everything is guarded by State::mutex.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "grabrt_test.h"
#include "sim_design.h"
#include "vexa/applet_entries.h"

struct DSdevice_s {
    std::uint64_t serial;
};

namespace grabrt {

inline constexpr int kDmaCount = 8;
inline constexpr int kErrInvalidGrabber = -2001;
inline constexpr int kErrInvalid = -2070;
inline constexpr int kErrMissing = -12;
inline constexpr int kErrNoMemory = -2020;
inline constexpr int kErrUnexpected = -100;
inline constexpr int kErrDll = -2031;
inline constexpr int kErrRejected = -6000;

struct DmaState {
    bool acquiring = false;
    std::chrono::steady_clock::time_point start{};
    frameindex_t limit = 0;   // PicCount of the running acquisition, <= 0 without end
    frameindex_t frozen = 0;  // counter while not acquiring
};

// An inner handle: what Fg_InitHandle* hands to an applet. `fg` comes first so the handle's address is that
// of the Fg_Struct the applet sees; its fields stay zero.
struct InnerHandle {
    Fg_Struct fg{};
    std::unique_ptr<SimDesign> design;
    std::string hapName;
    int flags = 0;
    DSdevice* board = nullptr;
    int lastError = 0;
    std::uint64_t serial = 0;
    std::map<std::pair<int, unsigned>, std::uint64_t> hostParams;
    DmaState dma[kDmaCount];
};

// An application-side grabber structure: Master holds the applet object, dll the applet library, hwhandle the
// board; the slots that exist in Fg_Struct hold the applet's exports too.
struct AppHandle {
    Fg_Struct fg{};
    void* library = nullptr;
    std::unique_ptr<DSdevice_s> board;
    AppletEntries entries;
};

// One logged write. A run write keeps the elements it stored and gets its text on its first read
// (`written`); the text then stays with the entry, so the pointer handed out stays valid.
struct LogEntry {
    std::string path;
    std::string text;
    std::optional<StoredRun> run;
    GrabTestWrite w{};

    const GrabTestWrite& written();
};

struct Rule {
    bool anyFunction = true;
    std::string function;
    bool anyPath = true;
    std::string path;
    unsigned remaining = 0;
    bool sticky = false;
    int code = 0;
    bool spent = false;
};

struct Preset {
    FgParamTypes type = FG_PARAM_TYPE_INVALID;
    std::vector<unsigned char> bytes;     // the value (for FIELDPARAMACCESS the descriptor)
    std::vector<unsigned char> elements;  // FIELDPARAMACCESS elements
    std::string text;                     // CHAR_PTR
};

struct State {
    std::mutex mutex;
    std::map<const Fg_Struct*, std::unique_ptr<InnerHandle>> inner;
    std::map<const Fg_Struct*, std::unique_ptr<AppHandle>> apps;
    std::deque<LogEntry> log;
    std::vector<Rule> rules;
    std::vector<std::pair<std::string, Preset>> presets;
    std::map<std::pair<int, unsigned>, std::uint64_t> hostPresets;
    std::deque<std::string> unknownNames;
    std::set<std::string, std::less<>> unknownNameSet;
    std::uint64_t nextSerial = 1;
};

// The one State of the process (never destroyed, so handles freed late at exit still find it).
State& state();

// Thread's code of the last failed init (Fg_getLastErrorNumber(NULL)).
int& initError();

InnerHandle* findInner(State& s, const Fg_Struct* fg);
AppHandle* findApp(State& s, const Fg_Struct* fg);

// Consults the failure rules for a call of `function` on `path` (null: a call without a path). True when the
// call is to fail, with the rule's code in `code`.
bool injected(State& s, const char* function, const std::string* path, int& code);

// Applies a preset to one parameter store.
int applyPreset(const Preset& preset, SimParameter& p);

bool isHostParameter(int id);
std::uint64_t hostParameterDefault(int id);

}  // namespace grabrt
