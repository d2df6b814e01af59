// FgDsWrapper: the GenApi XML description of one port, with its size query and copy protocol.
#include <cstring>
#include <string>

#include "fg_ds_wrapper.h"
#include "parameter_info.h"
#include "parameter_info_xml.h"
#include "templates/critical_section.h"
#include "vexa/fg_errors.h"

static_assert(sizeof(FgDsWrapperPrivate::mKeptXml) / sizeof(KeptDescriptionXML) ==
              Fg_ParameterInfo::kPortCount);

int FgDsWrapper::Fg_getParameterInfoXML(Fg_Struct* Fg, int port, char* infoBuffer, size_t* infoBufferSize) {
    Fg_Error& error = fgError();
    Fg_ParameterInfo* info = parameterInfo();
    // The size pointer is read on every path and the port selects a tree: neither may point elsewhere.
    if (infoBufferSize == nullptr || port < 0 || port >= Fg_ParameterInfo::kPortCount) {
        return error.setErr(FG_ERR_INVALID_PARAMETER);
    }
    if (infoBuffer != nullptr && *infoBufferSize == 0) {
        return error.setErr(FG_ERR_BUFFER_TOO_SMALL);
    }
    if (info == nullptr || info->getRegisterInfo(port) == nullptr) {
        return error.setErr(FG_ERR_INVALID_CONFIGURATION);
    }

    // The host asks for the size, allocates and asks again for the copy. The size query builds the document
    // and keeps it; the copy that follows takes the kept document when no record has changed since (the
    // records' revision is unchanged), else it builds afresh. A copy uses the kept document up. The port's
    // buffer keeps its capacity for the next build, so repeated descriptions do not grow and trim the heap
    // by a whole document every call (at most one document per port, freed with the object).
    //
    // Parameter writes change the records while they hold the parameter lock; the document is built, kept
    // and copied under the same lock so that it never reads a record half-written.
    // (A guard of no lock holds nothing.)
    vexa::templates::platform::CriticalSectionGuard lock(parameterLock());
    KeptDescriptionXML& kept = d->mKeptXml[port];
    const uint64_t revision = info->revision();
    const bool reuse = infoBuffer != nullptr && kept.valid && kept.revision == revision;
    kept.valid = false;
    if (!reuse) {
        kept.document.clear();
        ParameterInfoBuilderXML(*info, *this, port).build(kept.document);
    }
    const size_t length = kept.document.size();

    if (infoBuffer == nullptr) {
        kept.revision = revision;
        kept.valid = true;
        *infoBufferSize = length + 1;
        return error.setErr(FG_OK);
    }
    if (length >= *infoBufferSize) {
        return error.setErr(FG_ERR_BUFFER_TOO_SMALL);
    }
    std::memcpy(infoBuffer, kept.document.c_str(), length + 1);
    std::memset(infoBuffer + length + 1, 0, *infoBufferSize - (length + 1));
    *infoBufferSize = length + 1;
    return error.setErr(FG_OK);
}
