// FgDsWrapperImpl: construction, start steps, locked routing, lookups, identity and the handler context.
#include "fg_ds_wrapper_impl.h"

#include "result_or_code.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "catalogue/catalogue_records.h"
#include "catalogue/design_info.h"
#include "design_paths.h"
#include "palrt.h"
#include "parameter_info.h"
#include "vexa/fg_errors.h"
#include "vexa_hw.h"

using namespace vexa::engine;

namespace {

// Ids above 2000000 go to the unwrapped parameters with the base subtracted. Ids above 1000000,
// when draEnabled, are register numbers. The raw test must come first, because every raw id is
// also above the register base. For example, 2000005 becomes unwrapped parameter 5, and 1000042
// becomes register 42.
constexpr int kRawParameterBase = 2000000;
constexpr int kDirectRegisterBase = 1000000;

// A port starts at the first of its design's pixel formats and output formats and, with shading, with the
// gain normalisation value at the top of the shading's pixel scale; the applet's initCache sets the rest.
void startAtTheDesign(PortCache& cache, const AppletTraits& traits, bool hasShading) {
    // An empty list leaves the cache's member default in place.
    if (!traits.image.pixelFormats.empty())
        cache.FG_PIXELFORMAT = traits.image.pixelFormats.front().value;
    if (!traits.image.outputFormats.empty())
        cache.FG_FORMAT = traits.image.outputFormats.front().value;
    if (hasShading)
        cache.FG_SHADING_GAIN_NORMALIZATION_VALUE = traits.shading.layout.scaleMax();
}

}  // namespace

FgDsWrapperImpl::FgDsWrapperImpl(const AppletTable& table)
    : dllBaseName("none"),
      table_(table),
      caches_(static_cast<size_t>(table.nrOfPorts)),
      writeIndex_(table.writes),
      readIndex_(table.reads) {
    // Read once, at construction; later changes to the environment have no effect on this object.
    draEnabled = isSwitchOn(std::getenv("VEXA_ENABLE_DRA"));
    for (int port = 0; port < table_.nrOfPorts; ++port) {
        // The design's first formats are set first, so the applet's initCache can override any of
        // them for its port.
        startAtTheDesign(caches_[port], *table_.traits, table_.hasShading);
        if (table_.initCache != nullptr)
            table_.initCache(caches_[port], port);
    }
    if (table_.hasShading) {
        // The coefficient files go through the base's temporary files ("/tmp/coef-XXXXXX.tiff").
        shading_ = std::make_unique<vexa::shading::OwnedShadingHost>(
            table_.traits->shading.layout, table_.nrOfPorts, [this] { return createTempFile(); },
            [this](char* name) { deleteTempFile(name); });
    }
}

FgDsWrapperImpl::~FgDsWrapperImpl() = default;

// ---------------------------------------------------------------------------------------------------------
// Start steps.

void FgDsWrapperImpl::initInternalMaps() {
    // designHandle is only valid after initHandles, which is why Std_entry runs this step after
    // it.
    PalrtDesignInfo design(designHandle());
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = draEnabled;
    sources.ddsaSwitch = std::getenv("VEXA_ENABLE_DDSA");
    sources.rawTree = [this] { return getUnwrappedParameterInfo(); };
    sources.hostIdByName = [this](const char* name) { return getParameterIdByName(name); };
    sources.inspectProperties = &inspectProperties;
    sources.dllBaseName = dllBaseName;
    buildInternalMaps(maps_, *table_.catalogue, sources);
    // The names' indexes run from 0 up: the leading run of them is an array as well.
    namesByIndex_.clear();
    for (const auto& [index, name] : maps_.map_parameter_index_parameter_name) {
        if (index != static_cast<int>(namesByIndex_.size()))
            break;
        namesByIndex_.push_back(name.c_str());
    }
    // Every parameter access maps its DMA index: the usual small indexes get an array, the map answers the
    // rest.
    constexpr int kArrayedDmas = 256;
    dmaToProcess_.clear();
    for (const auto& [dma, process] : maps_.map_dma_process) {
        // Negative DMAs, DMAs of 256 and above, and negative processes stay out of the array. Gaps
        // are filled with -1, so mapDmaToProcess falls back to the map for them. For example, the
        // map {0→0, 3→1} gives the array [0, -1, -1, 1].
        if (dma < 0 || dma >= kArrayedDmas || process < 0)
            continue;
        if (static_cast<size_t>(dma) >= dmaToProcess_.size())
            dmaToProcess_.resize(static_cast<size_t>(dma) + 1, -1);
        dmaToProcess_[static_cast<size_t>(dma)] = process;
    }
}

void FgDsWrapperImpl::retrieveIds() {
    for (const std::string& path : designPathList(table_)) {
        const int id = getParameterIdByName(path.c_str());
        // Each path is asked of the host once. For a duplicate path, dsIds_ keeps the first id,
        // while dsIdList_ records every occurrence in order.
        dsIds_.emplace(path, id);
        dsIdList_.emplace_back(path, id);
    }
    // There is one empty cache per port. Before this call dsIdCache_ is empty, so dsId takes the
    // uncached path for every port.
    dsIdCache_.assign(static_cast<size_t>(table_.nrOfPorts), {});
}

void FgDsWrapperImpl::createUserParameters() {
    PalrtDesignInfo design(designHandle());
    CatalogueSources sources;
    sources.design = &design;
    sources.draEnabled = draEnabled;
    sources.rawTree = [this] { return getUnwrappedParameterInfo(); };
    sources.hostIdByName = [this](const char* name) { return getParameterIdByName(name); };
    sources.inspectProperties = &inspectProperties;
    sources.dllBaseName = dllBaseName;
    // Fills register_info_map, from which the per-port indexes below are built.
    createCatalogueRecords(*parameterInfo(), register_info_map, *table_.catalogue, maps_, sources);
    // The records of the applet's ports by id, for the lookup of every handler that edits one.
    records_ = std::vector<PortRecords>(static_cast<size_t>(table_.nrOfPorts));
    for (size_t port = 0; port < records_.size(); ++port) {
        PortRecords& records = records_[port];
        if (auto p = register_info_map.find(static_cast<int>(port)); p != register_info_map.end()) {
            for (const auto& [id, info] : p->second) records.rows.push_back(RecordRow{id, info});
        }
        // The index is built only after rows is complete, because it points into rows; appending a
        // row afterwards could move them.
        records.index = IdIndex<RecordRow>(records.rows);
    }
}

void FgDsWrapperImpl::executeInitRoutines() {
    // A failing step ends its port's routine; the other ports still run theirs.
    for (int port = 0; port < table_.nrOfPorts; ++port) {
        try {
            // A port's steps run in table order. An exception stops the remaining steps of that
            // port only, and then the next port starts.
            for (StartStep step : table_.startSteps) step(*this, port);
        } catch (...) {
        }
    }
}

void FgDsWrapperImpl::setDefaultValues() {
    for (int port = 0; port < table_.nrOfPorts; ++port) {
        for (const DefaultRow& row : table_.defaults) {
            try {
                // For a SetU32 setter, the double value is truncated to an integer; for example,
                // 3.7 becomes 3. Only int exceptions are caught, so any other exception leaves
                // setDefaultValues and fails the start in Std_entry.
                if (auto* setU32 = std::get_if<SetU32>(&row.setter))
                    (*setU32)(*this, port, static_cast<uint32_t>(row.value), false);
                else
                    std::get<SetDouble>(row.setter)(*this, port, row.value, false);
            } catch (int) {
                // A setter called with throwing disabled reports nothing; a stray code changes nothing here.
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Locked routing.

template <typename Route>
int FgDsWrapperImpl::routeLocked(const void* value, Route&& route) {
    // A null value is rejected before the lock is taken and before any routing.
    if (value == nullptr) {
        setError(FG_ERR_INVALID_PARAMETER);
        return FG_ERR_INVALID_PARAMETER;
    }
    // The lock is held only while route runs. setError runs after the lock is released and stores
    // every result, including 0.
    const int result = resultOrCode([&] {
        vexa::templates::platform::CriticalSectionGuard guard(&mParameterLock);
        return route();
    });
    setError(result);
    return result;
}

bool FgDsWrapperImpl::isWideRegister(int reg) {
    return HapGetRegisterBitRange(designHandle(), reg) > 32;
}

int FgDsWrapperImpl::Fg_setParameterWithType(int Param, const void* Value, int CamPort, FgParamTypes Type) {
    return routeLocked(Value, [&] {
        // The test is strictly greater than. So 2000000 itself falls through: with draEnabled it
        // becomes register 1000000, and otherwise it goes to setParameterWithType.
        if (Param > kRawParameterBase)
            return setUnwrappedParameterWithType(Param - kRawParameterBase, Value, CamPort, Type);
        if (draEnabled && Param > kDirectRegisterBase) {
            const int reg = Param - kDirectRegisterBase;
            uint64_t v = 0;
            // The width comes from the design's bit range. A register of more than 32 bits reads 8
            // bytes from Value; otherwise 4 bytes are read and zero-extended. The caller's buffer
            // must match that width, whatever Type says.
            if (isWideRegister(reg)) {
                std::memcpy(&v, Value, sizeof v);
            } else {
                uint32_t low = 0;
                std::memcpy(&low, Value, sizeof low);
                v = low;
            }
            return VexaRegisterWrite(boardHandle(), reg, v);
        }
        // A failure is thrown as an int code and becomes the result through routeLocked; reaching
        // the return means success.
        setParameterWithType(Param, Value, CamPort, Type);
        return 0;
    });
}

int FgDsWrapperImpl::Fg_getParameterWithType(int Param, void* Value, int CamPort, FgParamTypes Type) {
    return routeLocked(Value, [&] {
        if (Param > kRawParameterBase)
            return getUnwrappedParameterWithType(Param - kRawParameterBase, Value, CamPort, Type);
        if (draEnabled && Param > kDirectRegisterBase) {
            const int reg = Param - kDirectRegisterBase;
            uint64_t v = 0;
            const int read = VexaRegisterRead(boardHandle(), reg, &v);
            // When the register read fails, Value is left untouched and the read's code is
            // returned.
            if (read == 0) {
                if (isWideRegister(reg)) {
                    std::memcpy(Value, &v, sizeof v);
                } else {
                    const uint32_t low = static_cast<uint32_t>(v);
                    std::memcpy(Value, &low, sizeof low);
                }
            }
            return read;
        }
        getParameterWithType(Param, Value, CamPort, Type);
        return 0;
    });
}

// ---------------------------------------------------------------------------------------------------------
// Lookups.

int FgDsWrapperImpl::Fg_getParameterCount() {
    // This counts the whole map, including the indexes beyond the gap-free run held in
    // namesByIndex_.
    return static_cast<int>(maps_.map_parameter_index_parameter_name.size());
}

const char* FgDsWrapperImpl::Fg_getParameterName(int index) {
    const char* name = nullptr;
    // The run of indexes is answered from the array; anything else goes to the map. A miss in both
    // returns null and stores FG_ERR_INVALID_PARAMETER.
    if (index >= 0 && static_cast<size_t>(index) < namesByIndex_.size()) {
        name = namesByIndex_[static_cast<size_t>(index)];
    } else if (auto it = maps_.map_parameter_index_parameter_name.find(index);
               it != maps_.map_parameter_index_parameter_name.end()) {
        name = it->second.c_str();
    }
    if (name == nullptr) {
        setError(FG_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    setError(0);
    return name;
}

int FgDsWrapperImpl::Fg_getParameterId(int index) {
    auto it = maps_.map_parameter_index_parameter_name.find(index);
    if (it != maps_.map_parameter_index_parameter_name.end()) {
        // Two lookups, index to name and then name to id; a name without an id is reported as
        // invalid.
        auto id = maps_.map_parameter_name_parameter_id.find(it->second);
        if (id != maps_.map_parameter_name_parameter_id.end()) {
            setError(0);
            return id->second;
        }
    }
    setError(FG_ERR_INVALID_PARAMETER);
    return FG_ERR_INVALID_PARAMETER;
}

int FgDsWrapperImpl::Fg_getParameterIdByName(const char* name) {
    // A null or empty name is rejected without a lookup.
    if (name != nullptr && *name != '\0') {
        auto it = maps_.map_parameter_name_parameter_id.find(std::string_view(name));
        if (it != maps_.map_parameter_name_parameter_id.end()) {
            setError(0);
            return it->second;
        }
    }
    setError(FG_ERR_INVALID_PARAMETER);
    return FG_ERR_INVALID_PARAMETER;
}

uint64_t FgDsWrapperImpl::Fg_getEventMask(const char* name) {
    if (name != nullptr) {
        // A miss returns 0 as the mask, with the error stored.
        auto it = maps_.map_event_name_event_id.find(name);
        if (it != maps_.map_event_name_event_id.end()) {
            setError(0);
            return it->second;
        }
    }
    setError(FG_ERR_INVALID_PARAMETER);
    return 0;
}

const char* FgDsWrapperImpl::Fg_getEventName(uint64_t mask) {
    auto it = maps_.map_event_id_event_name.find(mask);
    if (it == maps_.map_event_id_event_name.end()) {
        setError(FG_ERR_INVALID_PARAMETER);
        return nullptr;
    }
    setError(0);
    return it->second.c_str();
}

int FgDsWrapperImpl::mapOtherDmaToProcess(int dma) const {
    auto it = maps_.map_dma_process.find(dma);
    // Thrown as an int, so that routeLocked's guard turns it into the call's result.
    if (it == maps_.map_dma_process.end())
        throw int(FG_ERR_INVALID_PARAMETER);
    return it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Identity and the DMA operations no applet implements.

const char* FgDsWrapperImpl::getManufacturer() {
    return table_.manufacturer;
}
const char* FgDsWrapperImpl::getCameraType() {
    return table_.name;
}
const char* FgDsWrapperImpl::getCameraVersion() {
    return table_.version;
}
int FgDsWrapperImpl::getAppletID() {
    return table_.appletId;
}

int FgDsWrapperImpl::processChannelToDma(int, int) {
    // These throw std::runtime_error, not an int code.
    throw std::runtime_error("processChannelToDma() is not implemented.");
}
int FgDsWrapperImpl::mapDmaToFormat(int) {
    throw std::runtime_error("mapDmaToFormat() is not implemented.");
}
void FgDsWrapperImpl::setDmaAlignment(int, int) {
    throw std::runtime_error("setDmaAlignment() is not implemented.");
}
int FgDsWrapperImpl::getDmaAlignment(int) {
    throw std::runtime_error("getDmaAlignment() is not implemented.");
}

// ---------------------------------------------------------------------------------------------------------
// Handler context.

int FgDsWrapperImpl::dsId(int port, std::string_view pathTemplate) {
    // A port outside the cache's range is resolved on every call and never stored.
    if (port < 0 || port >= static_cast<int>(dsIdCache_.size()))
        return resolveDsId(port, pathTemplate);
    // Templates are the handlers' literal strings: found by address, confirmed by text (an address that now
    // holds another text resolves again and takes the new answer).
    auto& ids = dsIdCache_[static_cast<size_t>(port)];
    auto it = ids.find(pathTemplate.data());
    // The key is the template's address, and the text is compared as well. An address that now
    // holds different text resolves again and replaces its entry.
    if (it != ids.end() && it->second.pathTemplate == pathTemplate)
        return it->second.id;
    const int id = resolveDsId(port, pathTemplate);
    // Once a port holds 4096 entries, new templates are resolved on every call without being
    // stored; existing entries are still refreshed.
    constexpr size_t kMostTemplates = 4096;
    if (it != ids.end())
        it->second = CachedDsId{std::string(pathTemplate), id};
    else if (ids.size() < kMostTemplates)
        ids.emplace(pathTemplate.data(), CachedDsId{std::string(pathTemplate), id});
    return id;
}

int FgDsWrapperImpl::resolveDsId(int port, std::string_view pathTemplate) {
    std::string path;
    // A template that fails to expand, or that expands to an undeclared path, answers 0. The path
    // is recorded once in unresolved_, and the linear search keeps it unique.
    if (expandPathTemplate(table_, port, pathTemplate, path)) {
        auto it = dsIds_.find(std::string_view(path));
        if (it != dsIds_.end())
            return it->second;
    }
    if (std::find(unresolved_.begin(), unresolved_.end(), path) == unresolved_.end())
        unresolved_.push_back(path);
    return 0;
}

int FgDsWrapperImpl::dsIdByName(int port, std::string_view pathTemplate) {
    std::string path;
    if (!expandPathTemplate(table_, port, pathTemplate, path))
        return 0;
    constexpr size_t kMostNamedPaths = 4096;
    // Each call goes to the host, with no caching. The record is limited to 4096 paths; beyond
    // that the host still answers, but the path is not noted.
    if (named_.size() < kMostNamedPaths && std::find(named_.begin(), named_.end(), path) == named_.end())
        named_.push_back(path);
    return getParameterIdByName(path.c_str());
}

int FgDsWrapperImpl::counted(int result) {
    // Any nonzero result counts, including the FG_ERR_NOT_AVAILABLE answered when the host table
    // is missing.
    if (result != 0)
        ++failedHostCalls_;
    return result;
}

int FgDsWrapperImpl::dsWrite(int id, const void* value, int dma, FgParamTypes type) {
    Fg_Struct* host = wrapperFg();
    Fg_Struct* inner = grabrtFg();
    // Without the host's function table, its setter, or the inner handle, no call is made and
    // FG_ERR_NOT_AVAILABLE is counted.
    if (host == nullptr || host->DLL_Fg_setParameterWithType == nullptr || inner == nullptr)
        return counted(FG_ERR_NOT_AVAILABLE);
    // dma is passed as unsigned, so -1 arrives as 4294967295.
    return counted(host->DLL_Fg_setParameterWithType(inner, id, value, static_cast<unsigned int>(dma), type));
}

int FgDsWrapperImpl::dsRead(int id, void* value, int dma, FgParamTypes type) {
    Fg_Struct* host = wrapperFg();
    Fg_Struct* inner = grabrtFg();
    if (host == nullptr || host->DLL_Fg_getParameterWithType == nullptr || inner == nullptr)
        return counted(FG_ERR_NOT_AVAILABLE);
    return counted(host->DLL_Fg_getParameterWithType(inner, id, value, static_cast<unsigned int>(dma), type));
}

RegisterInfo* FgDsWrapperImpl::record(int port, int parameterId) {
    RegisterInfo* info = nullptr;
    // The applet's ports use their per-port index. Any other port value falls back to a direct
    // search of register_info_map.
    if (port >= 0 && static_cast<size_t>(port) < records_.size()) {
        const RecordRow* row = records_[static_cast<size_t>(port)].index.find(parameterId);
        info = row != nullptr ? row->info : nullptr;
    } else if (auto p = register_info_map.find(port); p != register_info_map.end()) {
        auto r = p->second.find(parameterId);
        info = r != p->second.end() ? r->second : nullptr;
    }
    if (info == nullptr)
        return nullptr;
    // The handler edits the record in place: a description built before no longer holds.
    parameterInfo()->noteChange();
    return info;
}

const AppletTraits& FgDsWrapperImpl::traits() const {
    return *table_.traits;
}

PortCache& FgDsWrapperImpl::cache(int port) {
    // Thrown as an int code, like the dispatch failures.
    if (port < 0 || port >= static_cast<int>(caches_.size()))
        throw int(FG_ERR_INVALID_PARAMETER);
    return caches_[static_cast<size_t>(port)];
}
