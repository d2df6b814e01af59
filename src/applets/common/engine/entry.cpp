// Std_entry and Info of an applet library, written once and driven by the library's AppletTable.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "fg_ds_wrapper_impl.h"
#include "palrt.h"
#include "result_or_code.h"
#include "vexa/applet_exports.h"
#include "vexa/fg_errors.h"

using namespace vexa::engine;

namespace {

// The host runtime library that initializeDllFunctions binds first in start; a failure there
// returns before any design is loaded, so Std_entry has nothing to unload.
constexpr const char* kHostLibrary = "libgrabrt5.so";

fpga_design* loadDesign(const AppletTable& table, const std::string& name) {
    // When this environment variable is set (to any value, even an empty one), the design is read
    // from the file that designFileName names, for the table's board type, instead of from the
    // image embedded in the library.
    if (std::getenv("__VEXA_FORCE_EXTERNAL_HAP") != nullptr)
        return HapLoadHapFileWithType(name.c_str(), table.boardType, 1);
    return HapLoadDesignFromBuffer(table.designImage.data(), table.designImage.size(), 1);
}

// The start after the object exists; the object owns the design from initHandles on.
int start(FgDsWrapperImpl& object, const AppletTable& table, DSdevice* hwhandle, int flags,
          fpga_design*& design) {
    int err = object.initializeDllFunctions(kHostLibrary);
    if (err != 0)
        return err;
    const std::string name = designFileName(table);
    design = loadDesign(table, name);
    if (design == nullptr)
        return FG_ERR_INIT_FAILED;
    // If runFgInit fails, design is still set, so Std_entry's error path unloads it.
    err = object.runFgInit(name.c_str(), hwhandle, design, flags);
    if (err != 0)
        return err;
    object.initHandles(hwhandle, design);
    // Clearing the out-parameter right after initHandles stops Std_entry from unloading a design
    // that the object's destructor will also release.
    design = nullptr;  // owned by the object now
    object.initInternalMaps();
    object.retrieveIds();
    object.createUserParameters();
    object.executeInitRoutines();
    // Std_entry already rejects flag bit 0 on a table marked Refused, so in practice defaults are
    // skipped only when the caller sets bit 0 on a table that accepts it. The settings then stay
    // as executeInitRoutines left them.
    if (table.flagBit0 == FlagBit0::Refused || (flags & 1) == 0)
        object.setDefaultValues();
    return 0;
}

// Info's enumeration names: every symbolic name of the applet's enumeration tables, built once per process.
const std::map<std::string, int, std::less<>>& enumNames(const AppletTable& table) {
    // This is a function-local static, so it is built from the table of the first call, and later
    // arguments are ignored. If a name appears twice, the first value is kept, because emplace
    // does not overwrite an existing entry.
    static const std::map<std::string, int, std::less<>> names = [&] {
        std::map<std::string, int, std::less<>> m;
        for (const EnumTable* t : table.catalogue->enumTables)
            for (const EnumField& e : t->entries)
                if (e.defName != nullptr)
                    m.emplace(e.defName, static_cast<int>(e.value));
        return m;
    }();
    return names;
}

int answer(const AppletTable& table, const InfoRow& row, int arg1, int arg2, void* vptr,
           const void** vptrptr) {
    // A negative arg1 becomes a large unsigned value, so one comparison rejects it against the
    // counts below. For example, -1 becomes 4294967295 and fails index < nrOfProcesses.
    const auto index = static_cast<unsigned int>(arg1);
    switch (row.kind) {
        case InfoKind::Constant:
            return row.value;
        case InfoKind::Text:
            if (vptrptr != nullptr)
                *vptrptr = row.text;
            return 0;
        case InfoKind::Icon:
        case InfoKind::DesignImage: {
            // The size goes into vptr as 32 bits and the data pointer goes into vptrptr; either
            // pointer may be null and is then skipped.
            const auto& blob = row.kind == InfoKind::Icon ? table.icon : table.designImage;
            if (vptr != nullptr)
                *static_cast<uint32_t*>(vptr) = static_cast<uint32_t>(blob.size());
            if (vptrptr != nullptr)
                *vptrptr = blob.data();
            return 0;
        }
        case InfoKind::DeviceHandle:
            if (vptr != nullptr)
                *static_cast<void**>(vptr) = FgDsWrapper::accessDeviceHandle(nullptr);
            return 0;
        case InfoKind::DesignHandle:
            if (vptr != nullptr)
                *static_cast<void**>(vptr) = FgDsWrapper::accessDesignHandle(nullptr);
            return 0;
        case InfoKind::ResolveEnum: {
            if (vptr == nullptr)
                return FG_ERR_INVALID_PARAMETER;
            const auto& names = enumNames(table);
            // vptr is read as a NUL-terminated name; a name that is found answers its enumeration
            // value as the return value itself.
            auto it = names.find(std::string_view(static_cast<const char*>(vptr)));
            return it == names.end() ? FG_ERR_INVALID_PARAMETER : it->second;
        }
        case InfoKind::PerProcess:
            return index < static_cast<unsigned int>(table.nrOfProcesses) ? row.value
                                                                          : FG_ERR_INVALID_PARAMETER;
        case InfoKind::ProcessChannel:
            // Answers the process index itself, and only for channel 0. With two processes, arg1 =
            // 1 and arg2 = 0 give 1, while arg2 = 1 gives FG_ERR_INVALID_PARAMETER.
            return index < static_cast<unsigned int>(table.nrOfProcesses) && arg2 == 0
                       ? arg1
                       : FG_ERR_INVALID_PARAMETER;
        case InfoKind::PerDma:
            return index < static_cast<unsigned int>(table.nrOfDmas) ? row.value : FG_ERR_INVALID_PARAMETER;
        case InfoKind::DmaDataType:
            // Bounded by both nrOfDmas and the length of dmaDataTypes, so a table with fewer types
            // than DMAs answers the error for the remaining DMAs.
            return index < static_cast<unsigned int>(table.nrOfDmas) && index < table.dmaDataTypes.size()
                       ? static_cast<int>(table.dmaDataTypes[index])
                       : FG_ERR_INVALID_PARAMETER;
    }
    return FG_ERR_NOT_IMPLEMENTED;
}

}  // namespace

extern "C" APPLET_EXPORT Fg_Master* Std_entry(DSdevice* hwhandle, int* err, int flags) {
    int local = 0;
    // code aliases *err when the caller supplies it, and a local otherwise, so the code below
    // writes to a single place either way.
    int& code = err != nullptr ? *err : local;
    code = 0;
    fpga_design* design = nullptr;
    std::unique_ptr<FgDsWrapperImpl> object;
    code = resultOrCode([&] {
        // The applet's tables are built on first use, inside the guard: a table that cannot be built is an
        // error code, not an exception out of the library.
        const AppletTable& table = thisAppletTable();
        if (table.flagBit0 == FlagBit0::Refused && (flags & 1) != 0)
            return FG_ERR_INVALID_PARAMETER;  // nothing created, nothing opened
        object = std::make_unique<FgDsWrapperImpl>(table);
        return start(*object, table, hwhandle, flags, design);
    });
    if (code != 0) {
        // The design is unloaded here until the object owns it, by the object's destructor afterwards.
        if (design != nullptr)
            HapUnloadHapFile(design);
        // Any exception from the destructor is swallowed, so a failed start always ends in a null
        // return instead of an exception leaving the library.
        try {
            object.reset();
        } catch (...) {
        }
        return nullptr;
    }
    // release hands ownership to the caller, through asMaster.
    return FgDsWrapper::asMaster(object.release());
}

extern "C" APPLET_EXPORT int Info(AppletInfos cmd, int arg1, int arg2, void* vptr, const void** vptrptr) {
    return resultOrCode([&] {
        const AppletTable& table = thisAppletTable();
        // The first row with a matching code answers; later rows with the same code are never
        // reached, and when no row matches the result is FG_ERR_NOT_IMPLEMENTED.
        for (const InfoRow& row : table.info)
            if (row.code == cmd)
                return answer(table, row, arg1, arg2, vptr, vptrptr);
        return FG_ERR_NOT_IMPLEMENTED;
    });
}
