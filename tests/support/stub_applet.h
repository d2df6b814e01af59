// The smallest applet object on the wrapper base: every slot the base leaves open answers "nothing" (no
// parameters, empty identity texts, configuration work that succeeds, DMA index = channel). Tests derive from
// it and override only what they observe.
#pragma once

#include "fg_ds_wrapper.h"

namespace vexa::test {

class StubApplet : public FgDsWrapper {
  public:
    void createUserParameters() override {}
    int Fg_setParameterWithType(int, const void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterWithType(int, void*, int, FgParamTypes) override { return 0; }
    int Fg_getParameterIdByName(const char*) override { return 0; }
    const char* Fg_getParameterName(int) override { return nullptr; }
    int Fg_getParameterId(int) override { return 0; }
    int Fg_getParameterCount() override { return 0; }
    const char* getManufacturer() override { return ""; }
    const char* getCameraType() override { return ""; }
    const char* getCameraVersion() override { return ""; }
    int getAppletID() override { return 0; }

  protected:
    bool loadConfig(Fg_ConfigFileParser&) override { return true; }
    void saveConfig(Fg_ConfigFileParser&) override {}
    int processChannelToDma(int, int channel) override { return channel; }
    int mapDmaToFormat(int) override { return 0; }
    void setDmaAlignment(int, int) override {}
    int getDmaAlignment(int) override { return 0; }
};

// The wrapper base's temporary files, reached through the stub.
class TempFileApplet : public StubApplet {
  public:
    using FgDsWrapper::createTempFile;
    using FgDsWrapper::deleteTempFile;
};

}  // namespace vexa::test
