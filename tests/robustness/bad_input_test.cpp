// Bad input at every exported entry point of every built applet: each call answers its documented code,
// stores it where the entry point stores one, and touches no memory it was not given (the suite also runs
// under AddressSanitizer and LeakSanitizer).
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applet_library.h"
#include "vexa/fg_errors.h"

namespace robustness {
namespace {

// The code expected wherever a refused parameter, unknown ID, DMA index, lookup or range is
// checked below; shading and configuration failures use their own codes instead.
constexpr int kInvalid = FG_ERR_INVALID_PARAMETER;
// Only the address of this constant is used, as a sentinel pointer value that a vptrptr output
// must still hold after a call that may not write it.
constexpr unsigned kPattern = 0xA5;

// ---- Without an applet object: null grabber structure, or one whose applet object is null ----

struct NoObjectCase {
    // The exported name, printed when a case fails.
    const char* entry;
    // Calls one entry point of the library on the given structure, widened to long long so that
    // int codes, 64-bit event masks and pointer results (through isSet) all compare against one
    // expected value.
    std::function<long long(const AppletLibrary&, Fg_Struct*)> call;
    long long expected;  // -2001, or 0 for the null pointer / empty mask results
};

// Turns a pointer result into 1 or 0, so a case expecting 0 is satisfied only when the entry point
// returned null.
long long isSet(const void* p) {
    return p != nullptr ? 1 : 0;
}

// Builds a fresh list on each call; both the NoObject suite and the after-the-free test run it.
// The arguments are placeholders the calls must never reach: parameter ID 100, a file path that
// must not be written, null masters and outputs.
std::vector<NoObjectCase> noObjectCases() {
    const long long e = FG_ERR_INVALID_GRABBER;
    // Captured by value, so each lambda gets its own copy; in the setter's non-mutable lambda &u
    // is a pointer to const, which suits a value that is only read.
    uint32_t u = 0;
    return {
        {"Fg_getAppletId", [](auto& a, Fg_Struct* f) { return a.getAppletId(f, "x"); }, e},
        {"Fg_setParameterWithType",
         [u](auto& a, Fg_Struct* f) { return a.setParameterWithType(f, 100, &u, 0, FG_PARAM_TYPE_UINT32_T); },
         e},
        {"Fg_getParameterWithType",
         [u](auto& a, Fg_Struct* f) mutable {
             // The lambda is mutable so that &u is a writable pointer, as the getter's output
             // argument needs.
             return a.getParameterWithType(f, 100, &u, 0, FG_PARAM_TYPE_UINT32_T);
         },
         e},
        {"Fg_getNrOfParameter", [](auto& a, Fg_Struct* f) { return a.getNrOfParameter(f); }, e},
        {"Fg_getParameterName", [](auto& a, Fg_Struct* f) { return isSet(a.getParameterName(f, 0)); }, 0},
        {"Fg_getParameterId", [](auto& a, Fg_Struct* f) { return a.getParameterId(f, 0); }, e},
        {"Fg_getParameterIdByName",
         [](auto& a, Fg_Struct* f) { return a.getParameterIdByName(f, "FG_WIDTH"); }, e},
        {"Fg_getStatusEx", [](auto& a, Fg_Struct* f) { return a.getStatusEx(f, 0, 0, 0, nullptr); }, e},
        {"Fg_saveConfig", [](auto& a, Fg_Struct* f) { return a.saveConfig(f, "/tmp/never-written.qcf"); }, e},
        {"Fg_loadConfig", [](auto& a, Fg_Struct* f) { return a.loadConfig(f, "/tmp/never-written.qcf"); }, e},
        {"Fg_AcquireEx", [](auto& a, Fg_Struct* f) { return a.acquireEx(f, 0, 1, 0, nullptr); }, e},
        {"Fg_stopAcquireEx", [](auto& a, Fg_Struct* f) { return a.stopAcquireEx(f, 0, nullptr, 0); }, e},
        {"Fg_getLastPicNumberEx", [](auto& a, Fg_Struct* f) { return a.getLastPicNumberEx(f, 0, nullptr); },
         e},
        {"Fg_getLastPicNumberBlockingEx",
         [](auto& a, Fg_Struct* f) { return a.getLastPicNumberBlockingEx(f, 1, 0, 0, nullptr); }, e},
        {"Fg_FreeGrabber", [](auto& a, Fg_Struct* f) { return a.freeGrabber(f); }, e},
        {"Fg_getLastErrorNumber", [](auto& a, Fg_Struct* f) { return a.getLastErrorNumber(f); }, e},
        {"Fg_getParameterInfo", [](auto& a, Fg_Struct* f) { return isSet(a.getParameterInfo(f, 0)); }, 0},
        {"Fg_getParameterInfoXML",
         [](auto& a, Fg_Struct* f) {
             // A null buffer with a size pointer is a size query; with no applet object the call
             // must fail before anything is stored in size.
             size_t size = 0;
             return a.getParameterInfoXML(f, 0, nullptr, &size);
         },
         e},
        {"Fg_AllocShading", [](auto& a, Fg_Struct* f) { return isSet(a.allocShading(f, 0, 0)); }, 0},
        {"Fg_FreeShading", [](auto& a, Fg_Struct* f) { return a.freeShading(f, nullptr); }, e},
        {"Shad_SetSubValueLine",
         [](auto& a, Fg_Struct* f) { return a.setSubValueLine(f, nullptr, 0, 0, 1.f); }, e},
        {"Shad_SetMultValueLine",
         [](auto& a, Fg_Struct* f) { return a.setMultValueLine(f, nullptr, 0, 0, 1.f); }, e},
        {"Shad_SetFixedPatternNoiseLine",
         [](auto& a, Fg_Struct* f) { return a.setFixedPatternNoiseLine(f, nullptr, 0, 0, 1); }, e},
        {"Shad_GetMaxLine", [](auto& a, Fg_Struct* f) { return a.getMaxLine(f, nullptr); }, e},
        {"Shad_GetAccess", [](auto& a, Fg_Struct* f) { return a.getAccess(f, nullptr); }, e},
        {"Shad_FreeAccess", [](auto& a, Fg_Struct* f) { return a.freeAccess(f, nullptr); }, e},
        {"Shad_WriteActLine", [](auto& a, Fg_Struct* f) { return a.writeActLine(f, nullptr, 0); }, e},
        {"Fg_getEventMask",
         [](auto& a, Fg_Struct* f) { return static_cast<long long>(a.getEventMask(f, "x")); }, 0},
        {"Fg_getEventName", [](auto& a, Fg_Struct* f) { return isSet(a.getEventName(f, 1)); }, 0},
    };
}

// Parameterised by applet name; each built applet gets its own instance.
class NoObject : public ::testing::TestWithParam<std::string> {};

// Each case runs twice: with a null structure, and with a zeroed one whose members, including the
// applet object pointer, are all null.
TEST_P(NoObject, EveryEntryPointAnswersInvalidGrabber) {
    AppletLibrary lib(GetParam());
    // Both assertions stop the test before any call, since a missing entry point would leave a
    // null function to be called.
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    ASSERT_EQ(lib.missing, "");
    // Zeroed with memset, so every member is null or zero whatever the type's own initialisation
    // does.
    Fg_Struct empty;
    std::memset(&empty, 0, sizeof empty);
    for (const auto& c : noObjectCases()) {
        EXPECT_EQ(c.call(lib, nullptr), c.expected) << c.entry << " with a null grabber structure";
        EXPECT_EQ(c.call(lib, &empty), c.expected) << c.entry << " with a null applet object";
    }
}

// ---- A started applet ----

class StartedApplet : public ::testing::TestWithParam<std::string> {
  protected:
    // The two variables are cleared and the host reset before every start, so each applet starts
    // under the same environment and host state in every test.
    void SetUp() override {
        unsetenv("VEXA_ENABLE_DRA");
        unsetenv("VEXA_ENABLE_DDSA");
        GrabTest_Reset();
        // The library's own exports are called through lib, while fg is the structure the host
        // opened for the same applet name; the tests pass fg to the library directly.
        lib = std::make_unique<AppletLibrary>(GetParam());
        ASSERT_NE(lib->handle, nullptr) << dlerror();
        ASSERT_EQ(lib->missing, "");
        int err = 0;
        // A null result ends the test here; err carries the start's code for the message.
        fg = GrabHost_Open(GetParam().c_str(), nullptr, 0, &err);
        ASSERT_NE(fg, nullptr) << "start failed with " << err;
        // Counts read with null outputs; the first index past each count is used later as the
        // smallest out-of-range value.
        ports = lib->Info(GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
        dmas = lib->Info(GET_NR_OF_DMAS, 0, 0, nullptr, nullptr);
        processes = lib->Info(GET_INFO_NR_OF_PROCESSES, 0, 0, nullptr, nullptr);
        // The ID of a scalar parameter every applet must have; later tests use it as the
        // known-good parameter.
        width = lib->getParameterIdByName(fg, "FG_WIDTH");
        ASSERT_GT(width, 0);
    }
    // TearDown frees through the host unless a test already did so and set fg to null.
    void TearDown() override {
        if (fg != nullptr) {
            EXPECT_GE(Fg_FreeGrabber(fg), 0);
        }
        // The library is closed only after the grabber is freed, so its code stays loaded for the
        // whole free.
        lib.reset();
        GrabTest_Reset();
    }
    int lastError() { return lib->getLastErrorNumber(fg); }
    // Puts a known value into the last error, so that a call that must store nothing is seen to.
    void primeLastError() {
        uint32_t v = 0;
        // A successful read of the width must store 0 as the last error, which the next check
        // confirms.
        ASSERT_EQ(lib->getParameterWithType(fg, width, &v, 0, FG_PARAM_TYPE_UINT32_T), 0);
        ASSERT_EQ(lastError(), 0);
    }

    // Owns the opened library; reset in TearDown after the grabber is freed.
    std::unique_ptr<AppletLibrary> lib;
    Fg_Struct* fg = nullptr;
    // Filled in SetUp; width is a parameter ID, not a pixel count.
    int ports = 0, dmas = 0, processes = 0, width = 0;
};

// Parameter reads and writes that must fail before anything is read from or written to the value.
TEST_P(StartedApplet, ParameterAccessRejectsNullValuesUnknownIdsAndDmaIndexes) {
    // One refused call: the ID, DMA index, and whether the value pointer is null.
    struct Case {
        std::string what;
        int id;
        unsigned dma;
        bool nullValue;
    };
    std::vector<Case> cases;
    // A null value must be refused even for the valid width ID, and must not be dereferenced.
    for (int id : {width, 0, 1000001, 2000001})
        cases.push_back({"null value, id " + std::to_string(id), id, 0, true});
    // The trigger mode of the other kind of applet (line-scan or area) is unknown here.
    const int otherTriggerMode = lib->getParameterIdByName(fg, "FG_LINETRIGGERMODE") > 0 ? 300200 : 8102;
    // Unknown IDs include zero, negatives, INT_MIN and values around the million boundaries.
    for (int id : {0, -1, 1000, otherTriggerMode, 1000000, 1500000, 2000000, 2000001, INT_MIN})
        cases.push_back({"unknown id " + std::to_string(id), id, 0, false});
    // dmas is the first index past the last DMA; 0x80000000 and 0xFFFFFFFF would be negative if
    // taken as int.
    for (unsigned dma : {static_cast<unsigned>(dmas), 4u, 64u, 0x80000000u, 0xFFFFFFFFu})
        cases.push_back({"DMA index " + std::to_string(dma), width, dma, false});
    // Reads the width on every DMA, so a refused write that still changed any port shows as a
    // difference from the snapshot.
    auto widths = [&] {
        std::vector<uint32_t> out;
        for (int dma = 0; dma < dmas; ++dma) {
            uint32_t v = 0;
            EXPECT_EQ(lib->getParameterWithType(fg, width, &v, dma, FG_PARAM_TYPE_UINT32_T), 0);
            out.push_back(v);
        }
        return out;
    };
    const auto before = widths();

    // For a null-value case p is null and value is untouched by construction; otherwise the
    // pattern must survive the failing get.
    for (const auto& c : cases) {
        uint64_t value = 0x0123456789ABCDEFull;
        void* p = c.nullValue ? nullptr : &value;
        EXPECT_EQ(lib->getParameterWithType(fg, c.id, p, c.dma, FG_PARAM_TYPE_UINT32_T), kInvalid)
            << "get, " << c.what;
        EXPECT_EQ(lastError(), kInvalid) << "get, " << c.what;
        EXPECT_EQ(value, 0x0123456789ABCDEFull) << "get wrote the value, " << c.what;
        // The last error is reset to 0 between get and set, so the set's own stored code is what
        // the next check sees.
        primeLastError();
        // The value offered to the refused write; a write that got through would show in the final
        // width comparison.
        const uint32_t w = 64;
        const void* q = c.nullValue ? nullptr : &w;
        EXPECT_EQ(lib->setParameterWithType(fg, c.id, q, c.dma, FG_PARAM_TYPE_UINT32_T), kInvalid)
            << "set, " << c.what;
        EXPECT_EQ(lastError(), kInvalid) << "set, " << c.what;
    }
    // Compares every DMA's width with the snapshot taken before the loop.
    EXPECT_EQ(widths(), before) << "a refused write changed a port";
}

// Every code the interface names and codes it does not, up to the ends of int (the host passes a plain int).
const std::vector<int> kTypeCodes = {FG_PARAM_TYPE_INVALID,
                                     FG_PARAM_TYPE_INT32_T,
                                     FG_PARAM_TYPE_UINT32_T,
                                     FG_PARAM_TYPE_INT64_T,
                                     FG_PARAM_TYPE_UINT64_T,
                                     FG_PARAM_TYPE_DOUBLE,
                                     FG_PARAM_TYPE_CHAR_PTR,
                                     FG_PARAM_TYPE_SIZE_T,
                                     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS,
                                     FG_PARAM_TYPE_STRUCT_FIELDPARAMINT,
                                     FG_PARAM_TYPE_STRUCT_FIELDPARAMINT64,
                                     FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE,
                                     FG_PARAM_TYPE_COMPLEX_DATATYPE,
                                     FG_PARAM_TYPE_AUTO,
                                     8,
                                     0x1001,
                                     0x2001,
                                     12345,
                                     -2,
                                     -16384,
                                     16383,
                                     INT_MIN,
                                     INT_MAX};

// A scalar parameter ignores the type code: every code, valid or not, reads and writes its own form; the
// 64-bit codes get a clean upper half.
TEST_P(StartedApplet, ScalarParameterIgnoresEveryTypeCode) {
    // The width in its 32-bit form; every read below must match it and every write puts it back.
    uint32_t current = 0;
    ASSERT_EQ(lib->getParameterWithType(fg, width, &current, 0, FG_PARAM_TYPE_UINT32_T), 0);
    for (int code : kTypeCodes) {
        const auto type = static_cast<FgParamTypes>(code);
        // All ones, so a 4-byte write leaves the upper half at 0xFFFFFFFF while an 8-byte write
        // clears it; with a width of 1024 a UINT32 code gives 1024 and 0xFFFFFFFF, a UINT64 code
        // 1024 and 0.
        uint64_t value = ~0ull;
        EXPECT_EQ(lib->getParameterWithType(fg, width, &value, 0, type), 0) << "type " << code;
        const bool wide = type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T;
        uint32_t low = 0, high = 0;
        // The first four bytes are the low half on a little-endian host; the names low and high
        // rely on that.
        std::memcpy(&low, &value, 4);
        std::memcpy(&high, reinterpret_cast<const char*>(&value) + 4, 4);
        EXPECT_EQ(low, current) << "type " << code;
        EXPECT_EQ(high, wide ? 0u : 0xFFFFFFFFu) << "type " << code;
        // current is only 4 bytes; the write with a 64-bit code succeeds only because the scalar
        // reads its own 32-bit form whatever code is given.
        EXPECT_EQ(lib->setParameterWithType(fg, width, &current, 0, type), 0) << "type " << code;
    }
}

// The host's own parameters take the caller's type: integer codes are answered, every other code is the
// host's refusal.
TEST_P(StartedApplet, HostParameterPassesTheTypeCodeOn) {
    // A parameter answered by the host rather than the applet, so the type code reaches the host.
    const int nrOfDmas = lib->getParameterIdByName(fg, "FG_NR_OF_DMAS");
    ASSERT_GT(nrOfDmas, 0);
    for (int code : kTypeCodes) {
        const auto type = static_cast<FgParamTypes>(code);
        // The codes the host answers for an integer; every other code in the list, including the
        // unnamed ones, is refused.
        const bool integer = type == FG_PARAM_TYPE_INT32_T || type == FG_PARAM_TYPE_UINT32_T ||
                             type == FG_PARAM_TYPE_INT64_T || type == FG_PARAM_TYPE_UINT64_T ||
                             type == FG_PARAM_TYPE_SIZE_T;
        // Eight bytes, wide enough for any of the integer forms the host may write.
        uint64_t value = 0;
        const int rc = lib->getParameterWithType(fg, nrOfDmas, &value, 0, type);
        if (integer) {
            EXPECT_EQ(rc, 0) << "type " << code;
        } else {
            EXPECT_EQ(rc, kInvalid) << "type " << code;
        }
        // Checked in both branches: a success stores 0 and a refusal stores its code.
        EXPECT_EQ(lastError(), rc);
    }
}

// Element access of an array parameter: indexes and counts out of range (also where index + count wraps),
// null element arrays and single elements past the end.
TEST_P(StartedApplet, ArrayParameterRejectsOutOfRangeElements) {
    // A negative ID means the parameter does not exist.
    int lut = lib->getParameterIdByName(fg, "FG_LUT_VALUE");
    if (lut < 0)  // a colour applet: its first table
        lut = lib->getParameterIdByName(fg, "FG_LUT_VALUE_RED");
    if (lut < 0)
        GTEST_SKIP() << "no lookup table";
    // Eight elements of 7; the check after each run proves a refused get wrote nothing into the
    // caller's array.
    std::vector<uint32_t> elements(8, 7);
    struct Run {
        unsigned index, count;
        bool nullArray;
        int getCode, setCode;
    };
    // Index plus count wraps in 32 bits for three runs: UINT_MAX + 1, 1 + UINT_MAX and 0x80000000
    // + 0x80000000 all give 0, so a check of the sum alone would pass them.
    const Run runs[] = {
        // A run that does not fit the table is refused as a value on a write.
        {UINT_MAX, 1, false, kInvalid, FG_ERR_VALUE_REJECTED},
        {0, UINT_MAX, false, kInvalid, FG_ERR_VALUE_REJECTED},
        {1, UINT_MAX, false, kInvalid, FG_ERR_VALUE_REJECTED},
        {0x80000000u, 0x80000000u, false, kInvalid, FG_ERR_VALUE_REJECTED},
        {0, 1, true, kInvalid, FG_ERR_VALUE_REJECTED},
    };
    for (const auto& r : runs) {
        // Value-initialised, so every field the loop does not set is zero.
        FieldParameterAccess access{};
        access.vtype = FG_PARAM_TYPE_UINT32_T;
        access.index = r.index;
        access.count = r.count;
        access.p_uint32_t = r.nullArray ? nullptr : elements.data();
        const std::string what = "index " + std::to_string(r.index) + " count " + std::to_string(r.count);
        EXPECT_EQ(lib->getParameterWithType(fg, lut, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
                  r.getCode)
            << "get " << what;
        // The same out-of-range run is a parameter error on a read but a rejected value on a
        // write.
        EXPECT_EQ(lib->setParameterWithType(fg, lut, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
                  r.setCode)
            << "set " << what;
        EXPECT_EQ(elements, std::vector<uint32_t>(8, 7)) << what;
    }
    {
        FieldParameterAccess access{};
        // An element type outside the named codes, inside an otherwise valid one-element access.
        access.vtype = static_cast<FgParamTypes>(99);
        access.index = 0;
        access.count = 1;
        access.p_uint32_t = elements.data();
        EXPECT_EQ(lib->setParameterWithType(fg, lut, &access, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS),
                  kInvalid)
            << "element type 99";
    }
    // Single-element indexes far past any table; 1 << 20 is 1048576.
    for (unsigned index : {UINT_MAX, 0x80000000u, 1u << 20}) {
        // Holds 5; the refused get must leave it at 5, and the write is only required to fail with
        // some nonzero code.
        FieldParameterInt single{5, index};
        EXPECT_EQ(lib->getParameterWithType(fg, lut, &single, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT),
                  kInvalid)
            << index;
        EXPECT_EQ(single.value, 5u);
        EXPECT_NE(lib->setParameterWithType(fg, lut, &single, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0)
            << index;
    }
}

// Lookups by name, index and event: what does not exist is -2070 (null, the empty mask), stored.
TEST_P(StartedApplet, LookupsOfWhatDoesNotExist) {
    // Indexes from 0 to count - 1 are valid; count itself is the first invalid one below.
    const int count = lib->getNrOfParameter(fg);
    ASSERT_GT(count, 0);
    // Null, empty, wrong case, extra spaces and bare prefixes must each be refused and the code
    // stored.
    for (const char* name : {static_cast<const char*>(nullptr), "", "FG_NO_SUCH_PARAMETER", "fg_width",
                             "FG_WIDTH ", " FG_WIDTH", "DDSA_", "DRA_"}) {
        primeLastError();
        EXPECT_EQ(lib->getParameterIdByName(fg, name), kInvalid) << (name ? name : "(null)");
        EXPECT_EQ(lastError(), kInvalid);
    }
    // -1 and count sit just outside the range; INT_MAX and INT_MIN probe the ends of int.
    for (int index : {-1, count, count + 1, INT_MAX, INT_MIN}) {
        primeLastError();
        EXPECT_EQ(lib->getParameterName(fg, index), nullptr) << index;
        EXPECT_EQ(lastError(), kInvalid);
        primeLastError();
        EXPECT_EQ(lib->getParameterId(fg, index), kInvalid) << index;
        EXPECT_EQ(lastError(), kInvalid);
    }
    // Besides null and empty, a lower-case spelling must not match.
    for (const char* name : {static_cast<const char*>(nullptr), "", "NO_SUCH_EVENT", "fg_overflow_cam0"}) {
        primeLastError();
        EXPECT_EQ(lib->getEventMask(fg, name), 0u) << (name ? name : "(null)");
        EXPECT_EQ(lastError(), kInvalid);
    }
    // The empty mask, all bits set, and two bits at once each name no single event.
    for (uint64_t mask : {uint64_t{0}, ~uint64_t{0}, uint64_t{3}}) {
        primeLastError();
        EXPECT_EQ(lib->getEventName(fg, mask), nullptr) << mask;
        EXPECT_EQ(lastError(), kInvalid);
    }
    // The count query stores nothing.
    primeLastError();
    // Stores kInvalid; the count query that follows must leave it there.
    lib->getParameterIdByName(fg, "");
    lib->getNrOfParameter(fg);
    EXPECT_EQ(lastError(), kInvalid);
}

// The description: no room, one byte short, ports that do not exist; the exact size fits.
TEST_P(StartedApplet, DescriptionBuffers) {
    size_t size = 0;
    // A null buffer with a size pointer asks for the size the description needs.
    ASSERT_EQ(lib->getParameterInfoXML(fg, 0, nullptr, &size), 0);
    // At least 2, so the one-byte-short buffer below has room for one byte or more.
    ASSERT_GT(size, 1u);

    std::vector<char> buffer(size, 'x');
    // Zero offered room: refused even though the buffer is really large enough, and the size left
    // at 0.
    size_t given = 0;
    EXPECT_EQ(lib->getParameterInfoXML(fg, 0, buffer.data(), &given), FG_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(lastError(), FG_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(given, 0u);

    // One byte short: an exactly sized heap block, so a write past it is caught.
    {
        // Sized exactly size - 1 on the heap so that AddressSanitizer reports any byte written
        // past it.
        auto shortBuffer = std::make_unique<char[]>(size - 1);
        std::memset(shortBuffer.get(), 'x', size - 1);
        given = size - 1;
        EXPECT_EQ(lib->getParameterInfoXML(fg, 0, shortBuffer.get(), &given), FG_ERR_BUFFER_TOO_SMALL);
        // On refusal the given size is left as the caller set it and the buffer stays all 'x'.
        EXPECT_EQ(given, size - 1);
        EXPECT_EQ(std::string(shortBuffer.get(), size - 1), std::string(size - 1, 'x'));
    }
    // Exactly the queried size fits and is reported back unchanged.
    auto exact = std::make_unique<char[]>(size);
    given = size;
    EXPECT_EQ(lib->getParameterInfoXML(fg, 0, exact.get(), &given), 0);
    EXPECT_EQ(given, size);
    // The size counts the terminator: a size of 5000 gives 4999 characters and a NUL in the last
    // byte.
    EXPECT_EQ(exact[size - 1], '\0');
    EXPECT_EQ(std::strlen(exact.get()), size - 1);

    // Ports expected to be out of range for every built applet; the size must stay 0.
    for (int port : {-1, 4, 64, INT_MAX, INT_MIN}) {
        size_t s = 0;
        EXPECT_LT(lib->getParameterInfoXML(fg, port, nullptr, &s), 0) << port;
        EXPECT_EQ(s, 0u);
    }
    // Without a size pointer the call fails, with or without a buffer.
    EXPECT_LT(lib->getParameterInfoXML(fg, 0, nullptr, nullptr), 0);
    EXPECT_LT(lib->getParameterInfoXML(fg, 0, buffer.data(), nullptr), 0);
    for (int port : {-1, 4, INT_MAX, INT_MIN}) EXPECT_EQ(lib->getParameterInfo(fg, port), nullptr) << port;
}

// Configuration files that cannot be written or read.
TEST_P(StartedApplet, ConfigurationFilesThatCannotBeUsed) {
    // The directory is never created; it is only a prefix, so paths under it do not exist.
    const std::string dir = "/tmp/vexa-robust-" + std::to_string(getpid());
    const std::string garbage = dir + "-garbage.qcf";
    {
        // A file that exists and opens but lacks a header, so only parsing can refuse it.
        FILE* f = std::fopen(garbage.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[no header]\nFG_WIDTH=1;\n", f);
        std::fclose(f);
    }
    struct Case {
        bool save;
        const char* name;
        int expected;
    };
    const std::string missingDir = dir + "/no/such/dir/a.qcf";
    const std::string missingFile = dir + "-missing.qcf";
    // Saves fail as write errors, even for a path without the extension; loads of missing or
    // foreign files are unusable; the file without a header fails in loading.
    const Case cases[] = {
        {true, nullptr, FG_ERR_FILE_WRITE},
        {true, "/tmp/without-extension", FG_ERR_FILE_WRITE},
        {true, missingDir.c_str(), FG_ERR_FILE_WRITE},
        {true, "", FG_ERR_FILE_WRITE},
        {false, nullptr, FG_ERR_FILE_NOT_USABLE},
        {false, "", FG_ERR_FILE_NOT_USABLE},
        {false, missingFile.c_str(), FG_ERR_FILE_NOT_USABLE},
        {false, "/etc/passwd", FG_ERR_FILE_NOT_USABLE},
        {false, garbage.c_str(), FG_ERR_CONFIG_LOAD},
    };
    for (const auto& c : cases) {
        // Reset to 0 so the stored code checked next is the one this call left.
        primeLastError();
        const int rc = c.save ? lib->saveConfig(fg, c.name) : lib->loadConfig(fg, c.name);
        EXPECT_EQ(rc, c.expected) << (c.save ? "save " : "load ") << (c.name ? c.name : "(null)");
        EXPECT_EQ(lastError(), c.expected);
    }
    // Removed after all cases; an early ASSERT return happens only before the file exists.
    std::remove(garbage.c_str());
}

// Forwarded acquisition calls: the host's refusal of a DMA index is returned and its error number stored.
TEST_P(StartedApplet, AcquisitionCallsWithDmaIndexesOutOfRange) {
    // 8 and 64 are expected to exceed every applet's DMA count; the others probe sign and the ends
    // of int.
    for (int dma : {-1, 8, 64, INT_MAX, INT_MIN}) {
        primeLastError();
        EXPECT_EQ(lib->acquireEx(fg, dma, 1, 0, nullptr), kInvalid) << dma;
        EXPECT_EQ(lastError(), kInvalid);
        primeLastError();
        EXPECT_EQ(lib->stopAcquireEx(fg, dma, nullptr, 0), kInvalid) << dma;
        EXPECT_EQ(lastError(), kInvalid);
        EXPECT_EQ(lib->getLastPicNumberEx(fg, dma, nullptr), kInvalid) << dma;
        EXPECT_EQ(lib->getLastPicNumberBlockingEx(fg, 1, dma, 0, nullptr), kInvalid) << dma;
        // -1 becomes 0xFFFFFFFF as unsigned, so the status call sees the same indexes from the
        // unsigned side.
        EXPECT_EQ(lib->getStatusEx(fg, 0, 0, static_cast<unsigned>(dma), nullptr), kInvalid) << dma;
        EXPECT_EQ(lastError(), kInvalid);
    }
    // A null name is not a refusal: the applet ID is still returned.
    EXPECT_GE(lib->getAppletId(fg, nullptr), 0);
}

// Shading entry points: without shading every call is refused; with shading, null masters, access in the
// wrong state, pixels, channels and lines out of range.
TEST_P(StartedApplet, ShadingEntryPoints) {
    // A null master means the applet has no shading, which decides which half of the test runs.
    ShadingMaster* probe = lib->allocShading(fg, 0, 0);
    // Without shading every call answers not implemented, even with a null master, so that answer
    // comes before any argument check.
    if (probe == nullptr) {
        EXPECT_EQ(lastError(), FG_ERR_SHADING_ALLOC);
        const std::vector<std::function<int()>> calls = {
            [&] { return lib->freeShading(fg, nullptr); },
            [&] { return lib->setSubValueLine(fg, nullptr, 0, 0, 1.f); },
            [&] { return lib->setMultValueLine(fg, nullptr, 0, 0, 1.f); },
            [&] { return lib->setFixedPatternNoiseLine(fg, nullptr, 0, 0, 1); },
            [&] { return lib->getMaxLine(fg, nullptr); },
            [&] { return lib->getAccess(fg, nullptr); },
            [&] { return lib->freeAccess(fg, nullptr); },
            [&] { return lib->writeActLine(fg, nullptr, 0); },
        };
        for (size_t i = 0; i < calls.size(); ++i) {
            primeLastError();
            EXPECT_EQ(calls[i](), FG_ERR_NOT_IMPLEMENTED) << "shading call " << i;
            EXPECT_EQ(lastError(), FG_ERR_NOT_IMPLEMENTED);
        }
        // The remaining checks need a master.
        return;
    }
    // Ports that do not exist.
    for (int port : {-1, ports, 4, INT_MAX, INT_MIN}) {
        primeLastError();
        EXPECT_EQ(lib->allocShading(fg, 0, port), nullptr) << port;
        EXPECT_EQ(lastError(), FG_ERR_SHADING_ALLOC);
    }
    // A null master.
    EXPECT_EQ(lib->freeShading(fg, nullptr), kInvalid);
    EXPECT_EQ(lib->setSubValueLine(fg, nullptr, 0, 0, 1.f), kInvalid);
    EXPECT_EQ(lib->setMultValueLine(fg, nullptr, 0, 0, 1.f), kInvalid);
    EXPECT_EQ(lib->setFixedPatternNoiseLine(fg, nullptr, 0, 0, 1), kInvalid);
    EXPECT_EQ(lib->getMaxLine(fg, nullptr), kInvalid);
    EXPECT_EQ(lib->getAccess(fg, nullptr), kInvalid);
    EXPECT_EQ(lib->freeAccess(fg, nullptr), kInvalid);
    EXPECT_EQ(lib->writeActLine(fg, nullptr, 0), kInvalid);
    EXPECT_EQ(lastError(), kInvalid);
    // Access not open.
    EXPECT_EQ(lib->setSubValueLine(fg, probe, 0, 0, 1.f), kInvalid);
    EXPECT_EQ(lib->getMaxLine(fg, probe), kInvalid);
    EXPECT_EQ(lib->freeAccess(fg, probe), kInvalid);
    EXPECT_EQ(lib->writeActLine(fg, probe, 0), kInvalid);
    // Access open: a second open, pixels and channels, lines.
    ASSERT_EQ(lib->getAccess(fg, probe), 0);
    // A second open while access is open is refused.
    EXPECT_EQ(lib->getAccess(fg, probe), kInvalid);
    const int maxLine = lib->getMaxLine(fg, probe);
    EXPECT_GT(maxLine, 0);
    // Pixel positions below 0 or at 16384 and above are refused.
    for (int x : {-1, 16384, INT_MAX, INT_MIN}) {
        EXPECT_EQ(lib->setSubValueLine(fg, probe, x, 0, 1.f), kInvalid) << x;
        EXPECT_EQ(lib->setMultValueLine(fg, probe, x, 0, 1.f), kInvalid) << x;
        EXPECT_EQ(lib->setFixedPatternNoiseLine(fg, probe, x, 0, 1), kInvalid) << x;
    }
    for (int channel : {-1, 1, 3, INT_MAX, INT_MIN}) {
        EXPECT_EQ(lib->setSubValueLine(fg, probe, 0, channel, 1.f), kInvalid) << channel;
        EXPECT_EQ(lib->setMultValueLine(fg, probe, 0, channel, 1.f), kInvalid) << channel;
        EXPECT_EQ(lib->setFixedPatternNoiseLine(fg, probe, 0, channel, 1), kInvalid) << channel;
    }
    // Lines from maxLine upward, and negatives, are refused as values rather than as parameters.
    for (int line : {-1, 8192, maxLine, INT_MAX, INT_MIN}) {
        primeLastError();
        EXPECT_EQ(lib->writeActLine(fg, probe, line), FG_ERR_VALUE_REJECTED) << line;
        EXPECT_EQ(lastError(), FG_ERR_VALUE_REJECTED);
    }
    // Freed with access still open: no upload, nothing left behind.
    EXPECT_EQ(lib->freeShading(fg, probe), 0);
}

// Info with every code, with and without outputs, and with arguments out of range.
TEST_P(StartedApplet, InfoWithEveryCode) {
    // Every code the test expects this entry point to answer.
    const int codes[] = {GET_ISCAM_COLOR,
                         GET_IS_SMART_DESIGN,
                         GET_PNG_ICON,
                         GET_EMBEDDED_HAP,
                         GET_HAP_ID,
                         GET_BITSTREAM_ID,
                         GET_IS_ADVANCED_BASIC_DESIGN,
                         GET_NR_OF_PORTS,
                         GET_NR_OF_CAMS,
                         GET_NR_OF_DMAS,
                         GET_VERSION,
                         GET_HAP_NAME,
                         GET_BOARD_TYPE,
                         GET_PX_TYPE,
                         GET_IS_CUSTOM,
                         GET_IS_AREA,
                         GET_IS_MEDIUM,
                         GET_IS_FULL,
                         GET_INFO_DESCRIPTION,
                         GET_INFO_CATEGORY,
                         GET_INFO_TAGS,
                         GET_INFO_DEVICE_HANDLE,
                         GET_INFO_DESIGN_HANDLE,
                         GET_INFO_FRIENDLY_NAME,
                         GET_INFO_VERSIONSTRING,
                         GET_INFO_VERSIONSTRING_DETAIL,
                         GET_INFO_RESOLVE_ENUM,
                         GET_INFO_NR_OF_PROCESSES,
                         GET_INFO_NR_OF_PROCESS_CHANNELS,
                         GET_INFO_NR_OF_PROCESS_CAMERAS,
                         GET_INFO_PROCESS_CHANNEL_DMA,
                         GET_INFO_PROCESS_CAMERA_PORT,
                         GET_INFO_DMA_DIRECTION,
                         GET_INFO_DMA_DATATYPE};
    // Which outputs a code may write: 1 vptr, 2 vptrptr.
    auto outputs = [](int code) {
        switch (code) {
            case GET_PNG_ICON:
            case GET_EMBEDDED_HAP:
                // Both bits: these codes may write vptr and vptrptr.
                return 3;
            case GET_INFO_DEVICE_HANDLE:
            case GET_INFO_DESIGN_HANDLE:
                return 1;
            case GET_HAP_ID:
            case GET_BITSTREAM_ID:
            case GET_INFO_DESCRIPTION:
            case GET_INFO_CATEGORY:
            case GET_INFO_TAGS:
            case GET_INFO_FRIENDLY_NAME:
            case GET_INFO_VERSIONSTRING:
            case GET_INFO_VERSIONSTRING_DETAIL:
                return 2;
            default:
                return 0;
        }
    };
    // A pointer value that no output of Info can hold by chance.
    const void* const sentinel = &kPattern;
    for (int code : codes) {
        const auto cmd = static_cast<AppletInfos>(code);
        // Without outputs: nothing is written anywhere (ASan would see it).
        const int bare = lib->Info(cmd, 0, 0, nullptr, nullptr);
        if (code == GET_INFO_RESOLVE_ENUM) {
            EXPECT_EQ(bare, kInvalid);
        } else {
            EXPECT_NE(bare, FG_ERR_NOT_IMPLEMENTED) << code;
        }
        // With outputs: only the ones the code names change.
        uint64_t slot = 0xA5A5A5A5A5A5A5A5ull;
        const void* out = sentinel;
        const char* enumName = "NO_SUCH_ENUM_NAME";
        // Enum resolution reads a name from vptr; an unknown name is passed, and the cast lets the
        // literal travel as void*.
        void* vptr = code == GET_INFO_RESOLVE_ENUM ? static_cast<void*>(const_cast<char*>(enumName)) : &slot;
        // Only writes are checked, not the code this call returns.
        lib->Info(cmd, 0, 0, vptr, &out);
        // Bit 1 clear: the code may not write into vptr.
        if ((outputs(code) & 1) == 0) {
            EXPECT_EQ(slot, 0xA5A5A5A5A5A5A5A5ull) << "vptr written by " << code;
        }
        if ((outputs(code) & 2) == 0) {
            EXPECT_EQ(out, sentinel) << "vptrptr written by " << code;
        }
    }
    // Names that are not enumeration names.
    for (const char* name : {"", "NO_SUCH_ENUM_NAME", "fg_off", "FG_OFF "})
        EXPECT_EQ(lib->Info(GET_INFO_RESOLVE_ENUM, 0, 0, const_cast<char*>(name), nullptr), kInvalid) << name;
    // Arguments out of range; outputs are never written on failure.
    struct Range {
        int code, arg1, arg2;
    };
    std::vector<Range> ranges;
    // processes is the first process index past the last.
    for (int code : {GET_INFO_NR_OF_PROCESS_CHANNELS, GET_INFO_NR_OF_PROCESS_CAMERAS,
                     GET_INFO_PROCESS_CHANNEL_DMA, GET_INFO_PROCESS_CAMERA_PORT})
        for (int arg1 : {-1, processes, 64, INT_MAX, INT_MIN}) ranges.push_back({code, arg1, 0});
    // The second argument is checked too, with process 0 held valid.
    for (int code : {GET_INFO_PROCESS_CHANNEL_DMA, GET_INFO_PROCESS_CAMERA_PORT})
        for (int arg2 : {-1, 1, INT_MAX, INT_MIN}) ranges.push_back({code, 0, arg2});
    // dmas is the first DMA index past the last.
    for (int code : {GET_INFO_DMA_DIRECTION, GET_INFO_DMA_DATATYPE})
        for (int arg1 : {-1, dmas, 64, INT_MAX, INT_MIN}) ranges.push_back({code, arg1, 0});
    // A refusal must leave both outputs exactly as given.
    for (const auto& r : ranges) {
        uint64_t slot = 0xA5A5A5A5A5A5A5A5ull;
        const void* out = sentinel;
        EXPECT_EQ(lib->Info(static_cast<AppletInfos>(r.code), r.arg1, r.arg2, &slot, &out), kInvalid)
            << r.code << " " << r.arg1 << " " << r.arg2;
        EXPECT_EQ(slot, 0xA5A5A5A5A5A5A5A5ull);
        EXPECT_EQ(out, sentinel);
    }
    // Codes it does not answer.
    for (int code : {0, 1, -1, 847, 849, 1039, 4353, 4720, INT_MAX, INT_MIN}) {
        uint64_t slot = 0xA5A5A5A5A5A5A5A5ull;
        const void* out = sentinel;
        EXPECT_EQ(lib->Info(static_cast<AppletInfos>(code), 0, 0, &slot, &out), FG_ERR_NOT_IMPLEMENTED)
            << code;
        EXPECT_EQ(slot, 0xA5A5A5A5A5A5A5A5ull);
        EXPECT_EQ(out, sentinel);
    }
}

// After the free the structure has no object: every entry point answers as for a missing one.
TEST_P(StartedApplet, SecondFreeAndCallsAfterTheFree) {
    // Freed through the library's own export, not the host's.
    EXPECT_GE(lib->freeGrabber(fg), 0);
    // The free clears the applet object pointer, so the structure now looks like the zeroed one in
    // NoObject.
    EXPECT_EQ(fg->Master, nullptr);
    for (const auto& c : noObjectCases())
        EXPECT_EQ(c.call(*lib, fg), c.expected) << c.entry << " after the free";
    // The host still releases its side of the structure.
    EXPECT_EQ(Fg_FreeGrabber(fg), FG_ERR_INVALID_GRABBER);
    // Cleared so that TearDown does not free the structure again.
    fg = nullptr;
}

// One instance of each suite per built applet, named after the applet.
INSTANTIATE_TEST_SUITE_P(Robustness, NoObject, ::testing::ValuesIn(builtApplets()), appletParamName);
INSTANTIATE_TEST_SUITE_P(Robustness, StartedApplet, ::testing::ValuesIn(builtApplets()), appletParamName);

}  // namespace
}  // namespace robustness
