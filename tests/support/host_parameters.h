// Typed parameter writes and reads on an applet started through the stand-in host. A read that fails is a
// test failure and leaves a recognisable value (0xdeadbeef, -1.0).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "grabrt_host.h"

namespace vexa::test {

struct HostParameters {
    int setU32(int id, uint32_t v, int port) {
        return Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T);
    }
    int setDouble(int id, double v, int port) {
        return Fg_setParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_DOUBLE);
    }
    uint32_t getU32(int id, int port) {
        uint32_t v = 0xdeadbeef;
        EXPECT_EQ(Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_UINT32_T), 0)
            << id << " port " << port;
        return v;
    }
    double getDouble(int id, int port) {
        double v = -1.0;
        EXPECT_EQ(Fg_getParameterWithType(fg, id, &v, port, FG_PARAM_TYPE_DOUBLE), 0)
            << id << " port " << port;
        return v;
    }

    Fg_Struct* fg = nullptr;
};

}  // namespace vexa::test
