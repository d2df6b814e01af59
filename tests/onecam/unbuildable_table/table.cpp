// An applet library whose table cannot be built: it asks the shared trigger keys for more trigger outputs
// than there are. Its entry points must answer with an error code instead of letting the exception out.
#include <vector>

#include "blocks/standard_config_keys.h"
#include "engine/applet_lists.h"
#include "engine/applet_table.h"

vexa::engine::AppletTable applet::tableRow() {
    using namespace vexa::engine;
    static const std::vector<ConfigKey> keys = keys::triggerKeys(4, 9);
    return AppletTable{
        .name = "UnbuildableTable",
        .manufacturer = "",
        .version = "",
        .appletId = 0,
        .boardType = 2647,
        .nrOfPorts = 1,
        .nrOfProcesses = 2,
        .nrOfDmas = 1,
        .dmaDataTypes = {},
        .traits = nullptr,
        .designImage = {},
        .icon = {},
        .info = {},
        .designPaths = {},
        .writes = {},
        .reads = {},
        .configKeys = keys,
        .defaults = {},
        .initCache = nullptr,
        .startSteps = {},
        .catalogue = nullptr,
    };
}
