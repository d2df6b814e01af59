// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras with one CoaXPress link each, two pulse-form
// generators and two trigger outputs per camera, the trigger of all cameras in design process 4. Its
// identity, its numbers for the handler families and the table row that drives the shared engine.
#include "blocks/area/gray_area_tables.h"
#include "engine/applet_lists.h"
#include "tables.h"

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

// The families' default numbers are this design's (the trigger in process 4 with ports 1 to 3 able to follow
// port 0, the two-generator output selections, an 8-bit region from 16 x 1 pixels); its trigger's shape.
AppletTraits makeTraits() {
    AppletTraits t;
    t.trigger.nrOfPulseFormGenerators = kTrigger.pulseFormGenerators;
    t.trigger.nrOfTriggerOutputs = kTrigger.triggerOutputs;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable row() {
    static const area::GrayAreaLists lists =
        area::grayAreaLists("Grab4x1FrameMono8.hap", catalogueTables().names, kTrigger);
    return area::grayAreaTable({.texts = kTexts,
                                .nrOfPorts = 4,
                                .dmaDataTypes = kDmaDataTypes,
                                .traits = &kTraits,
                                .catalogue = &catalogueTables()},
                               lists);
}

}  // namespace applet
