// The catalogue data of applet Grab4x1FrameMono8 (four gray 8-bit area cameras, one link each).
#pragma once

#include "catalogue/catalogue_tables.h"

namespace Grab4x1FrameMono8 {

// Groups, the 106 parameter rows, the 113 list names with descriptions, the enumeration tables, the DMA map
// and the overflow event names of the four ports.
const CatalogueTables& catalogueTables();

}  // namespace Grab4x1FrameMono8
