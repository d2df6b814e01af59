// FgDsWrapperImpl: the shading entry points. An applet with shading answers them from its coefficient store
// (shading/shading_store.h) under the parameter lock, so line editing, the upload it ends with and the
// automatic shading of a parameter write never run at the same time; the shading functions and the handlers
// they reach take no lock themselves. A master reaches them only when this object handed it out and still
// holds it (HeldMasters); any other pointer is -2070 and is not read. An applet without shading keeps the
// base answers.
#include <new>

#include "fg_ds_wrapper_impl.h"
#include "shading/shading_store.h"
#include "vexa/fg_errors.h"

using vexa::templates::platform::CriticalSection;
using vexa::templates::platform::CriticalSectionGuard;

namespace {

// `call` on a master that `held` holds, under `lock`; -2070 for any other pointer.
template <typename Call>
int onHeldMaster(CriticalSection& lock, const vexa::shading::HeldMasters& held, const ShadingMaster* sm,
                 Call&& call) {
    CriticalSectionGuard guard(&lock);
    if (!held.holds(sm))
        return FG_ERR_INVALID_PARAMETER;
    return call();
}

}  // namespace

ShadingMaster* FgDsWrapperImpl::Fg_AllocShading(int set, int port) {
    if (!shading_)
        return FgDsWrapper::Fg_AllocShading(set, port);
    CriticalSectionGuard guard(&mParameterLock);
    int code = FG_OK;
    ShadingMaster* sm = shading_->masters().allocate(*this, *shading_, set, port, &code);
    // Memory short is the entry point's -2020, as every out-of-memory failure; null otherwise is -1.
    if (sm == nullptr && code == FG_ERR_NOT_ENOUGH_MEMORY)
        throw std::bad_alloc();
    return sm;
}

int FgDsWrapperImpl::Fg_FreeShading(ShadingMaster* sm) {
    if (!shading_)
        return FgDsWrapper::Fg_FreeShading(sm);
    CriticalSectionGuard guard(&mParameterLock);
    return shading_->masters().release(sm);
}

int FgDsWrapperImpl::Shad_SetSubValueLine(ShadingMaster* sm, int x, int channel, float sub) {
    if (!shading_)
        return FgDsWrapper::Shad_SetSubValueLine(sm, x, channel, sub);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_SetSubValueLine(sm, x, channel, sub); });
}

int FgDsWrapperImpl::Shad_SetMultValueLine(ShadingMaster* sm, int x, int channel, float mult) {
    if (!shading_)
        return FgDsWrapper::Shad_SetMultValueLine(sm, x, channel, mult);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_SetMultValueLine(sm, x, channel, mult); });
}

int FgDsWrapperImpl::Shad_SetFixedPatternNoiseLine(ShadingMaster* sm, int x, int channel, int on) {
    if (!shading_)
        return FgDsWrapper::Shad_SetFixedPatternNoiseLine(sm, x, channel, on);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_SetFixedPatternNoiseLine(sm, x, channel, on); });
}

int FgDsWrapperImpl::Shad_GetMaxLine(ShadingMaster* sm) {
    if (!shading_)
        return FgDsWrapper::Shad_GetMaxLine(sm);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_GetMaxLine(sm); });
}

int FgDsWrapperImpl::Shad_GetAccess(ShadingMaster* sm) {
    if (!shading_)
        return FgDsWrapper::Shad_GetAccess(sm);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_GetAccess(sm); });
}

int FgDsWrapperImpl::Shad_FreeAccess(ShadingMaster* sm) {
    if (!shading_)
        return FgDsWrapper::Shad_FreeAccess(sm);
    // Closes access, then uploads the master's port.
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_FreeAccess(sm); });
}

int FgDsWrapperImpl::Shad_WriteActLine(ShadingMaster* sm, int line) {
    if (!shading_)
        return FgDsWrapper::Shad_WriteActLine(sm, line);
    return onHeldMaster(mParameterLock, shading_->masters(), sm,
                        [&] { return vexa::shading::Shad_WriteActLine(sm, line); });
}
