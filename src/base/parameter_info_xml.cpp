/*
 * Builds the GenICam GenApi 1.0 register description of one camera port from that port's parameter
 * record tree. build writes the header, walks each top-level group's elements recursively, and
 * hands every visible leaf outside the direct-register group to ParameterInfoGeneratorXML, which
 * appends a register node and a typed feature node whose pValue points at it. During the same walk
 * the leaf's parameter name is filed under a category named after its direct parent group. After
 * the walk the category tree, kept in the builder's private state from its construction on, is
 * written depth-first from Root, followed by the DevicePort and the closing tag.
 */
#include "parameter_info_xml.h"

#include <charconv>
#include <cstring>

#include "fg_ds_wrapper.h"
#include "parameter_info.h"
#include "saved_double.h"

namespace {

constexpr const char* kGenApiNamespace = "http://www.genicam.org/GenApi/Version_1_0";
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// Leaves directly in this group are described only through their own direct-register ids.
constexpr const char* kDirectRegisterGroup = "Direct Register Access";

// A null text becomes an empty string, so a record whose name was never set yields an empty
// attribute rather than a null dereference.
std::string text(const char* s) {
    return s != nullptr ? std::string(s) : std::string();
}

// Numbers are written independently of the process's locale.
template <typename T>
void appendNumber(std::string& out, T value) {
    // 32 bytes hold the longest 64-bit integer, which is 20 characters with its sign.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// 12 significant digits, fixed or exponent notation, as a configuration file saves a double.
void appendNumber(std::string& out, double value) {
    out += vexa::configfile::SavedDouble(value).view();
}

// <tag>value</tag> and a line feed.
template <typename T>
void appendElement(std::string& out, const char* tag, T value) {
    out += '<';
    out += tag;
    out += '>';
    appendNumber(out, value);
    out += "</";
    out += tag;
    out += ">\n";
}

// Bit 1 means read and bit 2 means write: flags 3 give "RW", 1 gives "RO", 2 gives "WO", and 0
// gives an empty mode.
const char* accessMode(int flags) {
    const bool read = (flags & 1) != 0;
    const bool write = (flags & 2) != 0;
    if (read && write) {
        return "RW";
    }
    if (read) {
        return "RO";
    }
    if (write) {
        return "WO";
    }
    return "";
}

}  // namespace

// Each special character grows to an entity, for example "a<b" becomes "a&lt;b", so the reserved
// size is only a lower bound.
std::string xmlStringFilter(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "&quot;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// The position test uses the input index: "2nd Gain-X" drops the leading '2', the space and the
// '-', giving "ndGainX".
std::string xmlNameFilter(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digitOrUnderscore = (c >= '0' && c <= '9') || c == '_';
        if (letter || (digitOrUnderscore && i > 0)) {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Category

Category::Category(const std::string& name, Category* parent) : mName(name) {
    // From here on the parent's unique_ptr owns the new category, so a caller that passes a parent
    // must not delete it.
    if (parent != nullptr) {
        parent->addChild(this);
    }
}

Category::~Category() = default;

void Category::addChild(Category* child) {
    // Room first, so that a failure leaves the child's ownership with the caller.
    mChilds.reserve(mChilds.size() + 1);
    mChilds.emplace_back(child);
}

void Category::addFeature(const std::string& feature) {
    mFeatures.push_back(feature);
}

// An index outside the children gives null rather than undefined access.
Category* Category::getChild(int index) const {
    if (index < 0 || index >= getChildCount()) {
        return nullptr;
    }
    return mChilds[static_cast<size_t>(index)].get();
}

// This is a linear search; with duplicate names the first child added wins.
Category* Category::getChild(const std::string& name) const {
    for (const auto& child : mChilds) {
        if (child->mName == name) {
            return child.get();
        }
    }
    return nullptr;
}

// An index outside the features gives an empty string.
std::string Category::getFeature(int index) const {
    if (index < 0 || index >= getFeatureCount()) {
        return std::string();
    }
    return mFeatures[static_cast<size_t>(index)];
}

bool Category::hasFeature(const std::string& name) const {
    for (const auto& feature : mFeatures) {
        if (feature == name) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// ParameterInfoGeneratorXML

void ParameterInfoGeneratorXML::description(const RegisterInfo* reg) {
    // The record's display name becomes the Description; a null or empty name writes no element at
    // all.
    if (reg->name != nullptr && reg->name[0] != '\0') {
        oss += "<Description>";
        oss += xmlStringFilter(reg->name);
        oss += "</Description>\n";
    }
}

// Address is left out when the id is 0. Length is in bytes: 4 for integer and enumeration
// registers, 8 for floats and 4096 for strings.
void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* reg, int length) {
    if (reg->id != 0) {
        appendElement(oss, "Address", reg->id);
    }
    appendElement(oss, "Length", length);
    oss += "<AccessMode>";
    oss += accessMode(reg->accessFlags);
    oss += "</AccessMode>\n";
    oss += "<pPort>DevicePort</pPort>\n";
}

// For example, parameter "Width" with from 0, to 4096 and step 1 gives IntReg "Width_Reg" of
// Length 4 and Integer "Width" with Min 0, Max 4096 and Inc 1.
void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* reg, int64_t from, int64_t to,
                                             int64_t step) {
    const std::string p = xmlStringFilter(text(reg->parameterName));
    oss += "<IntReg Name=\"" + p + "_Reg\">\n";
    infoGenerate(reg, 4);
    oss += "<Sign>Signed</Sign>\n";
    oss += "<Endianess>LittleEndian</Endianess>\n";
    oss += "</IntReg>\n";
    // xmlStringFilter escapes both quote characters, so the single-quoted Name stays well formed
    // just like the double-quoted ones.
    oss += "<Integer Name='" + p + "'>\n";
    description(reg);
    oss += "<pValue>" + p + "_Reg</pValue>\n";
    appendElement(oss, "Min", from);
    appendElement(oss, "Max", to);
    // A step of 0 leaves out Inc.
    if (step != 0) {
        appendElement(oss, "Inc", step);
    }
    oss += "</Integer>";
}

// The step is taken but not written; the Float node carries only Min and Max.
void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* reg, double from, double to, double step) {
    const std::string p = xmlStringFilter(text(reg->parameterName));
    oss += "<FloatReg Name=\"" + p + "_Reg\">\n";
    infoGenerate(reg, 8);
    oss += "<Endianess>LittleEndian</Endianess>\n";
    oss += "</FloatReg>\n";
    oss += "<Float Name=\"" + p + "\">\n";
    description(reg);
    oss += "<pValue>" + p + "_Reg</pValue>\n";
    // Doubles are written through the configuration-file format rather than to_chars.
    appendElement(oss, "Min", from);
    appendElement(oss, "Max", to);
    oss += "</Float>";
}

// The Enumeration comes before its unsigned IntReg. Its entries come out in ascending value order
// because the map is ordered.
void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* reg,
                                             const std::map<int, std::string>& entries) {
    const std::string p = xmlStringFilter(text(reg->parameterName));
    oss += "<Enumeration Name='" + p + "'>\n";
    description(reg);
    for (const auto& [value, name] : entries) {
        oss += "<EnumEntry Name=\"" + xmlStringFilter(name) + "\">\n";
        appendElement(oss, "Value", value);
        oss += "</EnumEntry>\n";
    }
    oss += "<pValue>" + p + "_Reg</pValue>\n";
    oss += "</Enumeration>\n\n";
    oss += "<IntReg Name=\"" + p + "_Reg\">\n";
    infoGenerate(reg, 4);
    oss += "<Sign>Unsigned</Sign>\n";
    oss += "<Endianess>LittleEndian</Endianess>\n";
    oss += "</IntReg>";
}

// The StringReg serves as both register and feature, so its name has no "_Reg" suffix and the
// generic tail is written after the Description.
void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo* reg) {
    const std::string p = xmlStringFilter(text(reg->parameterName));
    oss += "<StringReg Name=\"" + p + "\">\n";
    description(reg);
    infoGenerate(reg, 4096);
    oss += "</StringReg>";
}

// ---------------------------------------------------------------------------------------------------------------
// ParameterInfoBuilderXML

struct ParameterInfoBuilderXMLPrivate {
    // The root category is named "Root"; writeCategory gives that name the Standard namespace.
    ParameterInfoBuilderXMLPrivate(Fg_ParameterInfo& info, FgDsWrapper& w, int p)
        : fgParamInfo(info), wrapper(w), port(p), rootCategory(std::make_unique<Category>("Root", nullptr)) {}

    Fg_ParameterInfo& fgParamInfo;
    FgDsWrapper& wrapper;
    int port;
    std::unique_ptr<Category> rootCategory;
};

ParameterInfoBuilderXML::ParameterInfoBuilderXML(Fg_ParameterInfo& fgParamInfo, FgDsWrapper& wrapper,
                                                 int port)
    : d(std::make_unique<ParameterInfoBuilderXMLPrivate>(fgParamInfo, wrapper, port)) {}

ParameterInfoBuilderXML::~ParameterInfoBuilderXML() = default;

std::string ParameterInfoBuilderXML::build() {
    std::string out;
    build(out);
    return out;
}

// Text already in out is kept and the document is appended after it.
void ParameterInfoBuilderXML::build(std::string& out) {
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n";
    startAppletDescription(out);
    // The top-level list runs from the group added last to the group added first.
    for (const RegisterInfo* group = d->fgParamInfo.getRegisterInfo(d->port); group != nullptr;
         group = group->next) {
        // Each element is processed with its top-level group as parent; nested groups are opened
        // by processRegisterInfo.
        for (int i = 0; i < group->u.gReg.nrOfElements; ++i) {
            processRegisterInfo(out, group->u.gReg.elements[i], group);
        }
    }
    writeCategory(out, d->rootCategory.get());
    out += "<Port Name=\"DevicePort\"></Port>\n";
    out += "</RegisterDescription>\n";
}

void ParameterInfoBuilderXML::startAppletDescription(std::string& out) {
    out += "<RegisterDescription\n";
    // The camera type is escaped, and a null type gives an empty model name.
    out += "ModelName=\"" + xmlStringFilter(text(d->wrapper.getCameraType())) + "\"\n";
    out += "VendorName=\"Corvane\"\n";
    out += "StandardNameSpace=\"None\"\n";
    out += "SchemaMajorVersion=\"1\"\n";
    out += "SchemaMinorVersion=\"0\"\n";
    out += "SchemaSubMinorVersion=\"1\"\n";
    out += "MajorVersion=\"1\"\n";
    out += "MinorVersion=\"0\"\n";
    out += "SubMinorVersion=\"0\"\n";
    out += "ProductGuid=\"0\"\n";
    out += "VersionGuid=\"0\"\n";
    out += std::string("xmlns=\"") + kGenApiNamespace + "\"\n";
    out += std::string("xmlns:xsi=\"") + kSchemaInstanceNamespace + "\"\n";
    out += std::string("xsi:schemaLocation=\"") + kGenApiNamespace + " GenApiSchema_Version_1_0.xsd\">\n";
}

void ParameterInfoBuilderXML::processRegisterInfo(std::string& out, const RegisterInfo* reg,
                                                  const RegisterInfo* parent) {
    // Empty element slots are skipped.
    if (reg == nullptr) {
        return;
    }
    // Groups write no XML of their own. A nested group becomes the parent of its leaves, so every
    // feature is filed under its direct group and the categories stay one level below Root.
    if (reg->format == REG_FORMAT_GROUP) {
        for (int i = 0; i < reg->u.gReg.nrOfElements; ++i) {
            processRegisterInfo(out, reg->u.gReg.elements[i], reg);
        }
        return;
    }
    buildParamDescr(out, reg, parent);
}

void ParameterInfoBuilderXML::buildParamDescr(std::string& out, const RegisterInfo* reg,
                                              const RegisterInfo* parent) {
    // A visibility of 0 hides the record from the description entirely.
    if (reg->visibilityFlags == 0) {
        return;
    }
    // The raw group name is compared here, before xmlNameFilter is applied.
    const std::string groupName = text(parent->name);
    if (groupName == kDirectRegisterGroup) {
        return;
    }
    ParameterInfoGeneratorXML gen(out);
    switch (reg->format) {
        case REG_FORMAT_UINT:
            // Widening to int64 keeps unsigned bounds above INT_MAX positive; for example,
            // 4294967295 stays 4294967295 instead of becoming -1.
            gen.infoGenerate(reg, static_cast<int64_t>(reg->u.uiReg.from),
                             static_cast<int64_t>(reg->u.uiReg.to), static_cast<int64_t>(reg->u.uiReg.steps));
            break;
        case REG_FORMAT_INT:
            gen.infoGenerate(reg, static_cast<int64_t>(reg->u.iReg.from),
                             static_cast<int64_t>(reg->u.iReg.to), static_cast<int64_t>(reg->u.iReg.steps));
            break;
        case REG_FORMAT_DOUBLE:
            gen.infoGenerate(reg, reg->u.dReg.from, reg->u.dReg.to, reg->u.dReg.steps);
            break;
        case REG_FORMAT_ENUM: {
            // A later entry with the same value replaces the earlier one; entries without symbolic name are
            // left out.
            std::map<int, std::string> entries;
            const EnumReg& e = reg->u.eReg;
            for (int i = 0; i < e.nrOfElements; ++i) {
                if (e.enumDefName != nullptr && e.enumDefName[i] != nullptr && e.enumValues != nullptr) {
                    entries[e.enumValues[i]] = e.enumDefName[i];
                }
            }
            gen.infoGenerate(reg, entries);
            break;
        }
        case REG_FORMAT_STRING:
            gen.infoGenerate(reg);
            break;
        // Any other format writes nothing and is not added to a category.
        default:
            return;
    }
    addFeatureToCategory(groupName, text(reg->parameterName));
    out += "\n\r";
}

void ParameterInfoBuilderXML::addFeatureToCategory(const std::string& group, const std::string& feature) {
    Category* root = d->rootCategory.get();
    Category* target = root;
    // A parent without a name files the feature directly under Root.
    if (!group.empty()) {
        const std::string name = xmlNameFilter(group);
        // The lookup uses the filtered name, so groups "Gain A" and "GainA" share one category.
        target = root->getChild(name);
        if (target == nullptr) {
            target = new Category(name, root);  // owned by the root from here on
        }
    }
    target->addFeature(xmlNameFilter(xmlNameFilter(feature)));
}

// Child categories are listed as pFeature entries before the category's own features, and each
// child is then written after its parent, depth-first. Names are not escaped here because
// xmlNameFilter has already reduced them to letters, digits and underscores.
void ParameterInfoBuilderXML::writeCategory(std::string& out, const Category* category) {
    out += "<Category Name='" + category->getName() + "' ";
    if (category->getName() == "Root") {
        out += "NameSpace='Standard'";
    }
    out += " >\n";
    for (int i = 0; i < category->getChildCount(); ++i) {
        out += "<pFeature>" + category->getChild(i)->getName() + "</pFeature>\n";
    }
    for (int i = 0; i < category->getFeatureCount(); ++i) {
        out += "<pFeature>" + category->getFeature(i) + "</pFeature>\n";
    }
    out += "</Category>\n";
    for (int i = 0; i < category->getChildCount(); ++i) {
        writeCategory(out, category->getChild(i));
    }
}
