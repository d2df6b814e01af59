// Lookup tables over one or three channels and the processing curve.
#include "lut.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "handler_support.h"
#include "image_family.h"
#include "lut_file_parser.h"
#include "numeric.h"

using namespace vexa::handlers;

namespace {

constexpr int kIdLutCustomFile = 300000;
constexpr int kIdProcessingGain = 300002;
constexpr int kIdProcessingGamma = 300003;
constexpr int kIdProcessingOffset = 300004;
constexpr int kIdProcessingInvert = 300005;
constexpr uint32_t FG_ON = 1;

uint32_t lutSize(HandlerContext& ctx) {
    return std::min(ctx.part<ImageTraits>().lutSize, kMaxLutSize);
}
uint32_t lutMax(HandlerContext& ctx) {
    return (uint32_t{1} << ctx.part<ImageTraits>().lutBits) - 1;
}

std::span<const LutChannel> channels(HandlerContext& ctx) {
    return ctx.part<ImageTraits>().lutChannels;
}

// A channel of the applet; one it does not have names no parameter (-2070).
const LutChannel& channelOf(HandlerContext& ctx, int channel) {
    const auto all = channels(ctx);
    if (channel < 0 || static_cast<size_t>(channel) >= all.size())
        throw int(FG_ERR_INVALID_PARAMETER);
    return all[static_cast<size_t>(channel)];
}

uint32_t* entries(HandlerContext& ctx, int port, const LutChannel& channel) {
    return (ctx.part<ImageCache>(port).*channel.entries).data();
}
// Reads leave a table's storage as it is (shared with a copy of the caches, or not made yet).
const uint32_t* readEntries(HandlerContext& ctx, int port, const LutChannel& channel) {
    return std::as_const(ctx.part<ImageCache>(port).*channel.entries).data();
}

// The cached tables of every channel, kept to put back the channels that a failing whole-table write did not
// reach. They share the cache's entries until the write changes them.
class SavedTables {
  public:
    SavedTables(HandlerContext& ctx, int port) : ctx_(ctx), port_(port) {
        for (const LutChannel& channel : channels(ctx))
            saved_.push_back(ctx.part<ImageCache>(port).*channel.entries);
    }
    // Puts back the channels from `first` on.
    void restoreFrom(size_t first) {
        const auto all = channels(ctx_);
        for (size_t k = first; k < all.size(); ++k) ctx_.part<ImageCache>(port_).*all[k].entries = saved_[k];
    }

  private:
    HandlerContext& ctx_;
    int port_;
    std::vector<LutTable> saved_;
};

// The whole cached tables to the design, channel by channel in order. The caches hold the new tables; a
// failure puts back the saved tables of the channel that failed and of the channels after it, and is thrown.
void writeTables(HandlerContext& ctx, int port, SavedTables& saved) {
    const auto all = channels(ctx);
    for (size_t k = 0; k < all.size(); ++k) {
        FieldParameterAccess access{};
        access.vtype = FG_PARAM_TYPE_UINT32_T;
        access.index = 0;
        access.count = lutSize(ctx);
        // The design only reads the entries: the channels may share them.
        access.p_uint32_t = const_cast<uint32_t*>(readEntries(ctx, port, all[k]));
        try {
            check(ctx.dsWrite(designId(ctx, port, all[k].contentPath), &access, port,
                              FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
        } catch (...) {
            saved.restoreFrom(k);
            throw;
        }
    }
}

// A table of any port's first channel that holds `curve`, this port's first; null when none does.
const LutTable* tableWithCurve(HandlerContext& ctx, int port, const LutCurve& curve) {
    const LutChannel& first = channels(ctx)[0];
    const int ports = ctx.nrOfPorts();
    for (int k = 0; k < ports; ++k) {
        const int q = (port + k) % ports;
        const LutTable& table = ctx.part<ImageCache>(q).*first.entries;
        if (table.curve() == curve)
            return &table;
    }
    return nullptr;
}

// The curve of the given parameters goes into the first channel, the others share its entries. A curve of
// the same parameters that a port's first channel already holds (the port's own after a load that does not
// change it, or another port's with the same parameters) is shared instead of computed again. Only the caches
// change; `saved` keeps what they held.
void fillCurve(HandlerContext& ctx, int port, double offset, double gain, double gamma, uint32_t invert) {
    const auto all = channels(ctx);
    const uint32_t size = lutSize(ctx);
    const uint32_t bits = ctx.part<ImageTraits>().lutBits;
    const LutCurve curve(offset, gain, gamma, invert, size, bits);
    LutTable& first = ctx.part<ImageCache>(port).*all[0].entries;
    if (const LutTable* computed = tableWithCurve(ctx, port, curve)) {
        if (computed != &first)
            first = *computed;
    } else {
        calculateLutCurve(first.overwrite(), size, bits, offset, gain, gamma, invert);
        first.setCurve(curve);
    }
    for (size_t k = 1; k < all.size(); ++k) ctx.part<ImageCache>(port).*all[k].entries = first;
}

// The processing curve of the port's cached parameters, to the caches and the design.
void writeCurve(HandlerContext& ctx, int port) {
    if (channels(ctx).empty())
        return;
    const ImageCache& c = ctx.part<ImageCache>(port);
    SavedTables saved(ctx, port);
    fillCurve(ctx, port, c.FG_PROCESSING_OFFSET, c.FG_PROCESSING_GAIN, c.FG_PROCESSING_GAMMA,
              c.FG_PROCESSING_INVERT);
    writeTables(ctx, port, saved);
}

// The tables of a user file, read and checked whole: every channel's section gives a table (an entry count
// above 0 and at least one entry line of it with a decimal value that lies inside the table), and every entry
// used fits the table (a value beyond 32 bits already fails the read).
// Anything else is -5001 before a cache changes. The file's entries replace the first ones of each table; the
// entries beyond a shorter file keep what the table held.
void readUserFile(HandlerContext& ctx, int port, const char* fileName) {
    if (!Fg_LutFileParser::checkFileExist(fileName))
        throw int(FG_ERR_FILE_NOT_USABLE);
    const auto all = channels(ctx);
    const uint32_t size = lutSize(ctx);
    const uint32_t top = lutMax(ctx);
    std::vector<std::unique_ptr<uint32_t[]>> read(all.size());
    std::vector<uint32_t> counts(all.size(), 0);
    {
        Fg_LutFileParser parser;
        for (size_t k = 0; k < all.size(); ++k) {
            LookupTable_s table{nullptr, all[k].fileId, size, 0, 0};
            const int result = parser.getLutFromFile(fileName, &table, all[k].section, size);
            read[k].reset(table.lut);
            if (result != 0 || !read[k])
                throw int(FG_ERR_FILE_WRITE);
            counts[k] = std::min(table.nrOfElements, size);
            if (std::any_of(read[k].get(), read[k].get() + counts[k], [top](uint32_t v) { return v > top; }))
                throw int(FG_ERR_FILE_WRITE);
        }
    }
    if (all.empty())
        return;
    SavedTables saved(ctx, port);
    for (size_t k = 0; k < all.size(); ++k) std::copy_n(read[k].get(), counts[k], entries(ctx, port, all[k]));
    writeTables(ctx, port, saved);
}

// Element i of a run as an unsigned 32-bit value (vtype 1, 2 or 4098).
uint32_t element(const FieldParameterAccess& a, unsigned i) {
    if (a.vtype == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
        return static_cast<const FieldParameterInt*>(a.ptr)[i].value;
    return a.p_uint32_t[i];
}

// A run of `count` elements from `index` lies inside a table of `size` entries.
bool runFits(unsigned index, unsigned count, uint32_t size) {
    return index <= size - 1 && count <= size && index <= size - count;
}

template <typename T>
void copyOut(const uint32_t* from, T* to, unsigned count) {
    for (unsigned i = 0; i < count; ++i) to[i] = static_cast<T>(from[i]);
}

}  // namespace

void calculateLutCurve(uint32_t* table, uint32_t size, uint32_t bits, double offset, double gain,
                       double gamma, uint32_t invert) {
    if (size == 0)
        return;
    const int64_t top = (int64_t{1} << bits) - 1;
    const Extended last = size > 1 ? Extended(size - 1) : 1.0L;
    const double exponent = 1.0 / gamma;
    // In blocks: the bases of a block first, then their powers, so that no extended-precision value has to
    // live across the call of pow.
    constexpr uint32_t kBlock = 256;
    double base[kBlock];
    for (uint32_t first = 0; first < size; first += kBlock) {
        const uint32_t n = std::min(kBlock, size - first);
        for (uint32_t k = 0; k < n; ++k) {
            const Extended b = (Extended(first + k) / last + offset) * gain;
            base[k] = b < 0 ? -1.0 : double(b);  // below zero: the entry is 0 (before inverting)
        }
        for (uint32_t k = 0; k < n; ++k) {
            int64_t v = 0;
            if (!(base[k] < 0)) {
                // pow(b, 1) is b exactly: the common gamma of 1 needs no pow.
                const double power = exponent == 1.0 ? base[k] : std::pow(base[k], exponent);
                const Extended x = Extended(power) * Extended(top) + 0.5L;
                if (std::isnan(x) || x == -INFINITY) {
                    table[first + k] = 0;
                    continue;
                }
                // Anything from 2^31 on (+inf included) stands for a value above the table's range.
                v = x >= 2147483648.0L ? top + 1 : x <= -2147483648.0L ? -1 : static_cast<int64_t>(x);
            }
            if (invert == FG_ON)
                v = top - v;
            table[first + k] = static_cast<uint32_t>(std::clamp<int64_t>(v, 0, top));
        }
    }
}

void updateLutProcessing(HandlerContext& ctx, int port) {
    if (ctx.part<ImageCache>(port).FG_LUT_TYPE != LUT_TYPE_PROCESSING)
        return;
    writeCurve(ctx, port);
}

void loadLutFile(HandlerContext& ctx, int port, const char* fileName) {
    if (ctx.part<ImageCache>(port).FG_LUT_TYPE != LUT_TYPE_CUSTOM || !fileName || !*fileName)
        return;
    readUserFile(ctx, port, fileName);
}

void writeCachedLutTables(HandlerContext& ctx, int port) {
    if (channels(ctx).empty())
        return;
    SavedTables saved(ctx, port);
    writeTables(ctx, port, saved);
}

void putBackLutTables(ImageCache& c, const ImageCache& kept) {
    for (LutTable ImageCache::*table : {&ImageCache::FG_LUT_VALUE, &ImageCache::FG_LUT_VALUE_RED,
                                        &ImageCache::FG_LUT_VALUE_GREEN, &ImageCache::FG_LUT_VALUE_BLUE})
        c.*table = kept.*table;
}

void saveLutFile(HandlerContext& ctx, int port, const char* fileName) {
    if (!fileName || !*fileName)
        return;
    const auto all = channels(ctx);
    std::vector<LookupTable_s> tables;
    // The parser only reads the entries: saving leaves the tables' storage and curves as they are.
    for (const LutChannel& channel : all)
        tables.push_back(LookupTable_s{const_cast<uint32_t*>(readEntries(ctx, port, channel)), channel.fileId,
                                       lutSize(ctx), 0, 0});
    Fg_LutFileParser parser;
    int result = -1;
    if (tables.size() == 1)
        result = parser.saveLutToFile(fileName, &tables[0]);
    else if (tables.size() == 3)
        result = parser.saveLutToFile(fileName, &tables[0], &tables[1], &tables[2]);
    if (result != 0)
        throw int(FG_ERR_FILE_WRITE);
}

void set_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::AcqLutTypes, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    const bool applied = applySetter(c.FG_LUT_TYPE, value, throwOnError, [&] {
        // Without a file name the user-file type keeps the tables as they are.
        if (value == LUT_TYPE_CUSTOM) {
            if (!c.FG_LUT_CUSTOM_FILE.empty())
                readUserFile(ctx, port, c.FG_LUT_CUSTOM_FILE.c_str());
        } else {
            writeCurve(ctx, port);
        }
    });
    if (!applied)
        return;
    const int custom = value == LUT_TYPE_CUSTOM ? 7 : 1;
    const int processing = value == LUT_TYPE_PROCESSING ? 7 : 1;
    setRecordAccess(ctx, port, kIdLutCustomFile, custom);
    setRecordAccess(ctx, port, kIdProcessingGain, processing);
    setRecordAccess(ctx, port, kIdProcessingGamma, processing);
    setRecordAccess(ctx, port, kIdProcessingOffset, processing);
    setRecordAccess(ctx, port, kIdProcessingInvert, processing);
}

void setLutRun(HandlerContext& ctx, int port, int channel, const FieldParameterAccess* value,
               bool throwOnError) {
    const uint32_t size = lutSize(ctx);
    if (!value || !runFits(value->index, value->count, size))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const FgParamTypes vtype = value->vtype;
    if (vtype != FG_PARAM_TYPE_INT32_T && vtype != FG_PARAM_TYPE_UINT32_T &&
        vtype != FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
        return reject(FG_ERR_INVALID_PARAMETER, throwOnError);
    if (value->count > 0 && !value->ptr)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const uint32_t top = lutMax(ctx);
    for (unsigned i = 0; i < value->count; ++i)
        if (element(*value, i) > top)
            return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const LutChannel* target = nullptr;
    try {
        target = &channelOf(ctx, channel);
    } catch (int code) {
        return reject(code, throwOnError);
    }

    uint32_t* first = entries(ctx, port, *target) + value->index;
    const std::vector<uint32_t> old(first, first + value->count);
    for (unsigned i = 0; i < value->count; ++i) first[i] = element(*value, i);
    try {
        check(ctx.dsWrite(designId(ctx, port, target->contentPath), value, port,
                          FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
    } catch (int) {
        std::copy(old.begin(), old.end(), first);
        if (throwOnError)
            throw;
    } catch (...) {
        std::copy(old.begin(), old.end(), first);
        throw;
    }
}

void setLutElement(HandlerContext& ctx, int port, int channel, const FieldParameterInt* value,
                   bool throwOnError) {
    if (value == nullptr || value->index > lutSize(ctx) - 1 || value->value > lutMax(ctx))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    const LutChannel* target = nullptr;
    try {
        target = &channelOf(ctx, channel);
    } catch (int code) {
        return reject(code, throwOnError);
    }
    applySetter(entries(ctx, port, *target)[value->index], value->value, throwOnError, [&] {
        set_ds_param(ctx, port, target->contentPath, value, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, true);
    });
}

void getLutField(HandlerContext& ctx, int port, int channel, void* value, FgParamTypes type) {
    if (value == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    const uint32_t size = lutSize(ctx);
    const uint32_t* table = readEntries(ctx, port, channelOf(ctx, channel));
    if (type != FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
        auto* one = static_cast<FieldParameterInt*>(value);
        if (one->index > size - 1)
            throw int(FG_ERR_INVALID_PARAMETER);
        one->value = table[one->index];
        return;
    }
    auto* access = static_cast<FieldParameterAccess*>(value);
    if (!runFits(access->index, access->count, size) || (access->count > 0 && access->ptr == nullptr))
        throw int(FG_ERR_INVALID_PARAMETER);
    const uint32_t* from = table + access->index;
    switch (access->vtype) {
        case FG_PARAM_TYPE_INT32_T:
        case FG_PARAM_TYPE_UINT32_T:
            return copyOut(from, access->p_uint32_t, access->count);
        case FG_PARAM_TYPE_INT64_T:
        case FG_PARAM_TYPE_UINT64_T:
            return copyOut(from, access->p_uint64_t, access->count);
        case FG_PARAM_TYPE_DOUBLE:
            return copyOut(from, access->p_double, access->count);
        default:
            throw int(FG_ERR_INVALID_PARAMETER);
    }
}

void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                bool throwOnError) {
    setLutRun(ctx, port, 0, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                bool throwOnError) {
    setLutElement(ctx, port, 0, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                    bool throwOnError) {
    setLutRun(ctx, port, kLutRed, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                    bool throwOnError) {
    setLutElement(ctx, port, kLutRed, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                      bool throwOnError) {
    setLutRun(ctx, port, kLutGreen, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                      bool throwOnError) {
    setLutElement(ctx, port, kLutGreen, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                     bool throwOnError) {
    setLutRun(ctx, port, kLutBlue, value, throwOnError);
}
void set_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, const FieldParameterInt* value,
                                     bool throwOnError) {
    setLutElement(ctx, port, kLutBlue, value, throwOnError);
}
void get_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, void* value, FgParamTypes type) {
    getLutField(ctx, port, 0, value, type);
}
void get_sdk_param_FG_LUT_VALUE_RED(HandlerContext& ctx, int port, void* value, FgParamTypes type) {
    getLutField(ctx, port, kLutRed, value, type);
}
void get_sdk_param_FG_LUT_VALUE_GREEN(HandlerContext& ctx, int port, void* value, FgParamTypes type) {
    getLutField(ctx, port, kLutGreen, value, type);
}
void get_sdk_param_FG_LUT_VALUE_BLUE(HandlerContext& ctx, int port, void* value, FgParamTypes type) {
    getLutField(ctx, port, kLutBlue, value, type);
}

void get_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_LUT_TYPE);
}

void get_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, char* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    const std::string& name = ctx.part<ImageCache>(port).FG_LUT_CUSTOM_FILE;
    std::memcpy(value, name.c_str(), name.size() + 1);
}

void get_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_PROCESSING_OFFSET);
}
void get_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_PROCESSING_GAIN);
}
void get_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_PROCESSING_GAMMA);
}
void get_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<ImageCache>(port).FG_PROCESSING_INVERT);
}
