// The gray 12-bit line-scan applets Grab2x2ScanMono12 and Grab2x1ScanMono12: their declarations and their
// design. Both libraries are built from these sources (VEXA_APPLET_VARIANT 0 and 1); they differ only in the
// texts and numbers of their row in kVariants below.
#pragma once

#include <cstdint>

#include "blocks/line/line_design.h"
#include "engine/applet_identity.h"
#include "handlers/value_tables.h"

namespace applet {

// What the two applets differ in: their declaration (identity texts and links) and smallest width.
struct Variant {
    vexa::engine::AppletDeclaration applet;
    uint32_t widthMin;  // FG_WIDTH from this width; the x offset up to 16384 minus it
};
inline constexpr Variant kVariants[] = {
    {
        .applet =
            {
                .texts =
                    {
                        .name = "Grab2x2ScanMono12",
                        .hapUid = "3f8a2c61-5b7e-4d09-9c14-7e2b6a0d8f35",
                        .bitstreamUid = "8b0e4f27-61d3-4a95-b7c8-2d5f9e13a6c0",
                        .description =
                            "Basic Design with support of FlowDMA technology, 12 bit image processing and "
                            "lookup table for two CoaXPress grayscale line scan cameras with 2 ports and "
                            "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=dual,sensortype=line,color=gray,"
                                "interface=cxp,lag=2",
                        .versionStringDetail = "3.0.2.4.20170809.082732",
                        .versionString = "3.0.2.4",
                        .version = "2.4",
                    },
                .cameras = 2,
                .links = 2,
                .scan = vexa::engine::ScanKind::Line,
                .colour = vexa::engine::CameraColour::Gray,
                .dmaDataType = DMA_DATATYPE_GRAY8,
            },
        .widthMin = 32,
    },
    {
        .applet =
            {
                .texts =
                    {
                        .name = "Grab2x1ScanMono12",
                        .hapUid = "a47d0e93-2c6b-48f1-b5a2-19e8c3f7d406",
                        .bitstreamUid = "5e19c3a8-7f20-4b6d-8e41-c09a2d7b53f1",
                        .description =
                            "Basic Design with support of FlowDMA technology, 12 bit image processing and "
                            "lookup table for two CoaXPress grayscale line scan cameras with 1 port and "
                            "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
                        .tags = "class=standard,family=acquisition,type=dual,sensortype=line,color=gray,"
                                "interface=cxp,lag=1",
                        .versionStringDetail = "3.0.2.3.20170809.082424",
                        .versionString = "3.0.2.3",
                        .version = "2.3",
                    },
                .cameras = 2,
                .links = 1,
                .scan = vexa::engine::ScanKind::Line,
                .colour = vexa::engine::CameraColour::Gray,
                .dmaDataType = DMA_DATATYPE_GRAY8,
            },
        .widthMin = 16,
    },
};
inline constexpr const Variant& kVariant = kVariants[VEXA_APPLET_VARIANT];
inline constexpr const vexa::engine::AppletDeclaration& kApplet = kVariant.applet;

// Their design: Mono8/10/12 through the 12-bit selectors and the output in 8, 10, 12 or 16 bits; the line in
// steps of 16, two frame-buffer banks and four line-mirror memories of 16 pixels a word; the simulator at 12
// pixels per 8 ns clock.
inline constexpr EnumTable kPixelFormat{"cxp_pixel_format_mono8_10_12",
                                        vexa::tables::cxp_pixel_format_mono8_10_12};
inline constexpr EnumTable kFormat{"FormatGray8_10_12_16", vexa::tables::FormatGray8_10_12_16};
inline constexpr vexa::engine::line::LineDesign kDesign{
    .pixelFormat = &kPixelFormat,
    .format = &kFormat,
    .grayFormatSelectors = true,
    .widthMin = kVariant.widthMin,
    .widthStep = 16,
    .frameBufferBanks = 2,
    .mirrorMemories = 4,
    .pixelsPerMirrorWord = 16,
    .simulator = {.pixelsPerClock = 12, .maxPixelFrequency = 1.5e9},
};

}  // namespace applet
