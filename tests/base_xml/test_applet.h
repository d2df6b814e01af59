// A tiny applet object for the XML description: a model name and an open record tree, nothing else.
#pragma once

#include <string>

#include "parameter_info.h"
#include "stub_applet.h"

class TestApplet : public vexa::test::StubApplet {
  public:
    explicit TestApplet(std::string model = "Grab4x1FrameMono8") : mModel(std::move(model)) {}

    Fg_ParameterInfo& tree() { return *parameterInfo(); }
    int lastError() { return fgError().getErrorNumberBuffer(); }
    void presetError(int err) { fgError().setErr(err); }

    const char* getManufacturer() override { return "Corvane"; }
    const char* getCameraType() override { return mModel.c_str(); }
    const char* getCameraVersion() override { return "1.0"; }

  private:
    std::string mModel;
};
