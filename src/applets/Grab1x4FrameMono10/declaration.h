// Applet Grab1x4FrameMono10: one gray 10-bit area-scan camera on four CoaXPress links. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow.
#pragma once

#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab1x4FrameMono10",
            .hapUid = "3f8d2b71-5c04-4e9a-b6d3-91a7e0c45f28",
            .bitstreamUid = "a7e41c93-2b6f-4d08-8c15-e2f9b3d06a74",
            .description =
                "Basic Design with support of FlowDMA technology, 10 bit image processing, shading "
                "correction, "
                "dead pixel interpolation and lookup table for one CoaXPress grayscale area scan camera with "
                "4 "
                "ports (25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,"
                    "lag=4",
            .versionStringDetail = "3.0.2.4.20170809.085407",
        },
    .cameras = 1,
    .links = 4,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8_16,
};

}  // namespace applet
