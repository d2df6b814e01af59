// Read rows that every applet answers alike: the host's own parameters passed through, the applet
// identity and the board status (both read from design process 0 with the port as DMA index), and the
// description lookup.
#pragma once

#include <span>
#include <vector>

#include "engine/applet_table.h"

namespace vexa::engine {

// FG_HAP_FILE answers the applet's design file (designFileName). FG_SYSTEMMONITOR_FPGA_VCC_INT is left to the
// applet.
std::vector<ReadRow> boardAndIdentityReads();

// An applet's own read rows followed by the shared block.
std::vector<ReadRow> withBoardAndIdentityReads(std::span<const ReadRow> own);

}  // namespace vexa::engine
