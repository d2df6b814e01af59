// The tables of applet Grab1x2FrameMono12 that drive the shared engine, one list per file.
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_table.h"

namespace Grab1x2FrameMono12 {

std::span<const vexa::engine::DesignPathGroup> designPaths();  // design_paths.cpp
std::span<const vexa::engine::WriteRow> writeRows();           // dispatch_tables.cpp
std::span<const vexa::engine::ReadRow> readRows();             // dispatch_tables.cpp
std::span<const vexa::engine::ConfigKey> configKeys();         // config_keys.cpp
std::span<const vexa::engine::DefaultRow> defaultRows();       // defaults.cpp
std::span<const vexa::engine::InfoRow> infoRows();             // applet.cpp

// The whole catalogue (catalogue.cpp); its 139 names are those of every one-camera area applet.
const CatalogueTables& catalogueTables();

}  // namespace Grab1x2FrameMono12
