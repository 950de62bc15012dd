// The item option text: switch words, keys and values, numbers read as the C library reads them.
#include "items/ItemVisualOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses option texts into fresh option records and checks what was set. A text is a list of
// entries split at semicolons, each a bare switch word or a key, a colon and a value. AllZero
// serves as the proof that nothing else changed: a test clears the fields it expected and asks
// whether anything remains.
ItemVisualOptions Parsed(const std::string& text)
{
    ItemVisualOptions options;
    options.Parse(text);
    return options;
}

// Whether every field is at its zero value.
bool AllZero(const ItemVisualOptions& o)
{
    return !o.onPunchStart && o.particle2 == 0 && o.particle1 == 0 && o.punchPattern == 0 && o.audio.empty() &&
           !o.withGunFlare && o.params.empty() && !o.updatePunch && o.face == 0 && !o.spinArm2 && !o.hasArm1Angle &&
           o.arm1Angle == 0.0f && !o.hasArm2Angle && o.arm2Angle == 0.0f && !o.arm1Target && !o.arm2Target &&
           !o.hideItem && !o.extendFromEmitter && o.fireRate == 0.0f && !o.hasFireRate && !o.p2Facing;
}

TEST(ItemVisualOptions, SetsOnlyWhatTheTextNames)
{
    ItemVisualOptions o = Parsed("ONPUNCHSTART;op_particle1:12;op_audio:audio/zap.wav");
    EXPECT_TRUE(o.onPunchStart);
    EXPECT_EQ(o.particle1, 12);
    EXPECT_EQ(o.audio, "audio/zap.wav");
    // Once the three expected fields are cleared, any field still set was set by mistake.
    o.onPunchStart = false;
    o.particle1 = 0;
    o.audio.clear();
    EXPECT_TRUE(AllZero(o));

    const ItemVisualOptions all = Parsed(
        "OP_WITH_PE_GUN_FLARE;UPDATEPUNCH;UP_SPINARM2;RFA_HIDEITEM;OP_ARM1TARGET;OP_ARM2TARGET;EXTEND_FROM_EMITTER;"
        "OP_P2FACING;op_particle2:3;op_punch_pattern:1;up_face:4;up_arm2:-90;fire_rate:2.5;");
    EXPECT_TRUE(all.withGunFlare && all.updatePunch && all.spinArm2 && all.hideItem && all.arm1Target &&
                all.arm2Target && all.extendFromEmitter && all.p2Facing);
    EXPECT_EQ(all.particle2, 3);
    EXPECT_EQ(all.punchPattern, 1);
    EXPECT_EQ(all.face, 4);
    EXPECT_TRUE(all.hasArm2Angle);
    EXPECT_EQ(all.arm2Angle, -90.0f);
    // The arm 2 entry must not mark arm 1 as given. The flag is separate because an angle of 0 is
    // a possible value.
    EXPECT_FALSE(all.hasArm1Angle);
    EXPECT_TRUE(all.hasFireRate);
    EXPECT_EQ(all.fireRate, 2.5f);
}

TEST(ItemVisualOptions, ValuesAndEntriesAtTheEdges)
{
    // "abc" reads as 0 but still takes its place, so later values keep their positions.
    EXPECT_EQ(Parsed("op_params:1.5,2,abc").params, (std::vector<float>{1.5f, 2.0f, 0.0f}));
    // A repeated op_params adds to the list, whereas a repeated single value, as with op_particle1
    // below, replaces the earlier one.
    EXPECT_EQ(Parsed("op_params:1;op_params: 4").params, (std::vector<float>{1.0f, 4.0f}));
    const ItemVisualOptions arm = Parsed("up_arm1:45.7");
    // The angle is read as a whole number, so 45.7 stops at 45 although the field is a float.
    EXPECT_EQ(arm.arm1Angle, 45.0f);
    EXPECT_TRUE(arm.hasArm1Angle);
    // Only the part up to the second colon counts.
    EXPECT_EQ(Parsed("op_particle2:7:9").particle2, 7);
    EXPECT_EQ(Parsed("op_particle1:5;op_particle1:8").particle1, 8);
    EXPECT_EQ(Parsed("op_particle1:  12abc").particle1, 12);

    const ItemVisualOptions emptyValue = Parsed("op_particle2:;fire_rate:");
    EXPECT_EQ(emptyValue.particle2, 0);
    // An empty value reads as 0, but the key was there, so the rate counts as given.
    EXPECT_TRUE(emptyValue.hasFireRate);

    // Words must match exactly. Wrong case, a trailing space, an unknown key or a value key
    // without its colon changes nothing and does not fail.
    for (const char* ignored : {"op_particle2", "onpunchstart", "ONPUNCHSTART ", "OP_PARTICLE1:3", ";;", "", "up_arm3:4"})
        EXPECT_TRUE(AllZero(Parsed(ignored))) << '"' << ignored << '"';
}

}  // namespace
