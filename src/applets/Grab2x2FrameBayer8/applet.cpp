// Applet Grab2x2FrameBayer8: two Bayer 8-bit area-scan cameras with two CoaXPress links each, white balance
// and a lookup table per colour; four pulse-form generators and four trigger outputs per camera, the trigger
// of both cameras in design process 2. Its identity, its numbers for the handler families
// and the table row that drives the shared engine.
#include "blocks/area/area_traits.h"
#include "blocks/start_routines.h"
#include "engine/applet_lists.h"
#include "handlers/colour/bayer.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab2x2FrameBayer8",
    .hapUid = "6c1e94b2-0d37-4f8a-9a25-3b7e5d81c4f0",
    .bitstreamUid = "e27a5f90-8b14-4c3d-b6e2-90f4a1d7c835",
    .description =
        "BasicDesign with support of FlowDMA technology, 8 bit image processing (per color component), "
        "white balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports "
        "(12.5GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=dual,sensortype=area,color=Bayer,interface=cxp,lag=2",
    .versionStringDetail = "3.0.2.4.20170809.082511",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_RGB24, DMA_DATATYPE_RGB24};

// The Bayer formats and the 24-bit colour output; the offsets carry the Bayer phase; one table per colour.
AppletTraits makeTraits() {
    AppletTraits t = twoCameraAreaTraits("Grab2x2FrameBayer8");
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_bayer8;
    t.image.outputFormats = vexa::tables::FormatColor24Only;
    t.image.offsetHook = vexa::handlers::colour::writeBayerPhase;
    t.image.lutChannels = kColourLut;
    return t;
}

const AppletTraits kTraits = makeTraits();

// The port's start values: BayerGR8 and the 24-bit colour output.
void initCache(PortCache& cache, int /*port*/) {
    vexa::handlers::colour::initBayerPort(cache);
}

}  // namespace

AppletTable row() {
    AppletTable t =
        ownRow({.texts = kTexts, .nrOfPorts = 2, .dmaDataTypes = kDmaDataTypes, .traits = &kTraits});
    t.initCache = initCache;
    t.startSteps = kAreaStart;
    // After a port's keys: the phase of the stored base phase and the offsets the load kept.
    t.afterPortLoad = vexa::handlers::colour::writeBayerPhase;
    return t;
}

}  // namespace applet
