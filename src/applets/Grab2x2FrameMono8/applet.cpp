// Applet Grab2x2FrameMono8: two gray 8-bit area-scan cameras with two CoaXPress links each, shading
// correction, dead-pixel interpolation and a noise filter; four pulse-form generators and four trigger
// outputs per camera, the trigger of both cameras in design process 2. Its identity, its
// numbers for the handler families and the table row that drives the shared engine.
#include "blocks/area/area_traits.h"
#include "blocks/standard_config_keys.h"
#include "blocks/start_routines.h"
#include "engine/applet_lists.h"

namespace applet {

namespace {

using namespace vexa::engine;

constexpr IdentityTexts kTexts{
    .name = "Grab2x2FrameMono8",
    .hapUid = "a3d5e817-46c2-4b9f-8e10-7c2f95d04b6e",
    .bitstreamUid = "1f8b2c6d-93e7-4a05-b4d8-e6a1c0397f52",
    .description =
        "BasicDesign with support of FlowDMA technology, 8 bit image processing, median noise "
        "filter, shading correction, dead pixel interpolation, and lookup table for two CoaXPress "
        "grayscale area scan cameras with 2 ports (12.5GB/s) and supported transfer speed of "
        "CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .tags = "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2",
    .versionStringDetail = "3.0.2.4.20170809.082620",
};

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8, DMA_DATATYPE_GRAY8};

AppletTraits makeTraits() {
    AppletTraits t = twoCameraAreaTraits("Grab2x2FrameMono8");
    t.image.shadingWindowColumns = 16384;  // the shading coefficient buffer follows the region
    t.image.shadingWindowLines = 8192;
    t.image.shadingWindowXUnit = 8;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable row() {
    AppletTable t =
        ownRow({.texts = kTexts, .nrOfPorts = 2, .dmaDataTypes = kDmaDataTypes, .traits = &kTraits});
    t.startSteps = kShadingAreaStart;
    t.afterPortLoad = keys::applyShadingAfterLoad;
    t.afterPortLoadGroup = LoadGroup::Shading;
    t.hasShading = true;  // coefficient store of the default shading layout (16384 x 8192, 8-bit)
    return t;
}

}  // namespace applet
