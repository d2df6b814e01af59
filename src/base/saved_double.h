// The form a configuration file saves a double in: 12 significant digits, fixed or exponent notation,
// whichever is shorter, no trailing zeros (what "%.12g" prints in the C locale), whatever the process locale
// is. The writer, the loader's range checks, the GenApi description and the simulator's choice of a rate that
// a file carries alike all take the form from here. A value that no 12-digit text carries closely enough (a
// simulator rate whose 12-digit neighbours run other clock cycles or offer other bounds) is written with the
// digits it needs to read back exactly, in the same notation.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace vexa::configfile {

// Significant digits of a saved double.
inline constexpr int kSavedDigits = 12;
// Significant digits that read back every double exactly.
inline constexpr int kExactDigits = 17;

// The digits a saved double is written with: 12, or the fewest from 12 up to 17 that read back exactly (the
// 12-digit text whenever that reads back exactly).
enum class SavedDigits { Twelve, Exact };

// The text of a saved double, zero-terminated; empty when the value has none.
class SavedDouble {
  public:
    explicit SavedDouble(double value, SavedDigits digits = SavedDigits::Twelve);
    std::string_view view() const { return {text_.data(), size_}; }
    const char* c_str() const { return text_.data(); }
    bool empty() const { return size_ == 0; }

  private:
    std::array<char, 32> text_{};
    size_t size_ = 0;
};

// The value a load reads back from the saved text of `value` (`value` itself when it has no text).
double savedValue(double value);

// The values a saved text can hold next to `value`: its rounding to 12 digits, then one unit of the 12th
// digit below and above it; empty for a value without such a text (infinite, NaN).
std::vector<double> savedNeighbours(double value);

}  // namespace vexa::configfile
