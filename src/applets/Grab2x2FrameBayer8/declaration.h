// Applet Grab2x2FrameBayer8: two Bayer 8-bit area-scan cameras, two CoaXPress links each. Its identity texts
// and the facts its name spells, from which its counts, its design file's name and its catalogue's name
// follow.
#pragma once

#include "blocks/area/area_catalogue.h"
#include "blocks/area/two_camera_design.h"
#include "engine/applet_identity.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab2x2FrameBayer8",
            .hapUid = "6c1e94b2-0d37-4f8a-9a25-3b7e5d81c4f0",
            .bitstreamUid = "e27a5f90-8b14-4c3d-b6e2-90f4a1d7c835",
            .description =
                "BasicDesign with support of FlowDMA technology, 8 bit image processing (per color "
                "component), white balancing and lookup table for two CoaXPress Bayer area scan cameras "
                "with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 "
                "Gbps).",
            .tags =
                "class=standard,family=acquisition,type=dual,sensortype=area,color=Bayer,interface=cxp,lag=2",
            .versionStringDetail = "3.0.2.4.20170809.082511",
        },
    .cameras = 2,
    .links = 2,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Bayer,
    .dmaDataType = DMA_DATATYPE_RGB24,
};

// Its design: the Bayer 8-bit formats and the 24-bit colour output.
inline constexpr EnumTable kPixelFormat{"cxp_pixel_format_bayer8", vexa::tables::cxp_pixel_format_bayer8};
inline constexpr vexa::engine::area::TwoCameraAreaDesign kDesign{
    .pixelFormat = &kPixelFormat,
    .format = &vexa::catalogue::area::kFormatColor24Only,
};

}  // namespace applet
