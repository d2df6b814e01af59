// Applets Grab1x4ScanRgb24 and Grab1x4ScanMono8: one line-scan camera with four CoaXPress links, the line
// trigger and ExSync, shaft encoder, image trigger and flash in its process, the board's digital I/O in
// design process 1. Their identity, their Info answers, their numbers for the handler families and the table
// row that drives the shared engine. The numbers are those of the two-camera line-scan applets with one port
// and the variant's line geometry and simulator speed.
#include "engine/embedded_files.h"
#include "engine/line_traits.h"
#include "engine/standard_info.h"
#include "engine/start_routines.h"
#include "tables.h"
#include "variant.h"

namespace Grab1x4Scan {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {kVariant.dmaDataType};

AppletTraits makeTraits() {
    AppletTraits t = twoCameraLineTraits(kVariant.name);
    t.nrOfPorts = 1;
    t.trigger.triggerProcess = 1;
    t.image.roiWidthMin = kVariant.widthMin;
    t.image.roiWidthStep = kVariant.widthStep;
    t.image.roiXOffsetStep = kVariant.widthStep;
    t.image.frameBufferBanks = kVariant.banks;
    t.line.mirrorMemories = kVariant.mirrorMemories;
    t.line.pixelsPerMirrorWord = kVariant.pixelsPerMirrorWord;
    t.simulator.pixelsPerClock = kVariant.pixelsPerClock;
    t.simulator.maxPixelFrequency = kVariant.maxPixelFrequency;
    if constexpr (kColour)
        useRgbLinePath(t);
    return t;
}

const AppletTraits kTraits = makeTraits();

// Start values in which the port differs from the families' defaults: the variant's pixel and output
// format and the simulator in line-rate mode.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = kVariant.pixelFormat;
    cache.FG_FORMAT = kVariant.format;
    cache.FG_CAMERASIMULATOR_SELECT_MODE = 1;
}

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = standardInfoRows({
        .nrOfPorts = 1,
        .colour = kColour,
        .scan = ScanKind::Line,
        .hapUid = kVariant.hapUid,
        .bitstreamUid = kVariant.bitstreamUid,
        .description = kVariant.description,
        .tags = kVariant.tags,
        .friendlyName = kVariant.name,
        .versionString = "3.0.4.4",
        .versionStringDetail = kVariant.versionStringDetail,
    });
    return rows;
}

}  // namespace Grab1x4Scan

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    using namespace Grab1x4Scan;
    static const AppletTable table{
        .name = kVariant.name,
        .manufacturer = "Corvane GmbH",
        .version = "4.4",
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = 1,
        .nrOfProcesses = 1,
        .nrOfDmas = 1,
        .dmaDataTypes = kDmaDataTypes,
        .traits = &kTraits,
        .designImage = embeddedDesign(),
        .icon = embeddedIcon(),
        .info = infoRows(),
        .designPaths = designPaths(),
        .writes = writeRows(),
        .reads = readRows(),
        .configKeys = configKeys(),
        .defaults = defaultRows(),
        .initCache = initCache,
        .startSteps = kLineStart,
        .catalogue = &catalogueTables(),
        .flagBit0 = FlagBit0::Refused,
    };
    return table;
}
