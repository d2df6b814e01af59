// The tables of applet Grab2x2FrameMono8 that drive the shared engine, one list per file.
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_table.h"

namespace Grab2x2FrameMono8 {

std::span<const vexa::engine::DesignPathGroup> designPaths();  // design_paths.cpp
std::span<const vexa::engine::WriteRow> writeRows();           // dispatch_tables.cpp
std::span<const vexa::engine::ReadRow> readRows();             // dispatch_tables.cpp
std::span<const vexa::engine::ConfigKey> configKeys();         // config_keys.cpp
std::span<const vexa::engine::DefaultRow> defaultRows();       // defaults.cpp

// The 135 list names with their descriptions (catalogue_names.cpp) and the whole catalogue (catalogue.cpp).
std::span<const CatalogueName> catalogueNames();
const CatalogueTables& catalogueTables();

}  // namespace Grab2x2FrameMono8
