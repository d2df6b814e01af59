// The identity part of every applet's table row.
#include "applet_identity.h"

#include <deque>
#include <mutex>
#include <vector>

#include "applet_traits.h"
#include "embedded_files.h"

namespace vexa::engine {

namespace {

// What the row points at outlives the call: it is kept for as long as the library is loaded. A deque keeps
// every earlier entry in place when another is added.
template <class T>
const T& keep(T value) {
    static std::mutex mutex;
    static std::deque<T> kept;
    const std::lock_guard lock(mutex);
    return kept.emplace_back(std::move(value));
}

// The applet's numbers with those its port count decides.
const AppletTraits* withPortNumbers(const AppletTraits* traits, int ports) {
    if (traits == nullptr)
        return nullptr;
    AppletTraits t = *traits;
    setPortNumbers(t, ports);
    return &keep(std::move(t));
}

}  // namespace

AppletTable rowFromLists(const AppletIdentity& identity, const AppletLists& lists) {
    const AppletDeclaration& applet = identity.applet;
    const IdentityTexts& texts = applet.texts;
    const int n = applet.cameras;
    return AppletTable{
        .name = texts.name,
        .manufacturer = "Corvane GmbH",
        .version = texts.version,
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = n,
        .nrOfProcesses = n,
        .nrOfDmas = n,
        .dmaDataTypes = keep(std::vector<DmaDataType>(static_cast<size_t>(n), applet.dmaDataType)),
        .traits = withPortNumbers(identity.traits, n),
        .designImage = embeddedDesign(),
        .icon = embeddedIcon(),
        .info = keep(standardInfoRows({
            .nrOfPorts = n,
            .colour = applet.colour == CameraColour::Rgb,
            .scan = applet.scan,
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
