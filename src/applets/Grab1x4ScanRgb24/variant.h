// The two applets built from these tables: Grab1x4ScanRgb24 (variant 0), one RGB line-scan camera with white
// balance and a lookup table per colour, and Grab1x4ScanMono8 (variant 1), the same camera in gray 8 bit with
// one lookup table. Both have one port on four links, the trigger and the board's digital I/O in design
// process 1, and differ in the texts and numbers below.
#pragma once

#include <cstdint>

#include "engine/applet_identity.h"
#include "vexa/applet_info.h"

namespace applet {

struct Variant {
    // Name, Info texts, versions, identity texts of design and bitstream, cameras, links, the camera's colour
    // (RGB: three lookup tables and the white balance; gray: one table) and the DMA's data type.
    vexa::engine::AppletDeclaration applet;
    // Line geometry: frame-buffer banks, line-mirror memories and the pixels of a mirror word; the width from
    // widthMin in steps of widthStep.
    int banks;
    uint32_t mirrorMemories;
    uint32_t pixelsPerMirrorWord;
    uint32_t widthMin;
    uint32_t widthStep;
    // Camera simulator: pixels per 8 ns clock and the fastest pixel rate (pixels per second).
    uint32_t pixelsPerClock;
    double maxPixelFrequency;
};

inline constexpr Variant kVariants[] = {
    {{.texts =
          {.name = "Grab1x4ScanRgb24",
           .hapUid = "4c6f1e3a-9b52-4d07-8e1f-2a7c93d05b16",
           .bitstreamUid = "e07a3c51-6d28-4b9f-a1e4-58c2f90b7d34",
           .description =
               "Basic Design with support of FlowDMA technology, 8 bit image processing (per color "
               "component), white balancing and lookup table for one CoaXPress RGB line scan camera with "
               "4 ports and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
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
     3,
     8,
     16,
     32,
     16,
     16,
     16 / 8e-9},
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
     2,
     4,
     32,
     64,
     32,
     20,
     2.5e9},
};

inline constexpr const Variant& kVariant = kVariants[VEXA_APPLET_VARIANT];
inline constexpr const vexa::engine::AppletDeclaration& kApplet = kVariant.applet;
inline constexpr bool kColour = kApplet.colour == vexa::engine::CameraColour::Rgb;

}  // namespace applet
