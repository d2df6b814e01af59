// Applet Grab1x4FrameMono12: one gray 12-bit area-scan camera on four CoaXPress links whose design describes
// its output paths (8, 12 or 16 bits, with a dynamic bit shift and a custom right shift), a frame buffer that
// cuts the region by its parallelism, a camera simulator of 16 pixels per clock, four pulse-form generators
// and eight trigger outputs, the trigger in design process 1. Its identity, its Info answers, its numbers for
// the handler families and the table row that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab1x4FrameMono12",
    .hapUid = "5b0e9c27-81d4-4f3a-a26e-0c7d93b4e1f5",
    .bitstreamUid = "d94a6f12-3e78-4c05-9b1d-72e8a0c5f3b6",
    .description =
        "Basic Design with support of FlowDMA technology, 12 bit image processing and lookup "
        "table for one "
        "CoaXPress grayscale area scan camera with 4 ports (25 Gbps) and supported transfer "
        "speed of CXP-1 "
        "(1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4",
    .versionStringDetail = "3.0.2.4.20170809.085459",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8_16};

const AppletTraits kTraits = vexa::handlers::onecam::outputPathTraits("Grab1x4FrameMono12");

// The camera sends 12-bit pixels.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 259;
}

}  // namespace

AppletTable row() {
    static const onecam::GrayAreaLists lists =
        onecam::outputPathGrayLists("Grab1x4FrameMono12.hap", parameterNames(), 259, "Mono12");
    return onecam::outputPathGrayTable(
        {.identity = {.texts = kTexts,
                      .dmaDataTypes = kDmaDataTypes,
                      .traits = &kTraits,
                      .catalogue = &catalogueTables()},
         .initCache = initCache,
         .designPathOptions =
             onecam::kDynamicShiftPath | onecam::kOutputFormatPaths | onecam::kColumnRangePaths},
        lists);
}

}  // namespace applet
