// A recording stand-in for the applet object, for handler tests.
#include "fake_context.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vexa::test {

namespace {

// Each search resumes after the inserted replacement, so a replacement that contains the pattern
// is not scanned again and the loop ends; for example "a{P}b{P}" with "3" becomes "a3b3".
void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// %.17g prints enough digits to tell any two doubles apart, so a trace shows 0.1 as
// 0.10000000000000001 rather than rounding it to look equal to a nearby value.
std::string formatDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

// caches_ is always sized from the nrOfPorts argument, but the traits take that count through
// setPortNumbers only when they report zero ports themselves.
FakeContext::FakeContext(AppletTraits traits, int nrOfPorts)
    : traits_(std::move(traits)), caches_(nrOfPorts) {
    if (traits_.nrOfPorts == 0)
        setPortNumbers(traits_, nrOfPorts);
}

// "{P}" and "{n}" both become the port and "{T}" becomes the trigger process of the traits; with
// port 2 and trigger process 5, "Dev{P}/T{T}" expands to "Dev2/T5".
std::string FakeContext::expand(int port, std::string_view pathTemplate) const {
    std::string path(pathTemplate);
    replaceAll(path, "{P}", std::to_string(port));
    replaceAll(path, "{T}", std::to_string(traits_.trigger.triggerProcess));
    replaceAll(path, "{n}", std::to_string(port));
    return path;
}

// A forced id wins even over restriction, and under restriction an unknown path gives 0 without
// allocating. Otherwise each new path takes the next id from 100001 on, and a repeated path keeps
// its id: "a" gives 100001, then "b" gives 100002, then "a" again gives 100001.
int FakeContext::dsId(int port, std::string_view pathTemplate) {
    const std::string path = expand(port, pathTemplate);
    if (auto f = forced_.find(path); f != forced_.end())
        return f->second;
    if (restrict_ && !known_.count(path))
        return 0;
    // try_emplace inserts only an absent path. paths_ keeps the reverse mapping that pathOf uses
    // to turn the ids handed to dsWrite and dsRead back into store keys.
    auto [it, inserted] = ids_.try_emplace(path, nextId_);
    if (inserted)
        paths_[nextId_++] = path;
    return it->second;
}

int FakeContext::dsIdByName(int port, std::string_view pathTemplate) {
    return dsId(port, pathTemplate);
}

// Allocated ids are checked first, then forced ids by a scan in path order. Any other id becomes
// "host:<id>", and its values are stored and logged under that key.
std::string FakeContext::pathOf(int id) const {
    if (auto it = paths_.find(id); it != paths_.end())
        return it->second;
    for (const auto& [path, forcedId] : forced_)
        if (forcedId == id)
            return path;
    return "host:" + std::to_string(id);
}

// Every access to a path with an injected failure counts. With nth 0 each access fails; with nth 2
// only the second fails, and the first and third succeed because seen keeps growing past nth.
std::optional<int> FakeContext::takeFailure(std::map<std::string, Failure>& failures,
                                            const std::string& path) {
    auto it = failures.find(path);
    if (it == failures.end())
        return std::nullopt;
    Failure& f = it->second;
    ++f.seen;
    if (f.nth == 0 || f.seen == f.nth)
        return f.code;
    return std::nullopt;
}

// The value is decoded into a log entry first, then the failure is decided, and the store changes
// only on success. Failed writes and writes with a null value are still logged.
int FakeContext::dsWrite(int id, const void* value, int dma, FgParamTypes type) {
    HostAccess a;
    a.write = true;
    a.id = id;
    a.path = pathOf(id);
    a.dma = dma;
    a.type = type;
    if (value) {
        switch (type) {
            case FG_PARAM_TYPE_INT32_T:
            case FG_PARAM_TYPE_UINT32_T:
                // Signed 32-bit values are widened through uint32_t, so -1 is recorded as
                // 4294967295.
                a.value = *static_cast<const uint32_t*>(value);
                break;
            case FG_PARAM_TYPE_INT64_T:
            case FG_PARAM_TYPE_UINT64_T:
            case FG_PARAM_TYPE_SIZE_T:
                a.value = *static_cast<const uint64_t*>(value);
                break;
            case FG_PARAM_TYPE_DOUBLE:
                a.dvalue = *static_cast<const double*>(value);
                break;
            case FG_PARAM_TYPE_CHAR_PTR:
                a.text = static_cast<const char*>(value);
                break;
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT: {
                const auto* f = static_cast<const FieldParameterInt*>(value);
                a.value = f->value;
                a.index = f->index;
                a.count = 1;
                break;
            }
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: {
                const auto* f = static_cast<const FieldParameterAccess*>(value);
                a.index = f->index;
                a.count = f->count;
                a.vtype = f->vtype;
                // With a null element pointer, the index, count and element type are logged but no
                // element is, so nothing reaches fields_.
                if (f->ptr) {
                    for (unsigned i = 0; i < f->count; ++i) {
                        switch (f->vtype) {
                            case FG_PARAM_TYPE_INT32_T:
                            case FG_PARAM_TYPE_UINT32_T:
                                a.elements.push_back(f->p_uint32_t[i]);
                                break;
                            case FG_PARAM_TYPE_INT64_T:
                            case FG_PARAM_TYPE_UINT64_T:
                                a.elements.push_back(f->p_uint64_t[i]);
                                break;
                            // Here the pointer is read as an array of FieldParameterInt, and only
                            // each element's value is kept.
                            case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT:
                                a.elements.push_back(
                                    reinterpret_cast<const FieldParameterInt*>(f->ptr)[i].value);
                                break;
                            // Element types not listed add no element, so elements can end up
                            // shorter than count.
                            default:
                                break;
                        }
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    // The path counter advances even when the n-th write also fires. The n-th write code takes
    // precedence and disarms itself, so it fires once; with failNthWrite(3, -5), only the third
    // write after arming returns -5.
    std::optional<int> failure = takeFailure(writeFailures_, a.path);
    if (nthWrite_ > 0 && ++writesSinceArm_ == nthWrite_) {
        failure = nthWriteCode_;
        nthWrite_ = 0;
    }
    a.result = failure.value_or(0);
    // On failure the store keeps its old value, while the log still shows the value that was
    // attempted.
    if (a.result == 0 && value) {
        switch (type) {
            case FG_PARAM_TYPE_DOUBLE:
                doubles_[a.path] = a.dvalue;
                break;
            case FG_PARAM_TYPE_CHAR_PTR:
                texts_[a.path] = a.text;
                break;
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT: {
                // A single element grows the field to index + 1 with zero-filled gaps, so writing
                // index 3 into an empty field gives [0, 0, 0, v].
                auto& f = fields_[a.path];
                if (f.size() <= a.index)
                    f.resize(a.index + 1);
                f[a.index] = a.value;
                break;
            }
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: {
                auto& f = fields_[a.path];
                // Elements are stored contiguously from index. The field only grows, so elements
                // stored beyond the written range remain.
                if (f.size() < a.index + a.elements.size())
                    f.resize(a.index + a.elements.size());
                for (size_t i = 0; i < a.elements.size(); ++i) f[a.index + i] = a.elements[i];
                break;
            }
            // Integer writes land in store_, widened to 64 bits. Any other type not listed stores
            // a.value, which is still 0.
            default:
                store_[a.path] = a.value;
                break;
        }
    }
    log_.push_back(a);
    return a.result;
}

// Reads fail only through failRead; the n-th write counter does not apply. A path that was never
// stored reads as zero, 0.0 or empty text.
int FakeContext::dsRead(int id, void* value, int dma, FgParamTypes type) {
    HostAccess a;
    a.write = false;
    a.id = id;
    a.path = pathOf(id);
    a.dma = dma;
    a.type = type;
    a.result = takeFailure(readFailures_, a.path).value_or(0);
    if (a.result == 0 && value) {
        switch (type) {
            case FG_PARAM_TYPE_INT32_T:
            case FG_PARAM_TYPE_UINT32_T: {
                // The 64-bit stored value is truncated, so a preset of 4294967301 reads back as 5
                // through a 32-bit read.
                const uint32_t v = static_cast<uint32_t>(stored(a.path));
                std::memcpy(value, &v, sizeof v);
                a.value = v;
                break;
            }
            case FG_PARAM_TYPE_INT64_T:
            case FG_PARAM_TYPE_UINT64_T: {
                const uint64_t v = stored(a.path);
                std::memcpy(value, &v, sizeof v);
                a.value = v;
                break;
            }
            case FG_PARAM_TYPE_DOUBLE: {
                auto it = doubles_.find(a.path);
                const double v = it == doubles_.end() ? 0.0 : it->second;
                std::memcpy(value, &v, sizeof v);
                a.dvalue = v;
                break;
            }
            case FG_PARAM_TYPE_CHAR_PTR: {
                auto it = texts_.find(a.path);
                const std::string v = it == texts_.end() ? std::string() : it->second;
                // No buffer size is passed, so the caller's buffer must hold the stored text and
                // its terminating zero.
                std::memcpy(value, v.c_str(), v.size() + 1);
                a.text = v;
                break;
            }
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT: {
                auto* f = static_cast<FieldParameterInt*>(value);
                // operator[] inserts an empty field for an unknown path, so reading a path creates
                // an entry that field() then returns.
                const auto& field = fields_[a.path];
                f->value = f->index < field.size() ? static_cast<uint32_t>(field[f->index]) : 0;
                a.index = f->index;
                a.value = f->value;
                break;
            }
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE: {
                auto* f = static_cast<FieldParameterDouble*>(value);
                const auto& field = doubleFields_[a.path];
                f->value = f->index < field.size() ? field[f->index] : 0.0;
                a.index = f->index;
                a.dvalue = f->value;
                break;
            }
            case FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS: {
                // Elements past the stored ones read as 0.
                auto* f = static_cast<FieldParameterAccess*>(value);
                a.index = f->index;
                a.count = f->count;
                a.vtype = f->vtype;
                if (!f->ptr)
                    break;
                const auto& ints = fields_[a.path];
                const auto& doubles = doubleFields_[a.path];
                // The caller's index selects the stored element; with index 2 and count 3 over
                // stored [7, 8, 9], the elements read back are 9, 0, 0.
                for (unsigned i = 0; i < f->count; ++i) {
                    const size_t k = size_t{f->index} + i;
                    switch (f->vtype) {
                        case FG_PARAM_TYPE_INT32_T:
                        case FG_PARAM_TYPE_UINT32_T:
                            f->p_uint32_t[i] = k < ints.size() ? static_cast<uint32_t>(ints[k]) : 0;
                            break;
                        case FG_PARAM_TYPE_INT64_T:
                        case FG_PARAM_TYPE_UINT64_T:
                            f->p_uint64_t[i] = k < ints.size() ? ints[k] : 0;
                            break;
                        case FG_PARAM_TYPE_DOUBLE:
                            f->p_double[i] = k < doubles.size() ? doubles[k] : 0.0;
                            break;
                        default:
                            break;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    log_.push_back(a);
    return a.result;
}

// The lookup count lets tests check how often handlers reach for records. find() never inserts,
// and an unregistered pair gives nullptr.
RegisterInfo* FakeContext::record(int port, int parameterId) {
    ++recordLookups_;
    auto it = records_.find({port, parameterId});
    return it == records_.end() ? nullptr : it->second.get();
}

// Ports outside the range given to the constructor throw instead of growing the vector.
PortCache& FakeContext::cache(int port) {
    if (port < 0 || static_cast<size_t>(port) >= caches_.size())
        throw std::out_of_range("port");
    return caches_[static_cast<size_t>(port)];
}

uint64_t FakeContext::stored(const std::string& path) const {
    auto it = store_.find(path);
    return it == store_.end() ? 0 : it->second;
}

// A new injection for the same path replaces the old one and restarts its count, since seen takes
// its default of 0.
void FakeContext::failWrite(const std::string& path, int code, int nth) {
    writeFailures_[path] = {code, nth};
}
void FakeContext::failRead(const std::string& path, int code, int nth) {
    readFailures_[path] = {code, nth};
}

// Writes count from this call on. An n of 0 or less leaves the counter unarmed, because dsWrite
// checks for n > 0.
void FakeContext::failNthWrite(int n, int code) {
    nthWrite_ = n;
    nthWriteCode_ = code;
    writesSinceArm_ = 0;
}

// writesSinceArm_ is left alone here because the next failNthWrite resets it.
void FakeContext::clearFailures() {
    writeFailures_.clear();
    readFailures_.clear();
    nthWrite_ = 0;
}

// Adding a record replaces any earlier one for the same port and id. The struct is zeroed before
// the id, port and flags are set, so all fields not set here read as 0.
RegisterInfo& FakeContext::addRecord(int port, int id, int accessFlags) {
    auto& slot = records_[{port, id}];
    slot = std::make_unique<RegisterInfo>();
    std::memset(slot.get(), 0, sizeof(RegisterInfo));
    slot->id = id;
    slot->port = port;
    slot->accessFlags = accessFlags;
    return *slot;
}

RegisterInfo& FakeContext::addUIntRecord(int port, int id, unsigned from, unsigned to, int accessFlags) {
    RegisterInfo& r = addRecord(port, id, accessFlags);
    r.format = REG_FORMAT_UINT;
    r.u.uiReg.from = from;
    r.u.uiReg.to = to;
    r.u.uiReg.steps = 1;
    return r;
}

RegisterInfo& FakeContext::addDoubleRecord(int port, int id, double from, double to, int accessFlags) {
    RegisterInfo& r = addRecord(port, id, accessFlags);
    r.format = REG_FORMAT_DOUBLE;
    r.u.dReg.from = from;
    r.u.dReg.to = to;
    return r;
}

// Each call replaces the four unsigned and three double records on that port with these fixed
// ranges.
void FakeContext::addSimulatorRecords(int port) {
    addUIntRecord(port, 30102, 1, 65536);
    addUIntRecord(port, 30105, 0, 65536);
    addUIntRecord(port, 200322, 1, 65536);
    addUIntRecord(port, 200325, 0, 65536);
    addDoubleRecord(port, 30106, 0, 4000);
    addDoubleRecord(port, 200329, 0.1, 1e7);
    addDoubleRecord(port, 200352, 0.1, 1e7);
}

// -1 marks a missing record, so it is told apart from a record whose flags are 0.
int FakeContext::flags(int port, int id) const {
    auto it = records_.find({port, id});
    return it == records_.end() ? -1 : it->second->accessFlags;
}

std::vector<HostAccess> FakeContext::writes() const {
    std::vector<HostAccess> out;
    for (const auto& a : log_)
        if (a.write)
            out.push_back(a);
    return out;
}

std::vector<HostAccess> FakeContext::reads() const {
    std::vector<HostAccess> out;
    for (const auto& a : log_)
        if (!a.write)
            out.push_back(a);
    return out;
}

// Each entry shows the value member that matches the write type. Field writes show a.value, so an
// element write shows the element and an access write shows 0. A failed write reads like
// "Dev/Width=640 !-5".
std::vector<std::string> FakeContext::writeTrace() const {
    std::vector<std::string> out;
    for (const auto& a : log_) {
        if (!a.write)
            continue;
        std::string s = a.path + "=";
        if (a.type == FG_PARAM_TYPE_DOUBLE)
            s += formatDouble(a.dvalue);
        else if (a.type == FG_PARAM_TYPE_CHAR_PTR)
            s += a.text;
        else
            s += std::to_string(a.value);
        if (a.result != 0)
            s += " !" + std::to_string(a.result);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace vexa::test
