// Applet Grab2x2FrameMono8: two gray 8-bit area-scan cameras, two CoaXPress links each. Its identity texts
// and the facts its name spells, from which its counts, its design file's name and its catalogue's name
// follow.
#pragma once

#include "blocks/area/two_camera_design.h"
#include "engine/applet_identity.h"
#include "handlers/value_tables.h"

namespace applet {

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab2x2FrameMono8",
            .hapUid = "a3d5e817-46c2-4b9f-8e10-7c2f95d04b6e",
            .bitstreamUid = "1f8b2c6d-93e7-4a05-b4d8-e6a1c0397f52",
            .description =
                "BasicDesign with support of FlowDMA technology, 8 bit image processing, median noise "
                "filter, shading correction, dead pixel interpolation, and lookup table for two CoaXPress "
                "grayscale area scan cameras with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 "
                "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .tags =
                "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2",
            .versionStringDetail = "3.0.2.4.20170809.082620",
        },
    .cameras = 2,
    .links = 2,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8,
};

// Its design: the 8-bit gray formats; a shading coefficient buffer of 16384 x 8192 that follows the region
// (its x in units of 8 columns), on the 8-bit pixel scale with the normalisation value in steps of 1/64.
inline constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8", vexa::tables::cxp_pixel_format_mono8};
inline constexpr EnumTable kFormat{"FormatGray8Only", vexa::tables::FormatGray8Only};
inline constexpr vexa::engine::area::TwoCameraAreaDesign kDesign{
    .pixelFormat = &kPixelFormat,
    .format = &kFormat,
    .shading = {.windowColumns = 16384,
                .windowLines = 8192,
                .windowXUnit = 8,
                .scaleMax = 255,
                .normalisationStep = 0.015625},
};

}  // namespace applet
