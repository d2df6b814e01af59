// The simulated design behind an inner handle: typed value store and raw record tree.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "palrt.h"
#include "vexa/fg_param_types.h"
#include "vexa/register_info.h"

namespace grabrt {

inline constexpr std::size_t kMaxTextBytes = 65535;

struct SimParameter {
    std::string path;
    HapParamType type = HAP_PARAM_U32;
    unsigned count = 1;
    std::vector<std::int64_t> enumValues;
    std::vector<std::uint64_t> ints;  // integer scalars and u32/u64 arrays (two's complement bits)
    std::vector<double> reals;        // double scalars and arrays
    std::string text;
};

// An integer taken from the caller: either a negative signed value or a non-negative magnitude.
struct IntValue {
    bool negative = false;
    std::int64_t s = 0;   // valid when negative
    std::uint64_t u = 0;  // valid when not negative

    // The two's complement bits.
    std::uint64_t bits() const { return negative ? static_cast<std::uint64_t>(s) : u; }
};

// Reads an integer of a caller's type; false for a type that is not an integer.
bool takeInteger(const void* value, FgParamTypes type, IntValue& out);
// Hands integer bits out in a caller's type (32-bit types get the low half); false for a type that is not an
// integer.
bool putInteger(std::uint64_t bits, FgParamTypes type, void* value);

// The elements a run write stored, as stored, from `index` on: the log makes its text only when it is read.
struct StoredRun {
    unsigned index = 0;
    bool isDouble = false;
    std::vector<std::uint64_t> ints;
    std::vector<double> reals;
};

// "[i..j]=v,v,..." ("[]" for no element) of a stored run.
std::string runText(const StoredRun& run);

// Outcome of one store access: result code and, for writes, the value as text for the log (for a run write
// that the store took, `run` instead, whose text is made on demand).
struct Access {
    int result = 0;
    std::string text;
    std::optional<StoredRun> run;
    std::uint64_t number = 0;
    double real = 0;
};

class SimDesign {
  public:
    // Copies what it needs out of the loaded design; the design may be unloaded afterwards.
    explicit SimDesign(fpga_design* design);
    SimDesign(const SimDesign&) = delete;
    SimDesign& operator=(const SimDesign&) = delete;

    // Parameter id of a path, 0 when unknown.
    int idOf(const std::string& path) const;
    // The parameter of an id, or null.
    SimParameter* byId(int id);
    const SimParameter* byId(int id) const;

    static Access write(SimParameter& p, const void* value, FgParamTypes type);
    // What the design itself does after a stored write `written` took: a trigger queue's clear asserted
    // (a non-zero `..._Generators_ClearQueuePulse_Mode`) empties that queue (its
    // `..._Generators_QueueValue_Status`
    // := 0).
    void reactTo(const SimParameter& written);
    static int read(const SimParameter& p, void* value, FgParamTypes type);
    static std::string valueText(const SimParameter& p);
    // Every parameter in description order.
    const std::vector<SimParameter>& parameters() const { return params_; }

    RegisterInfo* rawTree() { return rawHead_; }

  private:
    void buildRawTree(fpga_design* design);
    const char* keep(const std::string& s);
    char* keepMutable(const std::string& s);

    std::vector<SimParameter> params_;
    std::map<std::string, int, std::less<>> idByPath_;

    RegisterInfo* rawHead_ = nullptr;
    std::deque<RegisterInfo> records_;
    std::deque<std::string> strings_;
    std::deque<std::vector<RegisterInfo*>> elementArrays_;
    std::deque<std::vector<char*>> textArrays_;
    std::deque<std::vector<int>> intArrays_;
};

// Formats a double in its shortest round-trip form (C locale).
std::string formatDouble(double v);

}  // namespace grabrt
