// Entry points every applet library exports to the host runtime.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "applet_info.h"
#include "fg_param_types.h"
#include "fg_struct.h"
#include "register_info.h"

#ifdef __cplusplus
extern "C" {
#endif

// Default visibility keeps each declared symbol exported from the shared library even when it is
// built with hidden visibility, which dlsym in AppletEntries::bind needs in order to find it.
#define APPLET_EXPORT __attribute__((visibility("default")))

// Std_entry and Info are not in VEXA_APPLET_ENTRY_POINTS, so AppletEntries::bind neither looks
// them up nor reports them missing.
APPLET_EXPORT Fg_Master* Std_entry(DSdevice* hwhandle, int* err, int flags);
APPLET_EXPORT int Info(AppletInfos cmd, int arg1, int arg2, void* vptr, const void** vptrptr);

// Each declaration from here on is named in VEXA_APPLET_ENTRY_POINTS, and AppletEntries takes its
// member types from them by decltype, so changing a parameter here changes the member's type
// there. Inside extern "C" the names stay unmangled, so dlsym finds them by their plain text.
APPLET_EXPORT int Fg_getAppletId(Fg_Struct* Fg, const char* Appletname);
// The value's type travels with Value as an FgParamTypes code, whose fixed int underlying type in
// C++ lets it hold any int the host passes.
APPLET_EXPORT int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value, unsigned int DmaIndex,
                                          FgParamTypes type);
APPLET_EXPORT int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                                          FgParamTypes type);
APPLET_EXPORT int Fg_getNrOfParameter(Fg_Struct* Fg);
APPLET_EXPORT const char* Fg_getParameterName(Fg_Struct* Fg, int index);
APPLET_EXPORT int Fg_getParameterId(Fg_Struct* Fg, int index);
APPLET_EXPORT int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name);
// frameindex_t is long, so the status and picture-number results here take the platform's width of
// long.
APPLET_EXPORT frameindex_t Fg_getStatusEx(Fg_Struct* Fg, int Param, frameindex_t Data, unsigned int DmaIndex,
                                          dma_mem* pMem);
APPLET_EXPORT int Fg_saveConfig(Fg_Struct* Fg, const char* Filename);
APPLET_EXPORT int Fg_loadConfig(Fg_Struct* Fg, const char* Filename);
APPLET_EXPORT int Fg_AcquireEx(Fg_Struct* Fg, int CamPort, frameindex_t PicCount, int nFlag, dma_mem* memHandle);
APPLET_EXPORT int Fg_stopAcquireEx(Fg_Struct* Fg, int CamPort, dma_mem* memHandle, int nFlag);
APPLET_EXPORT frameindex_t Fg_getLastPicNumberEx(Fg_Struct* Fg, int CamPort, dma_mem* pMem);
APPLET_EXPORT frameindex_t Fg_getLastPicNumberBlockingEx(Fg_Struct* Fg, frameindex_t PicNr, int CamPort, int Timeout,
                                                         dma_mem* pMem);
APPLET_EXPORT int Fg_FreeGrabber(Fg_Struct* Fg);
APPLET_EXPORT int Fg_getLastErrorNumber(Fg_Struct* Fg);
APPLET_EXPORT RegisterInfo* Fg_getParameterInfo(Fg_Struct* Fg, int CamPort);
APPLET_EXPORT int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize);
APPLET_EXPORT ShadingMaster* Fg_AllocShading(Fg_Struct* Fg, int set, int port);
APPLET_EXPORT int Fg_FreeShading(Fg_Struct* Fg, ShadingMaster* sm);
APPLET_EXPORT int Shad_SetSubValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float sub);
APPLET_EXPORT int Shad_SetMultValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float mult);
APPLET_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, int on);
APPLET_EXPORT int Shad_GetMaxLine(Fg_Struct* Fg, ShadingMaster* sm);
APPLET_EXPORT int Shad_GetAccess(Fg_Struct* Fg, ShadingMaster* sm);
APPLET_EXPORT int Shad_FreeAccess(Fg_Struct* Fg, ShadingMaster* sm);
APPLET_EXPORT int Shad_WriteActLine(Fg_Struct* Fg, ShadingMaster* sm, int line);
APPLET_EXPORT uint64_t Fg_getEventMask(Fg_Struct* Fg, const char* name);
APPLET_EXPORT const char* Fg_getEventName(Fg_Struct* Fg, uint64_t mask);

#ifdef __cplusplus
}
#endif
