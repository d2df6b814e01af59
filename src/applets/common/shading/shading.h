// Shading correction shared by every applet with shading: per-pixel offset and gain coefficients, dead-pixel
// marks, line editing through the host's shading entry points, automatic computation from black and gray
// reference images, and upload to the design as two temporary TIFF files.
//
// Components (all port-parameterised; the numbers that differ between applets are a ShadingLayout, kept in
// AppletTraits::shading.layout):
//
//   ShadingStore (shading_store.h)
//       Per port an offset and a gain array of layout.width x layout.height coefficients of 8 or 16 bits,
//       allocated on first use without throwing and always in a defined state (new offsets 0, new gains 1.0).
//
//   ShadingMaster + Fg_AllocShading / Fg_FreeShading / Shad_* (shading_store.h, namespace vexa::shading)
//       The nine shading operations as free functions returning the codes of the entry points. The applet
//       object's virtual overrides call them on the masters it holds (HeldMasters, below), e.g.
//           ShadingMaster* FgDsWrapperImpl::Fg_AllocShading(int set, int port) {
//               CriticalSectionGuard guard(mParameterLock);   // the shading entry points hold the lock
//               return shadingHost.masters().allocate(*this, shadingHost, set, port);
//           }
//           int FgDsWrapperImpl::Shad_FreeAccess(ShadingMaster* sm) {
//               CriticalSectionGuard guard(mParameterLock);
//               if (!shadingHost.masters().holds(sm))
//                   return FG_ERR_INVALID_PARAMETER;
//               return vexa::shading::Shad_FreeAccess(sm);   // closes access, then uploads the port
//           }
//       The shading entry points hold mParameterLock around this work (the applet's overrides take it; none
//       of these functions locks, and none of them takes the lock again through a handler). Each master
//       remembers its context, host and port; Shad_FreeAccess uploads through uploadShading.
//
//   HeldMasters (shading_store.h)
//       The masters an applet object handed out and the host has not freed: every other pointer (freed,
//       never handed out, another applet object's, null) is refused with -2070 before it is read, and the
//       masters the host leaves are freed with the applet object. A freed master's block stays taken for the
//       set's next kFreedKeptFor allocations, so no master is handed out at its address meanwhile.
//       OwnedShadingHost keeps one.
//
//   ShadingHost (shading_upload.h)
//       What the shading code needs of the applet object: its ShadingStore and its temporary files
//       (FgDsWrapper::createTempFile / deleteTempFile). OwnedShadingHost is a ready one that owns its store
//       and its HeldMasters.
//       An applet with shading returns its host from HandlerContext::shading(); the parameter handlers reach
//       the store that way.
//
//   uploadShading(HandlerContext&, ShadingHost&, int port) (shading_upload.h)
//       Writes both arrays to temporary TIFF files, hands their names to the design ("..._CoefficientFile 0"
//       and "... 1", FG_PARAM_TYPE_CHAR_PTR), writes the load command and removes both files on every path.
//
//   computeShading(black, gray, settings, arrays) (shading_compute.h)
//       The pure computation over image and array views (any dimensions), every gain mode; refuses before it
//       touches the arrays. loadShadingImage reads a reference image through IoReadTiff.
//
//   Parameter handlers (shading_handlers.h, namespace vexa::handlers)
//       set_/get_sdk_param_ of FG_SHADING_ENABLE, FG_SHADING_APPLY_SETTINGS, the two file names, the
//       dead-pixel switch and threshold, the gain correction mode and normalisation value, FG_NOISEFILTER,
//       in the engine's handler signatures; applyShadingSettings(ctx, port) is the automatic shading of a
//       port. Cached values are the ShadingCache members of PortCache (shading_family.h).
#pragma once

#include "shading_compute.h"
#include "shading_family.h"
#include "shading_handlers.h"
#include "shading_store.h"
#include "shading_upload.h"
