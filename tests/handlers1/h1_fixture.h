// Shared set-up of the handler tests: a reference-applet context whose ports have the records the handlers
// edit, and short names for design paths.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fake_context.h"
#include "trigger_transitions.h"
#include "vexa/fg_errors.h"

namespace h1 {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Records of a port that the image and trigger handlers edit, with the catalogue's start values.
inline void addRecords(vexa::test::FakeContext& ctx, int port) {
    ctx.addUIntRecord(port, 100, 16, 16384, 3);
    ctx.addUIntRecord(port, 200, 1, 65535, 3);
    ctx.addUIntRecord(port, 300, 0, 16368, 3);
    ctx.addUIntRecord(port, 400, 0, 16777216, 3);
    for (int id : {300200, 300201, 90,     300203, 300204, 8110,   8116,   300205, 300206, 300213, 300214,
                   300216, 300217, 300218, 300219, 300220, 300221, 300222, 300223, 200338, 200330, 200331,
                   200332, 200333, 200334, 200335, 200336, 200337, 300232, 300233, 300249})
        ctx.addRecord(port, id, 7);
    ctx.addUIntRecord(port, 8800, 1, 1, 7);
    ctx.addUIntRecord(port, 300205, 1, 2147483647, 7);
    ctx.addUIntRecord(port, 300206, 0, 4294967294u, 7);
    for (int id : {300000, 300002, 300003, 300004, 300005}) ctx.addRecord(port, id, 7);
}

// The trigger records of a port, in the order they are re-opened.
inline const std::vector<int>& triggerRecordIds() {
    static const std::vector<int> ids = vexa::test::trigger::triggerRecordIds(2, 2);
    return ids;
}

struct Context : vexa::test::FakeContext {
    Context() {
        for (int p = 0; p < 4; ++p) addRecords(*this, p);
    }
};

// "Device1_Process4_Trigger_TriggerCam<port>_<tail>"
inline std::string trig(int port, const std::string& tail) {
    return "Device1_Process4_Trigger_TriggerCam" + std::to_string(port) + "_" + tail;
}
inline std::string cam(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}

// The write trace entry and the thrown-code helper of the recording context.
using vexa::test::codeOf;
using vexa::test::w;

}  // namespace h1
