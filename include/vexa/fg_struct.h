// The host runtime's grabber structure and its entry-point slots, shared in layout with the host.
#pragma once

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

#include "fg_param_types.h"
#include "register_info.h"

#ifdef __cplusplus
extern "C" {
#endif

// Opaque handles owned by the host runtime, the board driver and the design runtime.
typedef struct Fg_Master_s Fg_Master;
// These are only declared here, so code that includes this header can hold and pass the pointers
// but cannot reach into the structures.
typedef struct FgControl_s FgControl;
typedef struct dma_mem_s dma_mem;
typedef struct DSdevice_s DSdevice;
typedef struct fpga_design_s fpga_design;
typedef struct ShadingMaster_s ShadingMaster;
typedef struct fg_apc_data_s fg_apc_data;
// Shlib_Handle is void*, the type AppletEntries::bind takes for its library.
typedef void* Shlib_Handle;

// frameindex_t has the width of long on the platform, and so does every picture number and count
// typed with it.
typedef long frameindex_t;

// This is declared before the slot typedefs below, which take Fg_Struct* ahead of the structure's
// definition.
typedef struct Fg_Struct_s Fg_Struct;

// Its data parameter has the same type as FgApcControl's data field.
typedef int (*Fg_ApcFunc_t)(frameindex_t imgNr, fg_apc_data* data);

// FgApcControl is embedded in Fg_Struct through channels, so its layout is part of the one shared
// with the host. A change of field order or type here moves every later field of Fg_Struct.
typedef struct FgApcControl_s {
    unsigned int version;
    Fg_ApcFunc_t func;
    fg_apc_data* data;
    unsigned int timeout;
    unsigned int flags;
} FgApcControl;

// copy holds an FgApcControl by value inside the block, whereas work is only a pointer to one that
// lives elsewhere.
typedef struct FgApcBlock_s {
    FgApcControl copy;
    FgApcControl* work;
    pthread_t thread;
} FgApcBlock;

// There is one per channel: a memory handle paired with its APC block. Fg_Struct holds eight.
typedef struct FgChannel_s {
    dma_mem* pMem;
    FgApcBlock apc;
} FgChannel;

// Host entry-point slots, one exact prototype each.
typedef int (*INITFUNC)(int, int, int*);
typedef dma_mem* (*FG_ALLOCMEM_FUNC)(Fg_Struct*, size_t, frameindex_t, unsigned int);
typedef int (*FG_GETAPPLETID_FUNC)(Fg_Struct*, const char*);
typedef int (*FG_SETPARAMETER_FUNC)(Fg_Struct*, int, const void*, unsigned int);
// This has the same parameters as the exported Fg_setParameterWithType, so that export's address
// fits this slot without a cast. The same holds for the getParameterWithType, getStatusEx,
// AcquireEx, stopAcquireEx and both getLastPicNumber slots.
typedef int (*FG_SETPARAMETERWITHTYPE_FUNC)(Fg_Struct*, int, const void*, unsigned int, FgParamTypes);
typedef int (*FG_GETPARAMETER_FUNC)(Fg_Struct*, int, void*, unsigned int);
typedef int (*FG_GETPARAMETERWITHTYPE_FUNC)(Fg_Struct*, int, void*, unsigned int, FgParamTypes);
typedef int (*FG_GETPARAMETEREX_FUNC)(Fg_Struct*, int, void*, unsigned int, dma_mem*, frameindex_t);
// One type serves both the save and the load slot, matching Fg_saveConfig and Fg_loadConfig, which
// share a prototype.
typedef int (*FG_CONFIG_FUNC)(Fg_Struct*, const char*);
typedef int (*FG_ACQUIRE_FUNC)(Fg_Struct*, unsigned int, frameindex_t);
typedef int (*FG_STOPACQUIRE_FUNC)(Fg_Struct*, unsigned int);
typedef frameindex_t (*FG_GETLASTPICNUMBEREX_FUNC)(Fg_Struct*, int, dma_mem*);
typedef frameindex_t (*FG_GETLASTPICNUMBERBLOCKINGEX_FUNC)(Fg_Struct*, frameindex_t, int, int, dma_mem*);
typedef int (*FG_FREEMEMEX_FUNC)(Fg_Struct*, dma_mem*);
typedef int (*FG_FREEMEM_FUNC)(Fg_Struct*, unsigned int);
typedef int (*FG_FREEGRABBER_FUNC)(Fg_Struct*);
typedef int (*FG_GETLASTERRORNUMBER_FUNC)(Fg_Struct*);
typedef int (*FG_SERIALSEND_FUNC)(Fg_Struct*, unsigned int, const char*, size_t);
typedef int (*FG_SERIALRECEIVE_FUNC)(Fg_Struct*, unsigned int, char*, size_t*);
typedef int (*FG_INFO_FUNC)(Fg_Struct*, int, int, int, void*, const void**);
typedef dma_mem* (*FG_ALLOCMEMEX_FUNC)(Fg_Struct*, size_t, frameindex_t);
typedef dma_mem* (*FG_ALLOCMEMHEAD_FUNC)(Fg_Struct*, size_t, frameindex_t);
typedef int (*FG_ADDMEM_FUNC)(Fg_Struct*, void*, size_t, frameindex_t, dma_mem*);
typedef int (*FG_DELMEM_FUNC)(Fg_Struct*, dma_mem*, frameindex_t);
typedef int (*FG_FREEMEMHEAD_FUNC)(Fg_Struct*, dma_mem*);
typedef frameindex_t (*FG_GETSTATUSEX_FUNC)(Fg_Struct*, int, frameindex_t, unsigned int, dma_mem*);
typedef int (*FG_ACQUIREEX_FUNC)(Fg_Struct*, int, frameindex_t, int, dma_mem*);
typedef int (*FG_STOPACQUIREEX_FUNC)(Fg_Struct*, int, dma_mem*, int);
typedef void* (*FG_GETPARAMETERINFO_FUNC)(Fg_Struct*, int);
typedef void* (*FG_ALLOCSHADING_FUNC)(Fg_Struct*, int, int);
typedef int (*FG_FREESHADING_FUNC)(Fg_Struct*, ShadingMaster*);
typedef int (*SHAD_GETMAXLINE_FUNC)(Fg_Struct*, ShadingMaster*);
// One type serves both the sub-value and the mult-value slots: x, channel and a float value after
// the shading handle.
typedef int (*FGINTFUNCSH)(Fg_Struct*, void*, int, int, float);
typedef int (*SHAD_SETFIXEDPATTERNNOISELINE_FUNC)(Fg_Struct*, ShadingMaster*, int, int, int);
// This serves both the GetAccess and the FreeAccess slots.
typedef int (*SHAD_ACCESS_FUNC)(Fg_Struct*, ShadingMaster*);
typedef int (*SHAD_WRITEACTLINE_FUNC)(Fg_Struct*, ShadingMaster*, int);
typedef int (*FG_WAITEVENT_FUNC)(Fg_Struct*, uint64_t, unsigned int, unsigned int, void*);
typedef int (*FG_GETNROFPARAMETER_FUNC)(Fg_Struct*);
typedef char* (*FG_GETPARAMETERNAME_FUNC)(Fg_Struct*, int);
typedef int (*FG_GETPARAMETERID_FUNC)(Fg_Struct*, int);
typedef int (*FG_GETPARAMETERIDBYNAME_FUNC)(Fg_Struct*, const char*);
typedef int (*FG_SENDIMAGE_FUNC)(Fg_Struct*, frameindex_t, int, frameindex_t, unsigned int, dma_mem*);
typedef int (*FG_SENDIMAGEEX_FUNC)(Fg_Struct*, frameindex_t, int, frameindex_t, unsigned int, dma_mem*, frameindex_t);
typedef const char* (*FGCONSTSTRFUNC)(Fg_Struct*);

// Field order is the layout the host reads. Inserting, removing or reordering a slot moves the
// offset of every later field, channels included.
struct Fg_Struct_s {
    Fg_Master* Master;
    FgControl* ctrl;

    INITFUNC DLL_Fg_Init;
    FG_ALLOCMEM_FUNC DLL_Fg_AllocMem;
    FG_GETAPPLETID_FUNC DLL_Fg_getAppletId;
    FG_SETPARAMETER_FUNC DLL_Fg_setParameter;
    FG_SETPARAMETERWITHTYPE_FUNC DLL_Fg_setParameterWithType;
    FG_GETPARAMETER_FUNC DLL_Fg_getParameter;
    FG_GETPARAMETERWITHTYPE_FUNC DLL_Fg_getParameterWithType;
    FG_GETPARAMETEREX_FUNC DLL_Fg_getParameterEx;
    FG_CONFIG_FUNC DLL_Fg_saveConfig;
    FG_CONFIG_FUNC DLL_Fg_loadConfig;
    FG_ACQUIRE_FUNC DLL_Fg_Acquire;
    FG_STOPACQUIRE_FUNC DLL_Fg_stopAcquire;
    FG_GETLASTPICNUMBEREX_FUNC DLL_Fg_getLastPicNumberEx;
    FG_GETLASTPICNUMBERBLOCKINGEX_FUNC DLL_Fg_getLastPicNumberBlockingEx;
    FG_FREEMEMEX_FUNC DLL_Fg_FreeMemEx;
    FG_FREEMEM_FUNC DLL_Fg_FreeMem;
    FG_FREEGRABBER_FUNC DLL_Fg_FreeGrabber;
    FG_GETLASTERRORNUMBER_FUNC DLL_Fg_getLastErrorNumber;
    FG_SERIALSEND_FUNC DLL_Fg_SerialSend;
    FG_SERIALRECEIVE_FUNC DLL_Fg_SerialReceive;
    FG_INFO_FUNC DLL_INFO;
    FG_ALLOCMEMEX_FUNC DLL_Fg_AllocMemEx;
    FG_ALLOCMEMHEAD_FUNC DLL_Fg_AllocMemHead;
    FG_ADDMEM_FUNC DLL_Fg_AddMem;
    FG_DELMEM_FUNC DLL_Fg_DelMem;
    FG_FREEMEMHEAD_FUNC DLL_Fg_FreeMemHead;
    FG_GETSTATUSEX_FUNC DLL_Fg_getStatusEx;
    FG_ACQUIREEX_FUNC DLL_Fg_AcquireEx;
    FG_STOPACQUIREEX_FUNC DLL_Fg_stopAcquireEx;
    FG_GETPARAMETERINFO_FUNC DLL_Fg_getParameterInfo;
    FG_ALLOCSHADING_FUNC DLL_Fg_AllocShading;
    FG_FREESHADING_FUNC DLL_Fg_FreeShading;
    SHAD_GETMAXLINE_FUNC DLL_Shad_GetMaxLine;
    FGINTFUNCSH DLL_Shad_SetSubValueLine;
    FGINTFUNCSH DLL_Shad_SetMultValueLine;
    SHAD_SETFIXEDPATTERNNOISELINE_FUNC DLL_Shad_SetFixedPatternNoiseLine;
    SHAD_ACCESS_FUNC DLL_Shad_GetAccess;
    SHAD_ACCESS_FUNC DLL_Shad_FreeAccess;
    SHAD_WRITEACTLINE_FUNC DLL_Shad_WriteActLine;
    FG_WAITEVENT_FUNC DLL_Fg_waitEvent;
    FG_GETNROFPARAMETER_FUNC DLL_Fg_getNrOfParameter;
    FG_GETPARAMETERNAME_FUNC DLL_Fg_getParameterName;
    FG_GETPARAMETERID_FUNC DLL_Fg_getParameterId;
    FG_GETPARAMETERIDBYNAME_FUNC DLL_Fg_getParameterIdByName;
    FG_SENDIMAGE_FUNC DLL_Fg_sendImage;
    FG_SENDIMAGEEX_FUNC DLL_Fg_sendImageEx;
    FGCONSTSTRFUNC DLL_Fg_getAppletVersion;

    // dll, hwhandle and deshandle share their types with bind's library argument, Std_entry's
    // device and the init functions' design.
    Shlib_Handle dll;
    DSdevice* hwhandle;
    fpga_design* deshandle;

    // There are eight channels, indexed 0 to 7, and the count is part of the shared layout.
    FgChannel channels[8];
};

// Host init functions looked up by name when an applet starts.
typedef Fg_Struct* (*FG_INITHANDLESLAVEAWARE_FUNC)(const char* hapName, DSdevice* hwhandle, fpga_design* design,
                                                  int flags);
// This is the same as FG_INITHANDLESLAVEAWARE_FUNC without its flags argument.
typedef Fg_Struct* (*FG_INITHANDLE_FUNC)(const char* hapName, DSdevice* hwhandle, fpga_design* design);

#ifdef __cplusplus
}
#endif
