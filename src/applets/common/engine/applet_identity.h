// The identity of an applet's table row, filled once for every applet from the applet's own row: its texts,
// counts, numbers and catalogue, the design description and icon the library embeds, and its Info answers.
#pragma once

#include <span>

#include "applet_table.h"
#include "standard_info.h"

namespace vexa::engine {

// The texts by which the host and Info know an applet.
struct IdentityTexts {
    const char* name;    // camera type, friendly name and the stem of the design file "<name>.hap"
    const char* hapUid;  // identity texts of the embedded design and of its bitstream
    const char* bitstreamUid;
    const char* description;
    const char* tags;
    const char* versionStringDetail;
    const char* versionString = "3.0.2.4";
    const char* version = "2.4";  // the camera type's version (AppletTable::version)
};

// What an applet brings to its row beyond its lists.
struct AppletIdentity {
    IdentityTexts texts;
    int nrOfPorts = 1;    // ports, cameras, processes and DMAs (one camera and DMA per process)
    bool colour = false;  // a colour camera for Info
    ScanKind scan = ScanKind::Area;
    std::span<const DmaDataType> dmaDataTypes;  // one per DMA
    const AppletTraits* traits;
    const CatalogueTables* catalogue = nullptr;  // applet::ownRow fills in the applet's own
};

// The lists of the row, each in its own order.
struct AppletLists {
    std::span<const DesignPathGroup> designPaths;
    std::span<const WriteRow> writes;
    std::span<const ReadRow> reads;
    std::span<const ConfigKey> configKeys;
    std::span<const DefaultRow> defaults;
};

// The row of an applet of board 2647: manufacturer "Corvane GmbH", applet id 0, the identity's texts, counts,
// DMA data types, numbers and catalogue, the embedded design description and icon (embedded_files.h), the
// Info answers of standardInfoRows (kept for the life of the library) and the lists. The applet adds what is
// its own beyond these: start values, start steps, load step, shading, flag bit 0, design-path options.
AppletTable appletRow(const AppletIdentity& identity, const AppletLists& lists);

}  // namespace vexa::engine
