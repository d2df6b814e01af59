// A small applet object on the wrapper base: it opens the base's protected services to the tests and gives
// the virtual slots a recognisable behaviour (a 32-bit handler read, thrown exceptions, a destruction
// counter).
#pragma once

#include <new>
#include <stdexcept>

#include "parameter_info.h"
#include "stub_applet.h"
#include "vexa/fg_errors.h"

class TestWrapper : public vexa::test::StubApplet {
  public:
    // Parameter ids the slots answer.
    static constexpr int kId32 = 1;           // a read writes 0xA5A5A5A5 into the low 32 bits only
    static constexpr int kIdOutOfMemory = 2;  // throws std::bad_alloc
    static constexpr int kIdThrowsInt = 3;    // throws an int, as a handler does
    static constexpr uint32_t kValue32 = 0xA5A5A5A5u;

    TestWrapper() = default;
    ~TestWrapper() override { ++sDestroyed; }

    static inline int sDestroyed = 0;

    using FgDsWrapper::boardHandle;
    using FgDsWrapper::designHandle;
    using FgDsWrapper::getFieldCache;
    using FgDsWrapper::getParameterIdByName;
    using FgDsWrapper::getUnwrappedParameter;
    using FgDsWrapper::getUnwrappedParameterInfo;
    using FgDsWrapper::getUnwrappedParameterWithType;
    using FgDsWrapper::parameterInfo;
    using FgDsWrapper::setFieldCache;
    using FgDsWrapper::setUnwrappedParameter;
    using FgDsWrapper::setUnwrappedParameterWithType;

    int Fg_setParameterWithType(int id, const void*, int, FgParamTypes) override { return answer(id); }
    int Fg_getParameterWithType(int id, void* value, int, FgParamTypes) override {
        if (id == kId32 && value != nullptr) {
            *static_cast<uint32_t*>(value) = kValue32;
        }
        return answer(id);
    }
    const char* Fg_getParameterName(int) override {
        answer(kIdThrowsInt);
        return "never";
    }
    int Fg_getParameterId(int index) override { return index; }
    int Fg_getParameterCount() override { return 7; }
    int Fg_saveConfig(Fg_Struct* fg, const char*) override {
        lastConfigFg = fg;
        return 0;
    }
    int Fg_loadConfig(Fg_Struct* fg, const char*) override {
        lastConfigFg = fg;
        return 0;
    }
    const char* getManufacturer() override { return "Corvane GmbH"; }
    const char* getCameraType() override { return "TestWrapper"; }
    const char* getCameraVersion() override { return "0.0"; }

    Fg_Struct* lastConfigFg = nullptr;

  private:
    static int answer(int id) {
        if (id == kIdOutOfMemory) {
            throw std::bad_alloc();
        }
        if (id == kIdThrowsInt) {
            throw FG_ERR_VALUE_REJECTED;
        }
        return 0;
    }
};
