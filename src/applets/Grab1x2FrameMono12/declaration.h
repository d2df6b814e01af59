// Applet Grab1x2FrameMono12: one gray 12-bit area-scan camera on two CoaXPress links. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow.
#pragma once

#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab1x2FrameMono12",
            .hapUid = "6c1e9a42-0d73-4f5b-a2c8-3b9e74f1d605",
            .bitstreamUid = "d29b5f07-8a41-4c6e-9e35-0b7f1a6c24e8",
            .description = "Basic Design with support of FlowDMA technology, 12 bit image processing, median "
                           "noise filter, "
                           "shading correction, dead pixel interpolation and lookup table for one CoaXPress "
                           "grayscale area "
                           "scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 "
                           "Gbps) to CXP-6 "
                           "(6.250 Gbps).",
            .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,"
                    "lag=2",
            .versionStringDetail = "3.0.2.4.20170809.085227",
        },
    .cameras = 1,
    .links = 2,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8,
};

}  // namespace applet
