// The applet's stored last error number.
#include "fg_error.h"

#include "vexa/fg_errors.h"

int Fg_Error::setErrLevel2(int, const char*) {
    return FG_ERR_NOT_IMPLEMENTED;
}
