// The cached entries of one lookup-table channel of a port.
//
// A port caches a gray table or a red, green and blue table, never both: the storage of a channel is made
// on its first write, so the channels an applet does not have cost nothing, also where a port's caches are
// copied. A channel that was never written reads as all zeros.
//
// Copies share the entries until one of them is written: the copy of a port's caches that a configuration
// load keeps to put the port back costs nothing for the tables, and only a load that writes a table makes
// the live cache its own storage (the copy keeps the entries as they were). Every write goes through the
// non-const accessors, which make the storage the table's own first; the caches are only touched under the
// applet's parameter lock.
//
// A table whose entries are a processing curve carries the curve's parameters (LutCurve) until it is written
// otherwise, so that a curve already computed, for this port or another, is shared instead of computed again.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

// The parameters a processing curve is computed from, compared bit for bit (-0.0 and 0.0 can give different
// curves).
struct LutCurve {
    uint64_t offset = 0, gain = 0, gamma = 0;
    uint32_t invert = 0, size = 0, bits = 0;

    LutCurve(double offset_, double gain_, double gamma_, uint32_t invert_, uint32_t size_, uint32_t bits_)
        : offset(std::bit_cast<uint64_t>(offset_)),
          gain(std::bit_cast<uint64_t>(gain_)),
          gamma(std::bit_cast<uint64_t>(gamma_)),
          invert(invert_),
          size(size_),
          bits(bits_) {}
    bool operator==(const LutCurve&) const = default;
};

// Largest lookup table of any applet (12-bit input).
inline constexpr uint32_t kMaxLutSize = 4096;

class LutTable {
  public:
    static constexpr uint32_t size() { return kMaxLutSize; }

    // Storage of this table alone, made on first write and taken from a copy that shares it.
    uint32_t* data() {
        curve_.reset();
        if (!entries_)
            entries_ = std::make_shared<Entries>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<Entries>(*entries_);
        return entries_->data();
    }
    const uint32_t* data() const { return entries_ ? entries_->data() : zeros().data(); }

    // Storage of this table alone for writing every entry anew: entries shared with a copy are not copied.
    uint32_t* overwrite() {
        curve_.reset();
        if (!entries_ || entries_.use_count() > 1)
            entries_ = std::make_shared<Entries>();
        return entries_->data();
    }
    // The curve the entries hold, if they were computed as one and not written since.
    const std::optional<LutCurve>& curve() const { return curve_; }
    void setCurve(const LutCurve& curve) { curve_ = curve; }

    uint32_t* begin() { return data(); }
    uint32_t* end() { return data() + kMaxLutSize; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + kMaxLutSize; }
    uint32_t& operator[](uint32_t i) { return data()[i]; }
    uint32_t operator[](uint32_t i) const { return data()[i]; }
    void fill(uint32_t value) { std::fill(begin(), end(), value); }

  private:
    using Entries = std::array<uint32_t, kMaxLutSize>;

    static const Entries& zeros() {
        static const Entries kZeros{};
        return kZeros;
    }

    std::shared_ptr<Entries> entries_;
    std::optional<LutCurve> curve_;
};
