// FgDsWrapper: the abstract base of every applet object, bound to the host runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fg_error.h"
#include "vexa/fg_param_types.h"
#include "vexa/fg_struct.h"
#include "vexa/register_info.h"

class Fg_ParameterInfo;
class Fg_ConfigFileParser;
namespace vexa::templates::platform {
class CriticalSection;
}

// Converts the untyped pointer the dynamic loader returns into a function-pointer type.
template <typename F>
F funcptr_cast(void* p) {
    static_assert(sizeof(F) == sizeof(void*));
    F f;
    __builtin_memcpy(&f, &p, sizeof f);
    return f;
}

// The description of one port built by a size query, kept for the copy that follows it; the buffer keeps its
// capacity from one build to the next (fg_ds_wrapper_xml.cpp).
struct KeptDescriptionXML {
    std::string document;
    uint64_t revision = 0;  // Fg_ParameterInfo::revision() the document was built from
    bool valid = false;     // built by a size query and not yet copied out
};

struct FgDsWrapperPrivate {
    Fg_Struct* mWrapperFg = nullptr;
    Fg_Struct* mGrabrtFg = nullptr;
    DSdevice* mBoardHandle = nullptr;
    fpga_design* mDesignHandle = nullptr;
    Shlib_Handle dll = nullptr;
    FG_INITHANDLESLAVEAWARE_FUNC Fg_Init_Func_Slave_Aware = nullptr;
    FG_INITHANDLE_FUNC Fg_Init_Func = nullptr;
    FG_GETPARAMETERIDBYNAME_FUNC DLL_Fg_getParameterIdByName = nullptr;
    FG_GETLASTERRORNUMBER_FUNC DLL_Fg_getLastErrorNumber = nullptr;
    Fg_ParameterInfo* mParameterInfo = nullptr;
    Fg_Error mError;
    KeptDescriptionXML mKeptXml[4];  // one per port, used under the parameter lock
};

class FgDsWrapper {
  protected:
    // Slots 0 to 5.
    virtual bool loadConfig(Fg_ConfigFileParser& parser) = 0;
    virtual void saveConfig(Fg_ConfigFileParser& parser) = 0;
    virtual int processChannelToDma(int process, int channel) = 0;
    virtual int mapDmaToFormat(int dma) = 0;
    virtual void setDmaAlignment(int dma, int alignment) = 0;
    virtual int getDmaAlignment(int dma) = 0;

  public:
    FgDsWrapper();
    FgDsWrapper(const FgDsWrapper&) = delete;
    FgDsWrapper& operator=(const FgDsWrapper&) = delete;
    virtual ~FgDsWrapper();

    virtual void createUserParameters() = 0;
    virtual int Fg_setParameterWithType(int id, const void* value, int dmaIndex, FgParamTypes type) = 0;
    virtual int Fg_getParameterWithType(int id, void* value, int dmaIndex, FgParamTypes type) = 0;
    virtual int Fg_getParameterIdByName(const char* name) = 0;
    virtual const char* Fg_getParameterName(int index) = 0;
    virtual int Fg_getParameterId(int index) = 0;
    virtual int Fg_getParameterCount() = 0;

    // Configuration files (fg_ds_wrapper_config.cpp).
    virtual int Fg_saveConfig(Fg_Struct* Fg, const char* Filename);
    virtual int Fg_loadConfig(Fg_Struct* Fg, const char* Filename);
    // GenApi XML description (fg_ds_wrapper_xml.cpp).
    virtual int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize);

    // Shading: the base answers null or -2130.
    virtual ShadingMaster* Fg_AllocShading(int set, int port);
    virtual int Fg_FreeShading(ShadingMaster* sm);
    virtual int Shad_SetSubValueLine(ShadingMaster* sm, int x, int channel, float sub);
    virtual int Shad_SetMultValueLine(ShadingMaster* sm, int x, int channel, float mult);
    virtual int Shad_SetFixedPatternNoiseLine(ShadingMaster* sm, int x, int channel, int on);
    virtual int Shad_GetMaxLine(ShadingMaster* sm);
    virtual int Shad_GetAccess(ShadingMaster* sm);
    virtual int Shad_FreeAccess(ShadingMaster* sm);
    virtual int Shad_WriteActLine(ShadingMaster* sm, int line);

    // Design events: the base scans the design runtime's events.
    virtual uint64_t Fg_getEventMask(const char* name);
    virtual const char* Fg_getEventName(uint64_t mask);

    virtual const char* getManufacturer() = 0;
    virtual const char* getCameraType() = 0;
    virtual const char* getCameraVersion() = 0;
    virtual int getAppletID() = 0;

    int initializeDllFunctions(const char* dllName);
    int runFgInit(const char* hapName, DSdevice* hwhandle, fpga_design* design, int flags);
    void initHandles(DSdevice* hwhandle, fpga_design* design);
    RegisterInfo* Fg_getParameterInfo(int CamPort);
    int Fg_getLastErrorNumberDs();
    int Fg_getLastErrorNumber();
    void setError(int err);
    Fg_Struct* wrapperFg();
    Fg_Struct* grabrtFg();
    static DSdevice* accessDeviceHandle(DSdevice* handle);
    static fpga_design* accessDesignHandle(fpga_design* handle);

    // The applet object as the host keeps it in Fg_Struct_s::Master, and back. Std_entry hands out
    // asMaster(object); every entry point reads the object with fromMaster(Fg->Master).
    static Fg_Master* asMaster(FgDsWrapper* object) { return reinterpret_cast<Fg_Master*>(object); }
    static FgDsWrapper* fromMaster(Fg_Master* master) { return reinterpret_cast<FgDsWrapper*>(master); }

  protected:
    int getParameterIdByName(const char* name);
    int getUnwrappedParameterWithType(int Param, void* Value, int CamPort, FgParamTypes Type);
    int setUnwrappedParameterWithType(int Param, const void* Value, int CamPort, FgParamTypes Type);
    int getUnwrappedParameter(int Param, void* Value, int CamPort);
    int setUnwrappedParameter(int Param, const void* Value, int CamPort);
    RegisterInfo* getUnwrappedParameterInfo();
    fpga_design* designHandle();
    DSdevice* boardHandle();
    Fg_Error& fgError();
    Fg_ParameterInfo* parameterInfo();

    // Element copies into and out of array-valued caches owned by the derived class.
    void setFieldCache(void* field, const FieldParameterInt* access);
    void getFieldCache(const void* field, FieldParameterInt* access);
    void setFieldCache(void* field, const FieldParameterDouble* access);
    void getFieldCache(const void* field, FieldParameterDouble* access);
    void setFieldCache(void* field, const FieldParameterAccess* access);
    void getFieldCache(const void* field, FieldParameterAccess* access);

    // Temporary coefficient files (temp_file.cpp): createTempFile gives a new empty file (mode 0600) named
    // from "/tmp/coef-XXXXXX.tiff" in a new[] array, or null; deleteTempFile removes it and delete[]s the
    // name.
    char* createTempFile();
    void deleteTempFile(char* file);

    // The applet's parameter lock, held by Fg_saveConfig and Fg_loadConfig around the applet's own work;
    // the base has none.
    virtual vexa::templates::platform::CriticalSection* parameterLock() { return nullptr; }

  private:
    FgDsWrapperPrivate* const d;

  protected:
    std::map<int, std::map<int, RegisterInfo*>> register_info_map;
    bool draEnabled = false;
};
