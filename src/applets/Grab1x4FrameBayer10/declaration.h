// The declarations of the one-camera Bayer applets Grab1x4FrameBayer10 and Grab1x2FrameBayer12: their
// identity texts and the facts their names spell, and their designs' numbers and choices (kDesign), from
// which their numbers for the handler families, catalogue, lists, start values and table rows follow
// (blocks/onecam). Both libraries are built from this folder (VEXA_APPLET_VARIANT 0 and 1); they differ only
// in their row of kVariants below.
#pragma once

#include "blocks/onecam/onecam_description.h"
#include "engine/applet_identity.h"
#include "handlers/simulator_family.h"
#include "handlers/value_tables.h"

namespace applet {

namespace onecam = vexa::engine::onecam;

struct Variant {
    vexa::engine::AppletDeclaration applet;
    onecam::OneCameraArea area;
};

inline constexpr Variant kVariants[] = {
    {
        .applet =
            {
                .texts =
                    {
                        .name = "Grab1x4FrameBayer10",
                        .hapUid = "07c7d418-918f-4ecf-b69e-0889662a2bfd",
                        .bitstreamUid = "ca55d13a-7582-4445-8db2-9fbdaeb333b1",
                        .description =
                            "Basic Design with support of FlowDMA technology, 10 bit image processing (per "
                            "color component), white balancing and lookup table for one CoaXPress Bayer "
                            "area scan camera with 4 ports (25GB/s) and supported transfer speed of CXP-1 "
                            "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,"
                                "interface=cxp,lag=4",
                        .versionStringDetail = "3.0.2.4.20170809.085319",
                        .versionString = "3.0.2.4",
                        .version = "2.4",
                    },
                .cameras = 1,
                .links = 4,
                .scan = vexa::engine::ScanKind::Area,
                .colour = vexa::engine::CameraColour::Bayer,
                .dmaDataType = DMA_DATATYPE_RGB24,
            },
        // 8- or 10-bit pixels through the design's 10-bit switch; lines of 16368 pixels, packed in the frame
        // buffer in groups of 25 behind the region stage; 20 pixels per clock.
        .area =
            {
                .path = onecam::ImagePath::Bayer,
                .pixelFormat = {"cxp_pixel_format_bayer8_10", vexa::tables::cxp_pixel_format_bayer8_10},
                .bits = 10,
                .lineLimit = 16368,
                .roiPackUnit = 25,
                .simulator = kTwentyPixelsPerClock,
                .designPaths = onecam::kTo10BitSwitchPath | onecam::kOutputFormatPaths |
                               onecam::kFrameBufferXOffsetPaths | onecam::kBitAlignmentPath,
            },
    },
    {
        .applet =
            {
                .texts =
                    {
                        .name = "Grab1x2FrameBayer12",
                        .hapUid = "a9593887-2d29-4731-82de-fdc8aa60ceac",
                        .bitstreamUid = "a4fdb219-7034-4fd0-bf01-ba26be7a8dea",
                        .description =
                            "Basic Design with support of FlowDMA technology, 12 bit image processing (per "
                            "color component), white balancing and lookup table for one CoaXPress Bayer "
                            "area scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 "
                            "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=Bayer,"
                                "interface=cxp,lag=2",
                        .versionStringDetail = "3.0.2.3.20170809.085134",
                        .versionString = "3.0.2.3",
                        .version = "2.3",
                    },
                .cameras = 1,
                .links = 2,
                .scan = vexa::engine::ScanKind::Area,
                .colour = vexa::engine::CameraColour::Bayer,
                .dmaDataType = DMA_DATATYPE_RGB24,
            },
        // 8-, 10- or 12-bit pixels through the design's 12-bit selector; 12 pixels per clock.
        .area =
            {
                .path = onecam::ImagePath::Bayer,
                .pixelFormat = {"cxp_pixel_format_bayer8_10_12", vexa::tables::cxp_pixel_format_bayer8_10_12},
                .bits = 12,
                .simulator = onecam::pixelsPerClock(12),
                .designPaths = onecam::kPixelFormatSelectorPath | onecam::kOutputFormatPaths |
                               onecam::kFrameBufferXOffsetPaths | onecam::kBitAlignmentPath,
            },
    },
};
// The row this library is built with (copies, so that the description is a whole constant of its own).
inline constexpr vexa::engine::AppletDeclaration kApplet = kVariants[VEXA_APPLET_VARIANT].applet;
inline constexpr onecam::OneCameraArea kDesign = kVariants[VEXA_APPLET_VARIANT].area;

}  // namespace applet
