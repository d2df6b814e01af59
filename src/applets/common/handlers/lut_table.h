// The cached entries of one lookup-table channel of a port.
//
// A port caches a gray table or a red, green and blue table, never both: the storage of a channel is made
// on its first write, so the channels an applet does not have cost nothing, also where a port's caches are
// copied. A channel that was never written reads as all zeros.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

// Largest lookup table of any applet (12-bit input).
inline constexpr uint32_t kMaxLutSize = 4096;

class LutTable {
  public:
    LutTable() = default;
    LutTable(const LutTable& other) { *this = other; }
    LutTable(LutTable&&) noexcept = default;
    LutTable& operator=(const LutTable& other) {
        if (this == &other)
            return *this;
        if (!other.entries_) {
            entries_.reset();
        } else {
            std::copy(other.begin(), other.end(), data());
        }
        return *this;
    }
    LutTable& operator=(LutTable&&) noexcept = default;

    static constexpr uint32_t size() { return kMaxLutSize; }

    uint32_t* data() {
        if (!entries_)
            entries_ = std::make_unique<std::array<uint32_t, kMaxLutSize>>();
        return entries_->data();
    }
    const uint32_t* data() const { return entries_ ? entries_->data() : zeros().data(); }

    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + kMaxLutSize; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + kMaxLutSize; }
    uint32_t& operator[](uint32_t i) { return data()[i]; }
    uint32_t operator[](uint32_t i) const { return data()[i]; }
    void fill(uint32_t value) { std::fill(begin(), end(), value); }

  private:
    static const std::array<uint32_t, kMaxLutSize>& zeros() {
        static const std::array<uint32_t, kMaxLutSize> kZeros{};
        return kZeros;
    }

    std::unique_ptr<std::array<uint32_t, kMaxLutSize>> entries_;
};
