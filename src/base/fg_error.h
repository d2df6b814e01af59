// The applet's stored last error number.
#pragma once

#include <atomic>

class Fg_Error {
  public:
    Fg_Error() = default;
    ~Fg_Error() = default;

    int setErr(int ErrNr) {
        // Stored by calls that take no lock (lookups, description) beside locked ones on other threads.
        error_number_buffer.store(ErrNr, std::memory_order_relaxed);
        return ErrNr;
    }
    int getErrorNumberBuffer() const { return error_number_buffer.load(std::memory_order_relaxed); }
    // Kept for the interface; stores nothing.
    int setErrLevel2(int ErrNr, const char* pErrString);

  private:
    std::atomic<int> error_number_buffer{0};
};
