// Applet Grab1x4FrameMono12: one gray 12-bit area-scan camera on four CoaXPress links. Its identity texts and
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
            .name = "Grab1x4FrameMono12",
            .hapUid = "5b0e9c27-81d4-4f3a-a26e-0c7d93b4e1f5",
            .bitstreamUid = "d94a6f12-3e78-4c05-9b1d-72e8a0c5f3b6",
            .description =
                "Basic Design with support of FlowDMA technology, 12 bit image processing and lookup table "
                "for one CoaXPress grayscale area scan camera with 4 ports (25 Gbps) and supported transfer "
                "speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
            .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,"
                    "lag=4",
            .versionStringDetail = "3.0.2.4.20170809.085459",
        },
    .cameras = 1,
    .links = 4,
    .scan = vexa::engine::ScanKind::Area,
    .colour = vexa::engine::CameraColour::Gray,
    .dmaDataType = DMA_DATATYPE_GRAY8_16,
};

// Its design: the gray path whose output paths the design describes, a Mono12 camera, the 8-, 12- and
// 16-bit outputs, 16 pixels per clock.
inline constexpr onecam::OneCameraArea kDesign{
    .path = onecam::ImagePath::GrayOutputPaths,
    .pixelFormat = {"cxp_pixel_format_mono12", vexa::tables::cxp_pixel_format_mono12},
    .format = {"FormatGray8_12_16", vexa::tables::FormatGray8_12_16},
    .bits = 12,
    .simulator = onecam::pixelsPerClock(16),
    .designPaths = onecam::kOutputFormatPaths,
};

}  // namespace applet
