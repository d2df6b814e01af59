// One place that turns the applet's error reporting into a C result: handlers throw an int error code, and no
// exception may leave an entry point.
#pragma once

#include <new>

#include "vexa/fg_errors.h"

// Runs `body` and answers what it returns; an int thrown by it is answered as the code, running out of memory
// as -2020 and any other exception as -100.
template <typename Body>
int resultOrCode(Body&& body) noexcept {
    try {
        return body();
    } catch (int code) {
        return code;
    } catch (const std::bad_alloc&) {
        return FG_ERR_NOT_ENOUGH_MEMORY;
    } catch (...) {
        return FG_ERR_INIT_FAILED;
    }
}
