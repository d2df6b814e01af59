// Applet Grab1x4FrameMono8: one gray 8-bit area-scan camera on four CoaXPress links. Its identity texts and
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
            .name = "Grab1x4FrameMono8",
            .hapUid = "5b72e0c9-4a18-4f3d-9d61-c8e2047b39a5",
            .bitstreamUid = "e03d6a58-71bc-4f92-a4e7-2d95c18b7f03",
            .description =
                "Basic Design with support of FlowDMA technology, 8 bit image processing, median noise "
                "filter, shading correction, dead pixel interpolation and lookup table for one CoaXPress "
                "grayscale area scan camera with 4 ports (25GB/s) and supported transfer speed of CXP-1 "
                "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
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

// Its design: the gray shading path on the 8-bit scale with 8-bit coefficients (shading windows in units of
// 16 columns), one camera format and one output format (no selectors, no alignment register), regions at
// least 64 pixels wide in steps of 32, 20 pixels per clock.
inline constexpr onecam::OneCameraArea kDesign{
    .path = onecam::ImagePath::GrayShading,
    .pixelFormat = {"cxp_pixel_format_mono8", vexa::tables::cxp_pixel_format_mono8},
    .format = {"FormatGray8Only", vexa::tables::FormatGray8Only},
    .bits = 8,
    .widthMin = 64,
    .widthStep = 32,
    .simulator = kTwentyPixelsPerClock,
    .designPaths = onecam::kFrameBufferXOffsetPaths,
    .shadingCoefficientBits = 8,
    .shadingWindowXUnit = 16,
    .normalisationStep = 1.0 / 64,
};

}  // namespace applet
