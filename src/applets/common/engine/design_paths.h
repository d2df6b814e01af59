// Expansion of design path templates: "{P}" is the port's design process (the catalogue's DMA-to-process
// pairs; the port itself when it has none), "{T}" the trigger process, "{n}" the port number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "applet_table.h"

namespace vexa::engine {

// Expands one template for a port into `out`; false for an unknown placeholder.
bool expandPathTemplate(const AppletTable& table, int port, std::string_view pathTemplate, std::string& out);

// Every design path the applet resolves at start, in declaration order, without the optional groups the
// applet does not have.
std::vector<std::string> designPathList(const AppletTable& table);

}  // namespace vexa::engine
