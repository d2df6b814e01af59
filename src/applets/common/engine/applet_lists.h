// The lists an applet library keeps in its own folder, one file each, declared once for every applet: a
// library holds one applet, whose own tables live in namespace `applet`. An applet built from shared blocks
// defines only the lists its kind has no builder for (often only its catalogue).
#pragma once

#include <span>

#include "applet_identity.h"
#include "catalogue/catalogue_tables.h"

namespace applet {

// The applet's table row (applet.cpp); thisAppletTable() makes it once.
vexa::engine::AppletTable tableRow();

std::span<const vexa::engine::DesignPathGroup> designPaths();  // design_paths.cpp
std::span<const vexa::engine::WriteRow> writeRows();           // dispatch_tables.cpp
std::span<const vexa::engine::ReadRow> readRows();             // dispatch_tables.cpp
std::span<const vexa::engine::ConfigKey> configKeys();         // config_keys.cpp
std::span<const vexa::engine::DefaultRow> defaultRows();       // defaults.cpp
std::span<const CatalogueName> catalogueNames();               // catalogue_names.cpp
const CatalogueTables& catalogueTables();                      // catalogue.cpp

// The applet's row (rowFromLists) from its identity, its catalogue and the lists above.
inline vexa::engine::AppletTable rowFromListFiles(vexa::engine::AppletIdentity identity) {
    identity.catalogue = &catalogueTables();
    return vexa::engine::rowFromLists(identity,
                                      {designPaths(), writeRows(), readRows(), configKeys(), defaultRows()});
}

}  // namespace applet
