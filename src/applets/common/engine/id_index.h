// IdIndex: the rows of a dispatch list by parameter id, for the lookup every parameter access makes.
// Open addressing over a power-of-two table (at most half full) with a multiplicative hash: a lookup is one
// multiplication and, nearly always, one probe. Built once when the applet object is made; read-only after.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vexa::engine {

template <typename Row>
class IdIndex {
  public:
    IdIndex() = default;

    // Indexes the rows by their `id`; when two rows share an id, the first one in the list answers.
    explicit IdIndex(std::span<const Row> rows) {
        const size_t capacity = std::bit_ceil(rows.size() * 2 + 2);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        mask_ = capacity - 1;
        slots_.resize(capacity);
        for (const Row& row : rows) {
            size_t at = slotOf(row.id);
            while (slots_[at].row != nullptr && slots_[at].id != row.id) at = (at + 1) & mask_;
            if (slots_[at].row == nullptr)
                slots_[at] = Slot{row.id, &row};
        }
    }

    // The row of `id`, or null when the list has none.
    const Row* find(int id) const noexcept {
        if (slots_.empty())
            return nullptr;
        for (size_t at = slotOf(id);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.row == nullptr)
                return nullptr;
            if (slot.id == id)
                return slot.row;
        }
    }

  private:
    struct Slot {
        int id = 0;
        const Row* row = nullptr;
    };

    size_t slotOf(int id) const noexcept {
        // Fibonacci hashing: the high bits of the product spread neighbouring ids over the table.
        const uint64_t key = static_cast<uint32_t>(id);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::vector<Slot> slots_;
    unsigned shift_ = 63;
    size_t mask_ = 0;
};

}  // namespace vexa::engine
