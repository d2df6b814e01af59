// Catalogue blocks of the line-scan applets (Grab2x2ScanRgb24 and the applets built like it): the group tree,
// the enumeration tables and the parameter records in creation order, and the catalogue of an applet from its
// declaration and design (LineCatalogue). The tail of the tree and its records (lookup table to
// miscellaneous) are the area applets' blocks; the applet's own records stand between them (an RGB camera's
// white balance), and the design gives what the line-scan applets differ in (pixel formats, output formats,
// the line's minimum width and step, the lookup table's entries).
//
// Group tree of a port: the fixed head (CoaXPress to Image Selector), the applet's own groups (the white
// balance of the colour applets), then the area applets' tail (Lookup Table to Miscellaneous).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "blocks/applet_catalogue.h"
#include "blocks/area/area_catalogue.h"
#include "blocks/line/line_design.h"
#include "blocks/standard_names.h"
#include "engine/applet_identity.h"
#include "handlers/line/line_tables.h"

namespace vexa::catalogue::line {

namespace vt = vexa::tables;

using area::colourLutValues;
using area::kDynamic;
using area::kEps;
using area::kFixed;
using area::kFormatColor24Only;
using area::kRo;
using area::kRw;
using area::kWhiteBalanceGroup;
using area::lutFilesToSimulator;
using area::lutHead;
using area::lutValues;
using area::miscellaneous;
using area::TailGroups;
using area::whiteBalanceGains;

// ---- Enumeration tables ---------------------------------------------------------------------------------

inline constexpr EnumTable kFalseTrue{"FalseTrue", vt::FalseTrue};
inline constexpr EnumTable kLineTrgInSource{"LineTrgInSource", vt::LineTrgInSource};
inline constexpr EnumTable kHighOnZero{"HighOnZero", vt::HighOnZero};
inline constexpr EnumTable kShaftEncoderMode{"ShaftEncoderMode", vt::ShaftEncoderMode};
inline constexpr EnumTable kShaftEncoderInSource{"ShaftEncoderInSource", vt::ShaftEncoderInSource};
inline constexpr EnumTable kShaftEncoderLeadSource{"ShaftEncoderLeadSource", vt::ShaftEncoderLeadSource};
inline constexpr EnumTable kLowOnZero{"LowOnZero", vt::LowOnZero};
inline constexpr EnumTable kLineTriggerModes{"LineTriggerModes", vt::LineTriggerModes};
inline constexpr EnumTable kImageTrgInSource{"ImageTrgInSource", vt::ImageTrgInSource};
inline constexpr EnumTable kImageTriggerModes{"ImageTriggerModesWithMultiBuffer",
                                              vt::ImageTriggerModesWithMultiBuffer};

// Every table of the applet in the order the enumeration names are looked up, the applet's pixel formats and
// output formats among them and its own tables last.
template <size_t N>
constexpr std::array<const EnumTable*, 23 + N> enumTables(const EnumTable& pixelFormat,
                                                          const EnumTable& format,
                                                          const std::array<const EnumTable*, N>& own) {
    const std::array<const EnumTable*, 23> shared = {&pixelFormat,
                                                     &area::kPacketMode,
                                                     &kFalseTrue,
                                                     &kLineTrgInSource,
                                                     &kHighOnZero,
                                                     &area::kOnOff,
                                                     &kShaftEncoderMode,
                                                     &kShaftEncoderInSource,
                                                     &kShaftEncoderLeadSource,
                                                     &kLowOnZero,
                                                     &kLineTriggerModes,
                                                     &area::kApply,
                                                     &kImageTrgInSource,
                                                     &kImageTriggerModes,
                                                     &area::kBusy,
                                                     &area::kLutImplementations,
                                                     &area::kLutTypes,
                                                     &format,
                                                     &area::kAlignment,
                                                     &area::kSimSource,
                                                     &area::kSimPattern,
                                                     &area::kSimMode,
                                                     &area::kSimTriggerMode};
    std::array<const EnumTable*, 23 + N> all{};
    size_t i = 0;
    for (const EnumTable* t : shared) all[i++] = t;
    for (const EnumTable* t : own) all[i++] = t;
    return all;
}

// ---- Group tree -----------------------------------------------------------------------------------------

enum HeadGroup : int {
    gCxp,
    gRoi,
    gMirroring,
    gLineTrigger,
    gLineTriggerInput,
    gDownscale,
    gShaftEncoder,
    gExSyncOutput,
    gImageTrigger,
    gImageTriggerInput,
    gFlash,
    gSoftwareTrigger,
    gDigitalIo,
    gOverflow,
    gImageSelector,
    kFirstOwnGroup  // index of the applet's first own group
};

inline constexpr std::array<CatalogueGroup, kFirstOwnGroup> kHeadGroups = {{
    {"CoaXPress"},
    {"ROI"},
    {"Mirroring"},
    {"Line Trigger / ExSync"},
    {"Line Trigger Input", gLineTrigger},
    {"Downscale", gLineTriggerInput},
    {"Shaft Encoder A/B Filter", gLineTrigger},
    {"ExSync Output", gLineTrigger},
    {"Image Trigger / Flash"},
    {"Image Trigger Input", gImageTrigger},
    {"Flash", gImageTriggerInput},
    {"Software Trigger", gImageTriggerInput},
    {"Digital I/O"},
    {"Overflow"},
    {"Image Selector"},
}};

// Indices of the tail groups behind `ownGroups` groups of the applet.
constexpr TailGroups tailGroups(int ownGroups) {
    return area::tailGroups(ownGroups, kFirstOwnGroup);
}

// The whole tree: head, the applet's own groups (parents as indices of the whole tree), tail.
template <size_t N>
constexpr std::array<CatalogueGroup, kFirstOwnGroup + N + 6> groupTree(
    const std::array<CatalogueGroup, N>& own) {
    return area::groupTreeOf(kHeadGroups, own);
}

// ---- Parameter records ----------------------------------------------------------------------------------

// CoaXPress with the applet's pixel formats, the region (its width from `widthMin` in steps of `widthStep`
// within the 16384-pixel line, the x offset in the same steps) and mirroring.
constexpr std::array<CatalogueParam, 7> cxpRoiAndMirroring(const EnumTable& pixelFormat, uint64_t widthMin,
                                                           uint64_t widthStep) {
    return {
        enumParam("FG_PIXELFORMAT", "Pixel Format", 200368, gCxp, kRw, kFixed, pixelFormat),
        enumParam("FG_CXP_TRIGGER_PACKET_MODE", "CXP Trigger Packet Mode", 200369, gCxp, kRw, kFixed,
                  area::kPacketMode),
        uintParam("FG_WIDTH", "Width", 100, gRoi, widthMin, 16384, widthStep, 3, kDynamic, "pixel"),
        uintParam("FG_HEIGHT", "Height", 200, gRoi, 8, 65535, 1, 3, kDynamic, "pixel"),
        uintParam("FG_XOFFSET", "XOffset", 300, gRoi, 0, 16384 - widthMin, widthStep, 3, kDynamic, "pixel"),
        uintParam("FG_YOFFSET", "YOffset", 400, gRoi, 0, 16777216, 1, 3, kDynamic, "pixel"),
        enumParam("FG_REVERSE_X", "ReverseX", 300110, gMirroring, kRw, kFixed, kFalseTrue),
    };
}

// Line trigger input and downscale, shaft encoder, ExSync output, line trigger mode and ExSync switch. The
// exposure's bound follows the period and mode (its static bound stays below the delay's).
inline constexpr std::array<CatalogueParam, 17> kLineTriggerRecords = {
    uintParam("FG_LINE_DOWNSCALE", "Downscale", 24040, gDownscale, 1, 255, 1, 3, kFixed, "pulses"),
    uintParam("FG_LINE_DOWNSCALEINIT", "Phase", 24050, gDownscale, 1, 255, 1, 3, kFixed, "pulses"),
    enumParam("FG_LINETRIGGERINSRC", "Source A", 8112, gLineTriggerInput, kRw, kFixed, kLineTrgInSource),
    enumParam("FG_LINETRIGGERINPOLARITY", "Input Polarity", 8115, gLineTriggerInput, kRw, kFixed,
              kHighOnZero),
    doubleParam("FG_LINETRIGGERDEBOUNCING", "Debouncing Time", 110063, gLineTriggerInput, 0.008, 30.0, 0.008,
                kRw, kFixed, kMicroseconds),
    enumParam("FG_SHAFTENCODERON", "Enable", 9110, gShaftEncoder, kRw, kFixed, area::kOnOff),
    enumParam("FG_SHAFTENCODERMODE", "Shaft Encoder Mode", 110065, gShaftEncoder, kRw, kFixed,
              kShaftEncoderMode),
    enumParam("FG_SHAFTENCODERINSRC", "Source B", 9100, gShaftEncoder, kRw, kFixed, kShaftEncoderInSource),
    enumParam("FG_SHAFTENCODERLEADING", "Leading Signal", 9120, gShaftEncoder, kRw, kFixed,
              kShaftEncoderLeadSource),
    enumParam("FG_SHAFTENCODER_COMPENSATION_ENABLE", "Compensation Enable", 200370, gShaftEncoder, kRw,
              kFixed, area::kOnOff),
    uintParam("FG_SHAFTENCODER_COMPENSATION_COUNT", "Compensation Count", 200371, gShaftEncoder, 0, 1048575,
              1, kRw, kFixed, "pulses"),
    doubleParam("FG_LINEPERIODE", "Period", 96, gExSyncOutput, 0.512, 2097.144, 0.008, kRw, kFixed,
                kMicroseconds),
    doubleParam("FG_LINEEXPOSURE", "Exposure Time", 10030, gExSyncOutput, 0.512, 1048.0, 0.008, kRw, kDynamic,
                kMicroseconds),
    enumParam("FG_EXSYNCPOLARITY", "Polarity", 8420, gExSyncOutput, kRw, kFixed, kLowOnZero),
    doubleParam("FG_LINETRIGGERDELAY", "Delay->ExSync", 8900, gExSyncOutput, 0.0, 1048.568, 0.008, kRw,
                kFixed, kMicroseconds),
    enumParam("FG_LINETRIGGERMODE", "Line Trigger Mode", 8102, gLineTrigger, 3, kFixed, kLineTriggerModes),
    enumParam("FG_EXSYNCON", "ExSync Enable", 8300, gLineTrigger, kRw, kFixed, area::kOnOff),
};

// Flash polarity, software trigger, image trigger input, mode and switches, then the digital I/O.
inline constexpr std::array<CatalogueParam, 15> kImageTriggerAndDigitalIo = {
    enumParam("FG_FLASH_POLARITY", "Flash Polarity", 24060, gFlash, kRw, kFixed, kLowOnZero),
    enumParam("FG_SENDSOFTWARETRIGGER", "Software Trigger Pulse", 8800, gSoftwareTrigger, kRw, kFixed,
              area::kApply),
    enumParam("FG_SETSOFTWARETRIGGER", "Software Trigger State", 8801, gSoftwareTrigger, kRw, kFixed,
              kLowOnZero),
    enumParam("FG_IMGTRIGGERINSRC", "Source", 8113, gImageTriggerInput, kRw, kFixed, kImageTrgInSource),
    enumParam("FG_IMGTRIGGERINPOLARITY", "Polarity", 8116, gImageTriggerInput, kRw, kFixed, kHighOnZero),
    uintParam("FG_IMGTRIGGERGATEDELAY", "Gate Delay", 8118, gImageTriggerInput, 0, 65535, 1, 3, kFixed,
              "lines"),
    doubleParam("FG_IMGTRIGGERDEBOUNCING", "Debouncing Time", 110064, gImageTriggerInput, 0.008, 30.0, 0.008,
                kRw, kFixed, kMicroseconds),
    uintParam("FG_STROBEPULSEDELAY", "Flash Delay->Image Trigger", 8700, gImageTriggerInput, 0, 65535, 1, 3,
              kFixed, "lines"),
    enumParam("FG_IMGTRIGGERMODE", "Mode", 8104, gImageTrigger, 3, kFixed, kImageTriggerModes),
    enumParam("FG_IMGTRIGGERON", "Image Trigger Enable", 8106, gImageTrigger, kRw, kFixed, area::kOnOff),
    enumParam("FG_FLASHON", "Flash Enable", 8600, gImageTrigger, kRw, kFixed, area::kOnOff),
    uintParam("FG_IMGTRIGGER_ASYNC_HEIGHT", "Async Image Trigger Height", 110067, gImageTrigger, 8, 16777216,
              1, 3, kFixed, "lines"),
    enumParam("FG_IMGTRIGGER_IS_BUSY", "Image Trigger is Busy", 110066, gImageTrigger, kRo, kFixed,
              area::kBusy),
    uintParam("FG_DIGIO_OUTPUT", "Digital Output", 14020, gDigitalIo, 0, 3, 1, kRw, kFixed),
    uintParam("FG_DIGIO_INPUT", "Digital Input", 14010, gDigitalIo, 0, 255, 1, kRo, kFixed),
};

inline constexpr std::array<CatalogueParam, 4> kOverflowAndImageSelector =
    area::overflowAndImageSelector(gOverflow, gImageSelector);

// Everything from the CoaXPress group to the image selector.
constexpr std::array<CatalogueParam, 43> cxpToImageSelector(const EnumTable& pixelFormat, uint64_t widthMin,
                                                            uint64_t widthStep) {
    return joinParams(cxpRoiAndMirroring(pixelFormat, widthMin, widthStep), kLineTriggerRecords,
                      kImageTriggerAndDigitalIo, kOverflowAndImageSelector);
}

// The simulator's active and passive parts start at 8 clock cycles in the line-scan designs.
inline constexpr uint64_t kSimulatorPartsMin = 8;

// ---- The catalogue of an applet -------------------------------------------------------------------------

namespace detail {

using vexa::engine::CameraColour;
using vexa::engine::line::LineDesign;

// Entries of the lookup table: those of the 12-bit selector path's table, else 256.
constexpr double lutEntries(const LineDesign& d) {
    return d.grayFormatSelectors ? 4096.0 : 256.0;
}

inline constexpr TailGroups kRgbTail = tailGroups(static_cast<int>(kWhiteBalanceGroup.size()));
enum RgbGroup : int { gWhiteBalance = kFirstOwnGroup };
inline constexpr TailGroups kGrayTail = tailGroups(0);

template <CameraColour Colour>
constexpr auto groups() {
    if constexpr (Colour == CameraColour::Rgb)
        return groupTree(kWhiteBalanceGroup);
    else
        return groupTree(std::array<CatalogueGroup, 0>{});
}

// The records of a port: CoaXPress to the image selector with the design's line, then an RGB camera's white
// balance gains (in the RGB order) and three tables, or a gray camera's one table, then the area tail with
// the design's output formats.
template <CameraColour Colour>
constexpr auto params(const LineDesign& d) {
    const auto head = cxpToImageSelector(*d.pixelFormat, d.widthMin, d.widthStep);
    if constexpr (Colour == CameraColour::Rgb) {
        return joinParams(head, whiteBalanceGains(vexa::handlers::colour::kRgbGainOrder, gWhiteBalance),
                          lutHead(kRgbTail), colourLutValues(kRgbTail),
                          lutFilesToSimulator(kRgbTail, *d.format, lutEntries(d), kSimulatorPartsMin),
                          miscellaneous(kRgbTail));
    } else {
        const std::array<CatalogueParam, 1> grayTable = {
            lutValues("FG_LUT_VALUE", "LUT Values", 300001, kGrayTail, static_cast<int>(lutEntries(d)))};
        return joinParams(head, lutHead(kGrayTail), grayTable,
                          lutFilesToSimulator(kGrayTail, *d.format, lutEntries(d), kSimulatorPartsMin),
                          miscellaneous(kGrayTail));
    }
}
template <CameraColour Colour>
using Params = decltype(params<Colour>(std::declval<const LineDesign&>()));

using EnumTables = std::array<const EnumTable*, 23>;

// The names in list order: an RGB camera's with the white balance and three tables, a gray camera's with one.
template <CameraColour Colour>
std::vector<CatalogueName> names() {
    namespace n = vexa::catalogue::names;
    if constexpr (Colour == CameraColour::Rgb)
        return n::lineNames(n::kRgbWhiteBalance, n::kColourLutValues);
    else
        return n::lineNames({}, n::kGrayLutValues);
}

// The texts the line-scan applets give the software trigger and the digital input, and an RGB camera's
// white balance texts.
template <CameraColour Colour>
std::vector<OwnDescription> ownDescriptions() {
    namespace n = vexa::catalogue::names;
    if constexpr (Colour == CameraColour::Rgb)
        return vexa::joinBlocks<OwnDescription>({n::kLineDescriptions, n::kRgbWhiteBalanceDescriptions});
    else
        return {std::begin(n::kLineDescriptions), std::end(n::kLineDescriptions)};
}

static_assert(groups<CameraColour::Rgb>().size() == 22 && std::tuple_size_v<Params<CameraColour::Rgb>> == 97);
static_assert(groups<CameraColour::Gray>().size() == 21 &&
              std::tuple_size_v<Params<CameraColour::Gray>> == 92);

}  // namespace detail

// The catalogue of one applet of camera colour `Colour` (its declaration's) and design, built once and kept
// by the applet: never copied or moved, the tables point into it.
template <vexa::engine::CameraColour Colour>
class LineCatalogue {
  public:
    LineCatalogue(const vexa::engine::AppletDeclaration& applet, const vexa::engine::line::LineDesign& design)
        : params_(detail::params<Colour>(design)),
          enumTables_(enumTables(*design.pixelFormat, *design.format, std::array<const EnumTable*, 0>{})),
          names_(detail::names<Colour>()),
          ownDescriptions_(detail::ownDescriptions<Colour>()),
          tables([&] {
              CatalogueTables t = appletCatalogue(applet, kGroups, params_, names_, enumTables_);
              t.ownDescriptions = ownDescriptions_;
              return t;
          }()) {}
    LineCatalogue(const LineCatalogue&) = delete;
    LineCatalogue& operator=(const LineCatalogue&) = delete;

  private:
    static constexpr auto kGroups = detail::groups<Colour>();
    const detail::Params<Colour> params_;
    const detail::EnumTables enumTables_;
    const std::vector<CatalogueName> names_;
    const std::vector<OwnDescription> ownDescriptions_;

  public:
    const CatalogueTables tables;
};

}  // namespace vexa::catalogue::line
