// An applet library whose table cannot be built: it asks the shared trigger keys for more trigger outputs
// than there are. Its entry points must answer with an error code instead of letting the exception out.
#include <vector>

#include "engine/applet_table.h"
#include "engine/standard_config_keys.h"

const vexa::engine::AppletTable& vexa::engine::appletTable() {
    static const std::vector<ConfigKey> keys = keys::triggerKeys(4, 9);
    static const AppletTable table{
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
    return table;
}
