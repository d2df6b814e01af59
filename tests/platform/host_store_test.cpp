// The host runtime stand-in's inner-handle side: typed store, raw record tree, host parameters, acquisition,
// write log and failure injection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "grabrt_test.h"
#include "palrt.h"
#include "vexa_hw_test.h"

namespace {

// Declares groups before the parameters that use them; the ten parameters are listed in the same
// order as the Id enum below, and the two registers give the board something to hold.
const char* kDesign = R"(vexa-design 1
group Process0
group Process0/Sim
group Trigger
param Device1_Process0_Sim_Width u32 value=1024 max=65535 step=16 group=Process0/Sim unit=pixel
param Device1_Process0_Level i32 value=-5 access=ro group=Process0
param Device1_Process0_Dna u64 value=5 group=Process0
param Device1_Process0_Offset i64 value=-1 group=Process0
param Device1_Process0_Rate double value=2.5 min=0 max=100 group=Process0/Sim
param "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0" string ext=tiff group=Process0
param Device1_Trigger_Mode enum value=1 group=Trigger
entry 0 Off FG_OFF
entry 1 On FG_ON
param Device1_Process0_Lut u32[8] value=7 max=255 group=Process0
param Device1_Process0_Current double[4] value=0.5,1.5,2.5,3.5 access=ro group=Process0
param Device1_Process0_Stamps u64[2] group=Process0
register 16 Control 32 rw
register 17 Wide 40 rw
)";

// Design parameter ids are GRABRT_DESIGN_ID_BASE plus the parameter's position in kDesign, as the
// by-name test checks, so reordering kDesign shifts every id.
enum Id {
    kWidth = GRABRT_DESIGN_ID_BASE,
    kLevel,
    kDna,
    kOffset,
    kRate,
    kFile,
    kMode,
    kLut,
    kCurrent,
    kStamps,
};

int fakeBoard;  // any address serves as a board handle

class HostStore : public ::testing::Test {
  protected:
    // Resetting first clears writes, presets, unknown names and injected failures left by an
    // earlier test. The design must be loaded before init, because init refuses a null design, and
    // the flags argument 0 is what GrabTest_InnerFlags reports later.
    void SetUp() override {
        GrabTest_Reset();
        design_ = HapLoadDesignFromBuffer(kDesign, std::strlen(kDesign), 1);
        ASSERT_NE(design_, nullptr) << HapGetLastError();
        fg_ = Fg_InitHandleSlaveAware("Demo.hap", board(), design_, 0);
        ASSERT_NE(fg_, nullptr);
    }
    // Frees the grabber before unloading the design it was created on, then releases the board
    // registers that init defined. fg_ is checked because a test may already have freed it and set
    // it to null.
    void TearDown() override {
        if (fg_) {
            Fg_FreeGrabber(fg_);
        }
        HapUnloadHapFile(design_);
        VexaHwReleaseBoard(board());
        GrabTest_Reset();
    }
    // The int's address stands for the board; the fixture only passes it through as a handle and
    // never dereferences it.
    static DSdevice* board() { return reinterpret_cast<DSdevice*>(&fakeBoard); }

    // Puts the arguments in id, value, type order with DMA 0 by default, while the runtime call
    // takes the DMA before the type.
    int set(int id, const void* v, FgParamTypes t, unsigned dma = 0) {
        return Fg_setParameterWithType(fg_, id, v, dma, t);
    }
    int get(int id, void* v, FgParamTypes t, unsigned dma = 0) {
        return Fg_getParameterWithType(fg_, id, v, dma, t);
    }

    fpga_design* design_ = nullptr;
    Fg_Struct* fg_ = nullptr;
};

// Lookup by path is exact: "Sim_width" misses with 0. A null name also gives 0 and is not
// recorded, and an unknown name asked twice is recorded once, so the list holds one name and index
// 1 answers null.
TEST_F(HostStore, IdsByPathAreUniqueAndPositive) {
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Process0_Sim_Width"), kWidth);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0"),
              kFile);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Process0_Sim_width"), 0);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, nullptr), 0);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Process0_Sim_width"), 0);  // asked twice, listed once
    ASSERT_EQ(GrabTest_UnknownNameCount(), 1u);
    EXPECT_STREQ(GrabTest_UnknownName(0), "Device1_Process0_Sim_width");
    EXPECT_EQ(GrabTest_UnknownName(1), nullptr);
    EXPECT_STREQ(GrabTest_InnerHapName(fg_), "Demo.hap");
}

// Each parameter kind with each type code: what is accepted, what is refused, what reads back.
TEST_F(HostStore, ScalarTypeCodes) {
    // bits holds the value; for 4-byte types only its low 32 bits are passed. readBack is null
    // where the id names no design path.
    struct Case {
        int id;
        FgParamTypes type;
        uint64_t bits;  // value bytes (low ones used for 4-byte types)
        int expected;
        const char* readBack;  // stored value afterwards, as text
    };
    // Range checks follow the parameter's own type, not its min or max: Width takes 4294967295
    // although its description max is 65535. A negative int32 or a u64 of 2^32 is refused with
    // -6000 and the value stays 1024. Level refuses 2^31 as uint32 and -2^31 - 1 as int64. Mode
    // takes only entry values (0 and 1), so 2 is refused and 1 remains. A scalar write to the Lut
    // field, id base+10 (one past the last parameter) and id 5 all give -2070.
    const Case cases[] = {
        {kWidth, FG_PARAM_TYPE_UINT32_T, 4294967295u, 0, "4294967295"},
        {kWidth, FG_PARAM_TYPE_INT32_T, uint32_t(-1), -6000, "1024"},
        {kWidth, FG_PARAM_TYPE_UINT64_T, 4294967296u, -6000, "1024"},
        {kWidth, FG_PARAM_TYPE_UINT64_T, 77, 0, "77"},
        {kWidth, FG_PARAM_TYPE_INT64_T, 12, 0, "12"},
        {kWidth, FG_PARAM_TYPE_SIZE_T, 13, 0, "13"},
        {kWidth, FG_PARAM_TYPE_DOUBLE, 0, -2070, "1024"},
        {kWidth, FG_PARAM_TYPE_CHAR_PTR, 0, -2070, "1024"},
        {kWidth, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, 0, -2070, "1024"},
        {kWidth, FG_PARAM_TYPE_INVALID, 0, -2070, "1024"},
        {kWidth, FG_PARAM_TYPE_AUTO, 99, 0, "99"},
        {kLevel, FG_PARAM_TYPE_INT32_T, uint32_t(-7), 0, "-7"},
        {kLevel, FG_PARAM_TYPE_UINT32_T, 2147483648u, -6000, "-5"},
        {kLevel, FG_PARAM_TYPE_INT64_T, uint64_t(INT64_C(-2147483649)), -6000, "-5"},
        {kDna, FG_PARAM_TYPE_UINT64_T, ~uint64_t{0}, 0, "18446744073709551615"},
        {kDna, FG_PARAM_TYPE_INT32_T, uint32_t(-1), -6000, "5"},
        {kOffset, FG_PARAM_TYPE_INT64_T, uint64_t(INT64_MIN), 0, "-9223372036854775808"},
        {kOffset, FG_PARAM_TYPE_UINT64_T, uint64_t(INT64_MAX) + 1, -6000, "-1"},
        {kMode, FG_PARAM_TYPE_UINT32_T, 0, 0, "0"},
        {kMode, FG_PARAM_TYPE_UINT32_T, 2, -6000, "1"},
        {kLut, FG_PARAM_TYPE_UINT32_T, 1, -2070, "7,7,7,7,7,7,7,7"},
        {GRABRT_DESIGN_ID_BASE + 10, FG_PARAM_TYPE_UINT32_T, 1, -2070, nullptr},
        {5, FG_PARAM_TYPE_UINT32_T, 1, -2070, nullptr},
    };
    // Each case starts from a fresh log and a new handle, so the stored value begins at the
    // description default and readBack shows only this case's effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " type " << c.type << " value " << c.bits);
        GrabTest_Reset();
        Fg_FreeGrabber(fg_);
        fg_ = Fg_InitHandle("Demo.hap", board(), design_);
        ASSERT_NE(fg_, nullptr);
        uint64_t value = c.bits;
        uint32_t low = static_cast<uint32_t>(c.bits);
        // Chooses the width of the object passed: 32-bit codes get the low four bytes, and AUTO
        // follows the parameter's own width, which is 8 bytes only for Dna and Offset.
        bool four = c.type == FG_PARAM_TYPE_UINT32_T || c.type == FG_PARAM_TYPE_INT32_T ||
                    (c.type == FG_PARAM_TYPE_AUTO && c.id != kDna && c.id != kOffset);
        EXPECT_EQ(set(c.id, four ? static_cast<const void*>(&low) : &value, c.type), c.expected);
        if (c.expected != 0) {
            // A refused set records the same code as the handle's last error number.
            EXPECT_EQ(Fg_getLastErrorNumber(fg_), c.expected);
        }
        if (c.readBack) {
            // Maps the id back to its path. The entries for Rate and File are empty because no
            // case with a readBack uses them.
            int path = c.id - GRABRT_DESIGN_ID_BASE;
            const char* paths[] = {"Device1_Process0_Sim_Width",
                                   "Device1_Process0_Level",
                                   "Device1_Process0_Dna",
                                   "Device1_Process0_Offset",
                                   "",
                                   "",
                                   "Device1_Trigger_Mode",
                                   "Device1_Process0_Lut"};
            EXPECT_STREQ(GrabTest_ValueText(paths[path]), c.readBack);
        }
    }
}

// 0x1122334455667788 read as uint32 keeps the low half, 0x55667788. Level's -5 read as int64 stays
// -5, and Width read as uint64 overwrites all eight bytes of a buffer preset to all ones, leaving
// 1024.
TEST_F(HostStore, IntegerReadsCutToTheRequestedWidth) {
    uint64_t big = 0x1122334455667788u;
    ASSERT_EQ(set(kDna, &big, FG_PARAM_TYPE_UINT64_T), 0);
    uint64_t wide = 0;
    uint32_t narrow = 0;
    EXPECT_EQ(get(kDna, &wide, FG_PARAM_TYPE_UINT64_T), 0);
    EXPECT_EQ(wide, big);
    EXPECT_EQ(get(kDna, &narrow, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(narrow, 0x55667788u);

    int64_t level = 0;
    EXPECT_EQ(get(kLevel, &level, FG_PARAM_TYPE_INT64_T), 0);
    EXPECT_EQ(level, -5);  // sign-extended
    uint64_t width = ~uint64_t{0};
    EXPECT_EQ(get(kWidth, &width, FG_PARAM_TYPE_UINT64_T), 0);
    EXPECT_EQ(width, 1024u);  // all eight bytes written
    double d;
    // A double read of an integer parameter and a null destination are both refused with -2070.
    EXPECT_EQ(get(kWidth, &d, FG_PARAM_TYPE_DOUBLE), -2070);
    EXPECT_EQ(get(kWidth, nullptr, FG_PARAM_TYPE_UINT32_T), -2070);
}

// Doubles take only the DOUBLE code, and NaN is refused with -6000. A text read copies a
// terminated string over the buffer of 'x' bytes. A 65536-byte text is refused with -6000 and
// leaves the earlier name in place.
TEST_F(HostStore, DoublesAndTexts) {
    double rate = 0;
    EXPECT_EQ(get(kRate, &rate, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_DOUBLE_EQ(rate, 2.5);
    double nan = std::nan("");
    EXPECT_EQ(set(kRate, &nan, FG_PARAM_TYPE_DOUBLE), -6000);
    double v = 0.125;
    EXPECT_EQ(set(kRate, &v, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Rate"), "0.125");
    uint32_t u = 1;
    EXPECT_EQ(set(kRate, &u, FG_PARAM_TYPE_UINT32_T), -2070);

    const char* name = "/tmp/coef-abc.tiff";
    EXPECT_EQ(set(kFile, name, FG_PARAM_TYPE_CHAR_PTR), 0);
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(get(kFile, buffer, FG_PARAM_TYPE_CHAR_PTR), 0);
    EXPECT_STREQ(buffer, name);
    EXPECT_EQ(set(kFile, &u, FG_PARAM_TYPE_UINT32_T), -2070);
    std::string huge(65536, 'a');
    EXPECT_EQ(set(kFile, huge.c_str(), FG_PARAM_TYPE_CHAR_PTR), -6000);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0"), name);
}

TEST_F(HostStore, ElementArrays) {
    // A run of elements, then single elements, then the bounds.
    uint32_t run[3] = {10, 20, 30};
    // Writes three elements starting at index 5 of the 8-element Lut, changing elements 5, 6 and 7
    // and leaving the default 7 in elements 0 to 4.
    FieldParameterAccess fa{};
    fa.vtype = FG_PARAM_TYPE_UINT32_T;
    fa.index = 5;
    fa.count = 3;
    fa.p_uint32_t = run;
    EXPECT_EQ(set(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Lut"), "7,7,7,7,7,10,20,30");

    // FieldParameterInt is written {value, index} here: {99, 0} sets element 0, and {0, 6} reads
    // element 6 back, which holds 20 from the run above.
    FieldParameterInt one{99, 0};
    EXPECT_EQ(set(kLut, &one, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    FieldParameterInt probe{0, 6};
    EXPECT_EQ(get(kLut, &probe, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    EXPECT_EQ(probe.value, 20u);

    uint32_t out[8] = {};
    fa.index = 0;
    fa.count = 8;
    fa.p_uint32_t = out;
    EXPECT_EQ(get(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_EQ(out[0], 99u);
    EXPECT_EQ(out[7], 30u);

    // Both set and get must refuse each entry with -2070, except index 8 with count 0: an empty
    // run exactly at the end of 8 elements is accepted. Index 4294967295 plus 2 would wrap to 1 in
    // 32 bits and must still be refused.
    struct Bad {
        FgParamTypes vtype;
        unsigned index, count;
        bool nullPtr;
    };
    const Bad bad[] = {
        {FG_PARAM_TYPE_UINT32_T, 6, 3, false},            // runs past the end
        {FG_PARAM_TYPE_UINT32_T, 8, 0, false},            // an empty run at the end is accepted
        {FG_PARAM_TYPE_UINT32_T, 4294967295u, 2, false},  // index + count wraps in 32 bits
        {FG_PARAM_TYPE_UINT32_T, 0, 1, true},             // no element array
        {FG_PARAM_TYPE_DOUBLE, 0, 1, false},              // wrong element type
        {FG_PARAM_TYPE_UINT64_T, 0, 1, false},
        {FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, 7, 2, false},
        {FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, 0, 1, true},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(::testing::Message() << b.vtype << " " << b.index << "+" << b.count);
        FieldParameterAccess x{};
        x.vtype = b.vtype;
        x.index = b.index;
        x.count = b.count;
        x.p_uint32_t = b.nullPtr ? nullptr : out;
        int expected = (b.index == 8 && b.count == 0) ? 0 : -2070;
        EXPECT_EQ(set(kLut, &x, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), expected);
        EXPECT_EQ(get(kLut, &x, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), expected);
    }
    FieldParameterInt past{1, 8};
    EXPECT_EQ(set(kLut, &past, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), -2070);
    EXPECT_EQ(get(kLut, &past, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), -2070);
    // None of the refused accesses changed the array: only the earlier 99 and 10,20,30 differ from
    // the default 7.
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Lut"), "99,7,7,7,7,10,20,30");

    // A run of index/value records: element i of the run is record i's value, whatever index it names; a
    // read fills both.
    GrabTest_ClearWrites();
    // On a write, each record's own index (0 here) is ignored: the run starts at ra.index 2, so 41
    // goes to element 2 and 42 to element 3. On a read from 5, records get values 10, 20, 30 with
    // indices 5, 6, 7.
    FieldParameterInt records[2] = {{41, 0}, {42, 0}};
    FieldParameterAccess ra{};
    ra.vtype = FG_PARAM_TYPE_STRUCT_FIELDPARAMINT;
    ra.index = 2;
    ra.count = 2;
    ra.ptr = records;
    EXPECT_EQ(set(kLut, &ra, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Lut"), "99,7,41,42,7,10,20,30");
    ASSERT_EQ(GrabTest_WriteCount(), 1u);
    EXPECT_STREQ(GrabTest_Write(0)->text, "[2..3]=41,42");
    FieldParameterInt back[3] = {};
    ra.index = 5;
    ra.count = 3;
    ra.ptr = back;
    EXPECT_EQ(get(kLut, &ra, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_EQ(back[0].value, 10u);
    EXPECT_EQ(back[0].index, 5u);
    EXPECT_EQ(back[2].value, 30u);
    EXPECT_EQ(back[2].index, 7u);

    // Double and 64-bit arrays.
    FieldParameterDouble fd{0, 3};
    EXPECT_EQ(get(kCurrent, &fd, FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE), 0);
    EXPECT_DOUBLE_EQ(fd.value, 3.5);
    fd.index = 4;
    EXPECT_EQ(get(kCurrent, &fd, FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE), -2070);
    EXPECT_EQ(get(kCurrent, &probe, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), -2070);
    double dd[2] = {};
    FieldParameterAccess da{};
    da.vtype = FG_PARAM_TYPE_DOUBLE;
    da.index = 1;
    da.count = 2;
    da.p_double = dd;
    // Reads two elements from index 1, so dd[0] is 1.5 and dd[1] is 2.5.
    EXPECT_EQ(get(kCurrent, &da, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_DOUBLE_EQ(dd[1], 2.5);

    // sa.index stays 0 from value-initialisation, so the run fills both 64-bit elements, including
    // the full u64 maximum.
    uint64_t stamps[2] = {~uint64_t{0}, 3};
    FieldParameterAccess sa{};
    sa.vtype = FG_PARAM_TYPE_UINT64_T;
    sa.count = 2;
    sa.p_uint64_t = stamps;
    EXPECT_EQ(set(kStamps, &sa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Stamps"), "18446744073709551615,3");
}

TEST_F(HostStore, HostParametersArePerDma) {
    // Host parameter 600 keeps a separate value per DMA: every DMA starts at 1000000, and setting
    // DMA 1 to 5000 leaves DMA 0 at the default.
    uint32_t timeout = 0;
    EXPECT_EQ(get(600, &timeout, FG_PARAM_TYPE_UINT32_T, 2), 0);
    EXPECT_EQ(timeout, 1000000u);
    uint32_t t = 5000;
    EXPECT_EQ(set(600, &t, FG_PARAM_TYPE_UINT32_T, 1), 0);
    EXPECT_EQ(get(600, &timeout, FG_PARAM_TYPE_UINT32_T, 1), 0);
    EXPECT_EQ(timeout, 5000u);
    EXPECT_EQ(get(600, &timeout, FG_PARAM_TYPE_UINT32_T, 0), 0);
    EXPECT_EQ(timeout, 1000000u);

    // A preset host value on DMA 3 reads back as 42. A double read of 3050 is refused with -2070,
    // and -1 written to 601 is refused with -6000.
    GrabTest_PresetHostParameter(24092, 3, 42);
    uint64_t status = 0;
    EXPECT_EQ(get(24092, &status, FG_PARAM_TYPE_UINT64_T, 3), 0);
    EXPECT_EQ(status, 42u);
    double d = 0;
    EXPECT_EQ(get(3050, &d, FG_PARAM_TYPE_DOUBLE), -2070);
    int32_t negative = -1;
    EXPECT_EQ(set(601, &negative, FG_PARAM_TYPE_INT32_T), -6000);
}

// The raw tree: groups in description order, members in their groups, every leaf reachable exactly once.
TEST_F(HostStore, RawRecordTree) {
    // The argument does not pick the record: 0 and 3 both return the same head. The top level is
    // the doubly linked list Process0 then Trigger, and Process0/Sim hangs inside Process0 instead
    // of joining that list.
    RegisterInfo* head = Fg_getParameterInfo(fg_, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Fg_getParameterInfo(fg_, 3), head);
    EXPECT_STREQ(head->name, "Process0");
    EXPECT_EQ(head->previous, nullptr);
    ASSERT_NE(head->next, nullptr);
    EXPECT_STREQ(head->next->name, "Trigger");
    EXPECT_EQ(head->next->previous, head);
    EXPECT_EQ(head->next->next, nullptr);

    // Process0 holds Sim (a group) first, then its own leaves.
    ASSERT_EQ(head->u.gReg.nrOfElements, 8);
    RegisterInfo* sim = head->u.gReg.elements[0];
    EXPECT_EQ(sim->format, REG_FORMAT_GROUP);
    EXPECT_EQ(sim->depth, 1);
    EXPECT_STREQ(sim->parentName, "Process0");
    EXPECT_STREQ(sim->parameterName, "Process0/Sim");
    ASSERT_EQ(sim->u.gReg.nrOfElements, 2);
    RegisterInfo* width = sim->u.gReg.elements[0];
    EXPECT_EQ(width->format, REG_FORMAT_UINT);
    EXPECT_EQ(width->id, kWidth);
    EXPECT_STREQ(width->parameterName, "Device1_Process0_Sim_Width");
    // The description's max and step reach the record as to=65535 and steps=16.
    EXPECT_EQ(width->u.uiReg.to, 65535u);
    EXPECT_EQ(width->u.uiReg.steps, 16u);
    EXPECT_STREQ(width->unit, "pixel");
    EXPECT_EQ(sim->u.gReg.elements[1]->format, REG_FORMAT_DOUBLE);
    EXPECT_DOUBLE_EQ(sim->u.gReg.elements[1]->u.dReg.to, 100.0);

    std::vector<REG_FORMAT> kinds;
    // Element i carries index i, and the kinds map types to formats: i32 to INT, u64 to UINT64,
    // i64 to INT64, string to STRING, u32 field to UINTFIELD, double field to DOUBLEFIELD, u64
    // field to UINTFIELD64.
    for (int i = 1; i < head->u.gReg.nrOfElements; ++i) {
        EXPECT_EQ(head->u.gReg.elements[i]->index, i);
        kinds.push_back(head->u.gReg.elements[i]->format);
    }
    std::vector<REG_FORMAT> expected = {REG_FORMAT_INT,        REG_FORMAT_UINT64,    REG_FORMAT_INT64,
                                        REG_FORMAT_STRING,     REG_FORMAT_UINTFIELD, REG_FORMAT_DOUBLEFIELD,
                                        REG_FORMAT_UINTFIELD64};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(head->u.gReg.elements[1]->accessFlags, 1);
    EXPECT_EQ(head->u.gReg.elements[1]->u.iReg.value, -5);
    EXPECT_STREQ(head->u.gReg.elements[4]->u.sReg.FileExtension, "tiff");
    EXPECT_EQ(head->u.gReg.elements[5]->u.uifReg.nrOfElements, 8);

    RegisterInfo* mode = head->next->u.gReg.elements[0];
    ASSERT_EQ(mode->format, REG_FORMAT_ENUM);
    ASSERT_EQ(mode->u.eReg.nrOfElements, 2);
    EXPECT_STREQ(mode->u.eReg.enumNames[1], "On");
    EXPECT_EQ(mode->u.eReg.enumValues[1], 1);
    EXPECT_STREQ(mode->u.eReg.enumDefName[0], "FG_OFF");

    // Every parameter appears once.
    std::set<int> ids;
    std::vector<RegisterInfo*> stack;
    // Walks from every top-level group through nested groups. Each leaf id must be inserted only
    // once, and 10 distinct ids must be found in all.
    for (RegisterInfo* g = head; g; g = g->next) {
        stack.push_back(g);
    }
    while (!stack.empty()) {
        RegisterInfo* r = stack.back();
        stack.pop_back();
        if (r->format == REG_FORMAT_GROUP) {
            for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
                stack.push_back(r->u.gReg.elements[i]);
            }
        } else {
            EXPECT_TRUE(ids.insert(r->id).second);
        }
    }
    EXPECT_EQ(ids.size(), 10u);
}

TEST_F(HostStore, WriteLogKeepsOrderValuesAndFailures) {
    uint32_t w = 640;
    double r = 3.25;
    FieldParameterInt e{5, 2};
    // Six calls are logged in call order, each with its DMA: Width on DMA 1, Rate on DMA 2, File,
    // one Lut element, the refused Mode write, and host parameter 600 on DMA 3. A null-value set
    // and a get leave no entry.
    ASSERT_EQ(set(kWidth, &w, FG_PARAM_TYPE_UINT32_T, 1), 0);
    ASSERT_EQ(set(kRate, &r, FG_PARAM_TYPE_DOUBLE, 2), 0);
    ASSERT_EQ(set(kFile, "/tmp/x.tiff", FG_PARAM_TYPE_CHAR_PTR), 0);
    ASSERT_EQ(set(kLut, &e, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT), 0);
    uint32_t bad = 3;
    ASSERT_EQ(set(kMode, &bad, FG_PARAM_TYPE_UINT32_T), -6000);
    ASSERT_EQ(set(600, &w, FG_PARAM_TYPE_UINT32_T, 3), 0);
    ASSERT_EQ(set(kWidth, nullptr, FG_PARAM_TYPE_UINT32_T), -2070);  // not logged
    uint32_t probe;
    ASSERT_EQ(get(kWidth, &probe, FG_PARAM_TYPE_UINT32_T), 0);  // reads are not logged

    ASSERT_EQ(GrabTest_WriteCount(), 6u);
    const GrabTestWrite* first = GrabTest_Write(0);
    EXPECT_STREQ(first->path, "Device1_Process0_Sim_Width");
    EXPECT_EQ(first->id, kWidth);
    EXPECT_EQ(first->dma, 1u);
    EXPECT_EQ(first->type, FG_PARAM_TYPE_UINT32_T);
    EXPECT_STREQ(first->text, "640");
    EXPECT_EQ(first->number, 640u);
    EXPECT_EQ(first->handle, fg_);
    EXPECT_DOUBLE_EQ(GrabTest_Write(1)->real, 3.25);
    EXPECT_EQ(GrabTest_Write(1)->dma, 2u);
    EXPECT_STREQ(GrabTest_Write(2)->text, "/tmp/x.tiff");
    // A single-element write is logged as "[index]=value", so {5, 2} shows as "[2]=5".
    EXPECT_STREQ(GrabTest_Write(3)->text, "[2]=5");
    // A refused write is still logged, with its result -6000 and the value offered.
    EXPECT_EQ(GrabTest_Write(4)->result, -6000);
    EXPECT_STREQ(GrabTest_Write(4)->text, "3");
    // A host parameter has no design path, so its entry has an empty path and the numeric id 600.
    EXPECT_STREQ(GrabTest_Write(5)->path, "");
    EXPECT_EQ(GrabTest_Write(5)->id, 600);
    // Index 6 is one past the six entries and answers null.
    EXPECT_EQ(GrabTest_Write(6), nullptr);

    GrabTest_ClearWrites();
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
}

// A run's log text shows the elements as that write stored them, though the text is made only when the log
// is read, after later writes changed the same elements; the text stays where it was first handed out.
TEST_F(HostStore, RunWritesAreLoggedWithTheValuesOfTheirTime) {
    // The two runs write elements 5 to 7 twice. The empty run at index 8 logs as "[]", and the u64
    // run logs the full 64-bit value.
    uint32_t first[3] = {10, 20, 30};
    uint32_t second[3] = {1, 2, 3};
    uint64_t stamps[2] = {~uint64_t{0}, 3};
    FieldParameterAccess fa{};
    fa.vtype = FG_PARAM_TYPE_UINT32_T;
    fa.index = 5;
    fa.count = 3;
    fa.p_uint32_t = first;
    ASSERT_EQ(set(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    fa.p_uint32_t = second;
    ASSERT_EQ(set(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    fa.index = 8;
    fa.count = 0;
    ASSERT_EQ(set(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    FieldParameterAccess sa{};
    sa.vtype = FG_PARAM_TYPE_UINT64_T;
    sa.count = 2;
    sa.p_uint64_t = stamps;
    ASSERT_EQ(set(kStamps, &sa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);

    ASSERT_EQ(GrabTest_WriteCount(), 4u);
    // The first entry's text pointer is taken here, before the 100 writes below, so the next
    // checks show that both the pointer and its content stay the same.
    const char* text = GrabTest_Write(0)->text;
    EXPECT_STREQ(text, "[5..7]=10,20,30");
    EXPECT_STREQ(GrabTest_Write(1)->text, "[5..7]=1,2,3");
    EXPECT_STREQ(GrabTest_Write(2)->text, "[]");
    EXPECT_STREQ(GrabTest_Write(3)->text, "[0..1]=18446744073709551615,3");

    for (uint32_t i = 0; i < 100; ++i) {
        fa.index = 0;
        fa.count = 1;
        fa.p_uint32_t = &i;
        ASSERT_EQ(set(kLut, &fa, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0);
    }
    EXPECT_EQ(GrabTest_Write(0)->text, text);
    EXPECT_STREQ(text, "[5..7]=10,20,30");
    // 4 earlier writes plus 100 in the loop make 104 entries, and the last one, index 103, stored
    // i = 99 at element 0.
    EXPECT_STREQ(GrabTest_Write(103)->text, "[0..0]=99");
}

TEST_F(HostStore, PresetsReadBackAndReachLaterHandles) {
    // A preset changes the stored value at once but is not logged as a write.
    EXPECT_EQ(GrabTest_PresetU32("Device1_Process0_Sim_Width", 333), 0);
    uint32_t w = 0;
    EXPECT_EQ(get(kWidth, &w, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(w, 333u);
    EXPECT_EQ(GrabTest_WriteCount(), 0u);
    EXPECT_EQ(GrabTest_PresetText("Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0", "pre"), 0);
    // A preset is checked like a write: 9 is not a Mode entry (-6000), and an unknown path gives
    // -2070.
    EXPECT_EQ(GrabTest_PresetU32("Device1_Trigger_Mode", 9), -6000);
    EXPECT_EQ(GrabTest_PresetU32("Nowhere", 1), -2070);

    // A handle created later starts from the presets.
    Fg_FreeGrabber(fg_);
    // The new handle starts from the presets, while Mode keeps its default 1 because its preset
    // was refused.
    fg_ = Fg_InitHandle("Demo.hap", board(), design_);
    ASSERT_NE(fg_, nullptr);
    EXPECT_EQ(get(kWidth, &w, FG_PARAM_TYPE_UINT32_T), 0);
    EXPECT_EQ(w, 333u);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Shading_ShadingBuffer_CoefficientFile 0"), "pre");
    uint32_t mode = 0;
    EXPECT_EQ(GrabTest_GetValue("Device1_Trigger_Mode", FG_PARAM_TYPE_UINT32_T, &mode), 0);
    EXPECT_EQ(mode, 1u);
    EXPECT_EQ(GrabTest_IdOf("Device1_Trigger_Mode"), kMode);
    EXPECT_EQ(GrabTest_IdOf("Nowhere"), 0);

    // GrabTest_Reset also drops the presets, so the next handle starts at the description's 1024.
    GrabTest_Reset();
    Fg_FreeGrabber(fg_);
    fg_ = Fg_InitHandle("Demo.hap", board(), design_);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Sim_Width"), "1024");
}

TEST_F(HostStore, FailureInjectionByPathCountAndFunction) {
    uint32_t v = 1;
    // The second write of the width fails once.
    GrabTest_InjectFailure("Fg_setParameterWithType", "Device1_Process0_Sim_Width", 2, 0, -77);
    // The Rate write is refused for its type before any failure fires, and it does not advance the
    // count because its path differs.
    EXPECT_EQ(set(kRate, &v, FG_PARAM_TYPE_UINT32_T), -2070);  // other path: not counted
    EXPECT_EQ(set(kWidth, &v, FG_PARAM_TYPE_UINT32_T), 0);
    v = 2;
    // The injected failure leaves the stored value at 1 but is still logged with result -77 and
    // text "2". The next write succeeds because the failure fired only once.
    EXPECT_EQ(set(kWidth, &v, FG_PARAM_TYPE_UINT32_T), -77);
    EXPECT_EQ(Fg_getLastErrorNumber(fg_), -77);
    EXPECT_STREQ(GrabTest_ValueText("Device1_Process0_Sim_Width"), "1");  // unchanged
    EXPECT_EQ(GrabTest_Write(GrabTest_WriteCount() - 1)->result, -77);
    EXPECT_STREQ(GrabTest_Write(GrabTest_WriteCount() - 1)->text, "2");
    EXPECT_EQ(set(kWidth, &v, FG_PARAM_TYPE_UINT32_T), 0);  // spent

    // Sticky on any path of one function.
    GrabTest_InjectFailure("Fg_getParameterWithType", nullptr, 1, 1, -5);
    EXPECT_EQ(get(kWidth, &v, FG_PARAM_TYPE_UINT32_T), -5);
    EXPECT_EQ(get(kRate, &v, FG_PARAM_TYPE_DOUBLE), -5);
    EXPECT_EQ(set(kWidth, &v, FG_PARAM_TYPE_UINT32_T), 0);
    GrabTest_ClearFailures();
    EXPECT_EQ(get(kWidth, &v, FG_PARAM_TYPE_UINT32_T), 0);

    // Functions without a path, and any function.
    GrabTest_InjectFailure("Fg_getParameterInfo", nullptr, 1, 0, -9);
    EXPECT_EQ(Fg_getParameterInfo(fg_, 0), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(fg_), -9);
    EXPECT_NE(Fg_getParameterInfo(fg_, 0), nullptr);
    // With a path given, only that name fails: Level still resolves, and Mode's lookup returns -3
    // in place of an id.
    GrabTest_InjectFailure("Fg_getParameterIdByName", "Device1_Trigger_Mode", 1, 0, -3);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Process0_Level"), kLevel);
    EXPECT_EQ(Fg_getParameterIdByName(fg_, "Device1_Trigger_Mode"), -3);
    // A null function name matches any function, so even Fg_getLastPicNumberEx returns -4.
    GrabTest_InjectFailure(nullptr, nullptr, 1, 0, -4);
    EXPECT_EQ(Fg_getLastPicNumberEx(fg_, 0, nullptr), -4);

    // A failing init gives null and its code for a null handle.
    GrabTest_InjectFailure("Fg_InitHandleSlaveAware", nullptr, 1, 0, -2222);
    // A failing init returns null, puts its code on the null handle's last error, and adds no
    // inner handle beyond the fixture's one.
    EXPECT_EQ(Fg_InitHandleSlaveAware("Demo.hap", board(), design_, 0), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(nullptr), -2222);
    EXPECT_EQ(GrabTest_InnerHandleCount(), 1);
    // Code 0: no handle, yet no error number either.
    GrabTest_InjectFailure("Fg_InitHandle", nullptr, 1, 0, 0);
    EXPECT_EQ(Fg_InitHandle("Demo.hap", board(), design_), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(nullptr), 0);

    // A failing free still frees.
    GrabTest_InjectFailure("Fg_FreeGrabber", nullptr, 1, 0, -8);
    EXPECT_EQ(Fg_FreeGrabber(fg_), -8);
    fg_ = nullptr;
    EXPECT_EQ(GrabTest_InnerHandleCount(), 0);
}

TEST_F(HostStore, InitNeedsADesignAndDefinesTheBoardRegisters) {
    // Init without a design fails with -2070 on the null handle's error number.
    EXPECT_EQ(Fg_InitHandle("X.hap", board(), nullptr), nullptr);
    EXPECT_EQ(Fg_getLastErrorNumber(nullptr), -2070);
    EXPECT_EQ(GrabTest_InnerFlags(fg_), 0);
    uint64_t v = 0;
    // Register 17 was declared with 40 bits, so writing all ones reads back as 2^40 - 1 =
    // 1099511627775. Register 18 was never declared, and reading it fails.
    EXPECT_EQ(VexaRegisterWrite(board(), 17, ~uint64_t{0}), 0);
    EXPECT_EQ(VexaRegisterRead(board(), 17, &v), 0);
    EXPECT_EQ(v, (uint64_t{1} << 40) - 1);
    EXPECT_NE(VexaRegisterRead(board(), 18, &v), 0);
}

TEST_F(HostStore, UnknownHandlesAreRefused) {
    // A value-initialised Fg_Struct was never returned by init, so it is refused with -2001 like a
    // null handle.
    Fg_Struct other{};
    uint32_t v = 0;
    EXPECT_EQ(Fg_setParameterWithType(&other, kWidth, &v, 0, FG_PARAM_TYPE_UINT32_T), -2001);
    EXPECT_EQ(Fg_getParameterWithType(nullptr, kWidth, &v, 0, FG_PARAM_TYPE_UINT32_T), -2001);
    EXPECT_EQ(Fg_getParameterInfo(&other, 0), nullptr);
    EXPECT_EQ(Fg_FreeGrabber(&other), -2001);
    EXPECT_EQ(Fg_getLastErrorNumber(&other), -2001);
    EXPECT_EQ(Fg_getNrOfParameter(fg_), -2130);  // only an application-side structure has an applet
}

TEST_F(HostStore, AcquisitionCounter) {
    // Picture numbers start at 0. DMA 8 is refused. The start on DMA 1 asks for 3 pictures.
    EXPECT_EQ(Fg_getLastPicNumberEx(fg_, 0, nullptr), 0);
    EXPECT_EQ(Fg_AcquireEx(fg_, 8, 10, 0, nullptr), -2070);
    ASSERT_EQ(Fg_AcquireEx(fg_, 1, 3, 0, nullptr), 0);
    // Waits for picture 3, which arrives after about 3 ms; the counter stops at PicCount.
    EXPECT_EQ(Fg_getLastPicNumberBlockingEx(fg_, 3, 1, 5, nullptr), 3);
    // The counter stops at 3, so a wait for picture 4 with timeout 0 fails and records
    // GRABRT_ERR_TIMEOUT as the last error.
    EXPECT_EQ(Fg_getLastPicNumberBlockingEx(fg_, 4, 1, 0, nullptr), GRABRT_ERR_TIMEOUT);
    EXPECT_EQ(Fg_getLastErrorNumber(fg_), GRABRT_ERR_TIMEOUT);
    EXPECT_EQ(Fg_getStatusEx(fg_, 0, 0, 1, nullptr), 3);
    // Stopping keeps DMA 1's count at 3, and DMA 0 was never started.
    EXPECT_EQ(Fg_stopAcquireEx(fg_, 1, nullptr, 0), 0);
    EXPECT_EQ(Fg_getLastPicNumberEx(fg_, 1, nullptr), 3);
    EXPECT_EQ(Fg_getLastPicNumberEx(fg_, 0, nullptr), 0);  // other DMA untouched

    // Sets DMA 2's counter directly, with no acquisition, so the next read returns 17.
    GrabTest_SetPictureNumber(2, 17);
    EXPECT_EQ(Fg_getLastPicNumberEx(fg_, 2, nullptr), 17);
    EXPECT_EQ(Fg_getAppletId(fg_, "Demo"), 0);
}

}  // namespace

namespace {

// A second address, so the other handle gets a board of its own; it is also used below as a
// pointer that is no grabber.
int otherBoard;

// Two inner handles on one design description keep their own stores; each grabber's values are listed on
// their own, in description order.
TEST_F(HostStore, DesignValuesArePerGrabber) {
    DSdevice* second = reinterpret_cast<DSdevice*>(&otherBoard);
    // Both handles share design_ but get separate stores, so 2048 and 64 stay apart.
    Fg_Struct* other = Fg_InitHandleSlaveAware("Demo.hap", second, design_, 0);
    ASSERT_NE(other, nullptr);
    const uint32_t mine = 2048, theirs = 64;
    ASSERT_EQ(set(kWidth, &mine, FG_PARAM_TYPE_UINT32_T), 0);
    ASSERT_EQ(Fg_setParameterWithType(other, kWidth, &theirs, 0, FG_PARAM_TYPE_UINT32_T), 0);

    const std::string values = GrabTest_DesignValues(fg_);
    // Cuts the text after its second newline, keeping the first two lines, which must be Width and
    // Level in description order in "path=value" form.
    EXPECT_EQ(values.substr(0, values.find('\n', values.find('\n') + 1) + 1),
              "Device1_Process0_Sim_Width=2048\nDevice1_Process0_Level=-5\n");
    EXPECT_NE(values.find("Device1_Process0_Lut=7,7,7,7,7,7,7,7\n"), std::string::npos);
    const std::string otherValues = GrabTest_DesignValues(other);
    // rfind at position 0 checks that the other grabber's text starts with its own width line.
    EXPECT_EQ(otherValues.rfind("Device1_Process0_Sim_Width=64\n", 0), 0u);
    // A null pointer and a pointer that is no grabber both answer null.
    EXPECT_EQ(GrabTest_DesignValues(nullptr), nullptr);
    EXPECT_EQ(GrabTest_DesignValues(reinterpret_cast<Fg_Struct*>(&otherBoard)), nullptr);

    Fg_FreeGrabber(other);
    // TearDown releases only board(), so the second board is released here.
    VexaHwReleaseBoard(second);
}

}  // namespace
