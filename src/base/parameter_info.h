// Fg_ParameterInfo: owner of the parameter record trees of the four camera ports.
//
// The catalogue fills the trees once during start; afterwards the host reads the records in place and the
// GenApi XML builder walks them. Every record, every text in a record and every array hanging off a record is
// allocated here and released only here; callers' strings are always copied.
//
// A port outside 0 to 3 never reaches the trees: add operations answer null, getRegisterInfo null.
#pragma once

#include <cstdint>
#include <vector>

#include "vexa/register_info.h"

class Fg_ParameterInfo {
  public:
    static constexpr int kPortCount = 4;

    Fg_ParameterInfo();
    ~Fg_ParameterInfo();
    Fg_ParameterInfo(const Fg_ParameterInfo&) = delete;
    Fg_ParameterInfo& operator=(const Fg_ParameterInfo&) = delete;

    // A group; parent null makes a top-level group (it becomes the port's first top-level group).
    RegisterInfo* addGroupInfo(int port, RegisterInfo* parent, const char* name);

    // Leaves. The parent must be a group; otherwise, and on a finalized port, the result is null.
    RegisterInfo* addInfoUInt(RegisterInfo* parent, const char* name, const char* paramName,
                              unsigned int from, unsigned int to, unsigned int steps, int accessFlags,
                              int rangeFlags, int visibilityFlags, const char* unit, int id, int port);
    RegisterInfo* addInfoInt(RegisterInfo* parent, const char* name, const char* paramName, int from, int to,
                             int steps, int accessFlags, int rangeFlags, int visibilityFlags,
                             const char* unit, int id, int port);
    RegisterInfo* addInfoUInt64(RegisterInfo* parent, const char* name, const char* paramName, uint64_t from,
                                uint64_t to, uint64_t steps, int accessFlags, int rangeFlags,
                                int visibilityFlags, const char* unit, int id, int port);
    RegisterInfo* addInfoInt64(RegisterInfo* parent, const char* name, const char* paramName, int64_t from,
                               int64_t to, int64_t steps, int accessFlags, int rangeFlags,
                               int visibilityFlags, const char* unit, int id, int port);
    RegisterInfo* addInfoDouble(RegisterInfo* parent, const char* name, const char* paramName, double from,
                                double to, double steps, int accessFlags, int rangeFlags, int visibilityFlags,
                                const char* unit, int id, int port);
    // Array parameters of `size` elements; the step is not stored.
    RegisterInfo* addInfoUIntField(RegisterInfo* parent, const char* name, const char* paramName, int size,
                                   unsigned int from, unsigned int to, unsigned int steps, int accessFlags,
                                   int rangeFlags, int visibilityFlags, const char* unit, int id, int port);
    RegisterInfo* addInfoIntField(RegisterInfo* parent, const char* name, const char* paramName, int size,
                                  int from, int to, int steps, int accessFlags, int rangeFlags,
                                  int visibilityFlags, const char* unit, int id, int port);
    RegisterInfo* addInfoDoubleField(RegisterInfo* parent, const char* name, const char* paramName, int size,
                                     double from, double to, double steps, int accessFlags, int rangeFlags,
                                     int visibilityFlags, const char* unit, int id, int port);
    // An enumeration with nrOfElements empty entries; fill each with addEnumNameValue.
    RegisterInfo* addInfoEnum(RegisterInfo* parent, const char* name, const char* paramName, int nrOfElements,
                              int accessFlags, int rangeFlags, int visibilityFlags, const char* unit, int id,
                              int port);
    // Sets entry `element` of an ENUM record. 0, -500 when the display name cannot be copied, -2070 when
    // `reg` is not an ENUM record or `element` is outside its entries.
    int addEnumNameValue(RegisterInfo* reg, int element, const char* name, int value, const char* defname);
    RegisterInfo* addInfoString(RegisterInfo* parent, const char* name, const char* paramName,
                                const char* fileExt, int accessFlags, int rangeFlags, int visibilityFlags,
                                const char* unit, int id, int port);

    // The port's first top-level group, or null.
    RegisterInfo* getRegisterInfo(int Port);
    // reg->next when reg is not null, else the port's first top-level group.
    RegisterInfo* getNextRegisterInfo(RegisterInfo* reg, int Port);
    // Closes the port for additions.
    void finalize(int port);

    // A number that moves whenever a record of any port may have changed: every addition and enumeration
    // entry made here, and every in-place edit announced with noteChange (whoever hands out a record for
    // editing announces it). A description built from the records is current while the number is unchanged.
    // Records, and so the number, change only under the applet's parameter lock (or during start).
    uint64_t revision() const { return mRevision; }
    void noteChange() { ++mRevision; }

  private:
    void init(int port);
    void destroy(int port);
    RegisterInfo* createRecord(int port);
    RegisterInfo* addLeaf(REG_FORMAT format, RegisterInfo* parent, const char* name, const char* paramName,
                          int accessFlags, int rangeFlags, int visibilityFlags, const char* unit, int id,
                          int port);
    static void appendChild(RegisterInfo* parent, RegisterInfo* child);
    bool canAdd(int port) const;

    RegisterInfo* mGlobRegInfo[kPortCount];
    [[maybe_unused]] int groupAutoIndex;
    std::vector<RegisterInfo*> allRegInfo[kPortCount];
    bool allRegFinalized[kPortCount];
    uint64_t mRevision = 0;
};
