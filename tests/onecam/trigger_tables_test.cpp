// The shared trigger blocks of the catalogue names and the configuration keys with eight trigger outputs:
// outputs 4 to 7 follow output 3 under their own ids, with their own setters; more outputs than the blocks
// have are refused while the tables are built.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "blocks/area/area_design_paths.h"
#include "blocks/standard_config_keys.h"
#include "blocks/standard_defaults.h"
#include "blocks/standard_names.h"
#include "handlers/trigger_outputs.h"

namespace {

// Pairs a name with its parameter id; the defaulted equality lets whole vectors be compared, so a
// wrong id, order or extra entry fails the test.
struct Named {
    std::string name;
    int id;
    bool operator==(const Named&) const = default;
};

// Expected rows in table order: outputs 4 to 7 take 300244 to 300247 rather than following 300235,
// the ids between belong elsewhere (300236 is the stats source), and the stats source is listed
// after output 7.
const std::vector<Named> kEightOutputs = {
    {"FG_TRIGGEROUT_SELECT0", 300232},      {"FG_TRIGGEROUT_SELECT1", 300233},
    {"FG_TRIGGEROUT_SELECT2", 300234},      {"FG_TRIGGEROUT_SELECT3", 300235},
    {"FG_TRIGGEROUT_SELECT4", 300244},      {"FG_TRIGGEROUT_SELECT5", 300245},
    {"FG_TRIGGEROUT_SELECT6", 300246},      {"FG_TRIGGEROUT_SELECT7", 300247},
    {"FG_TRIGGEROUT_STATS_SOURCE", 300236},
};

}  // namespace

TEST(EightTriggerOutputs, ConfigurationKeysOfEightOutputs) {
    const auto keys = vexa::engine::keys::triggerKeys(4, 8);
    std::vector<Named> got;
    for (const auto& k : keys) {
        const std::string n = k.key;
        // rfind with position 0 is a starts-with test; only the select keys and the stats source
        // are kept, so the table's other trigger keys do not affect the comparison.
        if (n.rfind("FG_TRIGGEROUT_SELECT", 0) == 0 || n == "FG_TRIGGEROUT_STATS_SOURCE")
            got.push_back({n, k.parameterId});
    }
    EXPECT_EQ(got, kEightOutputs);
    // Each upper output's key loads into its own cache and applies through its own setter.
    struct Upper {
        const char* key;
        // A pointer to member, so the check proves the key loads into that exact cache field, not
        // merely some uint32_t field.
        uint32_t PortCache::*cached;
        vexa::engine::SetU32 set;
    } uppers[] = {
        {"FG_TRIGGEROUT_SELECT4", &PortCache::FG_TRIGGEROUT_SELECT4, set_sdk_param_FG_TRIGGEROUT_SELECT4},
        {"FG_TRIGGEROUT_SELECT5", &PortCache::FG_TRIGGEROUT_SELECT5, set_sdk_param_FG_TRIGGEROUT_SELECT5},
        {"FG_TRIGGEROUT_SELECT6", &PortCache::FG_TRIGGEROUT_SELECT6, set_sdk_param_FG_TRIGGEROUT_SELECT6},
        {"FG_TRIGGEROUT_SELECT7", &PortCache::FG_TRIGGEROUT_SELECT7, set_sdk_param_FG_TRIGGEROUT_SELECT7},
    };
    // A key missing from the table runs no check here; its absence already fails the comparison
    // above.
    for (const Upper& u : uppers)
        for (const auto& key : keys)
            if (std::string(key.key) == u.key) {
                EXPECT_TRUE(key.u32 == u.cached) << u.key;
                EXPECT_TRUE(key.setU32 == u.set) << u.key;
            }
}

TEST(EightTriggerOutputs, CatalogueNamesOfEightOutputs) {
    // The catalogue is filtered the same way and must match the same list as the configuration
    // keys.
    const auto names = vexa::catalogue::names::areaTrigger(4, 8, true);
    std::vector<Named> got;
    for (const auto& n : names) {
        const std::string s = n.name;
        if (s.rfind("FG_TRIGGEROUT_SELECT", 0) == 0 || s == "FG_TRIGGEROUT_STATS_SOURCE")
            got.push_back({s, n.id});
    }
    EXPECT_EQ(got, kEightOutputs);
}

TEST(EightTriggerOutputs, DefaultsAndDesignPathsOfEightOutputs) {
    const auto defaults = vexa::engine::defaults::triggerDefaults(4, 8);
    std::vector<std::string> outputs;
    for (const auto& d : defaults) {
        const std::string n = d.name;
        if (n.rfind("FG_TRIGGEROUT_SELECT", 0) == 0)
            outputs.push_back(n + "=" + std::to_string(static_cast<int>(d.value)) + " " + d.entry);
    }
    // Outputs 0 and 1 default to their pulse generators (6 and 7); outputs 2 to 7 default to VCC,
    // value 5.
    EXPECT_EQ(outputs, (std::vector<std::string>{
                           "FG_TRIGGEROUT_SELECT0=6 NOT_PULSEGEN0", "FG_TRIGGEROUT_SELECT1=7 NOT_PULSEGEN1",
                           "FG_TRIGGEROUT_SELECT2=5 VCC", "FG_TRIGGEROUT_SELECT3=5 VCC",
                           "FG_TRIGGEROUT_SELECT4=5 VCC", "FG_TRIGGEROUT_SELECT5=5 VCC",
                           "FG_TRIGGEROUT_SELECT6=5 VCC", "FG_TRIGGEROUT_SELECT7=5 VCC"}));

    const auto paths = vexa::engine::paths::triggerOutputs(8);
    // Each output contributes two paths in a fixed order, select then polarity, at indices 2k and
    // 2k + 1, so 8 outputs give 16.
    ASSERT_EQ(paths.size(), 16u);
    for (size_t k = 0; k < 8; ++k) {
        const std::string stem =
            "Device1_Process{T}_Trigger_TriggerCam{n}_TriggerOutput_Select" + std::to_string(k);
        EXPECT_EQ(paths[2 * k], stem + "_Select_Select");
        EXPECT_EQ(paths[2 * k + 1], stem + "_Polarity_Invert");
    }
    EXPECT_EQ(vexa::engine::paths::triggerOutputs(4).size(), 8u);
    // Nine outputs still yield 16 paths: the path table stops at eight rather than throwing like
    // the other tables.
    EXPECT_EQ(vexa::engine::paths::triggerOutputs(9).size(), 16u);
}

TEST(EightTriggerOutputs, MoreOutputsThanTheBlocksHaveAreRefused) {
    EXPECT_THROW(vexa::engine::defaults::triggerDefaults(4, 9), std::out_of_range);
    EXPECT_THROW(vexa::engine::keys::triggerKeys(4, 9), std::out_of_range);
    EXPECT_THROW(vexa::catalogue::names::areaTrigger(4, 9, false), std::out_of_range);
    // A first argument of 5 is refused as well, even with eight outputs.
    EXPECT_THROW(vexa::engine::keys::triggerKeys(5, 8), std::out_of_range);
    // Going from 2 to 8 outputs adds exactly six keys, one per added output.
    EXPECT_EQ(vexa::engine::keys::triggerKeys(2, 2).size() + 6, vexa::engine::keys::triggerKeys(2, 8).size());
}
