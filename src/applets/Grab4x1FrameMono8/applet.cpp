// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras with one CoaXPress link each. Its identity and
// the table row that drives the shared engine.
#include "blocks/start_routines.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab4x1FrameMono8",
    .hapUid = "5b0e2c1a-7d43-4f8e-9a61-3c2d8e4f7a10",
    .bitstreamUid = "c94f1d7e-2a5b-4e63-8f07-b1d6a39e5c28",
    .description =
        "BasicDesign with support of FlowDMA technology, 8 bit image processing and lookup table "
        "for four CoaXPress grayscale area scan cameras with 1 port (6.25GB/s) and supported "
        "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
    .versionStringDetail = "3.0.2.4.20170809.083541",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8, DMA_DATATYPE_GRAY8, DMA_DATATYPE_GRAY8,
                                         DMA_DATATYPE_GRAY8};

const AppletTraits kTraits{};

}  // namespace

AppletTable row() {
    AppletTable t =
        ownRow({.texts = kTexts, .nrOfPorts = 4, .dmaDataTypes = kDmaDataTypes, .traits = &kTraits});
    t.startSteps = kAreaStart;
    return t;
}

}  // namespace applet
