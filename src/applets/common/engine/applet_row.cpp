// The table of the applet this library is built for, made once from the applet's row.
#include "applet_lists.h"

const vexa::engine::AppletTable& vexa::engine::thisAppletTable() {
    static const AppletTable table = applet::tableRow();
    return table;
}
