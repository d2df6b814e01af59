// The identity part of every applet's table row.
#include "applet_identity.h"

#include <deque>
#include <mutex>
#include <vector>

#include "embedded_files.h"

namespace vexa::engine {

namespace {

// The Info answers outlive the call: the row points at them for as long as the library is loaded. A deque
// keeps every earlier list in place when another is added.
std::span<const InfoRow> keepInfoRows(std::vector<InfoRow> rows) {
    static std::mutex mutex;
    static std::deque<std::vector<InfoRow>> kept;
    const std::lock_guard lock(mutex);
    return kept.emplace_back(std::move(rows));
}

}  // namespace

AppletTable appletRow(const AppletIdentity& identity, const AppletLists& lists) {
    const IdentityTexts& texts = identity.texts;
    const int n = identity.nrOfPorts;
    return AppletTable{
        .name = texts.name,
        .manufacturer = "Corvane GmbH",
        .version = texts.version,
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = n,
        .nrOfProcesses = n,
        .nrOfDmas = n,
        .dmaDataTypes = identity.dmaDataTypes,
        .traits = identity.traits,
        .designImage = embeddedDesign(),
        .icon = embeddedIcon(),
        .info = keepInfoRows(standardInfoRows({
            .nrOfPorts = n,
            .colour = identity.colour,
            .scan = identity.scan,
            .hapUid = texts.hapUid,
            .bitstreamUid = texts.bitstreamUid,
            .description = texts.description,
            .tags = texts.tags,
            .friendlyName = texts.name,
            .versionString = texts.versionString,
            .versionStringDetail = texts.versionStringDetail,
        })),
        .designPaths = lists.designPaths,
        .writes = lists.writes,
        .reads = lists.reads,
        .configKeys = lists.configKeys,
        .defaults = lists.defaults,
        .initCache = nullptr,
        .startSteps = {},
        .catalogue = identity.catalogue,
    };
}

}  // namespace vexa::engine
