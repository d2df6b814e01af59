// Applets Grab1x4ScanRgb24 and Grab1x4ScanMono8: one line-scan camera with four CoaXPress links, the line
// trigger and ExSync, shaft encoder, image trigger and flash in its process, the board's digital I/O in
// design process 1. Their identity, their numbers for the handler families and the table
// row that drives the shared engine. The numbers are those of the two-camera line-scan applets with one port
// and the variant's line geometry and simulator speed.
#include "blocks/line/line_tables.h"
#include "blocks/line/line_traits.h"
#include "engine/applet_lists.h"
#include "variant.h"

namespace applet {

namespace {

using namespace vexa::engine;

AppletTraits makeTraits() {
    AppletTraits t = lineTraits();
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

}  // namespace

AppletTable tableRow() {
    static const line::LineLists lists = line::lineLists(kApplet, kTraits, catalogueTables().names);
    AppletTable t =
        line::lineTable({.applet = kApplet, .traits = &kTraits, .catalogue = &catalogueTables()}, lists);
    t.flagBit0 = FlagBit0::Refused;
    return t;
}

}  // namespace applet
