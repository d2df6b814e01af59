// FgDsWrapperImpl: the generic applet object. One class serves every applet; everything that differs between
// applets comes from the applet's AppletTable (identity, design paths, dispatch lists, configuration keys,
// defaults, start routine, catalogue) and from the handler families it names.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "applet_table.h"
#include "catalogue/internal_maps.h"
#include "engine/port_cache.h"
#include "fg_ds_wrapper.h"
#include "handler_context.h"
#include "id_index.h"
#include "shading/shading_upload.h"
#include "templates/critical_section.h"
#include "templates/properties_file.h"

class FgDsWrapperImpl final : public FgDsWrapper, public HandlerContext {
  public:
    explicit FgDsWrapperImpl(const vexa::engine::AppletTable& table);
    ~FgDsWrapperImpl() override;

    // Start steps (Std_entry runs them in this order).
    void initInternalMaps();
    void retrieveIds();
    void createUserParameters() override;
    void executeInitRoutines();
    void setDefaultValues();

    // Locked routing of the host's parameter calls.
    int Fg_setParameterWithType(int Param, const void* Value, int CamPort, FgParamTypes Type) override;
    int Fg_getParameterWithType(int Param, void* Value, int CamPort, FgParamTypes Type) override;

    // Shading entry points (applets with shading; the others keep the base answers). Each holds the parameter
    // lock around the shading work.
    ShadingMaster* Fg_AllocShading(int set, int port) override;
    int Fg_FreeShading(ShadingMaster* sm) override;
    int Shad_SetSubValueLine(ShadingMaster* sm, int x, int channel, float sub) override;
    int Shad_SetMultValueLine(ShadingMaster* sm, int x, int channel, float mult) override;
    int Shad_SetFixedPatternNoiseLine(ShadingMaster* sm, int x, int channel, int on) override;
    int Shad_GetMaxLine(ShadingMaster* sm) override;
    int Shad_GetAccess(ShadingMaster* sm) override;
    int Shad_FreeAccess(ShadingMaster* sm) override;
    int Shad_WriteActLine(ShadingMaster* sm, int line) override;

    // Dispatch of the standard parameters; failures are thrown as int error codes.
    void setParameterWithType(int sdk_param_id, const void* value, int dma, FgParamTypes type);
    int getParameterWithType(int sdk_param_id, void* value, int dma, FgParamTypes type);

    // Lookups.
    int Fg_getParameterIdByName(const char* name) override;
    const char* Fg_getParameterName(int index) override;
    int Fg_getParameterId(int index) override;
    int Fg_getParameterCount() override;
    uint64_t Fg_getEventMask(const char* name) override;
    const char* Fg_getEventName(uint64_t mask) override;
    int mapDmaToProcess(int dma) const {
        if (dma >= 0 && static_cast<size_t>(dma) < dmaToProcess_.size()) {
            const int process = dmaToProcess_[static_cast<size_t>(dma)];
            if (process >= 0)
                return process;
        }
        return mapOtherDmaToProcess(dma);
    }

    // Identity.
    const char* getManufacturer() override;
    const char* getCameraType() override;
    const char* getCameraVersion() override;
    int getAppletID() override;

    // HandlerContext.
    int dsId(int port, std::string_view pathTemplate) override;
    int dsIdByName(int port, std::string_view pathTemplate) override;
    int dsWrite(int id, const void* value, int dma, FgParamTypes type) override;
    int dsRead(int id, void* value, int dma, FgParamTypes type) override;
    RegisterInfo* record(int port, int parameterId) override;
    const AppletTraits& traits() const override;
    PortCache& cache(int port) override;
    BoardCache& boardCache() override { return board_; }
    vexa::shading::ShadingHost* shading() override { return shading_.get(); }

    // Read access for tests and tools.
    const vexa::engine::AppletTable& table() const { return table_; }
    const InternalMaps& maps() const { return maps_; }
    // Every design path resolved at start, in declaration order, with the host's id.
    const std::vector<std::pair<std::string, int>>& designIds() const { return dsIdList_; }
    // Templates that handlers asked for and that resolve to no declared design path (always empty in a sound
    // applet; the design-path test checks it).
    const std::vector<std::string>& unresolvedPaths() const { return unresolved_; }
    // Paths that handlers asked of the host by name (dsIdByName), each once.
    const std::vector<std::string>& namedPaths() const { return named_; }

  protected:
    bool loadConfig(Fg_ConfigFileParser& parser) override;
    void saveConfig(Fg_ConfigFileParser& parser) override;
    int processChannelToDma(int process, int channel) override;
    int mapDmaToFormat(int dma) override;
    void setDmaAlignment(int dma, int alignment) override;
    int getDmaAlignment(int dma) override;
    vexa::templates::platform::CriticalSection* parameterLock() override { return &mParameterLock; }

  private:
    // The parameter calls' common frame: a null value is -2070; otherwise `route` runs under the parameter
    // lock, a thrown code becomes its result, and the result is stored as the last error.
    template <typename Route>
    int routeLocked(const void* value, Route&& route);
    // A direct register wider than 32 bits (its value is passed as 64 bits).
    bool isWideRegister(int reg);
    int mapOtherDmaToProcess(int dma) const;
    void dispatchRead(const vexa::engine::ReadRow& row, int port, int id, void* value, int dma,
                      FgParamTypes type);
    void saveKey(Fg_ConfigFileParser& parser, const vexa::engine::ConfigKey& key, int port);
    // params: the catalogue record of each configuration key (null for none). False for a key missing from
    // the section; allApplied turns false when a key is still refused once no retry applies another one.
    bool loadPort(Fg_ConfigFileParser& parser, int port, const std::vector<const CatalogueParam*>& params,
                  bool& allApplied);
    int resolveDsId(int port, std::string_view pathTemplate);
    // A host answer to a design write or read; an error is counted in failedHostCalls_.
    int counted(int result);

    vexa::templates::platform::CriticalSection mParameterLock;
    // Design writes and reads the host answered with an error, so far: a configuration load tells a setter
    // that refused its value from one whose host call failed.
    uint64_t failedHostCalls_ = 0;
    vexa::templates::platform::PropertiesFile inspectProperties{true, true};
    std::string dllBaseName;
    const vexa::engine::AppletTable& table_;
    std::map<std::string, int, std::less<>> dsIds_;
    std::vector<std::pair<std::string, int>> dsIdList_;
    // dsId's answers by path template, one map per port (set up by retrieveIds, filled on first use), so a
    // repeated design access costs one lookup of the template's address instead of an expansion and a
    // search of dsIds_.
    struct CachedDsId {
        std::string pathTemplate;
        int id = 0;
    };
    std::vector<std::unordered_map<const char*, CachedDsId>> dsIdCache_;
    std::vector<std::string> unresolved_;
    std::vector<std::string> named_;
    std::vector<PortCache> caches_;
    BoardCache board_;
    InternalMaps maps_;
    vexa::engine::IdIndex<vexa::engine::WriteRow> writeIndex_;
    vexa::engine::IdIndex<vexa::engine::ReadRow> readIndex_;
    // map_dma_process for DMA indexes below 256, indexed by DMA index (-1: not there); set with the maps.
    std::vector<int> dmaToProcess_;
    // map_parameter_index_parameter_name's texts for the indexes 0, 1, ... it holds without a gap.
    std::vector<const char*> namesByIndex_;
    // register_info_map of the applet's ports, indexed by parameter id; set with the records (the index
    // points into rows, which are not changed afterwards).
    struct RecordRow {
        int id;
        RegisterInfo* info;
    };
    struct PortRecords {
        std::vector<RecordRow> rows;
        vexa::engine::IdIndex<RecordRow> index;
    };
    std::vector<PortRecords> records_;
    // Coefficient store and temporary files of an applet with shading, else null.
    std::unique_ptr<vexa::shading::OwnedShadingHost> shading_;
};
