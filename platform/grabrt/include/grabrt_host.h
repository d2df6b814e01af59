// Host runtime stand-in (libgrabrt5.so), the application's side.
//
// An application opens an applet library with GrabHost_Open and then drives it with the ordinary Fg_* /
// Shad_* functions of this library, passing the Fg_Struct it got. The host keeps the applet object
// (Std_entry's result) in Fg_Struct::Master, the applet library's handle in Fg_Struct::dll and the simulated
// board in Fg_Struct::hwhandle, and forwards every call to the applet's export of the same name (looked up
// with dlsym on the applet's handle). Fg_FreeGrabber frees the applet object through the applet's own
// Fg_FreeGrabber, closes the applet library and releases the board.
//
//   int err = 0;
//   Fg_Struct* fg = GrabHost_Open("Grab4x1FrameMono8", NULL, 0, &err);   // NULL: default directory
//   if (!fg) { ... err ... }
//   int id = Fg_getParameterIdByName(fg, "FG_WIDTH");
//   uint32_t w = 512;
//   int rc = Fg_setParameterWithType(fg, id, &w, 0, FG_PARAM_TYPE_UINT32_T);
//   Fg_FreeGrabber(fg);
//
// The same exported names also serve the applet's inner handles (see grabrt_test.h for the simulated design).
// The library tells the two apart by keeping a registry of both kinds of handle; any other pointer gives
// FG_ERR_INVALID_GRABBER (-2001), or null / 0 for the functions that return a pointer or a mask.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "vexa/applet_info.h"
#include "vexa/fg_errors.h"
#include "vexa/fg_param_types.h"
#include "vexa/fg_struct.h"
#include "vexa/register_info.h"

#ifdef __cplusplus
extern "C" {
#endif

#define GRABRT_EXPORT __attribute__((visibility("default")))

// Error of the blocking picture-number call when its timeout passes.
#define GRABRT_ERR_TIMEOUT (-1200)

// ---- Opening applets ----

// Directory searched for lib<AppletName>.so when GrabHost_Open / GrabHost_Info get a null directory:
// $VEXA_APPLET_DIR when set and not empty, else the directory this libgrabrt5.so was loaded from.
// The text stays valid until the calling thread calls this function again.
GRABRT_EXPORT const char* GrabHost_DefaultAppletDir(void);

// Opens <dir>/lib<appletName>.so (RTLD_NOW | RTLD_LOCAL), creates a simulated board and calls the applet's
// Std_entry(board, &err, flags). Returns the application-side grabber structure, or null with *err set (err
// may be null): the applet's own code when Std_entry fails, FG_ERR_DLL_NOT_LOADED (-2031) when the library or
// its Std_entry cannot be found, FG_ERR_INVALID_PARAMETER (-2070) for a null or empty name.
GRABRT_EXPORT Fg_Struct* GrabHost_Open(const char* appletName, const char* appletDir, int flags, int* err);

// Asks the applet library <dir>/lib<appletName>.so its Info question without starting it. The library stays
// loaded for the rest of the process, so pointers Info hands out stay valid. Returns Info's result, or
// FG_ERR_DLL_NOT_LOADED (-2031) when the library or its Info cannot be found.
GRABRT_EXPORT int GrabHost_Info(const char* appletName, const char* appletDir, AppletInfos cmd, int arg1,
                                int arg2, void* vptr, const void** vptrptr);

// The simulated board of an application-side grabber structure (null for anything else). Its register file is
// that of libvexa_hw (vexa_hw_test.h); the applet's inner handle defines the design's registers on it.
GRABRT_EXPORT DSdevice* GrabHost_Board(Fg_Struct* fg);

// ---- What the application calls (forwarded to the applet; see the comment at the top) ----
// The prototypes are those of the applet entry points (vexa/applet_exports.h).

GRABRT_EXPORT int Fg_getAppletId(Fg_Struct* Fg, const char* Appletname);
GRABRT_EXPORT int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value,
                                          unsigned int DmaIndex, FgParamTypes type);
GRABRT_EXPORT int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                                          FgParamTypes type);
GRABRT_EXPORT int Fg_getNrOfParameter(Fg_Struct* Fg);
GRABRT_EXPORT const char* Fg_getParameterName(Fg_Struct* Fg, int index);
GRABRT_EXPORT int Fg_getParameterId(Fg_Struct* Fg, int index);
GRABRT_EXPORT int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name);
GRABRT_EXPORT frameindex_t Fg_getStatusEx(Fg_Struct* Fg, int Param, frameindex_t Data, unsigned int DmaIndex,
                                          dma_mem* pMem);
GRABRT_EXPORT int Fg_saveConfig(Fg_Struct* Fg, const char* Filename);
GRABRT_EXPORT int Fg_loadConfig(Fg_Struct* Fg, const char* Filename);
GRABRT_EXPORT int Fg_AcquireEx(Fg_Struct* Fg, int CamPort, frameindex_t PicCount, int nFlag,
                               dma_mem* memHandle);
GRABRT_EXPORT int Fg_stopAcquireEx(Fg_Struct* Fg, int CamPort, dma_mem* memHandle, int nFlag);
GRABRT_EXPORT frameindex_t Fg_getLastPicNumberEx(Fg_Struct* Fg, int CamPort, dma_mem* pMem);
GRABRT_EXPORT frameindex_t Fg_getLastPicNumberBlockingEx(Fg_Struct* Fg, frameindex_t PicNr, int CamPort,
                                                         int Timeout, dma_mem* pMem);
GRABRT_EXPORT int Fg_FreeGrabber(Fg_Struct* Fg);
GRABRT_EXPORT int Fg_getLastErrorNumber(Fg_Struct* Fg);
GRABRT_EXPORT RegisterInfo* Fg_getParameterInfo(Fg_Struct* Fg, int CamPort);
GRABRT_EXPORT int Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize);
GRABRT_EXPORT ShadingMaster* Fg_AllocShading(Fg_Struct* Fg, int set, int port);
GRABRT_EXPORT int Fg_FreeShading(Fg_Struct* Fg, ShadingMaster* sm);
GRABRT_EXPORT int Shad_SetSubValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float sub);
GRABRT_EXPORT int Shad_SetMultValueLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, float mult);
GRABRT_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct* Fg, ShadingMaster* sm, int x, int channel, int on);
GRABRT_EXPORT int Shad_GetMaxLine(Fg_Struct* Fg, ShadingMaster* sm);
GRABRT_EXPORT int Shad_GetAccess(Fg_Struct* Fg, ShadingMaster* sm);
GRABRT_EXPORT int Shad_FreeAccess(Fg_Struct* Fg, ShadingMaster* sm);
GRABRT_EXPORT int Shad_WriteActLine(Fg_Struct* Fg, ShadingMaster* sm, int line);
GRABRT_EXPORT uint64_t Fg_getEventMask(Fg_Struct* Fg, const char* name);
GRABRT_EXPORT const char* Fg_getEventName(Fg_Struct* Fg, uint64_t mask);

// ---- What an applet calls (inner handles) ----
// A new inner grabber handle on a loaded design (palrt.h), or null (Fg_getLastErrorNumber(NULL) tells why).
// hapName is only remembered; the board's register file (libvexa_hw) gets the design's registers.
GRABRT_EXPORT Fg_Struct* Fg_InitHandleSlaveAware(const char* hapName, DSdevice* hwhandle, fpga_design* design,
                                                 int flags);
GRABRT_EXPORT Fg_Struct* Fg_InitHandle(const char* hapName, DSdevice* hwhandle, fpga_design* design);

#ifdef __cplusplus
}
#endif
