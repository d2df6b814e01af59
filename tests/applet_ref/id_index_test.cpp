// The dispatch lists' id index: every listed id finds its first row, every other id finds none, whatever
// the ids' spread (neighbours, multiples of the table size, negative and extreme ids).
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/id_index.h"

namespace {

// Each row pairs the id the index looks up with a tag holding the row's position in the list. The
// test compares found rows by address, so rows with equal ids stay distinct.
struct Row {
    int id;
    int tag;
};

// Builds one row per id, in list order, tagging each with its position. For example {100, 101,
// 100} gives tags 0, 1 and 2.
std::vector<Row> rowsOf(const std::vector<int>& ids) {
    std::vector<Row> rows;
    for (size_t i = 0; i < ids.size(); ++i) rows.push_back({ids[i], static_cast<int>(i)});
    return rows;
}

struct IdSet {
    const char* what;
    std::vector<int> ids;
};

class IdIndexTest : public ::testing::TestWithParam<IdSet> {};

TEST_P(IdIndexTest, FindsFirstRowOfEveryIdAndNothingElse) {
    const std::vector<Row> rows = rowsOf(GetParam().ids);
    // The index is built over a span of the vector, and find hands back pointers into it, so the
    // vector must stay alive and unmoved while the index is used.
    const vexa::engine::IdIndex<Row> index{std::span<const Row>(rows)};
    for (const Row& row : rows) {
        const Row* found = index.find(row.id);
        ASSERT_NE(found, nullptr) << row.id;
        EXPECT_EQ(found->id, row.id);
        // With a repeated id the first row in the list answers.
        for (const Row& earlier : rows) {
            // The scan stops at the first row with the same id, so in the "repeated" set every 100
            // must resolve to row 0 and every 101 to row 1.
            if (earlier.id == row.id) {
                EXPECT_EQ(found, &earlier) << row.id;
                break;
            }
        }
    }
    // Probes near listed values and near the int limits. A probe that the current set lists is
    // skipped: 4096 is 4 * 1024 in "table_size_multiples", and 101 appears in "repeated".
    for (int absent : {1, 2, 3, 99, 101, 1000, 4096, 200000, 2000001, -2, INT_MIN + 1, INT_MAX - 1}) {
        bool listed = false;
        for (const Row& row : rows) listed = listed || row.id == absent;
        if (!listed) {
            EXPECT_EQ(index.find(absent), nullptr) << absent;
        }
    }
}

// Yields count ids from first in steps of step. range(0, 200, 1024) ends at 199 * 1024 = 203776,
// and range(200000, 150, 7) ends at 201043, both well inside int.
std::vector<int> range(int first, int count, int step) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(first + i * step);
    return ids;
}

// The name generator returns each set's `what`, so every instantiation is reported under its set's
// name.
INSTANTIATE_TEST_SUITE_P(Spreads, IdIndexTest,
                         ::testing::Values(IdSet{"empty", {}}, IdSet{"one", {100}},
                                           IdSet{"neighbours", range(100, 300, 1)},
                                           IdSet{"table_size_multiples", range(0, 200, 1024)},
                                           IdSet{"large_ids", range(200000, 150, 7)},
                                           IdSet{"extremes", {0, -1, INT_MIN, INT_MAX, 2000000, 1000000, 4}},
                                           IdSet{"repeated", {100, 101, 100, 102, 101, 100}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
