// Applet Grab1x2FrameMono12: one gray 12-bit area-scan camera on two CoaXPress links with shading correction
// of 16-bit coefficients, dead-pixel interpolation and a noise filter; four pulse-form generators and eight
// trigger outputs, the trigger in design process 1. Its identity, its numbers for the handler families and
// the table row that drives the shared engine.
#include "blocks/onecam/onecam_tables.h"
#include "blocks/onecam/onecam_traits.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab1x2FrameMono12",
    .hapUid = "6c1e9a42-0d73-4f5b-a2c8-3b9e74f1d605",
    .bitstreamUid = "d29b5f07-8a41-4c6e-9e35-0b7f1a6c24e8",
    .description =
        "Basic Design with support of FlowDMA technology, 12 bit image processing, median noise filter, "
        "shading correction, dead pixel interpolation and lookup table for one CoaXPress grayscale area "
        "scan camera with 2 ports (12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
        "(6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=2",
    .versionStringDetail = "3.0.2.4.20170809.085227",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8};

const AppletTraits kTraits = vexa::handlers::onecam::areaTraits("Grab1x2FrameMono12");

// The gain normalisation value starts at the largest value of the 12-bit scale.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = 4095.0;
}

}  // namespace

AppletTable row() {
    static const onecam::GrayAreaLists lists = onecam::grayAreaLists("Grab1x2FrameMono12.hap", 257, "Mono8");
    return onecam::grayAreaTable(
        {.identity = {.texts = kTexts,
                      .dmaDataTypes = kDmaDataTypes,
                      .traits = &kTraits,
                      .catalogue = &catalogueTables()},
         .initCache = initCache,
         .designPathOptions =
             onecam::kPixelFormatSelectorPath | onecam::kOutputFormatPaths | onecam::kShadingDesignPaths},
        lists);
}

}  // namespace applet
