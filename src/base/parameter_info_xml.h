// GenICam GenApi 1.0 register description of one camera port, built from the port's parameter record tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vexa/register_info.h"

class Fg_ParameterInfo;
class FgDsWrapper;

// Escapes the five XML special characters; every other byte is copied.
std::string xmlStringFilter(const std::string& s);
// Keeps letters anywhere and digits and underscores after the first position; drops every other byte.
std::string xmlNameFilter(const std::string& s);

// One category node: a name, child categories and feature names, both in the order of addition.
class Category {
  public:
    // With a parent, the new category appends itself to the parent's children; the parent then owns it.
    Category(const std::string& name, Category* parent);
    ~Category();
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;

    const std::string& getName() const { return mName; }
    void addChild(Category* child);
    void addFeature(const std::string& feature);
    int getChildCount() const { return static_cast<int>(mChilds.size()); }
    Category* getChild(int index) const;
    Category* getChild(const std::string& name) const;
    bool hasChild(const std::string& name) const { return getChild(name) != nullptr; }
    int getFeatureCount() const { return static_cast<int>(mFeatures.size()); }
    std::string getFeature(int index) const;
    bool hasFeature(const std::string& name) const;

  private:
    std::string mName;
    std::vector<std::unique_ptr<Category>> mChilds;
    std::vector<std::string> mFeatures;
};

// Writes the XML of one parameter record into the document.
class ParameterInfoGeneratorXML {
  public:
    explicit ParameterInfoGeneratorXML(std::string& out) : oss(out) {}

    // Register tail: address, length, access mode and port.
    void infoGenerate(const RegisterInfo* reg, int length);
    // UINT and INT records; the bounds are passed as the signed or unsigned numbers they stand for.
    void infoGenerate(const RegisterInfo* reg, int64_t from, int64_t to, int64_t step);
    // DOUBLE records.
    void infoGenerate(const RegisterInfo* reg, double from, double to, double step);
    // ENUM records: the table maps entry values to symbolic names, in ascending order of value.
    void infoGenerate(const RegisterInfo* reg, const std::map<int, std::string>& entries);
    // STRING records.
    void infoGenerate(const RegisterInfo* reg);

  private:
    void description(const RegisterInfo* reg);
    std::string& oss;
};

struct ParameterInfoBuilderXMLPrivate;

class ParameterInfoBuilderXML {
  public:
    ParameterInfoBuilderXML(Fg_ParameterInfo& fgParamInfo, FgDsWrapper& wrapper, int port);
    virtual ~ParameterInfoBuilderXML();
    ParameterInfoBuilderXML(const ParameterInfoBuilderXML&) = delete;
    ParameterInfoBuilderXML& operator=(const ParameterInfoBuilderXML&) = delete;

    // The whole document.
    std::string build();
    // The whole document, appended to `out` (whose capacity a caller may keep from one build to the next).
    void build(std::string& out);

  private:
    void startAppletDescription(std::string& out);
    void processRegisterInfo(std::string& out, const RegisterInfo* reg, const RegisterInfo* parent);
    void buildParamDescr(std::string& out, const RegisterInfo* reg, const RegisterInfo* parent);
    void addFeatureToCategory(const std::string& group, const std::string& feature);
    void writeCategory(std::string& out, const Category* category);

    std::unique_ptr<ParameterInfoBuilderXMLPrivate> d;
};
