// The base's design-event scans and its element copies into and out of array caches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host_library.h"
#include "test_wrapper.h"

namespace {

// ---- Event scans over the design runtime's events ----

class EventScan : public ::testing::Test {
  protected:
    void SetUp() override {
        fpga_design* design = loadTestDesign();
        ASSERT_NE(design, nullptr) << HapGetLastError();
        w_.initHandles(nullptr, design);  // the wrapper unloads it
    }
    TestWrapper w_;
};

// An event's mask is 1 shifted by its index. "Overflow" gives 32, bit 5, and "Last" gives bit 63.
// An event at index 64 has no bit, so it gets 0. Only the whole, case-exact name matches, and an
// empty or null name gives 0.
TEST_F(EventScan, NameToMask) {
    struct Case {
        const char* name;
        uint64_t mask;
    };
    const Case cases[] = {
        {"Device1_Process0_First", 1},
        {"Device1_Process0_Overflow", 32},
        {"Device1_Process0_Last", uint64_t{1} << 63},
        {"device1_process0_overflow", 0},  // case matters
        {"Device1_Process0_Beyond", 0},    // index 64 has no mask
        {"Device1_Process0_Overflo", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w_.Fg_getEventMask(c.name), c.mask) << (c.name != nullptr ? c.name : "(null)");
    }
}

TEST_F(EventScan, MaskToName) {
    struct Case {
        uint64_t mask;
        const char* name;  // null: no event
    };
    // A mask finds an event only if exactly one bit is set and an event sits at that index. So 3
    // and 33 fail on bit count, and 1 << 40 fails because index 40 is empty.
    const Case cases[] = {
        {1, "Device1_Process0_First"},
        {32, "Device1_Process0_Overflow"},
        {uint64_t{1} << 63, "Device1_Process0_Last"},
        {3, nullptr},                  // two bits
        {33, nullptr},                 // two bits, both with events
        {uint64_t{1} << 40, nullptr},  // no event at index 40
        {0, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = w_.Fg_getEventName(c.mask);
        if (c.name == nullptr) {
            EXPECT_EQ(got, nullptr) << "mask " << c.mask;
        } else {
            EXPECT_STREQ(got, c.name) << "mask " << c.mask;
        }
    }
}

// With no design loaded, both scans find nothing.
TEST(EventScanWithoutDesign, FindsNothing) {
    TestWrapper w;
    EXPECT_EQ(w.Fg_getEventMask("Device1_Process0_Overflow"), 0u);
    EXPECT_EQ(w.Fg_getEventName(32), nullptr);
}

// ---- Field-cache copies ----

TEST(FieldCache, RunsCopyElementByElementInTheirOwnWidth) {
    TestWrapper w;
    {
        uint64_t cache[6] = {};
        uint64_t run[3] = {0x100000001ull, 0xFFFFFFFFFFFFFFFFull, 7};
        // This run starts at element 2 and covers 3 elements, so it fills cache[2] to cache[4] and
        // leaves cache[0], cache[1] and cache[5] at zero.
        FieldParameterAccess a{FG_PARAM_TYPE_INT64_T, 2, 3, {}};
        a.p_uint64_t = run;
        w.setFieldCache(cache, &a);
        const uint64_t expected[6] = {0, 0, 0x100000001ull, 0xFFFFFFFFFFFFFFFFull, 7, 0};
        EXPECT_EQ(std::memcmp(cache, expected, sizeof cache), 0);

        uint64_t back[2] = {};
        // The read-back starts at 3 with count 2, giving cache[3] and cache[4]. It is typed
        // unsigned, unlike the signed write: both use 8-byte steps.
        FieldParameterAccess g{FG_PARAM_TYPE_UINT64_T, 3, 2, {}};
        g.p_uint64_t = back;
        w.getFieldCache(cache, &g);
        EXPECT_EQ(back[0], 0xFFFFFFFFFFFFFFFFull);
        EXPECT_EQ(back[1], 7u);
    }
    {
        uint32_t cache[4] = {9, 9, 9, 9};
        uint32_t run[2] = {1, 0xFFFFFFFFu};
        // With start 1 and count 2 in 4-byte elements, only cache[1] and cache[2] change, and
        // their neighbours keep 9.
        FieldParameterAccess a{FG_PARAM_TYPE_UINT32_T, 1, 2, {}};
        a.p_uint32_t = run;
        w.setFieldCache(cache, &a);
        const uint32_t expected[4] = {9, 1, 0xFFFFFFFFu, 9};
        EXPECT_EQ(std::memcmp(cache, expected, sizeof cache), 0);
    }
    {
        double cache[3] = {};
        double run[2] = {0.25, -1e300};
        FieldParameterAccess a{FG_PARAM_TYPE_DOUBLE, 1, 2, {}};
        a.p_double = run;
        w.setFieldCache(cache, &a);
        EXPECT_EQ(cache[0], 0.0);
        EXPECT_EQ(cache[1], 0.25);
        EXPECT_EQ(cache[2], -1e300);
        double back = 0;
        // Reads the single element at index 2 of the double cache.
        FieldParameterAccess g{FG_PARAM_TYPE_DOUBLE, 2, 1, {}};
        g.p_double = &back;
        w.getFieldCache(cache, &g);
        EXPECT_EQ(back, -1e300);
    }
}

TEST(FieldCache, OtherTypesEmptyRunsAndMissingDescriptorsCopyNothing) {
    TestWrapper w;
    uint32_t cache[4] = {5, 5, 5, 5};
    uint32_t run[2] = {1, 2};
    const FgParamTypes ignored[] = {FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS,
                                    FG_PARAM_TYPE_CHAR_PTR, FG_PARAM_TYPE_INVALID};
    // For these types, neither direction moves data in either buffer.
    for (FgParamTypes type : ignored) {
        FieldParameterAccess a{type, 0, 2, {}};
        a.p_uint32_t = run;
        w.setFieldCache(cache, &a);
        w.getFieldCache(cache, &a);
    }
    // A count of 0 copies nothing. The null descriptors below, of both kinds, are ignored too.
    FieldParameterAccess empty{FG_PARAM_TYPE_UINT32_T, 0, 0, {}};
    empty.p_uint32_t = run;
    w.setFieldCache(cache, &empty);
    w.setFieldCache(cache, static_cast<const FieldParameterAccess*>(nullptr));
    w.setFieldCache(cache, static_cast<const FieldParameterInt*>(nullptr));
    const uint32_t untouched[4] = {5, 5, 5, 5};
    EXPECT_EQ(std::memcmp(cache, untouched, sizeof cache), 0);
    EXPECT_EQ(run[0], 1u);
    EXPECT_EQ(run[1], 2u);
}

TEST(FieldCache, SingleElements) {
    TestWrapper w;
    uint32_t ints[4] = {};
    // Holds a value and an element index: 77 goes to ints[3], and the get reads ints[3] back into
    // value.
    const FieldParameterInt setInt{77, 3};
    w.setFieldCache(ints, &setInt);
    EXPECT_EQ(ints[3], 77u);
    FieldParameterInt getInt{0, 3};
    w.getFieldCache(ints, &getInt);
    EXPECT_EQ(getInt.value, 77u);

    double doubles[2] = {};
    const FieldParameterDouble setDouble{2.5, 1};
    w.setFieldCache(doubles, &setDouble);
    EXPECT_EQ(doubles[1], 2.5);
    FieldParameterDouble getDouble{0, 1};
    w.getFieldCache(doubles, &getDouble);
    EXPECT_EQ(getDouble.value, 2.5);
}

}  // namespace
