// The two applets built from these sources: Grab1x4ScanRgb24 (variant 0), one RGB line-scan camera with white
// balance and a lookup table per colour, and Grab1x4ScanMono8 (variant 1), the same camera in gray 8 bit with
// one lookup table. Both have one port on four links, the trigger and the board's digital I/O in design
// process 1, and differ in the texts, formats and numbers below.
#pragma once

#include "blocks/area/area_catalogue.h"
#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"
#include "vexa/applet_info.h"

namespace applet {

inline constexpr EnumTable kRgb8{"cxp_pixel_format_rgb8", vexa::tables::cxp_pixel_format_rgb8};
inline constexpr EnumTable kMono8{"cxp_pixel_format_mono8", vexa::tables::cxp_pixel_format_mono8};
inline constexpr EnumTable kGray8Only{"FormatGray8Only", vexa::tables::FormatGray8Only};

struct Variant {
    // Name, Info texts, versions, identity texts of design and bitstream, cameras, links, the camera's colour
    // (RGB: three lookup tables and the white balance; gray: one table) and the DMA's data type.
    vexa::engine::AppletDeclaration applet;
    // Formats, line geometry (the width from widthMin in steps of widthStep, frame-buffer banks, line-mirror
    // memories and the pixels of a mirror word) and the simulator's pixels per 8 ns clock and fastest pixel
    // rate (pixels per second).
    vexa::engine::line::LineDesign design;
};

inline constexpr Variant kVariants[] = {
    {{.texts =
          {.name = "Grab1x4ScanRgb24",
           .hapUid = "4c6f1e3a-9b52-4d07-8e1f-2a7c93d05b16",
           .bitstreamUid = "e07a3c51-6d28-4b9f-a1e4-58c2f90b7d34",
           .description =
               "Basic Design with support of FlowDMA technology, 8 bit image processing (per color "
               "component), white balancing and lookup table for one CoaXPress RGB line scan camera with 4 "
               "ports and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
           .tags =
               "class=standard,family=acquisition,type=single,sensortype=line,color=rgb,interface=cxp,lag=4",
           .versionStringDetail = "3.0.4.4.20170809.085847",
           .versionString = "3.0.4.4",
           .version = "4.4"},
      .cameras = 1,
      .links = 4,
      .scan = vexa::engine::ScanKind::Line,
      .colour = vexa::engine::CameraColour::Rgb,
      .dmaDataType = DMA_DATATYPE_RGB24},
     {.pixelFormat = &kRgb8,
      .format = &vexa::catalogue::area::kFormatColor24Only,
      .widthMin = 32,
      .widthStep = 16,
      .frameBufferBanks = 3,
      .mirrorMemories = 8,
      .pixelsPerMirrorWord = 16,
      .simulator = {.pixelsPerClock = 16, .maxPixelFrequency = 16 / 8e-9}}},
    {{.texts =
          {.name = "Grab1x4ScanMono8",
           .hapUid = "b83d2f60-5e19-4a7c-9d24-6f0e1c8a7b53",
           .bitstreamUid = "71e5b9a2-0c46-4f83-b6d1-9a3e27c58f04",
           .description =
               "BasicDesign with support of FlowDMA technology, 8 bit image processing, and lookup table "
               "for one CoaXPress grayscale line scan camera with 4 ports (25GB/s) and supported transfer "
               "speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
           .tags =
               "class=standard,family=acquisition,type=single,sensortype=line,color=gray,interface=cxp,lag=4",
           .versionStringDetail = "3.0.4.4.20170809.085734",
           .versionString = "3.0.4.4",
           .version = "4.4"},
      .cameras = 1,
      .links = 4,
      .scan = vexa::engine::ScanKind::Line,
      .colour = vexa::engine::CameraColour::Gray,
      .dmaDataType = DMA_DATATYPE_GRAY8},
     {.pixelFormat = &kMono8,
      .format = &kGray8Only,
      .widthMin = 64,
      .widthStep = 32,
      .frameBufferBanks = 2,
      .mirrorMemories = 4,
      .pixelsPerMirrorWord = 32,
      .simulator = {.pixelsPerClock = 20, .maxPixelFrequency = 2.5e9}}},
};

inline constexpr const Variant& kVariant = kVariants[VEXA_APPLET_VARIANT];
inline constexpr const vexa::engine::AppletDeclaration& kApplet = kVariant.applet;
inline constexpr const vexa::engine::line::LineDesign& kDesign = kVariant.design;

}  // namespace applet
