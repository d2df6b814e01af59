// Configuration files of the wrapper base: the header written by Fg_saveConfig and checked by
// Fg_loadConfig; the port sections belong to the applet's saveConfig and loadConfig.
#include <cstdlib>
#include <string>

#include "config_file_parser.h"
#include "fg_ds_wrapper.h"
#include "fg_log.h"
#include "templates/critical_section.h"
#include "vexa/fg_errors.h"

namespace {

constexpr int kSaveFailed = FG_ERR_FILE_WRITE;
constexpr int kFileNotUsable = FG_ERR_FILE_NOT_USABLE;
constexpr int kLoadFailed = FG_ERR_CONFIG_LOAD;

const char* textOrEmpty(const char* s) {
    return s != nullptr ? s : "";
}

}  // namespace

int FgDsWrapper::Fg_saveConfig(Fg_Struct*, const char* Filename) {
    // Numbers are written in the C locale by the parser itself; the process locale stays as it is.
    Fg_ConfigFileParser parser(nullptr, nullptr, false);
    if (!parser.setSaveFile(Filename)) {
        setError(kSaveFailed);
        return kSaveFailed;
    }
    {
        // The guard holds the applet's parameter lock, when it has one.
        vexa::templates::platform::CriticalSectionGuard lock(parameterLock());
        parser.writeConfigFileHeader();
        parser.writeConfigFile("Hersteller", textOrEmpty(getManufacturer()));
        parser.writeConfigFile("Typ", textOrEmpty(getCameraType()));
        parser.writeConfigFile("Version", textOrEmpty(getCameraVersion()));
        parser.writeConfigFileIntKey("LoadAppletId", getAppletID());
        parser.writeConfigFileIntKey("AktivePort", 0);
        saveConfig(parser);
    }
    // The file replaces the target only when every line was written.
    if (!parser.commitSaveFile()) {
        setError(kSaveFailed);
        return kSaveFailed;
    }
    setError(0);
    return 0;
}

int FgDsWrapper::Fg_loadConfig(Fg_Struct*, const char* Filename) {
    // The parser opens (and reads) only a configuration file (".qcf") that exists and can be read. The keys a
    // load could not apply are named in the log on $VEXA_CONFIG_LOG, when it is set.
    Fg_Log log(std::getenv("VEXA_CONFIG_LOG"));
    Fg_ConfigFileParser parser(&log, Filename, true);
    if (!parser.isOpen()) {
        setError(kFileNotUsable);
        return kFileNotUsable;
    }
    bool ok = false;
    std::string value;
    if (parser.parseKeyFromLine("Hersteller", value) == 0 && parser.parseKeyFromLine("Typ", value) == 0 &&
        value == textOrEmpty(getCameraType())) {
        int activePort = 0;
        if (parser.parseIntKeyFromHeader("AktivePort", activePort) == 0) {
            vexa::templates::platform::CriticalSectionGuard lock(parameterLock());
            ok = loadConfig(parser);
        }
    }
    const int result = ok ? 0 : kLoadFailed;
    setError(result);
    return result;
}
