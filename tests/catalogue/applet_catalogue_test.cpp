// The catalogue of the real Grab4x1FrameMono8 library, started by the stand-in host: the parameter list, the
// record trees, the event masks and the two environment switches. The switches are read at start, so every
// case sets its environment before it opens the applet (ctest runs each case in its own process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue_fixtures.h"
#include "grabrt_host.h"

namespace {

class Applet {
  public:
    explicit Applet(int flags = 1) { fg = GrabHost_Open("Grab4x1FrameMono8", VEXA_LIB_DIR, flags, &err); }
    ~Applet() {
        if (fg != nullptr) {
            Fg_FreeGrabber(fg);
        }
    }
    Fg_Struct* fg = nullptr;
    int err = 0;
};

void setSwitches(const char* dra, const char* ddsa) {
    for (auto [name, value] : {std::pair{"VEXA_ENABLE_DRA", dra}, std::pair{"VEXA_ENABLE_DDSA", ddsa}}) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
}

std::vector<std::string> topLevelNames(Fg_Struct* fg, int port) {
    std::vector<std::string> names;
    for (RegisterInfo* g = Fg_getParameterInfo(fg, port); g != nullptr; g = g->next) {
        names.push_back(g->name);
    }
    return names;
}

TEST(AppletCatalogue, WithoutSwitches) {
    setSwitches(nullptr, nullptr);
    Applet a;
    ASSERT_NE(a.fg, nullptr) << a.err;
    EXPECT_EQ(Fg_getNrOfParameter(a.fg), 113);
    EXPECT_STREQ(Fg_getParameterName(a.fg, 0), "FG_PIXELFORMAT");
    EXPECT_EQ(Fg_getParameterId(a.fg, 29), 100);
    EXPECT_EQ(Fg_getParameterIdByName(a.fg, "FG_TRANSFER_LEN"), 5210);
    EXPECT_EQ(Fg_getParameterName(a.fg, 113), nullptr);
    // Every listed name with a record on every port, except the seven name-only parameters; every record
    // listed.
    for (int port = 0; port < 4; ++port) {
        int records = 0;
        cattest::walk(Fg_getParameterInfo(a.fg, port), [&](RegisterInfo* r) {
            if (r->format == REG_FORMAT_GROUP) {
                return;
            }
            ++records;
            EXPECT_EQ(Fg_getParameterIdByName(a.fg, r->parameterName), r->id) << r->parameterName;
        });
        EXPECT_EQ(records, 106);
        EXPECT_EQ(topLevelNames(a.fg, port).front(), "Miscellaneous");
    }
    // The design's events: firmware events by their names, the overflows of the ports by their standard
    // names.
    EXPECT_EQ(Fg_getEventMask(a.fg, "FG_OVERFLOW_CAM2"), 4u);
    EXPECT_EQ(Fg_getEventMask(a.fg, "Device1_FirmwareStatus"), 32u);
    EXPECT_STREQ(Fg_getEventName(a.fg, 1), "FG_OVERFLOW_CAM0");
    EXPECT_EQ(Fg_getEventMask(a.fg, "Device1_Process0_Overflow_Overflow"), 0u);
}

TEST(AppletCatalogue, DirectRegisterSwitchSpellings) {
    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {{"YES", true}, {"True", true}, {"ON", true},    {"1", true},
                          {"", false},   {"2", false},   {"yes ", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        setSwitches(c.value, nullptr);
        Applet a;
        ASSERT_NE(a.fg, nullptr) << a.err;
        EXPECT_EQ(Fg_getNrOfParameter(a.fg), c.on ? 116 : 113);
        EXPECT_EQ(topLevelNames(a.fg, 3).front(), c.on ? "Direct Register Access" : "Miscellaneous");
        if (!c.on) {
            EXPECT_LT(Fg_getParameterIdByName(a.fg, "DRA_Timestamp"), 0);
            continue;
        }
        EXPECT_STREQ(Fg_getParameterName(a.fg, 113), "DRA_ControlRegister");
        EXPECT_STREQ(Fg_getParameterName(a.fg, 115), "DRA_Timestamp");
        EXPECT_EQ(Fg_getParameterIdByName(a.fg, "DRA_Timestamp"), 1000018);
        EXPECT_EQ(Fg_getParameterId(a.fg, 114), 1000017);
        RegisterInfo* group = Fg_getParameterInfo(a.fg, 3);
        ASSERT_EQ(group->u.gReg.nrOfElements, 3);
        RegisterInfo* timestamp = group->u.gReg.elements[2];
        EXPECT_STREQ(timestamp->name, "Timestamp (48)");
        EXPECT_EQ(timestamp->format, REG_FORMAT_UINT64);
        EXPECT_EQ(timestamp->u.iReg64.to, 281474976710655ull);
        EXPECT_EQ(group->u.gReg.elements[1]->accessFlags, 1);  // StatusRegister is read-only
    }
}

TEST(AppletCatalogue, RawDesignParameters) {
    setSwitches(nullptr, "On");
    Applet a;
    ASSERT_NE(a.fg, nullptr) << a.err;
    const int count = Fg_getNrOfParameter(a.fg);
    ASSERT_GT(count, 113);
    std::string previous;
    for (int index = 113; index < count; ++index) {
        const char* name = Fg_getParameterName(a.fg, index);
        ASSERT_NE(name, nullptr) << index;
        EXPECT_EQ(std::strncmp(name, "DDSA_", 5), 0) << name;
        EXPECT_LT(previous, name);  // ascending byte order
        previous = name;
        EXPECT_LT(Fg_getParameterIdByName(a.fg, name), 0) << name;  // their ids stand only in their records
    }
    for (int port = 0; port < 4; ++port) {
        RegisterInfo* ds = Fg_getParameterInfo(a.fg, port);
        ASSERT_NE(ds, nullptr);
        EXPECT_STREQ(ds->name, "Direct DS Access");
        int copies = 0;
        cattest::walk(
            ds,
            [&](RegisterInfo* r) {
                if (r->format != REG_FORMAT_GROUP) {
                    ++copies;
                    EXPECT_GT(r->id, 2000000);
                    EXPECT_EQ(std::strncmp(r->parameterName, "DDSA_", 5), 0);
                    EXPECT_EQ(r->port, port);
                }
            },
            false);
        // One copy for every listed raw design parameter.
        EXPECT_EQ(copies, count - 113);
    }
}

}  // namespace
