// Every id on every port through the locked routing and both dispatchers, against the stand-in host.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <variant>

#include "applet_ref_fixture.h"

using namespace applet_ref;

namespace {

// One write of a writable id: the value, the design path its handler writes first ("" for the host's own
// parameter, null for a setter that only caches) and the type that write carries.
struct WriteCase {
    int id;
    // The alternative held decides the type that write() passes to the setter: an unsigned value,
    // a double, a text pointer or a field element.
    std::variant<uint32_t, double, const char*, FieldParameterInt> value;
    // forPort() replaces "<n>" in this path; a path ending in '_' is matched as a prefix of the
    // logged path rather than as the whole path.
    const char* path;
    // Compared with the type of the logged design write, which for the lookup-table ids is the
    // field-access type even when the case writes a plain number.
    FgParamTypes type = FG_PARAM_TYPE_UINT32_T;
    // Both the return value of the write and the last error number afterwards must equal this;
    // 8800 is the only case that expects a refusal.
    int result = 0;
};

// The cases run in this order on each port against one grabber, so earlier writes set the state
// for later ones; 200328 is set to 1 before 200329, to 2 before 200352 and back to 0 afterwards.
const WriteCase kWriteCases[] = {
    {100, 512u, "Device1_Process<n>_Buffer_0_DRAM_A_0_XLength"},
    {200, 480u, "Device1_Process<n>_Buffer_0_DRAM_A_0_YLength"},
    {300, 32u, "Device1_Process<n>_Buffer_0_DRAM_A_0_XOffset"},
    {400, 8u, "Device1_Process<n>_Buffer_0_DRAM_A_0_YOffset"},
    {600, 5000u, ""},
    {700, 3u, nullptr},
    {4010, 0u, nullptr},
    {200368, 257u, nullptr},
    {200369, 1u, "Device1_Process<n>_Camera_Camera_TxTriggerPacketMode"},
    {8110, 3u, "Device1_Process4_Trigger_TriggerCam<n>_InputSelect_Select_Select"},
    {8116, 1u, "Device1_Process4_Trigger_TriggerCam<n>_InputSelect_Polarity_Invert"},
    {8800, 1u, nullptr, FG_PARAM_TYPE_UINT32_T, -2140},  // not in software trigger mode
    {25110, 4u, "Device1_Process<n>_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"},
    {25111, 0u, "Device1_Process<n>_ImageSelector_FG_IMG_SELECT_PHASE_Number"},
    {30099, 1u, "Device1_Process<n>_CameraSimulator_Enable_SelectSource"},
    {30102, 512u, "Device1_Process<n>_CameraSimulator_Size_ImageWidth"},
    {110017, 3u, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS},
    {200322, 512u, "Device1_Process<n>_CameraSimulator_Size_ImageHeight"},
    {200326, 1u, "Device1_Process<n>_CameraSimulator_EnableX_Enable_Value"},
    {200327, 0u, "Device1_Process<n>_CameraSimulator_Frame_Divisor"},
    {200328, 0u, "Device1_Process<n>_CameraSimulator_ControlPixelClock_Mode"},
    {200330, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select0_Select_Select"},
    {200331, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select1_Select_Select"},
    {200332, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select2_Select_Select"},
    {200333, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select3_Select_Select"},
    {200334, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select4_Select_Select"},
    {200335, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select5_Select_Select"},
    {200336, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select6_Select_Select"},
    {200337, 0u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_Select7_Select_Select"},
    {200338, 1u, "Device1_Process4_Trigger_TriggerCam<n>_CameraControl_SelectTrigger_Select_Select"},
    {200355, 8u, "Device1_Process<n>_CameraSimulator_TriggerValve_FreeRun_Select"},
    {200356, 5u, "Device1_Process<n>_CameraSimulator_Offset_Value"},
    // Stopped: the new mode waits for the next start; leaving the generator mode applies the queue mode.
    {300200, 2u, "Device1_Process4_Trigger_TriggerCam<n>_Generators_Generator_MinimumPeriod_Number"},
    {300201, 0u, "Device1_Process4_Trigger_TriggerCam<n>_"},  // start in external mode: any trigger write
    {300205, 4u, "Device1_Process4_Trigger_TriggerCam<n>_Downscale_Downscale_Downscale"},
    {300206, 0u, "Device1_Process4_Trigger_TriggerCam<n>_Downscale_Downscale_SelectedPulse"},
    {300208, 1u, "Device1_Process4_Trigger_TriggerCam<n>_InputStatistics_ClearPulses_Mode"},
    {300213, 3u, "Device1_Process4_Trigger_TriggerCam<n>_Generators_Sequence_Downscale"},
    {300214, 1u, "Device1_Process4_Trigger_TriggerCam<n>_Generators_Generator_MinimumPeriod_Number"},
    {300216, 2u,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale"},
    {300217, 0u,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator0_Downscale_"
     "SelectedPulse"},
    {300220, 2u,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator1_Downscale_Downscale"},
    {300221, 0u,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator1_Downscale_"
     "SelectedPulse"},
    {300232, 0u, "Device1_Process4_Trigger_TriggerCam<n>_TriggerOutput_Select0_Select_Select"},
    {300233, 1u, "Device1_Process4_Trigger_TriggerCam<n>_TriggerOutput_Select1_Select_Select"},
    {300236, 1u, "Device1_Process4_Trigger_TriggerCam<n>_OutputStatistics_Select_Select"},
    {300243, 2u, "Device1_Process4_Trigger_TriggerCam<n>_InputSelect_BypassSelect_Select"},
    {90, 10.0, "Device1_Process4_Trigger_TriggerCam<n>_Generators_Generator_MinimumPeriod_Number"},
    {30106, 100.0, "Device1_Process<n>_CameraSimulator_PixelFrequency_ActivePixel_Number"},
    // The rates run in their own speed mode (elsewhere they wait for it), the gaps below in pixel-frequency
    // mode.
    {200328, 1u, "Device1_Process<n>_CameraSimulator_ControlPixelClock_Mode"},
    {200329, 5000.0, "Device1_Process<n>_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"},
    {200328, 2u, "Device1_Process<n>_CameraSimulator_ControlPixelClock_Mode"},
    {200352, 5.0, "Device1_Process<n>_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"},
    {200328, 0u, "Device1_Process<n>_CameraSimulator_ControlPixelClock_Mode"},
    {300204, 0.48, "Device1_Process4_Trigger_TriggerInput_Debounce8_Prescale_Period"},
    {300218, 10.0,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator0_Delay_Delay"},
    {300219, 100.0,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator0_Width_Width"},
    {300222, 10.0,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator1_Delay_Delay"},
    {300223, 100.0,
     "Device1_Process4_Trigger_TriggerCam<n>_PulseFormGenerators_PulseFormGenerator1_Width_Width"},
    {30105, 0u, "Device1_Process<n>_CameraSimulator_Size_ImageWidth"},
    {110021, "", nullptr},
    {200325, 0u, "Device1_Process<n>_CameraSimulator_Size_ImageHeight"},
    {300000, "", nullptr},
    {300001, FieldParameterInt{7, 3}, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMINT},
    {300002, 2.0, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS},
    {300003, 0.5, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS},
    {300004, 0.25, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS},
    {300005, 1u, "Device1_Process<n>_LookupTable_LookupTable_LUTcontent",
     FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS},
    {300203, 1u, "Device1_Process4_Trigger_Monitoring_ClearOverrideCam<n>_Mode"},
    {300238, 1u, "Device1_Process4_Trigger_TriggerCam<n>_OutputStatistics_ClearPulses_Mode"},
    {300249, 1u, "Device1_Process4_Trigger_Monitoring_ClearMissingFrame_Cam<n>_Mode"},
};

// Each of these must refuse a write with -12 on every port and log no design write, yet still read
// back with result 0.
const int kReadOnlyIds[] = {601,    2000,   2050,   3050,   3060,   3070,   3080,   3090,   4000,   5210,
                            8802,   14010,  24010,  24011,  24020,  24030,  24092,  24108,  24114,  30100,
                            30101,  110075, 110086, 110087, 200339, 200340, 200341, 200342, 200343, 200344,
                            200345, 200346, 200347, 200348, 200349, 200350, 200351, 300006, 300007, 300008,
                            300202, 300207, 300209, 300215, 300237, 300248};

// Visits the case's value: numbers and the field element are passed by address, while a text value
// is passed as the pointer itself under FG_PARAM_TYPE_CHAR_PTR.
int write(Fg_Struct* fg, const WriteCase& c, int port) {
    return std::visit(
        [&](auto v) {
            using T = decltype(v);
            // `if constexpr` keeps only the branch that matches the held type, so every
            // instantiation of the lambda returns the same int.
            if constexpr (std::is_same_v<T, uint32_t>)
                return Fg_setParameterWithType(fg, c.id, &v, port, FG_PARAM_TYPE_UINT32_T);
            else if constexpr (std::is_same_v<T, double>)
                return Fg_setParameterWithType(fg, c.id, &v, port, FG_PARAM_TYPE_DOUBLE);
            else if constexpr (std::is_same_v<T, const char*>)
                return Fg_setParameterWithType(fg, c.id, v, port, FG_PARAM_TYPE_CHAR_PTR);
            else
                return Fg_setParameterWithType(fg, c.id, &v, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
        },
        c.value);
}

// True when a design path names a camera process or trigger camera other than `port`.
bool touchesOtherPort(const std::string& path, int port) {
    // Tests each port q other than `port`; any one hit is enough to count the path as foreign.
    for (int q = 0; q < kPorts; ++q) {
        if (q == port)
            continue;
        // Catches the trigger camera of another port, for example "TriggerCam2_" when port is 1.
        if (path.find("TriggerCam" + std::to_string(q) + "_") != std::string::npos)
            return true;
        // Also catches names such as "ClearOverrideCam2_" or "MissingFrame_Cam2_" that do not use
        // the TriggerCam prefix.
        if (path.find("Cam" + std::to_string(q) + "_") != std::string::npos)
            return true;
        // rfind(..., 0) == 0 is a starts-with test, so only a path that begins with another port's
        // process counts; "Device1_Process4_Trigger_TriggerCam1_..." on port 1 stays false because
        // q stops at 3.
        if (q != 0 && path.rfind("Device1_Process" + std::to_string(q) + "_", 0) == 0)
            return true;
    }
    return false;
}

}  // namespace

// For each port and case, the log position is noted before the write so that only that call's
// design writes are inspected.
TEST_F(AppletRef, EveryWritableIdReachesItsPortsHandler) {
    for (int port = 0; port < kPorts; ++port) {
        for (const WriteCase& c : kWriteCases) {
            const size_t from = GrabTest_WriteCount();
            ASSERT_EQ(write(fg, c, port), c.result) << "id " << c.id << " port " << port;
            EXPECT_EQ(Fg_getLastErrorNumber(fg), c.result) << c.id;
            const auto log = writes(from);
            // A setter that only caches must leave the log empty; the streamed log.front() runs
            // only when the expectation fails, that is, when the log has an entry.
            if (c.path == nullptr) {
                EXPECT_TRUE(log.empty()) << "id " << c.id << " wrote " << log.front().path;
                continue;
            }
            const std::string expected = forPort(c.path, port);
            bool found = false;
            for (const GrabTestWrite& w : log) {
                // Every write of one call must carry the port as its DMA index and must not name
                // another port's process or trigger camera.
                EXPECT_EQ(w.dma, static_cast<unsigned>(port)) << "id " << c.id << " " << w.path;
                EXPECT_FALSE(touchesOtherPort(w.path, port))
                    << "id " << c.id << " port " << port << " " << w.path;
                // A prefix match accepts any write under that node; 300201, for example, is met by
                // any write under "TriggerCam<n>_".
                const bool match =
                    expected.back() == '_' ? std::string(w.path).rfind(expected, 0) == 0 : w.path == expected;
                // A case whose path is empty is met only by a logged write with the case's own id;
                // the logged type must also match the case.
                if (match && (expected.empty() ? w.id == c.id : true) && w.type == c.type)
                    found = true;
            }
            // A multi-write setter may log further writes; the call passes as long as one of them
            // matches.
            EXPECT_TRUE(found) << "id " << c.id << " port " << port << " did not write " << expected;
        }
    }
}

// The zeroed 64-entry buffer serves as the value for every id, and both the result and the last
// error must be -12.
TEST_F(AppletRef, ReadOnlyIdsRefuseWritesOnEveryPort) {
    uint32_t buffer[64] = {};
    for (int port = 0; port < kPorts; ++port) {
        for (int id : kReadOnlyIds) {
            EXPECT_EQ(Fg_setParameterWithType(fg, id, buffer, port, FG_PARAM_TYPE_UINT32_T), -12) << id;
            EXPECT_EQ(Fg_getLastErrorNumber(fg), -12);
        }
    }
    // A refused write must reach no design path, on any port.
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
}

// Unknown ids, and also the valid id 100 with DMA index 4 or 99 (past the four ports), must be
// refused by both set and get.
TEST_F(AppletRef, UnknownIdsAndDmaIndicesAreRefusedByBothDispatchers) {
    struct Case {
        int id;
        unsigned dma;
    };
    const Case cases[] = {{0, 0},       {1000, 1}, {8102, 2}, {1000000, 3},
                          {1500000, 0}, {-5, 0},   {100, 4},  {100, 99}};
    for (const Case& c : cases) {
        uint32_t v = 64;
        EXPECT_EQ(Fg_setParameterWithType(fg, c.id, &v, c.dma, FG_PARAM_TYPE_UINT32_T), -2070) << c.id;
        uint32_t out = 0xabcd;
        // Prefilled with 0xabcd so that a refused read that touched the buffer shows up.
        EXPECT_EQ(Fg_getParameterWithType(fg, c.id, &out, c.dma, FG_PARAM_TYPE_UINT32_T), -2070) << c.id;
        EXPECT_EQ(out, 0xabcdu) << "buffer changed for " << c.id;
    }
    // getU32 takes the id and the port; the width on port 0 must still read 1024 after the refused
    // writes.
    EXPECT_EQ(getU32(100, 0), 1024u) << "a refused write changed the width";
}

TEST_F(AppletRef, EveryIdReadsOnEveryPort) {
    for (int port = 0; port < kPorts; ++port) {
        for (const WriteCase& c : kWriteCases) {
            if (c.id == 300001)
                continue;  // field read, below
            // Each read names the unsigned type into a 512-byte aligned buffer, which leaves room
            // for handlers that return text or wider values.
            alignas(8) char buffer[512] = {};
            EXPECT_EQ(Fg_getParameterWithType(fg, c.id, buffer, port, FG_PARAM_TYPE_UINT32_T), 0) << c.id;
        }
        for (int id : kReadOnlyIds) {
            if (id == 200350 || id == 200351)
                continue;  // field reads, below
            alignas(8) char buffer[512] = {};
            // The description lookup reads a parameter name from the buffer, so it needs one
            // before the call.
            if (id == 24114)
                std::strcpy(buffer, "FG_HEIGHT");
            EXPECT_EQ(Fg_getParameterWithType(fg, id, buffer, port, FG_PARAM_TYPE_UINT32_T), 0) << id;
        }
    }
}

// For each id, the same number must come back whether the call names a 32-bit, double or 64-bit
// type; the zeroed 64-bit buffer makes the three reads comparable.
TEST_F(AppletRef, ConstantAndFixedReadsIgnoreTheNamedType) {
    struct Case {
        int id;
        uint32_t value;
    };
    const Case cases[] = {{4000, 8}, {24020, 3}, {24030, 0}, {300006, 0}, {300007, 8}, {300008, 8}};
    for (int port = 0; port < kPorts; ++port) {
        for (const Case& c : cases) {
            for (FgParamTypes type : {FG_PARAM_TYPE_UINT32_T, FG_PARAM_TYPE_DOUBLE, FG_PARAM_TYPE_UINT64_T}) {
                uint64_t v = 0;
                ASSERT_EQ(Fg_getParameterWithType(fg, c.id, &v, port, type), 0);
                EXPECT_EQ(v, c.value) << c.id << " type " << type;
            }
        }
        char text[64] = {};
        // The design's file name comes back as text.
        ASSERT_EQ(Fg_getParameterWithType(fg, 24108, text, port, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_STREQ(text, "Grab4x1FrameMono8.hap");
    }
}

TEST_F(AppletRef, DesignAndHostReadsUseThePortAsDmaIndex) {
    // Host values are preset per DMA index (3060 on index 2 with 4, 24092 on index 3 with 1), and
    // reads on those ports must return them.
    GrabTest_PresetHostParameter(3060, 2, 4);
    GrabTest_PresetHostParameter(24092, 3, 1);
    EXPECT_EQ(getU32(3060, 2), 4u);
    EXPECT_EQ(getU32(24092, 3), 1u);
    // A value preset under Process2 is read as 200339 on port 2 only; port 1 keeps reading 0.
    GrabTest_PresetU32("Device1_Process2_Camera_StatusTriggerICam_Status", 5);
    EXPECT_EQ(getU32(200339, 2), 5u);
    EXPECT_EQ(getU32(200339, 1), 0u);
    EXPECT_DOUBLE_EQ(getDouble(200341, 3), 52.5);
    uint64_t dna = 0;
    // The 64-bit value comes back through a call that names the unsigned 32-bit type.
    ASSERT_EQ(Fg_getParameterWithType(fg, 200349, &dna, 1, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(dna, 0x0123456789abcdefull);
    char uid[128] = {};
    ASSERT_EQ(Fg_getParameterWithType(fg, 24010, uid, 0, FG_PARAM_TYPE_CHAR_PTR), 0);
    // The identifier read as text must be 36 characters long.
    EXPECT_EQ(std::strlen(uid), 36u);
}

TEST_F(AppletRef, DerivedReadsFollowTheTriggerModeAndTheQueueStatusBits) {
    // Missing camera frame: bit 3n+2 whatever the mode.
    GrabTest_PresetU32("Device1_Process4_Trigger_Monitoring_ReadQueueStatus_Status", 1u << 11 | 1u << 6);
    EXPECT_EQ(getU32(300248, 3), 1u);
    EXPECT_EQ(getU32(300248, 2), 0u);
    // Exceeded period limits: 0 in generator mode, bit 3n in external mode.
    EXPECT_EQ(getU32(300202, 2), 0u);
    // setU32 takes the id, the value and the port. Mode 2 on port 2 makes 300202 read bit 3·2 = 6,
    // which is set, so the read gives 1.
    ASSERT_EQ(setU32(300200, 2, 2), 0);
    EXPECT_EQ(getU32(300202, 2), 1u);
    ASSERT_EQ(setU32(300200, 3, 2), 0);
    EXPECT_EQ(getU32(300202, 2), 0u) << "synchronized mode reads no register";
    EXPECT_EQ(setU32(300200, 3, 0), -6000) << "port 0 has no synchronized mode";
    // Software trigger queue: fill level times pulse multiplier in software mode, else 0.
    EXPECT_EQ(getU32(8802, 1), 0u);
    // Mode 4 and a value of 4 on 300213 for port 1; with 3 queued, the read gives 3 × 4 = 12.
    ASSERT_EQ(setU32(300200, 4, 1), 0);
    ASSERT_EQ(setU32(300213, 4, 1), 0);
    GrabTest_PresetU32("Device1_Process4_Trigger_TriggerCam1_Generators_QueueValue_Status", 3);
    EXPECT_EQ(getU32(8802, 1), 12u);
    // Input frequency from the period in 8 ns ticks.
    GrabTest_PresetU32("Device1_Process4_Trigger_TriggerCam0_InputStatistics_ReadPeriod_Status", 125000000);
    EXPECT_DOUBLE_EQ(getDouble(300209, 0), 1.0);
    GrabTest_PresetU32("Device1_Process4_Trigger_TriggerCam0_InputStatistics_ReadPeriod_Status", 0);
    EXPECT_EQ(getDouble(300209, 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(getU32(2000, 0), 1u);
}

TEST_F(AppletRef, FieldReadsCheckIndexAndCountAgainstTheArray) {
    // The table holds 256 entries: index + count up to 256 is accepted, 255 + 2 and 0 + 257 are
    // refused, and a zero count is accepted at index 0 but refused at 256.
    uint32_t lut[256] = {};
    struct Case {
        unsigned index, count;
        int result;
    };
    const Case runs[] = {{0, 256, 0},     {255, 1, 0}, {255, 2, -2070},
                         {0, 257, -2070}, {0, 0, 0},   {256, 0, -2070}};
    for (const Case& c : runs) {
        FieldParameterAccess a{FG_PARAM_TYPE_UINT32_T, c.index, c.count, {}};
        a.p_uint32_t = lut;
        EXPECT_EQ(Fg_getParameterWithType(fg, 300001, &a, 1, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), c.result)
            << c.index << "+" << c.count;
    }
    // No pointer is set in this run, so the read is refused.
    FieldParameterAccess nullRun{FG_PARAM_TYPE_UINT32_T, 0, 4, {}};
    EXPECT_EQ(Fg_getParameterWithType(fg, 300001, &nullRun, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), -2070);
    // FieldParameterInt holds the value first and the index second; index 256 lies outside the
    // table.
    FieldParameterInt element{0, 256};
    EXPECT_EQ(Fg_getParameterWithType(fg, 300001, &element, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), -2070);
    // Writes 200 at index 9 on port 2, and a read of index 9 on the same port returns 200.
    FieldParameterInt set{200, 9};
    ASSERT_EQ(Fg_setParameterWithType(fg, 300001, &set, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    element = {0, 9};
    ASSERT_EQ(Fg_getParameterWithType(fg, 300001, &element, 2, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    EXPECT_EQ(element.value, 200u);

    // The voltage field has four entries: index 3 gives 12.0 and index 4 is refused.
    FieldParameterDouble voltage{0.0, 3};
    ASSERT_EQ(Fg_getParameterWithType(fg, 200351, &voltage, 0, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_DOUBLE_EQ(voltage.value, 12.0);
    voltage.index = 4;
    EXPECT_EQ(Fg_getParameterWithType(fg, 200351, &voltage, 0, FG_PARAM_TYPE_DOUBLE), -2070);
    double currents[4] = {};
    // Index 1 with count 3 ends exactly at the fourth entry, so currents[0] holds entry 1;
    // starting at index 2 would need a fifth entry and is refused.
    FieldParameterAccess run{FG_PARAM_TYPE_DOUBLE, 1, 3, {}};
    run.p_double = currents;
    ASSERT_EQ(Fg_getParameterWithType(fg, 200350, &run, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_DOUBLE_EQ(currents[0], 0.5);
    EXPECT_DOUBLE_EQ(currents[2], 1.0);
    run.index = 2;
    EXPECT_EQ(Fg_getParameterWithType(fg, 200350, &run, 0, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), -2070);
}

TEST_F(AppletRef, DescriptionLookupAnswersOnlyExactNames) {
    // The buffer carries the name in and the description out; a name that is found gets
    // overwritten.
    char buffer[512] = "FG_WIDTH";
    ASSERT_EQ(Fg_getParameterWithType(fg, 24114, buffer, 2, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_GT(std::strlen(buffer), 0u);
    EXPECT_STRNE(buffer, "FG_WIDTH");
    // Only an exact, case-matching parameter name is answered; "DRA_ControlRegister" is refused
    // because no switch is set, and the buffer is left as it was.
    for (const char* name : {"fg_width", "DRA_ControlRegister", "FG_WIDTHX"}) {
        std::strcpy(buffer, name);
        EXPECT_EQ(Fg_getParameterWithType(fg, 24114, buffer, 1, FG_PARAM_TYPE_CHAR_PTR), -2070) << name;
        EXPECT_STREQ(buffer, name);
    }
}

TEST_F(AppletRef, LastErrorFollowsEveryCall) {
    // The last error follows every call, and a successful write sets it back to 0.
    EXPECT_EQ(setU32(100, 1000, 0), -7080);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -7080);
    EXPECT_EQ(setU32(100, 16400, 0), -6000);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -6000);
    EXPECT_EQ(setU32(100, 512, 0), 0);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);
    EXPECT_EQ(Fg_setParameterWithType(fg, 100, nullptr, 0, FG_PARAM_TYPE_UINT32_T), -2070);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -2070);
    // A failing get and a failing lookup by name also set it, and a successful lookup clears it.
    EXPECT_EQ(Fg_getParameterWithType(fg, 2000001, nullptr, 0, FG_PARAM_TYPE_UINT32_T), -2070);
    EXPECT_EQ(Fg_getParameterIdByName(fg, ""), -2070);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), -2070);
    EXPECT_EQ(Fg_getParameterIdByName(fg, "FG_PIXELFORMAT"), 200368);
    EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);
}

TEST_F(AppletRef, RawDesignParametersGoToTheHostWhateverTheSwitches) {
    const char* path = "Device1_Process1_CameraSimulator_Offset_Value";
    // A raw design id is 2000000 plus the host's id of the path; the host must know the path.
    const int id = GrabTest_IdOf(path);
    ASSERT_GT(id, 0);
    uint32_t v = 77;
    // The raw write reaches the host as exactly one logged write on that path, with the port as
    // its DMA index, and reads back as 77.
    ASSERT_EQ(Fg_setParameterWithType(fg, 2000000 + id, &v, 1, FG_PARAM_TYPE_UINT32_T), 0);
    const auto log = writes();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_STREQ(log[0].path, path);
    EXPECT_EQ(log[0].dma, 1u);
    uint32_t out = 0;
    ASSERT_EQ(Fg_getParameterWithType(fg, 2000000 + id, &out, 1, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(out, 77u);
    // Host id 1 (raw id 2000001) is refused.
    EXPECT_EQ(Fg_setParameterWithType(fg, 2000001, &v, 0, FG_PARAM_TYPE_UINT32_T), -2070) << "host id 1";
}

TEST_F(AppletRef, DirectRegistersNeedTheirSwitch) {
    uint64_t v = 0x12345678;
    // Refused while VEXA_ENABLE_DRA is unset; the grabber is then reopened so the switch is read
    // at open.
    EXPECT_EQ(Fg_setParameterWithType(fg, 1000016, &v, 0, FG_PARAM_TYPE_UINT32_T), -2070);
    Fg_FreeGrabber(fg);
    setenv("VEXA_ENABLE_DRA", "yes", 1);
    fg = open();
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(Fg_getParameterIdByName(fg, "DRA_ControlRegister"), 1000016);
    // 32-bit register: four bytes, whatever the type.
    uint64_t four = 0xffffffff00000000ull | 0x12345678;
    ASSERT_EQ(Fg_setParameterWithType(fg, 1000016, &four, 0, FG_PARAM_TYPE_UINT64_T), 0);
    uint64_t out = 0xaaaaaaaaaaaaaaaaull;
    ASSERT_EQ(Fg_getParameterWithType(fg, 1000016, &out, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(out, 0xaaaaaaaa12345678ull) << "a 32-bit register writes four bytes";
    // 48-bit register: eight bytes.
    uint64_t wide = 0x0000123456789abcull;
    // 1000018 transfers eight bytes, so the full value comes back.
    ASSERT_EQ(Fg_setParameterWithType(fg, 1000018, &wide, 0, FG_PARAM_TYPE_UINT32_T), 0);
    out = 0;
    ASSERT_EQ(Fg_getParameterWithType(fg, 1000018, &out, 0, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(out, wide);
    // The bounds are exclusive: 1000000 still goes to the dispatcher.
    EXPECT_EQ(Fg_setParameterWithType(fg, 1000000, &v, 0, FG_PARAM_TYPE_UINT32_T), -2070);
    // An id inside the range that names no register is refused as well.
    EXPECT_EQ(Fg_setParameterWithType(fg, 1000099, &v, 0, FG_PARAM_TYPE_UINT32_T), -2070)
        << "no such register";
}

TEST_F(AppletRef, SwitchesAcceptTheirSpellingsOnly) {
    struct Case {
        const char* value;
        bool on;
    };
    // The accepted spellings are "yes", "true", "on" and "1" in any letter case; leading or
    // trailing spaces, "2", an empty value and an unset variable leave the switch off.
    const Case cases[] = {{nullptr, false}, {"", false}, {"yes", true},   {"YES", true},   {"True", true},
                          {"ON", true},     {"1", true}, {" yes", false}, {"yes ", false}, {"2", false}};
    Fg_FreeGrabber(fg);
    // Set to null so TearDown does not free the grabber a second time; each case below opens and
    // frees its own.
    fg = nullptr;
    for (const Case& c : cases) {
        if (c.value != nullptr)
            setenv("VEXA_ENABLE_DRA", c.value, 1);
        else
            unsetenv("VEXA_ENABLE_DRA");
        Fg_Struct* f = open();
        ASSERT_NE(f, nullptr);
        // The register switch adds three parameters: 116 in place of 113.
        EXPECT_EQ(Fg_getNrOfParameter(f), c.on ? 116 : 113) << "'" << (c.value ? c.value : "unset") << "'";
        EXPECT_EQ(Fg_getParameterIdByName(f, "DRA_Timestamp") == 1000018, c.on);
        Fg_FreeGrabber(f);
    }
    unsetenv("VEXA_ENABLE_DRA");
    // Raw design parameters: their names follow the standard ones when the switch is on.
    for (const Case& c : cases) {
        if (c.value != nullptr)
            setenv("VEXA_ENABLE_DDSA", c.value, 1);
        else
            unsetenv("VEXA_ENABLE_DDSA");
        Fg_Struct* f = open();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Fg_getNrOfParameter(f) > 113, c.on) << "'" << (c.value ? c.value : "unset") << "'";
        // With the raw-design switch on, the names after the 113 standard ones start with "DDSA_";
        // with it off, index 113 gives no such name.
        const char* first = Fg_getParameterName(f, 113);
        EXPECT_EQ(first != nullptr && std::strncmp(first, "DDSA_", 5) == 0, c.on);
        Fg_FreeGrabber(f);
    }
}

// Two threads writing multi-write setters of their own port: with the parameter lock the two writes of one
// call are never separated by a write of the other thread.
TEST_F(AppletRef, ConcurrentCallsNeverOverlapInsideTheLock) {
    constexpr int kRounds = 400;
    // The two threads use ports 0 and 3. Return values are ignored because only the order of the
    // logged writes is checked.
    auto worker = [this](int port) {
        for (int i = 0; i < kRounds; ++i) {
            uint32_t pattern = (i % 2) ? 1 : 2;
            Fg_setParameterWithType(fg, 200326, &pattern, port, FG_PARAM_TYPE_UINT32_T);
            uint32_t out = 0;
            Fg_getParameterWithType(fg, 200326, &out, port, FG_PARAM_TYPE_UINT32_T);
        }
    };
    std::thread a(worker, 0);
    std::thread b(worker, 3);
    a.join();
    b.join();
    const auto log = writes();
    // Each write of 200326 logs two entries, so 2 threads × 2 writes × 400 rounds gives 1600.
    ASSERT_EQ(log.size(), 2u * 2u * kRounds);
    // Entries are taken in pairs from an even position: an EnableX write followed by a Y_Divisor
    // write of the same DMA index shows that no write of the other thread came between them.
    for (size_t i = 0; i < log.size(); i += 2) {
        ASSERT_NE(std::strstr(log[i].path, "EnableX_Enable_Value"), nullptr) << i;
        EXPECT_NE(std::strstr(log[i + 1].path, "Y_Divisor"), nullptr) << i;
        EXPECT_EQ(log[i].dma, log[i + 1].dma) << "writes of two calls interleaved at " << i;
    }
}
