// FgDsWrapper: the GenApi XML description of one port, with its size query and copy protocol.
#include <cstring>
#include <optional>
#include <string>

#include "fg_ds_wrapper.h"
#include "parameter_info.h"
#include "parameter_info_xml.h"
#include "templates/critical_section.h"
#include "vexa/fg_errors.h"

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

    std::string document;
    {
        // Parameter writes change the records while they hold the parameter lock; the document is built
        // under the same lock so that it never reads a record half-written.
        std::optional<vexa::templates::platform::CriticalSectionGuard> lock;
        if (parameterLock() != nullptr) {
            lock.emplace(parameterLock());
        }
        ParameterInfoBuilderXML builder(*info, *this, port);
        document = builder.build();
    }
    const size_t length = document.size();

    if (infoBuffer == nullptr) {
        *infoBufferSize = length + 1;
        return error.setErr(FG_OK);
    }
    if (length >= *infoBufferSize) {
        return error.setErr(FG_ERR_BUFFER_TOO_SMALL);
    }
    std::memcpy(infoBuffer, document.c_str(), length + 1);
    std::memset(infoBuffer + length + 1, 0, *infoBufferSize - (length + 1));
    *infoBufferSize = length + 1;
    return error.setErr(FG_OK);
}
