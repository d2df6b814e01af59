// A recording stand-in for the applet object, for handler tests.
//
// It answers dsId from design paths it was told about (or any path, by default), keeps a design store keyed
// by path, records every host write and read in order (path, value, DMA index, type, result), serves preset
// reads, injects failures by path or by the n-th write, and holds the parameter records of each port in a map
// that is looked up without inserting.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handler_context.h"

namespace vexa::test {

struct HostAccess {
    bool write = true;
    std::string path;  // the design path, or "host:<id>" for an id that names no design path
    int id = 0;
    int dma = 0;
    FgParamTypes type = FG_PARAM_TYPE_INVALID;
    int result = 0;
    uint64_t value = 0;             // integer values; the value of a single field element
    double dvalue = 0.0;            // double values
    std::string text;               // text values
    unsigned index = 0, count = 0;  // field accesses
    FgParamTypes vtype = FG_PARAM_TYPE_INVALID;
    std::vector<uint64_t> elements;  // the elements of a field access, widened
};

class FakeContext : public HandlerContext {
  public:
    explicit FakeContext(AppletTraits traits = {}, int nrOfPorts = 4);

    // --- HandlerContext
    int dsId(int port, std::string_view pathTemplate) override;
    // Answers as dsId (the same ids, forced ids and known paths).
    int dsIdByName(int port, std::string_view pathTemplate) override;
    int dsWrite(int id, const void* value, int dma, FgParamTypes type) override;
    int dsRead(int id, void* value, int dma, FgParamTypes type) override;
    RegisterInfo* record(int port, int parameterId) override;
    const AppletTraits& traits() const override { return traits_; }
    PortCache& cache(int port) override;
    BoardCache& boardCache() override { return board_; }

    // --- set-up
    AppletTraits& mutableTraits() { return traits_; }
    // Expands a path template the way the applet does ("{P}" port process = port, "{T}" trigger process,
    // "{n}" port number).
    std::string expand(int port, std::string_view pathTemplate) const;
    // Only paths named by knownPath() resolve once restrictPaths() was called; others give 0.
    void restrictPaths() { restrict_ = true; }
    void knownPath(const std::string& path) { known_[path] = 0; }
    // Forces the id the host answers for a path (0 or negative: no such parameter).
    void forceId(const std::string& path, int id) { forced_[path] = id; }
    // Design store.
    void preset(const std::string& path, uint64_t value) { store_[path] = value; }
    void presetDouble(const std::string& path, double value) { doubles_[path] = value; }
    void presetText(const std::string& path, std::string text) { texts_[path] = std::move(text); }
    // Elements of an array-valued design parameter, read by field accesses.
    void presetField(const std::string& path, std::vector<uint64_t> elements) {
        fields_[path] = std::move(elements);
    }
    void presetDoubleField(const std::string& path, std::vector<double> elements) {
        doubleFields_[path] = std::move(elements);
    }
    uint64_t stored(const std::string& path) const;
    bool has(const std::string& path) const { return store_.count(path) != 0; }
    const std::vector<uint64_t>& field(const std::string& path) { return fields_[path]; }
    // Failure injection. failWrite/failRead: the `nth` access to that path from now on fails (0: every one).
    void failWrite(const std::string& path, int code, int nth = 0);
    void failRead(const std::string& path, int code, int nth = 0);
    // The n-th write from now on (1-based, any path) fails with `code`.
    void failNthWrite(int n, int code);
    void clearFailures();
    // Records.
    RegisterInfo& addRecord(int port, int id, int accessFlags = 7);
    RegisterInfo& addUIntRecord(int port, int id, unsigned from, unsigned to, int accessFlags = 7);
    RegisterInfo& addDoubleRecord(int port, int id, double from, double to, int accessFlags = 7);
    // The camera simulator's geometry and timing records with the catalogue's ranges.
    void addSimulatorRecords(int port);
    int flags(int port, int id) const;
    bool hasRecord(int port, int id) const { return records_.count({port, id}) != 0; }

    // --- inspection
    const std::vector<HostAccess>& log() const { return log_; }
    std::vector<HostAccess> writes() const;
    std::vector<HostAccess> reads() const;
    // "path=value" of every write in order (doubles and texts as written); failed writes get " !<code>".
    std::vector<std::string> writeTrace() const;
    void clearLog() { log_.clear(); }
    int recordLookups() const { return recordLookups_; }

  private:
    struct Failure {
        int code;
        int nth;  // 0: every access
        int seen = 0;
    };
    std::optional<int> takeFailure(std::map<std::string, Failure>& failures, const std::string& path);
    std::string pathOf(int id) const;

    AppletTraits traits_;
    std::vector<PortCache> caches_;
    BoardCache board_;
    std::map<std::string, int> ids_;
    std::map<int, std::string> paths_;
    std::map<std::string, int> known_;
    std::map<std::string, int> forced_;
    bool restrict_ = false;
    int nextId_ = 100001;
    std::map<std::string, uint64_t> store_;
    std::map<std::string, double> doubles_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<uint64_t>> fields_;
    std::map<std::string, std::vector<double>> doubleFields_;
    std::map<std::string, Failure> writeFailures_, readFailures_;
    int nthWrite_ = 0, nthWriteCode_ = 0, writesSinceArm_ = 0;
    std::map<std::pair<int, int>, std::unique_ptr<RegisterInfo>> records_;
    std::vector<HostAccess> log_;
    int recordLookups_ = 0;
};

// One writeTrace() entry of an integer write: "<path>=<value>".
inline std::string w(const std::string& path, uint64_t value) {
    return path + "=" + std::to_string(value);
}

// Runs a call expected to throw an int code and returns the code (0 when nothing was thrown).
template <typename F>
int codeOf(F&& f) {
    try {
        f();
    } catch (int code) {
        return code;
    }
    return 0;
}

// A setter called through one signature for tables of cases: the value comes as a double and is converted to
// the setter's own value type.
using SetterCall = std::function<void(HandlerContext&, int, double, bool)>;
template <typename F>
SetterCall u32(F f) {
    return
        [f](HandlerContext& ctx, int port, double v, bool t) { f(ctx, port, static_cast<uint32_t>(v), t); };
}
template <typename F>
SetterCall dbl(F f) {
    return [f](HandlerContext& ctx, int port, double v, bool t) { f(ctx, port, v, t); };
}

}  // namespace vexa::test
