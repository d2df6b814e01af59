// Cross-checks the ordered lists of the applet this test is linked with (thisAppletTable()): dispatch,
// catalogue, configuration keys, defaults, design paths and the design description. A slip in one list that
// the others do not share fails here, naming the entry. Nothing in this file is specific to one applet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/applet_table.h"
#include "engine/design_paths.h"
#include "palrt.h"

using namespace vexa::engine;

namespace {

const AppletTable& table() {
    return thisAppletTable();
}

std::map<int, const WriteRow*> writesById() {
    std::map<int, const WriteRow*> m;
    for (const WriteRow& r : table().writes)
        EXPECT_TRUE(m.emplace(r.id, &r).second) << "write id twice: " << r.id;
    return m;
}

std::map<int, const ReadRow*> readsById() {
    std::map<int, const ReadRow*> m;
    for (const ReadRow& r : table().reads)
        EXPECT_TRUE(m.emplace(r.id, &r).second) << "read id twice: " << r.id;
    return m;
}

bool isReadOnly(const WriteRow& row) {
    return std::holds_alternative<ReadOnly>(row.action);
}

}  // namespace

TEST(AppletRefTables, WriteAndReadDispatchServeTheSameIdsUnderTheSameNames) {
    auto writes = writesById();
    auto reads = readsById();
    ASSERT_EQ(writes.size(), reads.size());
    for (const auto& [id, w] : writes) {
        auto r = reads.find(id);
        ASSERT_NE(r, reads.end()) << "written but not read: " << id;
        EXPECT_STREQ(w->name ? w->name : "", r->second->name ? r->second->name : "") << id;
    }
}

TEST(AppletRefTables, EveryDispatchedNameIsAListedParameterAndEveryListedParameterIsDispatched) {
    const CatalogueTables& cat = *table().catalogue;
    auto writes = writesById();
    std::set<int> unnamed;
    for (const auto& [id, w] : writes) {
        if (w->name == nullptr) {
            unnamed.insert(id);
            continue;
        }
        const CatalogueName* name = findName(cat, w->name);
        ASSERT_NE(name, nullptr) << w->name << " is dispatched but not in the parameter list";
        EXPECT_EQ(name->id, id) << w->name;
    }
    EXPECT_EQ(unnamed, std::set<int>{24114}) << "only the description lookup has no name";
    for (const CatalogueName& n : cat.names)
        EXPECT_TRUE(writes.count(n.id)) << n.name << " (" << n.id << ") is listed but not dispatched";
}

TEST(AppletRefTables, EveryRecordIsDispatchedWithMatchingAccess) {
    auto writes = writesById();
    for (const CatalogueParam& p : table().catalogue->params) {
        auto w = writes.find(p.id);
        ASSERT_NE(w, writes.end()) << p.fgName << " has a record but no dispatch";
        EXPECT_STREQ(w->second->name, p.fgName);
        const bool readOnlyRecord = (p.access & 2) == 0;
        EXPECT_EQ(readOnlyRecord, isReadOnly(*w->second)) << p.fgName << " record access " << p.access;
        // Writes whose value type the record implies.
        if (readOnlyRecord)
            continue;
        const WriteAction& a = w->second->action;
        if (p.kind == ParamKind::Double) {
            EXPECT_TRUE(std::holds_alternative<SetDouble>(a)) << p.fgName;
        } else if (p.kind == ParamKind::UInt || p.kind == ParamKind::Enum) {
            EXPECT_TRUE(std::holds_alternative<SetU32>(a)) << p.fgName;
        } else if (p.kind == ParamKind::String) {
            EXPECT_TRUE(std::holds_alternative<SetText>(a)) << p.fgName;
        }
    }
}

TEST(AppletRefTables, ConfigurationKeysNameWritableParametersAndUseTheirSetters) {
    const CatalogueTables& cat = *table().catalogue;
    auto writes = writesById();
    std::set<std::string> seen;
    for (const ConfigKey& key : table().configKeys) {
        EXPECT_TRUE(seen.insert(key.key).second) << "key twice: " << key.key;
        const CatalogueParam* p = findParam(cat, key.parameterId);
        ASSERT_NE(p, nullptr) << key.key << ": no parameter " << key.parameterId;
        EXPECT_STREQ(p->fgName, key.key);
        const WriteRow& w = *writes.at(key.parameterId);
        if (key.setU32 != nullptr) {
            EXPECT_TRUE(std::holds_alternative<SetU32>(w.action)) << key.key;
        }
        if (key.setDouble != nullptr) {
            EXPECT_TRUE(std::holds_alternative<SetDouble>(w.action)) << key.key;
        }
        switch (key.kind) {
            case KeyKind::Int:
                EXPECT_TRUE(key.u32 != nullptr || key.saveInt != nullptr) << key.key;
                EXPECT_EQ(key.setDouble, nullptr) << key.key;
                EXPECT_TRUE(!key.pass1 || key.u32 != nullptr) << key.key << " is read without a cache";
                break;
            case KeyKind::Double:
                EXPECT_TRUE(key.dbl != nullptr || key.saveDouble != nullptr) << key.key;
                EXPECT_EQ(key.setU32, nullptr) << key.key;
                EXPECT_TRUE(!key.pass1 || key.dbl != nullptr) << key.key << " is read without a cache";
                break;
            case KeyKind::Text:
                EXPECT_NE(key.text, nullptr) << key.key;
                break;
        }
    }
}

TEST(AppletRefTables, DefaultsUseTheDispatchedSetterAndTheirEntryNamesResolve) {
    const CatalogueTables& cat = *table().catalogue;
    auto writes = writesById();
    for (const DefaultRow& d : table().defaults) {
        const CatalogueName* name = findName(cat, d.name);
        ASSERT_NE(name, nullptr) << d.name;
        const WriteRow& w = *writes.at(name->id);
        if (auto* s = std::get_if<SetU32>(&d.setter)) {
            ASSERT_TRUE(std::holds_alternative<SetU32>(w.action)) << d.name;
            EXPECT_EQ(*s, std::get<SetU32>(w.action)) << d.name << " default goes to another setter";
        } else {
            ASSERT_TRUE(std::holds_alternative<SetDouble>(w.action)) << d.name;
            EXPECT_EQ(std::get<SetDouble>(d.setter), std::get<SetDouble>(w.action)) << d.name;
        }
        const CatalogueParam* p = findParam(cat, name->id);
        ASSERT_NE(p, nullptr) << d.name;
        if (d.entry != nullptr) {
            for (int port = 0; port < table().nrOfPorts; ++port) {
                const EnumTable* enums = enumTableFor(*p, port);
                ASSERT_NE(enums, nullptr) << d.name << " has an entry name but no enumeration";
                const EnumField* e = findEnumEntry(*enums, static_cast<unsigned int>(d.value));
                ASSERT_NE(e, nullptr) << d.name << " default " << d.value << " is not in its table";
                EXPECT_STREQ(e->defName, d.entry) << d.name;
            }
        } else {
            EXPECT_NE(p->kind, ParamKind::Enum) << d.name << ": an enumeration default names its entry";
        }
    }
}

TEST(AppletRefTables, InfoCodesAreUniqueAndDmaTypesCoverEveryDma) {
    std::set<int> codes;
    for (const InfoRow& r : table().info)
        EXPECT_TRUE(codes.insert(r.code).second) << "code twice: " << r.code;
    EXPECT_EQ(table().dmaDataTypes.size(), static_cast<size_t>(table().nrOfDmas));
}

// Handler families that look at every port (the lookup tables, the image trigger) take the count from the
// numbers: where the numbers give one, it is the applet's, so that no port beyond the caches is asked for.
TEST(AppletRefTables, PortCountOfTheNumbersIsTheApplets) {
    ASSERT_NE(table().traits, nullptr);
    const int ports = table().traits->nrOfPorts;
    EXPECT_TRUE(ports == 0 || ports == table().nrOfPorts) << ports << " vs " << table().nrOfPorts;
}

namespace {
// The paths the applet asked of the host by name during a start (defined with the started applet below).
std::vector<std::string> namedAtStart();
}  // namespace

// Every design path the applet resolves is a parameter of its design description, and every parameter of the
// description is resolved: a typo on either side fails.
TEST(AppletRefTables, DesignPathsAndTheDesignDescriptionAgree) {
    const std::vector<std::string> paths = designPathList(table());
    std::set<std::string> resolved(paths.begin(), paths.end());
    EXPECT_EQ(resolved.size(), paths.size()) << "a design path is resolved twice";

    fpga_design* design = HapLoadDesignFromBuffer(table().designImage.data(), table().designImage.size(), 1);
    ASSERT_NE(design, nullptr) << HapGetLastError();
    std::set<std::string> described;
    for (int i = 0; i < HapGetNrOfParameter(design); ++i) described.insert(HapGetParameter(design, i)->path);
    HapUnloadHapFile(design);

    for (const std::string& p : resolved) EXPECT_TRUE(described.count(p)) << "not in the design: " << p;
    // Parameters that the design names itself (its description of its output paths, their switches, the
    // frame buffer's parallelism) are asked for by name during the start instead.
    const std::vector<std::string> named = namedAtStart();
    for (const std::string& p : described)
        EXPECT_TRUE(resolved.count(p) || std::find(named.begin(), named.end(), p) != named.end())
            << "never resolved: " << p;
}

// ---------------------------------------------------------------------------------------------------------
// The applet started in-process on the stand-in host: every id of every port is read and written back, and
// every design path a handler asks for must be one the applet resolved at start.

#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "engine/fg_ds_wrapper_impl.h"
#include "vexa/applet_exports.h"

namespace {

struct Started {
    FgDsWrapperImpl* object = nullptr;
    Fg_Struct host{};  // the host's grabber structure as the host keeps it
    int err = 0;
    int board = 0;
    Started() {
        // The host stays loaded for the whole process, as in a real host process (its state outlives the
        // applet).
        static void* const hostLibrary = dlopen("libgrabrt5.so", RTLD_NOW);
        EXPECT_NE(hostLibrary, nullptr) << dlerror();
        host.Master = Std_entry(reinterpret_cast<DSdevice*>(&board), &err, 0);
        object = static_cast<FgDsWrapperImpl*>(FgDsWrapper::fromMaster(host.Master));
    }
    // Releases the inner handle through the host and deletes the object, as the host does.
    ~Started() {
        if (host.Master != nullptr)
            Fg_FreeGrabber(&host);
    }
};

}  // namespace

namespace {
std::vector<std::string> namedAtStart() {
    Started s;
    EXPECT_NE(s.object, nullptr) << s.err;
    return s.object != nullptr ? s.object->namedPaths() : std::vector<std::string>{};
}
}  // namespace

TEST(AppletRefTables, EveryHandlerPathIsResolvedAndKnownToTheHost) {
    Started s;
    ASSERT_NE(s.object, nullptr) << s.err;
    FgDsWrapperImpl& o = *s.object;
    for (const auto& [path, id] : o.designIds()) EXPECT_GT(id, 0) << "the host does not know " << path;

    auto reads = readsById();
    for (int port = 0; port < table().nrOfPorts; ++port) {
        for (const WriteRow& w : table().writes) {
            std::vector<unsigned char> buffer(4096, 0);
            FieldParameterInt element{0, 0};
            std::vector<uint32_t> elements(4, 0);
            FieldParameterAccess access{};
            void* value = buffer.data();
            FgParamTypes type = FG_PARAM_TYPE_UINT32_T;
            if (w.id == 24114)
                std::strcpy(reinterpret_cast<char*>(buffer.data()), table().catalogue->names.front().name);
            if (std::holds_alternative<LutWrite>(w.action)) {
                value = &element;
                type = FG_PARAM_TYPE_STRUCT_FIELDPARAMINT;
            }
            const ReadRow& r = *reads.at(w.id);
            if (std::holds_alternative<DesignFieldRead>(r.action)) {
                access = FieldParameterAccess{FG_PARAM_TYPE_DOUBLE, 0, 2, {}};
                std::vector<double> d(2);
                access.p_double = d.data();
                EXPECT_EQ(
                    o.Fg_getParameterWithType(w.id, &access, port, FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS), 0)
                    << w.id;
                continue;
            }
            EXPECT_EQ(o.Fg_getParameterWithType(w.id, value, port, type), 0)
                << "read " << w.id << " port " << port;
            if (isReadOnly(w))
                continue;
            if (std::holds_alternative<SetText>(w.action))
                buffer[0] = 0;
            // The value read back may be refused in the current state (a software trigger outside software
            // mode, a rate of another speed mode); the handler has been reached either way.
            o.Fg_setParameterWithType(w.id, value, port, type);
        }
    }
    EXPECT_TRUE(o.unresolvedPaths().empty()) << "first unresolved: " << o.unresolvedPaths().front();
}
