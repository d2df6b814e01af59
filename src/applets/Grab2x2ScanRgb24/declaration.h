// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras, two CoaXPress links each. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow.
#pragma once

#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab2x2ScanRgb24",
            .hapUid = "3b9f27d4-6a18-4e05-b7c2-d40e85a1f963",
            .bitstreamUid = "a5c04e81-2f7b-4d96-8e13-67b9d2f0c4a8",
            .description = "Basic Design with support of FlowDMA technology, 8 bit image processing (per "
                           "color component) and "
                           "lookup table for two CoaXPress RGB line scan cameras with 2 ports and supported "
                           "transfer speed of "
                           "CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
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

}  // namespace applet
