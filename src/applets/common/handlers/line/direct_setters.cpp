// One-value setters of the line-scan families.
#include "direct_setters.h"

#include "handlers/handler_support.h"
#include "handlers/value_tables.h"

namespace vexa::handlers::line {

bool setValue(HandlerContext& ctx, int port, const ValueParam& param, uint32_t value, bool throwOnError) {
    const bool accepted = param.table.empty() ? value >= param.from && value <= param.to
                                              : vexa::tables::contains(param.table, value);
    if (!accepted) {
        reject(FG_ERR_VALUE_REJECTED, throwOnError);
        return false;
    }
    const uint32_t written = param.code ? param.code(value) : value;
    return applySetter(ctx.cache(port).*param.member, value, throwOnError,
                       [&] { writeDesign(ctx, port, param.path, written); });
}

bool setTime(HandlerContext& ctx, int port, const TimeParam& param, double value, bool throwOnError) {
    if (!(value >= param.from && value <= param.to)) {
        reject(FG_ERR_VALUE_REJECTED, throwOnError);
        return false;
    }
    return applySetter(ctx.cache(port).*param.member, value, throwOnError,
                       [&] { writeDesignDouble(ctx, port, param.path, value); });
}

}  // namespace vexa::handlers::line
