// The tables of the one-camera Bayer applets Grab1x4FrameBayer10 and Grab1x2FrameBayer12 that are their own;
// their lists are the one-camera Bayer blocks. Both libraries are built from these sources
// (VEXA_APPLET_VARIANT 0 and 1); they differ only in the texts and numbers of their row in kVariants below.
#pragma once

#include <cstdint>
#include <span>

#include "blocks/onecam/onecam_tables.h"
#include "catalogue/catalogue_tables.h"
#include "engine/applet_identity.h"
#include "engine/applet_lists.h"
#include "engine/applet_table.h"
#include "handlers/colour/colour_family.h"
#include "handlers/simulator_family.h"
#include "handlers/value_tables.h"

namespace applet {

// What the two applets differ in.
struct Variant {
    vexa::engine::AppletDeclaration applet;
    EnumTable pixelFormat;                            // the camera's Bayer formats
    vexa::handlers::colour::DepthSelect depthSelect;  // the design's selector of the camera's depth
    uint32_t lutBits;                                 // bits of each colour table (and of its entries' count)
    uint32_t lineLimit;                               // x offset + width
    uint32_t roiPackUnit;                             // pixels per group of a packed line (0: not packed)
    SimulatorTraits simulator;
    vexa::engine::PathOptions pathOptions;  // the optional design paths of the design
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
                        .description = "Basic Design with support of FlowDMA technology, 10 bit image "
                                       "processing (per color "
                                       "component), white balancing and lookup table for one CoaXPress Bayer "
                                       "area scan camera "
                                       "with 4 ports (25GB/s) and supported transfer speed of CXP-1 (1.250 "
                                       "Gbps) to CXP-6 "
                                       "(6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,"
                                "interface="
                                "cxp,lag=4",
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
        .pixelFormat = {"cxp_pixel_format_bayer8_10", vexa::tables::cxp_pixel_format_bayer8_10},
        .depthSelect = vexa::handlers::colour::kTo10BitSelect,
        .lutBits = 10,
        // Lines of 16368 pixels, packed in the frame buffer in groups of 25 behind the region stage.
        .lineLimit = 16368,
        .roiPackUnit = 25,
        .simulator = kTwentyPixelsPerClock,
        .pathOptions = vexa::engine::onecam::kTo10BitSwitchPath | vexa::engine::onecam::kPackedRoiPaths,
    },
    {
        .applet =
            {
                .texts =
                    {
                        .name = "Grab1x2FrameBayer12",
                        .hapUid = "a9593887-2d29-4731-82de-fdc8aa60ceac",
                        .bitstreamUid = "a4fdb219-7034-4fd0-bf01-ba26be7a8dea",
                        .description = "Basic Design with support of FlowDMA technology, 12 bit image "
                                       "processing (per color "
                                       "component), white balancing and lookup table for one CoaXPress Bayer "
                                       "area scan camera "
                                       "with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 "
                                       "Gbps) to CXP-6 "
                                       "(6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=Bayer,"
                                "interface="
                                "cxp,lag=2",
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
        .pixelFormat = {"cxp_pixel_format_bayer8_10_12", vexa::tables::cxp_pixel_format_bayer8_10_12},
        .depthSelect = vexa::handlers::colour::k12BitSelect,
        .lutBits = 12,
        .lineLimit = 16384,
        .roiPackUnit = 0,
        // 12 pixels per 8 ns clock.
        .simulator = {.pixelsPerClock = 12, .maxPixelFrequency = 1.5e9},
        .pathOptions = vexa::engine::onecam::kPixelFormatSelectorPath,
    },
};
inline constexpr const Variant& kVariant = kVariants[VEXA_APPLET_VARIANT];
inline constexpr const vexa::engine::AppletDeclaration& kApplet = kVariant.applet;

}  // namespace applet
