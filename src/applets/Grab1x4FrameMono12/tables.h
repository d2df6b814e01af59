// The tables of applet Grab1x4FrameMono12 that are its own; its lists are the one-camera gray area blocks
// with the output-path and parallelism families.
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_lists.h"
#include "engine/applet_table.h"

namespace applet {

std::span<const CatalogueName> parameterNames();

}  // namespace applet
