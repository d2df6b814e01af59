// A minimal applet for the host runtime's own tests: it binds the host runtime by name, loads its embedded
// design, takes an inner handle, and forwards parameter calls to the host as raw design parameters (ids
// unchanged). TEST_APPLET_ID tells the two builds of this file apart.
#include <dlfcn.h>

#include <new>

#include "palrt.h"
#include "vexa/applet_exports.h"

// These are the design bytes and their length, which Std_entry hands to HapLoadDesignFromBuffer.
extern const unsigned char testDesign[];
extern const size_t testDesignSize;

namespace {

// Std_entry creates one TestApplet per start and returns it cast to Fg_Master. self() casts
// Fg->Master back, and every forwarded call goes to the host handle in inner.
struct TestApplet {
    void* host = nullptr;
    fpga_design* design = nullptr;
    Fg_Struct* inner = nullptr;
    FG_SETPARAMETERWITHTYPE_FUNC set = nullptr;
    FG_GETPARAMETERWITHTYPE_FUNC get = nullptr;
    FG_GETPARAMETERIDBYNAME_FUNC idByName = nullptr;
    FG_FREEGRABBER_FUNC free = nullptr;
    // This holds the result of the last set or get call, which Fg_getLastErrorNumber returns.
    int lastError = 0;
};

TestApplet* self(Fg_Struct* fg) {
    return fg ? reinterpret_cast<TestApplet*>(fg->Master) : nullptr;
}

template <typename T>
T lookup(void* lib, const char* name) {
    return reinterpret_cast<T>(dlsym(lib, name));
}

}  // namespace

extern "C" {

// The slave-aware init, which receives flags, is preferred over the plain init, which drops them.
// On failure err is set to -2020 when allocation fails, -2031 when the host or both init functions
// are missing, and -100 when the design load or the handle fails. Every failing path frees what
// was acquired.
Fg_Master* Std_entry(DSdevice* hwhandle, int* err, int flags) {
    int local = 0;
    // A null err is allowed, in which case codes go to a local variable.
    int& code = err ? *err : local;
    auto* a = new (std::nothrow) TestApplet;
    if (!a) {
        code = -2020;
        return nullptr;
    }
    a->host = dlopen("libgrabrt5.so", RTLD_NOW);
    auto initSlaveAware =
        a->host ? lookup<FG_INITHANDLESLAVEAWARE_FUNC>(a->host, "Fg_InitHandleSlaveAware") : nullptr;
    auto init = a->host ? lookup<FG_INITHANDLE_FUNC>(a->host, "Fg_InitHandle") : nullptr;
    // Only an init function is required. The other entry points may be missing, and the forwarding
    // functions then return -12.
    if (!a->host || (!initSlaveAware && !init)) {
        code = -2031;
    } else if (!(a->design = HapLoadDesignFromBuffer(testDesign, testDesignSize, 1))) {
        code = -100;
    } else {
        a->set = lookup<FG_SETPARAMETERWITHTYPE_FUNC>(a->host, "Fg_setParameterWithType");
        a->get = lookup<FG_GETPARAMETERWITHTYPE_FUNC>(a->host, "Fg_getParameterWithType");
        a->idByName = lookup<FG_GETPARAMETERIDBYNAME_FUNC>(a->host, "Fg_getParameterIdByName");
        a->free = lookup<FG_FREEGRABBER_FUNC>(a->host, "Fg_FreeGrabber");
        a->inner = initSlaveAware ? initSlaveAware("TestApplet.hap", hwhandle, a->design, flags)
                                  : init("TestApplet.hap", hwhandle, a->design);
        code = a->inner ? 0 : -100;
    }
    if (code) {
        HapUnloadHapFile(a->design);
        if (a->host) {
            dlclose(a->host);
        }
        delete a;
        return nullptr;
    }
    return reinterpret_cast<Fg_Master*>(a);
}

// Only GET_NR_OF_PORTS is answered, and with TEST_APPLET_ID, so a test can tell which build
// replied. Any other command gets -2070.
int Info(AppletInfos cmd, int, int, void*, const void**) {
    return cmd == GET_NR_OF_PORTS ? TEST_APPLET_ID : -2070;
}

int Fg_setParameterWithType(Fg_Struct* Fg, int Parameter, const void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    TestApplet* a = self(Fg);
    if (!a) {
        return -2001;
    }
    // The applet's own answer differs from the host's, so a call that reached the wrong library shows.
    if (Parameter == -1) {
        return -1000 - TEST_APPLET_ID;
    }
    // The result is stored as lastError, and -12 is returned when the host has no setter.
    return a->lastError = a->set ? a->set(a->inner, Parameter, Value, DmaIndex, type) : -12;
}

int Fg_getParameterWithType(Fg_Struct* Fg, int Parameter, void* Value, unsigned int DmaIndex,
                            FgParamTypes type) {
    TestApplet* a = self(Fg);
    if (!a) {
        return -2001;
    }
    return a->lastError = a->get ? a->get(a->inner, Parameter, Value, DmaIndex, type) : -12;
}

int Fg_getParameterIdByName(Fg_Struct* Fg, const char* name) {
    TestApplet* a = self(Fg);
    // Unlike set and get, this lookup does not update lastError.
    return !a ? -2001 : a->idByName ? a->idByName(a->inner, name) : -12;
}

int Fg_getLastErrorNumber(Fg_Struct* Fg) {
    TestApplet* a = self(Fg);
    return a ? a->lastError : -2001;
}

// The inner handle is freed only when the host exports Fg_FreeGrabber; the return value is that
// call's result, or 0 otherwise. Master is cleared, so later calls through the same Fg_Struct get
// -2001.
int Fg_FreeGrabber(Fg_Struct* Fg) {
    TestApplet* a = self(Fg);
    if (!a) {
        return -2001;
    }
    int rc = a->free && a->inner ? a->free(a->inner) : 0;
    dlclose(a->host);
    HapUnloadHapFile(a->design);
    delete a;
    Fg->Master = nullptr;
    return rc;
}

}  // extern "C"
