// Applet Grab1x4FrameMono10: one gray 10-bit area-scan camera on four CoaXPress links. Its identity texts and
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
            .name = "Grab1x4FrameMono10",
            .hapUid = "3f8d2b71-5c04-4e9a-b6d3-91a7e0c45f28",
            .bitstreamUid = "a7e41c93-2b6f-4d08-8c15-e2f9b3d06a74",
            .description =
                "Basic Design with support of FlowDMA technology, 10 bit image processing, shading "
                "correction, dead pixel interpolation and lookup table for one CoaXPress grayscale area "
                "scan camera with 4 ports (25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to "
                "CXP-6 (6.250 Gbps).",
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

// Its design: the gray shading path on the 10-bit scale with 16-bit coefficients, lines of 16288 pixels
// packed in the frame buffer in groups of 25 behind the region stage, 16 pixels per clock.
inline constexpr onecam::OneCameraArea kDesign{
    .path = onecam::ImagePath::GrayShading,
    .pixelFormat = {"cxp_pixel_format_mono10", vexa::tables::cxp_pixel_format_mono10},
    .format = {"FormatGray10", vexa::tables::FormatGray10},
    .bits = 10,
    .lineLimit = 16288,
    .roiPackUnit = 25,
    .simulator = onecam::pixelsPerClock(16),
    .designPaths = onecam::kOutputFormatPaths | onecam::kFrameBufferXOffsetPaths | onecam::kBitAlignmentPath,
    .normalisationStep = 1.0 / 4096,
};

}  // namespace applet
