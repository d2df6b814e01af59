// Applet Grab1x2FrameMono12: one gray 12-bit area-scan camera on two CoaXPress links. Its identity texts and
// the facts its name spells, from which its counts, its design file's name and its catalogue's name follow;
// its design's numbers and choices (kDesign), from which its numbers for the handler families, its catalogue,
// lists, start values and table row follow (blocks/onecam).
#pragma once

#include "blocks/onecam/onecam_description.h"
#include "engine/applet_identity.h"
#include "handlers/value_tables.h"

namespace applet {

namespace onecam = vexa::engine::onecam;

inline constexpr vexa::engine::AppletDeclaration kApplet{
    .texts =
        {
            .name = "Grab1x2FrameMono12",
            .hapUid = "6c1e9a42-0d73-4f5b-a2c8-3b9e74f1d605",
            .bitstreamUid = "d29b5f07-8a41-4c6e-9e35-0b7f1a6c24e8",
            .description =
                "Basic Design with support of FlowDMA technology, 12 bit image processing, median noise "
                "filter, shading correction, dead pixel interpolation and lookup table for one CoaXPress "
                "grayscale area scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 "
                "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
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

// Its design: the gray shading path on the 12-bit scale with 16-bit coefficients, Mono8/10/12 cameras
// through the design's pixel-format selector, the 8-, 10- and 16-bit outputs, 12 pixels per clock.
inline constexpr onecam::OneCameraArea kDesign{
    .path = onecam::ImagePath::GrayShading,
    .pixelFormat = {"cxp_pixel_format_mono8_10_12", vexa::tables::cxp_pixel_format_mono8_10_12},
    .format = {"FormatGray10", vexa::tables::FormatGray10},
    .bits = 12,
    .simulator = onecam::pixelsPerClock(12),
    .designPaths = onecam::kPixelFormatSelectorPath | onecam::kOutputFormatPaths |
                   onecam::kFrameBufferXOffsetPaths | onecam::kBitAlignmentPath,
    .normalisationStep = 1.0 / 4096,
};

}  // namespace applet
