// The questions asked of an avatar's render state: dance tests, hand and seat points, whether it may
// act, its movement tilt, its body height by clothing, its colour matrix and its feet item.
#include "avatar/AvatarRenderData.h"

#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/RecordingRenderObject.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds this fixture anew for every test, so nothing carries over between tests.
// Inside one test the same record serves every table row, so a row must set each field that its
// answer depends on.
class AvatarQueriesTest : public ::testing::Test {
protected:
    // Declared before the record because the record's constructor already reads from the host, for
    // example the current tick. Reverse destruction then also removes the record first.
    testsupport::AvatarLabHost m_host;
    AvatarRenderData m_record;
};


// Each argument admits just its own extra state: dab needs the first, the second dance needs the
// second, and neither opens the other's. The plain dance counts under all four combinations and
// cheering under none.
TEST_F(AvatarQueriesTest, DanceEmoteCountsDabAndSecondDanceOnlyWhenAsked)
{
    struct Case {
        uint8_t state;
        bool plain, withDab, withDance2, withBoth;
    };
    const Case cases[] = {
        {kAnimDance, true, true, true, true},
        {kAnimDab, false, true, false, true},
        {kAnimDance2, false, false, true, true},
        {kAnimCheer, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        m_record.m_animState = c.state;
        EXPECT_EQ(m_record.IsDanceEmote(false, false), c.plain);
        EXPECT_EQ(m_record.IsDanceEmote(true, false), c.withDab);
        EXPECT_EQ(m_record.IsDanceEmote(false, true), c.withDance2);
        EXPECT_EQ(m_record.IsDanceEmote(true, true), c.withBoth);
    }
}

// With the first argument false the pivot comes back unchanged and the distance of 30 is ignored.
TEST_F(AvatarQueriesTest, HandPositionReachesFromTheArmPivot)
{
    m_record.m_armPivot = {50, 60};
    EXPECT_EQ(m_record.GetHandPosition(false, 30), CL_Vec2<float>(50, 60));
    const CL_Vec2<float> hand = m_record.GetHandPosition(true, 0);
    EXPECT_NEAR(hand.x, 54, 1e-3);
    EXPECT_NEAR(hand.y, 66, 1e-3);
    // Facing left mirrors the sideways reach and the second argument lengthens it: 50 - 4 - 10 =
    // 36. The height stays at 60 + 6 = 66.
    m_record.m_facingLeft = 1;
    const CL_Vec2<float> left = m_record.GetHandPosition(true, 10);
    EXPECT_NEAR(left.x, 36, 1e-3);
    EXPECT_NEAR(left.y, 66, 1e-3);
}

TEST_F(AvatarQueriesTest, SeatOffsetTableDiffersFromTheSeatPointTable)
{
    struct Case {
        int32_t seat;
        bool facingLeft;
        CL_Vec2<float> offset;
    };
    // Facing mirrors only the x part: 1600 gives (-5, 2) to the right and (5, 2) to the left. Seat
    // 0 adds nothing.
    const Case cases[] = {
        {0, false, {0, 0}},     {2068, false, {0, 1}},   {652, false, {-6, 0}},   {652, true, {6, 0}},
        {1600, false, {-5, 2}}, {1600, true, {5, 2}},    {7888, false, {0, 2}},   {11446, true, {0, 2}},
        {6324, true, {4, 6}},   {9196, false, {0, 5}},   {10896, false, {0, 8}},  {11056, false, {0, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        m_record.m_facingLeft = c.facingLeft;
        EXPECT_EQ(m_record.GetSeatOffset(c.seat), c.offset);
    }
}

TEST_F(AvatarQueriesTest, ActionsAreRefusedWhileHurtOrDyingAndWithTheBlockingFace)
{
    struct Case {
        uint8_t state;
        uint16_t face;
        bool allowed;
    };
    // Hurt and dying refuse even with an empty face slot. Face 4260 refuses standing and dancing,
    // yet punching and placing still pass, so state and face have to be judged together.
    const Case cases[] = {
        {kAnimStand, 0, true},   {kAnimStand, 4260, false}, {kAnimPunch, 4260, true}, {kAnimPlace, 4260, true},
        {kAnimHurt, 0, false},   {kAnimDying, 0, false},    {kAnimDance, 4260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " face " << c.face);
        m_record.m_animState = c.state;
        m_record.m_clothes[kSlotFace] = c.face;
        EXPECT_EQ(m_record.IsActionAllowed(), c.allowed);
    }
}

TEST_F(AvatarQueriesTest, TiltFollowsTheFallAndEasesTowardItsTarget)
{
    m_record.m_velocity = {0, 300};
    EXPECT_FLOAT_EQ(m_record.ComputeTiltTarget(), -45);
    m_record.m_facingLeft = 1;
    EXPECT_FLOAT_EQ(m_record.ComputeTiltTarget(), 45);
    m_record.m_velocity = {0, -300};
    EXPECT_FLOAT_EQ(m_record.ComputeTiltTarget(), 0);
    m_record.m_velocity = {};
    EXPECT_FLOAT_EQ(m_record.ComputeTiltTarget(), 0);

    // Each call covers a tenth of the remaining gap and keeps the result for the next one: 0 + 45
    // * 0.1 = 4.5, then 4.5 + 40.5 * 0.1 = 8.55. Calling it an extra time per frame would
    // therefore speed up the tilt.
    m_record.m_tiltTarget = 45;
    EXPECT_FLOAT_EQ(m_record.SmoothTilt(), 4.5f);
    EXPECT_FLOAT_EQ(m_record.SmoothTilt(), 8.55f);
}

TEST_F(AvatarQueriesTest, BodyHeightByClothing)
{
    struct Case {
        const char* name;
        std::array<uint16_t, 9> clothes;
        uint32_t ownerStateFlags;
        bool legsExtended;
        int renderMode;
        float expected;
    };
    // The rows check combinations as well as single items. Back 11288 alone gives -2, but with
    // feet 766 it gives 0. Hand 11006 alone gives -5, but under owner flag 0x10000 only the -2 of
    // the back remains.
    const Case cases[] = {
        {"bare", {}, 0, false, 0, 0},
        {"hover hand", {0, 0, 0, 0, 0, 1876, 0, 0, 0}, 0, false, 0, -5},
        {"back 11288 lifts unless the feet lift already", {0, 0, 0, 0, 0, 0, 11288, 0, 0}, 0, false, 0, -2},
        {"back 11288 with group A feet", {0, 0, 0, 766, 0, 0, 11288, 0, 0}, 0, false, 0, 0},
        {"suppressed specials stop after the back", {0, 0, 0, 0, 0, 11006, 11288, 0, 0}, 0x10000, false, 0, -2},
        {"hand 11006", {0, 0, 0, 0, 0, 11006, 0, 0, 0}, 0, false, 0, -5},
        {"feet row -8", {0, 0, 0, 9360, 0, 0, 0, 0, 0}, 0, false, 0, -8},
        {"feet 11012 with pants 6294", {0, 0, 6294, 11012, 0, 0, 0, 0, 0}, 0, false, 0, -1},
        {"feet 10248 in render mode 5", {0, 0, 0, 10248, 0, 0, 0, 0, 0}, 0, false, 5, -7},
        {"stilts 1740", {0, 0, 0, 1740, 0, 0, 0, 0, 0}, 0, false, 0, -4},
        {"feet 10688 with long legs", {0, 0, 0, 10688, 0, 0, 0, 0, 0}, 0, true, 0, -13},
        {"feet 7908 with hand 6028", {0, 0, 0, 7908, 0, 6028, 0, 0, 0}, 0, false, 0, -18},
        {"back 8586", {0, 0, 0, 0, 0, 0, 8586, 0, 0}, 0, false, 0, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_record.m_clothes = c.clothes;
        m_record.m_ownerStateFlags = c.ownerStateFlags;
        m_record.m_legsExtended = c.legsExtended;
        // The host outlives the row, so without this the mode 5 inserted by one row would still be
        // active in the rows after it.
        m_host.renderModes.clear();
        // A 0 in the table means that no render mode is active; it is not inserted as a mode.
        if (c.renderMode != 0)
            m_host.renderModes.insert(c.renderMode);
        EXPECT_FLOAT_EQ(m_record.GetBodyYOffset(false), c.expected);
    }
    // The same feet gave -8 in the table with the argument false. Seated and asked with true, the
    // offset drops to 0.
    m_record.m_clothes = {0, 0, 0, 9360, 0, 0, 0, 0, 0};
    m_record.m_isSeated = 1;
    EXPECT_EQ(m_record.GetBodyYOffset(true), 0);
}

TEST_F(AvatarQueriesTest, ColourMatrixOfTheGlowingPantsAndOfAStoredAvatar)
{
    m_record.m_clothes[kSlotPants] = 10914;
    const Matrix4 glowing = m_record.GetColorMatrix();
    EXPECT_EQ(glowing.m[12], 1);
    EXPECT_EQ(glowing.m[14], 1);
    EXPECT_EQ(glowing.m[15], 0);
    EXPECT_EQ(glowing.m[0], 1);
    EXPECT_EQ(m_record.m_colorSaturation, 0);
    EXPECT_EQ(m_record.m_colorOffset, 1.5f);

    // The glowing pants come first on purpose: taking them off must bring back the exact identity
    // although the earlier call left an offset of 1.5 on the record.
    m_record.m_clothes[kSlotPants] = 0;
    const Matrix4 plain = m_record.GetColorMatrix();
    Matrix4 identity;
    identity.SetIdentity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(plain.m[i], identity.m[i]) << i;
}

TEST_F(AvatarQueriesTest, FlagsFeetAndCoveringBackItems)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject rider(5000, journal);
    // Feet item 5000 in the table below gets its riding answer from this object, which the host
    // finds under that id.
    rider.ridden = true;
    m_host.renderObjects[5000] = &rider;

    m_record.m_wornObjectFlags = 0x80;
    EXPECT_EQ(m_record.GetWornObjectFlags(), 0x80u);
    // The stored 0x80 is not rewritten here; the owner flag alone makes the answer 0. The flag
    // stays set, so the riding and idle checks below run with it too.
    m_record.m_ownerStateFlags = 0x10000;
    EXPECT_EQ(m_record.GetWornObjectFlags(), 0u);

    struct Case {
        uint16_t feet;
        bool legsExtended;
        bool riding;
    };
    // The row with empty feet and extended legs counts as riding, so the feet slot alone does not
    // decide the answer.
    const Case cases[] = {{0, false, false}, {760, false, true},  {766, false, true}, {4113, false, true},
                          {1758, false, true}, {0, true, true},   {5000, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        m_record.m_clothes[kSlotFeet] = c.feet;
        m_record.m_legsExtended = c.legsExtended;
        EXPECT_EQ(m_record.IsRidingFeetItem(), c.riding);
    }

    m_record.m_clothes[kSlotBack] = 8578;
    // The cover starts at exactly 2000 ticks of idling: 2999 - 1000 = 1999 is too short, 3000 -
    // 1000 = 2000 is enough.
    m_record.m_idleSinceTick = 1000;
    m_host.nowTick = 2999;
    EXPECT_FALSE(m_record.IsIdleCovered());
    m_host.nowTick = 3000;
    EXPECT_TRUE(m_record.IsIdleCovered());
    // A start tick of 0 means not idle. Taken as a real time it would give 3000 - 0 = 3000 ticks
    // and wrongly count as covered.
    m_record.m_idleSinceTick = 0;
    EXPECT_FALSE(m_record.IsIdleCovered());
}

TEST_F(AvatarQueriesTest, FollowPointSnapsWhenCloseAndEasesOtherwise)
{
    m_record.m_followerPos = {100, 100};
    EXPECT_EQ(m_record.SmoothFollowPoint({105, 104}), CL_Vec2<float>(105, 104));
    m_host.deltaMs = 100;
    // The easing starts from (100, 100), not from the (105, 104) returned above, so the method
    // hands back the point without storing it. The 100 ms count as 0.1 s, giving x = 100 + 100 *
    // 0.1 * 7.6 = 176.
    const CL_Vec2<float> eased = m_record.SmoothFollowPoint({200, 100});
    EXPECT_NEAR(eased.x, 100 + 100 * 0.1f * 7.6f, 1e-3);
    EXPECT_EQ(eased.y, 100);
}

}  // namespace
