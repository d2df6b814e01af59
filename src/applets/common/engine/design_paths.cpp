// Expansion of design path templates.
#include "design_paths.h"

namespace vexa::engine {

namespace {

// Scans the catalogue's DMA-to-process pairs and returns the process of the first pair whose dma
// is the port. A port with no pair is its own process: with the single pair {dma 1, process 3},
// port 1 gives 3 and port 2 gives 2.
int processOfPort(const AppletTable& table, int port) {
    for (const DmaProcess& pair : table.catalogue->dmaProcesses)
        if (pair.dma == port)
            return pair.process;
    return port;
}

}  // namespace

bool expandPathTemplate(const AppletTable& table, int port, std::string_view pathTemplate, std::string& out) {
    out.clear();
    for (size_t i = 0; i < pathTemplate.size(); ++i) {
        // A placeholder is exactly three characters, a brace, one letter and a closing brace. The
        // bound check keeps i + 2 inside the template. Any other '{' is copied as it stands, so
        // "{PP}" stays literal, while "a{n}" for port 2 gives "a2".
        if (pathTemplate[i] == '{' && i + 2 < pathTemplate.size() && pathTemplate[i + 2] == '}') {
            switch (pathTemplate[i + 1]) {
                case 'P':
                    out += std::to_string(processOfPort(table, port));
                    break;
                case 'T':
                    out += std::to_string(table.traits->trigger.triggerProcess);
                    break;
                case 'n':
                    out += std::to_string(port);
                    break;
                default:
                    // An unknown letter fails the whole template; `out` then holds only a partial
                    // expansion, which designPathList does not keep.
                    return false;
            }
            // Together with the loop's ++i this steps past the letter and the closing brace.
            i += 2;
            continue;
        }
        out += pathTemplate[i];
    }
    return true;
}

std::vector<std::string> designPathList(const AppletTable& table) {
    std::vector<std::string> paths;
    // Reused for every template, because expandPathTemplate clears it before it writes.
    std::string path;
    auto add = [&](int port, const char* pathTemplate) {
        if (expandPathTemplate(table, port, pathTemplate, path))
            paths.push_back(path);
    };
    for (const DesignPathGroup& group : table.designPaths) {
        // A group is kept only when every one of its option bits is set and none of its excludedBy
        // bits is. With options 0b101, a group needing 0b100 and excluded by 0b010 is kept.
        if ((group.options & table.designPathOptions) != group.options ||
            (group.excludedBy & table.designPathOptions) != 0)
            continue;
        switch (group.scope) {
            case PathScope::Once:
                for (const char* t : group.templates) add(0, t);
                break;
            case PathScope::EachPort:
            case PathScope::EachPortButFirst:
                // Per-port scopes list all templates of port 0, then all of port 1.
                // EachPathEachPort below lists each template for all ports first. EachPortButFirst
                // adds nothing when there is one port.
                for (int port = group.scope == PathScope::EachPort ? 0 : 1; port < table.nrOfPorts; ++port)
                    for (const char* t : group.templates) add(port, t);
                break;
            case PathScope::EachPathEachPort:
                for (const char* t : group.templates)
                    for (int port = 0; port < table.nrOfPorts; ++port) add(port, t);
                break;
        }
    }
    return paths;
}

}  // namespace vexa::engine
