// The numbers, design paths and table row the two-camera area applets share.
#include "area_traits.h"

#include <iterator>

#include "area_design_paths.h"
#include "handlers/signal_tables.h"

namespace vexa::engine {

// Sets the numbers both two-camera area applets share on a default AppletTraits. The table row
// keeps only a pointer to these traits, so the caller must keep the result alive for as long as
// the row.
AppletTraits twoCameraAreaTraits(const char* name) {
    AppletTraits t;
    t.name = name;
    t.nrOfPorts = 2;
    t.image.roiWidthMin = 32;
    t.image.roiHeightMin = 2;
    // Design process 2 comes after camera processes 0 and 1. This is the same value setPortNumbers
    // gives for two ports, and its mask, (1 << 2) - 2 = 0x2, is the one set on the next line.
    t.trigger.triggerProcess = 2;
    t.trigger.syncPortMask = 0x2;  // port 1 follows port 0
    t.trigger.nrOfPulseFormGenerators = 4;
    t.trigger.nrOfTriggerOutputs = 4;
    t.trigger.outputOffSource = 5;  // the constant level of TriggerOutSelection_Gen4
    t.signal.outSelection = vexa::tables::TriggerOutSelection_Gen4;
    t.signal.outRoutes = vexa::tables::TriggerOutSelection_Gen4_Routes;
    t.signal.outStatsSources = vexa::tables::TriggerOutStatsSources_Gen4;
    t.simulator.pixelsPerClock = 12;
    t.simulator.maxPixelFrequency = 1.5e9;  // 12 pixels per 8 ns
    return t;
}

// Builds the groups in the order the host sees the requests: the simulator, then each process
// block in the caller's order as its own EachPort group, then the fixed rest. Two blocks give 1 +
// 2 + 9 = 12 groups; an empty span gives 10.
std::vector<DesignPathGroup> twoCameraAreaPaths(std::span<const std::span<const char* const>> processBlocks) {
    std::vector<DesignPathGroup> groups = {{PathScope::EachPort, paths::kCameraSimulator}};
    for (std::span<const char* const> block : processBlocks) groups.push_back({PathScope::EachPort, block});
    // The counts of 4 passed to triggerOutputs and pulseFormGenerators match the four outputs and
    // generators of twoCameraAreaTraits, so keep them in step. With two ports, kTriggerSlave is
    // resolved for port 1 only.
    const DesignPathGroup rest[] = {
        {PathScope::EachPort, paths::kBufferAndCamera},
        {PathScope::Once, paths::kBoard},
        {PathScope::EachPort, paths::kTriggerCameraControl},
        {PathScope::EachPort, paths::triggerOutputs(4)},
        {PathScope::EachPort, paths::pulseFormGenerators(4)},
        {PathScope::EachPort, paths::kTriggerCamera},
        {PathScope::EachPort, paths::inputStatistics(true)},
        {PathScope::EachPortButFirst, paths::kTriggerSlave},
        {PathScope::Once, paths::kTriggerShared},
    };
    // Appending after the loop keeps the fixed groups behind the applet's own blocks.
    groups.insert(groups.end(), std::begin(rest), std::end(rest));
    return groups;
}

std::vector<InfoRow> twoCameraAreaInfo(const char* friendlyName, const char* description, const char* tags,
                                       const char* versionStringDetail, const char* hapUid,
                                       const char* bitstreamUid) {
    // Passes area scan and no colour flag, and lets the header's default supply the version
    // string.
    return twoCameraInfo(ScanKind::Area, false, friendlyName, description, tags, versionStringDetail, hapUid,
                         bitstreamUid);
}

std::vector<InfoRow> twoCameraInfo(ScanKind scan, bool colour, const char* friendlyName,
                                   const char* description, const char* tags, const char* versionStringDetail,
                                   const char* hapUid, const char* bitstreamUid, const char* versionString) {
    // The port count is always 2 here; only the scan kind, the colour flag and the texts vary.
    return standardInfoRows({
        .nrOfPorts = 2,
        .colour = colour,
        .scan = scan,
        .hapUid = hapUid,
        .bitstreamUid = bitstreamUid,
        .description = description,
        .tags = tags,
        .friendlyName = friendlyName,
        .versionString = versionString,
        .versionStringDetail = versionStringDetail,
    });
}

AppletTable twoCameraAreaTable(const char* name, std::span<const DmaDataType> dmaDataTypes,
                               const AppletTraits* traits, std::span<const unsigned char> designImage,
                               std::span<const unsigned char> icon, std::span<const InfoRow> info,
                               std::span<const DesignPathGroup> designPaths, std::span<const WriteRow> writes,
                               std::span<const ReadRow> reads, std::span<const ConfigKey> configKeys,
                               std::span<const DefaultRow> defaults, const CatalogueTables& catalogue) {
    // Unlike rowFromLists, this uses traits as given without setPortNumbers, takes info from the
    // caller and stores the catalogue's address, so all of these must outlive the row. initCache
    // and startSteps stay empty for the applet to fill.
    return AppletTable{
        .name = name,
        .manufacturer = "Corvane GmbH",
        .version = "2.4",
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = 2,
        .nrOfProcesses = 2,
        .nrOfDmas = 2,
        .dmaDataTypes = dmaDataTypes,
        .traits = traits,
        .designImage = designImage,
        .icon = icon,
        .info = info,
        .designPaths = designPaths,
        .writes = writes,
        .reads = reads,
        .configKeys = configKeys,
        .defaults = defaults,
        .initCache = nullptr,
        .startSteps = {},
        .catalogue = &catalogue,
    };
}

}  // namespace vexa::engine
