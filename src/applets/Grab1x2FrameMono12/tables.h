// The tables of applet Grab1x2FrameMono12 that are its own; its lists are the one-camera gray area blocks.
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_table.h"

namespace Grab1x2FrameMono12 {

// The whole catalogue (catalogue.cpp); its 139 names are those of every one-camera area applet.
const CatalogueTables& catalogueTables();

}  // namespace Grab1x2FrameMono12
