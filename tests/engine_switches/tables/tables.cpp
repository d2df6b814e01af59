// Two small applets built from this one table source: EngineTestLine (variant 0, a two-port colour line-scan
// applet whose flag bit 0 skips the defaults) and EngineTestArea (variant 1, a two-port gray area-scan applet
// that refuses flag bit 0, with start steps of its own). Each has the packet-mode parameter, the simulator's
// pixel frequency and the description lookup; they differ in the numbers of their variant row below.
#include "blocks/standard_descriptions.h"
#include "blocks/start_routines.h"
#include "engine/applet_identity.h"
#include "engine/applet_lists.h"
#include "handlers/formats.h"
#include "handlers/handler_support.h"
#include "handlers/simulator.h"
#include "handlers/value_tables.h"

namespace engine_test {

namespace {

using namespace vexa::engine;

// ---- Own start steps
// ---------------------------------------------------------------------------------------

// Marks the port's start in the design (port + 1).
void markStart(HandlerContext& ctx, int port) {
    // Writes port + 1 to the port's step path, so the area start leaves 1 on process 0 and 2 on
    // process 1, both ahead of the defaults' writes.
    vexa::handlers::writeDesign(ctx, port, "Device1_Process{P}_Test_Step", static_cast<uint32_t>(port + 1));
}

// Fails on port 0: the steps after it are skipped there, the other ports run theirs.
void failOnFirstPort(HandlerContext&, int port) {
    // The thrown code stops only port 0's remaining steps; the area start still returns 0, and
    // port 1 runs every step.
    if (port == 0)
        throw int(-2031);
}

// Order matters: the simulator step comes after the failing step, so port 0 keeps the catalogue
// bound 4000 while port 1 gets 1500.
constexpr StartStep kOwnStart[] = {markStart, failOnFirstPort, initCameraSimulator};

// ---- Design paths: a list in the order the design declares them, with an optional board entry -------------

constexpr PathOptions kBoardPath = 1;

constexpr const char* kPerPath[] = {
    "Device1_Process{P}_Camera_Camera_TxTriggerPacketMode",
    "Device1_Process{P}_Test_Mark",
};
constexpr const char* kBoard[] = {"Device1_Process0_Test_Board"};
constexpr const char* kStep[] = {"Device1_Process{P}_Test_Step"};

// Groups resolve in this order: each path of the first group for both ports before the next path,
// then the board entry only when the variant's options hold kBoardPath, then the step path port by
// port.
constexpr DesignPathGroup kPaths[] = {
    {PathScope::EachPathEachPort, kPerPath},
    {PathScope::Once, kBoard, kBoardPath},
    {PathScope::EachPort, kStep},
};

// ---- The variants
// --------------------------------------------------------------------------------------------

constexpr OwnDescription kLineDescriptions[] = {
    {"FG_CXP_TRIGGER_PACKET_MODE", "Line-scan trigger packets."},
};

// One row per applet built from this source; VEXA_APPLET_VARIANT picks the row at compile time.
struct Variant {
    const char* name;
    const char* hapUid;
    bool colour;
    ScanKind scan;
    DmaDataType dmaDataType;
    FlagBit0 flagBit0;
    PathOptions pathOptions;
    // In the host's unit the bound reads divided by 1e6: 1.5e9 reads 1500, and 499999999.99999994
    // reads 499.99999999999994.
    double maxPixelFrequency;
    std::span<const StartStep> startSteps;
    std::span<const OwnDescription> ownDescriptions;
};

// Only the line row sets kBoardPath, so only that applet requests the board path; only the area
// row carries its own start steps.
constexpr Variant kVariants[] = {
    {"EngineTestLine", "00000000-0000-4000-8000-000000000001", true, ScanKind::Line, DMA_DATATYPE_RGB24,
     FlagBit0::SkipsDefaults, kBoardPath, 499999999.99999994, kLineStart, kLineDescriptions},
    {"EngineTestArea",
     "00000000-0000-4000-8000-000000000002",
     false,
     ScanKind::Area,
     DMA_DATATYPE_GRAY8,
     FlagBit0::Refused,
     0,
     1.5e9,
     kOwnStart,
     {}},
};
constexpr const Variant& kVariant = kVariants[VEXA_APPLET_VARIANT];

constexpr int kPorts = 2;

// ---- Catalogue
// -------------------------------------------------------------------------------------------------

constexpr EnumTable kPacketMode{"CXPTriggerPacketMode", vexa::tables::CXPTriggerPacketMode};
constexpr const EnumTable* kEnumTables[] = {&kPacketMode};
constexpr CatalogueGroup kGroups[] = {{"CoaXPress"}, {"Camera Simulator"}};
// The pixel-frequency range 0 to 4000 is the bound a port keeps when its simulator step is
// skipped.
constexpr CatalogueParam kParams[] = {
    enumParam("FG_CXP_TRIGGER_PACKET_MODE", "CXP Trigger Packet Mode", 200369, 0, 7, 1, kPacketMode),
    doubleParam("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Pixel Frequency", 30106, 1, 0.0, 4000.0,
                kAnyDoubleStep, 1, 2, "MHz"),
};
// Each name starts with the standard text; a variant's own description for the same name replaces
// it, as the line applet does for the packet mode.
constexpr CatalogueName kNames[] = {
    {"FG_CXP_TRIGGER_PACKET_MODE", 200369,
     vexa::catalogue::standardDescription("FG_CXP_TRIGGER_PACKET_MODE")},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106,
     vexa::catalogue::standardDescription("FG_CAMERASIMULATOR_PIXEL_FREQUENCY")},
};
// Two entries, matching the two DMAs the info answers count; index 2 is out of range.
constexpr DmaProcess kDmaProcesses[] = {{0, 0}, {1, 1}};

const CatalogueTables kCatalogue{
    .appletName = kVariant.name,
    .nrOfPorts = kPorts,
    .groups = kGroups,
    .params = kParams,
    .names = kNames,
    .enumTables = kEnumTables,
    .dmaProcesses = kDmaProcesses,
    .portEvents = {},
    .ownDescriptions = kVariant.ownDescriptions,
};

// ---- Dispatch, defaults
// ----------------------------------------------------------------------------------------

constexpr WriteRow kWrites[] = {
    {200369, "FG_CXP_TRIGGER_PACKET_MODE", SetU32{set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE}},
    {30106, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", ReadOnly{}},
    {24114, nullptr, ReadOnly{}},
};
// Id 24114 reads a description by the parameter name passed in the buffer, so it needs no name of
// its own and cannot be written.
constexpr ReadRow kReads[] = {
    {200369, "FG_CXP_TRIGGER_PACKET_MODE", GetU32{get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE}},
    {30106, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
     GetDouble{get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY}},
    {24114, nullptr, DescriptionLookup{}},
};
// Applied after all start steps unless flag bit 0 skips them on the line applet, which leaves the
// packet mode at its start value 0 instead of 1.
constexpr DefaultRow kDefaults[] = {
    {"FG_CXP_TRIGGER_PACKET_MODE", SetU32{set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE}, 1,
     "FG_RISING_EDGE_ONLY"},
};

// Built once at static initialisation, carrying the variant's simulator bound into the traits the
// table points to.
AppletTraits makeTraits() {
    AppletTraits t;
    t.simulator.maxPixelFrequency = kVariant.maxPixelFrequency;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

}  // namespace engine_test

vexa::engine::AppletTable applet::tableRow() {
    using namespace engine_test;
    AppletTable t = rowFromLists(
        {.applet = {.texts = {.name = kVariant.name,
                              .hapUid = kVariant.hapUid,
                              .bitstreamUid = kVariant.hapUid,
                              .description = "Engine test applet.",
                              .tags = "class=test",
                              .versionStringDetail = "0.1.0",
                              .versionString = "0.1",
                              .version = "0.1"},
                    .cameras = kPorts,
                    .scan = kVariant.scan,
                    .colour = kVariant.colour ? CameraColour::Rgb : CameraColour::Gray,
                    .dmaDataType = kVariant.dmaDataType},
         .traits = &kTraits,
         .catalogue = &kCatalogue},
        {.designPaths = kPaths, .writes = kWrites, .reads = kReads, .configKeys = {}, .defaults = kDefaults});
    // These three are set after rowFromLists because the lists passed to it do not carry them.
    t.startSteps = kVariant.startSteps;
    t.flagBit0 = kVariant.flagBit0;
    t.designPathOptions = kVariant.pathOptions;
    return t;
}
