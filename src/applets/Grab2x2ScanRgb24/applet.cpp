// Applet Grab2x2ScanRgb24: two RGB 24-bit line-scan cameras with two CoaXPress links each, white balance and
// a lookup table per colour; the line trigger and ExSync, shaft encoder, image trigger and flash of each
// camera in its own process, the board's digital I/O in design process 2. Its identity, its Info answers,
// its numbers for the handler families and the table row that drives the shared engine.
#include "engine/area_traits.h"
#include "engine/embedded_files.h"
#include "engine/line_traits.h"
#include "engine/start_routines.h"
#include "tables.h"

// Identity texts of the embedded design and of its bitstream.
extern const char c_HAP_UID[] = "3b9f27d4-6a18-4e05-b7c2-d40e85a1f963";
extern const char c_BITSTREAM_UID[] = "a5c04e81-2f7b-4d96-8e13-67b9d2f0c4a8";

namespace Grab2x2ScanRgb24 {

namespace {

using namespace vexa::engine;

constexpr DmaDataType kDmaDataTypes[] = {DMA_DATATYPE_RGB24, DMA_DATATYPE_RGB24};

// RGB8 only and the 24-bit colour output; one table per colour; the white balance of the RGB designs.
AppletTraits makeTraits() {
    AppletTraits t = twoCameraLineTraits("Grab2x2ScanRgb24");
    useRgbLinePath(t);
    return t;
}

const AppletTraits kTraits = makeTraits();

// Start values in which an RGB line-scan port differs from the families' defaults: RGB8, the 24-bit colour
// output and the simulator in line-rate mode.
void initCache(PortCache& cache, int /*port*/) {
    cache.FG_PIXELFORMAT = 1025;
    cache.FG_FORMAT = 2;
    cache.FG_CAMERASIMULATOR_SELECT_MODE = 1;
}

}  // namespace

std::span<const InfoRow> infoRows() {
    static const std::vector<InfoRow> rows = twoCameraInfo(
        ScanKind::Line, true, "Grab2x2ScanRgb24",
        "Basic Design with support of FlowDMA technology, 8 bit image processing (per color component) and "
        "lookup table for two CoaXPress RGB line scan cameras with 2 ports and supported transfer speed of "
        "CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
        "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2",
        "3.0.2.4.20170809.082825", c_HAP_UID, c_BITSTREAM_UID);
    return rows;
}

}  // namespace Grab2x2ScanRgb24

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    using namespace Grab2x2ScanRgb24;
    static const AppletTable table = [] {
        AppletTable t = twoCameraAreaTable("Grab2x2ScanRgb24", kDmaDataTypes, &kTraits, embeddedDesign(),
                                           embeddedIcon(), infoRows(), designPaths(), writeRows(), readRows(),
                                           configKeys(), defaultRows(), catalogueTables());
        t.initCache = initCache;
        t.startSteps = kLineStart;
        return t;
    }();
    return table;
}
