// The parameter names of the one-camera area applets: 139 names in index order, outputs 4 to 7 under their
// own ids after output 3, the host's own ids without a description, and every description the standard one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "blocks/onecam/onecam_names.h"

TEST(OneCameraNames, TheListInIndexOrder) {
    const auto names = vexa::engine::onecam::parameterNames();
    ASSERT_EQ(names.size(), 139u);
    // Rows pin the name and id at sampled indices. The ids do not follow index order: outputs 4
    // and 7 at 130 and 133 use 300244 and 300247, while index 134 goes back to 300236.
    struct Row {
        size_t index;
        const char* name;
        int id;
    } rows[] = {
        {0, "FG_PIXELFORMAT", 200368},
        {22, "FG_TRANSFER_LEN", 5210},
        {28, "FG_APC_STOP_TIMEOUT", 601},
        {29, "FG_WIDTH", 100},
        {54, "FG_IMG_SELECT", 25111},
        {55, "FG_NOISEFILTER", 110016},
        {56, "FG_LUT_TYPE", 110017},
        {67, "FG_SHADING_ENABLE", 300109},
        {74, "FG_SHADING_APPLY_SETTINGS", 300107},
        {75, "FG_AREATRIGGERMODE", 300200},
        {88, "FG_TRIGGERIN_BYPASS_SRC", 300243},
        {97, "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212},
        {116, "FG_TRIGGER_PULSEFORMGEN3_WIDTH", 300231},
        {117, "FG_TRIGGERCAMERA_OUT_SELECT", 200338},
        {129, "FG_TRIGGEROUT_SELECT3", 300235},
        {130, "FG_TRIGGEROUT_SELECT4", 300244},
        {133, "FG_TRIGGEROUT_SELECT7", 300247},
        {134, "FG_TRIGGEROUT_STATS_SOURCE", 300236},
        {138, "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(names[r.index].name, r.name) << r.index;
        EXPECT_EQ(names[r.index].id, r.id) << r.index;
    }
    // Both sets must reach 139, so no name and no id repeats.
    std::set<std::string> distinct;
    std::set<int> ids;
    for (const auto& n : names) {
        distinct.insert(n.name);
        ids.insert(n.id);
        // ASSERT stops at the first null description, so the string compares below never get a
        // null.
        ASSERT_NE(n.description, nullptr) << n.name;
    }
    EXPECT_EQ(distinct.size(), 139u);
    EXPECT_EQ(ids.size(), 139u);
    // The host's own ids, 22 to 28, carry empty strings rather than null.
    for (size_t i = 22; i <= 28; ++i) EXPECT_STREQ(names[i].description, "") << names[i].name;
    EXPECT_STREQ(names[71].description,
                 "Select the mode to determine the automatic gain correction values. ");
    EXPECT_STREQ(names[130].description,
                 "Select the output source. Note the differing pin allocation for each camera.");
    // STREQ compares the text, so these entries need the same wording, not the same pointer.
    EXPECT_STREQ(names[84].description, names[88].description);
}
