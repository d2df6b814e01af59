// The lists of the Grab4x1FrameMono8 catalogue in catalogue.cpp, joined by catalogueTables() with the names
// (catalogue_names.cpp, engine/applet_lists.h).
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"

namespace applet {

std::span<const CatalogueGroup> catalogueGroups();        // catalogue.cpp
std::span<const CatalogueParam> catalogueParams();        // catalogue.cpp
std::span<const EnumTable* const> catalogueEnumTables();  // catalogue.cpp

}  // namespace applet
