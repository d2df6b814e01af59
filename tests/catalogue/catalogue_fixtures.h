// Stand-ins for the catalogue tests: a design with registers and events, a host raw parameter tree built by
// hand, and walkers over a port's record tree.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/design_info.h"
#include "vexa/register_info.h"

namespace cattest {

struct FakeRegister {
    std::string name;
    int id;
    int width;
    int direction;
};

struct FakeEvent {
    int index;
    std::string name;
    int firmware;
};

// A design whose registers and events are given as lists; counts how often each question was asked.
class FakeDesign : public DesignInfo {
  public:
    std::vector<FakeRegister> registers;
    std::vector<FakeEvent> events;
    mutable std::map<int, int> eventQueries;  // index -> number of HapGetEvent calls

    int registerCount() const override { return static_cast<int>(registers.size()); }
    const char* registerName(int number) const override {
        if (number < 1 || number > registerCount()) {
            return nullptr;
        }
        return registers[static_cast<size_t>(number - 1)].name.c_str();
    }
    int registerId(const char* name) const override {
        for (const FakeRegister& r : registers) {
            if (r.name == name) {
                return r.id;
            }
        }
        return -1;
    }
    int registerWidth(int id) const override {
        for (const FakeRegister& r : registers) {
            if (r.id == id) {
                return r.width;
            }
        }
        return 0;
    }
    int registerDirection(int id) const override {
        for (const FakeRegister& r : registers) {
            if (r.id == id) {
                return r.direction;
            }
        }
        return -1;
    }
    bool event(int index, DesignEvent& out) const override {
        ++eventQueries[index];
        for (const FakeEvent& e : events) {
            if (e.index == index) {
                out.name = e.name.c_str();
                out.isFirmwareEvent = e.firmware;
                return true;
            }
        }
        return false;
    }
};

// A host raw parameter tree owned by the test (records and texts live as long as the builder).
class RawTree {
  public:
    RegisterInfo* group(const char* name, RegisterInfo* parent = nullptr) {
        RegisterInfo* g = make(REG_FORMAT_GROUP, name, nullptr, 0);
        if (parent != nullptr) {
            add(parent, g);
        } else {
            if (!topLevel_.empty()) {
                topLevel_.back()->next = g;
                g->previous = topLevel_.back();
            }
            topLevel_.push_back(g);
        }
        return g;
    }
    RegisterInfo* leaf(RegisterInfo* parent, REG_FORMAT format, const char* name, const char* parameterName,
                       int id) {
        RegisterInfo* r = make(format, name, parameterName, id);
        add(parent, r);
        return r;
    }
    RegisterInfo* root() { return topLevel_.empty() ? nullptr : topLevel_.front(); }
    // Links a child into a group without creating it (to build loops).
    void add(RegisterInfo* parent, RegisterInfo* child) {
        auto& children = children_[parent];
        children.push_back(child);
        parent->u.gReg.elements = children.data();
        parent->u.gReg.nrOfElements = static_cast<int>(children.size());
        parent->u.gReg.autoIndex = parent->u.gReg.nrOfElements;
    }
    const char* text(const std::string& s) { return texts_.emplace_back(s).c_str(); }

  private:
    RegisterInfo* make(REG_FORMAT format, const char* name, const char* parameterName, int id) {
        auto& r = records_.emplace_back(std::make_unique<RegisterInfo>());
        *r = RegisterInfo{};
        r->format = format;
        r->name = name;
        r->parameterName = parameterName;
        r->id = id;
        r->accessFlags = 7;
        r->rangeFlags = 1;
        r->visibilityFlags = 1;
        return r.get();
    }

    std::vector<std::unique_ptr<RegisterInfo>> records_;
    std::map<RegisterInfo*, std::vector<RegisterInfo*>> children_;
    std::vector<RegisterInfo*> topLevel_;
    std::deque<std::string> texts_;
};

// Every record reached from a port's top-level list (or, with followNext false, from one group), depth first
// in element order.
inline void walk(RegisterInfo* first, const std::function<void(RegisterInfo*)>& visit,
                 bool followNext = true) {
    std::function<void(RegisterInfo*)> descend = [&](RegisterInfo* r) {
        visit(r);
        if (r->format == REG_FORMAT_GROUP) {
            for (int i = 0; i < r->u.gReg.nrOfElements; ++i) {
                descend(r->u.gReg.elements[i]);
            }
        }
    };
    for (RegisterInfo* g = first; g != nullptr; g = followNext ? g->next : nullptr) {
        descend(g);
    }
}

// The child of a group with the given display name (first match), or null.
inline RegisterInfo* child(RegisterInfo* group, const std::string& name) {
    for (int i = 0; group != nullptr && i < group->u.gReg.nrOfElements; ++i) {
        if (name == group->u.gReg.elements[i]->name) {
            return group->u.gReg.elements[i];
        }
    }
    return nullptr;
}

}  // namespace cattest
