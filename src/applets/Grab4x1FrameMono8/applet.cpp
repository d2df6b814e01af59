// Applet Grab4x1FrameMono8: four gray 8-bit area-scan cameras with one CoaXPress link each. Its identity, its
// Info answers and the table row that drives the shared engine.
#include <cstddef>

#include "catalogue.h"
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

const InfoRow kInfo[] = {
    {GET_ISCAM_COLOR, InfoKind::Constant, 0},
    {GET_IS_SMART_DESIGN, InfoKind::Constant, 0},
    {GET_PNG_ICON, InfoKind::Icon},
    {GET_EMBEDDED_HAP, InfoKind::DesignImage},
    {GET_HAP_ID, InfoKind::Text, 0, c_HAP_UID},
    {GET_BITSTREAM_ID, InfoKind::Text, 0, c_BITSTREAM_UID},
    {GET_IS_ADVANCED_BASIC_DESIGN, InfoKind::Constant, 1},
    {GET_NR_OF_PORTS, InfoKind::Constant, 4},
    {GET_NR_OF_CAMS, InfoKind::Constant, 4},
    {GET_NR_OF_DMAS, InfoKind::Constant, 4},
    {GET_VERSION, InfoKind::Constant, 0x30000},
    {GET_HAP_NAME, InfoKind::Constant, 0},
    {GET_BOARD_TYPE, InfoKind::Constant, 2647},
    {GET_PX_TYPE, InfoKind::Constant, 0},
    {GET_IS_CUSTOM, InfoKind::Constant, 0},
    {GET_IS_AREA, InfoKind::Constant, 1},
    {GET_IS_MEDIUM, InfoKind::Constant, 0},
    {GET_IS_FULL, InfoKind::Constant, 0},
    {GET_INFO_DESCRIPTION, InfoKind::Text, 0,
     "BasicDesign with support of FlowDMA technology, 8 bit image processing and lookup table for four "
     "CoaXPress "
     "grayscale area scan cameras with 1 port (6.25GB/s) and supported transfer speed of CXP-1 (1.250 Gbps) "
     "to "
     "CXP-6 (6.250 Gbps)."},
    {GET_INFO_CATEGORY, InfoKind::Text, 0, "BasicDesigns:Area"},
    {GET_INFO_TAGS, InfoKind::Text, 0,
     "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1"},
    {GET_INFO_DEVICE_HANDLE, InfoKind::DeviceHandle},
    {GET_INFO_DESIGN_HANDLE, InfoKind::DesignHandle},
    {GET_INFO_FRIENDLY_NAME, InfoKind::Text, 0, "Grab4x1FrameMono8"},
    {GET_INFO_VERSIONSTRING, InfoKind::Text, 0, "3.0.2.4"},
    {GET_INFO_VERSIONSTRING_DETAIL, InfoKind::Text, 0, "3.0.2.4.20170809.083541"},
    {GET_INFO_RESOLVE_ENUM, InfoKind::ResolveEnum},
    {GET_INFO_NR_OF_PROCESSES, InfoKind::Constant, 4},
    {GET_INFO_NR_OF_PROCESS_CHANNELS, InfoKind::PerProcess, 1},
    {GET_INFO_NR_OF_PROCESS_CAMERAS, InfoKind::PerProcess, 1},
    {GET_INFO_PROCESS_CHANNEL_DMA, InfoKind::ProcessChannel},
    {GET_INFO_PROCESS_CAMERA_PORT, InfoKind::ProcessChannel},
    {GET_INFO_DMA_DIRECTION, InfoKind::PerDma, 1},
    {GET_INFO_DMA_DATATYPE, InfoKind::DmaDataType},
};

const AppletTraits kTraits{};

}  // namespace

std::span<const InfoRow> infoRows() {
    return kInfo;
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
        .initRoutine = vexa::engine::areaStartRoutine,
        .catalogue = &Grab4x1FrameMono8::catalogueTables(),
    };
    return table;
}
