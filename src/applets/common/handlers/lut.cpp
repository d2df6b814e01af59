// Lookup table and processing curve.
#include "lut.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "applet_traits.h"
#include "handler_support.h"
#include "lut_file_parser.h"
#include "numeric.h"
#include "port_cache.h"

using namespace vexa::handlers;

namespace {

constexpr int kIdLutCustomFile = 300000;
constexpr int kIdProcessingGain = 300002;
constexpr int kIdProcessingGamma = 300003;
constexpr int kIdProcessingOffset = 300004;
constexpr int kIdProcessingInvert = 300005;
constexpr uint32_t FG_ON = 1;

uint32_t lutSize(HandlerContext& ctx) {
    return std::min(ctx.traits().image.lutSize, kMaxLutSize);
}
uint32_t lutMax(HandlerContext& ctx) {
    return (uint32_t{1} << ctx.traits().image.lutBits) - 1;
}

// The whole cached table to the design.
void writeTable(HandlerContext& ctx, int port) {
    FieldParameterAccess access{};
    access.vtype = FG_PARAM_TYPE_UINT32_T;
    access.index = 0;
    access.count = lutSize(ctx);
    access.p_uint32_t = ctx.cache(port).FG_LUT_VALUE.data();
    check(ctx.dsWrite(designId(ctx, port, kLutContentPath), &access, port,
                      FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS));
}

void writeCurve(HandlerContext& ctx, int port) {
    PortCache& c = ctx.cache(port);
    calculateLutCurve(c.FG_LUT_VALUE.data(), lutSize(ctx), ctx.traits().image.lutBits, c.FG_PROCESSING_OFFSET,
                      c.FG_PROCESSING_GAIN, c.FG_PROCESSING_GAMMA, c.FG_PROCESSING_INVERT);
    writeTable(ctx, port);
}

void readUserFile(HandlerContext& ctx, int port, const char* fileName) {
    if (!Fg_LutFileParser::checkFileExist(fileName))
        throw int(FG_ERR_FILE_NOT_USABLE);
    const uint32_t size = lutSize(ctx);
    LookupTable_s table{nullptr, 3, size, 0, 0};
    {
        Fg_LutFileParser parser;
        if (parser.getLutFromFile(fileName, &table, "[gray]") != 0) {
            delete[] table.lut;
            throw int(FG_ERR_FILE_WRITE);
        }
    }
    const std::unique_ptr<uint32_t[]> entries(table.lut);
    const uint32_t n = entries ? std::min(table.nrOfElements, size) : 0;
    std::copy_n(entries.get(), n, ctx.cache(port).FG_LUT_VALUE.begin());
    writeTable(ctx, port);
}

// Element i of a run as an unsigned 32-bit value (vtype 1, 2 or 4098).
uint32_t element(const FieldParameterAccess& a, unsigned i) {
    if (a.vtype == FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
        return static_cast<const FieldParameterInt*>(a.ptr)[i].value;
    return a.p_uint32_t[i];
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
                const Extended x = Extended(std::pow(base[k], exponent)) * Extended(top) + 0.5L;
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
    if (ctx.cache(port).FG_LUT_TYPE != LUT_TYPE_PROCESSING)
        return;
    writeCurve(ctx, port);
}

void loadLutFile(HandlerContext& ctx, int port, const char* fileName) {
    if (ctx.cache(port).FG_LUT_TYPE != LUT_TYPE_CUSTOM || !fileName || !*fileName)
        return;
    readUserFile(ctx, port, fileName);
}

void saveLutFile(HandlerContext& ctx, int port, const char* fileName) {
    if (!fileName || !*fileName)
        return;
    LookupTable_s table{ctx.cache(port).FG_LUT_VALUE.data(), 3, lutSize(ctx), 0, 0};
    Fg_LutFileParser parser;
    if (parser.saveLutToFile(fileName, &table) != 0)
        throw int(FG_ERR_FILE_WRITE);
}

void set_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!vexa::tables::contains(vexa::tables::AcqLutTypes, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    PortCache& c = ctx.cache(port);
    const bool applied = applySetter(c.FG_LUT_TYPE, value, throwOnError, [&] {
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

void set_sdk_param_FG_LUT_VALUE(HandlerContext& ctx, int port, const FieldParameterAccess* value,
                                bool throwOnError) {
    const uint32_t size = lutSize(ctx);
    if (!value || value->index > size - 1 || value->count > size || value->index > size - value->count)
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

    auto& table = ctx.cache(port).FG_LUT_VALUE;
    const auto first = table.begin() + value->index;
    const std::vector<uint32_t> old(first, first + value->count);
    if (vtype != FG_PARAM_TYPE_STRUCT_FIELDPARAMINT)
        for (unsigned i = 0; i < value->count; ++i) first[i] = value->p_uint32_t[i];
    try {
        check(ctx.dsWrite(designId(ctx, port, kLutContentPath), value, port,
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

void get_sdk_param_FG_LUT_TYPE(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_LUT_TYPE);
}

void get_sdk_param_FG_LUT_CUSTOM_FILE(HandlerContext& ctx, int port, char* value) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    const std::string& name = ctx.cache(port).FG_LUT_CUSTOM_FILE;
    std::memcpy(value, name.c_str(), name.size() + 1);
}

void get_sdk_param_FG_PROCESSING_OFFSET(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.cache(port).FG_PROCESSING_OFFSET);
}
void get_sdk_param_FG_PROCESSING_GAIN(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.cache(port).FG_PROCESSING_GAIN);
}
void get_sdk_param_FG_PROCESSING_GAMMA(HandlerContext& ctx, int port, double* value) {
    getCached(value, ctx.cache(port).FG_PROCESSING_GAMMA);
}
void get_sdk_param_FG_PROCESSING_INVERT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.cache(port).FG_PROCESSING_INVERT);
}
