// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras with one CoaXPress link each. Its identity, its
// Info answers and the table row that drives the shared engine.
#include <cstddef>

#include "catalogue.h"
#include "engine/standard_info.h"
#include "engine/start_routines.h"
#include "tables.h"

extern const unsigned char rawHapData[];
extern const std::size_t rawHapDataSize;
extern const unsigned char appletIconData[];
extern const std::size_t appletIconDataSize;

// Identity texts of the embedded design and of its bitstream.
extern const char c_HAP_UID[] = "5b0e2c1a-7d43-4f8e-9a61-3c2d8e4f7a10";
extern const char c_BITSTREAM_UID[] = "c94f1d7e-2a5b-4e63-8f07-b1d6a39e5c28";

namespace Grab4x1FrameMono8 {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_GRAY8, DMA_DATATYPE_GRAY8, DMA_DATATYPE_GRAY8,
                                         DMA_DATATYPE_GRAY8};

const AppletTraits kTraits{};

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = standardInfoRows({
        .nrOfPorts = 4,
        .hapUid = c_HAP_UID,
        .bitstreamUid = c_BITSTREAM_UID,
        .description =
            "BasicDesign with support of FlowDMA technology, 8 bit image processing and lookup table "
            "for four CoaXPress grayscale area scan cameras with 1 port (6.25GB/s) and supported "
            "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        .tags = "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
        .friendlyName = "Grab4x1FrameMono8",
        .versionString = "3.0.2.4",
        .versionStringDetail = "3.0.2.4.20170809.083541",
    });
    return rows;
}

}  // namespace Grab4x1FrameMono8

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    static const AppletTable table{
        .name = "Grab4x1FrameMono8",
        .manufacturer = "Corvane GmbH",
        .version = "2.4",
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = 4,
        .nrOfProcesses = 4,
        .nrOfDmas = 4,
        .dmaDataTypes = Grab4x1FrameMono8::kDmaDataTypes,
        .traits = &Grab4x1FrameMono8::kTraits,
        .designImage = {rawHapData, rawHapDataSize},
        .icon = {appletIconData, appletIconDataSize},
        .info = Grab4x1FrameMono8::infoRows(),
        .designPaths = Grab4x1FrameMono8::designPaths(),
        .writes = Grab4x1FrameMono8::writeRows(),
        .reads = Grab4x1FrameMono8::readRows(),
        .configKeys = Grab4x1FrameMono8::configKeys(),
        .defaults = Grab4x1FrameMono8::defaultRows(),
        .initCache = nullptr,
        .startSteps = vexa::engine::kAreaStart,
        .catalogue = &Grab4x1FrameMono8::catalogueTables(),
    };
    return table;
}
