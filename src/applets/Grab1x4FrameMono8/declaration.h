// Applet Grab1x4FrameMono8: one gray 8-bit area-scan camera on four CoaXPress links. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow.
#pragma once

#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab1x4FrameMono8",
            .hapUid = "5b72e0c9-4a18-4f3d-9d61-c8e2047b39a5",
            .bitstreamUid = "e03d6a58-71bc-4f92-a4e7-2d95c18b7f03",
            .description = "Basic Design with support of FlowDMA technology, 8 bit image processing, median "
                           "noise filter, "
                           "shading correction, dead pixel interpolation and lookup table for one CoaXPress "
                           "grayscale area "
                           "scan camera with 4 ports (25GB/s) and supported transfer speed of CXP-1 (1.250 "
                           "Gbps) to CXP-6 "
                           "(6.250 Gbps).",
            .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,"
                    "lag=4",
            .versionStringDetail = "3.0.2.4.20170809.085549",
        },
    .cameras = 1,
    .links = 4,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8,
};

}  // namespace applet
