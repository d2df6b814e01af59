// What every handler family shares: design parameter access through the host, the setter pattern, the raw
// design accessors, cache getters and in-place record edits.
//
// Setter pattern (applySetter): the caller checks the value first and, on a rejected value, ends with
// reject(code, throwOnError), which changes nothing. applySetter then keeps the old cached value, stores the
// new one and runs the body (cross-checks, conversions and design writes in their fixed order). A code thrown
// by the body puts the old value back and is thrown on with throwOnError set, dropped otherwise. Design
// writes made before the failure are not undone. Record edits that follow a successful body run after
// applySetter returned true and cannot fail.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "handler_context.h"
#include "vexa/fg_errors.h"

namespace vexa::handlers {

// Ends a rejected set: throws the code when throwOnError is set; otherwise the caller returns without effect.
inline void reject(int code, bool throwOnError) {
    if (throwOnError)
        throw code;
}

// The largest text a text getter copies into the caller's buffer (which has no size), its terminating zero
// included: the system's path limit, so that any path the system takes fits whole (README, notes for hosts).
inline constexpr std::size_t kMaxTextBytes = PATH_MAX;

// True when a text setter's file name fits kMaxTextBytes with its terminating zero (null counts as empty);
// a longer name is refused with -6000, so no getter ever copies more.
inline bool fileNameFits(const char* name) noexcept {
    return name == nullptr || strnlen(name, kMaxTextBytes) < kMaxTextBytes;
}

// Throws a non-zero host result as the error code.
inline void check(int result) {
    if (result != 0)
        throw result;
}

// Run-time id of a design parameter; an id the host answers as 0 or negative names no parameter (-2070).
int designId(HandlerContext& ctx, int port, std::string_view pathTemplate);

// One unsigned 32-bit design write / read of a port's handler (DMA index = port); a host failure is thrown.
void writeDesign(HandlerContext& ctx, int port, std::string_view pathTemplate, uint32_t value);
uint32_t readDesign(HandlerContext& ctx, int port, std::string_view pathTemplate);
// One double design write of a port's handler (times in microseconds, as accepted).
void writeDesignDouble(HandlerContext& ctx, int port, std::string_view pathTemplate, double value);

// The largest text the host keeps for a design parameter, its terminating zero included. The host's text
// read has no size: readDesignText reads into a buffer of this size, which no text the host answers can
// overrun.
inline constexpr std::size_t kDesignTextBytes = 65536;

// Reads the text design parameter `id` (DMA index = port) into `text`. Returns the host's result, or -500
// when the text does not end inside the buffer or is longer than maxLength characters; `text` changes only
// on success.
int readDesignText(HandlerContext& ctx, int port, int id, std::size_t maxLength, std::string& text);

// The form of a whole number that the design reports as a text: its range and, for a text of fixed width,
// its number of digits (0: any).
struct DesignNumberForm {
    uint32_t min;
    uint32_t max;
    std::size_t digits = 0;
};

// A number of a design text: blanks, tabs and line ends around it are padding; what remains must be decimal
// digits only (no sign), as many as the form asks, with a value in the form's range. False for anything
// else, `value` then unchanged.
bool designNumber(std::string_view text, const DesignNumberForm& form, uint32_t& value);

// Reads the text design parameter `id` (DMA index = port, at most maxLength characters) and takes it as
// designNumber; false when it cannot be read or is not such a number, `value` then unchanged.
bool readDesignNumber(HandlerContext& ctx, int port, int id, std::size_t maxLength,
                      const DesignNumberForm& form, uint32_t& value);

// Raw design accessors: a null value is -2070; otherwise one host access with the given DMA index (`process`,
// which also expands the path template) and type. Failures are thrown only with throwOnError set.
void set_ds_param(HandlerContext& ctx, int process, std::string_view pathTemplate, const void* value,
                  FgParamTypes type, bool throwOnError);
void get_ds_param(HandlerContext& ctx, int process, std::string_view pathTemplate, void* value,
                  FgParamTypes type, bool throwOnError);

template <typename T, typename Body>
bool applySetter(T& cached, T value, bool throwOnError, Body&& body) {
    const T old_cache_value = cached;
    cached = value;
    try {
        body();
    } catch (int) {
        cached = old_cache_value;
        if (throwOnError)
            throw;
        return false;
    } catch (...) {
        cached = old_cache_value;
        throw;
    }
    return true;
}

// Cache getter: a null result pointer is -2070.
template <typename T>
void getCached(T* value, const T& cached) {
    if (!value)
        throw int(FG_ERR_INVALID_PARAMETER);
    *value = cached;
}

// The port's record of a parameter, or null when there is none (or the lookup fails).
RegisterInfo* findRecord(HandlerContext& ctx, int port, int parameterId) noexcept;

// In-place record edits of a port's record; a missing record skips the edit.
void setRecordAccess(HandlerContext& ctx, int port, int parameterId, int accessFlags) noexcept;
void setRecordUIntTo(HandlerContext& ctx, int port, int parameterId, uint32_t to) noexcept;
void setRecordUIntFrom(HandlerContext& ctx, int port, int parameterId, uint32_t from) noexcept;
void setRecordDoubleTo(HandlerContext& ctx, int port, int parameterId, double to) noexcept;

}  // namespace vexa::handlers
