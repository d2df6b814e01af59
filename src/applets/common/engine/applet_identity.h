// The identity of an applet's table row, filled once for every applet from the applet's own row: its texts,
// counts, numbers and catalogue, the design description and icon the library embeds, and its Info answers.
#pragma once

#include <span>
#include <vector>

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

// The camera's colour as the applet's name spells it (Mono, Bayer, Rgb); Info's colour flag answers an RGB
// camera only.
enum class CameraColour { Gray, Bayer, Rgb };

// What an applet is, declared once in its folder: its identity texts and the facts its name spells (cameras,
// CoaXPress links per camera, area or line scan, the camera's colour) with the data type of its DMAs. The
// port, process and DMA counts (one per camera), the trigger process and the ports that may follow port 0
// (AppletTraits, set by rowFromLists), the colour flag, the DMA data types and the design file's name
// ("<name>.hap", FG_HAP_FILE and the design the start loads) follow from it.
struct AppletDeclaration {
    IdentityTexts texts;
    int cameras = 1;
    int links = 1;
    ScanKind scan = ScanKind::Area;
    CameraColour colour = CameraColour::Gray;
    DmaDataType dmaDataType = DMA_DATATYPE_GRAY8;  // every DMA's
};

// What an applet brings to its row beyond its lists.
struct AppletIdentity {
    AppletDeclaration applet;
    const AppletTraits* traits;
    const CatalogueTables* catalogue = nullptr;  // the applet's catalogue
};

// The lists of the row, each in its own order.
struct AppletLists {
    std::span<const DesignPathGroup> designPaths;
    std::span<const WriteRow> writes;
    std::span<const ReadRow> reads;
    std::span<const ConfigKey> configKeys;
    std::span<const DefaultRow> defaults;
};

// The lists of a row as a kind's builder makes and keeps them; `view()` is what rowFromLists takes.
struct KeptLists {
    std::vector<DesignPathGroup> designPaths;
    std::vector<WriteRow> writes;
    std::vector<ReadRow> reads;
    std::vector<ConfigKey> keys;
    std::vector<DefaultRow> defaults;
    AppletLists view() const { return {designPaths, writes, reads, keys, defaults}; }
};

// The row of an applet of board 2647: manufacturer "Corvane GmbH", applet id 0, the declaration's texts and
// what follows from it (counts, DMA data types, the numbers with the port count, trigger process and the
// ports that may follow port 0 set), the catalogue, the embedded design description and icon
// (embedded_files.h), the Info answers of standardInfoRows (kept for the life of the library) and the lists.
// The applet adds what is its own beyond these: start values, start steps, load step, shading, flag bit 0,
// design-path options.
AppletTable rowFromLists(const AppletIdentity& identity, const AppletLists& lists);

}  // namespace vexa::engine
