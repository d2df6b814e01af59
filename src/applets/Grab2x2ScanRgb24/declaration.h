// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras, two CoaXPress links each. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow.
#pragma once

#include "blocks/area/area_catalogue.h"
#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab2x2ScanRgb24",
            .hapUid = "3b9f27d4-6a18-4e05-b7c2-d40e85a1f963",
            .bitstreamUid = "a5c04e81-2f7b-4d96-8e13-67b9d2f0c4a8",
            .description =
                "Basic Design with support of FlowDMA technology, 8 bit image processing (per color "
                "component) and lookup table for two CoaXPress RGB line scan cameras with 2 ports and "
                "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .tags =
                "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2",
            .versionStringDetail = "3.0.2.4.20170809.082825",
        },
    .cameras = 2,
    .links = 2,
    .scan = vexa::engine::ScanKind::Line,
    .colour = vexa::engine::CameraColour::Rgb,
    .dmaDataType = DMA_DATATYPE_RGB24,
};

// Its design: RGB8 and the 24-bit colour output; the line from 8 pixels in steps of 4, one frame-buffer bank
// and two line-mirror memories of 4 pixels a word; the simulator at 4 pixels per 8 ns clock.
inline constexpr EnumTable kPixelFormat{"cxp_pixel_format_rgb8", vexa::tables::cxp_pixel_format_rgb8};
inline constexpr vexa::engine::line::LineDesign kDesign{
    .pixelFormat = &kPixelFormat,
    .format = &vexa::catalogue::area::kFormatColor24Only,
    .widthMin = 8,
    .widthStep = 4,
    .frameBufferBanks = 1,
    .mirrorMemories = 2,
    .pixelsPerMirrorWord = 4,
    .simulator = {.pixelsPerClock = 4, .maxPixelFrequency = 4 / 8e-9},  // just below 5e8
};

}  // namespace applet
