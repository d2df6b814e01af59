// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras with two CoaXPress links each, white balance and
// a lookup table per colour; the line trigger and ExSync, shaft encoder, image trigger and flash of each
// camera in its own process, the board's digital I/O in design process 2. Its identity, its Info answers,
// its numbers for the handler families and the table row that drives the shared engine.
#include "blocks/area/area_traits.h"
#include "blocks/line/line_traits.h"
#include "blocks/start_routines.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab2x2ScanRgb24",
    .hapUid = "3b9f27d4-6a18-4e05-b7c2-d40e85a1f963",
    .bitstreamUid = "a5c04e81-2f7b-4d96-8e13-67b9d2f0c4a8",
    .description =
        "Basic Design with support of FlowDMA technology, 8 bit image processing (per color component) and "
        "lookup table for two CoaXPress RGB line scan cameras with 2 ports and supported transfer speed of "
        "CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2",
    .versionStringDetail = "3.0.2.4.20170809.082825",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_RGB24, DMA_DATATYPE_RGB24};

// RGB8 only and the 24-bit colour output; one table per colour; the white balance of the RGB designs.
AppletTraits makeTraits() {
    AppletTraits t = twoCameraLineTraits("Grab2x2ScanRgb24");
    useRgbLinePath(t);
    return t;
}

const AppletTraits kTraits = makeTraits();

// Start values in which an RGB line-scan port differs from the families' defaults: RGB8, the 24-bit colour
// output and the simulator in line-rate mode.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 1025;
    cache.FG_FORMAT = 2;
    cache.FG_CAMERASIMULATOR_SELECT_MODE = 1;
}

}  // namespace

AppletTable row() {
    AppletTable t = ownRow({.texts = kTexts,
                            .nrOfPorts = 2,
                            .colour = true,
                            .scan = ScanKind::Line,
                            .dmaDataTypes = kDmaDataTypes,
                            .traits = &kTraits});
    t.initCache = initCache;
    t.startSteps = kLineStart;
    return t;
}

}  // namespace applet
