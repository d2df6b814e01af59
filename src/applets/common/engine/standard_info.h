// The Info answers of a gray area-scan applet, built from the few values in which the applets differ, so
// that every such applet's table lists only its own texts and counts.
#pragma once

#include <vector>

#include "applet_table.h"

namespace vexa::engine {

struct AreaAppletInfo {
    int nrOfPorts;  // ports, cameras, DMA channels and processes (one camera and channel per process)
    const char* hapUid;
    const char* bitstreamUid;
    const char* description;
    const char* tags;
    const char* friendlyName;
    const char* versionString;
    const char* versionStringDetail;
};

// The answer rows: identity texts, counts, version 0x30000, board type 2647, a gray area applet without
// smart-design, custom, medium or full features, icon, design image, handles and enumeration names.
std::vector<InfoRow> areaInfoRows(const AreaAppletInfo& info);

}  // namespace vexa::engine
