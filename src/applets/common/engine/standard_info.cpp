// Info answer rows built from an applet's numbers.
#include "standard_info.h"

namespace vexa::engine {

// Builds the whole answer table in one braced list; rows that name only their kind (icon, design
// image, handles, enumeration names, process channel and DMA data type) take the InfoRow defaults
// for number and text.
std::vector<InfoRow> standardInfoRows(const InfoNumbers& info) {
    // One count answers ports, cameras, DMA channels and processes alike: with nrOfPorts 2 all
    // four rows give 2, and each process reports one channel and one camera.
    const int n = info.nrOfPorts;
    // Any scan other than Area counts as line scan: ScanKind::Line gives GET_IS_AREA 0 and the
    // category "BasicDesigns:Line", Area gives 1 and "BasicDesigns:Area".
    const bool area = info.scan == ScanKind::Area;
    // The colour flag becomes 1 or 0; the version, board type and feature flags are fixed numbers,
    // the same for every applet.
    return {
        {GET_ISCAM_COLOR, InfoKind::Constant, info.colour ? 1 : 0},
        {GET_IS_SMART_DESIGN, InfoKind::Constant, 0},
        {GET_PNG_ICON, InfoKind::Icon},
        {GET_EMBEDDED_HAP, InfoKind::DesignImage},
        {GET_HAP_ID, InfoKind::Text, 0, info.hapUid},
        {GET_BITSTREAM_ID, InfoKind::Text, 0, info.bitstreamUid},
        {GET_IS_ADVANCED_BASIC_DESIGN, InfoKind::Constant, 1},
        {GET_NR_OF_PORTS, InfoKind::Constant, n},
        {GET_NR_OF_CAMS, InfoKind::Constant, n},
        {GET_NR_OF_DMAS, InfoKind::Constant, n},
        {GET_VERSION, InfoKind::Constant, 0x30000},
        {GET_HAP_NAME, InfoKind::Constant, 0},
        {GET_BOARD_TYPE, InfoKind::Constant, 2647},
        {GET_PX_TYPE, InfoKind::Constant, 0},
        {GET_IS_CUSTOM, InfoKind::Constant, 0},
        {GET_IS_AREA, InfoKind::Constant, area ? 1 : 0},
        {GET_IS_MEDIUM, InfoKind::Constant, 0},
        {GET_IS_FULL, InfoKind::Constant, 0},
        {GET_INFO_DESCRIPTION, InfoKind::Text, 0, info.description},
        {GET_INFO_CATEGORY, InfoKind::Text, 0, area ? "BasicDesigns:Area" : "BasicDesigns:Line"},
        {GET_INFO_TAGS, InfoKind::Text, 0, info.tags},
        {GET_INFO_DEVICE_HANDLE, InfoKind::DeviceHandle},
        {GET_INFO_DESIGN_HANDLE, InfoKind::DesignHandle},
        {GET_INFO_FRIENDLY_NAME, InfoKind::Text, 0, info.friendlyName},
        {GET_INFO_VERSIONSTRING, InfoKind::Text, 0, info.versionString},
        {GET_INFO_VERSIONSTRING_DETAIL, InfoKind::Text, 0, info.versionStringDetail},
        {GET_INFO_RESOLVE_ENUM, InfoKind::ResolveEnum},
        {GET_INFO_NR_OF_PROCESSES, InfoKind::Constant, n},
        {GET_INFO_NR_OF_PROCESS_CHANNELS, InfoKind::PerProcess, 1},
        {GET_INFO_NR_OF_PROCESS_CAMERAS, InfoKind::PerProcess, 1},
        {GET_INFO_PROCESS_CHANNEL_DMA, InfoKind::ProcessChannel},
        {GET_INFO_PROCESS_CAMERA_PORT, InfoKind::ProcessChannel},
        {GET_INFO_DMA_DIRECTION, InfoKind::PerDma, 1},
        {GET_INFO_DMA_DATATYPE, InfoKind::DmaDataType},
    };
}

}  // namespace vexa::engine
