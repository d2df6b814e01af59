// The saved form of a double: the value a load reads back, the 12-digit values next to it that a save may
// write in its place, and the exact form of a value that none of them carries.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "saved_double.h"

namespace {

using vexa::configfile::SavedDigits;
using vexa::configfile::SavedDouble;
using vexa::configfile::savedNeighbours;
using vexa::configfile::savedValue;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SavedDoubleTest, ValueReadBackIsTheTwelveDigitRounding) {
    struct Case {
        double value;
        const char* text;
        double readBack;
    };
    const Case cases[] = {
        {0.1, "0.1", 0.1},
        {1.0 / 3.0, "0.333333333333", 0.333333333333},
        {999.9999999999999, "1000", 1000.0},  // rounds up into the next decade
        {2.0000000000049, "2", 2.0},          // the 13th digit rounds down
        {123456789012345.0, "1.23456789012e+14", 123456789012000.0},
        {1.5e-7, "1.5e-07", 1.5e-7},
        {-0.125, "-0.125", -0.125},
        {kInf, "inf", kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedDouble(c.value).view(), c.text) << c.text;
        EXPECT_EQ(savedValue(c.value), c.readBack) << c.text;
    }
    EXPECT_TRUE(std::isnan(savedValue(std::nan(""))));
}

TEST(SavedDoubleTest, NeighboursAreTheRoundingAndOneUnitOfTheTwelfthDigitEachSide) {
    struct Case {
        double value;
        std::vector<double> near;  // rounding, one unit below, one unit above
    };
    const Case cases[] = {
        {0.25, {0.25, 0.249999999999, 0.250000000001}},
        {1.0 / 3.0, {0.333333333333, 0.333333333332, 0.333333333334}},
        {1.23456789012345, {1.23456789012, 1.23456789011, 1.23456789013}},
        {123456789012345.0, {123456789012000.0, 123456789011000.0, 123456789013000.0}},
        {1.5e-7, {1.5e-7, 1.49999999999e-7, 1.50000000001e-7}},
        {2.0000000000049, {2.0, 1.99999999999, 2.00000000001}},
        // at a power of ten the digit below is a decade smaller than the one above
        {0.1, {0.1, 0.0999999999999, 0.100000000001}},
        {9.99999999999999, {10.0, 9.99999999999, 10.0000000001}},
        {-1.0, {-1.0, -0.999999999999, -1.00000000001}},
        {kInf, {}},
        {std::nan(""), {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> near = savedNeighbours(c.value);
        EXPECT_EQ(near, c.near) << c.value;
        // Each is a value a file holds exactly: its saved text reads back as itself.
        for (const double n : near) EXPECT_EQ(savedValue(n), n) << n;
    }
}

TEST(SavedDoubleTest, ExactFormHasTwelveDigitsWhereTheySufficeElseTheFewestThatReadBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        // 12 digits or fewer read back exactly: the 12-digit form, notation included
        {0.1, "0.1"},
        {187.5, "187.5"},
        {3333.33333333, "3333.33333333"},
        {1.5e-7, "1.5e-07"},
        {100000000000.0, "100000000000"},
        {123456789012000.0, "1.23456789012e+14"},
        {-0.125, "-0.125"},
        {kInf, "inf"},
        // more digits, the fewest up to 17 that read back, in the same notation
        {10000.0 / 3.0, "3333.3333333333335"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0000000000000002, "1.0000000000000002"},
        {123456789012345.0, "123456789012345"},
        {1.2345678901234e-10, "1.2345678901234e-10"},
        {-1e15 - 1.0, "-1000000000000001"},
    };
    for (const Case& c : cases) {
        const SavedDouble exact(c.value, SavedDigits::Exact);
        EXPECT_EQ(exact.view(), c.text) << c.text;
        double back = 0.0;
        std::from_chars(exact.view().data(), exact.view().data() + exact.view().size(), back);
        EXPECT_EQ(back, c.value) << c.text;
    }
}

}  // namespace
