// Applet Grab1x4FrameMono10: one gray 10-bit area-scan camera on four CoaXPress links with shading correction
// of 16-bit coefficients on the 10-bit scale, dead-pixel interpolation and a noise filter; frame buffer lines
// packed in groups of 25 pixels behind a region-of-interest stage; a camera simulator of 16 pixels per clock;
// four pulse-form generators and eight trigger outputs, the trigger in design process 1. Its identity, its
// Info answers, its numbers for the handler families and the table row that drives the shared engine.
#include <cstddef>

#include "engine/onecam_tables.h"
#include "engine/standard_info.h"
#include "handlers/onecam/onecam_traits.h"
#include "tables.h"

extern const unsigned char rawHapData[];
extern const std::size_t rawHapDataSize;
extern const unsigned char appletIconData[];
extern const std::size_t appletIconDataSize;

// Identity texts of the embedded design and of its bitstream.
extern const char c_HAP_UID[] = "3f8d2b71-5c04-4e9a-b6d3-91a7e0c45f28";
extern const char c_BITSTREAM_UID[] = "a7e41c93-2b6f-4d08-8c15-e2f9b3d06a74";

namespace Grab1x4FrameMono10 {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8_16};

AppletTraits makeTraits() {
    AppletTraits t = vexa::handlers::onecam::areaTraits("Grab1x4FrameMono10");
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_mono10;
    t.image.pixelFormatSelect = {};  // the design has one camera format: the setter only caches
    t.image.pixelDepth = 10;
    t.image.lutSize = 1024;
    t.image.lutBits = 10;
    t.image.processingGainMax = 1024.0;
    // Lines of 16288 pixels, packed in the frame buffer in groups of 25.
    t.image.roiWidthLimit = 16288;
    t.image.roiPackUnit = 25;
    t.simulator.pixelsPerClock = 16;
    t.simulator.maxPixelFrequency = 16 / 8e-9;
    // Offsets with 6 fraction bits on the 10-bit scale.
    t.shading.layout.offsetPrecision = 6;
    t.shading.layout.scaleBits = 10;
    return t;
}

const AppletTraits kTraits = makeTraits();

// The camera sends 10-bit pixels; the gain normalisation value starts at the top of the 10-bit scale.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 258;
    cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = 1023.0;
}

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = standardInfoRows({
        .nrOfPorts = 1,
        .hapUid = c_HAP_UID,
        .bitstreamUid = c_BITSTREAM_UID,
        .description =
            "Basic Design with support of FlowDMA technology, 10 bit image processing, shading correction, "
            "dead pixel interpolation and lookup table for one CoaXPress grayscale area scan camera with 4 "
            "ports (25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .tags =
            "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
        .friendlyName = "Grab1x4FrameMono10",
        .versionString = "3.0.2.4",
        .versionStringDetail = "3.0.2.4.20170809.085407",
    });
    return rows;
}

}  // namespace Grab1x4FrameMono10

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    namespace onecam = vexa::engine::onecam;
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists("Grab1x4FrameMono10.hap", 258, "Mono10");
    static const AppletTable table = onecam::grayAreaTable(
        {
            .name = "Grab1x4FrameMono10",
            .dmaDataTypes = Grab1x4FrameMono10::kDmaDataTypes,
            .traits = &Grab1x4FrameMono10::kTraits,
            .designImage = {rawHapData, rawHapDataSize},
            .icon = {appletIconData, appletIconDataSize},
            .info = Grab1x4FrameMono10::infoRows(),
            .catalogue = &Grab1x4FrameMono10::catalogueTables(),
            .initCache = Grab1x4FrameMono10::initCache,
            .designPathOptions =
                onecam::kPackedRoiPaths | onecam::kOutputFormatPaths | onecam::kShadingDesignPaths,
        },
        lists);
    return table;
}
