// A tiny applet object for the XML description: a model name and an open record tree, nothing else.
#pragma once

#include <string>

#include "fg_ds_wrapper.h"
#include "parameter_info.h"

class TestApplet : public FgDsWrapper {
  public:
    explicit TestApplet(std::string model = "Grab4x1FrameMono8") : mModel(std::move(model)) {}

    Fg_ParameterInfo& tree() { return *parameterInfo(); }
    int lastError() { return fgError().getErrorNumberBuffer(); }
    void presetError(int err) { fgError().setErr(err); }

    void createUserParameters() override {}
    int Fg_setParameterWithType(int, const void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterWithType(int, void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterIdByName(const char*) override { return 0; }
    const char* Fg_getParameterName(int) override { return nullptr; }
    int Fg_getParameterId(int) override { return 0; }
    int Fg_getParameterCount() override { return 0; }
    const char* getManufacturer() override { return "Corvane"; }
    const char* getCameraType() override { return mModel.c_str(); }
    const char* getCameraVersion() override { return "1.0"; }
    int getAppletID() override { return 0; }

  protected:
    bool loadConfig(Fg_ConfigFileParser&) override { return true; }
    void saveConfig(Fg_ConfigFileParser&) override {}
    int processChannelToDma(int, int channel) override { return channel; }
    int mapDmaToFormat(int) override { return 0; }
    void setDmaAlignment(int, int) override {}
    int getDmaAlignment(int) override { return 0; }

  private:
    std::string mModel;
};
