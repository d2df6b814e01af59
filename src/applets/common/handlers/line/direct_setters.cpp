// One-value setters of the line-scan families.
#include "direct_setters.h"

#include "handlers/handler_support.h"
#include "handlers/trigger_family.h"
#include "handlers/value_tables.h"
#include "line_family.h"

namespace vexa::handlers::line {

template <class Part>
bool setValue(HandlerContext& ctx, int port, const ValueParam<Part>& param, uint32_t value,
              bool throwOnError) {
    // A non-empty table decides alone and from/to are ignored; only rows with an empty table, such
    // as the gate delay's 0..65535, use the range.
    const bool accepted = param.table.empty() ? value >= param.from && value <= param.to
                                              : vexa::tables::contains(param.table, value);
    if (!accepted) {
        reject(FG_ERR_VALUE_REJECTED, throwOnError);
        return false;
    }
    // The cache keeps the caller's value and only the design gets the code: trigger source 5 is
    // cached as 5 and written as inputCode(5) = 6.
    const uint32_t written = param.code ? param.code(value) : value;
    return applySetter(ctx.part<Part>(port).*param.member, value, throwOnError,
                       [&] { writeDesign(ctx, port, param.path, written); });
}

// Instantiated here for the two cache parts the rows use.
template bool setValue(HandlerContext& ctx, int port, const ValueParam<LineCache>& param, uint32_t value,
                       bool throwOnError);
template bool setValue(HandlerContext& ctx, int port, const ValueParam<TriggerCache>& param, uint32_t value,
                       bool throwOnError);

bool setTime(HandlerContext& ctx, int port, const TimeParam& param, double value, bool throwOnError) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(value >= param.from && value <= param.to)) {
        reject(FG_ERR_VALUE_REJECTED, throwOnError);
        return false;
    }
    return applySetter(ctx.part<LineCache>(port).*param.member, value, throwOnError,
                       [&] { writeDesignDouble(ctx, port, param.path, value); });
}

}  // namespace vexa::handlers::line
