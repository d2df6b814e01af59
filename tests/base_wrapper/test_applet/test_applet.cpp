// A tiny applet on the wrapper base: one camera port with one parameter, FG_WIDTH, kept in the design
// parameter "Device1_Process0_Size_Width". It shows what an applet library exports and gives the example host
// something to drive when no real applet is built.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "config_file_parser.h"
#include "fg_ds_wrapper.h"
#include "palrt.h"
#include "parameter_info.h"
#include "vexa/applet_exports.h"
#include "vexa/fg_errors.h"

namespace {

// Implements a one-parameter applet on the wrapper base and the two C entry points an applet
// library exports. Std_entry binds the host runtime by SONAME, loads a design from the embedded
// text (or from an external .hap file when the environment variable is set), starts the inner
// handle, and only then hands the design to the object, resolves the design parameter id and
// builds the user parameter tree. Reads and writes of FG_WIDTH go through setWidth and the
// unwrapped host services on that id, and every public answer records its code through store so
// the last error number follows each call. Info answers static questions and reads the
// process-wide handle slots.
constexpr const char* kAppletName = "BaseWrapperTestApplet";
constexpr int kWidthId = 100;
constexpr const char* kWidthName = "FG_WIDTH";
constexpr const char* kWidthPath = "Device1_Process0_Size_Width";
constexpr unsigned kWidthMin = 16, kWidthMax = 16384, kWidthStep = 16;

// The length passed with this text is sizeof minus one, so the terminating NUL is not part of the
// design.
constexpr char kDesign[] =
    "vexa-design 1\n"
    "design BaseWrapperTestApplet\n"
    "group Process0\n"
    "param Device1_Process0_Size_Width u32 value=1024 max=65535 group=Process0\n"
    "event 0 Device1_Process0_Overflow 0\n";

class TestApplet : public FgDsWrapper {
  public:
    void createUserParameters() override {
        Fg_ParameterInfo* info = parameterInfo();
        RegisterInfo* group = info->addGroupInfo(0, nullptr, "Image Format");
        // The registered id kWidthId is what the public slots answer to; the range and step given
        // here match the checks in setWidth.
        RegisterInfo* width = info->addInfoUInt(group, "Width", kWidthName, kWidthMin, kWidthMax, kWidthStep,
                                                7, 1, 1, "pixel", kWidthId, 0);
        // Keeps the record reachable by port 0 and id for the base's lookups.
        register_info_map[0][kWidthId] = width;
    }

    // Must run after initHandles: the id comes from the design through the inner handle, and
    // widthId_ stays 0 until then.
    void retrieveIds() { widthId_ = getParameterIdByName(kWidthPath); }

    int Fg_setParameterWithType(int id, const void* value, int dma, FgParamTypes type) override {
        return store(setWidth(id, value, dma, type));
    }

    // Only id kWidthId on DMA 0 with a buffer is served; the value is written only when the host
    // read succeeds, so a failed read leaves the caller's buffer as it was.
    int Fg_getParameterWithType(int id, void* value, int dma, FgParamTypes type) override {
        if (id != kWidthId || dma != 0 || value == nullptr) {
            return store(FG_ERR_INVALID_PARAMETER);
        }
        uint32_t width = 0;
        const int rc = getUnwrappedParameterWithType(widthId_, &width, 0, FG_PARAM_TYPE_UINT32_T);
        if (rc == 0) {
            *static_cast<uint32_t*>(value) = width;
        }
        return store(rc);
    }

    // A match sets the last error to 0 and returns the id rather than the code; an unknown or null
    // name returns the error code itself.
    int Fg_getParameterIdByName(const char* name) override {
        if (name != nullptr && std::strcmp(name, kWidthName) == 0) {
            store(0);
            return kWidthId;
        }
        return store(FG_ERR_INVALID_PARAMETER);
    }
    // Index 0 is the only parameter; any other index records FG_ERR_INVALID_PARAMETER and returns
    // null.
    const char* Fg_getParameterName(int index) override {
        store(index == 0 ? 0 : FG_ERR_INVALID_PARAMETER);
        return index == 0 ? kWidthName : nullptr;
    }
    int Fg_getParameterId(int index) override {
        if (index != 0) {
            return store(FG_ERR_INVALID_PARAMETER);
        }
        store(0);
        return kWidthId;
    }
    int Fg_getParameterCount() override { return 1; }

    const char* getManufacturer() override { return "Corvane GmbH"; }
    const char* getCameraType() override { return kAppletName; }
    const char* getCameraVersion() override { return "0.1"; }
    int getAppletID() override { return 0; }

  protected:
    // A missing key fails the load; text that is not a number gives 0, which setWidth rejects as
    // out of range.
    bool loadConfig(Fg_ConfigFileParser& parser) override {
        std::string text;
        if (parser.parseKeyFromLine(kWidthName, text) != 0) {
            return false;
        }
        const uint32_t width = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
        return setWidth(kWidthId, &width, 0, FG_PARAM_TYPE_UINT32_T) == 0;
    }
    // A failed host read marks the file incomplete and writes nothing for this port.
    void saveConfig(Fg_ConfigFileParser& parser) override {
        uint32_t width = 0;
        if (getUnwrappedParameterWithType(widthId_, &width, 0, FG_PARAM_TYPE_UINT32_T) != 0) {
            parser.markIncomplete();
            return;
        }
        parser.writeConfigFileByPort(0);
        parser.writeConfigFileIntKey(kWidthName, static_cast<int>(width));
    }
    int processChannelToDma(int, int channel) override { return channel; }
    int mapDmaToFormat(int) override { return 0; }
    void setDmaAlignment(int, int) override {}
    int getDmaAlignment(int) override { return 0; }

  private:
    // Records rc as the last error and passes it on, so a caller can wrap any return in it.
    int store(int rc) {
        setError(rc);
        return rc;
    }
    // Checks in this order: id, DMA, buffer and type, then range, then step. For example 8 gives
    // FG_ERR_VALUE_REJECTED, 1000 lies in range but leaves 8 over a multiple of 16 and gives
    // FG_ERR_STEP, and 1024 reaches the host.
    int setWidth(int id, const void* value, int dma, FgParamTypes type) {
        if (id != kWidthId || dma != 0 || value == nullptr || type != FG_PARAM_TYPE_UINT32_T) {
            return FG_ERR_INVALID_PARAMETER;
        }
        const uint32_t width = *static_cast<const uint32_t*>(value);
        if (width < kWidthMin || width > kWidthMax) {
            return FG_ERR_VALUE_REJECTED;
        }
        if (width % kWidthStep != 0) {
            return FG_ERR_STEP;
        }
        return setUnwrappedParameterWithType(widthId_, &width, 0, FG_PARAM_TYPE_UINT32_T);
    }

    int widthId_ = 0;
};

}  // namespace

extern "C" {

// With a null err the code goes to a local, so every path below can write *code.
APPLET_EXPORT Fg_Master* Std_entry(DSdevice* hwhandle, int* err, int flags) {
    int local = 0;
    int* code = err != nullptr ? err : &local;
    TestApplet* applet = nullptr;
    fpga_design* design = nullptr;
    try {
        applet = new TestApplet;
        *code = applet->initializeDllFunctions("libgrabrt5.so");
        // The design is loaded only after the host binds, so a bind failure leaves design null for
        // the cleanup below.
        if (*code == 0) {
            design = std::getenv("__VEXA_FORCE_EXTERNAL_HAP") != nullptr
                         ? HapLoadHapFileWithType("BaseWrapperTestApplet.hap", HAP_BOARD_TYPE_CXP, 1)
                         : HapLoadDesignFromBuffer(kDesign, sizeof kDesign - 1, 1);
            *code = design != nullptr
                        ? applet->runFgInit("BaseWrapperTestApplet.hap", hwhandle, design, flags)
                        : FG_ERR_INIT_FAILED;
        }
        if (*code == 0) {
            applet->initHandles(hwhandle, design);
            // Cleared so the cleanup at the end cannot unload a design the applet now holds.
            design = nullptr;  // owned by the applet now
            applet->retrieveIds();
            applet->createUserParameters();
            // Returning here skips the cleanup; every failure, including a thrown exception, falls
            // through to it.
            return FgDsWrapper::asMaster(applet);
        }
    } catch (const std::bad_alloc&) {
        *code = FG_ERR_NOT_ENOUGH_MEMORY;
    } catch (...) {
        *code = FG_ERR_INIT_FAILED;
    }
    HapUnloadHapFile(design);
    delete applet;
    return nullptr;
}

// Counts answer 1 directly; text queries set text and break to the shared tail that stores it
// through vptrptr.
APPLET_EXPORT int Info(AppletInfos cmd, int, int, void* vptr, const void** vptrptr) {
    const char* text = nullptr;
    switch (cmd) {
        case GET_NR_OF_PORTS:
        case GET_NR_OF_CAMS:
        case GET_NR_OF_DMAS:
        case GET_INFO_NR_OF_PROCESSES:
        case GET_IS_AREA:
            return 1;
        case GET_BOARD_TYPE:
            return HAP_BOARD_TYPE_CXP;
        case GET_INFO_FRIENDLY_NAME:
            text = kAppletName;
            break;
        case GET_INFO_DESCRIPTION:
            text = "Test applet of the wrapper base: one gray area camera, one parameter.";
            break;
        // Reports whatever the process-wide slots hold from the latest start; the null argument
        // only reads them.
        case GET_INFO_DEVICE_HANDLE:
            if (vptr != nullptr) {
                *static_cast<DSdevice**>(vptr) = FgDsWrapper::accessDeviceHandle(nullptr);
            }
            return 0;
        case GET_INFO_DESIGN_HANDLE:
            if (vptr != nullptr) {
                *static_cast<fpga_design**>(vptr) = FgDsWrapper::accessDesignHandle(nullptr);
            }
            return 0;
        default:
            return FG_ERR_NOT_IMPLEMENTED;
    }
    if (vptrptr != nullptr) {
        *vptrptr = text;
    }
    return 0;
}

}  // extern "C"
