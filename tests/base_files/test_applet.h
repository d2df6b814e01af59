// A minimal applet over the wrapper base for the file tests: fixed identity texts, and the applet's own
// configuration work supplied by each test.
#pragma once

#include <functional>

#include "config_file_parser.h"
#include "fg_ds_wrapper.h"
#include "templates/critical_section.h"

class FileTestApplet : public FgDsWrapper {
  public:
    std::function<void(Fg_ConfigFileParser&)> onSave = [](Fg_ConfigFileParser&) {};
    std::function<bool(Fg_ConfigFileParser&)> onLoad = [](Fg_ConfigFileParser&) { return true; };
    const char* cameraType = "Grab4x1FrameMono8";
    vexa::templates::platform::CriticalSection lock;

    using FgDsWrapper::createTempFile;
    using FgDsWrapper::deleteTempFile;

    void createUserParameters() override {}
    int Fg_setParameterWithType(int, const void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterWithType(int, void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterIdByName(const char*) override { return 0; }
    const char* Fg_getParameterName(int) override { return nullptr; }
    int Fg_getParameterId(int) override { return 0; }
    int Fg_getParameterCount() override { return 0; }
    const char* getManufacturer() override { return "Corvane GmbH"; }
    const char* getCameraType() override { return cameraType; }
    const char* getCameraVersion() override { return "2.4"; }
    int getAppletID() override { return 0; }

  protected:
    bool loadConfig(Fg_ConfigFileParser& parser) override { return onLoad(parser); }
    void saveConfig(Fg_ConfigFileParser& parser) override { onSave(parser); }
    int processChannelToDma(int, int channel) override { return channel; }
    int mapDmaToFormat(int) override { return 0; }
    void setDmaAlignment(int, int) override {}
    int getDmaAlignment(int) override { return 0; }
    vexa::templates::platform::CriticalSection* parameterLock() override { return &lock; }
};
