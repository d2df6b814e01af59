// The application's side: opening applet libraries and asking them Info.
#include <dlfcn.h>

#include <cstdlib>
#include <new>
#include <string>

#include "state.h"
#include "vexa_hw_test.h"

using namespace grabrt;

namespace {

using StdEntryFunc = Fg_Master* (*)(DSdevice*, int*, int);
using InfoFunc = int (*)(AppletInfos, int, int, void*, const void**);

// Asks dladdr which shared object holds GrabHost_DefaultAppletDir and keeps the part before the
// last slash, so "/opt/x/libgrabrt.so" gives "/opt/x". When dladdr fails or the path has no slash,
// the current directory "." is used.
std::string libraryDir() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GrabHost_DefaultAppletDir), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            return path.substr(0, slash);
        }
    }
    return ".";
}

// Builds dir + "/lib" + name + ".so", so name "acq" with dir "/a" gives "/a/libacq.so". A null dir
// means the default applet directory.
std::string appletPath(const char* name, const char* dir) {
    return std::string(dir ? dir : GrabHost_DefaultAppletDir()) + "/lib" + name + ".so";
}

// Yields a null pointer when the library has no such export. bindEntries stores those nulls in the
// slots unchanged.
template <typename T>
T symbol(void* lib, const char* name) {
    return reinterpret_cast<T>(dlsym(lib, name));
}

// e.bind(lib) must run first, because most of the grabber slots below are copied from the entries
// it fills. The remaining slots are looked up directly by name.
void bindEntries(void* lib, AppHandle& a) {
    AppletEntries& e = a.entries;
    e.bind(lib);

    // The grabber structure's own slots hold the applet's exports as well.
    Fg_Struct& fg = a.fg;
    fg.DLL_Fg_getAppletId = e.getAppletId;
    fg.DLL_Fg_setParameterWithType = e.setParameterWithType;
    fg.DLL_Fg_getParameterWithType = e.getParameterWithType;
    fg.DLL_Fg_saveConfig = e.saveConfig;
    fg.DLL_Fg_loadConfig = e.loadConfig;
    fg.DLL_Fg_getLastPicNumberEx = symbol<FG_GETLASTPICNUMBEREX_FUNC>(lib, "Fg_getLastPicNumberEx");
    fg.DLL_Fg_getLastPicNumberBlockingEx =
        symbol<FG_GETLASTPICNUMBERBLOCKINGEX_FUNC>(lib, "Fg_getLastPicNumberBlockingEx");
    fg.DLL_Fg_FreeGrabber = e.freeGrabber;
    fg.DLL_Fg_getLastErrorNumber = e.getLastErrorNumber;
    fg.DLL_INFO = nullptr;
    fg.DLL_Fg_getStatusEx = e.getStatusEx;
    fg.DLL_Fg_AcquireEx = e.acquireEx;
    fg.DLL_Fg_stopAcquireEx = e.stopAcquireEx;
    fg.DLL_Fg_getParameterInfo = symbol<FG_GETPARAMETERINFO_FUNC>(lib, "Fg_getParameterInfo");
    fg.DLL_Fg_AllocShading = symbol<FG_ALLOCSHADING_FUNC>(lib, "Fg_AllocShading");
    fg.DLL_Fg_FreeShading = e.freeShading;
    fg.DLL_Shad_GetMaxLine = e.getMaxLine;
    fg.DLL_Shad_SetSubValueLine = symbol<FGINTFUNCSH>(lib, "Shad_SetSubValueLine");
    fg.DLL_Shad_SetMultValueLine = symbol<FGINTFUNCSH>(lib, "Shad_SetMultValueLine");
    fg.DLL_Shad_SetFixedPatternNoiseLine = e.setFixedPatternNoiseLine;
    fg.DLL_Shad_GetAccess = e.getAccess;
    fg.DLL_Shad_FreeAccess = e.freeAccess;
    fg.DLL_Shad_WriteActLine = e.writeActLine;
    fg.DLL_Fg_getNrOfParameter = e.getNrOfParameter;
    fg.DLL_Fg_getParameterName = symbol<FG_GETPARAMETERNAME_FUNC>(lib, "Fg_getParameterName");
    fg.DLL_Fg_getParameterId = e.getParameterId;
    fg.DLL_Fg_getParameterIdByName = e.getParameterIdByName;
}

}  // namespace

extern "C" {

// The result lives in a thread_local string, so the pointer stays valid on the calling thread
// until that thread calls again. A non-empty VEXA_APPLET_DIR wins over the library's own
// directory.
const char* GrabHost_DefaultAppletDir(void) {
    try {
        thread_local std::string dir;
        const char* env = std::getenv("VEXA_APPLET_DIR");
        dir = env && *env ? std::string(env) : libraryDir();
        return dir.c_str();
    } catch (...) {
        return ".";
    }
}

Fg_Struct* GrabHost_Open(const char* appletName, const char* appletDir, int flags, int* err) {
    int localErr = 0;
    // code refers either to the caller's err or to a local, so every path below can set it without
    // checking err for null.
    int& code = err ? *err : localErr;
    try {
        if (!appletName || !*appletName) {
            code = kErrInvalid;
            return nullptr;
        }
        // RTLD_NOW resolves all imports now, so an applet with unresolved symbols fails here as
        // kErrDll. RTLD_LOCAL keeps one applet's exports from colliding with another's.
        void* lib = dlopen(appletPath(appletName, appletDir).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            code = kErrDll;
            return nullptr;
        }
        // Without Std_entry the library is of no use and is closed again.
        auto entry = symbol<StdEntryFunc>(lib, "Std_entry");
        if (!entry) {
            dlclose(lib);
            code = kErrDll;
            return nullptr;
        }
        auto app = std::make_unique<AppHandle>();
        app->library = lib;
        app->board = std::make_unique<DSdevice_s>();
        {
            State& s = state();
            std::lock_guard lock(s.mutex);
            // The serial is taken under the shared mutex, so concurrent opens get distinct
            // numbers.
            app->board->serial = s.nextSerial++;
        }
        bindEntries(lib, *app);
        app->fg.dll = lib;
        app->fg.hwhandle = app->board.get();
        int startErr = 0;
        // Every slot of fg is filled before the applet's entry runs. If the entry returns null,
        // the board is released and the library closed. The applet's own error code is reported,
        // or kErrUnexpected when it left that code at 0.
        Fg_Master* master = entry(app->board.get(), &startErr, flags);
        if (!master) {
            VexaHwReleaseBoard(app->board.get());
            dlclose(lib);
            code = startErr ? startErr : kErrUnexpected;
            return nullptr;
        }
        app->fg.Master = master;
        // The address of the fg member inside the heap-owned AppHandle becomes the caller's handle
        // and the key in s.apps.
        Fg_Struct* fg = &app->fg;
        State& s = state();
        std::lock_guard lock(s.mutex);
        // Once the handle is published here under the lock, GrabHost_Board can find it.
        s.apps.emplace(fg, std::move(app));
        code = 0;
        return fg;
    } catch (const std::bad_alloc&) {
        code = kErrNoMemory;
    } catch (...) {
        code = kErrUnexpected;
    }
    return nullptr;
}

// Loads the applet only to call its Info export; no AppHandle or board is created. Returns Info's
// own code, or kErrDll when the library or export is missing.
int GrabHost_Info(const char* appletName, const char* appletDir, AppletInfos cmd, int arg1, int arg2,
                  void* vptr, const void** vptrptr) {
    try {
        if (!appletName || !*appletName) {
            return kErrInvalid;
        }
        // Stays loaded for the rest of the process: Info may hand out pointers into the library.
        void* lib = dlopen(appletPath(appletName, appletDir).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!lib) {
            return kErrDll;
        }
        auto info = symbol<InfoFunc>(lib, "Info");
        int rc = info ? info(cmd, arg1, arg2, vptr, vptrptr) : kErrDll;
        // RTLD_NODELETE makes this only drop the reference count; the library stays mapped.
        dlclose(lib);
        return rc;
    } catch (...) {
        return kErrUnexpected;
    }
}

// Returns null for an fg that was never published by GrabHost_Open, or when the lookup throws.
DSdevice* GrabHost_Board(Fg_Struct* fg) {
    try {
        State& s = state();
        std::lock_guard lock(s.mutex);
        AppHandle* a = findApp(s, fg);
        return a ? a->board.get() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // extern "C"
