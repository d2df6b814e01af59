// Catalogue blocks of the area-scan applets with the four-generator trigger (Grab2x2FrameMono8,
// Grab2x2FrameBayer8 and the applets built like them): the group tree around the applet's own groups, the
// enumeration tables and the parameter records in creation order. An applet joins the blocks with its own
// records between them and passes the few tables in which the applets differ (pixel formats, output formats).
//
// Group tree of a port: the fixed head (CoaXPress to Image Selector), the applet's own groups, then the fixed
// tail (Lookup Table to Miscellaneous). Records name the head groups by `HeadGroup` and the tail groups by
// `TailGroups`, computed from the number of the applet's own groups.
#pragma once

#include <array>
#include <cstddef>

#include "blocks/applet_catalogue.h"
#include "blocks/area/area_trigger_shape.h"
#include "catalogue/catalogue_tables.h"
#include "handlers/colour/colour_family.h"
#include "handlers/signal_tables.h"
#include "handlers/simulator_tables.h"
#include "handlers/value_tables.h"
#include "shading/shading_family.h"

namespace vexa::catalogue::area {

namespace vt = vexa::tables;

// ---- Enumeration tables ---------------------------------------------------------------------------------

inline constexpr EnumTable kPacketMode{"CXPTriggerPacketMode", vt::CXPTriggerPacketMode};
inline constexpr EnumTable kAlignment{"AlignmentModesBoth", vt::AlignmentModesBoth};
inline constexpr EnumTable kSimSource{"CameraSimulatorSource", vt::CameraSimulatorSource};
inline constexpr EnumTable kSimPattern{"CameraSimulatorPattern", vt::CameraSimulatorPattern};
inline constexpr EnumTable kOnOff{"OnOff", vt::OnOff};
inline constexpr EnumTable kSimMode{"CameraSimulatorMode", vt::CameraSimulatorMode};
inline constexpr EnumTable kSimTriggerMode{"CameraSimulatorTriggerMode", vt::CameraSimulatorTriggerMode};
inline constexpr EnumTable kLutTypes{"AcqLutTypes", vt::AcqLutTypes};
inline constexpr EnumTable kLutImplementations{"LookupTableImplementations", vt::LookupTableImplementations};
inline constexpr EnumTable kApply{"Apply", vt::Apply};
inline constexpr EnumTable kModes{"AreaTriggerModes", vt::AreaTriggerModes};
inline constexpr EnumTable kStates{"TriggerStates", vt::TriggerStates};
inline constexpr EnumTable kYesNo{"YesNo", vt::YesNo};
inline constexpr EnumTable kInSource{"TriggerInSource", vt::TriggerInSource};
inline constexpr EnumTable kPolarity{"TriggerPolarity", vt::TriggerPolarity};
inline constexpr EnumTable kBusy{"BusyFlag", vt::BusyFlag};
inline constexpr EnumTable kOutSelection{"TriggerOutSelection_Gen4", vt::TriggerOutSelection_Gen4};
inline constexpr EnumTable kOutStats{"TriggerOutStatsSources_Gen4", vt::TriggerOutStatsSources_Gen4};
inline constexpr EnumTable kModesPlusSync{"AreaTriggerModesPlusSync", vt::AreaTriggerModesPlusSync};

// The trigger's output selections and output statistics sources: those of four pulse-form generators, or the
// design's own (TriggerOutSelection_Gen2 and TriggerOutStatsSources_Gen2 of two generators).
struct TriggerTables {
    const EnumTable* outSelection;
    const EnumTable* outStats;
};
inline constexpr TriggerTables kFourGeneratorTables{&kOutSelection, &kOutStats};

// Every table of the applet in the order the enumeration names are looked up: the applet's pixel formats and
// output formats among the shared tables, its own tables after the lookup-table ones.
template <size_t N>
constexpr std::array<const EnumTable*, 21 + N> enumTables(
    const EnumTable& pixelFormat, const EnumTable& format, const std::array<const EnumTable*, N>& own,
    const EnumTable& alignment = kAlignment, const TriggerTables& trigger = kFourGeneratorTables) {
    const std::array<const EnumTable*, 11> head = {
        &pixelFormat, &kPacketMode, &format,          &alignment, &kSimSource,         &kSimPattern,
        &kOnOff,      &kSimMode,    &kSimTriggerMode, &kLutTypes, &kLutImplementations};
    const std::array<const EnumTable*, 10> tail = {
        &kApply,          &kModes,        &kStates, &kYesNo,
        &kInSource,       &kPolarity,     &kBusy,   trigger.outSelection,
        trigger.outStats, &kModesPlusSync};
    std::array<const EnumTable*, 21 + N> all{};
    size_t i = 0;
    for (const EnumTable* t : head) all[i++] = t;
    for (const EnumTable* t : own) all[i++] = t;
    for (const EnumTable* t : tail) all[i++] = t;
    return all;
}

// The tables of an applet whose only port has no synchronized trigger mode: the same list without
// "AreaTriggerModesPlusSync" (the last one).
template <size_t N>
constexpr std::array<const EnumTable*, 20 + N> oneCameraEnumTables(const EnumTable& pixelFormat,
                                                                   const EnumTable& format,
                                                                   const std::array<const EnumTable*, N>& own,
                                                                   const EnumTable& alignment = kAlignment) {
    const std::array<const EnumTable*, 21 + N> all = enumTables(pixelFormat, format, own, alignment);
    std::array<const EnumTable*, 20 + N> tables{};
    for (size_t i = 0; i < tables.size(); ++i) tables[i] = all[i];
    return tables;
}

// ---- Group tree -----------------------------------------------------------------------------------------

enum HeadGroup : int {
    gCxp,
    gRoi,
    gTrigger,
    gInput,
    gInputExternal,
    gInputSoftware,
    gInputStatistics,
    gSequencer,
    gQueue,
    gPulseForm0,
    gPulseForm1,
    gPulseForm2,
    gPulseForm3,
    gCameraOut,
    gDigitalOut,
    gDigitalOutStatistics,
    gOverflow,
    gImageSelector,
    kFirstOwnGroup  // index of the applet's first own group
};

inline constexpr std::array<CatalogueGroup, kFirstOwnGroup> kHeadGroups = {{
    {"CoaXPress"},
    {"ROI"},
    {"Trigger"},
    {"Trigger Input", gTrigger},
    {"External", gInput},
    {"Software Trigger", gInput},
    {"Statistics", gInput},
    {"Sequencer", gTrigger},
    {"Queue", gTrigger},
    {"Pulse Form Generator 0", gTrigger},
    {"Pulse Form Generator 1", gTrigger},
    {"Pulse Form Generator 2", gTrigger},
    {"Pulse Form Generator 3", gTrigger},
    {"Camera Out Signal Mapping", gTrigger},
    {"Digital Output", gTrigger},
    {"Statistics", gDigitalOut},
    {"Overflow"},
    {"Image Selector"},
}};

// Indices of the tail groups behind `ownGroups` groups of the applet, whose own groups start at `firstOwn`
// (the size of its head).
struct TailGroups {
    int lut, lutProperties, processing, outputFormat, simulator, misc;
};
constexpr TailGroups tailGroups(int ownGroups, int firstOwn = kFirstOwnGroup) {
    const int b = firstOwn + ownGroups;
    return {b, b + 1, b + 2, b + 3, b + 4, b + 5};
}

// The whole tree of a head (area or line-scan), the applet's own groups (parents as indices of the whole
// tree) and the tail from Lookup Table to Miscellaneous.
template <size_t H, size_t N>
constexpr std::array<CatalogueGroup, H + N + 6> groupTreeOf(const std::array<CatalogueGroup, H>& head,
                                                            const std::array<CatalogueGroup, N>& own) {
    const TailGroups t = tailGroups(static_cast<int>(N), static_cast<int>(H));
    const std::array<CatalogueGroup, 6> tail = {{{"Lookup Table"},
                                                 {"Applet Properties", t.lut},
                                                 {"Processing"},
                                                 {"Output Format"},
                                                 {"Camera Simulator"},
                                                 {"Miscellaneous"}}};
    std::array<CatalogueGroup, H + N + 6> all{};
    size_t i = 0;
    for (const CatalogueGroup& g : head) all[i++] = g;
    for (const CatalogueGroup& g : own) all[i++] = g;
    for (const CatalogueGroup& g : tail) all[i++] = g;
    return all;
}

// A design with fewer than four pulse-form generators has the groups of those it has: the groups after the
// fourth generator's move up by the missing ones.
constexpr int withGenerators(int group, size_t pulseFormGenerators) {
    return group >= gPulseForm0 + 4 ? group - static_cast<int>(4 - pulseFormGenerators) : group;
}
constexpr int firstOwnGroup(size_t pulseFormGenerators) {
    return withGenerators(kFirstOwnGroup, pulseFormGenerators);
}

// The area-scan tree, with the groups of `Generators` pulse-form generators. The applet's own groups name
// their parents as in the tree of four.
template <size_t Generators = 4, size_t N>
constexpr std::array<CatalogueGroup, kFirstOwnGroup - (4 - Generators) + N + 6> groupTree(
    const std::array<CatalogueGroup, N>& own) {
    static_assert(Generators <= 4);
    const std::array<CatalogueGroup, kFirstOwnGroup + N + 6> all = groupTreeOf(kHeadGroups, own);
    std::array<CatalogueGroup, kFirstOwnGroup - (4 - Generators) + N + 6> tree{};
    size_t i = 0;
    for (size_t g = 0; g < all.size(); ++g) {
        if (g >= gPulseForm0 + Generators && g < gPulseForm0 + 4)
            continue;
        tree[i] = all[g];
        if (tree[i].parent >= 0)
            tree[i].parent = withGenerators(tree[i].parent, Generators);
        ++i;
    }
    return tree;
}

// ---- Parameter records ----------------------------------------------------------------------------------

inline constexpr double kEps = kAnyDoubleStep;
inline constexpr int kRw = 7;  // read, write, change
inline constexpr int kRo = 1;
inline constexpr int kFixed = 1;
inline constexpr int kDynamic = 2;

// The four records of pulse-form generator g (ids 300216 + 4g to 300219 + 4g).
inline constexpr const char* kPulseFormNames[4][4] = {
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN0_DELAY", "FG_TRIGGER_PULSEFORMGEN0_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN1_DELAY", "FG_TRIGGER_PULSEFORMGEN1_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN2_DELAY", "FG_TRIGGER_PULSEFORMGEN2_WIDTH"},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE",
     "FG_TRIGGER_PULSEFORMGEN3_DELAY", "FG_TRIGGER_PULSEFORMGEN3_WIDTH"},
};
constexpr std::array<CatalogueParam, 4> pulseForm(int g) {
    const char* const* n = kPulseFormNames[g];
    const int id = 300216 + 4 * g;
    return {uintParam(n[0], "Downscale", id, gPulseForm0 + g, 1, 7, 1, kRw, kDynamic),
            uintParam(n[1], "Phase", id + 1, gPulseForm0 + g, 0, 6, 1, kRw, kDynamic),
            doubleParam(n[2], "Delay", id + 2, gPulseForm0 + g, 0.0, 34000000.0, 0.016, kRw, kFixed,
                        kMicroseconds),
            doubleParam(n[3], "Signal Width", id + 3, gPulseForm0 + g, 1.0, 68000000.0, 0.016, kRw, kFixed,
                        kMicroseconds)};
}

// A selection of the output sources: camera trigger, camera GPOs, trigger outputs.
constexpr CatalogueParam source(const char* fgName, const char* displayName, int id, int group,
                                const EnumTable& selection = kOutSelection) {
    return enumParam(fgName, displayName, id, group, kRw, kFixed, selection);
}

// CoaXPress with the applet's pixel formats, region, trigger input and software trigger. The region's width
// and x offset share the line of `lineLimit` pixels; the x offset leaves room for the narrowest region and
// moves in the width's steps. The region has at least `heightMin` lines.
constexpr std::array<CatalogueParam, 20> cxpRoiAndInput(const EnumTable& pixelFormat,
                                                        uint32_t lineLimit = 16384, uint32_t widthMin = 32,
                                                        uint32_t widthStep = 16, uint32_t heightMin = 2) {
    return {
        enumParam("FG_PIXELFORMAT", "Pixel Format", 200368, gCxp, kRw, kFixed, pixelFormat),
        enumParam("FG_CXP_TRIGGER_PACKET_MODE", "CXP Trigger Packet Mode", 200369, gCxp, kRw, kFixed,
                  kPacketMode),
        uintParam("FG_WIDTH", "Width", 100, gRoi, widthMin, lineLimit, widthStep, 3, kDynamic, "pixel"),
        uintParam("FG_HEIGHT", "Height", 200, gRoi, heightMin, 65535, 1, 3, kDynamic, "pixel"),
        uintParam("FG_XOFFSET", "XOffset", 300, gRoi, 0, lineLimit - widthMin, widthStep, 3, kDynamic,
                  "pixel"),
        uintParam("FG_YOFFSET", "YOffset", 400, gRoi, 0, 16777216, 1, 3, kDynamic, "pixel"),
        doubleParam("FG_TRIGGERIN_DEBOUNCE", "Input Debounce", 300204, gInputExternal, 0.048, 1.512, 0.024,
                    kRw, kFixed, kMicroseconds),
        uintParam("FG_DIGIO_INPUT", "Digital Input", 14010, gInputExternal, 0, 255, 1, kRo, kFixed),
        uintParam("FG_TRIGGERCAMERA_INPUT_MONITOR", "Camera Trigger Input", 200339, gInputExternal, 0, 1, 1,
                  kRo, kFixed),
        uintParam("FG_TRIGGERCAMERA_GPI_MONITOR", "Camera GPI Input", 200340, gInputExternal, 0, 255, 1, kRo,
                  kFixed),
        enumParam("FG_TRIGGERIN_SRC", "Source", 8110, gInputExternal, kRw, kFixed, kInSource),
        enumParam("FG_TRIGGERIN_POLARITY", "Polarity", 8116, gInputExternal, kRw, kFixed, kPolarity),
        uintParam("FG_TRIGGERIN_DOWNSCALE", "Input Downscale", 300205, gInputExternal, 1, 2147483647, 1, kRw,
                  kDynamic),
        uintParam("FG_TRIGGERIN_DOWNSCALE_PHASE", "Downscale Phase", 300206, gInputExternal, 0, 4294967294, 1,
                  kRw, kDynamic),
        enumParam("FG_TRIGGERIN_BYPASS_SRC", "Bypass Source", 300243, gInputExternal, kRw, kFixed, kInSource),
        uintParam("FG_SENDSOFTWARETRIGGER", "Send Pulses", 8800, gInputSoftware, 1, 1, 1, kRw, kDynamic,
                  "pulses"),
        enumParam("FG_SOFTWARETRIGGER_IS_BUSY", "Software Trigger Busy", 110075, gInputSoftware, kRo, kFixed,
                  kBusy),
        uintParam("FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", "Software Trigger Queue Filllevel", 8802,
                  gInputSoftware, 0, 2040, 1, kRo, kDynamic, "pulses"),
        uintParam("FG_TRIGGERIN_STATS_PULSECOUNT", "Input Pulses", 300207, gInputStatistics, 0, 65535, 1, kRo,
                  kFixed, "pulses"),
        enumParam("FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "Clear Pulse Count", 300208, gInputStatistics, kRw,
                  kFixed, kApply),
    };
}

// The input's frequencies (with the extremes: also the minimum, the maximum and their clear), the upscale
// and the queue.
inline constexpr std::array<CatalogueParam, 7> kInputFrequencies = {
    doubleParam("FG_TRIGGERIN_STATS_FREQUENCY", "Current Frequency", 300209, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    doubleParam("FG_TRIGGERIN_STATS_MINFREQUENCY", "Minimum Frequency", 300210, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    doubleParam("FG_TRIGGERIN_STATS_MAXFREQUENCY", "Maximum Frequency", 300211, gInputStatistics, 0.0,
                62500000.0, kEps, kRo, kFixed, "Hz"),
    enumParam("FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "Clear MinMax Frequency", 300212, gInputStatistics,
              kRw, kFixed, kApply),
    uintParam("FG_TRIGGER_MULTIPLY_PULSES", "Upscale Trigger Pulses", 300213, gSequencer, 1, 65535, 1, kRw,
              kFixed),
    enumParam("FG_TRIGGERQUEUE_MODE", "Queue Mode", 300214, gQueue, kRw, kFixed, kOnOff),
    uintParam("FG_TRIGGERQUEUE_FILLLEVEL", "Filllevel", 300215, gQueue, 0, 2040, 1, kRo, kFixed, "pulses"),
};

template <bool FrequencyExtremes>
constexpr auto inputFrequencies() {
    if constexpr (FrequencyExtremes) {
        return kInputFrequencies;
    } else {
        return std::array<CatalogueParam, 4>{kInputFrequencies[0], kInputFrequencies[4], kInputFrequencies[5],
                                             kInputFrequencies[6]};
    }
}

// The first `Generators` pulse-form generators.
template <size_t Generators>
constexpr std::array<CatalogueParam, 4 * Generators> pulseForms() {
    static_assert(Generators <= 4);
    std::array<CatalogueParam, 4 * Generators> rows{};
    for (size_t g = 0; g < Generators; ++g)
        for (size_t k = 0; k < 4; ++k) rows[4 * g + k] = pulseForm(static_cast<int>(g))[k];
    return rows;
}

// The camera's output mappings and the output statistics, with the trigger's value tables.
constexpr std::array<CatalogueParam, 16> cameraOutputsAndStatistics(const TriggerTables& t) {
    const EnumTable& s = *t.outSelection;
    return {
        source("FG_TRIGGERCAMERA_OUT_SELECT", "Camera Trigger Out Mapping", 200338, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO0", "Camera GPO0 Mapping", 200330, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO1", "Camera GPO1 Mapping", 200331, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO2", "Camera GPO2 Mapping", 200332, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO3", "Camera GPO3 Mapping", 200333, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO4", "Camera GPO4 Mapping", 200334, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO5", "Camera GPO5 Mapping", 200335, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO6", "Camera GPO6 Mapping", 200336, gCameraOut, s),
        source("FG_TRIGGERCAMERA_GPO7", "Camera GPO7 Mapping", 200337, gCameraOut, s),
        enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", "Trigger Exceeded Period Limits", 300202,
                  gDigitalOutStatistics, kRo, kFixed, kYesNo),
        enumParam("FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "Clear Exceeded Period Limits Register", 300203,
                  gDigitalOutStatistics, kRw, kFixed, kApply),
        enumParam("FG_TRIGGEROUT_STATS_SOURCE", "Source", 300236, gDigitalOutStatistics, kRw, kFixed,
                  *t.outStats),
        uintParam("FG_TRIGGEROUT_STATS_PULSECOUNT", "Pulse Count", 300237, gDigitalOutStatistics, 0, 65535, 1,
                  kRo, kFixed, "pulses"),
        enumParam("FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "Clear pulse counter", 300238,
                  gDigitalOutStatistics, kRw, kFixed, kApply),
        enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE", "Missing Camera Frame Response", 300248,
                  gDigitalOutStatistics, kRo, kFixed, kYesNo),
        enumParam("FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", "Clear Frame Response Register", 300249,
                  gDigitalOutStatistics, kRw, kFixed, kApply),
    };
}

// Trigger outputs 0 to 7 (outputs 4 to 7 have ids of their own after the output statistics): a design with
// k outputs takes the first k.
struct TriggerOutputRecord {
    const char* fgName;
    const char* displayName;
    int id;
};
inline constexpr TriggerOutputRecord kTriggerOutputRecords[8] = {
    {"FG_TRIGGEROUT_SELECT0", "Output 0", 300232}, {"FG_TRIGGEROUT_SELECT1", "Output 1", 300233},
    {"FG_TRIGGEROUT_SELECT2", "Output 2", 300234}, {"FG_TRIGGEROUT_SELECT3", "Output 3", 300235},
    {"FG_TRIGGEROUT_SELECT4", "Output 4", 300244}, {"FG_TRIGGEROUT_SELECT5", "Output 5", 300245},
    {"FG_TRIGGEROUT_SELECT6", "Output 6", 300246}, {"FG_TRIGGEROUT_SELECT7", "Output 7", 300247},
};
template <size_t K>
constexpr std::array<CatalogueParam, K> triggerOutputRecords(const EnumTable& selection = kOutSelection) {
    static_assert(K <= std::size(kTriggerOutputRecords));
    std::array<CatalogueParam, K> rows{};
    for (size_t i = 0; i < K; ++i) {
        const TriggerOutputRecord& r = kTriggerOutputRecords[i];
        rows[i] = source(r.fgName, r.displayName, r.id, gDigitalOut, selection);
    }
    return rows;
}

// The trigger's own records. With `synchronizedPorts` the ports after the first offer the synchronized mode
// (port 0 has none); a one-camera applet lists the three modes only.
constexpr std::array<CatalogueParam, 3> triggerModeStateAndRate(bool synchronizedPorts) {
    return {
        synchronizedPorts
            ? enumParam("FG_AREATRIGGERMODE", "Area Trigger Mode", 300200, gTrigger, kRw, kFixed,
                        kModesPlusSync, &kModes)
            : enumParam("FG_AREATRIGGERMODE", "Area Trigger Mode", 300200, gTrigger, kRw, kFixed, kModes),
        enumParam("FG_TRIGGERSTATE", "Trigger State", 300201, gTrigger, kRw, kFixed, kStates),
        doubleParam("FG_TRIGGER_FRAMESPERSECOND", "Frames/Sec", 90, gTrigger, 0.0291038304567337, 12500000.0,
                    kEps, kRw, kDynamic, "Hz"),
    };
}

// Everything from the CoaXPress group to the trigger's own records, with `TriggerOutputs` trigger outputs and
// the synchronized mode on the ports after the first or without it, on a line of `lineLimit` pixels; with
// `PulseFormGenerators` generators (the groups after theirs moved up, withGenerators) and the input's
// frequency extremes or without them, and the trigger's value tables.
template <size_t TriggerOutputs = 4, bool SynchronizedPorts = true, size_t PulseFormGenerators = 4,
          bool FrequencyExtremes = true>
constexpr auto cxpRoiAndTrigger(const EnumTable& pixelFormat, uint32_t lineLimit = 16384,
                                uint32_t widthMin = 32, uint32_t widthStep = 16, uint32_t heightMin = 2,
                                const TriggerTables& tables = kFourGeneratorTables) {
    auto rows = joinParams(cxpRoiAndInput(pixelFormat, lineLimit, widthMin, widthStep, heightMin),
                           inputFrequencies<FrequencyExtremes>(), pulseForms<PulseFormGenerators>(),
                           cameraOutputsAndStatistics(tables),
                           triggerOutputRecords<TriggerOutputs>(*tables.outSelection),
                           triggerModeStateAndRate(SynchronizedPorts));
    for (CatalogueParam& r : rows) r.group = withGenerators(r.group, PulseFormGenerators);
    return rows;
}

// Buffer fill level and overflow, image selector: in the groups `overflow` and `imageSelector` of the tree.
constexpr std::array<CatalogueParam, 4> overflowAndImageSelector(int overflow, int imageSelector) {
    return {
        uintParam("FG_FILLLEVEL", "Buffer fill level", 110086, overflow, 0, 100, 1, kRo, kFixed, "%"),
        uintParam("FG_OVERFLOW", "Buffer overflow", 110087, overflow, 0, 1, 1, kRo, kFixed),
        uintParam("FG_IMG_SELECT_PERIOD", "Image select period", 25110, imageSelector, 1, 256, 1, kRw, kFixed,
                  "image"),
        uintParam("FG_IMG_SELECT", "Image select", 25111, imageSelector, 0, 255, 1, kRw, kFixed, "image"),
    };
}
inline constexpr std::array<CatalogueParam, 4> kOverflowAndImageSelector =
    overflowAndImageSelector(gOverflow, gImageSelector);

// The colour applets' output format, and their own group of the white balance gains.
inline constexpr EnumTable kFormatColor24Only{"FormatColor24Only", vt::FormatColor24Only};
inline constexpr std::array<CatalogueGroup, 1> kWhiteBalanceGroup = {{{"White Balance"}}};

// The white balance gains in the applet's order, in its group `group`: 0 to 4095/1024 in steps of 1/1024.
constexpr std::array<CatalogueParam, 3> whiteBalanceGains(const vexa::handlers::colour::GainOrder& order,
                                                          int group) {
    struct Gain {
        const char* fgName;
        const char* displayName;
        int id;
    };
    // Indexed by colour::Gain.
    constexpr Gain kGains[] = {{"FG_SCALINGFACTOR_RED", "Red Gain", 13000},
                               {"FG_SCALINGFACTOR_GREEN", "Green Gain", 13030},
                               {"FG_SCALINGFACTOR_BLUE", "Blue Gain", 13010}};
    std::array<CatalogueParam, 3> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Gain& g = kGains[static_cast<int>(order[i])];
        rows[i] =
            doubleParam(g.fgName, g.displayName, g.id, group, 0.0, 3.9990234375, 0.0009765625, kRw, kFixed);
    }
    return rows;
}

// The lookup table's properties and type; the applet's table records follow them.
constexpr std::array<CatalogueParam, 4> lutHead(TailGroups g) {
    return {
        enumParam("FG_LUT_IMPLEMENTATION_TYPE", "LUT Implementation Type", 300006, g.lutProperties, kRo,
                  kFixed, kLutImplementations),
        uintParam("FG_LUT_IN_BITS", "LUT In Bits", 300007, g.lutProperties, 0, 0, 0, kRo, kFixed, "bit"),
        uintParam("FG_LUT_OUT_BITS", "LUT Out Bits", 300008, g.lutProperties, 0, 0, 0, kRo, kFixed, "bit"),
        enumParam("FG_LUT_TYPE", "Type", 110017, g.lut, kRw, kFixed, kLutTypes),
    };
}

// A table record of `entries` entries of 0 to entries - 1 in the lookup-table group.
constexpr CatalogueParam lutValues(const char* fgName, const char* displayName, int id, TailGroups g,
                                   int entries = 256) {
    return uintFieldParam(fgName, displayName, id, g.lut, entries, 0, entries - 1, 1, kRw, kFixed);
}

// The three tables of the colour applets, of `entries` entries each.
constexpr std::array<CatalogueParam, 3> colourLutValues(TailGroups g, int entries = 256) {
    return {
        lutValues("FG_LUT_VALUE_RED", "Red LUT Values", 300009, g, entries),
        lutValues("FG_LUT_VALUE_GREEN", "Green LUT Values", 300010, g, entries),
        lutValues("FG_LUT_VALUE_BLUE", "Blue LUT Values", 300011, g, entries),
    };
}

// After the applet's table records: the lookup-table files, the processing curve (its gain up to the number
// of table entries), the output format with the applet's formats and the camera simulator (its active and
// passive parts from `simulatorPartsMin` clock cycles).
constexpr std::array<CatalogueParam, 24> lutFilesToSimulator(TailGroups g, const EnumTable& format,
                                                             double lutEntries = 256.0,
                                                             uint64_t simulatorPartsMin = 2,
                                                             const EnumTable& alignment = kAlignment) {
    return {
        stringParam("FG_LUT_CUSTOM_FILE", "Load File", 300000, g.lut, kRw, kFixed, "*.lut"),
        stringParam("FG_LUT_SAVE_FILE", "Save File", 110021, g.lut, kRw, kFixed, "*.lut"),
        doubleParam("FG_PROCESSING_OFFSET", "Offset", 300004, g.processing, -1.0, 1.0, kEps, kRw, kFixed),
        doubleParam("FG_PROCESSING_GAIN", "Gain", 300002, g.processing, 0.0, lutEntries, kEps, kRw, kFixed),
        doubleParam("FG_PROCESSING_GAMMA", "Gamma", 300003, g.processing, -1000.0, 1000.0, kEps, kRw, kFixed),
        enumParam("FG_PROCESSING_INVERT", "Invert", 300005, g.processing, kRw, kFixed, kOnOff),
        enumParam("FG_FORMAT", "Output Format", 700, g.outputFormat, 3, kFixed, format),
        enumParam("FG_BITALIGNMENT", "Alignment", 4010, g.outputFormat, kRw, kFixed, alignment),
        uintParam("FG_PIXELDEPTH", "Pixel Depth", 4000, g.outputFormat, 0, 128, 1, kRo, kFixed, "bit"),
        enumParam("FG_CAMERASIMULATOR_ENABLE", "Image Source", 30099, g.simulator, kRw, kFixed, kSimSource),
        uintParam("FG_CAMERASIMULATOR_WIDTH", "Width", 30102, g.simulator, 1, 65536, 1, kRw, kDynamic,
                  "pixel"),
        uintParam("FG_CAMERASIMULATOR_LINE_GAP", "Line Gap", 30105, g.simulator, 0, 65536, 1, kRw, kDynamic,
                  "pixel"),
        uintParam("FG_CAMERASIMULATOR_HEIGHT", "Height", 200322, g.simulator, 1, 65536, 1, kRw, kDynamic,
                  "pixel"),
        uintParam("FG_CAMERASIMULATOR_FRAME_GAP", "Frame Gap", 200325, g.simulator, 0, 65536, 1, kRw,
                  kDynamic, "pixel"),
        enumParam("FG_CAMERASIMULATOR_PATTERN", "Pattern", 200326, g.simulator, kRw, kFixed, kSimPattern),
        uintParam("FG_CAMERASIMULATOR_PATTERN_OFFSET", "Pattern Offset", 200356, g.simulator, 0, 255, 1, kRw,
                  kDynamic, "pixel value"),
        enumParam("FG_CAMERASIMULATOR_ROLL", "Roll", 200327, g.simulator, kRw, kFixed, kOnOff),
        enumParam("FG_CAMERASIMULATOR_SELECT_MODE", "Speed Mode", 200328, g.simulator, kRw, kFixed, kSimMode),
        doubleParam("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Pixel Frequency", 30106, g.simulator, 0.0, 4000.0,
                    kEps, kRw, kDynamic, "MHz"),
        doubleParam("FG_CAMERASIMULATOR_LINERATE", "Line Rate", 200329, g.simulator, 0.1, 10000000.0, kEps,
                    kRw, kDynamic, "Hz"),
        doubleParam("FG_CAMERASIMULATOR_FRAMERATE", "Framerate", 200352, g.simulator, 0.1, 10000000.0, kEps,
                    kRw, kDynamic, "Hz"),
        enumParam("FG_CAMERASIMULATOR_TRIGGER_MODE", "Trigger Mode", 200355, g.simulator, kRw, kFixed,
                  kSimTriggerMode),
        uintParam("FG_CAMERASIMULATOR_ACTIVE", "Active Parts", 30101, g.simulator, simulatorPartsMin, 2000, 1,
                  kRo, kFixed, "pixel"),
        uintParam("FG_CAMERASIMULATOR_PASSIVE", "Passive Parts", 30100, g.simulator, simulatorPartsMin, 2000,
                  1, kRo, kFixed, "pixel"),
    };
}

// ---- Shading and noise filter of the gray applets with shading ------------------------------------------

// Their own groups, between the image selector and the lookup table.
enum ShadingGroup : int { gShading = kFirstOwnGroup, gAutoShading, gNoiseFilter };
inline constexpr std::array<CatalogueGroup, 3> kShadingGroups = {{
    {"Shading Correction"},
    {"Auto Shading Correction", gShading},
    {"Noise Filter"},
}};
inline constexpr EnumTable kGainModes{"ShadingGainCorrectionModes", vt::ShadingGainCorrectionModes};

// Shading Correction / Auto Shading Correction, then the group's own records, then the noise filter. The
// normalisation value and the dead-pixel threshold reach the largest value of the pixel scale (255, 4095),
// the normalisation value in steps of `normalisationStep`.
constexpr std::array<CatalogueParam, 9> shadingAndNoiseFilter(uint32_t scaleMax, double normalisationStep) {
    return {
        stringParam("FG_SHADING_BLACK_FILENAME", "Black Image", 300103, gAutoShading, kRw, kFixed,
                    "*.tif *.tiff"),
        stringParam("FG_SHADING_GRAY_FILENAME", "Gray Image", 300101, gAutoShading, kRw, kFixed,
                    "*.tif *.tiff"),
        enumParam("FG_SHADING_GAIN_CORRECTION_MODE", "Gain Correction Mode ", 300106, gAutoShading, kRw,
                  kFixed, kGainModes),
        doubleParam("FG_SHADING_GAIN_NORMALIZATION_VALUE", "Gain Normalization Value", 300108, gAutoShading,
                    0.0, scaleMax, normalisationStep, kRw, kFixed),
        uintParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", "Dead Pixel Interpolation Threshold",
                  300105, gAutoShading, 0, scaleMax, 1, kRw, kFixed),
        enumParam("FG_SHADING_APPLY_SETTINGS", "Apply Settings ", 300107, gAutoShading, 3, kFixed, kApply),
        enumParam("FG_SHADING_ENABLE", "Enable", 300109, gShading, kRw, kFixed, kOnOff),
        enumParam("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", "Dead Pixel Interpolation ", 300104, gShading,
                  kRw, kFixed, kOnOff),
        enumParam("FG_NOISEFILTER", "Noise Filter", 110016, gNoiseFilter, kRw, kFixed, kOnOff),
    };
}

// Board status (Miscellaneous, after the timeout).
constexpr CatalogueParam monitor(const char* fgName, const char* displayName, int id, double from,
                                 const char* unit, TailGroups g) {
    return doubleParam(fgName, displayName, id, g.misc, from, 1000.0, 0.0, kRo, kFixed, unit);
}

// Timeout, board identity and status.
constexpr std::array<CatalogueParam, 20> miscellaneous(TailGroups g) {
    constexpr const char* kCelsius = "Celsius";
    return {
        uintParam("FG_TIMEOUT", "Timeout", 600, g.misc, 2, 2147483646, 1, kRw, kFixed, "seconds"),
        uintParam("FG_APPLET_VERSION", "Applet version", 24020, g.misc, 0, 0, 0, kRo, kFixed),
        uintParam("FG_APPLET_REVISION", "Applet revision", 24030, g.misc, 0, 0, 0, kRo, kFixed),
        stringParam("FG_APPLET_ID", "Applet Id", 24010, g.misc, kRo, kFixed, ""),
        stringParam("FG_APPLET_BUILD_TIME", "Build Time", 24011, g.misc, kRo, kFixed, ""),
        stringParam("FG_HAP_FILE", "HAP file", 24108, g.misc, kRo, kFixed, "*.hap"),
        uintParam("FG_DMASTATUS", "DMA Status", 24092, g.misc, 0, 0, 0, kRo, kFixed),
        uintParam("FG_CAMSTATUS", "Camera Status", 2000, g.misc, 0, 1, 1, kRo, kFixed),
        uintParam("FG_CAMSTATUS_EXTENDED", "Camera Status Extended", 2050, g.misc, 0, 255, 1, kRo, kFixed),
        monitor("FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "FGPA Temperature", 200341, 0.0, kCelsius, g),
        monitor("FG_SYSTEMMONITOR_FPGA_VCC_INT", "FGPA Vcc Int", 200342, -1000.0, "V", g),
        monitor("FG_SYSTEMMONITOR_FPGA_VCC_AUX", "FGPA Vcc Aux", 200343, -1000.0, "V", g),
        monitor("FG_SYSTEMMONITOR_BOARD_POWER", "Board Power", 200344, -1000.0, "W", g),
        monitor("FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE", "CXP Chip Temperature", 200345, 0.0, kCelsius, g),
        monitor("FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE", "RAM Chip Temperature", 200346, 0.0, kCelsius, g),
        monitor("FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE", "CXP Power Regulator Temperature", 200347,
                0.0, kCelsius, g),
        monitor("FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE", "Power Regulator Temperature", 200348, 0.0,
                kCelsius, g),
        uint64Param("FG_SYSTEMMONITOR_FPGA_DNA", "FPGA DNA", 200349, g.misc, 0, 144115188075855871ULL, 0, kRo,
                    kFixed),
        doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Channel Current", 200350, g.misc, 4, -100000.0,
                         100000.0, 0.0, kRo, kFixed, "A"),
        doubleFieldParam("FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Channel Voltage", 200351, g.misc, 4, -100000.0,
                         100000.0, 0.0, kRo, kFixed, "V"),
    };
}

// ---- Gray area applets without shading -----------------------------------------------------------------

// Their numbers: the line and the smallest region, the simulator's smallest active and passive parts.
struct GrayNumbers {
    uint32_t lineLimit = 16384;
    uint32_t widthMin = 32;
    uint32_t widthStep = 16;
    uint32_t heightMin = 2;
    uint64_t simulatorPartsMin = 2;
};

// The records of each port: CoaXPress to the trigger cut to the design's `Trigger` with its value tables,
// overflow and image selector, the lookup table of 256 entries, files to simulator, miscellaneous; no groups
// of their own.
template <vexa::engine::AreaTriggerShape Trigger>
constexpr auto grayParams(const EnumTable& pixelFormat, const EnumTable& format, const GrayNumbers& n,
                          const TriggerTables& tables) {
    constexpr size_t kGenerators = static_cast<size_t>(Trigger.pulseFormGenerators);
    const TailGroups tail = tailGroups(0, firstOwnGroup(kGenerators));
    const std::array<CatalogueParam, 1> grayTable = {lutValues("FG_LUT_VALUE", "LUT Values", 300001, tail)};
    return joinParams(cxpRoiAndTrigger<static_cast<size_t>(Trigger.triggerOutputs), true, kGenerators,
                                       Trigger.frequencyExtremes>(pixelFormat, n.lineLimit, n.widthMin,
                                                                  n.widthStep, n.heightMin, tables),
                      overflowAndImageSelector(withGenerators(gOverflow, kGenerators),
                                               withGenerators(gImageSelector, kGenerators)),
                      lutHead(tail), grayTable, lutFilesToSimulator(tail, format, 256.0, n.simulatorPartsMin),
                      miscellaneous(tail));
}

}  // namespace vexa::catalogue::area
