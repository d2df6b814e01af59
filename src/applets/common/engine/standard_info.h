// The Info answers of an applet, built from the few values in which the applets differ, so that every
// applet's table lists only its own texts and numbers.
#pragma once

#include <vector>

#include "applet_table.h"

namespace vexa::engine {

enum class ScanKind { Area, Line };

struct InfoNumbers {
    int nrOfPorts;  // ports, cameras, DMA channels and processes (one camera and channel per process)
    bool colour = false;
    ScanKind scan = ScanKind::Area;
    const char* hapUid;
    const char* bitstreamUid;
    const char* description;
    const char* tags;
    const char* friendlyName;
    const char* versionString;
    const char* versionStringDetail;
};

// The answer rows: identity texts, counts, version 0x30000, board type 2647, the colour flag, area or line
// (GET_IS_AREA and the category "BasicDesigns:Area" or "BasicDesigns:Line"), no smart-design, custom, medium
// or full features, icon, design image, handles, enumeration names, the process and DMA index answers and
// each DMA's data type (AppletTable::dmaDataTypes, one per DMA).
std::vector<InfoRow> standardInfoRows(const InfoNumbers& info);

}  // namespace vexa::engine
