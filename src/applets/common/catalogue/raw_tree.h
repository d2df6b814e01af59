// The host's raw record tree: what a record holds, and one walk over it for every reader of the tree.
#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "vexa/register_info.h"

inline bool isGroup(const RegisterInfo* reg) {
    return reg != nullptr && reg->format == REG_FORMAT_GROUP;
}

// A record that holds one value (the kinds the applet copies from the raw tree and marks for inspection).
inline bool isValueFormat(REG_FORMAT format) {
    switch (format) {
        case REG_FORMAT_UINT:
        case REG_FORMAT_ENUM:
        case REG_FORMAT_STRING:
        case REG_FORMAT_DOUBLE:
        case REG_FORMAT_UINT64:
        case REG_FORMAT_INT:
        case REG_FORMAT_INT64:
            return true;
        default:
            return false;
    }
}

// Depth first from `root`: calls visit(record, holder) for every non-null member of every group reached (the
// holder is that group) and for every group linked as a group's `next` (the holder is the holder of the group
// before it; null at the top). The walk ends early when visit returns true. Every group is expanded at most
// once, so a tree whose links loop back still ends.
template <typename Visit>
void walkRawTree(RegisterInfo* root, Visit&& visit) {
    std::vector<std::pair<RegisterInfo*, RegisterInfo*>> stack{{root, nullptr}};  // group, its holder
    std::unordered_set<const RegisterInfo*> expanded;
    while (!stack.empty()) {
        const auto [reg, holder] = stack.back();
        stack.pop_back();
        if (!isGroup(reg) || !expanded.insert(reg).second)
            continue;
        const GroupReg& g = reg->u.gReg;
        for (int i = 0; g.elements != nullptr && i < g.nrOfElements; ++i) {
            RegisterInfo* child = g.elements[i];
            if (child == nullptr)
                continue;
            if (visit(child, reg))
                return;
            if (isGroup(child))
                stack.emplace_back(child, reg);
        }
        if (isGroup(reg->next)) {
            if (visit(reg->next, holder))
                return;
            stack.emplace_back(reg->next, holder);
        }
    }
}
