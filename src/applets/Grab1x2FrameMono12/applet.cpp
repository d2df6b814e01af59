// Applet Grab1x2FrameMono12: one gray 12-bit area-scan camera on two CoaXPress links with shading correction
// of 16-bit coefficients, dead-pixel interpolation and a noise filter; four pulse-form generators and eight
// trigger outputs, the trigger in design process 1. Its identity, its Info answers, its numbers for the
// handler families and the table row that drives the shared engine.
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
extern const char c_HAP_UID[] = "6c1e9a42-0d73-4f5b-a2c8-3b9e74f1d605";
extern const char c_BITSTREAM_UID[] = "d29b5f07-8a41-4c6e-9e35-0b7f1a6c24e8";

namespace Grab1x2FrameMono12 {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8};

const AppletTraits kTraits = vexa::handlers::onecam::areaTraits("Grab1x2FrameMono12");

// The gain normalisation value starts at the largest value of the 12-bit scale.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = 4095.0;
}

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = standardInfoRows({
        .nrOfPorts = 1,
        .hapUid = c_HAP_UID,
        .bitstreamUid = c_BITSTREAM_UID,
        .description =
            "Basic Design with support of FlowDMA technology, 12 bit image processing, median noise filter, "
            "shading correction, dead pixel interpolation and lookup table for one CoaXPress grayscale area "
            "scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
            "(6.250 Gbps).",
        .tags =
            "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=2",
        .friendlyName = "Grab1x2FrameMono12",
        .versionString = "3.0.2.4",
        .versionStringDetail = "3.0.2.4.20170809.085227",
    });
    return rows;
}

}  // namespace Grab1x2FrameMono12

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    namespace onecam = vexa::engine::onecam;
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists("Grab1x2FrameMono12.hap", 257, "Mono8");
    static const AppletTable table = onecam::grayAreaTable(
        {
            .name = "Grab1x2FrameMono12",
            .dmaDataTypes = Grab1x2FrameMono12::kDmaDataTypes,
            .traits = &Grab1x2FrameMono12::kTraits,
            .designImage = {rawHapData, rawHapDataSize},
            .icon = {appletIconData, appletIconDataSize},
            .info = Grab1x2FrameMono12::infoRows(),
            .catalogue = &Grab1x2FrameMono12::catalogueTables(),
            .initCache = Grab1x2FrameMono12::initCache,
            .designPathOptions =
                onecam::kPixelFormatSelectorPath | onecam::kOutputFormatPaths | onecam::kShadingDesignPaths,
        },
        lists);
    return table;
}
