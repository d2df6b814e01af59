// Applet Grab1x4FrameMono12: one gray 12-bit area-scan camera on four CoaXPress links whose design describes
// its output paths (8, 12 or 16 bits, with a dynamic bit shift and a custom right shift), a frame buffer that
// cuts the region by its parallelism, a camera simulator of 16 pixels per clock, four pulse-form generators
// and eight trigger outputs, the trigger in design process 1. Its identity, its Info answers, its numbers for
// the handler families and the table row that drives the shared engine.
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
extern const char c_HAP_UID[] = "5b0e9c27-81d4-4f3a-a26e-0c7d93b4e1f5";
extern const char c_BITSTREAM_UID[] = "d94a6f12-3e78-4c05-9b1d-72e8a0c5f3b6";

namespace Grab1x4FrameMono12 {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8_16};

const AppletTraits kTraits = vexa::handlers::onecam::outputPathTraits("Grab1x4FrameMono12");

// The camera sends 12-bit pixels.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 259;
}

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = standardInfoRows({
        .nrOfPorts = 1,
        .hapUid = c_HAP_UID,
        .bitstreamUid = c_BITSTREAM_UID,
        .description = "Basic Design with support of FlowDMA technology, 12 bit image processing and lookup "
                       "table for one "
                       "CoaXPress grayscale area scan camera with 4 ports (25 Gbps) and supported transfer "
                       "speed of CXP-1 "
                       "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .tags =
            "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
        .friendlyName = "Grab1x4FrameMono12",
        .versionString = "3.0.2.4",
        .versionStringDetail = "3.0.2.4.20170809.085459",
    });
    return rows;
}

}  // namespace Grab1x4FrameMono12

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    namespace onecam = vexa::engine::onecam;
    static const onecam::GrayAreaLists lists = onecam::outputPathGrayLists(
        "Grab1x4FrameMono12.hap", Grab1x4FrameMono12::parameterNames(), 259, "Mono12");
    static const AppletTable table = onecam::outputPathGrayTable(
        {
            .name = "Grab1x4FrameMono12",
            .dmaDataTypes = Grab1x4FrameMono12::kDmaDataTypes,
            .traits = &Grab1x4FrameMono12::kTraits,
            .designImage = {rawHapData, rawHapDataSize},
            .icon = {appletIconData, appletIconDataSize},
            .info = Grab1x4FrameMono12::infoRows(),
            .catalogue = &Grab1x4FrameMono12::catalogueTables(),
            .initCache = Grab1x4FrameMono12::initCache,
            .designPathOptions =
                onecam::kDynamicShiftPath | onecam::kOutputFormatPaths | onecam::kColumnRangePaths,
        },
        lists);
    return table;
}
