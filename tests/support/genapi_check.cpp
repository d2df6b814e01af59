/*
 * Validates a GenApi XML document in three independent steps: xmllint for well-formedness, libxml2
 * to collect every node name the document defines or references, and the aravis GenICam parser to
 * resolve those names. Collected names go straight into the report through the Names reference,
 * deduplicated in document order. Enumeration entries are gathered separately as pairs and checked
 * against their enumeration's entry list, not as nodes. A failure in one step adds a line to
 * details and leaves the other steps' results in place.
 */
#include "genapi_check.h"

#include <arv.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

namespace vexa::test {
namespace {

// Runs `xmllint --noout` on a temporary copy of the document; false with xmllint's messages on any failure.
bool runXmllint(const std::string& xml, std::string& messages) {
    // mkstemps keeps the four-character ".xml" suffix and replaces the X's in place, so path names
    // the created file for the later unlink.
    char path[] = "/tmp/genapi-check-XXXXXX.xml";
    const int fd = mkstemps(path, 4);
    if (fd < 0) {
        messages += "cannot create a temporary file for xmllint\n";
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than asked, so it is repeated. An error or zero stops the loop,
    // and the size check after close reports it.
    while (written < xml.size()) {
        const ssize_t n = write(fd, xml.data() + written, xml.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    close(fd);
    if (written != xml.size()) {
        unlink(path);
        messages += "cannot write the temporary file for xmllint\n";
        return false;
    }
    // Standard error is merged into the pipe so xmllint's messages end up in messages.
    const std::string command = std::string("xmllint --noout '") + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        unlink(path);
        messages += "cannot run xmllint\n";
        return false;
    }
    char buf[512];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) {
        messages.append(buf, got);
    }
    const int status = pclose(pipe);
    unlink(path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // 127 is the shell's exit status for a command it cannot find.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            messages += "xmllint not found (Debian package libxml2-utils)\n";
        } else {
            messages += "xmllint rejected the document\n";
        }
        return false;
    }
    return true;
}

// name[1] is read only after name[0] matched, and a lone "p" stops at its terminating zero, which
// is not an upper-case letter.
bool isReferenceElement(const xmlChar* name) {
    // GenApi references: pFeature, pValue, pPort, pSelect, pIsAvailable, ... ('p' and an upper-case letter).
    return name != nullptr && name[0] == 'p' && name[1] >= 'A' && name[1] <= 'Z';
}

// An all-whitespace string gives an empty result, which collectNames then ignores.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

struct Names {
    std::vector<std::string>& all;
    std::set<std::string> seen;
    // Enumeration entries are reached through their enumeration, not as nodes of their own.
    std::vector<std::pair<std::string, std::string>> entries;
};

std::string nameOf(xmlNode* n) {
    std::string name;
    if (xmlChar* attr = xmlGetProp(n, reinterpret_cast<const xmlChar*>("Name"))) {
        name = reinterpret_cast<const char*>(attr);
        xmlFree(attr);
    }
    return name;
}

void collectNames(xmlNode* node, Names& names) {
    for (xmlNode* n = node; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string own = nameOf(n);
        // An entry records its enumeration's name and its own name instead of joining the name
        // list, and its children are still walked so references inside entries count.
        if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("EnumEntry")) == 0 && n->parent != nullptr) {
            names.entries.emplace_back(nameOf(n->parent), own);
            collectNames(n->children, names);
            continue;
        }
        std::string found = own;
        // A Name attribute takes precedence; only an unnamed reference element contributes its
        // trimmed text, so " Width " inside pValue adds "Width".
        if (found.empty() && isReferenceElement(n->name)) {
            if (xmlChar* content = xmlNodeGetContent(n)) {
                found = trimmed(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
        }
        if (!found.empty() && names.seen.insert(found).second) {
            names.all.push_back(found);
        }
        collectNames(n->children, names);
    }
}

// A missing node, or a node that is not an enumeration, gives false; entries are matched by
// feature name.
bool hasEntry(ArvGc* gc, const std::string& enumeration, const std::string& entry) {
    ArvGcNode* node = arv_gc_get_node(gc, enumeration.c_str());
    if (node == nullptr || !ARV_IS_GC_ENUMERATION(node)) {
        return false;
    }
    for (const GSList* e = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); e != nullptr;
         e = e->next) {
        if (entry == arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(e->data))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string GenApiReport::summary() const {
    std::string s;
    s += std::string("well formed: ") + (wellFormed ? "yes" : "no");
    s += std::string("; loaded by aravis: ") + (loaded ? "yes" : "no");
    s += "; names: " + std::to_string(names.size());
    s += "; unresolved: " + std::to_string(unresolved.size());
    for (const auto& name : unresolved) {
        s += "\n  unresolved: " + name;
    }
    if (!details.empty()) {
        s += "\n" + details;
    }
    return s;
}

GenApiReport checkGenApiXml(const std::string& xml) {
    GenApiReport report;
    report.wellFormed = runXmllint(xml, report.details);

    // The names, read with libxml2 directly (entities resolved), independently of the reader under test.
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "genapi.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // report.names is filled here even when aravis later fails to load the document.
    Names names{report.names, {}, {}};
    if (doc != nullptr) {
        collectNames(xmlDocGetRootElement(doc), names);
        xmlFreeDoc(doc);
    } else {
        report.details += "libxml2 cannot parse the document\n";
    }

    // No device is passed. When the parse fails, the report returns with loaded false and no
    // unresolved names.
    ArvGc* gc = arv_gc_new(nullptr, xml.data(), xml.size());
    if (gc == nullptr) {
        report.details += "arv_gc_new failed\n";
        return report;
    }
    ArvDomElement* root = arv_dom_document_get_document_element(ARV_DOM_DOCUMENT(gc));
    // A parsed document still counts as not loaded unless it has a node named Root.
    report.loaded = root != nullptr && arv_gc_get_node(gc, "Root") != nullptr;
    if (!report.loaded) {
        report.details += "aravis found no register description with a Root category\n";
    }
    for (const auto& name : report.names) {
        if (arv_gc_get_node(gc, name.c_str()) == nullptr) {
            report.unresolved.push_back(name);
        }
    }
    // Entries are listed after the plain names as "Enumeration/Entry".
    for (const auto& [enumeration, entry] : names.entries) {
        if (!hasEntry(gc, enumeration, entry)) {
            report.unresolved.push_back(enumeration + "/" + entry);
        }
    }
    g_object_unref(gc);
    return report;
}

}  // namespace vexa::test
