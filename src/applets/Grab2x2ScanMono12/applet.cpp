// Applets Grab2x2ScanMono12 and Grab2x1ScanMono12: two gray 12-bit line-scan cameras (two CoaXPress links
// each, or one) with a 12-bit lookup table, the output in 8, 10, 12 or 16 bits and the line trigger and
// ExSync, shaft encoder, image trigger and flash of each camera in its own process, the board's digital I/O
// in design process 2. Their identities, their numbers for the handler families and the
// table row that drives the shared engine, from the row of kVariants (tables.h) this library is built with.
#include "blocks/line/line_design_paths.h"
#include "blocks/line/line_tables.h"
#include "blocks/line/line_traits.h"
#include "handlers/value_tables.h"
#include "tables.h"

namespace applet {

namespace {

using namespace vexa::engine;

// The gray 12-bit output path; two frame-buffer banks and four line-mirror memories of 16 pixels a word, the
// line in steps of 16 from the twin's minimum; the simulator makes 12 pixels per 8 ns clock.
AppletTraits makeTraits() {
    AppletTraits t = lineTraits();
    useGrayFormatSelectors(t.image, vexa::tables::FormatGray8_10_12_16);
    t.image.frameBufferBanks = 2;
    t.image.roiWidthMin = kVariant.widthMin;
    t.image.roiWidthStep = 16;
    t.image.roiXOffsetStep = 16;
    t.simulator.pixelsPerClock = 12;
    t.simulator.maxPixelFrequency = 1.5e9;
    t.line.mirrorMemories = 4;
    t.line.pixelsPerMirrorWord = 16;
    return t;
}

const AppletTraits kTraits = makeTraits();

}  // namespace

AppletTable tableRow() {
    static const line::LineLists lists = line::lineLists(
        kApplet, kTraits, catalogueTables().names,
        {.pixelFormatSelector = paths::kLinePixelFormatSelector, .outputFormat = paths::kLineOutputFormat});
    AppletTable t =
        line::lineTable({.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()}, lists);
    return t;
}

}  // namespace applet
