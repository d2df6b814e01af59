// Configuration round trip on every built applet, from states reached by random walks.
//
// For each seed two instances of the applet are started alike. Each takes its own random walk over the
// parameters its saved configuration file holds: every step sets one key of one port (the ports in turn) to a
// value drawn from that port's record of the key as it stands at that moment (an enumeration entry, a range's
// ends, a value on its step, a double rounded to a few digits); a refused value is noted and the walk goes
// on. The first instance then saves, the second loads that file. The load must either return 0, after which
// the second instance saves the same file again and its design holds the same values as the first's, or fail
// with -5000 and name the key it could not apply in the log of the load ($VEXA_CONFIG_LOG). After a load that
// returns 0 both instances also offer the same records for every key of the file (access, range, step,
// table) and answer the same further random steps alike, after which they save the same file and hold the
// same design. The host's own per-DMA parameters are not design values; a clear register that the applet
// only ever writes with the pulse 2 holds no value either.
//
// The fault run loads the saved file into an instance whose walk is replayed on a twin: the twin's load
// (the dry run) lists the design writes of the load, one of them is drawn, and that write fails once in the
// instance's own load. The load then either returns 0 with every value of the file read back, or returns
// -5000 with every key whose value did not read back named in its log; either way the instance's own save,
// loaded into a freshly started instance, gives the same design.
//
// A failure prints the applet, the seed, both walks (port, key, value, result) and what differs, so that
// it can be replayed on its own. Options (environment):
//   VEXA_ROUND_TRIP_SEEDS=<n>  seeds per applet (default 50; a long run takes thousands)
//   VEXA_ROUND_TRIP_SEED=<s>   only seed <s> (replay of a printed failure)
//   VEXA_ROUND_TRIP_STEPS=<n>  steps per port and instance (default 24; a third of them after the load)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "applet_library.h"
#include "vexa/fg_errors.h"

namespace robustness {
namespace {

unsigned long envNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    return end != nullptr && *end == '\0' ? v : fallback;
}

std::string readText(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keys of each port section of a saved file, in file order.
std::vector<std::vector<std::string>> portKeys(const std::string& text) {
    std::vector<std::vector<std::string>> ports;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[Port ", 0) == 0) {
            ports.emplace_back();
            continue;
        }
        const size_t eq = line.find('=');
        if (ports.empty() || eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        ports.back().push_back(key);
    }
    return ports;
}

// The record of `id` in a port's record tree, or null.
RegisterInfo* findRecord(RegisterInfo* r, int id) {
    for (; r != nullptr; r = r->next) {
        if (r->format != REG_FORMAT_GROUP) {
            if (r->id == id)
                return r;
            continue;
        }
        for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
            RegisterInfo* e = r->u.gReg.elements[i];
            RegisterInfo* hit =
                e->format == REG_FORMAT_GROUP ? findRecord(e, id) : (e->id == id ? e : nullptr);
            if (hit != nullptr)
                return hit;
        }
    }
    return nullptr;
}

// `v` with `digits` significant decimal digits, as a user would type it.
double roundedTo(double v, int digits) {
    if (v == 0.0 || !std::isfinite(v))
        return v;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return std::strtod(buf, nullptr);
}

// One instance of the applet and the walk it took.
struct Instance {
    explicit Instance(const std::string& applet) { fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err); }
    ~Instance() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // One step: a value drawn from the record of `key` on `port`; false when the key has no writable record
    // with a range or a table.
    bool step(std::mt19937_64& rng, int port, const std::string& key) {
        const int id = Fg_getParameterIdByName(fg, key.c_str());
        RegisterInfo* r = id > 0 ? findRecord(Fg_getParameterInfo(fg, port), id) : nullptr;
        if (r == nullptr || (r->accessFlags & 2) == 0)
            return false;
        std::ostringstream line;
        line << "  port " << port << ' ' << key << " = ";
        int rc = 0;
        auto pick = [&](uint64_t n) { return n == 0 ? 0 : rng() % n; };
        switch (r->format) {
            case REG_FORMAT_ENUM: {
                if (r->u.eReg.nrOfElements <= 0)
                    return false;
                const uint32_t v = static_cast<uint32_t>(r->u.eReg.enumValues[pick(r->u.eReg.nrOfElements)]);
                rc = Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T);
                line << v;
                break;
            }
            case REG_FORMAT_UINT: {
                const UIntReg& u = r->u.uiReg;
                if (u.to < u.from)
                    return false;
                const uint64_t step = u.steps > 1 ? u.steps : 1;
                const uint64_t count = (uint64_t(u.to) - u.from) / step;  // values above the first
                uint64_t k = 0;
                switch (pick(6)) {
                    case 0:
                        k = 0;
                        break;
                    case 1:
                        k = count;
                        break;
                    case 2:  // small values are the common ones
                        k = pick(std::min<uint64_t>(count, 64) + 1);
                        break;
                    case 3:  // any order of magnitude
                        k = pick(std::min<uint64_t>(count, uint64_t(1) << pick(33)) + 1);
                        break;
                    default:
                        k = pick(count + 1);
                        break;
                }
                const uint32_t v = static_cast<uint32_t>(u.from + k * step);
                rc = Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T);
                line << v;
                break;
            }
            case REG_FORMAT_DOUBLE: {
                const DoubleReg& d = r->u.dReg;
                if (!(d.to >= d.from))
                    return false;
                double v = d.from;
                const double u01 = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
                switch (pick(5)) {
                    case 0:
                        v = d.from;
                        break;
                    case 1:
                        v = d.to;
                        break;
                    case 2: {  // any order of magnitude
                        const double low = std::max(d.from, 1e-3);
                        v = low < d.to ? roundedTo(low * std::pow(d.to / low, u01), 4) : d.from;
                        break;
                    }
                    default:
                        v = roundedTo(d.from + (d.to - d.from) * u01, 5);
                        break;
                }
                v = std::min(std::max(v, d.from), d.to);
                rc = Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_DOUBLE);
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", v);
                line << buf;
                break;
            }
            default:
                return false;
        }
        line << " -> " << rc << '\n';
        walk += line.str();
        return true;
    }

    // What the records of the file's keys offer, one line per port and key: access, kind, range and step or
    // the table's entries.
    std::string records(const std::vector<std::vector<std::string>>& keys) const {
        std::ostringstream out;
        for (size_t port = 0; port < keys.size(); ++port) {
            RegisterInfo* root = Fg_getParameterInfo(fg, static_cast<int>(port));
            for (const std::string& key : keys[port]) {
                const int id = Fg_getParameterIdByName(fg, key.c_str());
                const RegisterInfo* r = id > 0 ? findRecord(root, id) : nullptr;
                out << "port " << port << ' ' << key << '=';
                if (r == nullptr) {
                    out << "none\n";
                    continue;
                }
                out << "access " << r->accessFlags << " format " << r->format;
                switch (r->format) {
                    case REG_FORMAT_ENUM:
                        for (int i = 0; i < r->u.eReg.nrOfElements; ++i)
                            out << ' ' << r->u.eReg.enumValues[i];
                        break;
                    case REG_FORMAT_UINT:
                        out << ' ' << r->u.uiReg.from << ".." << r->u.uiReg.to << " step "
                            << r->u.uiReg.steps;
                        break;
                    case REG_FORMAT_DOUBLE: {
                        char buf[80];
                        std::snprintf(buf, sizeof buf, " %.17g..%.17g", r->u.dReg.from, r->u.dReg.to);
                        out << buf;
                        break;
                    }
                    default:
                        break;
                }
                out << '\n';
            }
        }
        return out.str();
    }

    // A walk of `steps` values per port over the keys of the saved file.
    void randomWalk(std::mt19937_64& rng, const std::vector<std::vector<std::string>>& keys, int steps) {
        const int ports = static_cast<int>(keys.size());
        for (int i = 0; i < steps * ports; ++i) {
            const int port = i % ports;
            const auto& list = keys[port];
            // A key without a writable record is drawn again.
            for (int attempt = 0; attempt < 8 && !list.empty(); ++attempt)
                if (step(rng, port, list[rng() % list.size()]))
                    break;
        }
    }

    Fg_Struct* fg = nullptr;
    int err = 0;
    std::string walk;
};

// The design paths of the host's write log that were only ever written with the clear pulse 2: such a clear
// register holds no value of its own (whether it was pulsed says nothing about the state).
std::set<std::string> pulsedOnly() {
    std::set<std::string> pulsed, held;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (w == nullptr || *w->path == '\0')
            continue;
        (w->type == FG_PARAM_TYPE_UINT32_T && w->number == 2 ? pulsed : held).insert(w->path);
    }
    for (const std::string& path : held) pulsed.erase(path);
    return pulsed;
}

// The design tables of the ports whose saved section gives the user lookup-table type without a file name:
// a configuration carries a user table only through the file it names, so the loading instance keeps its own.
std::set<std::string> unnamedUserTables(const std::string& saved) {
    std::set<std::string> paths;
    std::istringstream in(saved);
    int port = -1;
    bool user = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[Port ", 0) == 0) {
            ++port;
            user = false;
        } else if (line == "FG_LUT_TYPE=0;")
            user = true;
        else if (line == "FG_LUT_CUSTOM_FILE='';" && user)
            for (const char* table : {"LookupTable", "R", "G", "B"})
                paths.insert("Device1_Process" + std::to_string(port) + "_LookupTable_" + table +
                             "_LUTcontent");
    }
    return paths;
}

// The values of a saved file or a design listing by section and key ("[Port A]FG_WIDTH").
std::map<std::string, std::string> valuesByKey(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[')
            section = line;
        const size_t eq = line.find('=');
        values[section + (eq == std::string::npos ? line : line.substr(0, eq))] =
            eq == std::string::npos ? "" : line.substr(eq + 1);
    }
    return values;
}

// The keys whose values differ between `a` and `b` (keys in `skip` aside), with both values.
std::map<std::string, std::pair<std::string, std::string>> differing(const std::string& a,
                                                                     const std::string& b,
                                                                     const std::set<std::string>& skip = {}) {
    std::map<std::string, std::pair<std::string, std::string>> byKey;
    for (const auto& [key, value] : valuesByKey(a)) byKey[key].first = value;
    for (const auto& [key, value] : valuesByKey(b)) byKey[key].second = value;
    std::erase_if(byKey, [&](const auto& entry) {
        return entry.second.first == entry.second.second || skip.contains(entry.first);
    });
    return byKey;
}

// The lines of `a` and `b` that differ, side by side (keys in `skip` aside).
std::string differingLines(const std::string& a, const std::string& b, const char* nameA, const char* nameB,
                           const std::set<std::string>& skip = {}) {
    std::string out;
    for (const auto& [key, values] : differing(a, b, skip))
        out += "  " + key + ": " + nameA + " " + values.first + ", " + nameB + " " + values.second + "\n";
    return out;
}

// The design values of two instances that differ; `saved` is the file that both describe.
std::string designDifferences(const Instance& a, const Instance& b, const char* nameA, const char* nameB,
                              const std::string& saved) {
    const char* valuesA = GrabTest_DesignValues(a.fg);
    const std::string designA = valuesA != nullptr ? valuesA : "(none)";
    const char* valuesB = GrabTest_DesignValues(b.fg);
    const std::string designB = valuesB != nullptr ? valuesB : "(none)";
    std::set<std::string> skip = pulsedOnly();
    skip.merge(unnamedUserTables(saved));
    return differingLines(designA, designB, nameA, nameB, skip);
}

// The load of `file` into `fg` with its log: the result and what the log holds.
std::pair<int, std::string> loadLogged(Fg_Struct* fg, const std::string& file, const std::string& log) {
    std::remove(log.c_str());
    setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
    const int rc = Fg_loadConfig(fg, file.c_str());
    unsetenv("VEXA_CONFIG_LOG");
    std::string text = readText(log);
    std::remove(log.c_str());
    return {rc, text};
}

class ConfigRoundTrip : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        GrabTest_Reset();
    }
    void TearDown() override { GrabTest_Reset(); }

    // One seed; empty when it holds, else what failed.
    std::string roundTrip(uint64_t seed, const std::vector<std::vector<std::string>>& keys, int steps) {
        const std::string& applet = GetParam();
        const std::string saved = tempName("saved"), again = tempName("again");
        std::string failure;
        {
            GrabTest_ClearWrites();
            Instance first(applet), second(applet);
            if (first.fg == nullptr || second.fg == nullptr)
                return "start failed with " + std::to_string(first.fg ? second.err : first.err);
            std::mt19937_64 rngFirst(seed * 2), rngSecond(seed * 2 + 1);
            first.randomWalk(rngFirst, keys, steps);
            second.randomWalk(rngSecond, keys, steps);
            if (const int rc = Fg_saveConfig(first.fg, saved.c_str()); rc != 0)
                return "the save of the first instance failed with " + std::to_string(rc);
            const auto [loaded, why] = loadLogged(second.fg, saved, tempName("log"));
            if (loaded == 0) {
                if (const int rc = Fg_saveConfig(second.fg, again.c_str()); rc != 0) {
                    failure = "the save after the load failed with " + std::to_string(rc) + "\n";
                } else {
                    failure += differingLines(readText(saved), readText(again), "saved", "saved again");
                    failure += designDifferences(first, second, "saver", "loader", readText(saved));
                }
                if (failure.empty())
                    failure = alikeFurtherOn(first, second, keys, seed, std::max(steps / 3, 1));
            } else if (loaded != FG_ERR_CONFIG_LOAD) {
                failure = "the load failed with " + std::to_string(loaded) + "\n";
            } else if (why.find("quillonIV::Error >> Config File: ") == std::string::npos) {
                failure = "the load failed with -5000 and its log does not say why\n";
            }
            if (!failure.empty())
                failure = "load result " + std::to_string(loaded) + ", differences:\n" + failure +
                          "walk of the saving instance:\n" + first.walk + "walk of the loading instance:\n" +
                          second.walk;
        }
        std::remove(saved.c_str());
        std::remove(again.c_str());
        return failure;
    }

    // Two instances that hold the same values offer the same records, answer the same random steps alike and
    // then save the same file and hold the same design; empty when they do.
    std::string alikeFurtherOn(Instance& first, Instance& second,
                               const std::vector<std::vector<std::string>>& keys, uint64_t seed, int steps) {
        std::string failure = differingLines(first.records(keys), second.records(keys), "saver", "loader");
        if (!failure.empty())
            return "records after the load:\n" + failure;
        std::mt19937_64 rngFirst(~seed), rngSecond(~seed);
        const size_t fromFirst = first.walk.size(), fromSecond = second.walk.size();
        first.randomWalk(rngFirst, keys, steps);
        second.randomWalk(rngSecond, keys, steps);
        const std::string stepsFirst = first.walk.substr(fromFirst),
                          stepsSecond = second.walk.substr(fromSecond);
        if (stepsFirst != stepsSecond)
            return "further steps of the saver:\n" + stepsFirst + "further steps of the loader:\n" +
                   stepsSecond;
        const std::string fileFirst = tempName("further-saver"), fileSecond = tempName("further-loader");
        if (Fg_saveConfig(first.fg, fileFirst.c_str()) != 0 ||
            Fg_saveConfig(second.fg, fileSecond.c_str()) != 0)
            failure = "a save after the further steps failed\n";
        else
            failure = differingLines(readText(fileFirst), readText(fileSecond), "saver", "loader") +
                      designDifferences(first, second, "saver", "loader", readText(fileFirst));
        std::remove(fileFirst.c_str());
        std::remove(fileSecond.c_str());
        return failure.empty() ? failure : "after the further steps (listed last in the walks):\n" + failure;
    }

    // One seed of the fault run; empty when it holds, else what failed.
    std::string faultRun(uint64_t seed, const std::vector<std::vector<std::string>>& keys, int steps) {
        const std::string& applet = GetParam();
        const std::string saved = tempName("saved"), own = tempName("own"), log = tempName("log");
        std::string failure;
        {
            GrabTest_ClearWrites();
            Instance saver(applet), loader(applet), twin(applet), fresh(applet);
            if (saver.fg == nullptr || loader.fg == nullptr || twin.fg == nullptr || fresh.fg == nullptr)
                return "a start failed";
            std::mt19937_64 rngSaver(seed * 2), rngLoader(seed * 2 + 1);
            saver.randomWalk(rngSaver, keys, steps);
            std::mt19937_64 rngTwin = rngLoader;
            loader.randomWalk(rngLoader, keys, steps);
            twin.randomWalk(rngTwin, keys, steps);
            if (const int rc = Fg_saveConfig(saver.fg, saved.c_str()); rc != 0)
                return "the save of the saving instance failed with " + std::to_string(rc);

            // The dry run: the design writes of the load, each with its place among the writes of its path.
            struct Write {
                std::string path;
                unsigned nth;
            };
            std::vector<Write> writes;
            std::map<std::string, unsigned> perPath;
            const size_t from = GrabTest_WriteCount();
            Fg_loadConfig(twin.fg, saved.c_str());
            for (size_t i = from; i < GrabTest_WriteCount(); ++i) {
                const GrabTestWrite* w = GrabTest_Write(i);
                if (w != nullptr && *w->path != '\0')
                    writes.push_back({w->path, ++perPath[w->path]});
            }
            if (writes.empty())
                return "the load writes nothing";
            std::mt19937_64 rngFault(seed);
            const Write& failing = writes[rngFault() % writes.size()];
            // Whatever code the host answers with: a busy board, a value it does not take, a bad id.
            constexpr int kCodes[] = {-99, FG_ERR_VALUE_REJECTED, FG_ERR_INVALID_PARAMETER};
            const int code = kCodes[rngFault() % std::size(kCodes)];
            GrabTest_InjectFailure("Fg_setParameterWithType", failing.path.c_str(), failing.nth, 0, code);
            const auto [loaded, why] = loadLogged(loader.fg, saved, log);
            GrabTest_ClearFailures();

            if (const int rc = Fg_saveConfig(loader.fg, own.c_str()); rc != 0)
                return "the save after the load failed with " + std::to_string(rc);
            const auto notReadBack = differing(readText(saved), readText(own));
            if (loaded == 0) {
                for (const auto& [key, values] : notReadBack)
                    failure += "  " + key + ": file " + values.first + ", read back " + values.second + "\n";
            } else if (loaded == FG_ERR_CONFIG_LOAD) {
                if (why.empty())
                    failure += "  the log is empty\n";
                for (const auto& [key, values] : notReadBack) {
                    // "[Port A]FG_WIDTH" is logged as ">> FG_WIDTH >> 0;".
                    const size_t close = key.find(']');
                    const std::string named =
                        ">> " + key.substr(close + 1) + " >> " + std::to_string(key[close - 1] - 'A') + ";";
                    if (why.find(named) == std::string::npos)
                        failure += "  " + key + " (file " + values.first + ", read back " + values.second +
                                   ") is not named in the log\n";
                }
            } else {
                failure += "  the load failed with " + std::to_string(loaded) + "\n";
            }
            // The state the load left is one a save describes whole.
            if (const int rc = Fg_loadConfig(fresh.fg, own.c_str()); rc != 0)
                failure += "  its own save loads into a fresh instance with " + std::to_string(rc) + "\n";
            else
                failure += designDifferences(loader, fresh, "loader", "fresh", readText(own));
            if (!failure.empty())
                failure = "write " + std::to_string(failing.nth) + " of " + failing.path + " failed with " +
                          std::to_string(code) + ", load result " + std::to_string(loaded) + ":\n" + failure +
                          "log:\n" + why + "walk of the saving instance:\n" + saver.walk +
                          "walk of the loading instance:\n" + loader.walk;
        }
        std::remove(saved.c_str());
        std::remove(own.c_str());
        return failure;
    }

    // The keys of the file this applet saves, per port.
    std::vector<std::vector<std::string>> savedKeys() {
        Instance probe(GetParam());
        EXPECT_NE(probe.fg, nullptr) << "start failed with " << probe.err;
        if (probe.fg == nullptr)
            return {};
        const std::string name = tempName("keys");
        EXPECT_EQ(Fg_saveConfig(probe.fg, name.c_str()), 0);
        std::vector<std::vector<std::string>> keys = portKeys(readText(name));
        std::remove(name.c_str());
        return keys;
    }

    // Runs `run` on each seed of the options; reports the first failure in full and the others by seed.
    template <typename Run>
    void eachSeed(Run run) {
        // The library stays loaded between the seeds' instances, so that each start costs the start alone.
        AppletLibrary lib(GetParam());
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        const std::vector<std::vector<std::string>> keys = savedKeys();
        ASSERT_FALSE(keys.empty());
        const int steps = static_cast<int>(envNumber("VEXA_ROUND_TRIP_STEPS", 24));
        uint64_t firstSeed = 1, seeds = envNumber("VEXA_ROUND_TRIP_SEEDS", 50);
        if (std::getenv("VEXA_ROUND_TRIP_SEED") != nullptr) {
            firstSeed = envNumber("VEXA_ROUND_TRIP_SEED", 1);
            seeds = 1;
        }
        std::vector<uint64_t> failed;
        for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            const std::string failure = run(seed, keys, steps);
            if (failure.empty())
                continue;
            if (failed.empty())
                ADD_FAILURE() << GetParam() << ", seed " << seed << " (VEXA_ROUND_TRIP_SEED=" << seed
                              << "): " << failure;
            failed.push_back(seed);
        }
        if (!failed.empty()) {
            std::string list;
            for (uint64_t s : failed) list += " " + std::to_string(s);
            ADD_FAILURE() << GetParam() << ": " << failed.size() << " of " << seeds
                          << " seeds failed:" << list;
        }
    }

    // Saves end with a flush to the disk: a directory in memory, where there is one, keeps the seeds fast.
    std::string tempName(const char* stem) const {
        struct stat st {};
        const char* dir = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/vexa-round-trip-" + GetParam() + "-" + stem + "-" +
               std::to_string(::getpid()) + ".qcf";
    }
};

TEST_P(ConfigRoundTrip, SavedStateLoadsIntoAnotherInstanceWhateverItHeld) {
    eachSeed([this](uint64_t seed, const auto& keys, int steps) { return roundTrip(seed, keys, steps); });
}

TEST_P(ConfigRoundTrip, ALoadWhoseHostWriteFailsSaysSoAndLeavesAStateItsSaveDescribes) {
    eachSeed([this](uint64_t seed, const auto& keys, int steps) { return faultRun(seed, keys, steps); });
}

INSTANTIATE_TEST_SUITE_P(Robustness, ConfigRoundTrip, ::testing::ValuesIn(builtApplets()), appletParamName);

}  // namespace
}  // namespace robustness
