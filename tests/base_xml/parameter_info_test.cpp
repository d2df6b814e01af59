// The parameter record tree: links, indices, depth, parent names, text ownership, enumerations, finalisation
// and ports outside the trees.
#include "parameter_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "vexa/fg_errors.h"

namespace {

// Every leaf-adding operation, called with the same texts and flags.
struct AddOperation {
    const char* name;
    REG_FORMAT format;
    std::function<RegisterInfo*(Fg_ParameterInfo&, RegisterInfo* parent, int port)> add;
};

const std::vector<AddOperation>& leafOperations() {
    static const std::vector<AddOperation> ops = {
        {"UInt", REG_FORMAT_UINT,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoUInt(parent, "Width", "FG_WIDTH", 16, 16384, 16, 7, 1, 1, "pixel", 100, port);
         }},
        {"Int", REG_FORMAT_INT,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoInt(parent, "Offset", "FG_OFFSET", -1000, 1000, 0, 3, 1, 1, nullptr, 101, port);
         }},
        {"UInt64", REG_FORMAT_UINT64,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoUInt64(parent, "Dna", "FG_DNA", 0, UINT64_MAX, 1, 1, 1, 1, nullptr, 102, port);
         }},
        {"Int64", REG_FORMAT_INT64,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoInt64(parent, "Big", "FG_BIG", -5, 5, 1, 3, 1, 1, nullptr, 103, port);
         }},
        {"Double", REG_FORMAT_DOUBLE,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoDouble(parent, "Rate", "FG_RATE", 0.5, 1e6, 0.25, 7, 2, 1, "Hz", 104, port);
         }},
        {"UIntField", REG_FORMAT_UINTFIELD,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoUIntField(parent, "Lut", "FG_LUT", 256, 0, 255, 1, 3, 1, 1, nullptr, 105, port);
         }},
        {"IntField", REG_FORMAT_INTFIELD,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoIntField(parent, "Offsets", "FG_OFFSETS", 8, -7, 7, 1, 3, 1, 1, nullptr, 106,
                                      port);
         }},
        {"DoubleField", REG_FORMAT_DOUBLEFIELD,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoDoubleField(parent, "Gains", "FG_GAINS", 3, 0.5, 4.0, 0.1, 3, 1, 1, nullptr, 107,
                                         port);
         }},
        {"Enum", REG_FORMAT_ENUM,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoEnum(parent, "Format", "FG_FORMAT", 2, 7, 1, 1, nullptr, 108, port);
         }},
        {"String", REG_FORMAT_STRING,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addInfoString(parent, "File", "FG_FILE", "*.txt", 3, 1, 1, nullptr, 109, port);
         }},
        {"Group", REG_FORMAT_GROUP,
         [](Fg_ParameterInfo& p, RegisterInfo* parent, int port) {
             return p.addGroupInfo(port, parent, "Sub");
         }},
    };
    return ops;
}

// Every record reachable from the port's first top-level group, each counted once per visit.
void collect(RegisterInfo* reg, std::multiset<RegisterInfo*>& seen) {
    seen.insert(reg);
    if (reg->format == REG_FORMAT_GROUP) {
        for (int i = 0; i < reg->u.gReg.nrOfElements; ++i) {
            collect(reg->u.gReg.elements[i], seen);
        }
    }
}

std::multiset<RegisterInfo*> reachable(Fg_ParameterInfo& info, int port) {
    std::multiset<RegisterInfo*> seen;
    for (RegisterInfo* g = info.getRegisterInfo(port); g != nullptr; g = g->next) {
        collect(g, seen);
    }
    return seen;
}

TEST(ParameterInfoTree, FreshObjectHasNoRecords) {
    Fg_ParameterInfo info;
    // Ports outside 0..3, including both int extremes, must answer null instead of being used to
    // index into the trees.
    for (int port : {0, 1, 2, 3, -1, 4, INT_MIN, INT_MAX}) {
        EXPECT_EQ(info.getRegisterInfo(port), nullptr) << port;
        EXPECT_EQ(info.getNextRegisterInfo(nullptr, port), nullptr) << port;
    }
}

TEST(ParameterInfoTree, TopLevelGroupsFormListFromLastToFirst) {
    Fg_ParameterInfo info;
    // Each new top-level group becomes the head of its port's list, so after adding A, B and C the
    // list reads C, B, A, and previous points back toward the head.
    RegisterInfo* a = info.addGroupInfo(1, nullptr, "A");
    RegisterInfo* b = info.addGroupInfo(1, nullptr, "B");
    RegisterInfo* c = info.addGroupInfo(1, nullptr, "C");
    ASSERT_TRUE(a && b && c);

    EXPECT_EQ(info.getRegisterInfo(1), c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(a->previous, b);
    EXPECT_EQ(b->previous, c);
    EXPECT_EQ(c->previous, nullptr);
    // A null current record asks for the head; a given record asks for its next.
    EXPECT_EQ(info.getNextRegisterInfo(nullptr, 1), c);
    EXPECT_EQ(info.getNextRegisterInfo(c, 1), b);
    // Groups added on port 1 do not show up on port 0.
    EXPECT_EQ(info.getRegisterInfo(0), nullptr);

    for (RegisterInfo* g : {a, b, c}) {
        EXPECT_EQ(g->format, REG_FORMAT_GROUP);
        EXPECT_EQ(g->depth, 0);
        // A top-level group has no parent, so parentName stays null and depth stays 0.
        EXPECT_EQ(g->parentName, nullptr);
        EXPECT_EQ(g->parameterName, nullptr);
        EXPECT_EQ(g->unit, nullptr);
        EXPECT_EQ(g->port, 1);
        EXPECT_EQ(g->u.gReg.nrOfElements, 0);
        EXPECT_EQ(g->u.gReg.elements, nullptr);
        EXPECT_EQ(g->u.gReg.autoIndex, 0);
    }
}

TEST(ParameterInfoTree, ChildrenGetIndicesInOrderOfAddition) {
    Fg_ParameterInfo info;
    RegisterInfo* g = info.addGroupInfo(0, nullptr, "Image");
    // Children of different kinds share one sequence: a leaf, a group and a string get indices 0,
    // 1 and 2.
    RegisterInfo* c0 = info.addInfoUInt(g, "Width", "FG_WIDTH", 16, 16384, 16, 7, 1, 1, "pixel", 100, 0);
    RegisterInfo* c1 = info.addGroupInfo(0, g, "Sub");
    RegisterInfo* c2 = info.addInfoString(g, "File", "FG_FILE", nullptr, 3, 1, 1, nullptr, 5, 0);
    ASSERT_TRUE(c0 && c1 && c2);

    EXPECT_EQ(g->u.gReg.nrOfElements, 3);
    // autoIndex holds the next index to hand out, so it equals the child count after three
    // additions.
    EXPECT_EQ(g->u.gReg.autoIndex, 3);
    const RegisterInfo* expected[] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g->u.gReg.elements[i], expected[i]);
        EXPECT_EQ(expected[i]->index, i);
        // Only top-level groups are chained; children are reached through their group's elements
        // array alone.
        EXPECT_EQ(expected[i]->next, nullptr);
        EXPECT_EQ(expected[i]->previous, nullptr);
    }
}

TEST(ParameterInfoTree, NestedGroupsCarryDepthAndOwnCopyOfParentName) {
    Fg_ParameterInfo info;
    RegisterInfo* top = info.addGroupInfo(2, nullptr, "Trigger");
    // Depth is the parent's depth plus one: Trigger 0, the generator 1, Statistics 2.
    RegisterInfo* mid = info.addGroupInfo(2, top, "Pulse Form Generator 0");
    RegisterInfo* deep = info.addGroupInfo(2, mid, "Statistics");
    ASSERT_TRUE(top && mid && deep);

    EXPECT_EQ(mid->depth, 1);
    EXPECT_EQ(deep->depth, 2);
    EXPECT_STREQ(mid->parentName, "Trigger");
    // Pointer inequality shows that parentName is a separate copy, not a pointer to the parent's
    // own name.
    EXPECT_NE(mid->parentName, top->name);
    EXPECT_STREQ(deep->parentName, "Pulse Form Generator 0");
    EXPECT_EQ(mid->index, 0);
    EXPECT_EQ(top->u.gReg.elements[0], mid);
    EXPECT_EQ(mid->u.gReg.elements[0], deep);
    EXPECT_EQ(mid->port, 2);
}

// Every add operation refuses without creating or changing anything: no parent, a leaf as parent, a finalized
// port, a port outside the trees.
TEST(ParameterInfoTree, RefusedAdditionsChangeNothing) {
    // Each case sets up one reason for refusal; the flags choose the parent and whether port 0 is
    // finalized first.
    struct Case {
        const char* what;
        int port;
        bool finalize;
        bool leafParent;
        bool nullParent;
    };
    const Case cases[] = {
        {"null parent", 0, false, false, true},
        {"leaf parent", 0, false, true, false},
        {"finalized port", 0, true, false, false},
        {"port -1", -1, false, false, false},
        {"port 4", 4, false, false, false},
        {"port INT_MIN", INT_MIN, false, false, false},
        {"port INT_MAX", INT_MAX, false, false, false},
    };
    for (const Case& c : cases) {
        // Every case runs against every add operation on a fresh object, so one refusal cannot
        // hide behind an earlier one.
        for (const AddOperation& op : leafOperations()) {
            SCOPED_TRACE(std::string(c.what) + " / " + op.name);
            Fg_ParameterInfo info;
            RegisterInfo* group = info.addGroupInfo(0, nullptr, "Image");
            RegisterInfo* leaf =
                info.addInfoUInt(group, "Width", "FG_WIDTH", 16, 4096, 16, 7, 1, 1, nullptr, 1, 0);
            ASSERT_TRUE(group && leaf);
            if (c.finalize) {
                // Port 0 is finalized only after the baseline records exist, so the refusal is
                // checked against a populated tree.
                info.finalize(0);
            }
            RegisterInfo* parent = c.nullParent ? nullptr : (c.leafParent ? leaf : group);
            if (c.nullParent && op.format == REG_FORMAT_GROUP) {
                continue;  // a group without parent is a top-level group
            }
            EXPECT_EQ(op.add(info, parent, c.port), nullptr);
            // The group keeps one child and the same next index, so a refused call used up no
            // index.
            EXPECT_EQ(group->u.gReg.nrOfElements, 1);
            EXPECT_EQ(group->u.gReg.autoIndex, 1);
            // Reading the leaf's bounds shows that a leaf offered as parent was not written to.
            EXPECT_EQ(leaf->u.uiReg.from, 16u);
            EXPECT_EQ(leaf->u.uiReg.to, 4096u);
            EXPECT_EQ(leaf->u.uiReg.steps, 16u);
            // Only the group and the original leaf are reachable, so a refused call leaves nothing
            // half-linked.
            EXPECT_EQ(reachable(info, 0).size(), 2u);
        }
    }
}

TEST(ParameterInfoTree, TopLevelGroupRefusedOnFinalizedPortOrPortOutsideTrees) {
    Fg_ParameterInfo info;
    // Finalizing port 3 blocks new top-level groups there. The values -1 and 4 lie outside the
    // trees and are accepted without effect.
    info.finalize(3);
    info.finalize(-1);  // ignored
    info.finalize(4);   // ignored
    EXPECT_EQ(info.addGroupInfo(3, nullptr, "A"), nullptr);
    EXPECT_EQ(info.getRegisterInfo(3), nullptr);
    // Ports outside the trees refuse top-level groups just as they refuse leaves.
    for (int port : {-1, 4, INT_MIN}) {
        EXPECT_EQ(info.addGroupInfo(port, nullptr, "A"), nullptr) << port;
    }
    // The other ports stay open; reading a finalized port is unaffected.
    EXPECT_NE(info.addGroupInfo(2, nullptr, "B"), nullptr);
}

TEST(ParameterInfoTree, LeafPayloadAndCommonFields) {
    Fg_ParameterInfo info;
    RegisterInfo* g = info.addGroupInfo(1, nullptr, "All");
    for (const AddOperation& op : leafOperations()) {
        SCOPED_TRACE(op.name);
        // Children are added to the same group in table order, which is why the index reads below
        // match leafOperations.
        RegisterInfo* r = op.add(info, g, 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->format, op.format);
        EXPECT_EQ(r->port, 1);
        EXPECT_EQ(r->next, nullptr);
        EXPECT_EQ(r->previous, nullptr);
        if (op.format != REG_FORMAT_GROUP) {
            // Leaves get no parentName; only a group records it, as e[10] shows.
            EXPECT_EQ(r->parentName, nullptr);
        }
    }
    RegisterInfo** e = g->u.gReg.elements;

    const RegisterInfo* uintReg = e[0];
    EXPECT_STREQ(uintReg->name, "Width");
    EXPECT_STREQ(uintReg->parameterName, "FG_WIDTH");
    EXPECT_STREQ(uintReg->unit, "pixel");
    // Flags and id are stored exactly as passed.
    EXPECT_EQ(uintReg->accessFlags, 7);
    EXPECT_EQ(uintReg->rangeFlags, 1);
    EXPECT_EQ(uintReg->visibilityFlags, 1);
    EXPECT_EQ(uintReg->id, 100);
    EXPECT_EQ(uintReg->u.uiReg.from, 16u);
    EXPECT_EQ(uintReg->u.uiReg.to, 16384u);
    EXPECT_EQ(uintReg->u.uiReg.steps, 16u);

    EXPECT_EQ(e[1]->u.iReg.from, -1000);
    EXPECT_EQ(e[1]->u.iReg.to, 1000);
    // A step of 0 is kept as 0.
    EXPECT_EQ(e[1]->u.iReg.steps, 0);
    EXPECT_EQ(e[1]->unit, nullptr);

    // UInt64 records use the same iReg64 payload as Int64 records.
    EXPECT_EQ(e[2]->u.iReg64.to, UINT64_MAX);
    // A signed 64-bit record keeps the two's-complement bits.
    EXPECT_EQ(e[3]->u.iReg64.from, static_cast<uint64_t>(int64_t{-5}));
    EXPECT_EQ(e[3]->u.iReg64.to, 5u);

    EXPECT_EQ(e[4]->u.dReg.from, 0.5);
    EXPECT_EQ(e[4]->u.dReg.to, 1e6);
    EXPECT_EQ(e[4]->u.dReg.steps, 0.25);
    // The range flag 2, passed only to the double record, comes back unchanged, so each record
    // keeps its own flags.
    EXPECT_EQ(e[4]->rangeFlags, 2);

    // Field records: element bounds, count, index 0, value = from; the step is stored nowhere.
    const UIntFieldReg& uf = e[5]->u.uifReg;
    EXPECT_EQ(uf.from, 0u);
    EXPECT_EQ(uf.to, 255u);
    EXPECT_EQ(uf.nrOfElements, 256);
    EXPECT_EQ(uf.index, 0);
    EXPECT_EQ(uf.value, 0u);
    const IntFieldReg& inf = e[6]->u.ifReg;
    EXPECT_EQ(inf.from, -7);
    EXPECT_EQ(inf.to, 7);
    EXPECT_EQ(inf.nrOfElements, 8);
    EXPECT_EQ(inf.index, 0);
    // value starts at from, here -7, not at zero.
    EXPECT_EQ(inf.value, -7);
    const DoubleFieldReg& df = e[7]->u.dfReg;
    EXPECT_EQ(df.from, 0.5);
    EXPECT_EQ(df.to, 4.0);
    EXPECT_EQ(df.nrOfElements, 3);
    EXPECT_EQ(df.index, 0);
    EXPECT_EQ(df.value, 0.5);

    const EnumReg& en = e[8]->u.eReg;
    ASSERT_EQ(en.nrOfElements, 2);
    for (int i = 0; i < 2; ++i) {
        // The entry arrays are sized to the count but hold no names or values until
        // addEnumNameValue fills them.
        EXPECT_EQ(en.enumNames[i], nullptr);
        EXPECT_EQ(en.enumDefName[i], nullptr);
        EXPECT_EQ(en.enumValues[i], 0);
    }

    const StringReg& s = e[9]->u.sReg;
    // The extension is copied in; the string value itself starts unset with length 0.
    EXPECT_STREQ(s.FileExtension, "*.txt");
    EXPECT_EQ(s.string, nullptr);
    EXPECT_EQ(s.strLen, 0);

    // The nested group gets depth 1 and a copy of its parent's name.
    EXPECT_EQ(e[10]->depth, 1);
    EXPECT_STREQ(e[10]->parentName, "All");
}

// The host reads records in place: what no operation gives a value starts at zero.
TEST(ParameterInfoTree, FieldsNoOperationFillsAreZero) {
    Fg_ParameterInfo info;
    RegisterInfo* g = info.addGroupInfo(0, nullptr, "G");
    RegisterInfo* u = info.addInfoUInt(g, "U", "FG_U", 1, 2, 0, 3, 1, 1, nullptr, 9, 0);
    RegisterInfo* en = info.addInfoEnum(g, "E", "FG_E", 1, 3, 1, 1, nullptr, 10, 0);
    ASSERT_TRUE(g && u && en);
    // A top-level group gets index 0 and zero flags and id, since addGroupInfo takes none of them.
    EXPECT_EQ(g->index, 0);
    EXPECT_EQ(g->accessFlags, 0);
    EXPECT_EQ(g->rangeFlags, 0);
    EXPECT_EQ(g->visibilityFlags, 0);
    EXPECT_EQ(g->id, 0);
    EXPECT_EQ(u->depth, 0);
    // The current value of a numeric leaf starts at 0 even though its range starts at 1.
    EXPECT_EQ(u->u.uiReg.value, 0u);
    // absValue and indexValue of an enumeration also start at 0.
    EXPECT_EQ(en->u.eReg.absValue, 0);
    EXPECT_EQ(en->u.eReg.indexValue, 0);
}

TEST(ParameterInfoTree, TextsArePrivateCopies) {
    Fg_ParameterInfo info;
    // Writable buffers, so the texts can be overwritten after the calls.
    char groupName[32] = "Image";
    char name[32] = "Width";
    char param[32] = "FG_WIDTH";
    char unit[32] = "pixel";
    char ext[32] = "*.lut";
    RegisterInfo* g = info.addGroupInfo(0, nullptr, groupName);
    RegisterInfo* sub = info.addGroupInfo(0, g, name);
    RegisterInfo* u = info.addInfoUInt(g, name, param, 0, 1, 0, 3, 1, 1, unit, 1, 0);
    RegisterInfo* s = info.addInfoString(g, name, param, ext, 3, 1, 1, unit, 2, 0);
    ASSERT_TRUE(g && sub && u && s);
    for (char* buf : {groupName, name, param, unit, ext}) {
        // Overwrites the first 31 bytes of each 32-byte buffer with 'x' and keeps the final
        // terminator, so a record that kept a pointer into a caller's buffer would read x's.
        std::memset(buf, 'x', sizeof groupName - 1);
    }
    EXPECT_STREQ(g->name, "Image");
    EXPECT_STREQ(sub->name, "Width");
    EXPECT_STREQ(sub->parentName, "Image");
    EXPECT_STREQ(u->name, "Width");
    EXPECT_STREQ(u->parameterName, "FG_WIDTH");
    EXPECT_STREQ(u->unit, "pixel");
    EXPECT_STREQ(s->u.sReg.FileExtension, "*.lut");
    // Two records built from the same name buffer hold distinct copies.
    EXPECT_NE(u->name, s->name);
}

TEST(ParameterInfoTree, EnumerationEntries) {
    Fg_ParameterInfo info;
    RegisterInfo* g = info.addGroupInfo(0, nullptr, "Format");
    RegisterInfo* en = info.addInfoEnum(g, "Pixel Format", "FG_FORMAT", 3, 7, 1, 1, nullptr, 20, 0);
    ASSERT_NE(en, nullptr);

    // The catalogue reuses one buffer for the display names.
    char buf[256];
    // Each entry is a display name, a value and a symbolic name; the third entry has no symbolic
    // name.
    const EnumField table[] = {
        {"Gray 8 bit", 1, "FG_GRAY"}, {"Gray 16 bit", 3, "FG_GRAY16"}, {"None", 0, nullptr}};
    for (int k = 0; k < 3; ++k) {
        // Every display name passes through the same buffer, so the first two names survive only
        // as copies.
        std::snprintf(buf, sizeof buf, "%s", table[k].name);
        EXPECT_EQ(info.addEnumNameValue(en, k, buf, static_cast<int>(table[k].value), table[k].defName),
                  FG_OK);
    }
    // Clearing the buffer before the reads proves that the entries hold their own copies.
    std::memset(buf, 0, sizeof buf);
    const EnumReg& e = en->u.eReg;
    EXPECT_STREQ(e.enumNames[0], "Gray 8 bit");
    EXPECT_STREQ(e.enumNames[1], "Gray 16 bit");
    EXPECT_STREQ(e.enumNames[2], "None");
    // A value lands at the entry position given, without sorting.
    EXPECT_EQ(e.enumValues[1], 3);
    EXPECT_STREQ(e.enumDefName[0], "FG_GRAY");
    // A null symbolic name is stored as null.
    EXPECT_EQ(e.enumDefName[2], nullptr);

    // A second call replaces display name and value; a null symbolic name clears the old one.
    EXPECT_EQ(info.addEnumNameValue(en, 1, "Gray 12 bit", 5, nullptr), FG_OK);
    EXPECT_STREQ(e.enumNames[1], "Gray 12 bit");
    EXPECT_EQ(e.enumValues[1], 5);
    EXPECT_EQ(e.enumDefName[1], nullptr);

    // Entries still change after the port is finalized.
    info.finalize(0);
    // finalize does not block addEnumNameValue, unlike the add operations.
    EXPECT_EQ(info.addEnumNameValue(en, 2, "Off", 7, "FG_OFF"), FG_OK);
    EXPECT_STREQ(e.enumDefName[2], "FG_OFF");

    // Outside the entries, or not an enumeration: refused, nothing written.
    RegisterInfo* empty = info.addInfoEnum(g, "Empty", "FG_EMPTY", 0, 7, 1, 1, nullptr, 21, 0);
    EXPECT_EQ(empty, nullptr);  // port 0 is finalized now
    // Entry positions must lie in 0..nrOfElements-1, and -1, 3 and INT_MAX all fall outside three
    // entries.
    for (int element : {-1, 3, INT_MAX}) {
        EXPECT_EQ(info.addEnumNameValue(en, element, "X", 9, "FG_X"), FG_ERR_INVALID_PARAMETER) << element;
    }
    // A group record is refused even at position 0, and so is a null record.
    EXPECT_EQ(info.addEnumNameValue(g, 0, "X", 9, "FG_X"), FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(info.addEnumNameValue(nullptr, 0, "X", 9, "FG_X"), FG_ERR_INVALID_PARAMETER);
    // The refused addInfoEnum left the group with one child.
    EXPECT_EQ(g->u.gReg.nrOfElements, 1);
}

TEST(ParameterInfoTree, EnumerationWithoutEntriesAndNegativeCount) {
    Fg_ParameterInfo info;
    RegisterInfo* g = info.addGroupInfo(0, nullptr, "G");
    // A count of 0 gives an enumeration with no entries, so every position is refused.
    RegisterInfo* empty = info.addInfoEnum(g, "Empty", "FG_EMPTY", 0, 7, 1, 1, nullptr, 21, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->u.eReg.nrOfElements, 0);
    EXPECT_EQ(info.addEnumNameValue(empty, 0, "X", 1, nullptr), FG_ERR_INVALID_PARAMETER);
    // A negative count is refused and adds no child.
    EXPECT_EQ(info.addInfoEnum(g, "Bad", "FG_BAD", -1, 7, 1, 1, nullptr, 22, 0), nullptr);
    EXPECT_EQ(g->u.gReg.nrOfElements, 1);
}

// A reader that follows the top-level list and every group's children reaches each record once, and only
// the records of its own port.
TEST(ParameterInfoTree, TraversalReachesEveryRecordOfThePortOnce) {
    Fg_ParameterInfo info;
    // One set per port, so each port's traversal is compared with exactly what was created for it.
    std::set<RegisterInfo*> created[2];
    for (int port = 0; port < 2; ++port) {
        // Three top-level groups per port, each with three levels of the eleven operations.
        for (int t = 0; t < 3; ++t) {
            RegisterInfo* top = info.addGroupInfo(port, nullptr, "Top");
            created[port].insert(top);
            RegisterInfo* parent = top;
            for (int level = 0; level < 3; ++level) {
                for (const AddOperation& op : leafOperations()) {
                    RegisterInfo* r = op.add(info, parent, port);
                    ASSERT_NE(r, nullptr);
                    created[port].insert(r);
                    if (op.format == REG_FORMAT_GROUP) {
                        // The group made at this level becomes the parent of the next level,
                        // nesting groups three deep: per port that is 3 × (1 + 3 × 11) = 102
                        // records.
                        parent = r;
                    }
                }
            }
        }
    }
    for (int port = 0; port < 2; ++port) {
        const std::multiset<RegisterInfo*> seen = reachable(info, port);
        // Equal sizes of the multiset and the set prove that no record was reached twice.
        EXPECT_EQ(seen.size(), created[port].size());
        EXPECT_EQ(std::set<RegisterInfo*>(seen.begin(), seen.end()), created[port]);
        for (RegisterInfo* r : seen) {
            EXPECT_EQ(r->port, port);
        }
    }
    // Port 2 got nothing, so its traversal is empty.
    EXPECT_TRUE(reachable(info, 2).empty());
}

}  // namespace
