// Entry-point costs of every built applet, each beside its floor measured in the same iteration.
// Counters: `op_ns` / `floor_ns` per operation and `ratio` = op / floor (start and free also `own_ms`, the
// applet's share above the floor). Peak resident memory is measured in child processes.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "grabrt_host.h"
#include "grabrt_test.h"
#include "palrt.h"
#include "product_applets.h"

namespace {

using Clock = std::chrono::steady_clock;

double ns(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// Accumulates the operation's and the floor's time and reports them per operation.
struct Split {
    double op = 0, floor = 0;
    double count = 0;
    void report(benchmark::State& state, double floorExtraNs = 0) {
        const double opNs = op / count, floorNs = floor / count + floorExtraNs;
        state.counters["op_ns"] = opNs;
        state.counters["floor_ns"] = floorNs;
        state.counters["ratio"] = opNs / floorNs;
    }
};

// A started applet with its own exports (not the host's forwarding functions of the same names).
struct Started {
    explicit Started(const std::string& applet) : name(applet) {
        lib = dlopen((std::string(VEXA_LIB_DIR) + "/lib" + applet + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        int err = 0;
        fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err);
        if (lib != nullptr) {
            get = reinterpret_cast<decltype(get)>(dlsym(lib, "Fg_getParameterWithType"));
            set = reinterpret_cast<decltype(set)>(dlsym(lib, "Fg_setParameterWithType"));
            idByName = reinterpret_cast<decltype(idByName)>(dlsym(lib, "Fg_getParameterIdByName"));
            paramName = reinterpret_cast<decltype(paramName)>(dlsym(lib, "Fg_getParameterName"));
            count = reinterpret_cast<decltype(count)>(dlsym(lib, "Fg_getNrOfParameter"));
            xml = reinterpret_cast<decltype(xml)>(dlsym(lib, "Fg_getParameterInfoXML"));
            save = reinterpret_cast<decltype(save)>(dlsym(lib, "Fg_saveConfig"));
            load = reinterpret_cast<decltype(load)>(dlsym(lib, "Fg_loadConfig"));
        }
    }
    ~Started() {
        if (fg != nullptr)
            Fg_FreeGrabber(fg);
        if (lib != nullptr)
            dlclose(lib);
    }
    bool ok(benchmark::State& state) const {
        if (fg == nullptr || get == nullptr) {
            state.SkipWithError("applet did not start");
            return false;
        }
        return true;
    }
    uint32_t getU32(const char* param, unsigned dma = 0) {
        uint32_t v = 0;
        get(fg, idByName(fg, param), &v, dma, FG_PARAM_TYPE_UINT32_T);
        return v;
    }
    int setU32(const char* param, uint32_t v, unsigned dma = 0) {
        return set(fg, idByName(fg, param), &v, dma, FG_PARAM_TYPE_UINT32_T);
    }

    std::string name;
    void* lib = nullptr;
    Fg_Struct* fg = nullptr;
    decltype(&::Fg_getParameterWithType) get = nullptr;
    decltype(&::Fg_setParameterWithType) set = nullptr;
    decltype(&::Fg_getParameterIdByName) idByName = nullptr;
    decltype(&::Fg_getParameterName) paramName = nullptr;
    decltype(&::Fg_getNrOfParameter) count = nullptr;
    decltype(&::Fg_getParameterInfoXML) xml = nullptr;
    decltype(&::Fg_saveConfig) save = nullptr;
    decltype(&::Fg_loadConfig) load = nullptr;
};

constexpr int kBatch = 1000;

// A cached parameter read through the exported entry point vs. one uncontended lock and unlock of an
// error-checking mutex (the kind the parameter lock is).
void BM_GetCachedParameter(benchmark::State& state, std::string applet) {
    Started a(applet);
    if (!a.ok(state))
        return;
    const int id = a.idByName(a.fg, "FG_WIDTH");
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK);
    pthread_mutex_t mutex;
    pthread_mutex_init(&mutex, &attr);
    Split s;
    uint32_t v = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) a.get(a.fg, id, &v, 0, FG_PARAM_TYPE_UINT32_T);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            pthread_mutex_lock(&mutex);
            benchmark::ClobberMemory();
            pthread_mutex_unlock(&mutex);
        }
        const auto t2 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        s.count += kBatch;
        benchmark::DoNotOptimize(v);
    }
    s.report(state);
    pthread_mutex_destroy(&mutex);
    pthread_mutexattr_destroy(&attr);
}

// A write that changes exactly one design parameter vs. the same design write made directly on the
// stand-in host's inner handle. The first candidate whose two values each write exactly one design parameter
// is used (in shading applets the geometry also updates the shading window).
void BM_SetOneDesignWrite(benchmark::State& state, std::string applet) {
    Started a(applet);
    if (!a.ok(state))
        return;
    struct Candidate {
        const char* name;
        uint32_t values[2];
    };
    const Candidate candidates[] = {
        {"FG_WIDTH", {512, 1024}}, {"FG_IMG_SELECT_PERIOD", {1, 2}}, {"FG_TRIGGERIN_POLARITY", {0, 1}}};
    int id = 0;
    uint32_t values[2] = {0, 0};
    const char* used = nullptr;
    for (const Candidate& c : candidates) {
        const int candidateId = a.idByName(a.fg, c.name);
        bool single = candidateId > 0;
        for (uint32_t v : c.values) {
            GrabTest_ClearWrites();
            single = single && a.set(a.fg, candidateId, &v, 0, FG_PARAM_TYPE_UINT32_T) == 0 &&
                     GrabTest_WriteCount() == 1;
        }
        if (single) {
            id = candidateId;
            values[0] = c.values[0];
            values[1] = c.values[1];
            used = c.name;
            break;
        }
    }
    if (used == nullptr) {
        state.SkipWithError("no candidate writes exactly one design parameter");
        return;
    }
    Fg_Struct* inner = const_cast<Fg_Struct*>(GrabTest_Write(0)->handle);
    const int designId = GrabTest_Write(0)->id;
    state.SetLabel(used);
    Split s;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) a.set(a.fg, id, &values[i & 1], 0, FG_PARAM_TYPE_UINT32_T);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            Fg_setParameterWithType(inner, designId, &values[i & 1], 0, FG_PARAM_TYPE_UINT32_T);
        const auto t2 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        s.count += kBatch;
        state.PauseTiming();
        GrabTest_ClearWrites();  // the stand-in logs every write; keep the log short for both sides
        state.ResumeTiming();
    }
    s.report(state);
}

// Every standard name: id by name and name by index vs. one lookup in a sorted array of the same names.
void BM_Lookups(benchmark::State& state, std::string applet, bool byName) {
    Started a(applet);
    if (!a.ok(state))
        return;
    const int n = a.count(a.fg);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i)
        if (const char* name = a.paramName(a.fg, i))
            names.emplace_back(name);
    std::vector<std::pair<std::string, int>> byNameTable;
    std::vector<std::pair<int, const char*>> byIndexTable;
    for (size_t i = 0; i < names.size(); ++i) {
        byNameTable.emplace_back(names[i], static_cast<int>(i));
        byIndexTable.emplace_back(static_cast<int>(i), names[i].c_str());
    }
    std::sort(byNameTable.begin(), byNameTable.end());
    Split s;
    long sink = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (size_t i = 0; i < names.size(); ++i) {
            if (byName)
                sink += a.idByName(a.fg, names[i].c_str());
            else
                sink += reinterpret_cast<intptr_t>(a.paramName(a.fg, static_cast<int>(i)));
        }
        const auto t1 = Clock::now();
        for (size_t i = 0; i < names.size(); ++i) {
            if (byName) {
                const char* key = names[i].c_str();
                auto it = std::lower_bound(
                    byNameTable.begin(), byNameTable.end(), key,
                    [](const auto& e, const char* k) { return std::strcmp(e.first.c_str(), k) < 0; });
                sink += it->second;
            } else {
                auto it = std::lower_bound(byIndexTable.begin(), byIndexTable.end(), static_cast<int>(i),
                                           [](const auto& e, int k) { return e.first < k; });
                sink += reinterpret_cast<intptr_t>(it->second);
            }
        }
        const auto t2 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        s.count += static_cast<double>(names.size());
        benchmark::DoNotOptimize(sink);
    }
    s.report(state);
}

// Std_entry then Fg_FreeGrabber vs. the stand-in's own part: design load, inner handle, its release, unload.
void BM_StartFree(benchmark::State& state, std::string applet) {
    Started keep(applet);  // keeps the library loaded and lends its board to the floor
    if (!keep.ok(state))
        return;
    const void* image = nullptr;
    uint32_t imageSize = 0;
    GrabHost_Info(applet.c_str(), nullptr, GET_EMBEDDED_HAP, 0, 0, &imageSize, &image);
    DSdevice* board = GrabHost_Board(keep.fg);
    const std::string hap = applet + ".hap";
    Split s;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int err = 0;
        Fg_Struct* fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err);
        Fg_FreeGrabber(fg);
        const auto t1 = Clock::now();
        fpga_design* design = HapLoadDesignFromBuffer(image, imageSize, 1);
        Fg_Struct* inner = Fg_InitHandleSlaveAware(hap.c_str(), board, design, 0);
        Fg_FreeGrabber(inner);
        HapUnloadHapFile(design);
        const auto t2 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        s.count += 1;
        state.PauseTiming();
        GrabTest_ClearWrites();
        state.ResumeTiming();
    }
    s.report(state);
    state.counters["own_ms"] = (s.op - s.floor) / s.count / 1e6;
}

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes this process has read through read(2) and friends so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// The whole-table writes a call made (32-bit field runs that the stand-in took), with the values the design
// holds, to be made again directly on the inner handle.
struct TableWrite {
    Fg_Struct* inner;
    int id;
    unsigned dma;
    std::vector<uint32_t> values;
    FieldParameterAccess access{};
};

std::vector<TableWrite> tableWritesLogged() {
    std::vector<TableWrite> writes;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        unsigned first = 0, last = 0;
        if (w->result != 0 || w->type != FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS ||
            std::sscanf(w->text, "[%u..%u]", &first, &last) != 2 || last < first)
            continue;
        TableWrite t{const_cast<Fg_Struct*>(w->handle), w->id, w->dma,
                     std::vector<uint32_t>(last - first + 1)};
        t.access.vtype = FG_PARAM_TYPE_UINT32_T;
        t.access.index = first;
        t.access.count = last - first + 1;
        t.access.p_uint32_t = t.values.data();
        if (Fg_getParameterWithType(t.inner, t.id, &t.access, t.dma, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) !=
            0)
            continue;
        writes.push_back(std::move(t));
    }
    for (TableWrite& t : writes) t.access.p_uint32_t = t.values.data();
    return writes;
}

// Saving and loading a full configuration vs. writing and reading the same bytes with stdio. A load also
// reports `tables_ns`, the stand-in's time for the load's whole-table writes made directly on the inner
// handle, and `own_ratio` = (op - tables) / floor: the stand-in keeps a copy of every table written for its
// log, which is the test host's cost, not the applet's. With `newCurves` the loads alternate between two
// files whose ports have another gamma each (0.8, 1.25), so that every load computes its curves; else the
// file saved at the start is loaded again and again, and its curves are the ones the tables already hold.
void BM_Config(benchmark::State& state, std::string applet, bool loading, bool newCurves) {
    Started a(applet);
    if (!a.ok(state))
        return;
    const std::string file = "/tmp/vexa-bench-" + std::to_string(getpid()) + "-" + applet + ".qcf";
    const std::string copy = file + ".copy";
    const std::string other = file + ".other";
    const auto saveWithGamma = [&](const std::string& name, double gamma) {
        const int id = a.idByName(a.fg, "FG_PROCESSING_GAMMA");
        const int ports = GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        for (int port = 0; port < ports; ++port)
            if (a.set(a.fg, id, &gamma, static_cast<unsigned>(port), FG_PARAM_TYPE_DOUBLE) != 0)
                return -1;
        return a.save(a.fg, name.c_str());
    };
    if (newCurves && saveWithGamma(other, 1.25) != 0) {
        state.SkipWithError("save failed");
        return;
    }
    if ((newCurves ? saveWithGamma(file, 0.8) : a.save(a.fg, file.c_str())) != 0) {
        state.SkipWithError("save failed");
        return;
    }
    const std::string bytes = slurp(file);
    std::vector<char> buffer(bytes.size() + 1);
    std::vector<TableWrite> tables;
    if (loading) {
        GrabTest_ClearWrites();
        if (a.load(a.fg, file.c_str()) != 0) {
            state.SkipWithError("load failed");
            return;
        }
        tables = tableWritesLogged();
        GrabTest_ClearWrites();
    }
    Split s;
    double tablesNs = 0;
    long long readByLoad = 0;
    for (auto _ : state) {
        const long long r0 = bytesRead();
        const auto t0 = Clock::now();
        const std::string& name = newCurves && static_cast<long>(s.count) % 2 == 0 ? other : file;
        const int rc = loading ? a.load(a.fg, name.c_str()) : a.save(a.fg, name.c_str());
        const auto t1 = Clock::now();
        const long long r1 = bytesRead();
        if (loading) {
            FILE* f = std::fopen(name.c_str(), "r");
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
            std::fclose(f);
        } else {
            FILE* f = std::fopen(copy.c_str(), "w");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        const auto t2 = Clock::now();
        if (rc != 0) {
            state.SkipWithError("configuration call failed");
            break;
        }
        // From an empty log, as the load: the log's growth and release are part of the stand-in's cost.
        GrabTest_ClearWrites();
        const auto t3 = Clock::now();
        for (const TableWrite& t : tables)
            Fg_setParameterWithType(t.inner, t.id, &t.access, t.dma, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
        const auto t4 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        tablesNs += ns(t4 - t3);
        s.count += 1;
        readByLoad = r1 - r0;
        state.PauseTiming();
        GrabTest_ClearWrites();
        state.ResumeTiming();
    }
    s.report(state);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    if (loading) {
        state.counters["read_per_file"] = static_cast<double>(readByLoad) / static_cast<double>(bytes.size());
        state.counters["tables"] = static_cast<double>(tables.size());
        state.counters["tables_ns"] = tablesNs / s.count;
        state.counters["own_ratio"] = (s.op - tablesNs) / s.floor;
    }
    std::remove(file.c_str());
    std::remove(other.c_str());
    std::remove(copy.c_str());
}

// The description of one port: size query then copy vs. one build (a size query builds the document).
void BM_DescriptionXML(benchmark::State& state, std::string applet) {
    Started a(applet);
    if (!a.ok(state))
        return;
    const int port = static_cast<int>(state.range(0));
    size_t size = 0;
    if (a.xml(a.fg, port, nullptr, &size) != 0) {
        state.SkipWithError("no description for this port");
        return;
    }
    std::vector<char> buffer(size);
    Split s;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        size_t n = 0;
        a.xml(a.fg, port, nullptr, &n);
        a.xml(a.fg, port, buffer.data(), &n);
        const auto t1 = Clock::now();
        size_t m = 0;
        a.xml(a.fg, port, nullptr, &m);
        const auto t2 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t2 - t1);
        s.count += 1;
    }
    s.report(state);
    state.counters["bytes"] = static_cast<double>(size);
}

// A software trigger burst of the queue's full size vs. the same design writes made directly plus the
// 80 ns pause per pulse.
void BM_SoftwareTriggerBurst(benchmark::State& state, std::string applet) {
    Started a(applet);
    if (!a.ok(state))
        return;
    if (a.setU32("FG_TRIGGERQUEUE_MODE", 1) != 0 || a.setU32("FG_AREATRIGGERMODE", 4) != 0 ||
        a.setU32("FG_TRIGGERSTATE", 0) != 0) {
        state.SkipWithError("software trigger mode not available");
        return;
    }
    constexpr uint32_t kQueue = 2040;
    GrabTest_ClearWrites();
    if (a.setU32("FG_SENDSOFTWARETRIGGER", kQueue) != 0 || GrabTest_WriteCount() < kQueue) {
        state.SkipWithError("burst refused");
        return;
    }
    const GrabTestWrite* pulse = GrabTest_Write(GrabTest_WriteCount() - 1);
    Fg_Struct* inner = const_cast<Fg_Struct*>(pulse->handle);
    const int designId = pulse->id;
    const unsigned dma = pulse->dma;
    const std::string path = pulse->path;
    const size_t writesPerBurst = GrabTest_WriteCount();
    Split s;
    for (auto _ : state) {
        state.PauseTiming();
        GrabTest_ClearWrites();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        a.setU32("FG_SENDSOFTWARETRIGGER", kQueue);
        const auto t1 = Clock::now();
        state.PauseTiming();
        GrabTest_ClearWrites();
        state.ResumeTiming();
        const uint32_t two = 2;
        const auto t2 = Clock::now();
        for (uint32_t i = 0; i < kQueue; ++i)
            Fg_setParameterWithType(inner, designId, &two, dma, FG_PARAM_TYPE_UINT32_T);
        const auto t3 = Clock::now();
        s.op += ns(t1 - t0);
        s.floor += ns(t3 - t2);
        s.count += 1;
    }
    s.report(state, kQueue * 80.0);
    state.counters["writes_per_burst"] = static_cast<double>(writesPerBurst);
    state.SetLabel(path);
}

// Peak resident memory (VmHWM) of a child process that starts the applet, optionally uses shading on
// port 0, and reports before exiting; also its peak before the start (the bench process's own share).
long peakKiB(const std::string& applet, bool shading, bool* shadingUsed, long* before) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long result[3] = {-1, 0, -1};
        auto hwm = [] {
            long kib = -1;
            std::ifstream status("/proc/self/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmHWM:", 0) == 0)
                    kib = std::strtol(line.c_str() + 6, nullptr, 10);
            return kib;
        };
        result[2] = hwm();
        int err = 0;
        Fg_Struct* fg = GrabHost_Open(applet.c_str(), nullptr, 0, &err);
        if (fg != nullptr) {
            if (shading) {
                if (ShadingMaster* sm = Fg_AllocShading(fg, 0, 0)) {
                    result[1] = 1;
                    Shad_GetAccess(fg, sm);
                    for (int x = 0; x < 16384; ++x) Shad_SetMultValueLine(fg, sm, x, 0, 1.25f);
                    Shad_WriteActLine(fg, sm, 0);
                    Fg_FreeShading(fg, sm);
                }
            }
            result[0] = hwm();
            Fg_FreeGrabber(fg);
        }
        if (write(fds[1], result, sizeof result) != sizeof result)
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    long result[3] = {-1, 0, -1};
    if (read(fds[0], result, sizeof result) != sizeof result)
        result[0] = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (shadingUsed != nullptr)
        *shadingUsed = result[1] != 0;
    if (before != nullptr)
        *before = result[2];
    return result[0];
}

void BM_PeakResidentMemory(benchmark::State& state, std::string applet, bool shading) {
    long peak = 0, before = 0;
    bool used = false;
    for (auto _ : state) peak = peakKiB(applet, shading, &used, &before);
    if (shading && !used) {
        state.SkipWithError("no shading in this applet");
        return;
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peak);
    state.counters["before_start_kib"] = static_cast<double>(before);
    state.counters["applet_kib"] = static_cast<double>(peak - before);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& applet : vexa::test::productApplets()) {
        const std::string p = "/" + applet;
        benchmark::RegisterBenchmark(("GetCachedParameter" + p).c_str(), BM_GetCachedParameter, applet);
        benchmark::RegisterBenchmark(("SetOneDesignWrite" + p).c_str(), BM_SetOneDesignWrite, applet);
        benchmark::RegisterBenchmark(("GetParameterIdByName" + p).c_str(), BM_Lookups, applet, true);
        benchmark::RegisterBenchmark(("GetParameterName" + p).c_str(), BM_Lookups, applet, false);
        benchmark::RegisterBenchmark(("StartFree" + p).c_str(), BM_StartFree, applet)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SaveConfig" + p).c_str(), BM_Config, applet, false, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LoadConfig" + p).c_str(), BM_Config, applet, true, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LoadConfigNewCurves" + p).c_str(), BM_Config, applet, true, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DescriptionXML" + p).c_str(), BM_DescriptionXML, applet)
            ->DenseRange(0,
                         GrabHost_Info(applet.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr) - 1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SoftwareTriggerBurst" + p).c_str(), BM_SoftwareTriggerBurst, applet)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("PeakResidentMemory" + p).c_str(), BM_PeakResidentMemory, applet, false)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PeakResidentMemoryWithShading" + p).c_str(), BM_PeakResidentMemory,
                                     applet, true)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
