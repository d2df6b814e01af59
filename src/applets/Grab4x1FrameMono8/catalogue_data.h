// The lists of the Grab4x1FrameMono8 catalogue, one per source file, joined by catalogueTables().
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"

namespace Grab4x1FrameMono8 {

std::span<const CatalogueGroup> catalogueGroups();        // catalogue.cpp
std::span<const CatalogueParam> catalogueParams();        // catalogue.cpp
std::span<const EnumTable* const> catalogueEnumTables();  // catalogue.cpp
std::span<const CatalogueName> catalogueNames();          // catalogue_names.cpp

}  // namespace Grab4x1FrameMono8
