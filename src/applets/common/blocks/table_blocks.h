// Joining an applet's lists from shared blocks of rows (names, configuration keys, default values, dispatch
// rows): blocks one after the other, and the leading groups of a block that repeats one group of rows per
// generator or output.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

namespace vexa {

// The blocks one after the other.
template <typename Row>
std::vector<Row> joinBlocks(std::initializer_list<std::span<const Row>> blocks) {
    std::vector<Row> all;
    for (std::span<const Row> block : blocks) all.insert(all.end(), block.begin(), block.end());
    return all;
}

// The leading `count` groups of `perGroup` rows of `block`; more groups than the block has (or a negative
// count) throw std::out_of_range.
template <typename Row>
std::span<const Row> leadingGroups(std::span<const Row> block, int count, std::size_t perGroup) {
    if (count < 0 || static_cast<std::size_t>(count) * perGroup > block.size())
        throw std::out_of_range("more groups than the block has");
    return block.first(static_cast<std::size_t>(count) * perGroup);
}

}  // namespace vexa
