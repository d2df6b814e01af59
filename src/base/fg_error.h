// The applet's stored last error number.
#pragma once

class Fg_Error {
public:
    Fg_Error() = default;
    ~Fg_Error() = default;

    int setErr(int ErrNr) {
        error_number_buffer = ErrNr;
        return ErrNr;
    }
    int getErrorNumberBuffer() const { return error_number_buffer; }
    // Kept for the interface; stores nothing.
    int setErrLevel2(int ErrNr, const char* pErrString);

private:
    int error_number_buffer = 0;
};
