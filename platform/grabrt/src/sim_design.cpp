/*
 * Simulates an FPGA design's parameters in memory. The constructor copies each design parameter's
 * type, element count, enum values and initial values into a SimParameter, numbers them by
 * position from GRABRT_DESIGN_ID_BASE, and then builds a tree of RegisterInfo records for the
 * design's groups and parameters. write turns a caller's value of a given FgParamTypes into the
 * stored value and reports the outcome in an Access; read turns a stored value back into the
 * caller's type. reactTo applies a side effect of one parameter on another. The tree's strings and
 * arrays point into containers owned by the SimDesign.
 */
#include "sim_design.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <string_view>

#include "grabrt_test.h"

namespace grabrt {
namespace {

// Enum parameters count as integers, so their value lives in ints[0] like the other scalar
// integers.
bool isIntegerParam(HapParamType t) {
    return t == HAP_PARAM_U32 || t == HAP_PARAM_I32 || t == HAP_PARAM_U64 || t == HAP_PARAM_I64 ||
           t == HAP_PARAM_ENUM;
}

// Enums count as signed, so a negative enum value stored as raw bits prints with its sign.
bool isSignedParam(HapParamType t) {
    return t == HAP_PARAM_I32 || t == HAP_PARAM_I64 || t == HAP_PARAM_ENUM;
}

// Gives the type used when a caller passes FG_PARAM_TYPE_AUTO. Field parameter types fall to
// FG_PARAM_TYPE_INVALID, so AUTO on an array never matches any branch in read or write and ends in
// kInvalid.
FgParamTypes ownType(HapParamType t) {
    switch (t) {
        case HAP_PARAM_U32:
        case HAP_PARAM_ENUM:
            return FG_PARAM_TYPE_UINT32_T;
        case HAP_PARAM_I32:
            return FG_PARAM_TYPE_INT32_T;
        case HAP_PARAM_U64:
            return FG_PARAM_TYPE_UINT64_T;
        case HAP_PARAM_I64:
            return FG_PARAM_TYPE_INT64_T;
        case HAP_PARAM_DOUBLE:
            return FG_PARAM_TYPE_DOUBLE;
        case HAP_PARAM_STRING:
            return FG_PARAM_TYPE_CHAR_PTR;
        default:
            return FG_PARAM_TYPE_INVALID;
    }
}

}  // namespace

// Normalises a caller value into IntValue. Signed sources that are negative set negative and s;
// all other values go to u. For example, int32 -5 gives negative with s = -5, and int32 7 gives u
// = 7. memcpy lets value be unaligned. Double, string and struct types return false.
bool takeInteger(const void* value, FgParamTypes type, IntValue& out) {
    std::int64_t s = 0;
    switch (type) {
        case FG_PARAM_TYPE_INT32_T: {
            std::int32_t v;
            std::memcpy(&v, value, sizeof v);
            s = v;
            break;
        }
        case FG_PARAM_TYPE_INT64_T:
            std::memcpy(&s, value, sizeof s);
            break;
        case FG_PARAM_TYPE_UINT32_T: {
            std::uint32_t v;
            std::memcpy(&v, value, sizeof v);
            out.u = v;
            return true;
        }
        case FG_PARAM_TYPE_UINT64_T:
            std::memcpy(&out.u, value, sizeof out.u);
            return true;
        case FG_PARAM_TYPE_SIZE_T: {
            std::size_t v;
            std::memcpy(&v, value, sizeof v);
            out.u = v;
            return true;
        }
        default:
            return false;
    }
    if (s < 0) {
        out.negative = true;
        out.s = s;
    } else {
        out.u = static_cast<std::uint64_t>(s);
    }
    return true;
}

// Stores the low bits with no range check. INT32 and UINT32 share the cut to 32 bits, so stored
// bits 0x1'0000'0005 read back as 5.
bool putInteger(std::uint64_t bits, FgParamTypes type, void* value) {
    switch (type) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T: {
            auto v = static_cast<std::uint32_t>(bits);
            std::memcpy(value, &v, sizeof v);
            return true;
        }
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
            std::memcpy(value, &bits, sizeof bits);
            return true;
        case FG_PARAM_TYPE_SIZE_T: {
            auto v = static_cast<std::size_t>(bits);
            std::memcpy(value, &v, sizeof v);
            return true;
        }
        default:
            return false;
    }
}

namespace {

// A worked case: under U32, u = 5000000000 fails. Under I32, s = -3 passes and u = 2147483648
// fails. Enum values must equal a listed entry exactly. Negative input is compared through s and
// other input through u, which skips negative entries.
bool fits(const SimParameter& p, const IntValue& v) {
    switch (p.type) {
        case HAP_PARAM_U32:
            return !v.negative && v.u <= std::numeric_limits<std::uint32_t>::max();
        case HAP_PARAM_U64:
            return !v.negative;
        case HAP_PARAM_I32:
            return v.negative ? v.s >= std::numeric_limits<std::int32_t>::min()
                              : v.u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        case HAP_PARAM_I64:
            return v.negative || v.u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        case HAP_PARAM_ENUM:
            for (std::int64_t e : p.enumValues) {
                if (v.negative ? e == v.s : (e >= 0 && static_cast<std::uint64_t>(e) == v.u)) {
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

// 32 bytes hold any 64-bit integer, at most 20 digits plus a sign. The result is empty only if
// to_chars fails.
template <typename T>
std::string numberText(T v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Signed types reinterpret the stored bits, so all ones prints as "-1" rather than
// 18446744073709551615.
std::string integerText(const SimParameter& p, std::uint64_t bits) {
    return isSignedParam(p.type) ? numberText(static_cast<std::int64_t>(bits)) : numberText(bits);
}

// Gives element i of an array parameter: a double for DOUBLE_FIELD, otherwise the stored integer.
std::string elementText(const SimParameter& p, unsigned i) {
    return p.type == HAP_PARAM_DOUBLE_FIELD ? formatDouble(p.reals[i]) : numberText(p.ints[i]);
}

// Appends numberText(v) without a string of its own.
template <typename T>
void appendNumber(std::string& s, T v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc()) {
        s.append(buf, end);
    }
}

// The overloads below let joinText take C strings, std::string and any integer type mixed in one
// call.
void appendPart(std::string& s, const char* text) {
    s += text;
}

void appendPart(std::string& s, const std::string& text) {
    s += text;
}

template <std::integral T>
void appendPart(std::string& s, T v) {
    appendNumber(s, v);
}

// The parts (texts and integers) one after the other in one string, appended in place.
template <typename... Parts>
std::string joinText(const Parts&... parts) {
    // The fold appends left to right, so joinText("[", 3, "+", 2, "]") gives "[3+2]".
    std::string s;
    (appendPart(s, parts), ...);
    return s;
}

// Decides which element types a caller may use with a field parameter. Only U32_FIELD also accepts
// FieldParameterInt records, and DOUBLE_FIELD accepts only double.
bool vtypeFits(const SimParameter& p, FgParamTypes vtype) {
    switch (p.type) {
        case HAP_PARAM_U32_FIELD:
            return vtype == FG_PARAM_TYPE_INT32_T || vtype == FG_PARAM_TYPE_UINT32_T ||
                   vtype == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT;
        case HAP_PARAM_U64_FIELD:
            return vtype == FG_PARAM_TYPE_INT64_T || vtype == FG_PARAM_TYPE_UINT64_T;
        case HAP_PARAM_DOUBLE_FIELD:
            return vtype == FG_PARAM_TYPE_DOUBLE;
        default:
            return false;
    }
}

bool isField(const SimParameter& p) {
    return p.type == HAP_PARAM_U32_FIELD || p.type == HAP_PARAM_U64_FIELD || p.type == HAP_PARAM_DOUBLE_FIELD;
}

// index + count is summed in 64 bits, so a large count cannot wrap round. For example, index 4
// with count 3 on a 6-element field gives 7 > 6 and is refused. A count of 0 is allowed with a
// null ptr.
bool rangeOk(const SimParameter& p, const FieldParameterAccess& fa) {
    if (!vtypeFits(p, fa.vtype)) {
        return false;
    }
    if (static_cast<std::uint64_t>(fa.index) + fa.count > p.count) {
        return false;
    }
    return fa.count == 0 || fa.ptr != nullptr;
}

// kInvalid marks requests that cannot be applied: null value, type mismatch or bad index.
// kRejected marks well-formed values that lie outside what the parameter allows.
constexpr int kInvalid = -2070;
constexpr int kRejected = -6000;

// Ends a write whose value and text are in `a`: refused unless `ok`, else stored by `store`.
template <typename Store>
Access settle(Access& a, bool ok, Store&& store) {
    if (!ok) {
        a.result = kRejected;
        return a;
    }
    store();
    a.result = 0;
    return a;
}

}  // namespace

// Formats a stored run as "[first..last]=v,v"; for example, index 2 with ints {5,6} gives
// "[2..3]=5,6". An empty run prints "[]".
std::string runText(const StoredRun& run) {
    const std::size_t count = run.isDouble ? run.reals.size() : run.ints.size();
    if (count == 0) {
        return "[]";
    }
    std::string s;
    s.reserve(16 + count * 4);
    s += '[';
    appendNumber(s, run.index);
    s += "..";
    appendNumber(s, run.index + count - 1);
    s += "]=";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) {
            s += ',';
        }
        if (run.isDouble) {
            s += formatDouble(run.reals[i]);
        } else {
            appendNumber(s, run.ints[i]);
        }
    }
    return s;
}

// to_chars gives the shortest text that reads back to the same double; "?" appears only if it
// fails.
std::string formatDouble(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A negative parameter count reserves nothing and skips the loop. Each parameter's id is
// GRABRT_DESIGN_ID_BASE plus its position, which buildRawTree reproduces so that tree ids match
// byId.
SimDesign::SimDesign(fpga_design* design) {
    int n = HapGetNrOfParameter(design);
    params_.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        const hap_parameter* hp = HapGetParameter(design, i);
        SimParameter p;
        p.path = hp->path;
        p.type = hp->type;
        p.count = hp->count;
        for (unsigned e = 0; e < hp->nrOfEntries; ++e) {
            p.enumValues.push_back(hp->entries[e].value);
        }
        if (hp->type == HAP_PARAM_STRING) {
            p.text = hp->initialText;
        } else if (hp->type == HAP_PARAM_DOUBLE || hp->type == HAP_PARAM_DOUBLE_FIELD) {
            for (unsigned k = 0; k < hp->count; ++k) {
                p.reals.push_back(hp->initial[k].d);
            }
        } else {
            for (unsigned k = 0; k < hp->count; ++k) {
                p.ints.push_back(hp->initial[k].u);
            }
        }
        // If two parameters share a path, the later id wins in idByPath_, though both stay in
        // params_.
        idByPath_[p.path] = GRABRT_DESIGN_ID_BASE + i;
        params_.push_back(std::move(p));
    }
    buildRawTree(design);
}

// Returns 0 when the path is not known.
int SimDesign::idOf(const std::string& path) const {
    auto it = idByPath_.find(path);
    return it == idByPath_.end() ? 0 : it->second;
}

// The subtraction happens only after id >= GRABRT_DESIGN_ID_BASE is checked, so the index is never
// negative.
SimParameter* SimDesign::byId(int id) {
    if (id < GRABRT_DESIGN_ID_BASE ||
        static_cast<std::size_t>(id - GRABRT_DESIGN_ID_BASE) >= params_.size()) {
        return nullptr;
    }
    return &params_[static_cast<std::size_t>(id - GRABRT_DESIGN_ID_BASE)];
}

const SimParameter* SimDesign::byId(int id) const {
    // Reuses the non-const lookup; the const result keeps callers from changing the parameter.
    return const_cast<SimDesign*>(this)->byId(id);
}

// Writing a nonzero integer to a parameter whose path ends in "_Generators_ClearQueuePulse_Mode"
// zeroes the sibling with the same prefix and "_Generators_QueueValue_Status". For example,
// "Cam0_Generators_ClearQueuePulse_Mode" = 1 resets "Cam0_Generators_QueueValue_Status". Writing
// 0, or having no such sibling, changes nothing.
void SimDesign::reactTo(const SimParameter& written) {
    static constexpr std::string_view kClear = "_Generators_ClearQueuePulse_Mode";
    const std::string& path = written.path;
    if (!isIntegerParam(written.type) || written.ints.empty() || written.ints[0] == 0 ||
        !std::string_view(path).ends_with(kClear)) {
        return;
    }
    const std::string queue = path.substr(0, path.size() - kClear.size()) + "_Generators_QueueValue_Status";
    if (SimParameter* q = byId(idOf(queue)); q != nullptr && isIntegerParam(q->type) && !q->ints.empty()) {
        q->ints[0] = 0;
    }
}

// The result starts as kInvalid, and every early return keeps it. Success sets 0 and an
// out-of-range value sets kRejected. Scalars go through settle, and arrays take one of three
// struct forms.
Access SimDesign::write(SimParameter& p, const void* value, FgParamTypes type) {
    Access a;
    a.result = kInvalid;
    if (!value) {
        return a;
    }
    if (type == FG_PARAM_TYPE_AUTO) {
        type = ownType(p.type);
    }
    if (isIntegerParam(p.type)) {
        IntValue v;
        if (!takeInteger(value, type, v)) {
            return a;
        }
        // Text is built before the range check, so a refused value is still shown as given.
        a.text = v.negative ? numberText(v.s) : numberText(v.u);
        a.number = v.bits();
        return settle(a, fits(p, v), [&] { p.ints[0] = a.number; });
    }
    if (p.type == HAP_PARAM_DOUBLE) {
        if (type != FG_PARAM_TYPE_DOUBLE) {
            return a;
        }
        // NaN is the only double refused; min and max are not checked here.
        std::memcpy(&a.real, value, sizeof a.real);
        a.text = formatDouble(a.real);
        return settle(a, !std::isnan(a.real), [&] { p.reals[0] = a.real; });
    }
    if (p.type == HAP_PARAM_STRING) {
        if (type != FG_PARAM_TYPE_CHAR_PTR) {
            return a;
        }
        const char* s = static_cast<const char*>(value);
        // strnlen stops at kMaxTextBytes + 1, so an overlong string is detected without scanning
        // further. Such a string is refused, and its text is cut at that length.
        std::size_t len = strnlen(s, kMaxTextBytes + 1);
        a.text.assign(s, len);
        return settle(a, len <= kMaxTextBytes, [&] { p.text = a.text; });
    }
    // Arrays.
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
        FieldParameterAccess fa;
        std::memcpy(&fa, value, sizeof fa);
        if (!rangeOk(p, fa)) {
            a.text = joinText("[", fa.index, "+", fa.count, "]");
            return a;
        }
        for (unsigned i = 0; i < fa.count; ++i) {
            switch (fa.vtype) {
                case FG_PARAM_TYPE_INT32_T:
                case FG_PARAM_TYPE_UINT32_T:
                    // vtypeFits allows these element types only for U32_FIELD and U64_FIELD; the
                    // default branch is reached only by DOUBLE_FIELD with double values.
                    p.ints[fa.index + i] = fa.p_uint32_t[i];
                    break;
                case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT:
                    // Element i of the run is the record's value; its own index is not consulted.
                    p.ints[fa.index + i] = static_cast<const FieldParameterInt*>(fa.ptr)[i].value;
                    break;
                case FG_PARAM_TYPE_INT64_T:
                case FG_PARAM_TYPE_UINT64_T:
                    p.ints[fa.index + i] = fa.p_uint64_t[i];
                    break;
                default:
                    p.reals[fa.index + i] = fa.p_double[i];
                    break;
            }
        }
        // The run copies back what was stored, not the caller's buffer.
        StoredRun& run = a.run.emplace();
        run.index = fa.index;
        run.isDouble = p.type == HAP_PARAM_DOUBLE_FIELD;
        if (run.isDouble) {
            run.reals.assign(p.reals.data() + fa.index, p.reals.data() + fa.index + fa.count);
        } else {
            run.ints.assign(p.ints.data() + fa.index, p.ints.data() + fa.index + fa.count);
        }
        a.result = 0;
        return a;
    }
    // Writes a single element selected by the record's index. The value is stored without a
    // min/max check.
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT && p.type == HAP_PARAM_U32_FIELD) {
        FieldParameterInt fi;
        std::memcpy(&fi, value, sizeof fi);
        a.text = joinText("[", fi.index, "]=", fi.value);
        if (fi.index >= p.count) {
            return a;
        }
        p.ints[fi.index] = fi.value;
        a.result = 0;
        return a;
    }
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE && p.type == HAP_PARAM_DOUBLE_FIELD) {
        FieldParameterDouble fd;
        std::memcpy(&fd, value, sizeof fd);
        a.text = joinText("[", fd.index, "]=", formatDouble(fd.value));
        // An index beyond the field gives kInvalid with the text already built.
        if (fd.index >= p.count) {
            return a;
        }
        return settle(a, !std::isnan(fd.value), [&] { p.reals[fd.index] = fd.value; });
    }
    return a;
}

// Mirrors write, but returns only 0 or kInvalid; nothing is range-checked on the way out.
int SimDesign::read(const SimParameter& p, void* value, FgParamTypes type) {
    if (!value) {
        return kInvalid;
    }
    if (type == FG_PARAM_TYPE_AUTO) {
        type = ownType(p.type);
    }
    if (isIntegerParam(p.type)) {
        return putInteger(p.ints[0], type, value) ? 0 : kInvalid;
    }
    if (p.type == HAP_PARAM_DOUBLE) {
        if (type != FG_PARAM_TYPE_DOUBLE) {
            return kInvalid;
        }
        std::memcpy(value, &p.reals[0], sizeof(double));
        return 0;
    }
    if (p.type == HAP_PARAM_STRING) {
        if (type != FG_PARAM_TYPE_CHAR_PTR) {
            return kInvalid;
        }
        // Copies the text with its terminator, so the caller's buffer must hold text.size() + 1
        // bytes.
        std::memcpy(value, p.text.c_str(), p.text.size() + 1);
        return 0;
    }
    if (!isField(p)) {
        return kInvalid;
    }
    // The caller's FieldParameterAccess supplies the destination array. Each FieldParameterInt
    // record receives both the value and its absolute index.
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
        FieldParameterAccess fa;
        std::memcpy(&fa, value, sizeof fa);
        if (!rangeOk(p, fa)) {
            return kInvalid;
        }
        for (unsigned i = 0; i < fa.count; ++i) {
            switch (fa.vtype) {
                case FG_PARAM_TYPE_INT32_T:
                case FG_PARAM_TYPE_UINT32_T:
                    // Narrowing to 32 bits drops the upper half of anything stored above 32 bits.
                    fa.p_uint32_t[i] = static_cast<std::uint32_t>(p.ints[fa.index + i]);
                    break;
                case FG_PARAM_TYPE_STRUCT_FIELDPARAMINT:
                    static_cast<FieldParameterInt*>(fa.ptr)[i] = {
                        static_cast<std::uint32_t>(p.ints[fa.index + i]), fa.index + i};
                    break;
                case FG_PARAM_TYPE_INT64_T:
                case FG_PARAM_TYPE_UINT64_T:
                    fa.p_uint64_t[i] = p.ints[fa.index + i];
                    break;
                default:
                    fa.p_double[i] = p.reals[fa.index + i];
                    break;
            }
        }
        return 0;
    }
    // The caller sets index in the record, and only value is filled in.
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT && p.type == HAP_PARAM_U32_FIELD) {
        auto* fi = static_cast<FieldParameterInt*>(value);
        if (fi->index >= p.count) {
            return kInvalid;
        }
        fi->value = static_cast<std::uint32_t>(p.ints[fi->index]);
        return 0;
    }
    if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE && p.type == HAP_PARAM_DOUBLE_FIELD) {
        auto* fd = static_cast<FieldParameterDouble*>(value);
        if (fd->index >= p.count) {
            return kInvalid;
        }
        fd->value = p.reals[fd->index];
        return 0;
    }
    return kInvalid;
}

// Arrays print every element joined by commas; for example, a U32_FIELD holding {1,2,3} gives
// "1,2,3".
std::string SimDesign::valueText(const SimParameter& p) {
    if (isIntegerParam(p.type)) {
        return integerText(p, p.ints[0]);
    }
    if (p.type == HAP_PARAM_DOUBLE) {
        return formatDouble(p.reals[0]);
    }
    if (p.type == HAP_PARAM_STRING) {
        return p.text;
    }
    std::string s;
    for (unsigned i = 0; i < p.count; ++i) {
        if (i) {
            s += ',';
        }
        s += elementText(p, i);
    }
    return s;
}

// Copies s into strings_ and returns a pointer into that copy, not into the argument.
const char* SimDesign::keep(const std::string& s) {
    return strings_.emplace_back(s).c_str();
}

char* SimDesign::keepMutable(const std::string& s) {
    return strings_.emplace_back(s).data();
}

// Builds groups first and parameters second. Each group path uses '/' between levels. Groups
// without a slash form a doubly linked top list starting at rawHead_, and everything else is
// appended to its parent's element array. A parent group must come before its children, and every
// parameter's group must exist; otherwise groups.at throws std::out_of_range.
void SimDesign::buildRawTree(fpga_design* design) {
    std::map<std::string, RegisterInfo*, std::less<>> groups;
    RegisterInfo* lastTop = nullptr;
    auto newRecord = [this]() -> RegisterInfo* {
        RegisterInfo& r = records_.emplace_back();
        // Zeroing the record leaves every pointer not set below null and every count 0.
        std::memset(&r, 0, sizeof r);
        return &r;
    };
    // Element arrays per group, kept in a map while building so lookups stay cheap.
    std::map<RegisterInfo*, std::vector<RegisterInfo*>*> arrays;
    // A child's index is its position in the parent's array, so three appends give indexes 0, 1
    // and 2 and nrOfElements 3. The elements pointer is refreshed after each push_back because the
    // vector may move its storage.
    auto append = [&](RegisterInfo* parent, RegisterInfo* child) {
        auto*& arr = arrays[parent];
        if (!arr) {
            arr = &elementArrays_.emplace_back();
        }
        child->index = static_cast<int>(arr->size());
        arr->push_back(child);
        parent->u.gReg.elements = arr->data();
        parent->u.gReg.nrOfElements = static_cast<int>(arr->size());
        parent->u.gReg.autoIndex = parent->u.gReg.nrOfElements;
    };

    int topIndex = 0;
    int ng = HapGetNrOfGroup(design);
    for (int i = 0; i < ng; ++i) {
        std::string path = HapGetGroup(design, i);
        std::size_t slash = path.rfind('/');
        RegisterInfo* g = newRecord();
        g->format = REG_FORMAT_GROUP;
        g->name = keep(slash == std::string::npos ? path : path.substr(slash + 1));
        g->parameterName = keep(path);
        g->accessFlags = 1;
        g->rangeFlags = 1;
        g->visibilityFlags = 1;
        if (slash == std::string::npos) {
            g->index = topIndex++;
            g->depth = 0;
            if (lastTop) {
                lastTop->next = g;
                g->previous = lastTop;
            } else {
                rawHead_ = g;
            }
            lastTop = g;
        } else {
            // The parent is found by the path before the last slash, so "a/b/c" hangs under "a/b".
            RegisterInfo* parent = groups.at(path.substr(0, slash));
            g->depth = parent->depth + 1;
            g->parentName = parent->name;
            append(parent, g);
        }
        groups[path] = g;
    }

    int np = HapGetNrOfParameter(design);
    for (int i = 0; i < np; ++i) {
        const hap_parameter* hp = HapGetParameter(design, i);
        RegisterInfo* parent = groups.at(hp->group);
        RegisterInfo* r = newRecord();
        // name holds the full parameter path, and parameterName shares the same pointer.
        r->name = keep(hp->path);
        r->parameterName = r->name;
        r->accessFlags = hp->accessFlags;
        r->rangeFlags = 1;
        r->visibilityFlags = 1;
        // This id is the one the constructor gave the same position, so the tree entries resolve
        // through byId.
        r->id = GRABRT_DESIGN_ID_BASE + i;
        r->depth = parent->depth + 1;
        r->unit = hp->unit ? keep(hp->unit) : nullptr;
        switch (hp->type) {
            case HAP_PARAM_U32:
                r->format = REG_FORMAT_UINT;
                // The 32-bit register takes min, max, step and initial narrowed from the 64-bit
                // design values.
                r->u.uiReg = {static_cast<unsigned>(hp->min.u), static_cast<unsigned>(hp->max.u),
                              static_cast<unsigned>(hp->step.u), static_cast<unsigned>(hp->initial[0].u)};
                break;
            case HAP_PARAM_I32:
                r->format = REG_FORMAT_INT;
                r->u.iReg = {static_cast<int>(hp->min.i), static_cast<int>(hp->max.i),
                             static_cast<int>(hp->step.i), static_cast<int>(hp->initial[0].i)};
                break;
            case HAP_PARAM_U64:
            case HAP_PARAM_I64:
                r->format = hp->type == HAP_PARAM_U64 ? REG_FORMAT_UINT64 : REG_FORMAT_INT64;
                // Signed and unsigned 64-bit parameters both fill iReg64 from the .u members.
                r->u.iReg64 = {hp->min.u, hp->max.u, hp->step.u, hp->initial[0].u};
                break;
            case HAP_PARAM_DOUBLE:
                r->format = REG_FORMAT_DOUBLE;
                r->u.dReg = {hp->min.d, hp->max.d, hp->step.d, hp->initial[0].d};
                break;
            case HAP_PARAM_STRING:
                r->format = REG_FORMAT_STRING;
                // A string register carries no value or length here, only an optional file
                // extension.
                r->u.sReg.string = nullptr;
                r->u.sReg.FileExtension = hp->fileExtension ? keepMutable(hp->fileExtension) : nullptr;
                r->u.sReg.strLen = 0;
                break;
            case HAP_PARAM_ENUM: {
                r->format = REG_FORMAT_ENUM;
                // Each enum gets its own name, definition-name and value arrays. Values are
                // narrowed to int.
                auto& names = textArrays_.emplace_back();
                auto& defNames = textArrays_.emplace_back();
                auto& values = intArrays_.emplace_back();
                for (unsigned e = 0; e < hp->nrOfEntries; ++e) {
                    names.push_back(keepMutable(hp->entries[e].name));
                    defNames.push_back(hp->entries[e].defName ? keepMutable(hp->entries[e].defName)
                                                              : nullptr);
                    values.push_back(static_cast<int>(hp->entries[e].value));
                }
                r->u.eReg.nrOfElements = static_cast<int>(hp->nrOfEntries);
                r->u.eReg.enumNames = names.data();
                r->u.eReg.enumValues = values.data();
                r->u.eReg.enumDefName = defNames.data();
                break;
            }
            case HAP_PARAM_U32_FIELD:
                r->format = REG_FORMAT_UINTFIELD;
                // Field registers record the element count from hp->count.
                r->u.uifReg = {static_cast<unsigned>(hp->min.u), static_cast<unsigned>(hp->max.u),
                               static_cast<int>(hp->count), 0, static_cast<unsigned>(hp->min.u)};
                break;
            case HAP_PARAM_U64_FIELD:
                r->format = REG_FORMAT_UINTFIELD64;
                r->u.if64Reg = {hp->min.u, hp->max.u, static_cast<int>(hp->count), 0, hp->min.u};
                break;
            case HAP_PARAM_DOUBLE_FIELD:
                r->format = REG_FORMAT_DOUBLEFIELD;
                r->u.dfReg = {hp->min.d, hp->max.d, static_cast<int>(hp->count), 0, hp->min.d};
                break;
        }
        append(parent, r);
    }
}

}  // namespace grabrt
