// grabctl: a small command-line front end of the stand-in host runtime. It opens an applet library the way an
// application does (GrabHost_Open), then runs commands on it: Info answers, the parameters of a port, get and
// set by name, configuration files, the GenApi description and the design writes the simulated board
// received.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "grabrt_host.h"
#include "grabrt_test.h"

namespace {

constexpr const char* kTourApplet = "Grab4x1FrameMono8";

const char* meaningOf(int code) {
    switch (code) {
        case 0:
            return "success";
        case -1:
            return "no shading object could be allocated, or a coefficient file cannot be written";
        case -12:
            return "host function or inner handle missing, or parameter read-only";
        case -60:
            return "software trigger busy";
        case -100:
            return "design image cannot be loaded, or the host gave no inner handle";
        case -500:
            return "caller's buffer too small";
        case GRABRT_ERR_TIMEOUT:
            return "timeout while waiting for a picture";
        case -2001:
            return "no grabber structure or no applet object";
        case -2020:
            return "out of memory";
        case -2031:
            return "host runtime library or its init function missing";
        case -2070:
            return "invalid pointer, or no such parameter id, name, index, port, event or DMA";
        case -2075:
            return "no records for the port, or a value the current configuration does not allow";
        case -2076:
            return "file not found or not usable";
        case -2078:
        case -2079:
            return "pulse longer than the trigger period";
        case -2130:
            return "not implemented";
        case -2140:
            return "software trigger outside software trigger mode";
        case -2141:
            return "software trigger while the trigger state is not active";
        case -5000:
            return "configuration file cannot be loaded";
        case -5001:
            return "configuration or lookup-table file cannot be written, or lookup table not readable";
        case -6000:
            return "value rejected";
        case -7080:
            return "value not a multiple of the required step";
        case -8000:
            return "key not found in a configuration file";
        default:
            return "unknown error";
    }
}

// Only negative codes count as failures, so callers can pass a lookup result such as a parameter
// id straight in: an id of 17 returns false and prints nothing. The code is narrowed to int only
// to pick its text.
bool failed(const char* what, long long code) {
    if (code >= 0) {
        return false;
    }
    std::printf("  %s failed: %lld (%s)\n", what, code, meaningOf(static_cast<int>(code)));
    return true;
}

std::string appletDir() {
    const char* dir = GrabHost_DefaultAppletDir();
    // When the runtime names no directory, lookups fall back to the working directory, so a
    // missing library is then reported as missing from ".".
    return dir != nullptr ? dir : ".";
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string libraryPath(const std::string& applet) {
    return appletDir() + "/lib" + applet + ".so";
}

// The host answers -2031 alike when lib<applet>.so is missing, cannot be loaded or lacks the entry point it
// called, and when the applet itself reports -2031 from its start. Tells the first three apart: what is wrong
// with the library, or "" when it loads and has the entry point (the code then came from the applet).
std::string libraryProblem(const std::string& applet, const char* entry) {
    // The checks run from cheapest to most specific: a missing file is reported before any load is
    // tried, and a failed load before any symbol lookup, so each message names the first thing
    // wrong.
    const std::string path = libraryPath(applet);
    if (!fileExists(path)) {
        return "lib" + applet + ".so is not in " + appletDir() +
               " (set VEXA_APPLET_DIR, or build the applet)";
    }
    // RTLD_NOW resolves every symbol at once, so unresolved dependencies are reported here rather
    // than surfacing later. RTLD_LOCAL keeps this probe's symbols out of the global namespace.
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        const char* why = ::dlerror();
        return path + " cannot be loaded: " + (why != nullptr ? why : "unknown reason");
    }
    // The result is taken before dlclose because the handle is unusable afterwards. The library is
    // closed again in every outcome, so the probe leaves nothing loaded.
    const bool hasEntry = ::dlsym(lib, entry) != nullptr;
    ::dlclose(lib);
    return hasEntry ? "" : path + " is no applet library: it exports no " + entry;
}

// Reports a failed open or Info call; a -2031 names what is wrong with the applet library when that is it.
void reportHostFailure(const char* what, const std::string& applet, const char* entry, int code) {
    // The library is probed only for the one code that can mean a library fault. Any other code,
    // and a -2031 whose library turns out fine, goes through failed() with its meaning text
    // instead.
    const std::string problem = code == FG_ERR_DLL_NOT_LOADED ? libraryProblem(applet, entry) : "";
    if (problem.empty()) {
        failed(what, code);
    } else {
        std::printf("  %s failed: %s\n", what, problem.c_str());
    }
}

// ---- Info ----

bool printInfo(const char* applet) {
    std::printf("Info of %s:\n", applet);
    struct NumberItem {
        AppletInfos code;
        const char* name;
    };
    // Each of these answers comes back as the function's return value, so a negative answer is
    // printed as an error code beside the item name rather than as a number.
    const NumberItem numbers[] = {
        {GET_NR_OF_PORTS, "ports"},       {GET_NR_OF_CAMS, "cameras"},
        {GET_NR_OF_DMAS, "DMA channels"}, {GET_INFO_NR_OF_PROCESSES, "processes"},
        {GET_VERSION, "version"},         {GET_BOARD_TYPE, "board type"},
        {GET_IS_AREA, "area scan"},       {GET_ISCAM_COLOR, "colour camera"},
    };
    for (const NumberItem& item : numbers) {
        const int r = GrabHost_Info(applet, nullptr, item.code, 0, 0, nullptr, nullptr);
        // A library fault makes every later Info call fail the same way, so the first one stops
        // the whole listing with a single diagnosis instead of one error line per item.
        if (r == FG_ERR_DLL_NOT_LOADED) {
            reportHostFailure("Info", applet, "Info", r);
            return false;
        }
        if (r < 0) {
            std::printf("  %-16s (%d: %s)\n", item.name, r, meaningOf(r));
        } else {
            std::printf("  %-16s %d\n", item.name, r);
        }
    }
    const NumberItem texts[] = {
        {GET_INFO_FRIENDLY_NAME, "name"},      {GET_INFO_VERSIONSTRING, "version text"},
        {GET_INFO_CATEGORY, "category"},       {GET_INFO_TAGS, "tags"},
        {GET_INFO_DESCRIPTION, "description"}, {GET_HAP_ID, "design id"},
        {GET_BITSTREAM_ID, "bitstream id"},
    };
    for (const NumberItem& item : texts) {
        const void* text = nullptr;
        // Text answers arrive through the last pointer, not the return value. A success that
        // leaves the pointer null is still shown as a failure line, carrying code 0.
        const int r = GrabHost_Info(applet, nullptr, item.code, 0, 0, nullptr, &text);
        if (r == 0 && text != nullptr) {
            std::printf("  %-16s %s\n", item.name, static_cast<const char*>(text));
        } else {
            std::printf("  %-16s (%d: %s)\n", item.name, r, meaningOf(r));
        }
    }
    for (AppletInfos code : {GET_PNG_ICON, GET_EMBEDDED_HAP}) {
        uint32_t size = 0;
        const void* data = nullptr;
        // For the icon and the embedded design image only their byte size is printed, never their
        // contents.
        const int r = GrabHost_Info(applet, nullptr, code, 0, 0, &size, &data);
        std::printf("  %-16s ", code == GET_PNG_ICON ? "icon" : "design image");
        if (r == 0) {
            std::printf("%u bytes\n", size);
        } else {
            std::printf("(%d: %s)\n", r, meaningOf(r));
        }
    }
    // A negative DMA count skips the loop entirely, and at most 8 channels are listed however many
    // the applet reports.
    const int dmas = GrabHost_Info(applet, nullptr, GET_NR_OF_DMAS, 0, 0, nullptr, nullptr);
    for (int dma = 0; dma < dmas && dma < 8; ++dma) {
        std::printf("  DMA %d            direction %d, data type %d\n", dma,
                    GrabHost_Info(applet, nullptr, GET_INFO_DMA_DIRECTION, dma, 0, nullptr, nullptr),
                    GrabHost_Info(applet, nullptr, GET_INFO_DMA_DATATYPE, dma, 0, nullptr, nullptr));
    }
    return true;
}

// ---- Parameter records ----

const char* kindName(REG_FORMAT f) {
    // Covers the formats that listing and setting deal with; any other format, groups included,
    // shows as "other".
    switch (f) {
        case REG_FORMAT_UINT:
            return "uint";
        case REG_FORMAT_INT:
            return "int";
        case REG_FORMAT_UINT64:
            return "uint64";
        case REG_FORMAT_INT64:
            return "int64";
        case REG_FORMAT_DOUBLE:
            return "double";
        case REG_FORMAT_ENUM:
            return "enum";
        case REG_FORMAT_STRING:
            return "string";
        case REG_FORMAT_UINTFIELD:
            return "uint[]";
        case REG_FORMAT_INTFIELD:
            return "int[]";
        case REG_FORMAT_DOUBLEFIELD:
            return "double[]";
        case REG_FORMAT_UINTFIELD64:
            return "uint64[]";
        default:
            return "other";
    }
}

std::string accessText(int flags) {
    std::string s;
    // Each access bit gets a fixed column, so the text is always three characters long: flags 3
    // give "rw-" and flags 5 give "r-c".
    s += (flags & 1) ? 'r' : '-';
    s += (flags & 2) ? 'w' : '-';
    s += (flags & 4) ? 'c' : '-';
    return s;
}

std::string limitsText(const RegisterInfo& r) {
    char buf[160];
    // Each format reads its limits from its own member of the record's union, so the format must
    // be checked before any union member is touched.
    switch (r.format) {
        case REG_FORMAT_UINT:
            std::snprintf(buf, sizeof buf, "%u..%u step %u", r.u.uiReg.from, r.u.uiReg.to, r.u.uiReg.steps);
            return buf;
        case REG_FORMAT_INT:
            std::snprintf(buf, sizeof buf, "%d..%d step %d", r.u.iReg.from, r.u.iReg.to, r.u.iReg.steps);
            return buf;
        case REG_FORMAT_UINT64:
            std::snprintf(buf, sizeof buf, "%" PRIu64 "..%" PRIu64, r.u.iReg64.from, r.u.iReg64.to);
            return buf;
        case REG_FORMAT_INT64:
            std::snprintf(buf, sizeof buf, "%" PRId64 "..%" PRId64, static_cast<int64_t>(r.u.iReg64.from),
                          static_cast<int64_t>(r.u.iReg64.to));
            return buf;
        case REG_FORMAT_DOUBLE:
            std::snprintf(buf, sizeof buf, "%.12g..%.12g", r.u.dReg.from, r.u.dReg.to);
            return buf;
        case REG_FORMAT_UINTFIELD:
            std::snprintf(buf, sizeof buf, "%d x %u..%u", r.u.uifReg.nrOfElements, r.u.uifReg.from,
                          r.u.uifReg.to);
            return buf;
        case REG_FORMAT_DOUBLEFIELD:
            std::snprintf(buf, sizeof buf, "%d x %.12g..%.12g", r.u.dfReg.nrOfElements, r.u.dfReg.from,
                          r.u.dfReg.to);
            return buf;
        case REG_FORMAT_ENUM: {
            std::string s;
            // Entries are "value=name", separated by spaces. Each name is taken from enumDefName
            // when present, else from enumNames, else "?": values 0 and 1 named A and B give "0=A
            // 1=B".
            for (int i = 0; i < r.u.eReg.nrOfElements && r.u.eReg.enumValues != nullptr; ++i) {
                const char* n = r.u.eReg.enumDefName != nullptr && r.u.eReg.enumDefName[i] != nullptr
                                    ? r.u.eReg.enumDefName[i]
                                    : (r.u.eReg.enumNames != nullptr && r.u.eReg.enumNames[i] != nullptr
                                           ? r.u.eReg.enumNames[i]
                                           : "?");
                s += i ? " " : "";
                s += std::to_string(r.u.eReg.enumValues[i]);
                s += '=';
                s += n;
            }
            return s;
        }
        default:
            return "";
    }
}

// Reads a parameter in its record's own form and renders it. False (with the code printed) on failure.
bool valueText(Fg_Struct* fg, int id, int port, const RegisterInfo* r, std::string& out) {
    char buf[128];
    int rc = 0;
    // Without a record (the name was not found on this port) the value is read as a 32-bit
    // unsigned number.
    const REG_FORMAT kind = r != nullptr ? r->format : REG_FORMAT_UINT;
    switch (kind) {
        case REG_FORMAT_INT: {
            int32_t v = 0;
            rc = Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_INT32_T);
            std::snprintf(buf, sizeof buf, "%d", v);
            break;
        }
        case REG_FORMAT_UINT64:
        case REG_FORMAT_INT64: {
            uint64_t v = 0;
            rc = Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT64_T);
            std::snprintf(buf, sizeof buf, kind == REG_FORMAT_INT64 ? "%" PRId64 : "%" PRIu64, v);
            break;
        }
        case REG_FORMAT_DOUBLE: {
            double v = 0;
            rc = Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_DOUBLE);
            std::snprintf(buf, sizeof buf, "%.12g", v);
            break;
        }
        case REG_FORMAT_STRING: {
            // Text reads have no size: give room for the longest text the applets hand out.
            std::vector<char> text(65536, '\0');
            // On failure out stays empty here and is replaced by the error text further down.
            rc = Fg_getParameterWithType(fg, id, text.data(), port, FG_PARAM_TYPE_CHAR_PTR);
            out.clear();
            if (rc == 0) {
                out.append(1, '"').append(text.data()).append(1, '"');
            }
            break;
        }
        case REG_FORMAT_UINTFIELD:
        case REG_FORMAT_DOUBLEFIELD: {
            const bool isDouble = kind == REG_FORMAT_DOUBLEFIELD;
            const int n = isDouble ? r->u.dfReg.nrOfElements : r->u.uifReg.nrOfElements;
            // At most the first four elements are read and shown: n = 10 gives "a,b,c,d,..", while
            // n = 0 makes no call at all and yields an empty text with rc 0.
            const unsigned shown = static_cast<unsigned>(n < 4 ? (n > 0 ? n : 0) : 4);
            uint32_t ints[4] = {};
            double reals[4] = {};
            // The access record carries the element type and the count shown, and ptr points it at
            // whichever local array matches that type.
            FieldParameterAccess a{isDouble ? FG_PARAM_TYPE_DOUBLE : FG_PARAM_TYPE_UINT32_T, 0, shown, {}};
            a.ptr = isDouble ? static_cast<void*>(reals) : static_cast<void*>(ints);
            rc = shown == 0
                     ? 0
                     : Fg_getParameterWithType(fg, id, &a, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS);
            out.clear();
            for (unsigned i = 0; i < shown; ++i) {
                if (isDouble) {
                    std::snprintf(buf, sizeof buf, "%.6g,", reals[i]);
                } else {
                    std::snprintf(buf, sizeof buf, "%u,", ints[i]);
                }
                out += buf;
            }
            // The trailing ".." marks that the field holds more elements than were shown.
            out += static_cast<unsigned>(n) > shown ? ".." : "";
            break;
        }
        default: {
            uint32_t v = 0;
            rc = Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T);
            std::snprintf(buf, sizeof buf, "%u", v);
            break;
        }
    }
    if (rc != 0) {
        out = "error " + std::to_string(rc) + " (" + meaningOf(rc) + ")";
        return false;
    }
    // String and field kinds have already built out themselves. For the scalar kinds, buf holds
    // the rendered number and is copied into out here.
    if (kind != REG_FORMAT_STRING && kind != REG_FORMAT_UINTFIELD && kind != REG_FORMAT_DOUBLEFIELD) {
        out = buf;
    }
    return true;
}

// Walks the port's record tree (top-level groups through `next`, children through `elements`), each record
// once.
template <typename Visit>
void walkRecords(Fg_Struct* fg, int port, Visit&& visit) {
    // One seen set covers tops and children alike, so neither a cyclic next chain nor a record
    // shared between groups is visited twice.
    std::set<const RegisterInfo*> seen;
    std::vector<const RegisterInfo*> tops;
    for (const RegisterInfo* top = Fg_getParameterInfo(fg, port); top != nullptr && seen.insert(top).second;
         top = top->next) {
        tops.push_back(top);
    }
    for (const RegisterInfo* top : tops) {
        std::vector<const RegisterInfo*> todo{top};
        while (!todo.empty()) {
            const RegisterInfo* r = todo.back();
            todo.pop_back();
            visit(*r);
            if (r->format == REG_FORMAT_GROUP && r->u.gReg.elements != nullptr) {
                // Children are pushed in reverse, so the stack pops them in their declared order.
                // Together with the stack this gives a depth-first walk in the order of the record
                // tree.
                for (int i = r->u.gReg.nrOfElements - 1; i >= 0; --i) {
                    const RegisterInfo* child = r->u.gReg.elements[i];
                    if (child != nullptr && seen.insert(child).second) {
                        todo.push_back(child);
                    }
                }
            }
        }
    }
}

const RegisterInfo* findRecord(Fg_Struct* fg, int port, const std::string& name) {
    // The first record in walk order with a matching parameterName wins. The result points into
    // the runtime's record tree and is null when the name is absent from this port.
    const RegisterInfo* found = nullptr;
    walkRecords(fg, port, [&](const RegisterInfo& r) {
        if (found == nullptr && r.parameterName != nullptr && name == r.parameterName) {
            found = &r;
        }
    });
    return found;
}

bool listParameters(Fg_Struct* fg, int port) {
    std::printf("Parameters of port %d:\n", port);
    // A port without records is reported as such but still counts as success.
    if (Fg_getParameterInfo(fg, port) == nullptr) {
        std::printf("  (no parameter records for this port)\n");
        return true;
    }
    bool ok = true;
    walkRecords(fg, port, [&](const RegisterInfo& r) {
        if (r.format == REG_FORMAT_GROUP) {
            // Group headers are indented by their depth: depth 0 starts at column 2, depth 1 at
            // column 4. Parameter lines keep a fixed indent.
            std::printf("%*s[%s]\n", 2 + 2 * r.depth, "", r.name != nullptr ? r.name : "");
            return;
        }
        std::string value = "(write only)";
        if (r.accessFlags & 1) {
            // A failed read does not stop the listing. The error text takes the value's place, and
            // ok remembers that something failed.
            ok = valueText(fg, r.id, port, &r, value) && ok;
        }
        std::printf("    %-44s id %-8d %-8s %-5s %-30s = %s\n",
                    r.parameterName != nullptr ? r.parameterName : "", r.id, kindName(r.format),
                    accessText(r.accessFlags).c_str(), limitsText(r).c_str(), value.c_str());
    });
    return ok;
}

// ---- get / set ----

bool getParameter(Fg_Struct* fg, int port, const std::string& name) {
    // The id is looked up by name alone, while the record, and with it the value's form, comes
    // from the current port. A name missing there is read as uint32.
    const int id = Fg_getParameterIdByName(fg, name.c_str());
    if (failed(("looking up " + name).c_str(), id)) {
        return false;
    }
    std::string value;
    const bool ok = valueText(fg, id, port, findRecord(fg, port, name), value);
    std::printf("  %s (id %d, port %d) = %s\n", name.c_str(), id, port, value.c_str());
    return ok;
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "12x" is rejected rather than read as 12. Empty text and
    // values out of range for T also fail.
    return ec == std::errc() && p == end;
}

bool setParameter(Fg_Struct* fg, int port, const std::string& name, const std::string& text) {
    const int id = Fg_getParameterIdByName(fg, name.c_str());
    if (failed(("looking up " + name).c_str(), id)) {
        return false;
    }
    const RegisterInfo* r = findRecord(fg, port, name);
    // With no record, the text is parsed and written as a 32-bit unsigned value.
    const REG_FORMAT kind = r != nullptr ? r->format : REG_FORMAT_UINT;
    int rc = 0;
    bool parsed = true;
    switch (kind) {
        case REG_FORMAT_INT: {
            int32_t v = 0;
            parsed = parseNumber(text, v);
            rc = parsed ? Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_INT32_T) : 0;
            break;
        }
        case REG_FORMAT_UINT64:
        case REG_FORMAT_INT64: {
            int64_t s = 0;
            uint64_t v = 0;
            // A signed 64-bit value is parsed with its sign and then passed on as the same bits:
            // "-1" is written as 0xFFFFFFFFFFFFFFFF.
            parsed = kind == REG_FORMAT_INT64 ? parseNumber(text, s) : parseNumber(text, v);
            v = kind == REG_FORMAT_INT64 ? static_cast<uint64_t>(s) : v;
            rc = parsed ? Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT64_T) : 0;
            break;
        }
        case REG_FORMAT_DOUBLE: {
            double v = 0;
            parsed = parseNumber(text, v);
            rc = parsed ? Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_DOUBLE) : 0;
            break;
        }
        case REG_FORMAT_STRING:
            rc = Fg_setParameterWithType(fg, id, text.c_str(), port, FG_PARAM_TYPE_CHAR_PTR);
            break;
        case REG_FORMAT_UINTFIELD:
        case REG_FORMAT_DOUBLEFIELD:
        case REG_FORMAT_INTFIELD:
        case REG_FORMAT_UINTFIELD64:
            std::printf("  %s is an array parameter; set its elements from a program\n", name.c_str());
            return false;
        default: {
            uint32_t v = 0;
            parsed = parseNumber(text, v);
            // An enumeration also takes the symbolic name of an entry.
            for (int i = 0; !parsed && kind == REG_FORMAT_ENUM && i < r->u.eReg.nrOfElements; ++i) {
                const char* def = r->u.eReg.enumDefName != nullptr ? r->u.eReg.enumDefName[i] : nullptr;
                if (def != nullptr && text == def) {
                    v = static_cast<uint32_t>(r->u.eReg.enumValues[i]);
                    parsed = true;
                }
            }
            rc = parsed ? Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T) : 0;
            break;
        }
    }
    // Unparsable text is reported before any result code is checked; no write was attempted in
    // that case.
    if (!parsed) {
        std::printf("  \"%s\" is not a %s value\n", text.c_str(), kindName(kind));
        return false;
    }
    if (failed(("setting " + name + " = " + text).c_str(), rc)) {
        return false;
    }
    std::printf("  %s (port %d) set to %s\n", name.c_str(), port, text.c_str());
    return true;
}

// ---- XML and writes ----

bool writeXml(Fg_Struct* fg, int port, const std::string& file) {
    size_t size = 0;
    // The first call passes no buffer and only asks for the size; the second fills a buffer of
    // exactly that size.
    int rc = Fg_getParameterInfoXML(fg, port, nullptr, &size);
    if (failed("XML size query", rc)) {
        return false;
    }
    std::vector<char> xml(size, '\0');
    rc = Fg_getParameterInfoXML(fg, port, xml.data(), &size);
    if (failed("XML description", rc)) {
        return false;
    }
    // The text ends at the first NUL, so the buffer's terminator and any bytes after it are
    // neither written nor counted.
    const std::string text(xml.data());
    if (file == "-") {
        // For "-" the XML goes alone to standard output, with no status line after it.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // The stream is flushed before checking, so errors still held in its buffer count as failures
    // too.
    if (!out.flush()) {
        std::printf("  cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("  GenApi description of port %d written to %s (%zu bytes)\n", port, file.c_str(),
                text.size());
    return true;
}

void printWrites(size_t& shown) {
    const size_t count = GrabTest_WriteCount();
    // shown is the caller's cursor into the write log. Only writes from that index up to the
    // current count are printed, and the cursor moves past each one.
    std::printf("Design writes received (%zu):\n", count > shown ? count - shown : 0);
    for (; shown < count; ++shown) {
        const GrabTestWrite* w = GrabTest_Write(shown);
        if (w == nullptr) {
            break;
        }
        std::string text = w->text != nullptr ? w->text : "";
        // Long values are cut to 45 characters plus "...": a 60-character text shows as 48
        // characters.
        if (text.size() > 48) {
            text = text.substr(0, 45) + "...";
        }
        std::printf("  %-70s dma %u = %s", w->path[0] != '\0' ? w->path : "(host parameter)", w->dma,
                    text.c_str());
        if (w->result != 0) {
            std::printf("   -> %d (%s)", w->result, meaningOf(w->result));
        }
        std::printf("\n");
    }
}

// ---- A session on one started applet ----

size_t argumentCount(const std::string& cmd) {
    // Used only to echo each command with its arguments; the arguments themselves are consumed
    // inside run().
    if (cmd == "set") {
        return 2;
    }
    return cmd == "port" || cmd == "get" || cmd == "save" || cmd == "load" || cmd == "xml" ? 1 : 0;
}

// Owns the grabber handle, which is opened lazily on the first command that needs it and kept for
// every later command. It also carries the current port and the write-log cursor from one command
// to the next.
class Session {
  public:
    explicit Session(std::string applet) : applet_(std::move(applet)) {}
    // Copying is deleted so that only one Session ever frees a given grabber.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        if (fg_ != nullptr) {
            // A failing free is only printed, because a destructor has no way to report it.
            failed("Fg_FreeGrabber", Fg_FreeGrabber(fg_));
        }
    }

    bool libraryExists() const { return fileExists(libraryPath(applet_)); }

    // Runs the commands in order; false when any failed.
    bool run(const std::vector<std::string>& args) {
        bool ok = true;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& cmd = args[i];
            // next() consumes the following argument by advancing i, so an argument is never also
            // read as a command. It returns null when the arguments run out.
            auto next = [&](const char* what) -> const std::string* {
                if (i + 1 >= args.size()) {
                    std::printf("%s: missing %s\n", cmd.c_str(), what);
                    return nullptr;
                }
                return &args[++i];
            };
            std::string line = "> " + cmd;
            // The echo may show arguments that next() later rejects, so the line always shows what
            // was typed.
            for (size_t k = 1; k <= argumentCount(cmd) && i + k < args.size(); ++k) {
                line += " " + args[i + k];
            }
            std::printf("%s\n", line.c_str());
            // info and port run without a started grabber: info asks the library directly, and
            // port only changes which port later commands use.
            if (cmd == "info") {
                ok = printInfo(applet_.c_str()) && ok;
                continue;
            }
            if (cmd == "port") {
                const std::string* n = next("port number");
                // A bad port number ends the whole run at once. Commands already run keep their
                // effect.
                if (n == nullptr || !parseNumber(*n, port_) || port_ < 0) {
                    return false;
                }
                std::printf("  port %d\n", port_);
                continue;
            }
            const bool known = cmd == "params" || cmd == "get" || cmd == "set" || cmd == "save" ||
                               cmd == "load" || cmd == "xml" || cmd == "writes";
            if (!known) {
                std::printf("unknown command \"%s\" (see grabctl --help)\n", cmd.c_str());
                return false;
            }
            // The grabber is started here, on the first command that needs one. If it cannot
            // start, the remaining commands are not run.
            if (!open()) {
                return false;
            }
            if (cmd == "params") {
                ok = listParameters(fg_, port_) && ok;
            } else if (cmd == "get") {
                const std::string* name = next("parameter name");
                if (name == nullptr)
                    return false;
                ok = getParameter(fg_, port_, *name) && ok;
            } else if (cmd == "set") {
                const std::string* name = next("parameter name");
                const std::string* value = name != nullptr ? next("value") : nullptr;
                if (value == nullptr)
                    return false;
                ok = setParameter(fg_, port_, *name, *value) && ok;
            } else if (cmd == "save" || cmd == "load") {
                const std::string* file = next("file name");
                if (file == nullptr)
                    return false;
                // A failed save or load is reported and marks the run failed, but the following
                // commands still run.
                const int rc =
                    cmd == "save" ? Fg_saveConfig(fg_, file->c_str()) : Fg_loadConfig(fg_, file->c_str());
                if (!failed((cmd + " " + *file).c_str(), rc)) {
                    std::printf("  configuration %s %s\n", cmd == "save" ? "saved to" : "loaded from",
                                file->c_str());
                } else {
                    ok = false;
                }
            } else if (cmd == "xml") {
                const std::string* file = next("file name");
                if (file == nullptr)
                    return false;
                ok = writeXml(fg_, port_, *file) && ok;
            } else {
                printWrites(writesShown_);
            }
        }
        return ok;
    }

  private:
    bool open() {
        if (fg_ != nullptr) {
            return true;
        }
        int err = 0;
        // Writes made while the applet starts are counted separately and skipped: the cursor is
        // set past them, so the first "writes" command shows only later writes.
        const size_t writesBefore = GrabTest_WriteCount();
        fg_ = GrabHost_Open(applet_.c_str(), nullptr, 0, &err);
        if (fg_ == nullptr) {
            // A null handle without an error code is reported as -2001, which meaningOf describes
            // as no grabber structure.
            reportHostFailure(("starting " + applet_).c_str(), applet_, "Std_entry", err != 0 ? err : -2001);
            return false;
        }
        writesShown_ = GrabTest_WriteCount();
        std::printf("  started %s (%zu design writes during the start)\n", applet_.c_str(),
                    writesShown_ - writesBefore);
        return true;
    }

    std::string applet_;
    Fg_Struct* fg_ = nullptr;
    int port_ = 0;
    size_t writesShown_ = 0;
};

int tour(const std::string& applet) {
    Session session(applet);
    if (!session.libraryExists()) {
        std::printf(
            "The tour runs on %s, but lib%s.so is not in %s.\n"
            "Build it first, or run the tour on another applet: grabctl tour <applet>\n",
            applet.c_str(), applet.c_str(), appletDir().c_str());
        return 2;
    }
    // The process id keeps the temporary file names of runs happening at the same time apart.
    const std::string base = "/tmp/grabctl-tour-" + std::to_string(::getpid());
    const std::string qcf = base + ".qcf";
    const std::string xml = base + ".xml";
    std::printf("Tour of %s on the stand-in board\n", applet.c_str());
    // FG_WIDTH is set to 512 and saved, then changed to 1024 and loaded back, so the later get
    // shows whether loading restored 512. The second "writes" lists the writes made by the set and
    // the load.
    const bool ok =
        session.run({"info", "port",   "0",        "params", "get", "FG_WIDTH", "set",  "FG_WIDTH",
                     "512",  "writes", "save",     qcf,      "set", "FG_WIDTH", "1024", "load",
                     qcf,    "get",    "FG_WIDTH", "writes", "xml", xml});
    // The temporary files are removed whether or not the tour succeeded.
    std::remove(qcf.c_str());
    std::remove(xml.c_str());
    // Exit codes: 0 when every command succeeded, 1 when any failed, and 2 (above) when the
    // library is missing.
    std::printf(ok ? "Tour complete.\n" : "Tour finished with failures.\n");
    return ok ? 0 : 1;
}

void usage() {
    std::printf(
        "usage: grabctl                         tour of %s\n"
        "       grabctl tour <applet>           the same tour on another applet\n"
        "       grabctl <applet> <command>...   commands in order on one started applet\n"
        "commands:\n"
        "  info                 Info answers of the applet library\n"
        "  port <n>             camera port of the following commands (default 0)\n"
        "  params               the port's parameters: name, id, type, access, limits, value\n"
        "  get <name>           a parameter's value\n"
        "  set <name> <value>   sets a parameter (numbers, texts or enumeration names)\n"
        "  save <file.qcf>      saves the configuration\n"
        "  load <file.qcf>      loads a configuration\n"
        "  xml <file>           writes the port's GenApi description (\"-\": standard output)\n"
        "  writes               design writes the board received since the last 'writes'\n"
        "Applet libraries are looked up in $VEXA_APPLET_DIR, else beside libgrabrt5.so.\n",
        kTourApplet);
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering makes each line appear as soon as it is printed, even when output goes to a
    // pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return tour(kTourApplet);
    }
    if (args[0] == "--help" || args[0] == "-h") {
        usage();
        return 0;
    }
    if (args[0] == "tour") {
        return tour(args.size() > 1 ? args[1] : kTourApplet);
    }
    // An applet name alone, with no commands, is a usage error and exits with 2, like any other
    // misuse.
    if (args.size() < 2) {
        usage();
        return 2;
    }
    Session session(args[0]);
    // Everything after the applet name is one command sequence run in a single session, so every
    // command shares one started grabber.
    return session.run(std::vector<std::string>(args.begin() + 1, args.end())) ? 0 : 1;
}
