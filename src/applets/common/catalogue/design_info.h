// The design-runtime questions the catalogue asks of a loaded design: its registers (direct register access)
// and its events. PalrtDesignInfo answers them through libpalrt; tests answer them with a stand-in design.
#pragma once

#include "vexa/fg_struct.h"

// One design event as the catalogue sees it.
struct DesignEvent {
    const char* name = nullptr;  // null is taken as no name
    int isFirmwareEvent = 0;     // 1 marks a firmware event
};

class DesignInfo {
  public:
    virtual ~DesignInfo() = default;

    // HapGetNrOfRegister: the registers are numbered 1 to the count.
    virtual int registerCount() const = 0;
    // HapGetRegisterName of register `number` (1 to the count); may be null.
    virtual const char* registerName(int number) const = 0;
    // HapGetRegisterByName: the register id of a name.
    virtual int registerId(const char* name) const = 0;
    // HapGetRegisterBitRange: width in bits of the register with `registerId`.
    virtual int registerWidth(int registerId) const = 0;
    // HapGetRegisterDirection: 0 for a register that can only be read.
    virtual int registerDirection(int registerId) const = 0;
    // HapGetEvent: false when the design has no event with `index`.
    virtual bool event(int index, DesignEvent& out) const = 0;
};

// DesignInfo over libpalrt for a loaded design (the handle is borrowed; null answers no registers, no
// events).
class PalrtDesignInfo final : public DesignInfo {
  public:
    explicit PalrtDesignInfo(fpga_design* design) : design_(design) {}

    int registerCount() const override;
    const char* registerName(int number) const override;
    int registerId(const char* name) const override;
    int registerWidth(int registerId) const override;
    int registerDirection(int registerId) const override;
    bool event(int index, DesignEvent& out) const override;

  private:
    fpga_design* design_;
};
