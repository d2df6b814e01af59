// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras, one CoaXPress link each. Its identity texts
// and the facts its name spells, from which its counts, its design file's name and its catalogue's name
// follow.
#pragma once

#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab4x1FrameMono8",
            .hapUid = "5b0e2c1a-7d43-4f8e-9a61-3c2d8e4f7a10",
            .bitstreamUid = "c94f1d7e-2a5b-4e63-8f07-b1d6a39e5c28",
            .description =
                "BasicDesign with support of FlowDMA technology, 8 bit image processing and lookup table "
                "for four CoaXPress grayscale area scan cameras with 1 port (6.25GB/s) and supported "
                "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .tags =
                "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
            .versionStringDetail = "3.0.2.4.20170809.083541",
        },
    .cameras = 4,
    .links = 1,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8,
};

}  // namespace applet
