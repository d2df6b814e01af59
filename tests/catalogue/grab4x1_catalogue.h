// The catalogue that the catalogue tests build from.
#pragma once

#include "engine/applet_lists.h"

namespace cattest {

inline const CatalogueTables& tables() {
    return applet::catalogueTables();
}

}  // namespace cattest
