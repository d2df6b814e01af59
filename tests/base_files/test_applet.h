// A minimal applet over the wrapper base for the file tests: fixed identity texts, and the applet's own
// configuration work supplied by each test.
#pragma once

#include <functional>

#include "config_file_parser.h"
#include "stub_applet.h"
#include "templates/critical_section.h"

class FileTestApplet : public vexa::test::TempFileApplet {
  public:
    std::function<void(Fg_ConfigFileParser&)> onSave = [](Fg_ConfigFileParser&) {};
    std::function<bool(Fg_ConfigFileParser&)> onLoad = [](Fg_ConfigFileParser&) { return true; };
    const char* cameraType = "Grab4x1FrameMono8";
    vexa::templates::platform::CriticalSection lock;

    const char* getManufacturer() override { return "Corvane GmbH"; }
    const char* getCameraType() override { return cameraType; }
    const char* getCameraVersion() override { return "2.4"; }

  protected:
    bool loadConfig(Fg_ConfigFileParser& parser) override { return onLoad(parser); }
    void saveConfig(Fg_ConfigFileParser& parser) override { onSave(parser); }
    vexa::templates::platform::CriticalSection* parameterLock() override { return &lock; }
};
