// What every handler family shares: design access, raw accessors and record edits.
#include "handler_support.h"

#include <utility>

namespace vexa::handlers {

int designId(HandlerContext& ctx, int port, std::string_view pathTemplate) {
    const int id = ctx.dsId(port, pathTemplate);
    // Ids of 0 or below are thrown as FG_ERR_INVALID_PARAMETER, so the host is never called with
    // an id that names nothing.
    if (id <= 0)
        throw int(FG_ERR_INVALID_PARAMETER);
    return id;
}

void writeDesign(HandlerContext& ctx, int port, std::string_view pathTemplate, uint32_t value) {
    const int id = designId(ctx, port, pathTemplate);
    // The address of the local copy is passed, and a non-zero host result is thrown by check.
    check(ctx.dsWrite(id, &value, port, FG_PARAM_TYPE_UINT32_T));
}

uint32_t readDesign(HandlerContext& ctx, int port, std::string_view pathTemplate) {
    const int id = designId(ctx, port, pathTemplate);
    uint32_t value = 0;
    // A failed read throws, so the initial 0 is never returned as a value.
    check(ctx.dsRead(id, &value, port, FG_PARAM_TYPE_UINT32_T));
    return value;
}

void writeDesignDouble(HandlerContext& ctx, int port, std::string_view pathTemplate, double value) {
    const int id = designId(ctx, port, pathTemplate);
    check(ctx.dsWrite(id, &value, port, FG_PARAM_TYPE_DOUBLE));
}

int readDesignText(HandlerContext& ctx, int port, int id, std::size_t maxLength, std::string& text) {
    // The buffer is zero-filled so that strnlen stops inside it. A text that fills every byte
    // leaves no zero and is caught below.
    std::string buffer(kDesignTextBytes, '\0');
    if (const int result = ctx.dsRead(id, buffer.data(), port, FG_PARAM_TYPE_CHAR_PTR))
        return result;
    const std::size_t length = strnlen(buffer.data(), buffer.size());
    // A length equal to the buffer size means no terminating zero was found. Example: with
    // maxLength 8, a 9-character text returns FG_ERR_BUFFER_TOO_SMALL and leaves `text` as it was.
    if (length == buffer.size() || length > maxLength)
        return FG_ERR_BUFFER_TOO_SMALL;
    buffer.resize(length);
    // The buffer is resized to the text before the move, and `text` is assigned only on success.
    text = std::move(buffer);
    return 0;
}

bool designNumber(std::string_view text, const DesignNumberForm& form, uint32_t& value) {
    constexpr std::string_view kPadding = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kPadding);
    // An empty or all-padding text is no number.
    if (first == std::string_view::npos)
        return false;
    // Only the outer padding is trimmed. " 42\n" becomes "42", while "4 2" keeps its inner blank
    // and fails the digit check.
    const std::string_view digits = text.substr(first, text.find_last_not_of(kPadding) - first + 1);
    if (form.digits != 0 && digits.size() != form.digits)
        return false;
    uint64_t v = 0;
    for (const char d : digits) {
        if (d < '0' || d > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(d - '0');
        // Checking after every digit keeps v at most max before the next step, so v * 10 + 9
        // always fits in 64 bits.
        if (v > form.max)
            return false;
    }
    // The minimum is checked once, after all digits. Example: with form {10, 99, 2}, "07" has the
    // right width, but 7 is below 10, so the result is false.
    if (v < form.min)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

bool readDesignNumber(HandlerContext& ctx, int port, int id, std::size_t maxLength,
                      const DesignNumberForm& form, uint32_t& value) {
    std::string text;
    // The text is parsed only when the read returned 0, so `value` stays unchanged on either
    // failure.
    return readDesignText(ctx, port, id, maxLength, text) == 0 && designNumber(text, form, value);
}

void set_ds_param(HandlerContext& ctx, int process, std::string_view pathTemplate, const void* value,
                  FgParamTypes type, bool throwOnError) {
    // Only int codes are caught. Other exceptions pass through whatever throwOnError says.
    try {
        if (!value)
            throw int(FG_ERR_INVALID_PARAMETER);
        check(ctx.dsWrite(designId(ctx, process, pathTemplate), value, process, type));
    } catch (int) {
        // Without throwOnError a failure is dropped, and the caller gets no sign of it.
        if (throwOnError)
            throw;
    }
}

void get_ds_param(HandlerContext& ctx, int process, std::string_view pathTemplate, void* value,
                  FgParamTypes type, bool throwOnError) {
    try {
        if (!value)
            throw int(FG_ERR_INVALID_PARAMETER);
        check(ctx.dsRead(designId(ctx, process, pathTemplate), value, process, type));
    } catch (int) {
        if (throwOnError)
            throw;
    }
}

// A failing lookup is swallowed: the edit is then skipped.
RegisterInfo* findRecord(HandlerContext& ctx, int port, int parameterId) noexcept {
    try {
        // Any exception from the lookup is swallowed and answered as no record.
        return ctx.record(port, parameterId);
    } catch (...) {
        return nullptr;
    }
}

void setRecordAccess(HandlerContext& ctx, int port, int parameterId, int accessFlags) noexcept {
    if (RegisterInfo* r = findRecord(ctx, port, parameterId))
        r->accessFlags = accessFlags;
}

void setRecordUIntTo(HandlerContext& ctx, int port, int parameterId, uint32_t to) noexcept {
    if (RegisterInfo* r = findRecord(ctx, port, parameterId))
        r->u.uiReg.to = to;
}

void setRecordUIntFrom(HandlerContext& ctx, int port, int parameterId, uint32_t from) noexcept {
    if (RegisterInfo* r = findRecord(ctx, port, parameterId))
        r->u.uiReg.from = from;
}

void setRecordDoubleTo(HandlerContext& ctx, int port, int parameterId, double to) noexcept {
    if (RegisterInfo* r = findRecord(ctx, port, parameterId))
        r->u.dReg.to = to;
}

}  // namespace vexa::handlers
